#!/usr/bin/env bash
# The real program under the limits a system may set, each from prlimit, under a private X
# server:
# - a file-size limit below a saved game: Ulož jako and Ulož each give the error box, keep
#   the old file and leave no temporary file, and the game goes on to a normal close;
# - a file-size limit below morix.ini: the close gives the error box and ends the program,
#   with the old morix.ini kept, and with none at all when there was none before;
# - 8, 16 and 32 descriptors: the program never dies of it; too few to start with are said
#   at once in Czech, else a save either works or gives the box, and the program ends when
#   closed (not in the sanitizer build, whose runtime needs descriptors of its own).
# Fails (never skips) when a tool is missing.
set -uo pipefail

program=${1:?usage: limits_e2e.sh path/to/morix [sanitized|plain]}
build=${2:-plain}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also prlimit cmp

e2e_begin
cp "$program" "$work/morix"
start_xvfb "$work"

# start_limited LIMIT...: the program under prlimit's limits (prlimit runs it in its own
# place, so the process is the program); waits for the main window. program_started forgets
# the window of the run before, whose close would otherwise end the wait for this one.
start_limited() {
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb prlimit "$@" -- "$work/morix" >"$work/morix.log" 2>&1 &
    program_started $!
    WINDOW=$(wait_window '^MORIX - Kamelindor$') || fatal "no main window under prlimit $*"
}

error_box() { window_named '^MORIX-Kamelindor$'; }
no_error_box() { ! error_box >/dev/null; }
box_or_end() { error_box >/dev/null || process_ended "$MORIX_PID"; }

# Waits for the error box, checks that the program still runs, and closes the box.
expect_error_box() { # description
    local box
    # Polled until the box shows or the program has ended, which it must not.
    poll 30 box_or_end
    process_ended "$MORIX_PID" && fatal "$1: the program ended"
    if ! box=$(error_box); then
        fail "$1: no error box"
        return
    fi
    echo "ok: $1: the error box"
    keys_to "$box" Return
    poll 30 no_error_box || fatal "$1: the error box did not close"
}

no_temporary_files() { # description
    check "$1: no temporary file" "$(find "$work" -name '.morix-*' | wc -l)" 0
}

# Waits for the program to end and checks it ended by itself, not by a signal.
expect_own_end() { # description
    wait_exit "$MORIX_PID" || fatal "$1: the program did not end"
    wait "$MORIX_PID"
    local status=$?
    [ "$status" -lt 128 ] || fail "$1: the program died of signal $((status - 128))"
    echo "ok: $1: ended with status $status"
    MORIX_PID=
}

save_as() { # name
    open_popup "$WINDOW" alt+h >/dev/null || fatal "Hra did not open"
    xdotool key j
    local dialog
    dialog=$(wait_window 'zadej j') || fatal "the save dialog did not appear"
    keys_to "$dialog" ctrl+a
    type_to "$dialog" "$1"
    keys_to "$dialog" Return
    wait_window_gone 'zadej j' || fatal "the save dialog did not close"
}

konec() {
    open_popup "$WINDOW" alt+h >/dev/null || fatal "Hra did not open"
    xdotool key k
}

# ---- A file-size limit of 200 bytes: the saves fail, the close works ----
write_game_in_progress "$work/old.mx"
cp "$work/old.mx" "$work/old.copy"
start_limited --fsize=200
save_as old.mx
expect_error_box "Ulož jako over the limit"
cmp -s "$work/old.mx" "$work/old.copy" || fail "Ulož jako over the limit: the old file changed"
no_temporary_files "Ulož jako over the limit"
keys_to "$WINDOW" ctrl+s
expect_error_box "Ulož over the limit"
cmp -s "$work/old.mx" "$work/old.copy" || fail "Ulož over the limit: the old file changed"
no_temporary_files "Ulož over the limit"
konec
expect_own_end "close under a limit of 200 bytes"
grep -q '^Top=' "$work/morix.ini" || fail "close under a limit of 200 bytes: no complete morix.ini"

# ---- A file-size limit of 50 bytes: the close fails, with and without a morix.ini ----
cp "$work/morix.ini" "$work/ini.copy"
start_limited --fsize=50
konec
expect_error_box "close over the limit"
expect_own_end "close over the limit"
cmp -s "$work/morix.ini" "$work/ini.copy" || fail "close over the limit: morix.ini changed"
no_temporary_files "close over the limit"

rm "$work/morix.ini"
start_limited --fsize=50
konec
expect_error_box "first close over the limit"
expect_own_end "first close over the limit"
[ -e "$work/morix.ini" ] && fail "first close over the limit: a morix.ini of $(stat -c %s "$work/morix.ini") bytes"
no_temporary_files "first close over the limit"

# ---- Few descriptors: a save works or gives the box; nothing dies ----
few=${DESCRIPTORS:-8 16 32}
if [ "$build" = sanitized ]; then
    echo "ok: few descriptors left out: the sanitizers' runtime needs descriptors of its own"
    few=
fi
for descriptors in $few; do
    rm -f "$work/few.mx"
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb prlimit --nofile="$descriptors" -- "$work/morix" >"$work/morix.log" 2>&1 &
    program_started $!
    # Too few to start with: said at once, in Czech.
    window_or_end() { window_named '^MORIX - Kamelindor$' >/dev/null || process_ended "$MORIX_PID"; }
    poll 30 window_or_end || fatal "$descriptors descriptors: neither a window nor an end"
    if ! WINDOW=$(window_named '^MORIX - Kamelindor$'); then
        wait "$MORIX_PID"
        check "$descriptors descriptors: exit status of a refused start" "$?" 1
        grep -q 'limit otevřených souborů' "$work/morix.log" ||
            fail "$descriptors descriptors: no Czech message: $(cat "$work/morix.log")"
        MORIX_PID=
        continue
    fi
    # The dialog itself needs descriptors: it opens, or the box says there are too few.
    open_popup "$WINDOW" alt+h >/dev/null || fatal "Hra did not open"
    xdotool key j
    dialog_or_box() { window_named 'zadej j' >/dev/null || error_box >/dev/null; }
    poll 30 dialog_or_box || fatal "$descriptors descriptors: neither the save dialog nor a box"
    if dialog=$(window_named 'zadej j'); then
        keys_to "$dialog" ctrl+a
        type_to "$dialog" few.mx
        keys_to "$dialog" Return
        wait_window_gone 'zadej j' || fatal "$descriptors descriptors: the save dialog did not close"
    fi
    saved_or_box() { [ "$(stat -c %s "$work/few.mx" 2>/dev/null)" = 372 ] || error_box >/dev/null; }
    poll 30 saved_or_box || fail "$descriptors descriptors: neither a saved game nor a box"
    if error_box >/dev/null; then
        expect_error_box "$descriptors descriptors: the save"
    else
        echo "ok: $descriptors descriptors: saved"
    fi
    no_temporary_files "$descriptors descriptors"
    konec
    # The close may be refused its settings file too: the box, then the end.
    ended_or_box() { process_ended "$MORIX_PID" || error_box >/dev/null; }
    poll 30 ended_or_box || fatal "$descriptors descriptors: the program did not end"
    error_box >/dev/null && expect_error_box "$descriptors descriptors: the close"
    expect_own_end "$descriptors descriptors"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

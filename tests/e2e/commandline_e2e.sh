#!/usr/bin/env bash
# The command line and keyboard play in the real program:
# - --help, --version and an unknown option answer without any display; the game, -setup and
#   --napoveda say in Czech that they need one, with no display, one that cannot be opened or
#   one that takes the connection and never answers;
# - "morix game.mx" under a private X server starts with that game on the board; the keys
#   1, 2, 3, 4 and Enter fill and score its current row; Ctrl+S saves into the same file;
# - a game named by bytes that are not UTF-8 opens, and Ctrl+S saves back to those bytes;
# - a named game that cannot be read is reported, and the fresh game stays;
# - "morix --napoveda" shows only the help window and ends when it is closed, also with a
#   FIFO, a link to /dev/zero, a huge file, a folder or a document nested thousands deep in
#   place of morix.hlp.
set -uo pipefail

program=${1:?usage: commandline_e2e.sh path/to/morix version}
version=${2:?usage: commandline_e2e.sh path/to/morix version}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also openbox xprop

e2e_begin
silent_pids=()
cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp"

# ---- Answers without a display ----
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/morix" "$@"; }

headless --help >"$work/out" 2>"$work/err"
check "--help exit status" "$?" 0
check "--help first line" "$(head -n 1 "$work/out")" "Použití: morix [VOLBA] [SOUBOR.mx]"
grep -q -- '--napoveda' "$work/out" || fail "--help does not name --napoveda"
check "--help writes nothing to stderr" "$(cat "$work/err")" ""

headless --version >"$work/out" 2>"$work/err"
check "--version exit status" "$?" 0
check "--version" "$(head -n 1 "$work/out")" "MORIX $version"

headless --nesmysl >"$work/out" 2>"$work/err"
check "unknown option exit status" "$?" 2
check "unknown option writes nothing to stdout" "$(cat "$work/out")" ""
grep -q '^Použití: morix' "$work/err" || fail "unknown option: no usage on stderr"
grep -q -- '--nesmysl' "$work/err" || fail "unknown option: the option is not named"

headless a.mx b.mx >/dev/null 2>&1
check "two games exit status" "$?" 2

# The game, the start-menu offer and the help window need a display: without one, or with
# one that cannot be opened, a Czech line says so and the program ends with status 1.
no_display() { # description, exit status, stderr
    check "$1: exit status" "$2" 1
    grep -q 'grafické prostředí' <<<"$3" || fail "$1: no Czech message on stderr: $3"
    grep -qi 'platform plugin\|could not connect' <<<"$3" && fail "$1: the toolkit's own message: $3"
    [ "$(wc -l <<<"$3")" -eq 1 ] || fail "$1: more than one line on stderr: $3"
}
for arguments in "" "-setup" "--napoveda"; do
    # shellcheck disable=SC2086
    err=$(headless $arguments 2>&1 >/dev/null)
    no_display "no display ${arguments:-(the game)}" "$?" "$err"
    grep -q 'DISPLAY' <<<"$err" || fail "no display ${arguments:-(the game)}: DISPLAY not named"
    # shellcheck disable=SC2086
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999 "$work/morix" $arguments 2>&1 >/dev/null)
    no_display "DISPLAY=:999 ${arguments:-(the game)}" "$?" "$err"
    grep -q '„:999“' <<<"$err" || fail "DISPLAY=:999 ${arguments:-(the game)}: the display not named"
done
# A display that takes the connection and never answers: the game, -setup and --napoveda
# each say so in Czech once they have waited for it, and end with status 1, where the
# toolkit would wait for ever. An X display of a free number (an abstract socket, as the X
# library looks for it first) and a Wayland socket in the scratch folder, each held by a
# listener that never answers.
cat >"$work/silent.py" <<'PY'
import os, socket, sys
# argv: "x" and a first display number to try, or "wayland" and a socket path; then the file
# that receives the display's name once it listens.
kind, where, ready = sys.argv[1:4]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
if kind == "x":
    number = int(where)
    while True:
        try:
            if not os.path.exists("/tmp/.X11-unix/X%d" % number):
                s.bind("\0/tmp/.X11-unix/X%d" % number)
                break
        except OSError:
            pass
        number += 1
    name = ":%d" % number
else:
    s.bind(where)
    name = where
s.listen(16)
with open(ready + ".tmp", "w") as f:
    f.write(name)
os.rename(ready + ".tmp", ready)
held = []
while True:
    held.append(s.accept()[0])
PY
python3 "$work/silent.py" x $((5000 + $$ % 1000)) "$work/silent-x" &
helper_started $!
python3 "$work/silent.py" wayland "$work/silent-wayland" "$work/silent-wl" &
helper_started $!
poll 30 test -s "$work/silent-x" || fatal "no silent X display"
poll 30 test -s "$work/silent-wl" || fatal "no silent Wayland display"
silent_x=$(cat "$work/silent-x")
silent_started=$EPOCHSECONDS
for arguments in "" "-setup" "--napoveda"; do
    # shellcheck disable=SC2086
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$silent_x" "$work/morix" $arguments \
        >/dev/null 2>"$work/silent${arguments:-game}.err" &
    silent_pids+=("$!:silent X ${arguments:-(the game)}:$work/silent${arguments:-game}.err")
done
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$work/silent-wayland" "$work/morix" \
    >/dev/null 2>"$work/silentwl.err" &
silent_pids+=("$!:silent Wayland:$work/silentwl.err")
for entry in "${silent_pids[@]}"; do
    IFS=: read -r pid what errfile <<<"$entry"
    poll 30 process_ended "$pid" || fatal "$what: still waiting after 30 s"
    wait "$pid"
    no_display "$what" "$?" "$(cat "$errfile")"
    grep -q 'neodpovídá' "$errfile" || fail "$what: not told that the display does not answer"
done
check "the silent displays were given up within the patience" "$((EPOCHSECONDS - silent_started < 15))" 1

# A platform of no display needs none.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$work/morix" --version >/dev/null 2>&1
check "offscreen --version exit status" "$?" 0

# ---- morix game.mx, then keyboard play ----
# The secret red, green, blue, yellow; row 1 black, white, black, white; row 2 next.
write_game_in_progress "$work/saved game.mx"
record() { game_record "$work/saved game.mx" "$1"; }

start_xvfb "$work"

# With a working display, a platform whose plugin is missing is named as such, not the
# display.
for asked in "QT_QPA_PLATFORM=bogus" "-platform bogus"; do
    if [ "${asked%%=*}" = QT_QPA_PLATFORM ]; then
        err=$(env -u WAYLAND_DISPLAY "$asked" "$work/morix" 2>&1 >/dev/null)
    else
        # shellcheck disable=SC2086
        err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/morix" $asked 2>&1 >/dev/null)
    fi
    check "$asked: exit status" "$?" 1
    check "$asked: the message" "$err" "morix: zásuvný modul platformy Qt „bogus“ nebyl nalezen; bez něj hra nemůže otevřít okno."
done
# Named relative to the working folder, as a shell user names it.
cd "$work" || fatal "no scratch folder"
start_morix "$work" "saved game.mx"

red="255 0 0" green="0 128 0" blue="0 0 255" black="0 0 0" white="255 255 255"
corner() { # row, col: the top-left pixel of a board cell, where the mark's first black dot is
    echo "$(($(cell_x "$2") - 16)) $(($(cell_y "$1") - 16))"
}

check_pixel "the named game: row 1, cell 1" "$(cell_x 1)" "$(cell_y 1)" "$black"
check_pixel "the named game: row 1, cell 2" "$(cell_x 2)" "$(cell_y 1)" "$white"
snap
face=$(pixel "$(cell_x 1)" "$(cell_y 2)")
# shellcheck disable=SC2046
check "no mark before the first key" "$(pixel $(corner 2 1))" "$face"

keys_to "$WINDOW" 1 2
check_pixel "row 2, cell 1 from key 1" "$(cell_x 1)" "$(cell_y 2)" "$red"
check_pixel "row 2, cell 2 from key 2" "$(cell_x 2)" "$(cell_y 2)" "$black"
# shellcheck disable=SC2046
check_pixel "the mark on row 2, cell 3" $(corner 2 3) "$black"
keys_to "$WINDOW" 3 4 Return
# 1, 2, 3, 4 are red, black, green, blue against red, green, blue, yellow.
check_pixel "row 2, cell 3 from key 3" "$(cell_x 3)" "$(cell_y 2)" "$green"
check_pixel "row 2, cell 4 from key 4" "$(cell_x 4)" "$(cell_y 2)" "$blue"
check_pixel "peg 5 black" "$(peg_x 5)" "$(peg_y 5)" "$black"
check_pixel "peg 6 white" "$(peg_x 6)" "$(peg_y 6)" "$white"
check_pixel "peg 7 white" "$(peg_x 7)" "$(peg_y 7)" "$white"
check_pixel "peg 8 empty" "$(peg_x 8)" "$(peg_y 8)" "$face"
# shellcheck disable=SC2046
check_pixel "the mark starts row 3 on cell 1" $(corner 3 1) "$black"
# shellcheck disable=SC2046
check "the mark has left row 2" "$(pixel $(corner 2 4))" "$face"

# The game keeps the file it was opened from: Ctrl+S writes there without a dialog.
keys_to "$WINDOW" ctrl+s
record_is() { [ "$(record "$1")" = "$2" ]; }
poll "$SHOW_LIMIT" record_is 91 3
check "saved into the named file: current row" "$(record 91)" 3
check "saved row 2" "$(record 15) $(record 16) $(record 17) $(record 18)" "255 0 32768 16711680"
xdotool search --onlyvisible --name 'zadej j' >/dev/null 2>&1 && fail "Ctrl+S asked for a name"
kill "$MORIX_PID" 2>/dev/null
wait "$MORIX_PID" 2>/dev/null
MORIX_PID=

# ---- A game named by bytes that are not UTF-8: opened, and saved back, by those bytes ----
odd=$work/$'bad\xff\xfe.mx'
write_game_in_progress "$odd"
start_morix "$work" "$odd"
check_pixel "the oddly named game: row 1, cell 1" "$(cell_x 1)" "$(cell_y 1)" "$black"
xdotool search --onlyvisible --name '^MORIX-Kamelindor$' >/dev/null 2>&1 &&
    fail "the oddly named game gave an error box"
keys_to "$WINDOW" 1 2 3 4 Return ctrl+s
odd_row_is() { [ "$(game_record "$odd" 91)" = "$1" ]; }
poll "$SHOW_LIMIT" odd_row_is 3
check "saved into the oddly named file: current row" "$(game_record "$odd" 91)" 3
kill "$MORIX_PID" 2>/dev/null
wait "$MORIX_PID" 2>/dev/null
MORIX_PID=

# ---- A named game that cannot be read: the error box, then the fresh game ----
start_morix "$work" "chybi.mx"
box=$(wait_start_window '^MORIX-Kamelindor$') || fatal "no error box for a missing game"
echo "ok: a missing game is reported in the error box"
keys_to "$box" Return
wait_window_gone '^MORIX-Kamelindor$' || fatal "the error box did not close"
check_pixel "the fresh game stays: row 1, cell 1" "$(cell_x 1)" "$(cell_y 1)" "$face"
check_pixel "the fresh game stays: row 1, cell 2" "$(cell_x 2)" "$(cell_y 1)" "$face"
kill "$MORIX_PID" 2>/dev/null
wait "$MORIX_PID" 2>/dev/null
MORIX_PID=

# ---- morix --napoveda: the help window alone, under a window manager that can close it ----
openbox --sm-disable >/dev/null 2>&1 &
helper_started $!
wait_wm || fatal "openbox did not start"
# help_alone WHAT CHECK: starts "morix --napoveda", waits for its help window and runs CHECK
# on it, closes it as the player does and expects the program to end with status 0.
help_alone() {
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$work/morix" --napoveda >"$work/morix.log" 2>&1 &
    program_started $!
    help=$(wait_start_window '^MORIX - n.*pov.*da$') || fatal "--napoveda$1: no help window"
    echo "ok: --napoveda$1 shows the help window"
    "$2"
    xdotool windowactivate --sync "$help" key alt+F4
    if ! wait_exit "$MORIX_PID"; then
        fail "--napoveda$1: the program did not end when its help window closed"
    else
        wait "$MORIX_PID"
        check "--napoveda$1: exit status" "$?" 0
        MORIX_PID=
    fi
}
no_game_window() {
    xdotool search --onlyvisible --name '^MORIX - Kamelindor$' >/dev/null 2>&1 &&
        fail "--napoveda showed the game's window too"
}
help_alone "" no_game_window

# A FIFO, a link to /dev/zero, a huge sparse file, a folder or a document that nests far
# too deep at morix.hlp: the help window shows at once with its message, and closes when
# asked, as with a real document.
nested() { # count, opening tags
    { printf '<html><body>'; yes "$2" | head -n "$1" | tr -d '\n'; printf 'dno'; } >"$work/morix.hlp"
}
for kind in fifo zero sparse folder "3000 tables" "200000 divs" "50000 lists"; do
    rm -rf "$work/morix.hlp"
    case $kind in
    fifo) mkfifo "$work/morix.hlp" ;;
    zero) ln -s /dev/zero "$work/morix.hlp" ;;
    sparse) truncate -s 2G "$work/morix.hlp" ;;
    folder) mkdir "$work/morix.hlp" ;;
    *tables) nested 3000 '<table><tr><td>' ;;
    *divs) nested 200000 '<div>' ;;
    *lists) nested 50000 '<ul><li>' ;;
    esac
    help_alone " with $kind in place of morix.hlp" true
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

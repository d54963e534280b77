#!/usr/bin/env bash
# A long run of random play under a private X server: moves on the board and the palette,
# scoring, giving up, new games, saving and opening, the row menu, the palette dialog, the
# about box and the help window, for as many minutes as given. Samples the program's
# resident memory every 30 s into <out>/rss.txt: seconds, VmRSS in kB, actions so far, then
# the resident memory's parts in kB, anonymous (the heap among it), file-backed (libraries,
# fonts) and shared; the whole of /proc/PID/smaps_rollup goes to <out>/smaps_rollup.txt at
# each sample. With HEAPTRACK=1 the program runs under heaptrack, whose file lands in <out>.
# With MALLOC_STATS=1 (needs gdb) the C library's allocator reports its arenas every five
# minutes into <out>/morix.log, and at the end gives back what it can (malloc_trim), after
# which one more sample follows, marked "trimmed": what the heap holds against what the
# allocator keeps. Not a test: it prints figures and judges nothing.
# Usage: tools/longrun.sh path/to/morix minutes out-folder [seed]
set -uo pipefail

program=${1:?usage: longrun.sh path/to/morix minutes out-folder [seed]}
minutes=${2:?minutes}
out=${3:?out-folder}
seed=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/xvfb_lib.sh
. "$here/../tests/e2e/xvfb_lib.sh"
require_tools
mkdir -p "$out"
out=$(cd "$out" && pwd)
RANDOM=$seed

e2e_begin
cp "$program" "$work/morix"
[ -f "$(dirname "$program")/morix.hlp" ] && cp "$(dirname "$program")/morix.hlp" "$work/"

start_xvfb "$work"
if [ "${HEAPTRACK:-0}" = 1 ]; then
    (cd "$out" && exec env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb heaptrack -o "$out/heaptrack.morix" "$work/morix") >"$work/morix.log" 2>&1 &
    launcher=$!
    WINDOW=$(poll 120 window_named '^MORIX - Kamelindor$') || fatal "no main window"
    MORIX_PID=$(xdotool getwindowpid "$WINDOW")
else
    start_morix "$work"
fi
geometry=$(xdotool getwindowgeometry --shell "$WINDOW")
CLIENT_X=$(sed -n 's/^X=//p' <<<"$geometry")
CLIENT_Y=$(($(sed -n 's/^Y=//p' <<<"$geometry") + $(sed -n 's/^HEIGHT=//p' <<<"$geometry") - 430))

swatch_x=(0 344 377 344 377 344 377) swatch_y=(0 104 104 137 137 169 169)
cell_x() { echo $((114 + 34 * ($1 - 1))); }
cell_y() { echo $((90 + 34 * ($1 - 1))); }

# Closes whatever the program shows besides its main window, Escape by Escape.
dismiss() {
    local extras tries=0 count extra
    while extras=$(program_windows | grep -vxF "$WINDOW") && [ -n "$extras" ]; do
        # A box over a dialog is a window of its own: each in turn.
        count=$(wc -l <<<"$extras")
        extra=$(sed -n "$((tries % count + 1))p" <<<"$extras")
        xdotool windowfocus "$extra" 2>/dev/null
        xdotool key Escape
        tries=$((tries + 1))
        [ $tries -lt 60 ] || fatal "a window of the program would not close: $(xdotool getwindowname "$extra")"
        sleep 0.05
    done
}

action() {
    case $((RANDOM % 20)) in
    0 | 1 | 2 | 3 | 4 | 5 | 6 | 7) # a colour and a cell
        click_client "${swatch_x[$((RANDOM % 6 + 1))]}" "${swatch_y[1 + RANDOM % 6]}"
        click_client "$(cell_x $((RANDOM % 4 + 1)))" "$(cell_y $((RANDOM % 10 + 1)))" ;;
    8 | 9) click_client 304 388 ;;                       # score
    10) click_client 408 388 ;;                          # give up
    11) keys_to "$WINDOW" ctrl+n ;;                      # new game (asks when one runs)
    12) click_client "$(cell_x $((RANDOM % 4 + 1)))" "$(cell_y $((RANDOM % 10 + 1)))" 3
        xdotool key Down Down Return ;;                  # the row menu
    13) keys_to "$WINDOW" alt+n b ;;                     # palette dialog
    14) keys_to "$WINDOW" alt+n Right a ;;               # about box
    15) keys_to "$WINDOW" alt+n Right o ;;               # help contents
    16) keys_to "$WINDOW" ctrl+z ;;                      # take back
    17) keys_to "$WINDOW" ctrl+s                         # save (the dialog once)
        if dialog=$(poll 3 window_named 'zadej j'); then
            keys_to "$dialog" ctrl+a; type_to "$dialog" "hra"; keys_to "$dialog" Return
        fi ;;
    18) keys_to "$WINDOW" ctrl+o
        if dialog=$(poll 3 window_named 'vyber soubor'); then
            keys_to "$dialog" ctrl+a; type_to "$dialog" "hra.mx"; keys_to "$dialog" Return
        fi ;;
    19) keys_to "$WINDOW" Right Right Down space Return ;; # keyboard play
    esac
    sleep 0.1
    dismiss
}

# A line of rss.txt (see above), with a mark after it if one is given.
sample() { # [mark]
    local status=/proc/$MORIX_PID/status field line
    line="$((EPOCHSECONDS - start))"
    for field in VmRSS actions RssAnon RssFile RssShmem; do
        if [ $field = actions ]; then
            line+=" $actions"
        else
            line+=" $(sed -n "s/^$field:[[:space:]]*\([0-9]*\).*/\1/p" "$status")"
        fi
    done
    echo "$line${1:+ $1}" >>"$out/rss.txt"
    { echo "# $((EPOCHSECONDS - start)) s${1:+ $1}"; cat "/proc/$MORIX_PID/smaps_rollup"; } >>"$out/smaps_rollup.txt"
}

# Calls functions of the C library's allocator in the program, through gdb.
in_allocator() { # gdb commands...
    local commands=()
    for c in "$@"; do commands+=(-ex "$c"); done
    gdb -nx -batch -iex 'set debuginfod enabled off' -p "$MORIX_PID" "${commands[@]}" \
        >>"$out/gdb.log" 2>&1 || echo "(gdb could not reach the program)" >&2
}

malloc_stats=${MALLOC_STATS:-0}
[ "$malloc_stats" = 1 ] && require_also gdb
start=$EPOCHSECONDS
next_sample=$start
next_stats=$start
actions=0
: >"$out/rss.txt"
: >"$out/smaps_rollup.txt"
while [ $((EPOCHSECONDS - start)) -lt $((minutes * 60)) ]; do
    process_ended "$MORIX_PID" && fatal "the program ended after $actions actions"
    if [ "$EPOCHSECONDS" -ge "$next_sample" ]; then
        sample
        next_sample=$((next_sample + 30))
    fi
    if [ "$malloc_stats" = 1 ] && [ "$EPOCHSECONDS" -ge "$next_stats" ]; then
        echo "malloc_stats at $((EPOCHSECONDS - start)) s" >>"$out/gdb.log"
        in_allocator 'call (void) malloc_stats()'
        next_stats=$((next_stats + 300))
    fi
    action
    actions=$((actions + 1))
done
sample
dismiss
if [ "$malloc_stats" = 1 ]; then
    echo "malloc_stats, malloc_trim, malloc_stats at $((EPOCHSECONDS - start)) s" >>"$out/gdb.log"
    in_allocator 'call (void) malloc_stats()' 'call (int) malloc_trim(0)' 'call (void) malloc_stats()'
    sample trimmed
fi
if [ -n "${launcher:-}" ]; then
    # Under heaptrack the program is heaptrack's child, not this script's: the status is
    # heaptrack's, which ends once it has written its file.
    open_popup "$WINDOW" alt+h >/dev/null || fatal "Hra did not open"
    xdotool key k
    wait "$launcher"
    check "exit status" "$?" 0
    MORIX_PID=
else
    quit_morix "$WINDOW"
fi
cp "$work/morix.log" "$out/"
echo "$actions actions in $minutes minutes"

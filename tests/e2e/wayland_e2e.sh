#!/usr/bin/env bash
# The program under the toolkit's Wayland plugin, in a weston compositor of its own: weston's
# X11 backend draws into a private X server, so that xdotool's pointer moves and keys there
# reach the program as Wayland input and a screenshot of the X screen shows weston's output,
# pointer included. In parts, each a test of its own, so that they run side by side:
#   play       the painting cursor over the current row, and while a cell's tooltip shows,
#              the palette dialog, a message box and the first key after it, the save
#              dialog, the about box and the help, Hra > Konec, morix.ini (Left and Top stay
#              as stored, with a foreign section kept);
#   placement  a first start stores no place; a stored maximised state stays;
#   maximise   the main window tells its one size; maximising it, and back;
#   maximise_dialogs  maximising the palette dialog and the about box, a double click on the
#              main window's title;
#   help       the help window alone, and the app id its window gives (the desktop entry's
#              name), read from the protocol trace;
#   scale2     weston at a desktop scale of 2: the painting cursor is one cell of the board,
#              as at scale 1, and stays while a cell's tooltip shows;
# and in each, that the program prints nothing (but the protocol's trace asked for).
#   wayland_e2e.sh path/to/morix play|placement|maximise|maximise_dialogs|help|scale2
set -uo pipefail

program=${1:?usage: wayland_e2e.sh path/to/morix play|placement|maximise|maximise_dialogs|help|scale2}
part=${2:?usage: wayland_e2e.sh path/to/morix play|placement|maximise|maximise_dialogs|help|scale2}
case $part in
play | placement | maximise | maximise_dialogs | help | scale2) ;;
*) echo "FAIL: no part $part" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also weston compare python3

e2e_begin
# The end of weston.log and the program's stderr follow at the exit.
fatal_wayland() { fatal "$@"; }

cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp" || fatal "no morix.hlp beside $program"

# At a desktop scale of 2 weston's output is 640 x 512 of its own pixels on 1280 x 1024 of the
# screen's; else 800 x 600 of both.
if [ "$part" = scale2 ]; then
    SCALE=2 screen_size=1280x1024
else
    SCALE=1 screen_size=800x600
fi
start_xvfb "$work" "$screen_size"
SCREEN_H=${screen_size#*x}

# ---- weston: its own runtime folder and socket, a plain background, no on-screen keyboard ----
runtime="$work/runtime"
mkdir -m 0700 "$runtime"
socket=morix-e2e
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
INI
background="32 64 96"
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --width=$((SCREEN_W / SCALE)) \
    --height=$((SCREEN_H / SCALE)) --scale="$SCALE" --socket="$socket" --config="$work/weston.ini" \
    >"$work/weston.log" 2>&1 &
helper_started $!
poll "$START_LIMIT" test -S "$runtime/$socket" || fatal_wayland "weston did not open its socket"
# The shell's background is up once weston's output is on the X screen.
CLIENT_X=0 CLIENT_Y=0
poll "$START_LIMIT" snap_then pixel_is 5 $((SCREEN_H - 5)) "$background" ||
    fatal_wayland "weston's output did not appear"
# Weston's X11 backend moves its own pointer by the X pointer's motion, stopping at the
# output's edges, so the two start apart; a move to each far corner makes them meet.
xdotool mousemove --sync $((SCREEN_W - 1)) $((SCREEN_H - 1))
xdotool mousemove --sync 0 0

# ---- reading weston's output ----
# The first place, in reading order, where a run of 20 pixels of colour a begins with colour
# b dx pixels to the right of its start, as "x y" on the screen; nothing when there is none.
find_run() { # a b dx (colours as RRGGBB)
    python3 - "$SHOT_DIR/screen.rgb" "$SCREEN_W" "$1" "$2" "$3" <<'PY'
import sys
path, width, a, b, dx = sys.argv[1], int(sys.argv[2]), bytes.fromhex(sys.argv[3]), bytes.fromhex(sys.argv[4]), int(sys.argv[5])
screen = open(path, "rb").read()
row_bytes = width * 3
run = a * 20
for y in range(len(screen) // row_bytes):
    row = screen[y * row_bytes:(y + 1) * row_bytes]
    at = row.find(run)
    while at >= 0:
        if at % 3 == 0:
            x = at // 3
            # only where a run begins: the pixel before it is not of colour a
            if x == 0 or row[at - 3:at] != a:
                end = (x + dx) * 3
                if row[end:end + 3] == b:
                    print(x, y)
                    sys.exit(0)
        at = row.find(run, at + 1)
PY
}
# The main window's client area: swatch 1 (red, the default palette's first) with swatch 2
# (black) beside it; its red begins at client point (330, 90).
locate_window() {
    local at
    at=$(find_run FF0000 000000 40)
    [ -n "$at" ] || return 1
    CLIENT_X=$((${at% *} - 330)) CLIENT_Y=$((${at#* } - 90))
}
# The palette dialog: its fuchsia selection swatch with aqua beside it; the fuchsia begins
# at (237, 102) from the dialog's corner. Sets DX, DY.
locate_palette_dialog() {
    local at
    at=$(find_run FF00FF 00FFFF 40)
    [ -n "$at" ] || return 1
    DX=$((${at% *} - 237)) DY=$((${at#* } - 102))
}
no_palette_dialog() { [ -z "$(find_run FF00FF 00FFFF 40)" ]; }

# Where a window opens is the compositor's choice, so a window is known by how much of the
# screen it changes: the screenshot kept by keep_base against the newest, the logo left out
# (its colours change on their own every few seconds).
logo_out() { # in out
    convert "$1" -fill black -draw "rectangle $((CLIENT_X + 270)),$((CLIENT_Y + 264)) \
$((CLIENT_X + 449)),$((CLIENT_Y + 353))" "$2"
}
keep_base() {
    snap
    logo_out "$SHOT_DIR/screen.png" "$SHOT_DIR/base.png"
}
changed_pixels() {
    logo_out "$SHOT_DIR/screen.png" "$SHOT_DIR/now.png"
    compare -metric AE "$SHOT_DIR/base.png" "$SHOT_DIR/now.png" null: 2>&1 >/dev/null
}
# A dialog or box covers thousands of pixels; one that has closed leaves at most its owner's
# title bar drawn as inactive.
dialog_shown() { awk -v n="$(changed_pixels)" 'BEGIN { exit !(n > 5000) }'; }
dialog_gone() { awk -v n="$(changed_pixels)" 'BEGIN { exit !(n < 3000) }'; }
wait_dialog() { wait_snap_open dialog_shown || fatal_wayland "$1 did not open"; }
wait_dialog_gone() { wait_snap_open dialog_gone || fatal_wayland "$1 did not close"; }

# ---- the painting cursor C1 as the program's table gives it: rows, then black columns ----
c1_runs=("0 6 7 7" "1 1 21 23" "2 2 20 24" "3 6 19 25" "7 7 0 14" "7 7 20 24" "8 15 7 7"
    "8 9 20 24" "10 13 21 23" "14 14 20 24" "15 15 19 25" "16 16 18 26" "17 19 17 27"
    "20 26 16 28" "27 28 17 27" "29 29 18 26")
c1=()
for i in $(seq 0 1023); do c1[i]=.; done
for run in "${c1_runs[@]}"; do
    read -r r1 r2 k1 k2 <<<"$run"
    for r in $(seq "$r1" "$r2"); do
        for k in $(seq "$k1" "$k2"); do c1[r * 32 + k]=X; done
    done
done
# True when every black pixel of C1 shows black around the hot spot (8, 8) at client (x, y),
# each as a SCALE x SCALE square of the screen's pixels: the cursor as large as a cell of the
# board, whatever the scale.
painting_cursor_at() { # x y, of the window's own pixels
    local size=$((32 * SCALE)) shown i dx dy
    shown=$(convert "$SHOT_DIR/screen.png" \
        -crop "${size}x${size}+$((CLIENT_X + ($1 - 8) * SCALE))+$((CLIENT_Y + ($2 - 8) * SCALE))" \
        +repage -depth 8 txt:- | tail -n +2 | sed -E 's/.*#([0-9A-F]{6}).*/\1/' |
        sed 's/^000000$/X/; s/^[0-9A-F]*$/./' | tr -d '\n')
    [ ${#shown} -eq $((size * size)) ] || return 1
    for i in "${!c1[@]}"; do
        [ "${c1[i]}" = X ] || continue
        for ((dy = 0; dy < SCALE; dy++)); do
            for ((dx = 0; dx < SCALE; dx++)); do
                [ "${shown:$((((i / 32) * SCALE + dy) * size + (i % 32) * SCALE + dx)):1}" = X ] ||
                    return 1
            done
        done
    done
    return 0
}
no_painting_cursor_at() { ! painting_cursor_at "$@"; }
# A tooltip: its ground, the classic desktop's info colour, nowhere else on the screen.
tooltip_shown() { [ -n "$(find_run FFFFE1 FFFFE1 10)" ]; }
no_tooltip() { ! tooltip_shown; }
point_at() { # client x y: two moves, so that the window sees motion over the point itself
    xdotool mousemove --sync $((CLIENT_X + $1 + 3)) $((CLIENT_Y + $2 + 3))
    xdotool mousemove --sync $((CLIENT_X + $1)) $((CLIENT_Y + $2))
}

# Starts the program on weston alone (no X display to fall back on) and waits for its window.
run_on_weston() { # arguments...
    : >"$work/morix.err"
    env -u QT_QPA_PLATFORM -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
        XDG_RUNTIME_DIR="$runtime" "$work/morix" "$@" >"$work/morix.out" 2>"$work/morix.err" &
    program_started $!
}
start_wayland_morix() {
    run_on_weston
    poll "$START_LIMIT" snap_then locate_window || fatal_wayland "the main window did not appear"
}
# Keyboard input goes to the window the player last clicked; Label1 takes a click harmlessly.
# (A move with --sync to where the pointer already is waits for motion that never comes.)
focus_game() {
    point_at 350 52
    xdotool click 1
}
quit_wayland_morix() {
    focus_game
    xdotool key --delay 100 alt+h k
    wait_exit "$MORIX_PID" || fatal_wayland "the program did not end after Konec"
    wait "$MORIX_PID"
    check "exit status" "$?" 0
    MORIX_PID=
}
check_quiet() { # what the program did
    if [ -s "$work/morix.err" ]; then
        fail "the program printed on stderr $1:"
        cat "$work/morix.err" >&2
    else
        echo "ok: nothing on stderr $1"
    fi
}

red="255 0 0" black="0 0 0" fuchsia="255 0 255"

# ==== A stored place, written in hex and negative, and a section of someone else's ====
part_play() {
    printf '[Okno]\nState=2\nLeft=0x28\nTop=-7\n[Mine]\nkeep=1\n' >"$work/morix.ini"
    start_wayland_morix
    check_pixel "swatch 2 shows the default palette" 377 104 "$black"

    # ---- Paleta barev: fuchsia into slot 2, OK; the next game shows it ----
    focus_game
    xdotool key --delay 100 alt+n b
    wait_snap_open locate_palette_dialog || fatal_wayland "the palette dialog did not open"
    echo "ok: the palette dialog opens"
    for point in "$((47 + 189 + 15)) $((40 + 61 + 15))" "$((163 + 42 + 15)) $((192 + 9 + 15))" "320 273"; do
        read -r x y <<<"$point"
        xdotool mousemove --sync $((DX + x)) $((DY + y)) click 1
    done
    wait_snap_open no_palette_dialog || fatal_wayland "OK did not close the palette dialog"
    focus_game
    xdotool key ctrl+n
    check_pixel "the new game shows the palette from the dialog" 377 104 "$fuchsia"

    # ---- The painting cursor over the current row only ----
    point_at 114 90
    if wait_snap painting_cursor_at 114 90; then
        echo "ok: the painting cursor shows over the current row"
    else
        fail "no painting cursor over the current row"
        cp "$SHOT_DIR/screen.png" "${TMPDIR:-/tmp}/wayland_e2e_cursor.png" &&
            echo "(screen kept in ${TMPDIR:-/tmp}/wayland_e2e_cursor.png)" >&2
    fi
    point_at 114 $((90 + 34 * 4))
    if wait_snap no_painting_cursor_at 114 $((90 + 34 * 4)); then
        echo "ok: no painting cursor over another row"
    else
        fail "the painting cursor shows over row 5"
    fi

    # ---- Mouse play: swatch 1, then cell 1 of row 1 ----
    click_client 344 104
    click_client 114 90
    check_pixel "row 1, cell 1 painted red" 104 90 "$red"

    # ---- The cell's tooltip, the pointer resting on it, leaves the painting cursor ----
    point_at 114 90 # a click holds tooltips back until the pointer moves
    wait_snap_open tooltip_shown || fatal_wayland "no tooltip for the painted cell"
    if painting_cursor_at 114 90; then
        echo "ok: the painting cursor stays while the cell's tooltip shows"
    else
        fail "the cell's tooltip took the painting cursor away"
    fi
    point_at 350 52
    wait_snap_open no_tooltip || fatal_wayland "the tooltip stayed after the pointer left the board"

    # ---- A message box: scoring an incomplete row ----
    keep_base
    click_client 304 388
    wait_dialog "the box about the incomplete row"
    xdotool key Return
    wait_dialog_gone "the box about the incomplete row"
    echo "ok: the box about the incomplete row opens and closes"

    # ---- The first key after a box acts: no click first. Swatch 2 (fuchsia since the
    # palette dialog) on the marked cell, cell 1; Ctrl+Z puts the red back ----
    xdotool key 2
    check_pixel "the first key after the box places swatch 2 on row 1, cell 1" 104 90 "$fuchsia"
    xdotool key ctrl+z
    check_pixel "Ctrl+Z takes swatch 2 back" 104 90 "$red"

    # ---- Ulož jako: the save dialog writes the game ----
    focus_game
    keep_base
    xdotool key --delay 100 alt+h j
    wait_dialog "the save dialog"
    xdotool key ctrl+a
    xdotool type --delay 30 "wayland"
    xdotool key Return
    wait_file "$work/wayland.mx" || fatal_wayland "the save dialog wrote no game"
    check "saved game size" "$(stat -c %s "$work/wayland.mx")" 372
    check "saved row 1, cell 1" "$(game_record "$work/wayland.mx" 11)" 255
    wait_dialog_gone "the save dialog"

    # ---- About.. and Obsah: each opens, and Esc closes it ----
    for item in "a:the about box" "o:the help viewer"; do
        focus_game
        keep_base
        xdotool key --delay 100 alt+n Right "${item%%:*}"
        wait_dialog "${item#*:}"
        xdotool key Escape
        wait_dialog_gone "${item#*:}"
        echo "ok: ${item#*:} opens and closes"
    done

    quit_wayland_morix
    check_quiet "from the start to Konec"
    check "morix.ini keeps the stored Left and Top as they were written" \
        "$(ini Okno State) $(ini Okno Left) $(ini Okno Top)" "2 0x28 -7"
    check "morix.ini palette" "$(for k in 1 2 3 4 5 6; do ini Paleta "$k"; done | tr '\n' ' ')" \
        "10 14 3 13 12 16 "
    check "morix.ini repeats" "$(ini ShodaBarev 'Ano\/Ne')" 0
    check "morix.ini keeps the foreign section" "$(ini Mine keep)" 1
}

# ==== No place stored: the close stores none ====
part_placement() {
    rm -f "$work/morix.ini"
    start_wayland_morix
    quit_wayland_morix
    check_quiet "from a first start to Konec"
    check "morix.ini without a stored place gets State only" \
        "$(ini Okno State)|$(grep -c -i -E '^(left|top)=' "$work/morix.ini")" "2|0"
    check "morix.ini palette of a first start" \
        "$(for k in 1 2 3 4 5 6; do ini Paleta "$k"; done | tr '\n' ' ')" "10 1 3 13 12 16 "

    # ==== Stored maximised: weston would size the window to the screen, which this window of one
    # size cannot take, and end the program; it opens normal, and the close keeps the state ====
    printf '[Okno]\nState=1\nLeft=5\nTop=6\n' >"$work/morix.ini"
    start_wayland_morix
    quit_wayland_morix
    check_quiet "from a start stored maximised to Konec"
    check "morix.ini keeps the maximised state and the stored place" \
        "$(ini Okno State) $(ini Okno Left) $(ini Okno Top)" "1 5 6"
}

# ==== Maximising. The windows of one size tell the compositor that size as their least and
# largest, so that GNOME and KDE offer no maximise for them; the toolkit's own title bar draws
# a maximise button on every window whatever its size, and weston's keys (super+shift+m)
# maximise a window whatever it says: weston gives a maximised window the screen and ends a
# program whose window keeps another size. Each window takes the screen, its contents where
# they were, and goes back; the game goes on ====
# The title bar is drawn by the toolkit: 30 pixels above a window's client area (and the main
# window's 20-pixel menu bar), 3 pixels of border aside, maximise 40 pixels from its right
# edge. A maximised window's client area starts at (3, 30), its maximise button at the
# screen's top right; where a window goes back to is weston's choice.
main_maximised() { locate_window && [ "$CLIENT_X $CLIENT_Y" = "3 50" ]; }
main_normal() { locate_window && [ "$CLIENT_X $CLIENT_Y" != "3 50" ]; }
palette_maximised() { locate_palette_dialog && [ "$DX $DY" = "3 30" ]; }
# A maximised dialog covers both bottom corners of the screen, which the main window, narrower
# than the screen, never does.
screen_pixel() { CLIENT_X=0 CLIENT_Y=0 pixel "$@"; }
box_maximised() {
    [ "$(screen_pixel 2 597)" != "$background" ] &&
        [ "$(screen_pixel $((SCREEN_W - 3)) 597)" != "$background" ]
}
click_at() { # x y, after a move beside it, so that the window sees motion to the point
    xdotool mousemove --sync $(($1 + 1)) "$2"
    xdotool mousemove --sync "$1" "$2" click "${3:-1}"
}
# The main window found at the place it was found at the last two times.
window_stands_still() {
    locate_window || { still=0; return 1; }
    if [ "$CLIENT_X $CLIENT_Y" = "$window_place" ]; then
        still=$((still + 1))
    else
        window_place="$CLIENT_X $CLIENT_Y" still=0
    fi
    [ "$still" -ge 2 ]
}
# Hra > Konec after maximising: the program ends as usual and says nothing.
quit_after_maximising() { # what was maximised
    xdotool key --delay 100 alt+h k
    wait_exit "$MORIX_PID" || fatal_wayland "the program did not end after Konec"
    wait "$MORIX_PID"
    check "exit status after maximising $1 and back" "$?" 0
    MORIX_PID=
    check_quiet "through maximising $1 and back"
}

# The size hints that the main window (the program's first toplevel) last sent, as
# "WxH WxH", least then largest, from the protocol's trace in morix.err. The trace names an
# object xdg_toplevel@19 up to Debian 12's libwayland, xdg_toplevel#19 from Debian 13's.
told_size() {
    local toplevel kind
    toplevel=$(grep -m1 -o 'get_toplevel(new id xdg_toplevel[@#][0-9]*' "$work/morix.err" |
        grep -o 'xdg_toplevel[@#][0-9]*')
    [ -n "$toplevel" ] || return 1
    for kind in min max; do
        grep -o "$toplevel\.set_${kind}_size([0-9, ]*)" "$work/morix.err" | tail -n 1 |
            sed 's/.*(\([0-9]*\), *\([0-9]*\))/\1x\2/'
    done | tr '\n' ' '
}

# The main window: its one size told, then maximised by its maximise button and by weston's
# key.
part_maximise() {
    rm -f "$work/morix.ini"
    WAYLAND_DEBUG=1 start_wayland_morix
    quit_wayland_morix
    read -r least largest < <(told_size)
    check "the main window tells its one size as its least and largest" \
        "$([ -n "$least" ] && [ "$least" = "$largest" ] && [ "$least" != 0x0 ] && echo yes)" \
        yes
    echo "ok: the size hints told: $least $largest"
    start_wayland_morix
    click_at $((CLIENT_X + 435)) $((CLIENT_Y - 50 + 15))
    wait_snap_open main_maximised || fatal_wayland "the main window did not take the screen when maximised"
    echo "ok: the maximise button gives the main window the screen"
    click_client 344 104
    click_client 114 90
    check_pixel "a move in the maximised main window" 104 90 "$red"
    click_at $((SCREEN_W - 40)) 15
    wait_snap_open main_normal || fatal_wayland "the main window did not go back from maximised"
    echo "ok: the second click puts the main window back"
    focus_game
    xdotool key super+shift+m
    wait_snap_open main_maximised || fatal_wayland "weston's key did not maximise the main window"
    xdotool key super+shift+m
    wait_snap_open main_normal || fatal_wayland "weston's key did not put the main window back"
    echo "ok: weston's key maximises the main window and puts it back"
    focus_game
    quit_after_maximising "the main window"
}

# The palette dialog and the about box; then a double click on the main window's title.
part_maximise_dialogs() {
    rm -f "$work/morix.ini"
    start_wayland_morix
    focus_game
    xdotool key --delay 100 alt+n b
    wait_snap_open locate_palette_dialog || fatal_wayland "the palette dialog did not open"
    click_at $((DX + 435)) $((DY - 15))
    wait_snap_open palette_maximised || fatal_wayland "the palette dialog did not take the screen"
    click_at $((DX + 320)) $((DY + 273))
    wait_snap_open no_palette_dialog || fatal_wayland "OK did not close the maximised palette dialog"
    echo "ok: the palette dialog maximised keeps its contents, and OK closes it"

    # The about box, maximised by weston's key; its O.K. (168, 188 from its corner) closes it.
    focus_game
    keep_base
    xdotool key --delay 100 alt+n Right a
    wait_dialog "the about box"
    xdotool key super+shift+m
    wait_snap_open box_maximised || fatal_wayland "the about box did not take the screen"
    click_at $((3 + 168)) $((30 + 188))
    wait_dialog_gone "the maximised about box"
    echo "ok: the about box maximised keeps its contents, and O.K. closes it"
    # A double click on the title maximises the window, unless weston takes the first click
    # for the start of a move, and in its own time: the keys, which go to the window whatever
    # its place, end the game.
    xdotool mousemove --sync $((CLIENT_X + 151)) $((CLIENT_Y - 35))
    xdotool mousemove --sync $((CLIENT_X + 150)) $((CLIENT_Y - 35)) click --repeat 2 --delay 80 1
    # Whatever weston makes of the clicks, it does in its own time: the keys wait until the
    # window has stood still for three screenshots.
    window_place='' still=0
    wait_snap_open window_stands_still ||
        fatal_wayland "the main window is gone, or keeps moving, after a double click on its title"
    quit_after_maximising "the dialogs and the title"
}

# ==== The help window alone: Esc closes it, and the program ends ====
part_help() {
    keep_base
    WAYLAND_DEBUG=1 run_on_weston --napoveda
    wait_dialog "the help window alone"
    xdotool key Escape
    wait_exit "$MORIX_PID" || fatal_wayland "the program did not end with its help window"
    wait "$MORIX_PID"
    check "exit status of the help window alone" "$?" 0
    MORIX_PID=
    # The protocol trace, the id every window gives: the desktop entry's name.
    check "the app id the help window gives" \
        "$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\(.*\)")$/\1/p' "$work/morix.err" | sort -u)" \
        "$(basename "$here"/../../packaging/*.desktop.in .desktop.in)"
    sed -i -E '/^\[ *[0-9]+\.[0-9]+\] /d' "$work/morix.err"
    check_quiet "from the help window alone"
}

# ==== At a desktop scale of 2 (weston's output scale): the painting cursor is one cell of the
# board, its every pixel a square of four, and stays while a cell's tooltip shows ====
part_scale2() {
    rm -f "$work/morix.ini"
    run_on_weston
    # Swatch 1's red begins at client point (330, 90), swatch 2's black 33 pixels further.
    locate_scaled() {
        local at
        at=$(find_run FF0000 000000 $((33 * SCALE)))
        [ -n "$at" ] || return 1
        CLIENT_X=$((${at% *} - 330 * SCALE)) CLIENT_Y=$((${at#* } - 90 * SCALE))
    }
    poll "$START_LIMIT" snap_then locate_scaled || fatal_wayland "the main window did not appear"
    at() { echo $((CLIENT_X + $1 * SCALE)) $((CLIENT_Y + $2 * SCALE)); }
    # Label1 takes the click that gives the window the keyboard.
    read -r x y < <(at 350 52)
    xdotool mousemove --sync $((x + 3)) "$y"
    xdotool mousemove --sync "$x" "$y" click 1
    xdotool key 1
    check_pixel "row 1, cell 1 painted red by the key" $((104 * SCALE)) $((90 * SCALE)) "$red"
    read -r x y < <(at 114 90)
    xdotool mousemove --sync $((x + 3)) $((y + 3))
    xdotool mousemove --sync "$x" "$y"
    if wait_snap painting_cursor_at 114 90; then
        echo "ok: the painting cursor is one cell of the board at scale 2"
    else
        fail "the painting cursor at scale 2 is not one cell of the board"
        cp "$SHOT_DIR/screen.png" "${TMPDIR:-/tmp}/wayland_e2e_scale2_cursor.png" &&
            echo "(screen kept in ${TMPDIR:-/tmp}/wayland_e2e_scale2_cursor.png)" >&2
    fi
    wait_snap_open tooltip_shown || fatal_wayland "no tooltip for the painted cell"
    if painting_cursor_at 114 90; then
        echo "ok: the painting cursor stays while the cell's tooltip shows at scale 2"
    else
        fail "the cell's tooltip took the painting cursor away at scale 2"
    fi
    read -r x y < <(at 350 52)
    xdotool mousemove --sync $((x + 3)) "$y"
    xdotool mousemove --sync "$x" "$y" click 1
    xdotool key --delay 100 alt+h k
    wait_exit "$MORIX_PID" || fatal_wayland "the program did not end after Konec"
    wait "$MORIX_PID"
    check "exit status at scale 2" "$?" 0
    MORIX_PID=
    check_quiet "at scale 2"
}

"part_$part"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

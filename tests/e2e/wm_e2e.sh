#!/usr/bin/env bash
# The real window under a window manager (openbox) on a 1280 x 1024 screen: the frame that
# the manager puts around the window counts when it is centred; a position stored at scale 1
# still shows the whole window at QT_SCALE_FACTOR=2, and every other window opens whole on
# the screen there, the help no larger than it; message boxes offer only the close command;
# the help window opens centred over the game, a window of its own; every window's class
# names the desktop entry; a stored maximised state opens the window normal, with no maximise
# offered.
set -uo pipefail

program=${1:?usage: wm_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also openbox xprop xwininfo

e2e_begin

cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp" || fatal "no morix.hlp beside $program"

start_xvfb "$work" 1280x1024
# A home of its own, so that no player's openbox configuration comes in.
HOME=$work openbox >"$work/openbox.log" 2>&1 &
helper_started $!
wait_wm || fatal "openbox did not start"

# The frame's "left, right, top, bottom" once the manager has set them.
frame_extents() { # window id
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$extents" ] && echo "$extents"
}
# The outer frame of a managed window, "x y width height", once the manager has framed it.
frame_of() { # window id
    local extents info x y w h left right top bottom
    extents=$(poll "$OPEN_LIMIT" frame_extents "$1") || return 1
    IFS=', ' read -r left right top bottom <<<"$extents"
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
# The program places a window once more when its frame becomes known: polls until the frame
# meets the condition given (called with its x y width height), then prints it as it is.
frame_when() { # window id, condition...
    local id=$1
    shift
    poll "$OPEN_LIMIT" frame_meets "$id" "$@"
    frame_of "$id"
}
frame_meets() { # window id, condition...
    local id=$1 frame
    shift
    frame=$(frame_of "$id") || return 1
    # shellcheck disable=SC2086
    "$@" $frame
}
# A new window of the program that the manager has framed (a menu, which gets no frame, is
# passed over).
new_framed_window() { # the windows before
    local id
    for id in $(program_windows | grep -vxF -e "${1:-none}"); do
        frame_extents "$id" >/dev/null && { echo "$id"; return 0; }
    done
    return 1
}
# The first desktop's work area, once the manager has set it (a little after it has taken
# the screen).
workarea() {
    xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',' | grep .
}
area=$(poll "$START_LIMIT" workarea) || fatal "openbox set no work area"
read -r area_x area_y area_w area_h _ <<<"$area"
# start_morix, with the client area found from the window itself: under a manager the
# window's position is not its frame's.
start_framed() {
    local info x y h
    start_morix "$work"
    info=$(xwininfo -id "$WINDOW")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    CLIENT_X=$x
    CLIENT_Y=$((y + h - 430))
}

# ---- No settings: the framed window is centred on the work area, to the nearest pixel ----
rm -f "$work/morix.ini"
start_framed
# The desktop entry's name, which the desktops match to a window's class.
app_id=$(basename "$here"/../../packaging/*.desktop.in .desktop.in)
wm_class() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p'; }
check "the main window's class names the desktop entry" "$(wm_class "$WINDOW")" "\"morix\", \"$app_id\""
centred_on_area() { # x y width height
    [ "$1" = $((area_x + (area_w - $3 + 1) / 2)) ] && [ "$2" = $((area_y + (area_h - $4 + 1) / 2)) ]
}
read -r fx fy fw fh < <(frame_when "$WINDOW" centred_on_area) || fatal "the main window got no frame"
check "the frame adds to the window" "$([ "$fw" -gt 472 ] && [ "$fh" -gt 430 ] && echo yes)" yes
check "centred across, frame included" "$fx" "$((area_x + (area_w - fw + 1) / 2))"
check "centred down, frame included" "$fy" "$((area_y + (area_h - fh + 1) / 2))"

# ---- A message box: the close command only ----
click_client 304 388 # the scoring button, with the row still empty
box=$(wait_window '^Information$') || fatal "no box for the empty row"
# What the box asks of the manager (Motif hints: functions, then decorations) and what the
# manager allows it.
read -r _ functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ',')
check "the box asks for its title bar with the close command" \
    "$(((functions & 0x20) != 0 && (decorations & 0x08) != 0))" 1
check "the box asks for no minimise or maximise function" "$((functions & (0x08 | 0x10)))" 0
check "the box asks for no minimise or maximise button" "$((decorations & (0x20 | 0x40)))" 0
check "the manager allows the box no maximise" \
    "$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -c '_NET_WM_ACTION_MAXIMIZE')" 0
check "the box's class names the desktop entry" "$(wm_class "$box")" "\"morix\", \"$app_id\""
keys_to "$box" Return
wait_window_gone '^Information$' || fatal "the box did not close"

# ---- The help window opens centred over the game ----
open_popup "$WINDOW" alt+n >/dev/null || fatal "Nastavení did not open"
before=$(program_windows)
xdotool key Right
wait_new_window "$before" >/dev/null || fatal "Nápověda did not open"
xdotool key o
help=$(wait_window '^MORIX - n.*pov.*da$') || fatal "Obsah did not open the help window"
centred_over_game() { # x y width height
    local mx my mw mh
    read -r mx my mw mh < <(frame_of "$WINDOW")
    [ "$1" = $((mw / 2 + mx - $3 / 2)) ] && [ "$2" = $((mh / 2 + my - $4 / 2)) ]
}
read -r hx hy hw hh < <(frame_when "$help" centred_over_game) || fatal "the help window got no frame"
read -r mx my mw mh < <(frame_of "$WINDOW")
check "help centred across over the game" "$hx" "$((mw / 2 + mx - hw / 2))"
check "help centred down over the game" "$hy" "$((mh / 2 + my - hh / 2))"
check "the help is a window of its own" "$(xprop -id "$help" WM_TRANSIENT_FOR | grep -c 'window id')" 0
check "the help's class names the desktop entry" "$(wm_class "$help")" "\"morix\", \"$app_id\""
keys_to "$help" Escape
wait_window_gone '^MORIX - n.*pov.*da$' || fail "Escape did not close the help window"
quit_morix "$WINDOW"

# ---- A stored maximised state: the window, which has one size, is offered no maximise, so
# it opens normal where the player can move it, not over the whole screen with nothing to
# put it back; the close keeps the state and the place ----
printf '[Okno]\nState=1\nLeft=100\nTop=80\n' >"$work/morix.ini"
start_framed
# The state and what the manager allows, once the manager has framed the window.
frame_of "$WINDOW" >/dev/null || fatal "the main window got no frame"
check "the manager allows the main window no maximise" \
    "$(xprop -id "$WINDOW" _NET_WM_ALLOWED_ACTIONS | grep -c '_NET_WM_ACTION_MAXIMIZE')" 0
check "a stored maximised state opens the window normal" \
    "$(xprop -id "$WINDOW" _NET_WM_STATE | grep -c '_NET_WM_STATE_MAXIMIZED')" 0
read -r _ _ fw fh < <(frame_of "$WINDOW")
check "of its one size, not the work area's" "$([ "$fw" -lt "$area_w" ] && [ "$fh" -lt "$area_h" ] && echo yes)" yes
quit_morix "$WINDOW"
check "the close keeps the maximised state and the stored place" \
    "$(ini Okno State) $(ini Okno Left) $(ini Okno Top)" "1 100 80"

# ---- At twice the density, a corner stored at scale 1 still shows the whole window ----
printf '[Okno]\nState=2\nLeft=403\nTop=286\n' >"$work/morix.ini"
QT_SCALE_FACTOR=2 start_framed
whole_on_screen() { # x y width height
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1280 ] && [ $(($2 + $4)) -le 1024 ]
}
read -r fx fy fw fh < <(frame_when "$WINDOW" whole_on_screen) || fatal "the main window got no frame"
check "twice the size" "$([ "$fw" -gt 944 ] && echo yes)" yes
check "whole on the screen" "$(whole_on_screen "$fx" "$fy" "$fw" "$fh" && echo yes)" yes
check "the stored corner is kept until the window closes" "$(ini Okno Left) $(ini Okno Top)" "403 286"
# Every other window opens whole on the work area: the help, twice 720 x 520, no larger than
# it; the boxes and the dialogs over the game.
whole_on_area() { # x y width height
    [ "$1" -ge "$area_x" ] && [ "$2" -ge "$area_y" ] && [ $(($1 + $3)) -le $((area_x + area_w)) ] &&
        [ $(($2 + $4)) -le $((area_y + area_h)) ]
}
for opening in "F1:the help:Escape" "alt+n b:the palette dialog:Escape" \
    "alt+n Right a:the about box:Escape" "ctrl+s:the save dialog:Escape" \
    "Return:the box about the empty row:Return"; do
    IFS=: read -r open what close <<<"$opening"
    before=$(program_windows)
    # shellcheck disable=SC2086
    keys_to "$WINDOW" $open
    shown=$(poll "$OPEN_LIMIT" new_framed_window "$before") || fatal "$what did not open at scale 2"
    read -r wx wy ww wh < <(frame_when "$shown" whole_on_area) || fatal "$what got no frame"
    check "$what whole on the screen at scale 2 ($ww x $wh at $wx, $wy)" \
        "$(whole_on_area "$wx" "$wy" "$ww" "$wh" && echo yes)" yes
    keys_to "$shown" "$close"
    wait_closed "$shown" || fatal "$what did not close"
done
quit_morix "$WINDOW"
check "closing stores where the window is" "$([ "$(ini Okno Left)" != 403 ] && echo moved)" moved

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

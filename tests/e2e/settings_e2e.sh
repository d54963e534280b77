#!/usr/bin/env bash
# The settings menu, the palette dialog, the about box, the help and the key chord in the
# real window under a private X server, used with the keyboard and the mouse as a player
# would, and read back from the screen.
set -uo pipefail

program=${1:?usage: settings_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools

e2e_begin

# The program and its help document, as the build leaves them side by side.
cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp" || fatal "no morix.hlp beside $program"
printf '[Okno]\nState=2\nLeft=40\nTop=30\n' >"$work/morix.ini"

start_xvfb "$work"
start_morix "$work"

black="0 0 0" fuchsia="255 0 255"

geometry_of() { # window id: "x y width height"
    local g
    g=$(xdotool getwindowgeometry --shell "$1")
    echo "$(sed -n 's/^X=//p' <<<"$g") $(sed -n 's/^Y=//p' <<<"$g")" \
        "$(sed -n 's/^WIDTH=//p' <<<"$g") $(sed -n 's/^HEIGHT=//p' <<<"$g")"
}
# Where the outer corner of a window of this size goes when it is centred over the main
# window (there is no window manager, so no frames).
centred_corner() { # width height
    echo "$((WINDOW_W / 2 + WINDOW_X - $1 / 2)) $((WINDOW_H / 2 + WINDOW_Y - $2 / 2))"
}

# Opens a menu of the menu bar with the keyboard. Nastavení and Nápověda share their access
# letter: Alt+N opens Nastavení at every press, and Nápověda is one arrow key on.
# Sets MENU to the open menu's window.
open_menu() { # nastaveni|napoveda
    MENU=$(open_popup "$WINDOW" alt+n) || fatal "Nastavení did not open"
    if [ "$1" = napoveda ]; then
        local before
        before=$(program_windows)
        xdotool key Right
        MENU=$(wait_new_window "$before") || fatal "Nápověda did not open"
    fi
}

# ---- The check-mark pictures: each row as "black runs|aqua runs"; rows 1..12 ----
ok_rows=("" "14-14|" "13-14|" "12-13|14-14" "11-12|13-13" "10-12|3-3,13-13" "3-3,10-11|4-4,12-12"
    "3-4,9-10|5-5,11-11" "3-5,8-10|6-6,11-11" "4-6,8-9|7-7,10-10" "5-9|10-10" "6-8|9-9" "7-8|")
no_rows=("" "2-3,12-13|4-4" "2-4,11-13|5-5" "3-5,10-12|6-6,13-13" "4-6,9-11|7-7,12-12" "5-10|11-11"
    "6-9|10-10" "6-9|10-10" "5-10|11-11" "4-6,9-11|7-7,12-12" "3-5,10-12|6-6,13-13"
    "2-4,11-13|5-5" "2-3,12-13|4-4")
# The picture as 625 letters, row by row: W white, B black, A aqua.
picture() { # ok|no
    local -n rows="$1_rows"
    local row col letters spans runs run
    for row in $(seq 0 24); do
        letters=()
        for col in $(seq 0 24); do letters[col]=W; done
        if [ "$row" -ge 1 ] && [ "$row" -le 12 ]; then
            IFS='|' read -r -a spans <<<"${rows[row]}|"
            for kind in 0 1; do
                IFS=',' read -r -a runs <<<"${spans[kind]:-}"
                for run in "${runs[@]}"; do
                    [ -n "$run" ] || continue
                    for col in $(seq "${run%-*}" "${run#*-}"); do
                        letters[col]=$([ $kind -eq 0 ] && echo B || echo A)
                    done
                done
            done
        fi
        printf '%s' "${letters[@]}"
    done
}
# The 25 x 25 screen pixels at (x, y) as the same letters; anything else is "?".
screen_picture() { # x y
    convert "$SHOT_DIR/screen.png" -crop "25x25+$1+$2" +repage txt:- | tail -n +2 |
        sed -E 's/.*(#[0-9A-F]{6}).*/\1/' |
        sed 's/^#FFFFFF$/W/; s/^#000000$/B/; s/^#00FFFF$/A/; s/^#.*/?/' | tr -d '\n'
}
# The first aqua pixel on the screen, in reading order, within the menu's region.
first_aqua() {
    convert "$SHOT_DIR/screen.png" -crop "300x120+$WINDOW_X+$WINDOW_Y" +repage txt:- |
        grep -m1 '#00FFFF' | sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/'
}
menu_painted() {
    [ -n "$(first_aqua)" ]
}
picture_at() { # x y letters
    [ "$(screen_picture "$1" "$2")" = "$3" ]
}
# Opens Nastavení and checks that it shows the given picture, pixel for pixel.
check_menu_picture() { # ok|no, description
    local mark=$1 at x y first_col first_row
    open_menu nastaveni
    # The menu's window is shown before its first paint.
    wait_snap menu_painted
    at=$(first_aqua)
    if [ -z "$at" ]; then
        echo "FAIL: $2: no check-mark picture on the screen" >&2
        failures=$((failures + 1))
        return
    fi
    # The first aqua pixel of the tick is row 3, column 14; of the cross row 1, column 4.
    if [ "$mark" = ok ]; then first_col=14 first_row=3; else first_col=4 first_row=1; fi
    x=$((WINDOW_X + ${at% *} - first_col))
    y=$((WINDOW_Y + ${at#* } - first_row))
    local want
    want=$(picture "$mark")
    wait_snap picture_at "$x" "$y" "$want"
    check "$2" "$(screen_picture "$x" "$y")" "$want"
}

# ---- Nastavení: the check picture follows the setting ----
check_menu_picture ok "Nastavení shows the tick OK at 25 x 25 for unique colours"
xdotool key j
wait_closed "$MENU" || fatal "choosing the item did not close Nastavení"
check_menu_picture no "after choosing the item once, the next opening shows the cross NO"
xdotool key Escape
wait_closed "$MENU" || fatal "Esc did not close Nastavení"

# ---- Paleta barev: a slot changed, OK, and the swatches change at the next game ----
open_menu nastaveni
xdotool key b
dialog=$(wait_window '^Nastavení palety barev pro novou hru$') || fatal "the palette dialog did not open"
read -r dx dy dw dh < <(geometry_of "$dialog")
check "the palette dialog is centred over the window" "$dx $dy" "$(centred_corner "$dw" "$dh")"
dialog_click() { # x y in the dialog
    xdotool mousemove --sync $((dx + $1)) $((dy + $2)) click 1
}
dialog_click $((47 + 189 + 15)) $((40 + 61 + 15)) # the selection swatch of fuchsia
dialog_click $((163 + 42 + 15)) $((192 + 9 + 15)) # the new palette's slot 2
dialog_click 320 273                              # OK
wait_window_gone '^Nastavení palety barev' || fatal "OK did not close the palette dialog"
check_pixel "the game keeps its palette until the next game" "${swatch_x[2]}" "${swatch_y[2]}" "$black"
keys_to "$WINDOW" ctrl+n
check_pixel "the new game shows the new palette" "${swatch_x[2]}" "${swatch_y[2]}" "$fuchsia"

# ---- About..: centred over the window, Esc closes it ----
open_menu napoveda
xdotool key a
about=$(wait_window '^About Morix$') || fatal "the about box did not open"
read -r ax ay aw ah < <(geometry_of "$about")
check "the about box is centred over the window" "$ax $ay" "$(centred_corner "$aw" "$ah")"
keys_to "$about" Escape
wait_window_gone '^About Morix$' || fatal "Esc did not close the about box"
echo "ok: Esc closes the about box"

# ---- The key chord: only on the focused secret grid ----
snap
face=$(pixel 114 $((90 + 34 * 4)))
covered() { # position: the cell's upper middle, off the red cross, shows the face
    [ "$(pixel "$(secret_x "$1")" $((secret_y - 11)))" = "$face" ]
}
all_covered() { covered 1 && covered 2 && covered 3 && covered 4; }
none_covered() { ! covered 1 && ! covered 2 && ! covered 3 && ! covered 4; }
chord() {
    xdotool windowfocus "$WINDOW" 2>/dev/null || true
    xdotool keydown ctrl space r h
    xdotool keyup h r space ctrl
}
click_client 114 $((90 + 34 * 4)) # a board cell off the current row takes the focus
chord
settle
snap
check "the chord with the board focused leaves the secret covered" \
    "$(covered 1 && covered 4 && echo covered)" covered
click_client "$(secret_x 1)" "$secret_y"
chord
wait_snap none_covered
shown=yes
for k in 1 2 3 4; do
    covered "$k" && shown=no
done
check "the chord on the focused secret grid uncovers it" "$shown" yes
chord
wait_snap all_covered
check "the chord again covers it" "$(covered 1 && covered 2 && covered 3 && covered 4 && echo covered)" \
    covered

# ---- Nápověda: the contents, the purpose of the game, and a help file gone missing ----
open_menu napoveda
xdotool key o
help=$(wait_window '^MORIX - n.*pov.*da$') || fatal "Obsah did not open the help viewer"
echo "ok: Obsah opens the help viewer"
rm -f "$work/morix.hlp"
open_menu napoveda
xdotool key e
settle
kill -0 "$MORIX_PID" 2>/dev/null || fatal "the program ended after asking for a missing help file"
check "the help viewer stays open with its message" "$(wait_window '^MORIX - n.*pov.*da$')" "$help"

# ---- Konec: the toggled setting and the new palette reach morix.ini ----
quit_morix "$WINDOW"

check "morix.ini palette" "$(for k in 1 2 3 4 5 6; do ini Paleta "$k"; done | tr '\n' ' ')" \
    "10 14 3 13 12 16 "
check "morix.ini repeats, toggled once" "$(ini ShodaBarev 'Ano\/Ne')" 1

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

#!/usr/bin/env bash
# Keyboard play on the Czech layout, under a private X server set to it with setxkbmap: on a
# saved game's row 2 the top row's first keys unshifted (+ ě š č) fill the row, Enter scores
# it, and ř ž with the digits 3 and 4 (Shift on this layout) fill row 3. Each key is sent by
# its character, as the layout types it.
set -uo pipefail

program=${1:?usage: czech_keyboard_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also setxkbmap xkbcomp

e2e_begin
cp "$program" "$work/morix"
start_xvfb "$work"
setxkbmap -display "$DISPLAY" cz || fatal "setxkbmap cz failed"
check "the X server's layout" "$(setxkbmap -display "$DISPLAY" -query | sed -n 's/^layout: *//p')" cz
# The secret red, green, blue, yellow; row 1 black, white, black, white; row 2 next.
write_game_in_progress "$work/hra.mx"
start_morix "$work" "$work/hra.mx"

# The palette: slots 1 to 6 are red, black, green, blue, yellow and white.
red="255 0 0" green="0 128 0" blue="0 0 255" black="0 0 0" white="255 255 255" yellow="255 255 0"
# One cell, waited for; the first that stays wrong ends the test.
cell_is() { # description, row, col, "r g b"
    wait_pixel "$(cell_x "$3")" "$(cell_y "$2")" "$4" ||
        fatal "$1: pixel is '$(pixel "$(cell_x "$3")" "$(cell_y "$2")")', expected '$4'"
    echo "ok: $1"
}

cell_is "the saved game: row 1, cell 1" 1 1 "$black"
keys_to "$WINDOW" plus ecaron scaron ccaron
cell_is "row 2, cell 1 from +" 2 1 "$red"
cell_is "row 2, cell 2 from ě" 2 2 "$black"
cell_is "row 2, cell 3 from š" 2 3 "$green"
cell_is "row 2, cell 4 from č" 2 4 "$blue"

keys_to "$WINDOW" Return rcaron zcaron 3 4
cell_is "row 3, cell 1 from ř" 3 1 "$yellow"
cell_is "row 3, cell 2 from ž" 3 2 "$white"
cell_is "row 3, cell 3 from Shift+š, the digit 3" 3 3 "$green"
cell_is "row 3, cell 4 from Shift+č, the digit 4" 3 4 "$blue"

quit_morix "$WINDOW"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"

#!/usr/bin/env bash
# The real window under a private X server: the program starts from a folder that holds a
# prepared morix.ini and a prepared game; xdotool opens the game through the dialog, plays
# two rows with the mouse, wins, saves through the dialog and quits; the screen, the saved
# file and morix.ini are checked.
set -uo pipefail

program=${1:?usage: window_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools

e2e_begin

# A copy, not a link: the program finds its folder from its own resolved path.
cp "$program" "$work/morix"

cat >"$work/morix.ini" <<'INI'
[Paleta]
1=2
2=4
3=6
4=8
5=10
6=12
[ShodaBarev]
Ano/Ne=0
[Okno]
State=2
Left=40
Top=30
INI

# The secret red, green, blue, yellow; row 1 black, white, black, white; row 2 next.
write_game_in_progress "$work/game.mx"
check "prepared game file size" "$(stat -c %s "$work/game.mx")" 372

start_xvfb "$work"
start_morix "$work"
check "window placed from morix.ini" "$WINDOW_X,$WINDOW_Y" "40,30"
check "window width" "$WINDOW_W" 472

red="255 0 0" green="0 128 0" blue="0 0 255" yellow="255 255 0"
black="0 0 0" white="255 255 255" maroon="128 0 0"

check_pixel "swatch 1 shows the palette of morix.ini" "${swatch_x[1]}" "${swatch_y[1]}" "$maroon"
check_pixel "the secret is covered by a red cross" "$(secret_x 1)" "$secret_y" "$red"
snap
face=$(pixel "$(cell_x 1)" "$(cell_y 1)")
check "the board stands on the classic silver face" "$face" "192 192 192"
check "cell off the cross shows the button face" "$(pixel "$(secret_x 1)" $((secret_y - 11)))" "$face"

# Open the prepared game through the open dialog.
keys_to "$WINDOW" ctrl+o
dialog=$(wait_window 'vyber soubor') || fatal "the open dialog did not appear"
keys_to "$dialog" ctrl+a
type_to "$dialog" "game.mx"
keys_to "$dialog" Return
wait_window_gone 'vyber soubor' || fatal "the open dialog did not close"
check_pixel "loaded row 1, cell 1" "$(cell_x 1)" "$(cell_y 1)" "$black"
check_pixel "loaded row 1, cell 2" "$(cell_x 2)" "$(cell_y 1)" "$white"
check_pixel "swatch 1 shows the loaded palette" "${swatch_x[1]}" "${swatch_y[1]}" "$red"

play_row() { # row, then four palette slots
    local row=$1 col=1 slot
    shift
    for slot in "$@"; do
        click_client "${swatch_x[$slot]}" "${swatch_y[$slot]}"
        click_client "$(cell_x "$col")" "$(cell_y "$row")"
        col=$((col + 1))
    done
}

# Row 2: red, blue, green, black against red, green, blue, yellow: one black, two white.
play_row 2 1 4 3 2
check_pixel "Image1 shows the last colour picked" 360 238 "$black"
check_pixel "row 2, cell 1" "$(cell_x 1)" "$(cell_y 2)" "$red"
check_pixel "row 2, cell 2" "$(cell_x 2)" "$(cell_y 2)" "$blue"
check_pixel "row 2, cell 3" "$(cell_x 3)" "$(cell_y 2)" "$green"
check_pixel "row 2, cell 4" "$(cell_x 4)" "$(cell_y 2)" "$black"
# White over the black of cell 4, and Ctrl+Z takes it back.
click_client "${swatch_x[6]}" "${swatch_y[6]}"
click_client "$(cell_x 4)" "$(cell_y 2)"
check_pixel "row 2, cell 4 painted over" "$(cell_x 4)" "$(cell_y 2)" "$white"
keys_to "$WINDOW" ctrl+z
check_pixel "Ctrl+Z brings the black back" "$(cell_x 4)" "$(cell_y 2)" "$black"
check_pixel "Ctrl+Z leaves cell 3 as it was" "$(cell_x 3)" "$(cell_y 2)" "$green"
click_client 304 388
check_pixel "peg 5 black" "$(peg_x 5)" "$(peg_y 5)" "$black"
check_pixel "peg 6 white" "$(peg_x 6)" "$(peg_y 6)" "$white"
check_pixel "peg 7 white" "$(peg_x 7)" "$(peg_y 7)" "$white"
check_pixel "peg 8 empty" "$(peg_x 8)" "$(peg_y 8)" "$face"
check_pixel "row 1 has no pegs" "$(peg_x 1)" "$(peg_y 1)" "$face"
check_pixel "the secret stays covered" "$(secret_x 2)" "$secret_y" "$red"

# Row 3 wins; the box opens over the window with the secret uncovered behind it.
play_row 3 1 3 4 5
click_client 304 388
box=$(wait_window '^Information$') || fatal "no box after the winning row"
check_pixel "secret 1 uncovered" "$(secret_x 1)" $((secret_y - 11)) "$red"
check_pixel "secret 2 uncovered" "$(secret_x 2)" "$secret_y" "$green"
check_pixel "secret 3 uncovered" "$(secret_x 3)" "$secret_y" "$blue"
check_pixel "secret 4 uncovered" "$(secret_x 4)" "$secret_y" "$yellow"
for k in 9 10 11 12; do
    check_pixel "peg $k black" "$(peg_x "$k")" "$(peg_y "$k")" "$black"
done
keys_to "$box" Return
wait_window_gone '^Information$' || fatal "the box did not close"

# Save as, through the menu and the save dialog; the dialog adds the extension.
open_popup "$WINDOW" alt+h >/dev/null || fatal "Hra did not open"
xdotool key j
dialog=$(wait_window 'zadej j') || fatal "the save dialog did not appear"
keys_to "$dialog" ctrl+a
type_to "$dialog" "ulozena"
keys_to "$dialog" Return
wait_window_gone 'zadej j' || fatal "the save dialog did not close"
wait_file "$work/ulozena.mx"

# Konec closes the window, which writes morix.ini, and the program ends.
quit_morix "$WINDOW"

record() { game_record "$work/ulozena.mx" "$1"; }
check "saved file size" "$(stat -c %s "$work/ulozena.mx" 2>/dev/null)" 372
check "saved row 2" "$(record 15) $(record 16) $(record 17) $(record 18)" "255 16711680 32768 0"
check "saved row 3" "$(record 19) $(record 20) $(record 21) $(record 22)" "255 32768 16711680 65535"
check "saved pegs of row 2" "$(record 55) $(record 56) $(record 57) $(record 58)" "0 16777215 16777215 -1"
check "saved pegs of row 3" "$(record 59) $(record 60) $(record 61) $(record 62)" "0 0 0 0"
check "saved current row, solved, repeats" "$(record 91) $(record 92) $(record 93)" "4 1 1"

check "morix.ini palette" "$(for k in 1 2 3 4 5 6; do ini Paleta "$k"; done | tr '\n' ' ')" "2 4 6 8 10 12 "
check "morix.ini repeats, taken from the loaded game" "$(ini ShodaBarev 'Ano\/Ne')" 1
check "morix.ini placement" "$(ini Okno State) $(ini Okno Left) $(ini Okno Top)" "2 40 30"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"

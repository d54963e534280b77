#!/usr/bin/env bash
# The main window under Xvfb after a few moves, saved as a PNG (for the README):
#   screenshot.sh path/to/morix out.png
set -euo pipefail

program=${1:?usage: screenshot.sh path/to/morix out.png}
out=${2:?usage: screenshot.sh path/to/morix out.png}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools

e2e_begin

cp "$program" "$work/morix"
printf '[Okno]\nState=2\nLeft=40\nTop=30\n' >"$work/morix.ini"
start_xvfb "$work"
start_morix "$work"

# Two rows of a game: whatever the secret is, they get scored.
for row in 1 2; do
    for col in 1 2 3 4; do
        slot=$(((row * 3 + col * 2) % 6 + 1))
        click_client "${swatch_x[$slot]}" "${swatch_y[$slot]}"
        click_client "$(cell_x "$col")" "$(cell_y "$row")"
    done
    click_client 304 388
done
click_client "${swatch_x[4]}" "${swatch_y[4]}"
click_client "$(cell_x 1)" "$(cell_y 3)"
xdotool mousemove --sync 0 0
# Every click handled, and the last one's repaint on the screen.
settle
import -display "$DISPLAY" -window "$WINDOW" "$out"
echo "wrote $out"

#!/usr/bin/env bash
# The game played as a screen reader's user plays it: a private session bus and the
# accessibility bus under a private X server, the program started on a saved game with the
# toolkit's bridge on, and atspi_play.py reading the window over AT-SPI and typing with
# xdotool (see there for what it checks).
set -uo pipefail

program=${1:?usage: atspi_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also dbus-daemon dbus-send "$A11Y_LAUNCHER" /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_missing "python3-pyatspi"

e2e_begin
cp "$program" "$work/morix"
start_xvfb "$work"

# A desktop's session of its own: the buses, their sockets and every setting in $work.
start_session_buses "$work"

# Row 2 of a game in progress is current; its secret is in the file.
write_game_in_progress "$work/game.mx"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_morix "$work" "$work/game.mx"

E2E_WAIT_LIMIT=$OPEN_LIMIT E2E_PROGRAM_PID=$MORIX_PID \
    /usr/bin/python3 "$here/atspi_play.py" "$work/game.mx" "$WINDOW" || fail "playing over AT-SPI"

quit_morix "$WINDOW"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"

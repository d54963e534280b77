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
launcher=/usr/libexec/at-spi-bus-launcher
require_also dbus-daemon dbus-send "$launcher" /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_missing "python3-pyatspi"

e2e_begin
cp "$program" "$work/morix"
start_xvfb "$work"

# A desktop's session of its own: the buses, their sockets and the settings in $work.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/run/bus" \
    --print-address=6 6>"$work/bus" 2>"$work/dbus.log" &
helper_started $!
poll "$START_LIMIT" test -s "$work/bus" || fatal "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately 2>"$work/launcher.log" &
helper_started $!
a11y_bus_up() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
poll "$START_LIMIT" a11y_bus_up || fatal "the accessibility bus did not start"

# Row 2 of a game in progress is current; its secret is in the file.
write_game_in_progress "$work/game.mx"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_morix "$work" "$work/game.mx"

E2E_WAIT_LIMIT=$OPEN_LIMIT E2E_PROGRAM_PID=$MORIX_PID \
    /usr/bin/python3 "$here/atspi_play.py" "$work/game.mx" "$WINDOW" || fail "playing over AT-SPI"

quit_morix "$WINDOW"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"

#!/usr/bin/env bash
# The game played by ear with the Orca screen reader: a private X server with the openbox
# window manager, a private session bus, the accessibility bus, Orca and the program, all
# with a home and a runtime folder of their own in the scratch folder. orca_play.py types
# the keys and reads only Orca's speech (see there for what it plays and checks). Skips,
# naming the tool, when Orca or another tool is missing; tools/setup.sh installs them all.
set -uo pipefail

program=${1:?usage: orca_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
require_also orca Xvfb xdotool xprop openbox dbus-daemon dbus-send "$launcher" /usr/bin/python3
/usr/bin/python3 -c 'import orca.orca_platform, pyatspi' 2>/dev/null || skip_missing "orca's Python modules"

e2e_begin
cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp"
start_xvfb "$work" 1024x768

# A desktop's session of its own: the buses, their sockets and every setting in $work.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_STATE_HOME="$work/home/.local/state"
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
# Asked without starting it: a call to the bus itself would start a second launcher through
# the session bus, and the one started here would end.
a11y_bus_up() {
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
poll "$START_LIMIT" a11y_bus_up || fatal "the accessibility bus did not start"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
helper_started $!
wait_wm || fatal "openbox did not start"

# Orca's debug log holds what it speaks; the player prints the speech itself when it fails.
speech="$work/orca-debug.txt"
/usr/bin/python3 "$here/orca_run.py" "$speech" >"$work/orca.log" 2>&1 &
helper_started $!
orca_ready() { grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$speech" 2>/dev/null; }
poll "$START_LIMIT" orca_ready || fatal "Orca did not start"

# No variable switches the toolkit's accessibility on: it finds the screen reader itself.
start_morix "$work"
E2E_WAIT_LIMIT=$OPEN_LIMIT E2E_PROGRAM_PID=$MORIX_PID E2E_READER_PID=${HELPER_PIDS[-1]} \
    /usr/bin/python3 "$here/orca_play.py" "$speech" "$work" || fail "playing by ear"

# The player ended the game with Hra > Konec.
if [ "$failures" -eq 0 ]; then
    wait_exit "$MORIX_PID" || fatal "the program did not end after Konec"
    wait "$MORIX_PID"
    check "exit status" "$?" 0
    MORIX_PID=
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS"

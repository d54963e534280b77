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
require_also orca Xvfb xdotool xprop openbox dbus-daemon dbus-send "$A11Y_LAUNCHER" /usr/bin/python3
/usr/bin/python3 -c 'import orca.orca_platform, pyatspi' 2>/dev/null || skip_missing "orca's Python modules"

e2e_begin
cp "$program" "$work/morix"
cp "$(dirname "$program")/morix.hlp" "$work/morix.hlp"
start_xvfb "$work" 1024x768

# A desktop's session of its own: the buses, their sockets and every setting in $work.
start_session_buses "$work"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
helper_started $!
wait_wm || fatal "openbox did not start"

# Orca's debug log holds what it speaks; the player prints the speech itself when it fails.
speech="$work/orca-debug.txt"
/usr/bin/python3 "$here/orca_run.py" "$speech" >"$work/orca.log" 2>&1 &
helper_started $!
orca_ready() { grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$speech" 2>/dev/null; }
poll "$START_LIMIT" orca_ready || fatal "Orca did not start"

# In the sanitizer build a leak, or a memory error, ends the program with a status of its own,
# for the check at the end; other builds ignore the variable.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}exitcode=23"
# No variable switches the toolkit's accessibility on: it finds the screen reader itself.
start_morix "$work"
E2E_WAIT_LIMIT=$OPEN_LIMIT E2E_PROGRAM_PID=$MORIX_PID E2E_READER_PID=${HELPER_PIDS[-1]} \
    /usr/bin/python3 "$here/orca_play.py" "$speech" "$work" || fail "playing by ear"

# The player ended the game with Hra > Konec.
if [ "$failures" -eq 0 ]; then
    wait_exit "$MORIX_PID" || fatal "the program did not end after Konec"
    wait "$MORIX_PID"
    status=$?
    # The toolkit's bridge leaks the key events it still held for Orca; any other leak fails.
    if [ "$status" -eq 23 ]; then
        /usr/bin/python3 "$here/reader_key_leaks.py" "$work/morix.log" && status=0
    fi
    check "exit status" "$status" 0
    MORIX_PID=
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS"

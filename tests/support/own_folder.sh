#!/bin/sh
# Runs one test in a folder of its own: TMPDIR, HOME and the XDG folders point inside it, so
# that nothing the test or the programs it starts write lands in the runner's home or in the
# shared temporary folder. The folder goes afterwards, whatever the names in it; a test that
# leaves anything in its TMPDIR fails, naming what it left. The session bus is the one at
# $XDG_RUNTIME_DIR/bus, which a test that needs a bus starts itself: the runner's own is never
# reached, and none is started on the side (D-Bus's autolaunch forks a dbus-launch from the
# program, which a sanitizer build may not survive).
#   own_folder.sh COMMAND [ARGUMENT...]
set -u
own=$(mktemp -d "${TMPDIR:-/tmp}/morix-own-XXXXXX") || exit 1
# Tests run as root hand folders below it to the user nobody, who must pass through.
chmod 755 "$own"
# Folders that a test made read-only are opened again, so that they can be emptied.
remove_own() {
    chmod -R u+rwX "$own" 2>/dev/null
    rm -rf "$own"
}
# A run broken off (Ctrl+C, a signal from the runner) takes the folder with it as well, once
# the test itself has ended.
trap 'remove_own; exit 130' INT
trap 'remove_own; exit 143' TERM
trap 'remove_own; exit 129' HUP
mkdir -p "$own/tmp" "$own/home/.config" "$own/home/.cache" "$own/home/.local/share" \
    "$own/home/.local/state" "$own/run" || exit 1
chmod 700 "$own/run"
TMPDIR="$own/tmp" HOME="$own/home" XDG_CONFIG_HOME="$own/home/.config" \
    XDG_CACHE_HOME="$own/home/.cache" XDG_DATA_HOME="$own/home/.local/share" \
    XDG_STATE_HOME="$own/home/.local/state" XDG_RUNTIME_DIR="$own/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$own/run/bus" "$@"
status=$?
left=$(ls -A "$own/tmp")
if [ -n "$left" ]; then
    echo "FAIL: the test left this in its temporary folder:" >&2
    (cd "$own/tmp" && find . -mindepth 1 | sed 's/^\./    /' | head -n 20) >&2
    status=1
fi
remove_own
exit "$status"

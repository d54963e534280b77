#!/usr/bin/env bash
# The game in a folder that the player cannot write, as in a system-wide install: started
# by an unprivileged user under Xvfb and closed from its menu, it keeps its settings in
# $XDG_CONFIG_HOME/morix/morix.ini, shows no error box and leaves its own folder as it was.
# Run as root it plays the game as the user nobody; it skips only when no unprivileged user
# can be had.
#   readonly_e2e.sh path/to/morix
set -uo pipefail

program=${1:?usage: readonly_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools

as_player=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null || ! getent passwd nobody >/dev/null ||
        ! getent group nogroup >/dev/null; then
        echo "SKIP: running as root with no user nobody (or no setpriv) to play as"
        exit 77
    fi
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

e2e_begin
chmod 755 "$work"
game="$work/hra"
mkdir -p "$game" "$work/home"
cp "$program" "$game/morix"
echo '<html><body>nápověda</body></html>' >"$game/morix.hlp"
if [ ${#as_player[@]} -gt 0 ]; then
    chown nobody:nogroup "$work/home"
else
    chmod 555 "$game"
fi
"${as_player[@]}" test -w "$game" && fatal "the player can write the program's folder"
"${as_player[@]}" test -x "$game/morix" || {
    echo "SKIP: the player cannot run $game/morix"
    exit 77
}

start_xvfb "$work"
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb \
    "${as_player[@]}" "$game/morix" >"$work/morix.log" 2>&1 &
MORIX_PID=$!
WINDOW=$(wait_window '^MORIX - Kamelindor$') || fatal "the main window did not appear"
quit_morix "$WINDOW"

# An error box would have kept the program from ending; none may be left either.
xdotool search --onlyvisible --name '^MORIX-Kamelindor$' >/dev/null 2>&1 && fail "an error box showed"
ini="$work/home/.config/morix/morix.ini"
if grep -q '^\[Paleta\]' "$ini" 2>/dev/null; then
    check "the settings in the config folder" "$(grep -c '=' "$ini")" 10
else
    fail "no morix.ini under XDG_CONFIG_HOME"
    cat "$work/morix.log" >&2
fi
check "the program's folder" "$(ls "$game" | tr '\n' ' ')" "morix morix.hlp "

# The next start reads them back from there: a palette of the player's own.
sed -i 's/^1=10$/1=7/' "$ini"
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb \
    "${as_player[@]}" "$game/morix" >"$work/morix.log" 2>&1 &
MORIX_PID=$!
WINDOW=$(wait_window '^MORIX - Kamelindor$') || fatal "the main window did not appear again"
quit_morix "$WINDOW"
check "the palette kept in the config folder" "$(sed -n 's/^1=//p' "$ini")" 7

[ "$failures" -eq 0 ] && echo "read-only program folder: all checks passed"
exit "$failures"

#!/usr/bin/env bash
# The program as the Debian package builds it, copied into a folder that the player may
# write (as root may write /usr/lib/morix): closed from its menu, it keeps its settings in
# $XDG_CONFIG_HOME/morix/morix.ini and writes nothing beside itself; the next start reads
# them back from there.
#   packaged_e2e.sh path/to/packaged/morix
set -uo pipefail

program=${1:?usage: packaged_e2e.sh path/to/packaged/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools

e2e_begin
game="$work/lib/morix"
mkdir -p "$game"
cp "$program" "$game/morix"
echo '<html><body>nápověda</body></html>' >"$game/morix.hlp"
[ -w "$game" ] || fatal "the test's own folder is not writable"
config="$work/config"

# play_and_close WHEN: starts the game, closes it from its menu once its window shows.
play_and_close() {
    env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
        "$game/morix" >"$work/morix.log" 2>&1 &
    program_started $!
    WINDOW=$(wait_start_window '^MORIX - Kamelindor$') || fatal "the main window did not appear$1"
    quit_morix "$WINDOW"
}

start_xvfb "$work"
play_and_close ""
ini="$config/morix/morix.ini"
grep -q '^\[Paleta\]' "$ini" 2>/dev/null || fatal "no morix.ini in the config folder"
check "the program's folder" "$(ls -A "$game" | tr '\n' ' ')" "morix morix.hlp "

sed -i 's/^1=10$/1=7/' "$ini"
play_and_close " again"
check "the palette kept in the config folder" "$(sed -n 's/^1=//p' "$ini")" 7
check "the program's folder after the second start" "$(ls -A "$game" | tr '\n' ' ')" "morix morix.hlp "

[ "$failures" -eq 0 ] || exit 1
echo "packaged: all checks passed"

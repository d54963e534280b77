#!/usr/bin/env bash
# The game in a folder that the player cannot write, as in a system-wide install: started
# by an unprivileged user under Xvfb and closed from its menu, it keeps its settings in
# $XDG_CONFIG_HOME/morix/morix.ini, shows no error box and leaves its own folder as it was.
# When that folder already holds a morix.ini that the player may write, as an older install
# left it, the settings stay in that very file, with the player's own lines and line ends.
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

# The player must reach the program: root's own TMPDIR may lie where the player cannot go
# (in /root), and then /tmp, which every user enters, takes the test's folder.
if [ ${#as_player[@]} -gt 0 ] && ! "${as_player[@]}" test -x "${TMPDIR:-/tmp}"; then
    TMPDIR=/tmp e2e_begin
else
    e2e_begin
fi
chmod 755 "$work"
# So must the leak checker's suppressions in the sanitizer build, which the source tree
# holds: the player reads a copy in the test's folder.
if [ ${#as_player[@]} -gt 0 ] && [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
    suppressions=${BASH_REMATCH[2]}
    cp "$suppressions" "$work/lsan.supp" && chmod 644 "$work/lsan.supp" ||
        fatal "cannot copy $suppressions for the player"
    export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$suppressions/suppressions=$work/lsan.supp}
fi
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

# play_and_close HOME FOLDER WHEN: the player starts the game in FOLDER with that home, and
# closes it from its menu once its window shows; WHEN tells the starts apart in a failure.
# The home is the player's temporary folder too (the toolkit's runtime folder goes there);
# the player has no session bus, and none is started on the side.
play_and_close() {
    env -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS="unix:path=$1/bus" \
        HOME="$1" XDG_CONFIG_HOME="$1/.config" TMPDIR="$1" QT_QPA_PLATFORM=xcb \
        "${as_player[@]}" "$2/morix" >"$work/morix.log" 2>&1 &
    program_started $!
    WINDOW=$(wait_start_window '^MORIX - Kamelindor$') || fatal "the main window did not appear$3"
    quit_morix "$WINDOW"
}

start_xvfb "$work"
play_and_close "$work/home" "$game" ""

# An error box would have kept the program from ending; none may be left either.
xdotool search --onlyvisible --name '^MORIX-Kamelindor$' >/dev/null 2>&1 && fail "an error box showed"
ini="$work/home/.config/morix/morix.ini"
if grep -q '^\[Paleta\]' "$ini" 2>/dev/null; then
    check "the settings in the config folder" "$(grep -c '=' "$ini")" 10
else
    fail "no morix.ini under XDG_CONFIG_HOME"
fi
check "the program's folder" "$(ls "$game" | tr '\n' ' ')" "morix morix.hlp "

# The next start reads them back from there: a palette of the player's own.
sed -i 's/^1=10$/1=7/' "$ini"
play_and_close "$work/home" "$game" " again"
check "the palette kept in the config folder" "$(sed -n 's/^1=//p' "$ini")" 7

# A writable morix.ini in a folder the player cannot write: the close rewrites that file.
game2="$work/hra2"
home2="$work/home2"
mkdir -p "$game2" "$home2"
cp "$program" "$game2/morix"
printf '; by hand\r\n[Mine]\r\nkeep=yes\r\n[Paleta]\r\n1=7\r\n' >"$game2/morix.ini"
chmod 640 "$game2/morix.ini"
if [ ${#as_player[@]} -gt 0 ]; then
    chown nobody:nogroup "$game2/morix.ini" "$home2"
else
    chmod 555 "$game2"
fi
"${as_player[@]}" test -w "$game2" && fatal "the player can write the second program's folder"
before=$(stat -c '%i %a %U' "$game2/morix.ini")
play_and_close "$home2" "$game2" " from hra2"
xdotool search --onlyvisible --name '^MORIX-Kamelindor$' >/dev/null 2>&1 && fail "an error box showed"
ini2="$game2/morix.ini"
check "the player's own lines kept" "$(head -n 3 "$ini2" | tr -d '\r' | tr '\n' ' ')" \
    "; by hand [Mine] keep=yes "
check "the settings beside the program" "$(grep -c '^[^;].*=' "$ini2")" 11
check "the palette read from the file and written back" "$(sed -n 's/^1=//p' "$ini2" | tr -d '\r')" 7
check "Windows line ends throughout" "$(grep -vc $'\r$' "$ini2")" 0
check "the same file, its bits and owner" "$(stat -c '%i %a %U' "$ini2")" "$before"
check "the second program's folder" "$(ls -A "$game2" | tr '\n' ' ')" "morix morix.ini "
[ -e "$home2/.config/morix/morix.ini" ] && fail "a settings file in the config folder as well"

[ "$failures" -eq 0 ] || exit 1
echo "read-only program folder: all checks passed"

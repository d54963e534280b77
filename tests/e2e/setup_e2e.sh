#!/usr/bin/env bash
# The start-menu offer in the real window: started with "-setup" and morix.hlp beside it,
# the program asks before its main window shows; answered Yes, it writes a "Morix" submenu
# with the items "Morix" and "Nápověda", then opens its window as usual. Answered No, it
# writes nothing; started with "-SETUP" it does not ask at all. Both items load with GLib's
# own loader, and the help item, started as a GLib menu starts it, opens the help alone.
#   setup_e2e.sh path/to/morix path/to/gio_probe
set -uo pipefail

program=${1:?usage: setup_e2e.sh path/to/morix path/to/gio_probe}
gio_probe=${2:?usage: setup_e2e.sh path/to/morix path/to/gio_probe}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
command -v desktop-file-validate >/dev/null || { echo "FAIL: desktop-file-validate missing" >&2; exit 1; }

e2e_begin

mkdir -p "$work/game dir"
cp "$program" "$work/game dir/morix"
echo '<html><body>nápověda</body></html>' >"$work/game dir/morix.hlp"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
start_xvfb "$work"

# launch ARGS...: starts the copied program and sets MORIX_PID.
launch() {
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$work/game dir/morix" "$@" >"$work/morix.log" 2>&1 &
    MORIX_PID=$!
}
written() { find "$work/data" "$work/config" -type f 2>/dev/null | sort; }

# 1. "-setup", answered No: nothing is written and the window opens.
launch -setup
box=$(wait_window '^Information$') || fail "no question at -setup"
xdotool search --onlyvisible --name '^MORIX - Kamelindor$' >/dev/null 2>&1 &&
    fail "the main window shows before the question is answered"
[ -n "$box" ] && keys_to "$box" alt+n
window=$(wait_window '^MORIX - Kamelindor$') || fail "no main window after No"
[ -z "$(written)" ] || fail "files written after No: $(written)"
[ -n "$window" ] && quit_morix "$window"

# 2. "-SETUP": no question at all.
launch -SETUP
window=$(wait_window '^MORIX - Kamelindor$') || fail "no main window at -SETUP"
xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 && fail "asked at -SETUP"
[ -n "$window" ] && quit_morix "$window"

# 3. "-setup", answered Yes: the group with both items, then the window.
launch -setup
box=$(wait_window '^Information$') || { fail "no question at -setup"; cat "$work/morix.log" >&2; }
[ -n "$box" ] && keys_to "$box" alt+y
window=$(wait_window '^MORIX - Kamelindor$') || fail "no main window after Yes"
[ -n "$window" ] && quit_morix "$window"

entries=$(find "$work/data/applications" -name '*.desktop' 2>/dev/null | sort)
[ "$(echo "$entries" | grep -c .)" -eq 2 ] || fail "expected two desktop entries, got: $entries"
grep -l '^Name=Morix$' $entries >/dev/null 2>&1 || fail "no item Morix"
grep -l '^Name=Nápověda$' $entries >/dev/null 2>&1 || fail "no item Nápověda"
grep -h '^Exec=' $entries | grep -qF "\"$work/game dir/morix\"" || fail "Exec does not run the program"
for f in $entries "$work"/data/desktop-directories/*.directory; do
    out=$(desktop-file-validate "$f" 2>&1) || fail "$f: $out"
done
grep -q '<Name>Morix</Name>' "$work"/config/menus/applications-merged/*.menu 2>/dev/null ||
    fail "no Morix submenu in the menu files"
# shellcheck disable=SC2086
out=$("$gio_probe" $entries) || fail "GLib does not load the entries: $out"
echo "$out" | grep -q "	Nápověda	\"$work/game dir/morix\" --napoveda	$work\$" ||
    fail "GLib reads the help item as: $out"

# The help item as a GLib-based menu runs it: the help window and no game.
help_entry=$(grep -l '^Name=Nápověda$' $entries | head -n 1)
if command -v gio >/dev/null && [ -n "$help_entry" ]; then
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb gio launch "$help_entry" >"$work/morix.log" 2>&1
    if help=$(wait_window '^MORIX - nápověda$'); then
        xdotool search --onlyvisible --name '^MORIX - Kamelindor$' >/dev/null 2>&1 &&
            fail "the help item opened the game as well"
        # gio started it apart from this shell; without a window manager nothing closes it
        # but its end.
        MORIX_PID=$(xdotool getwindowpid "$help")
        check "the help item's program" "$(readlink "/proc/$MORIX_PID/exe")" "$work/game dir/morix"
        kill "$MORIX_PID"
        wait_window_gone '^MORIX - nápověda$' || fail "the help window stayed"
        MORIX_PID=
    else
        fail "the help item opened no help window"
        cat "$work/morix.log" >&2
    fi
else
    fail "gio missing (libglib2.0-bin)"
fi

[ "$failures" -eq 0 ] && echo "setup: all checks passed"
exit "$failures"

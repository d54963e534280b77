#!/usr/bin/env bash
# The start-menu offer in the real window: started with "-setup" and morix.hlp beside it,
# the program asks before its main window shows; answered Yes, it writes a "Morix" submenu
# with the items "Morix" and "Nápověda", then opens its window as usual. Answered No, it
# writes nothing; started with "-SETUP" it does not ask at all.
#   setup_e2e.sh path/to/morix
set -uo pipefail

program=${1:?usage: setup_e2e.sh path/to/morix}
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

[ "$failures" -eq 0 ] && echo "setup: all checks passed"
exit "$failures"

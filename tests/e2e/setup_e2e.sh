#!/usr/bin/env bash
# The start-menu offer in the real window: started with "-setup" and morix.hlp beside it,
# the program asks before its main window shows; answered Yes, it writes a "Morix" submenu
# with the items "Morix" and "Nápověda", then opens its window as usual. Answered No, it
# writes nothing; started with "-SETUP" it does not ask at all. Both items load with GLib's
# own loader, and the help item, started as a GLib menu starts it, opens the help alone;
# in program folders with "%" in their names as well.
#   setup_e2e.sh path/to/morix path/to/gio_probe
set -uo pipefail

program=${1:?usage: setup_e2e.sh path/to/morix path/to/gio_probe}
gio_probe=${2:?usage: setup_e2e.sh path/to/morix path/to/gio_probe}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also desktop-file-validate gio

e2e_begin

mkdir -p "$work/game dir"
cp "$program" "$work/game dir/morix"
echo '<html><body>nápověda</body></html>' >"$work/game dir/morix.hlp"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
start_xvfb "$work"

# launch ARGS...: starts the copied program (the one in $folder) and sets MORIX_PID.
folder="$work/game dir"
launch() {
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$folder/morix" "$@" >"$work/morix.log" 2>&1 &
    program_started $!
}
written() { find "$work/data" "$work/config" -type f 2>/dev/null | sort; }

# 1. "-setup", answered No: nothing is written and the window opens.
launch -setup
box=$(wait_start_window '^Information$') || fail "no question at -setup"
xdotool search --onlyvisible --name '^MORIX - Kamelindor$' >/dev/null 2>&1 &&
    fail "the main window shows before the question is answered"
[ -n "$box" ] && keys_to "$box" alt+n
window=$(wait_window '^MORIX - Kamelindor$') || fail "no main window after No"
[ -z "$(written)" ] || fail "files written after No: $(written)"
[ -n "$window" ] && quit_morix "$window"

# 2. "-SETUP": no question at all.
launch -SETUP
window=$(wait_start_window '^MORIX - Kamelindor$') || fail "no main window at -SETUP"
xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 && fail "asked at -SETUP"
[ -n "$window" ] && quit_morix "$window"

# 3. "-setup", answered Yes: the group with both items, then the window.
launch -setup
box=$(wait_start_window '^Information$') || fail "no question at -setup"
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

# launched_by_glib ENTRY TITLE: the entry started as a GLib-based menu starts it opens the
# window TITLE, and that window is the program of $folder.
launched_by_glib() {
    local entry=$1 title=$2 window
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb gio launch "$entry" >"$work/morix.log" 2>&1
    if window=$(wait_start_window "$title"); then
        # gio started it apart from this shell; without a window manager nothing closes it
        # but its end.
        program_started "$(xdotool getwindowpid "$window")"
        check "the program of $entry" "$(readlink "/proc/$MORIX_PID/exe")" "$folder/morix"
        kill "$MORIX_PID"
        wait_window_gone "$title" || fail "the window $title stayed"
        MORIX_PID=
    else
        fail "$entry opened no window $title"
    fi
}

# The help item as a GLib-based menu runs it: the help window and no game.
help_entry=$(grep -l '^Name=Nápověda$' $entries | head -n 1)
if [ -n "$help_entry" ]; then
    launched_by_glib "$help_entry" '^MORIX - nápověda$'
    xdotool search --onlyvisible --name '^MORIX - Kamelindor$' >/dev/null 2>&1 &&
        fail "the help item opened the game as well"
fi

# 4. A "%" in the program's folder, which a launcher reads as the start of a field code:
# both items still load with GLib and start exactly the program.
for name in '50%' '100%f %u %%'; do
    folder="$work/$name"
    mkdir -p "$folder"
    cp "$program" "$work/game dir/morix.hlp" "$folder/"
    launch -setup
    box=$(wait_start_window '^Information$') || fail "no question at -setup in $name"
    [ -n "$box" ] && keys_to "$box" alt+y
    window=$(wait_window '^MORIX - Kamelindor$') || fail "no main window after Yes in $name"
    [ -n "$window" ] && quit_morix "$window"
    for f in $entries; do
        out=$(desktop-file-validate "$f" 2>&1) || fail "$f: $out"
    done
    # shellcheck disable=SC2086
    out=$("$gio_probe" $entries) || { fail "GLib does not load the entries made in $name: $out"; continue; }
    launched_by_glib "$(grep -l '^Name=Morix$' $entries | head -n 1)" '^MORIX - Kamelindor$'
    launched_by_glib "$(grep -l '^Name=Nápověda$' $entries | head -n 1)" '^MORIX - nápověda$'
done

[ "$failures" -eq 0 ] || exit 1
echo "setup: all checks passed"

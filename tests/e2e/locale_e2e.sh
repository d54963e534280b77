#!/usr/bin/env bash
# Any locale, the same program: with no locale variables, with C, POSIX or a single-byte
# locale, every window title reads in WM_NAME and _NET_WM_NAME alike exactly as under
# C.UTF-8; from a folder with diacritics in its name, a game with diacritics in its own
# opens from the command line and saves in place and through the save dialog; and
# morix.ini and the desktop entries come out byte for byte as under C.UTF-8; from a folder
# whose name is not UTF-8, the save dialog's default name saves into that folder.
#   locale_e2e.sh path/to/morix
set -uo pipefail

program=${1:?usage: locale_e2e.sh path/to/morix}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also xprop

e2e_begin
start_xvfb "$work"
# The test's own tools read the titles in UTF-8; only the program gets the locale of a case.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE

# Name, then the locale variables of the case; the first is the reference.
cases=(
    "utf8|LANG=C.UTF-8"
    "none|"
    "c|LC_ALL=C"
    "posix|LC_ALL=POSIX LANG=C.UTF-8"
    "latin2|LANG=cs_CZ.ISO-8859-2 LC_NUMERIC=C"
)

# launch CASE-VARIABLES ARGS...: the program of $dir, with no locale variable but the case's.
launch() {
    local variables=$1 unset=() v
    shift
    for v in LANG LANGUAGE $(compgen -e | grep '^LC_'); do unset+=(-u "$v"); done
    # shellcheck disable=SC2086
    env "${unset[@]}" -u QT_QPA_PLATFORM $variables QT_QPA_PLATFORM=xcb \
        XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" \
        "$dir/morix" "$@" >"$dir/morix.log" 2>&1 &
    program_started $!
}

# The decoded value of a window's title property, as xprop reads it in UTF-8.
title() { # window, property
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[A-Z_]*([A-Z0-9_]*) = "\(.*\)"$/\1/p'
}

check_title() { # description, window, expected
    check "$1: WM_NAME" "$(title "$2" WM_NAME)" "$3"
    check "$1: _NET_WM_NAME" "$(title "$2" _NET_WM_NAME)" "$3"
}

# The program's window named so (by either property, whatever the encoding), or nothing.
named_window() {
    local id
    for id in $(program_windows); do
        [ "$(title "$id" _NET_WM_NAME)" = "$1" ] && echo "$id" && return 0
    done
    return 1
}
# Waits for the window named so: opened by a key, or the first of a program starting.
wait_named() { poll "$OPEN_LIMIT" named_window "$1"; }
wait_start_named() { poll "$START_LIMIT" named_window "$1"; }

end_program() {
    kill "$MORIX_PID" 2>/dev/null
    wait "$MORIX_PID" 2>/dev/null
    MORIX_PID=
}

game_name="hra č. 1 – žluťoučký kůň.mx"

for entry in "${cases[@]}"; do
    name=${entry%%|*} variables=${entry#*|}
    dir="$work/$name/hry_ěščřžýáíé"
    mkdir -p "$dir"
    cp "$program" "$dir/morix"
    cp "$(dirname "$program")/morix.hlp" "$dir/morix.hlp"
    write_game_in_progress "$dir/$game_name"
    cp "$dir/$game_name" "$work/prepared.mx"

    # The help window alone.
    launch "$variables" --napoveda
    if help=$(wait_start_new_window ""); then
        check_title "$name: help" "$help" "MORIX - nápověda"
    else
        fail "$name: no help window"
    fi
    end_program

    # The start-menu offer, answered Yes; the palette dialog; Konec writes morix.ini.
    launch "$variables" -setup
    box=$(wait_start_named "Information") || fatal "$name: no question at -setup"
    keys_to "$box" alt+y
    window=$(wait_named "MORIX - Kamelindor") || fatal "$name: no main window"
    check_title "$name: main window" "$window" "MORIX - Kamelindor"
    open_popup "$window" alt+n >/dev/null || fatal "$name: Nastavení did not open"
    xdotool key b
    if dialog=$(wait_named "Nastavení palety barev pro novou hru"); then
        check_title "$name: palette dialog" "$dialog" "Nastavení palety barev pro novou hru"
        keys_to "$dialog" Escape
        wait_closed "$dialog" || fatal "$name: the palette dialog did not close"
    else
        fail "$name: no palette dialog"
    fi
    quit_morix "$window"

    # The game with diacritics in its name, from the command line; saved in place, then
    # through the save dialog, which starts in the program's folder.
    launch "$variables" "$dir/$game_name"
    window=$(wait_start_named "MORIX - Kamelindor") || fatal "$name: no main window with the game"
    keys_to "$window" ctrl+s
    open_popup "$window" alt+h >/dev/null || fatal "$name: Hra did not open"
    xdotool key j
    dialog=$(wait_named "Uložení - zadej jméno") || fatal "$name: no save dialog"
    check_title "$name: save dialog" "$dialog" "Uložení - zadej jméno"
    keys_to "$dialog" ctrl+a
    type_to "$dialog" ulozena
    keys_to "$dialog" Return
    wait_closed "$dialog" || fatal "$name: the save dialog did not close"
    wait_file "$dir/ulozena.mx" || fail "$name: nothing saved as $dir/ulozena.mx"
    quit_morix "$window"
    cmp -s "$work/prepared.mx" "$dir/$game_name" || fail "$name: the game saved in place differs"
    cmp -s "$work/prepared.mx" "$dir/ulozena.mx" ||
        fail "$name: the game saved through the dialog differs"

    # What the program wrote, with the case's folder written as the reference's.
    (cd "$dir" && find data config morix.ini -type f | sort | while read -r f; do
        echo "== $f"
        sed "s|$work/$name|FOLDER|g" "$f"
    done) >"$work/$name.written"
    [ -s "$dir/morix.ini" ] || fail "$name: no morix.ini"
    [ -n "$(find "$dir/data" -name '*.desktop' 2>/dev/null)" ] || fail "$name: no desktop entries"
    if [ "$name" != utf8 ]; then
        diff "$work/utf8.written" "$work/$name.written" >&2 ||
            fail "$name: the files written differ from those under C.UTF-8"
    fi
done

# From a folder whose name is not UTF-8: the save dialog starts in it, and its default name
# saves there, by the folder's own bytes, not in the working folder.
dir="$work/"$'bad\xff\xfeutf8'
mkdir -p "$dir"
cp "$program" "$dir/morix"
launch "LANG=C.UTF-8"
window=$(wait_start_named "MORIX - Kamelindor") || fatal "not UTF-8: no main window"
keys_to "$window" ctrl+s
dialog=$(wait_named "Uložení - zadej jméno") || fatal "not UTF-8: no save dialog"
keys_to "$dialog" Return
wait_closed "$dialog" || fatal "not UTF-8: the save dialog did not close"
wait_file "$dir/hra.mx" || fail "not UTF-8: no hra.mx in the program's folder"
[ -e hra.mx ] && fail "not UTF-8: hra.mx in the working folder"
quit_morix "$window"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"

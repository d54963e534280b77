#!/usr/bin/env bash
# Installs the built program into a fresh prefix (with a blank in its name), checks the
# desktop entry, starts the game through the link with the entry's own command under Xvfb,
# quits it from the menu, checks that it kept its settings beside the installed executable,
# then uninstalls and checks that exactly the installed files are gone.
#   install_e2e.sh SOURCE_DIR BUILD_DIR
set -uo pipefail

source_dir=${1:?usage: install_e2e.sh SOURCE_DIR BUILD_DIR}
build_dir=${2:?usage: install_e2e.sh SOURCE_DIR BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
command -v desktop-file-validate >/dev/null || { echo "FAIL: desktop-file-validate missing" >&2; exit 1; }

e2e_begin

prefix="$work/my games"
# A component of its own, so that this test's manifest never replaces a developer's.
manifest="$build_dir/install_manifest_Unspecified.txt"
cmake --install "$build_dir" --prefix "$prefix" --component Unspecified >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; exit 1; }
cp "$manifest" "$work/manifest"

for f in lib/morix/morix lib/morix/morix.hlp share/applications/morix.desktop \
    share/icons/hicolor/32x32/apps/morix.png; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ "$(readlink "$prefix/bin/morix")" = "../lib/morix/morix" ] || fail "bin/morix is not the link"

entry="$prefix/share/applications/morix.desktop"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "category"

# The entry's command: one quoted argument; undo the string escapes, then the quoting.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
command=$(printf '%s' "$exec_line" | sed -e 's/^"//' -e 's/"$//' -e 's/\\\\/\\/g' -e 's/\\\(["`$\\]\)/\1/g' -e 's/%%/%/g')
[ "$command" = "$prefix/bin/morix" ] || fail "Exec gives '$command'"

start_xvfb "$work"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$command" >"$work/morix.log" 2>&1 &
MORIX_PID=$!
if WINDOW=$(wait_window '^MORIX - Kamelindor$'); then
    quit_morix "$WINDOW"
    # The settings file lies beside the real executable, not beside the link.
    grep -q '^\[Paleta\]' "$prefix/lib/morix/morix.ini" 2>/dev/null ||
        fail "no morix.ini in lib/morix after closing"
    [ -e "$prefix/bin/morix.ini" ] && fail "morix.ini written beside the link"
else
    cat "$work/morix.log" >&2
    fail "the installed game did not open its window"
fi

echo "[x]" >"$prefix/lib/morix/hra.mx"
make -s -C "$source_dir" uninstall BUILD="$build_dir" PREFIX="$prefix" MANIFEST="$manifest" >/dev/null ||
    fail "make uninstall"
while IFS= read -r f || [ -n "$f" ]; do
    { [ -e "$f" ] || [ -L "$f" ]; } && fail "left after uninstall: $f"
done <"$work/manifest"
[ -f "$prefix/lib/morix/morix.ini" ] || fail "uninstall removed the player's morix.ini"
[ -f "$prefix/lib/morix/hra.mx" ] || fail "uninstall removed a saved game"

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit "$failures"

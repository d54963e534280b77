#!/usr/bin/env bash
# Installs the built program into a fresh prefix (with a blank in its name), checks the
# desktop entry, the metainfo, the icons, the manual page and the saved games' type, starts the game through the link with the entry's own command under Xvfb,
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
require_also desktop-file-validate appstreamcli lexgrog update-mime-database identify make cmake

e2e_begin

prefix="$work/my games"
# What a full install writes, component by component, so that this test's manifests never
# replace a developer's.
for component in Unspecified player; do
    cmake --install "$build_dir" --prefix "$prefix" --component "$component" >"$work/install.log" 2>&1 ||
        fatal "cmake --install"
    cat "$build_dir/install_manifest_$component.txt" >>"$work/manifest"
done
manifest="$work/installed"
cp "$work/manifest" "$manifest"

sizes="16 22 24 32 48 64 128 256"
for f in lib/morix/morix lib/morix/morix.hlp share/applications/morix.desktop \
    share/metainfo/cz.kamelindor.morix.metainfo.xml share/mime/packages/morix.xml \
    share/man/man6/morix.6.gz share/doc/morix/copyright share/doc/morix/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ "$(readlink "$prefix/bin/morix")" = "../lib/morix/morix" ] || fail "bin/morix is not the link"
[ -e "$prefix/games/morix" ] && fail "a games link outside /usr"

out=$(appstreamcli validate --no-net "$prefix/share/metainfo/cz.kamelindor.morix.metainfo.xml" 2>&1) ||
    fail "metainfo does not validate: $out"
grep -q '<summary xml:lang="cs">' "$prefix/share/metainfo/cz.kamelindor.morix.metainfo.xml" ||
    fail "metainfo has no Czech summary"

# Each icon is the 32 x 32 one enlarged or reduced pixel by pixel: no colour that the
# original lacks, as smoothing would make.
colours() { convert "$1" -alpha on txt:- | sed -n '2,$s/.*  \(#[0-9A-F]*\) .*/\1/p' | sort -u; }
icons="$prefix/share/icons/hicolor"
colours "$icons/32x32/apps/morix.png" >"$work/colours32"
[ "$(grep -c . "$work/colours32")" -gt 2 ] || fail "the 32 x 32 icon has hardly any colours"
for size in $sizes; do
    png="$icons/${size}x${size}/apps/morix.png"
    [ -f "$png" ] || { fail "no ${size} x ${size} icon"; continue; }
    check "icon size $size" "$(identify -format '%w %h' "$png")" "$size $size"
    extra=$(colours "$png" | comm -23 - "$work/colours32" | head -3)
    [ -z "$extra" ] || fail "the $size x $size icon has blended colours: $extra"
done

# apropos reads the NAME line that lexgrog finds.
check "manual page NAME" "$(lexgrog "$prefix/share/man/man6/morix.6.gz" | sed 's/^[^"]*"//; s/"$//')" \
    "morix - code-breaking board game for one player: find four hidden colours"
[ "$(zcat "$prefix/share/man/man6/morix.6.gz" | sed -n 's/^\.SH //p' | sed -n 2p)" = "POUŽITÍ" ] ||
    fail "the manual page is not in Czech"

# The saved games' type, and the database built from it at install time.
grep -q '<glob pattern="\*.mx"/>' "$prefix/share/mime/packages/morix.xml" || fail "no *.mx glob"
grep -q '<comment xml:lang="cs">' "$prefix/share/mime/packages/morix.xml" || fail "no Czech comment"
grep -qx 'application/x-morix-game:\*.mx' "$prefix/share/mime/globs" ||
    fail "update-mime-database did not run: $(cat "$prefix/share/mime/globs" 2>&1)"

entry="$prefix/share/applications/morix.desktop"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "category"
grep -qx 'MimeType=application/x-morix-game;' "$entry" || fail "MimeType"
out=$("$build_dir/bin/gio_probe" "$entry") || fail "GLib does not load the entry: $out"

# The entry's command: one quoted argument and the file; undo the string escapes, then the
# quoting.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
case "$exec_line" in
*' %f') exec_line=${exec_line% %f} ;;
*) fail "Exec does not end in %f: $exec_line" ;;
esac
command=$(printf '%s' "$exec_line" | sed -e 's/^"//' -e 's/"$//' -e 's/\\\\/\\/g' -e 's/\\\(["`$\\]\)/\1/g' -e 's/%%/%/g')
[ "$command" = "$prefix/bin/morix" ] || fail "Exec gives '$command'"

start_xvfb "$work"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$command" >"$work/morix.log" 2>&1 &
program_started $!
if WINDOW=$(wait_start_window '^MORIX - Kamelindor$'); then
    quit_morix "$WINDOW"
    # The settings file lies beside the real executable, not beside the link.
    grep -q '^\[Paleta\]' "$prefix/lib/morix/morix.ini" 2>/dev/null ||
        fail "no morix.ini in lib/morix after closing"
    [ -e "$prefix/bin/morix.ini" ] && fail "morix.ini written beside the link"
else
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

[ "$failures" -eq 0 ] || exit 1
echo "install: all checks passed"

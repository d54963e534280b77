#!/usr/bin/env bash
# Installs the built program into a prefix (with a blank in its name) that holds what an
# older install left under the names of before, checks that those are gone and the desktop
# entry, the metainfo, the icons (all named by the application id), the manual pages and the
# saved games' type, starts the game through the link with the entry's own command under
# Xvfb, quits it from the menu, checks that it kept its settings beside the installed
# executable, opens a saved game with `gio open` as a file manager does, then uninstalls and
# checks that exactly the installed files are gone. A build of the package's program
# (MORIX_PACKAGED, as debian/rules configures it) installs the package's layout: the link
# in games/, no documentation (the package's tools add it), the settings never beside the
# program.
#   install_e2e.sh SOURCE_DIR BUILD_DIR [packaged]
set -uo pipefail

source_dir=${1:?usage: install_e2e.sh SOURCE_DIR BUILD_DIR [packaged]}
build_dir=${2:?usage: install_e2e.sh SOURCE_DIR BUILD_DIR [packaged]}
if [ "${3:-}" = packaged ]; then
    linkdir=games otherdir=bin docs=""
else
    linkdir=bin otherdir=games docs="share/doc/morix/copyright share/doc/morix/changelog.gz"
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
require_also desktop-file-validate appstreamcli lexgrog update-mime-database update-desktop-database \
    identify make cmake gio man

e2e_begin

prefix="$work/my games"
id=cz.kamelindor.morix
sizes="16 22 24 32 48 64 128 256"

# What an older install wrote under the names of before: its entry (the same command as
# now), its icons and its MIME type, in the desktop's caches too; beside them another
# program's entry under the old name, which stays.
mkdir -p "$prefix/share/applications" "$prefix/share/mime/packages" "$prefix/share/other"
cat >"$prefix/share/applications/morix.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=MORIX
Exec="$prefix/$linkdir/morix" %f
Icon=morix
MimeType=application/x-morix-game;
ENTRY
cat >"$prefix/share/mime/packages/morix.xml" <<'MIME'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-morix-game"><icon name="morix"/><glob pattern="*.mx"/></mime-type>
</mime-info>
MIME
for size in $sizes; do
    mkdir -p "$prefix/share/icons/hicolor/${size}x${size}/apps"
    printf 'old icon' >"$prefix/share/icons/hicolor/${size}x${size}/apps/morix.png"
done
{ update-mime-database "$prefix/share/mime" && update-desktop-database "$prefix/share/applications"; } >/dev/null 2>&1 ||
    fail "the older install's caches"
grep -q '=morix.desktop;' "$prefix/share/applications/mimeinfo.cache" || fail "no older install to upgrade"
mkdir -p "$work/foreign/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Morix\nExec=morix-other\n' \
    >"$work/foreign/share/applications/morix.desktop"
cmake --install "$build_dir" --prefix "$work/foreign" --component Unspecified >"$work/foreign.log" 2>&1 ||
    fail "cmake --install beside another program's entry"
grep -qx 'Exec=morix-other' "$work/foreign/share/applications/morix.desktop" ||
    fail "another program's morix.desktop was removed"
# What a full install writes, as one component, so that this test's manifest never replaces
# a developer's.
cmake --install "$build_dir" --prefix "$prefix" --component Unspecified >"$work/install.log" 2>&1 ||
    fatal "cmake --install"
cp "$build_dir/install_manifest_Unspecified.txt" "$work/manifest"
manifest="$work/installed"
cp "$work/manifest" "$manifest"

for f in lib/morix/morix lib/morix/morix.hlp share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml share/man/man6/morix.6.gz \
    share/man/cs/man6/morix.6.gz $docs; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# The older install's files are gone, and the caches name the new ones only.
for f in share/applications/morix.desktop share/mime/packages/morix.xml \
    $(for size in $sizes; do echo "share/icons/hicolor/${size}x${size}/apps/morix.png"; done); do
    [ -e "$prefix/$f" ] && fail "the older install's $f is still there"
done
check "the desktop cache's entry for saved games" \
    "$(grep '^application/x-morix-game=' "$prefix/share/applications/mimeinfo.cache")" \
    "application/x-morix-game=$id.desktop;"
[ "$(readlink "$prefix/$linkdir/morix")" = "../lib/morix/morix" ] || fail "$linkdir/morix is not the link"
[ -e "$prefix/$otherdir/morix" ] && fail "a link in $otherdir/ as well"
[ -n "$docs" ] || [ ! -e "$prefix/share/doc" ] || fail "documentation beside the package's own"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "metainfo does not validate: $out"
grep -q '<summary xml:lang="cs">' "$metainfo" || fail "metainfo has no Czech summary"
grep -qx "  <launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches no $id.desktop"

# Each icon is the 32 x 32 one enlarged or reduced pixel by pixel: no colour that the
# original lacks, as smoothing would make.
colours() { convert "$1" -alpha on txt:- | sed -n '2,$s/.*  \(#[0-9A-F]*\) .*/\1/p' | sort -u; }
icons="$prefix/share/icons/hicolor"
colours "$icons/32x32/apps/$id.png" >"$work/colours32"
[ "$(grep -c . "$work/colours32")" -gt 2 ] || fail "the 32 x 32 icon has hardly any colours"
for size in $sizes; do
    png="$icons/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || { fail "no ${size} x ${size} icon"; continue; }
    check "icon size $size" "$(identify -format '%w %h' "$png")" "$size $size"
    extra=$(colours "$png" | comm -23 - "$work/colours32" | head -3)
    [ -z "$extra" ] || fail "the $size x $size icon has blended colours: $extra"
done

# apropos reads the NAME line that lexgrog finds, in English and in Czech; man reads both
# pages without a warning.
man="$prefix/share/man"
check "manual page NAME" "$(LC_ALL=C.UTF-8 lexgrog "$man/man6/morix.6.gz" | sed 's/^[^"]*"//; s/"$//')" \
    "morix - code-breaking board game for one player: find four hidden colours"
check "Czech manual page NAME" "$(LC_ALL=C.UTF-8 lexgrog "$man/cs/man6/morix.6.gz" | sed 's/^[^"]*"//; s/"$//')" \
    "morix - logická hra pro jednoho hráče: odhal čtyři skryté barvy"
check "the Czech page's sections" "$(zcat "$man/cs/man6/morix.6.gz" | sed -n 's/^\.SH //p' | sed -n 2p)" \
    "POUŽITÍ"
for page in "$man/man6/morix.6.gz" "$man/cs/man6/morix.6.gz"; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
        fail "man cannot read $page"
    [ -z "$out" ] || fail "man warns on $page: $out"
done

# The saved games' type, and the database built from it at install time.
grep -q '<glob pattern="\*.mx"/>' "$prefix/share/mime/packages/$id.xml" || fail "no *.mx glob"
grep -q '<comment xml:lang="cs">' "$prefix/share/mime/packages/$id.xml" || fail "no Czech comment"
grep -q "<icon name=\"$id\"/>" "$prefix/share/mime/packages/$id.xml" || fail "the saved games' icon"
grep -qx 'application/x-morix-game:\*.mx' "$prefix/share/mime/globs" ||
    fail "update-mime-database did not run: $(cat "$prefix/share/mime/globs" 2>&1)"

entry="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon: $(grep '^Icon=' "$entry")"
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
[ "$command" = "$prefix/$linkdir/morix" ] || fail "Exec gives '$command'"

start_xvfb "$work"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$command" >"$work/morix.log" 2>&1 &
program_started $!
if WINDOW=$(wait_start_window '^MORIX - Kamelindor$'); then
    quit_morix "$WINDOW"
    # The settings file lies beside the real executable, not beside the link; the package's
    # program keeps it in the player's config folder.
    ini="$prefix/lib/morix/morix.ini"
    if [ -z "$docs" ]; then
        [ -e "$ini" ] && fail "the package's program wrote $ini"
        ini="$work/config/morix/morix.ini"
    fi
    grep -q '^\[Paleta\]' "$ini" 2>/dev/null || fail "no $ini after closing"
    [ -e "$prefix/$linkdir/morix.ini" ] && fail "morix.ini written beside the link"
else
    fail "the installed game did not open its window"
fi

# A saved game opened as a file manager opens it: gio finds its type by the name through
# the MIME database and the game through the desktop cache, and starts the installed program
# with the file.
write_game_in_progress "$work/uložená hra.mx"
opened_by() { # the program's process id, once its window shows
    local window
    window=$(window_named '^MORIX - Kamelindor$') && xdotool getwindowpid "$window"
}
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$prefix/share" \
    XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config" \
    gio open "$work/uložená hra.mx" >"$work/gio.log" 2>&1 || fail "gio open: $(cat "$work/gio.log")"
if pid=$(poll "$START_LIMIT" opened_by); then
    program_started "$pid"
    check "the program gio started" "$(readlink "/proc/$MORIX_PID/exe")" "$prefix/lib/morix/morix"
    check "the file gio gave it" "$(tr '\0' '\n' <"/proc/$MORIX_PID/cmdline" | tail -n 1)" \
        "$work/uložená hra.mx"
    # Not a child of this script: closed from its menu and waited for by its process id.
    before=$(program_windows)
    keys_to "$(window_named '^MORIX - Kamelindor$')" alt+h
    wait_new_window "$before" >/dev/null || fail "Hra did not open in the game gio started"
    xdotool key k
    wait_exit "$MORIX_PID" || fail "the game gio started did not end after Konec"
    MORIX_PID=
else
    fail "gio open started no game: $(cat "$work/gio.log")"
fi

echo "[x]" >"$prefix/lib/morix/hra.mx"
make -s -C "$source_dir" uninstall BUILD="$build_dir" PREFIX="$prefix" MANIFEST="$manifest" >/dev/null ||
    fail "make uninstall"
while IFS= read -r f || [ -n "$f" ]; do
    { [ -e "$f" ] || [ -L "$f" ]; } && fail "left after uninstall: $f"
done <"$work/manifest"
[ -f "$ini" ] || fail "uninstall removed the player's morix.ini"
[ -f "$prefix/lib/morix/hra.mx" ] || fail "uninstall removed a saved game"

[ "$failures" -eq 0 ] || exit 1
echo "install: all checks passed"

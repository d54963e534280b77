#!/usr/bin/env bash
# The package that `make deb` built, as a packager checks it: its files (the program in
# /usr/lib/morix, the link in /usr/games and none in /usr/bin, the desktop files by the
# application id, both manual pages, no settings file), its fields, its version against the
# project's, lintian -EvIL +pedantic over the .changes (the packages and the .buildinfo)
# with no tag shown, and hardening-check on the program.
#   deb_check.sh OUT SOURCE_DIR    (OUT: where make_deb.sh left the package)
set -uo pipefail

out=${1:?usage: deb_check.sh OUT SOURCE_DIR}
source_dir=${2:?usage: deb_check.sh OUT SOURCE_DIR}
for tool in dpkg-deb dpkg-parsechangelog lintian hardening-check; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (run tools/setup.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# lintian's manual-page check leaves a file of man-db's in the temporary folder: this one.
export TMPDIR="$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/morix_${version}_${arch}.deb"
changes="$out/morix_${version}_${arch}.changes"
[ -f "$deb" ] && [ -f "$changes" ] || { echo "FAIL: no $deb and $changes (make deb)" >&2; exit 1; }
project=$(sed -n 's/^project(morix VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ "$version" = "$project" ] || fail "debian/changelog gives $version, CMakeLists.txt $project"

dpkg-deb -c "$deb" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }' >"$work/contents"
id=cz.kamelindor.morix
for f in ./usr/lib/morix/morix ./usr/lib/morix/morix.hlp "./usr/games/morix -> ../lib/morix/morix" \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/mime/packages/$id.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
    ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/man/man6/morix.6.gz \
    ./usr/share/man/cs/man6/morix.6.gz ./usr/share/doc/morix/copyright ./usr/share/doc/morix/changelog.gz; do
    grep -qxF "$f" "$work/contents" || fail "not in the package: $f"
done
grep -E '^\./usr/bin/|/morix\.desktop$|/morix\.png$|/packages/morix\.xml$|morix\.ini' "$work/contents" &&
    fail "files that do not belong in the package"
grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' | grep . && fail "files outside /usr"

dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec="/usr/games/morix" %f' "$work/root/usr/share/applications/$id.desktop" ||
    fail "Exec: $(grep '^Exec=' "$work/root/usr/share/applications/$id.desktop")"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

# Every tag lintian shows counts, pedantic and experimental ones too; overrides carry their
# reasons in debian/.
lintian -EvIL +pedantic "$changes" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian" | sed 's/^/lintian: /'
grep -qE '^[EWIPX]: ' "$work/lintian" && fail "lintian shows tags"

hardening-check "$work/root/usr/lib/morix/morix" >"$work/hardening" 2>&1
sed 's/^/hardening-check: /' "$work/hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $feature: yes" "$work/hardening" || fail "hardening-check: $feature"
done

[ "$failures" -eq 0 ] && echo "package: all checks passed ($(basename "$deb"))"
exit "$failures"

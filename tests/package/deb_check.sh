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
for tool in dpkg-deb dpkg-parsechangelog dpkg-query lintian hardening-check objdump ldd; do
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
# Depends: the toolkit's platform plugins, which debian/control names, and for each library
# that the program links, the package that holds that library's file on this system. That is
# the name by which dpkg-shlibdeps writes it on this release (libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13), as a build here takes it from the packages installed here.
program="$work/root/usr/lib/morix/morix"
depends=$(dpkg-deb -f "$deb" Depends)
# The names that Depends gives, alternatives too, without their versions and architectures.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^[[:space:]]*//; s/[[:space:](:].*//' | grep .)
needs() {
    grep -qxF "$1" <<<"$depends_names" || fail "Depends lacks $1 ($2): $depends"
}
needs qt6-qpa-plugins "debian/control"
# owner FILE: the package whose file FILE is, looked up by the name that ldd gives, by the
# same name in /usr or out of it (a merged /usr has both, dpkg knows one) and by the file
# that a link names.
owner() {
    local f=$1 other name
    case $f in
        /usr/*) other=${f#/usr} ;;
        *) other=/usr$f ;;
    esac
    for name in "$f" "$other" "$(readlink -f "$f")"; do
        dpkg-query -S "$name" 2>/dev/null | grep -v '^diversion ' | sed -n '1s/[:,].*//p' | grep . && return 0
    done
    return 1
}
mapfile -t needed < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ ${#needed[@]} -gt 0 ] || fail "objdump -p finds no library that the program links"
ldd "$program" >"$work/ldd" 2>&1 || fail "ldd: $(cat "$work/ldd")"
checked=()
for library in "${needed[@]}"; do
    file=$(awk -v library="$library" '$1 == library && $2 == "=>" { print $3 }' "$work/ldd")
    if [ -z "$file" ] || [ "$file" = "not" ]; then
        fail "ldd finds no $library"
    elif package=$(owner "$file"); then
        [[ " ${checked[*]} " == *" $package "* ]] || needs "$package" "$library"
        checked+=("$package")
    else
        fail "no package holds $file ($library)"
    fi
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

# Every tag lintian shows counts, pedantic and experimental ones too; overrides carry their
# reasons in debian/.
lintian -EvIL +pedantic "$changes" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian" | sed 's/^/lintian: /'
grep -qE '^[EWIPX]: ' "$work/lintian" && fail "lintian shows tags"

hardening-check "$program" >"$work/hardening" 2>&1
sed 's/^/hardening-check: /' "$work/hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $feature: yes" "$work/hardening" || fail "hardening-check: $feature"
done

[ "$failures" -eq 0 ] && echo "package: all checks passed ($(basename "$deb"))"
exit "$failures"

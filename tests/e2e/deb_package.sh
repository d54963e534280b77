#!/usr/bin/env bash
# `make deb` in a scratch folder: the package holds the program in /usr/lib/morix with its
# links, the desktop files and the documentation, names the libraries' packages it needs,
# and lintian finds no error in it. deb_install_e2e.sh installs it, in a throwaway copy of
# the system.
#   deb_package.sh BUILD_DIR
set -uo pipefail

build_dir=${1:?usage: deb_package.sh BUILD_DIR}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (tools/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$build_dir" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
}
debs=("$work"/morix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single morix_*.deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }' >"$work/contents"
for f in ./usr/lib/morix/morix ./usr/lib/morix/morix.hlp ./usr/share/applications/morix.desktop \
    ./usr/share/metainfo/cz.kamelindor.morix.metainfo.xml ./usr/share/mime/packages/morix.xml \
    ./usr/share/man/man6/morix.6.gz ./usr/share/doc/morix/copyright \
    ./usr/share/doc/morix/changelog.gz ./usr/share/icons/hicolor/256x256/apps/morix.png \
    "./usr/bin/morix -> ../lib/morix/morix" "./usr/games/morix -> ../lib/morix/morix"; do
    grep -qxF "$f" "$work/contents" || fail "not in the package: $f"
done
grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' | grep . && fail "files outside /usr"
grep -q 'morix.ini' "$work/contents" && fail "a settings file in the package"

dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec="/usr/bin/morix" %f' "$work/root/usr/share/applications/morix.desktop" ||
    fail "Exec: $(grep '^Exec=' "$work/root/usr/share/applications/morix.desktop")"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep -v '^running with root privileges' "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

[ "$failures" -eq 0 ] || exit 1
echo "package: all checks passed ($(basename "$deb"))"

#!/usr/bin/env bash
# The package in a throwaway copy of this system: in a mount namespace of its own, /usr,
# /var and /etc are overlays whose changes vanish with it. There the package is installed
# with dpkg, the autopkgtest debian/tests/play-one-row plays the installed game as root,
# and the package is purged with apt-get, which leaves nothing in /usr. Needs root and
# overlay mounts: skipped (77), saying why, without them.
#   deb_install.sh OUT SOURCE_DIR    (OUT: where make_deb.sh left the package)
set -uo pipefail

out=$(cd "${1:?usage: deb_install.sh OUT SOURCE_DIR}" && pwd) || exit 1
source_dir=$(cd "${2:?usage: deb_install.sh OUT SOURCE_DIR}" && pwd) || exit 1
deb="$out/morix_$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)_$(dpkg-architecture -q DEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb (make deb)" >&2; exit 1; }

if [ -z "${MORIX_IN_THROWAWAY_ROOT:-}" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: installing the package needs root"; exit 77; }
    for tool in dpkg apt-get unshare mount Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (run tools/setup.sh)" >&2; exit 1; }
    done
    unshare --mount --propagation private true 2>/dev/null ||
        { echo "SKIP: no mount namespace here"; exit 77; }
    exec env MORIX_IN_THROWAWAY_ROOT=1 unshare --mount --propagation private bash "$0" "$@"
fi

work=$(mktemp -d)
# The mounts go before the scratch folder that holds their layers; whatever the test left
# in the copy goes with the namespace.
trap 'umount /usr /var /etc 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for dir in usr var etc; do
    mkdir -p "$work/overlay/$dir/upper" "$work/overlay/$dir/work"
    mount -t overlay overlay \
        -o "lowerdir=/$dir,upperdir=$work/overlay/$dir/upper,workdir=$work/overlay/$dir/work" "/$dir" ||
        { echo "SKIP: no overlay mount of /$dir"; exit 77; }
done

# A copy that holds the package already would not show what one install and purge leave.
if dpkg-query -W -f='${Status}' morix 2>/dev/null | grep -q 'ok installed'; then
    echo "SKIP: morix is installed on this system, so its copy is no fresh one"
    exit 77
fi
# The libraries it needs are here already; nothing is fetched.
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; echo "FAIL: dpkg -i" >&2; exit 1; }

mkdir -p "$work/autopkgtest"
AUTOPKGTEST_TMP="$work/autopkgtest" bash "$source_dir/debian/tests/play-one-row" || fail "play-one-row"

apt-get purge -y morix >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge"; }
grep -i 'not empty' "$work/purge.log" && fail "the purge left a folder behind"
[ -e /usr/lib/morix ] && fail "/usr/lib/morix is still there: $(ls -A /usr/lib/morix)"
for f in /usr/games/morix /usr/share/applications/cz.kamelindor.morix.desktop /usr/share/doc/morix \
    /usr/share/man/cs/man6/morix.6.gz /usr/share/metainfo/cz.kamelindor.morix.metainfo.xml; do
    { [ -e "$f" ] || [ -L "$f" ]; } && fail "$f is still there"
done

[ "$failures" -eq 0 ] && echo "package install: all checks passed"
exit "$failures"

#!/usr/bin/env bash
# The package in a throwaway copy of this system: in a mount namespace of its own, /usr,
# /var and /etc are overlays whose changes vanish with it. There the package is installed
# with dpkg, its program is run once as root under Xvfb and closed through Hra > Konec (so
# it writes its settings), and the package is purged with apt-get. The settings go to the
# player's config folder, never into /usr/lib/morix, and the purge leaves nothing in /usr.
# Needs root and overlay mounts; skipped (77) without them.
#   deb_install_e2e.sh BUILD_DIR
set -uo pipefail

build_dir=${1:?usage: deb_install_e2e.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${MORIX_IN_THROWAWAY_ROOT:-}" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to install a package"; exit 77; }
    for tool in cpack dpkg apt-get unshare mount; do
        command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (tools/setup.sh installs it)"; exit 77; }
    done
    unshare --mount --propagation private true 2>/dev/null ||
        { echo "SKIP: no mount namespace here"; exit 77; }
    exec env MORIX_IN_THROWAWAY_ROOT=1 unshare --mount --propagation private bash "$0" "$@"
fi

# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
require_tools
e2e_begin
# The mounts go before the scratch folder that holds their layers; whatever the test left
# in the copy goes with the namespace.
trap 'status=$?; umount /usr /var /etc 2>/dev/null; e2e_cleanup "$status"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fatal "cpack"
}
debs=("$work"/deb/morix_*.deb)
[ -f "${debs[0]}" ] || fatal "no morix_*.deb"

for dir in usr var etc; do
    mkdir -p "$work/overlay/$dir/upper" "$work/overlay/$dir/work"
    mount -t overlay overlay \
        -o "lowerdir=/$dir,upperdir=$work/overlay/$dir/upper,workdir=$work/overlay/$dir/work" "/$dir" ||
        { echo "SKIP: no overlay mount of /$dir"; exit 77; }
done

# A copy that holds the package already would not show what one install and purge leave.
if dpkg-query -W -f='${Status}' morix 2>/dev/null | grep -q installed; then
    echo "SKIP: morix is installed on this system, so its copy is no fresh one"
    exit 77
fi
# The libraries it needs are here already; nothing is fetched.
dpkg -i "${debs[0]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fatal "dpkg -i"; }
[ -x /usr/lib/morix/morix ] || fatal "no /usr/lib/morix/morix after the install"

home="$work/root-home"
mkdir -p "$home"
export HOME="$home"
unset XDG_CONFIG_HOME
start_xvfb "$work"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb /usr/bin/morix >"$work/morix.log" 2>&1 &
program_started $!
window=$(wait_start_window '^MORIX - Kamelindor$') || fatal "the installed program opened no window"
quit_morix "$window"

[ -f "$home/.config/morix/morix.ini" ] || fail "no settings in $home/.config/morix"
grep -q '^\[Paleta\]' "$home/.config/morix/morix.ini" 2>/dev/null || fail "the settings hold no palette"
check "files in /usr/lib/morix beside the program" "$(ls -A /usr/lib/morix | sort | tr '\n' ' ')" \
    "morix morix.hlp "

apt-get purge -y morix >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge"; }
grep -i 'not empty' "$work/purge.log" && fail "the purge left a folder behind"
[ -e /usr/lib/morix ] && fail "/usr/lib/morix is still there: $(ls -A /usr/lib/morix)"
for f in /usr/bin/morix /usr/games/morix /usr/share/applications/morix.desktop /usr/share/doc/morix; do
    [ -e "$f" ] || [ -L "$f" ] && fail "$f is still there"
done

[ "$failures" -eq 0 ] || exit 1
echo "deb install: all checks passed"

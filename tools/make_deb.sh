#!/usr/bin/env bash
# `make deb`: the Debian package built as Debian builds it, by dpkg-buildpackage from the
# debian/ folder, in a copy of the source tree under OUT (OUT/morix-VERSION), so that its
# results land in OUT as they would beside a source tree and nothing is written into the
# tree itself. The package's own tests run as part of the build (DEB_BUILD_OPTIONS=nocheck
# leaves them out). The .deb is copied into BUILD.
#   make_deb.sh SOURCE_DIR OUT BUILD JOBS
set -uo pipefail

source_dir=$(cd "${1:?usage: make_deb.sh SOURCE_DIR OUT BUILD JOBS}" && pwd) || exit 1
out=${2:?usage: make_deb.sh SOURCE_DIR OUT BUILD JOBS}
build=${3:?usage: make_deb.sh SOURCE_DIR OUT BUILD JOBS}
jobs=${4:?usage: make_deb.sh SOURCE_DIR OUT BUILD JOBS}

for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
    command -v "$tool" >/dev/null || { echo "make deb: $tool missing (run tools/setup.sh)" >&2; exit 1; }
done
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version) || exit 1
arch=$(dpkg-architecture -q DEB_HOST_ARCH) || exit 1

mkdir -p "$out" "$build" || exit 1
out=$(cd "$out" && pwd)
tree="$out/morix-$version"
rm -rf "$tree" "$out"/morix_"$version"_* "$out"/morix-dbgsym_"$version"_*
mkdir -p "$tree" || exit 1

# The files of the source tree as they are now: in a git checkout those that git does not
# ignore (edits not yet committed included), else everything but the build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null --no-recursion -T - -cf -) | tar -xf - -C "$tree" || exit 1
else
    (cd "$source_dir" && tar --exclude='./build' --exclude='./build-*' --exclude='./obj-*' -cf - .) |
        tar -xf - -C "$tree" || exit 1
fi

log="$out/build.log"
echo "Package: dpkg-buildpackage in $tree (log: $log)"
start=$EPOCHSECONDS
(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$log" 2>&1 &
build_pid=$!
# While it runs, a line every 15 seconds: how long, and the step it is at (debhelper's, the
# build's percentage or the tests done).
shown=$EPOCHSECONDS
while kill -0 "$build_pid" 2>/dev/null; do
    sleep 1
    if [ $((EPOCHSECONDS - shown)) -ge 15 ]; then
        step=$(grep -oE '^[[:space:]]+dh_[a-z_]+|^\[ *[0-9]+%\]|^ *[0-9]+/[0-9]+ Test' "$log" | tail -n 1)
        echo "Package: $((EPOCHSECONDS - start)) s${step:+, at }$(echo $step)"
        shown=$EPOCHSECONDS
    fi
done
if ! wait "$build_pid"; then
    # The tests' own output is in the log; its last part tells what failed.
    tail -n 200 "$log"
    echo "make deb: dpkg-buildpackage failed; its whole output is in $log" >&2
    exit 1
fi
deb="$out/morix_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "make deb: no $deb" >&2; exit 1; }
cp "$deb" "$build/" || exit 1
echo "Package: $(cd "$build" && pwd)/$(basename "$deb") ($((EPOCHSECONDS - start)) s)"

#!/usr/bin/env bash
# The package that `make deb` built, as a packager checks it: its files (the program in
# /usr/lib/morix, the link in /usr/games and none in /usr/bin, the desktop files by the
# application id, both manual pages, no settings file), its fields, its version against the
# project's, lintian -EvIL +pedantic over the .changes (the packages and the .buildinfo)
# with no tag shown, and hardening-check on the program, whole.
#   deb_check.sh OUT SOURCE_DIR    (OUT: where make_deb.sh left the package)
set -uo pipefail

out=${1:?usage: deb_check.sh OUT SOURCE_DIR}
source_dir=${2:?usage: deb_check.sh OUT SOURCE_DIR}
for tool in dpkg-deb dpkg-parsechangelog dpkg-query lintian hardening-check objdump readelf ldd c++; do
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
# The library the help loads as it first opens (platform/helphtml.cpp), which no link names.
# ldconfig is in /sbin, which an ordinary user's PATH may lack.
ldconfig=$(command -v ldconfig || echo /sbin/ldconfig)
for library in libxml2.so.2; do
    file=$("$ldconfig" -p | awk -v library="$library" '$1 == library { print $NF; exit }')
    if [ -z "$file" ]; then
        fail "ldconfig finds no $library"
    elif package=$(owner "$file"); then
        needs "$package" "$library, loaded by the help"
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

# hardening-check whole, as a packager runs it on the program: all its output, each of its
# lines and its exit status. A line passes with "yes"; two kinds may say otherwise, each on
# the evidence gathered here alone:
#  - "Stack clash protection: unknown": hardening-check looks for the loop that probes a stack
#    frame of many pages, which a program whose functions keep small frames never has. The
#    line passes when every C and C++ unit in the program's debugging symbols (the -dbgsym
#    package) was compiled with -fstack-clash-protection: GCC writes its options into each.
#  - a marking that no program linked with this toolchain can carry: "Control flow integrity"
#    (the x86 IBT and SHSTK property) and "Branch Protection" (the AArch64 BTI and PAC one).
#    The linker gives a program such a property only when every object that it links carries
#    it, and the C library's start files (Scrt1.o, crti.o, crtn.o) go into every program:
#    those of Debian 12 and 13 carry no IBT and SHSTK property, though GCC's own (crtbeginS.o,
#    crtendS.o) and the program's objects do; the shared libraries have no say. A processor
#    has only its own kind of marking. A tiny program compiled and linked here with the
#    marking's flag tells: when it carries the marking, the program must too; when not, the
#    line is skipped, but where the compiler takes the flag every unit must have it.
# With only those lines skipped, hardening-check must pass.
dbgsym="$out/morix-dbgsym_${version}_${arch}.deb"
# every_unit_has FLAG: succeeds when every C and C++ unit of the program's debugging symbols
# names FLAG among its options; says how many units do.
every_unit_has() {
    local build_id debug units without
    if [ ! -f "$work/units" ]; then
        [ -f "$dbgsym" ] || { echo "no $dbgsym to read the units' options from"; return 1; }
        build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
        dpkg-deb -x "$dbgsym" "$work/dbgsym"
        debug="$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
        [ -n "$build_id" ] && [ -f "$debug" ] || { echo "no debugging symbols for build id '$build_id'"; return 1; }
        readelf --debug-dump=info --dwarf-depth=1 "$debug" 2>/dev/null | grep 'DW_AT_producer' |
            grep -oE 'GNU C(\+\+)?[0-9]* .*' >"$work/units"
    fi
    units=$(grep -c . "$work/units")
    without=$(grep -vc -e " $1\b" "$work/units")
    [ "$units" -gt 0 ] || { echo "no C or C++ unit in the debugging symbols"; return 1; }
    [ "$without" -eq 0 ] || { echo "$without of $units C and C++ units compiled without $1"; return 1; }
    echo "all $units C and C++ units compiled with $1"
}
# skippable FLAG PROPERTY [LINK_FLAG]: for $feature's line, which says no: succeeds, showing
# the evidence, when no program built here can carry PROPERTY (the compiler takes no FLAG, or
# a tiny program compiled with it and linked here lacks PROPERTY too); fails the check else.
skippable() {
    local flag=$1 property=$2 link=${3:-} why
    printf 'int main() { return 0; }\n' >"$work/probe.cpp"
    if ! c++ "$flag" -O2 "$work/probe.cpp" -o "$work/probe" ${link:+"$link"} >"$work/probe.log" 2>&1; then
        echo "hardening-check: $feature skipped: $(grep -m 1 -i 'error' "$work/probe.log")"
        return 0
    fi
    if readelf -n "$work/probe" | grep -qF "Properties: $property"; then
        fail "hardening-check: $feature: $verdict, though a tiny program built here with $flag has it"
        return 1
    fi
    why=$(every_unit_has "$flag") || { fail "hardening-check: $feature: $verdict, and $why"; return 1; }
    echo "hardening-check: $feature skipped: a tiny program built here with $flag lacks \"$property\" too"
    grep -i 'missing' "$work/probe.log" | sed 's|^.*ld: |hardening-check:   the linker: |'
    echo "hardening-check:   $why"
}
hardening-check "$program" >"$work/hardening" 2>&1
hardening_status=$?
sed 's/^/hardening-check: /' "$work/hardening"
skips=()
lines=0
while IFS= read -r line; do
    [[ $line =~ ^\ ([^:]+):\ (.*)$ ]] || continue
    feature=${BASH_REMATCH[1]}
    verdict=${BASH_REMATCH[2]}
    lines=$((lines + 1))
    case "$feature: $verdict" in
        *": yes"*) ;;
        "Stack clash protection: unknown"*)
            if why=$(every_unit_has -fstack-clash-protection); then
                echo "hardening-check: $feature passes: $why"
            else
                fail "hardening-check: $feature: $verdict, and $why"
            fi
            ;;
        "Control flow integrity: no"*)
            skippable -fcf-protection 'x86 feature: IBT, SHSTK' -Wl,-z,cet-report=warning &&
                skips+=(--nocfprotection)
            ;;
        "Branch Protection: no"*)
            skippable -mbranch-protection=standard 'AArch64 feature: BTI, PAC' && skips+=(--nobranchprotection)
            ;;
        *) fail "hardening-check: $feature: $verdict" ;;
    esac
done <"$work/hardening"
[ "$lines" -ge 7 ] || fail "hardening-check judged only $lines features"
if [ "$hardening_status" -ne 0 ]; then
    hardening-check "${skips[@]}" "$program" >"$work/hardening-skipped" 2>&1 ||
        fail "hardening-check fails (status $?) even without the lines that no program built here passes"
fi

[ "$failures" -eq 0 ] && echo "package: all checks passed ($(basename "$deb"))"
exit "$failures"

#!/usr/bin/env bash
# tools/setup.sh as an ordinary user on a machine that lacks the packages asked for. With no
# sudo on PATH, and with a sudo that gives no root without a password while there is no
# terminal to ask on, it prints one line, naming the missing packages and the make target to
# run as root, exits 1 and runs no apt-get; with a sudo that gives root, apt-get runs through
# it. dpkg-query, sudo and apt-get are stand-ins on a PATH that holds every other command:
# dpkg-query knows no package, so each one asked about is missing, and each stand-in writes
# down how it was called. Run as root, the set-up runs as the user nobody, without a
# controlling terminal either way.
#   package_setup_e2e.sh SOURCE_DIR
set -uo pipefail

source_dir=$(cd "${1:?usage: package_setup_e2e.sh SOURCE_DIR}" && pwd) || exit 1
for tool in setsid ln; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null || ! getent passwd nobody >/dev/null ||
        ! getent group nogroup >/dev/null; then
        echo "SKIP: running as root with no user nobody (or no setpriv) to set up as"
        exit 77
    fi
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

work=$(mktemp -d) || exit 1
# The user must reach the copy of the project: root's own TMPDIR may lie where nobody cannot go.
if [ ${#as_user[@]} -gt 0 ] && ! "${as_user[@]}" test -x "$work"; then
    rmdir "$work"
    work=$(mktemp -d /tmp/morix-setup-XXXXXX) || exit 1
fi
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The set-up in a project folder of its own, which the make targets it names are run in.
project="$work/project"
mkdir -p "$project/tools"
cp "$source_dir/tools/setup.sh" "$project/tools/setup.sh" || exit 1

# Every command of this PATH but those that the stand-ins replace.
bin="$work/bin"
mkdir "$bin"
declare -A linked=([sudo]=1 [apt-get]=1 [dpkg-query]=1)
commands=()
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
    for file in "$dir"/*; do
        name=${file##*/}
        [ -x "$file" ] && [ ! -d "$file" ] && [ -z "${linked[$name]:-}" ] || continue
        linked[$name]=1
        commands+=("$file")
    done
done
ln -s -t "$bin" -- "${commands[@]}" || exit 1
[ -e "$bin/sudo" ] && { echo "FAIL: sudo is still on the test's PATH" >&2; exit 1; }

# stand_in DIR NAME BODY: a command NAME in DIR that writes its arguments, a line a call, to
# DIR/NAME.calls and then runs BODY.
stand_in() {
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/%s.calls"\n%s\n' "$1" "$2" "$3" >"$1/$2"
    chmod 755 "$1/$2"
}

# set_up CASE PURPOSES SUDO: runs the set-up for PURPOSES with the sudo stand-in SUDO (none,
# refuses or gives) in the folder $work/CASE, its output in CASE/output, its status in
# $status.
set_up() {
    local dir="$work/$1" purposes=$2
    mkdir -p "$dir/tmp" "$dir/home"
    stand_in "$dir" dpkg-query 'exit 1'
    stand_in "$dir" apt-get 'exit 0'
    case $3 in
        refuses) stand_in "$dir" sudo 'echo "sudo: a password is required" >&2; exit 1' ;;
        gives) stand_in "$dir" sudo '[ "$1" = -n ] && shift; exec "$@"' ;;
    esac
    [ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$dir"
    # shellcheck disable=SC2086
    (cd "$dir" && "${as_user[@]}" env -i PATH="$dir:$bin" HOME="$dir/home" TMPDIR="$dir/tmp" \
        setsid -w bash "$project/tools/setup.sh" $purposes) >"$dir/output" 2>&1 </dev/null
    status=$?
}
# asked CASE: the packages that the set-up asked dpkg-query about, in one line.
asked() {
    sed -n '1s/^-W -f=.*\\n //p' "$work/$1/dpkg-query.calls"
}

# No root to be had: the purposes asked, the sudo stand-in, and how the line ends after the
# missing packages.
cases=(
    "play|none|needs root, and there is no sudo; as root, run: su -c 'make -C $project setup'"
    "test|refuses|needs root, and sudo would ask for a password, with no terminal to ask on; as root, run: su -c 'make -C $project setup-test', or in a terminal: sudo make -C $project setup-test"
    "bench format|refuses|needs root, and sudo would ask for a password, with no terminal to ask on; as root, run: su -c 'make -C $project setup-bench setup-format', or in a terminal: sudo make -C $project setup-bench setup-format"
)
number=0
for entry in "${cases[@]}"; do
    IFS='|' read -r purposes sudo ending <<<"$entry"
    number=$((number + 1))
    name="case$number"
    set_up "$name" "$purposes" "$sudo"
    what="$purposes, sudo $sudo"
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
    expected="Set-up ($purposes): installing $(asked "$name") $ending"
    [ "$(cat "$work/$name/output")" = "$expected" ] ||
        fail "$what: the output is not the one line
    $expected
  but:
$(sed 's/^/    /' "$work/$name/output")"
    [ -n "$(asked "$name")" ] || fail "$what: dpkg-query was asked about no package"
    [ -e "$work/$name/apt-get.calls" ] && fail "$what: apt-get ran: $(cat "$work/$name/apt-get.calls")"
    if [ "$sudo" = refuses ] && [ "$(cat "$work/$name/sudo.calls")" != "-n true" ]; then
        fail "$what: sudo was called otherwise than to ask without a password: $(cat "$work/$name/sudo.calls")"
    fi
done

# A sudo that gives root: apt-get updates the lists and installs what is missing through it.
set_up given play gives
[ "$status" -eq 0 ] || fail "play, sudo gives: exit status $status, not 0: $(cat "$work/given/output")"
calls="$work/given/apt-get.calls"
[ -f "$calls" ] && [ "$(sed -n 1p "$calls")" = update ] &&
    [ "$(sed -n 2p "$calls")" = "install -y --no-install-recommends -o DPkg::Lock::Timeout=600 $(asked given)" ] ||
    fail "play, sudo gives: apt-get was not called to update and install what is missing: $(cat "$calls" 2>/dev/null)"
grep -qx 'apt-get update' "$work/given/sudo.calls" ||
    fail "play, sudo gives: apt-get did not run through sudo: $(cat "$work/given/sudo.calls")"
tail -n 1 "$work/given/output" | grep -qx 'Set-up: done' ||
    fail "play, sudo gives: the set-up did not end with its last line: $(cat "$work/given/output")"

[ "$failures" -eq 0 ] && echo "package set-up: all checks passed"
exit "$failures"

#!/usr/bin/env bash
# Installs the Debian packages that MORIX needs for what is asked, and nothing more:
#   tools/setup.sh play     building and playing (make run, make build, make install)
#   tools/setup.sh test     that and every tool of the tests (make test, test-core, test-sanitize)
#   tools/setup.sh bench    building and the benchmarks (make bench)
#   tools/setup.sh clang    building the program and the benchmarks with clang (make test-clang)
#   tools/setup.sh fuzz     the fuzzers (make fuzz)
#   tools/setup.sh format   the format check (make format, make format-check)
#   tools/setup.sh release  another Debian release's root for CI (.ci/other_release)
# Several may be named at once. Does nothing when everything is already present and says so in
# a line; otherwise apt-get (sudo when not root) shows its progress as it goes, a line for each
# package set up, and its whole output when it fails. Without root and without a sudo that
# gives it, a line names the missing packages and what to run as root, and it exits 1.
set -euo pipefail

# ---- What each purpose needs, one array a purpose ----

# Building the program and playing it: the compiler, CMake, the toolkit and its X11 and
# Wayland plugins, the toolkit's Czech translation (the file dialogs), the fonts the window
# is drawn in, libxml2's HTML parser (the help), and what `make install` brings up to date
# (the desktop and MIME caches).
play=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland libgl-dev
  qt6-translations-l10n
  fonts-liberation fontconfig libfontconfig-dev
  libxml2-dev
  desktop-file-utils shared-mime-info
)

# The unit tests: GoogleTest, the toolkit's private headers (its accessibility events), GLib's
# desktop-entry loader, and python3 for the layers check.
unit_tests=(
  libgtest-dev libgmock-dev
  qt6-base-private-dev
  libglib2.0-dev libglib2.0-bin
  python3
)

# The end-to-end tests: a private X server and what drives and reads it, a window manager, a
# Wayland compositor, the installed files' checkers, the accessibility bus and its client,
# and the Orca screen reader (without what it recommends: no speech is played, its log is read).
e2e_tests=(
  xvfb xauth xdotool x11-utils imagemagick x11-xkb-utils xkb-data
  openbox
  weston mutter
  appstream man-db
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi python3-gi
  orca
)

# The Debian package (dpkg-buildpackage, which wants build-essential, and debhelper) and
# its checks.
packaging=(
  build-essential dpkg-dev debhelper devscripts file lintian binutils
)

# Google Benchmark and the start-up benchmark's X11 client, run under Xvfb.
benchmarks=(
  libbenchmark-dev libx11-dev xvfb xauth
)

# Building with clang as well as g++ (make test-clang, which builds the benchmarks too).
clang_build=(
  clang
)

# libFuzzer comes with clang's runtime, which must be of clang's own version: the unversioned
# packages are the release's default clang and the runtime of that same version (14 on
# Debian 12, 19 on Debian 13).
fuzzing=(
  clang libclang-rt-dev
)

# The format check's own clang-format, which both Debian 12 and 13 have (Makefile).
formatting=(
  clang-format-19
)

# CI's run on another Debian release, in a root of its own.
release_roots=(
  debootstrap
)

# ---- Which arrays a purpose takes ----
packages=()
[ $# -gt 0 ] || set -- play
for purpose in "$@"; do
  case $purpose in
    play) packages+=("${play[@]}") ;;
    test) packages+=("${play[@]}" "${unit_tests[@]}" "${e2e_tests[@]}" "${packaging[@]}") ;;
    bench) packages+=("${play[@]}" "${benchmarks[@]}") ;;
    clang) packages+=("${play[@]}" "${benchmarks[@]}" "${clang_build[@]}") ;;
    fuzz) packages+=(cmake make libxml2-dev "${fuzzing[@]}") ;;
    format) packages+=("${formatting[@]}") ;;
    release) packages+=("${release_roots[@]}") ;;
    *)
      echo "tools/setup.sh: unknown purpose '$purpose' (play, test, bench, clang, fuzz, format or release)" >&2
      exit 2
      ;;
  esac
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

# One question to dpkg for all of them; a package it does not know is missing too.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" \
  2>/dev/null | sed -n 's/^installed //p' | sed 's/:.*//')
missing=()
for p in "${packages[@]}"; do
  found=0
  for i in "${installed[@]}"; do
    [ "$i" = "$p" ] && { found=1; break; }
  done
  [ "$found" -eq 1 ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "Set-up ($*): all ${#packages[@]} packages present"
  exit 0
fi

# Installing needs root: as anyone else, sudo, which may ask for the password on the terminal.
# Where sudo cannot give root (there is none, it would need a password and there is no
# terminal to ask on, or it refuses this user), one line says so, naming the missing
# packages and the make target that installs them, to be run as root; apt-get never runs.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # The make targets of the purposes asked, run in the project's folder.
  targets=()
  for purpose in "$@"; do
    case $purpose in
      play) targets+=(setup) ;;
      *) targets+=("setup-$purpose") ;;
    esac
  done
  project=$(cd "$(dirname "$0")/.." && pwd)
  make_command="make ${targets[*]}"
  [ "$project" = "$(pwd)" ] || make_command="make -C $(printf '%q' "$project") ${targets[*]}"
  no_root=
  if ! command -v sudo >/dev/null; then
    no_root="there is no sudo; as root, run: su -c '$make_command'"
  elif sudo -n true 2>/dev/null; then
    :
  elif ! (: </dev/tty) 2>/dev/null; then
    no_root="sudo would ask for a password, with no terminal to ask on; as root, run: su -c '$make_command', or in a terminal: sudo $make_command"
  elif ! sudo -v; then
    no_root="sudo does not give it; as root, run: su -c '$make_command'"
  fi
  if [ -n "$no_root" ]; then
    echo "Set-up ($*): installing ${missing[*]} needs root, and $no_root" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Reads apt-get's output, keeps all of it in the log and shows how far it is: a line every few
# seconds while packages download and unpack, and one for each package set up.
show_progress() {
  local line total=0 fetched=0 unpacked=0 configured=0 shown=$SECONDS
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
      *' newly installed, '*)
        [[ $line =~ ^([0-9]+)\ upgraded,\ ([0-9]+)\ newly ]] &&
          total=$((BASH_REMATCH[1] + BASH_REMATCH[2]))
        echo "Set-up: $total packages to install"
        ;;
      Get:*)
        fetched=$((fetched + 1))
        if [ $((SECONDS - shown)) -ge 5 ]; then
          echo "Set-up: downloading, $fetched of $total"
          shown=$SECONDS
        fi
        ;;
      Unpacking\ *)
        unpacked=$((unpacked + 1))
        if [ $((SECONDS - shown)) -ge 5 ]; then
          echo "Set-up: unpacking, $unpacked of $total"
          shown=$SECONDS
        fi
        ;;
      Setting\ up\ *)
        configured=$((configured + 1))
        line=${line#Setting up }
        echo "Set-up: $configured/$total ${line% ...}"
        shown=$SECONDS
        ;;
    esac
  done
}

echo "Set-up ($*): installing ${missing[*]}"
echo "Set-up: reading the package lists"
if ! "${sudo[@]}" apt-get update </dev/null >"$log" 2>&1; then
  cat "$log" >&2
  echo "Set-up: apt-get update failed" >&2
  exit 1
fi
# Another install on the machine holds dpkg's lock for a while: wait for it rather than fail.
if ! "${sudo[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 \
  "${missing[@]}" </dev/null 2>&1 |
  show_progress; then
  cat "$log" >&2
  echo "Set-up: installing the packages failed" >&2
  exit 1
fi
echo "Set-up: done"

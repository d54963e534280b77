#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing MORIX need.
# Does nothing when everything is already present; says so in a line either way.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libx11-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig libfontconfig-dev
  xvfb xauth xdotool x11-utils imagemagick openbox x11-xkb-utils xkb-data
  desktop-file-utils shared-mime-info appstream man-db libglib2.0-bin libglib2.0-dev
  dpkg-dev file lintian debhelper devscripts
  clang libclang-rt-14-dev
  binutils clang-format
  qt6-base-private-dev
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi python3-gi
  weston qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "Set-up: all ${#packages[@]} packages present"
  exit 0
fi

echo "Set-up: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# apt's own output only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" apt-get update &&
       "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "Set-up: installing the packages failed" >&2
  exit 1
fi

#!/usr/bin/env bash
# Usage: scripts/setup.sh [more packages]...
# Installs the Debian packages the build and the tests need, and the ones named (package.sh
# names lintian). Skips apt entirely when every package is already present, so a second run
# costs well under a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev qtscript5-dev
  libphysfs-dev libzip-dev zlib1g-dev libopenal-dev libvorbis-dev libogg-dev
  libfontconfig-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libglx-mesa0 mesa-utils
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  libxcb1-dev libxcb-shm0-dev libxcb-xtest0-dev xvfb xauth x11-utils fonts-dejavu-core sox vorbis-tools imagemagick
  clang libclang-rt-14-dev lld
  openclipart-svg librsvg2-bin
  dpkg-dev desktop-file-utils appstream man-db
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} missing packages: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

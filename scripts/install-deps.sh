#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-core fonts-thai-tlwg fonts-dejavu-core libicu-dev
  libespeak-ng-dev espeak-ng libzip-dev libcurl4-openssl-dev nettle-dev libssl-dev
  libpng-dev libsqlite3-dev libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xdg-utils libcli11-dev
)
# Window and terminal tests drive the game through a virtual display and tmux; the format
# check needs clang-format; the fuzz targets are built with clang and libFuzzer.
# The benchmark scripts under bench/ also time the sqlite3 shell and zip with GNU time.
if [ "${1:-}" = "--bench" ]; then
  PACKAGES+=(sqlite3 zip time)
fi
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=(xvfb xdotool imagemagick tmux clang-format desktop-file-utils appstream man-db openbox
    clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

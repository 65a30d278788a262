#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tessalin needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins libqt6svg6 qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6help6 libqt6sql6-sqlite
  libgl-dev libxkbcommon-dev libfontconfig-dev libtidy-dev libtidy5deb1 libpcre2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 clang-format libclang-rt-14-dev
  xvfb xauth xdotool openbox fonts-dejavu-core adwaita-icon-theme time bc
  desktop-file-utils appstream poppler-utils
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package Tessalin needs is installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"

#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfluidsynth-dev libicu-dev
  libbox2d-dev nlohmann-json3-dev libtweeny-dev libfmt-dev libimgui-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk fonts-noto-core timgm6mb-soundfont
  # the fuzz targets: clang and its sanitizer runtime
  clang libclang-rt-14-dev
  # the real-window test: a virtual display and a window manager, real X input, window captures
  xvfb openbox xdotool x11-apps x11-utils python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages Golden Hour builds with; does nothing for packages already there.
# This is the one place that lists them.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libbullet-dev librecast-dev
  libsdl2-dev
  libegl-dev libopengl-dev libgl1-mesa-dri libegl-mesa0 libgles2
  fonts-dejavu-core
  xvfb xauth
  clang libclang-rt-14-dev
  desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Stackstep (clang and its
# runtime for the fuzz harnesses and the sanitizer leg).
# As root it installs directly; otherwise it prints the exact command to run and stops.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libstb-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dotgothic16
  libegl-mesa0 libgl1-mesa-dri
  xvfb xauth
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi

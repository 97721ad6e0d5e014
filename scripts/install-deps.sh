#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for Stackstep: `play` (the default) is what
# building and playing the game needs; `test` adds the test suites' packages (GoogleTest,
# Benchmark, a virtual display, the desktop-file and AppStream validators, clang and its runtime
# for the fuzz harnesses and the sanitizer leg, clang-format for CI's formatting check); `web`
# adds the browser build's (emscripten, Chromium for its test, brotli for the served files).
# As root it installs directly; otherwise it prints the exact command to run and stops.
set -euo pipefail
play=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libstb-dev libtomlplusplus-dev
  fonts-dotgothic16 fontconfig
  libegl-mesa0 libgl1-mesa-dri
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils appstream
  clang libclang-rt-14-dev clang-format
)
web=(emscripten chromium dpkg-dev python3 fonttools brotli)
# The node and npm on PATH may come from elsewhere; Debian's are only needed where none is.
command -v node >/dev/null || web+=(nodejs)
command -v npm >/dev/null || web+=(npm)
case "${1:-play}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  *) echo "usage: $0 [play|test|web]" >&2; exit 2 ;;
esac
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

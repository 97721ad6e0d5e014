#!/usr/bin/env bash
# Builds the browser version of Stackstep into build-web/ (what is served: build-web/site/) and
# serves it on http://127.0.0.1:8000/ (loopback only, scripts/web_server.py). Everything comes
# from Debian's packages: emscripten, and SDL2 built for WebAssembly from Debian's own SDL2
# source package, once, into a cache (STACKSTEP_WEB_CACHE, default ~/.cache/stackstep-web) that
# later builds and clones reuse.
#   scripts/web.sh            build and serve
#   scripts/web.sh --build    build only (the browser tests use this)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=1
case "${1:-}" in
  --build) serve=0 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac

scripts/install-deps.sh web

# Emscripten's tools run on node; the node on PATH may not be Debian's, whose module folder holds
# the acorn that emscripten needs.
export NODE_PATH=/usr/share/nodejs
# Clean clones (CI) and several work trees share compiles, as the desktop build does.
if command -v ccache >/dev/null; then export EM_COMPILER_WRAPPER=ccache; fi
cache=${STACKSTEP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stackstep-web}
sdl_version=2.26.5
sdl_prefix=$cache/sdl2-$sdl_version
# A shared machine says how many compiles it can take, as for any CMake build.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

if [ ! -f "$sdl_prefix/lib/libSDL2.a" ]; then
  # Debian's source packages need a deb-src entry beside the binary one.
  if ! grep -qs "^Types:.*deb-src" /etc/apt/sources.list.d/*.sources &&
    ! grep -qs "^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "SDL2's source package needs a deb-src entry; run as root once." >&2
      exit 1
    fi
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/stackstep-deb-src.sources
    apt-get update -qq
  fi
  work=$cache/sdl2-work
  rm -rf "$work"
  mkdir -p "$work"
  # A deb-src entry made earlier may have outlived its package lists.
  (cd "$work" && { apt-get source -qq libsdl2 >/dev/null ||
    { apt-get update -qq && apt-get source -qq libsdl2 >/dev/null; }; })
  src=$(find "$work" -maxdepth 1 -type d -name "libsdl2-$sdl_version*" | head -n 1)
  [ -n "$src" ] || { echo "apt-get source libsdl2 gave no SDL2 $sdl_version source tree" >&2; exit 1; }
  echo "Building SDL2 $sdl_version for WebAssembly (once)..."
  emcmake cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$sdl_prefix" >/dev/null
  cmake --build "$work/build" -j "$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" >/dev/null 2>&1 ||
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2"
if ! cmake --build build-web -j "$jobs" --target stackstep_site >build-web/build.log 2>&1; then
  cat build-web/build.log >&2
  echo "the browser build failed" >&2
  exit 1
fi

# What a player's browser downloads on the first visit: the brotli forms, as served.
site=build-web/site
transfer() { stat -c %s "$site/$1.br"; }
kb() { echo $((($1 + 512) / 1024)); }
total=0
for f in "$site"/*.br; do total=$((total + $(stat -c %s "$f"))); done
raw=0
for f in "$site"/*; do case "$f" in *.br | *.gz) ;; *) raw=$((raw + $(stat -c %s "$f"))) ;; esac; done
wasm=$(ls "$site"/stackstep.*.wasm)
data=$(ls "$site"/stackstep.*.data)
js=$(ls "$site"/stackstep.*.js)
printf 'Transfer: %s KB brotli-compressed (%s KB as built): wasm %s KB, data %s KB, js %s KB\n' \
  "$(kb $total)" "$(kb $raw)" "$(kb "$(transfer "${wasm##*/}")")" \
  "$(kb "$(transfer "${data##*/}")")" "$(kb "$(transfer "${js##*/}")")"

[ "$serve" -eq 1 ] || exit 0
exec python3 scripts/web_server.py "$site" 8000

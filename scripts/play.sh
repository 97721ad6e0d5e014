#!/usr/bin/env bash
# Builds Stackstep and starts it. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKSTEP_TESTS=OFF >/dev/null
cmake --build build --target stackstep
exec ./build/stackstep "$@"

#!/usr/bin/env bash
# Builds everything and runs every test, the short soak and kill test among them, then a few
# seconds of each fuzz harness.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTACKSTEP_WERROR=ON \
  -DSTACKSTEP_WEB_TESTS=ON >/dev/null
cmake --build build-test
export SDL_AUDIODRIVER=dummy
(cd build-test && ctest --output-on-failure -j "$(nproc)")
# A few seconds of every fuzz harness (needs clang; skipped without it).
scripts/fuzz.sh 3

#!/usr/bin/env bash
# The sanitizer leg: the test suite and a short soak, Debug (asserts on) under AddressSanitizer
# and UndefinedBehaviorSanitizer, in build-sanitize/ (shared with the fuzz harnesses). Only what
# runs here is built. The one leak suppressed is Mesa's own, inside its llvmpipe driver: the
# driver is preloaded so that it stays mapped when the GL context closes (an unloaded driver's
# frames cannot be named), and .ci/lsan-mesa.supp names it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "sanitize: clang++ is not installed" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSTACKSTEP_WERROR=ON -DSTACKSTEP_SANITIZE=ON -DSTACKSTEP_FUZZ=ON >/dev/null
cmake --build build-sanitize --target stackstep stackstep_assets stackstep-soak \
  stackstep_engine_tests stackstep_game_tests stackstep_tools_tests stackstep-stages
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan-mesa.supp:print_suppressions=0"
llvmpipe=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -e "$llvmpipe" ]; then export LD_PRELOAD="$llvmpipe"; fi
cd build-sanitize
# Under Xvfb, SDL's X11 path leaves an allocation inside libdbus, which is not Mesa's and so not
# suppressed: the Xvfb smoke test runs in the main leg only; the offscreen ones run here. The
# install test needs the whole build (man page and all), which this leg does not make.
ctest --output-on-failure -j "$(nproc)" -E 'RenderSmoke.RealXWindowUnderXvfb|InstallTest'

./tools/stackstep-soak --seed 2 --frames 20000

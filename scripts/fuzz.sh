#!/usr/bin/env bash
# Runs every libFuzzer harness of tools/fuzz for SECONDS each (default 5) from its seed corpus.
# Needs clang; builds into build-sanitize/ (the sanitizer build CI shares). New inputs go to a
# scratch folder, not into the repository; a crash leaves its input in build-sanitize/fuzz-crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipping the fuzz harnesses"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSTACKSTEP_WERROR=ON -DSTACKSTEP_SANITIZE=ON -DSTACKSTEP_FUZZ=ON >/dev/null
cmake --build build-sanitize --target fuzz
mkdir -p build-sanitize/fuzz-crashes
status=0
for seeds in tools/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  scratch="$(mktemp -d)"
  if build-sanitize/tools/fuzz-"$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix=build-sanitize/fuzz-crashes/"$name"- \
      "$scratch" "$seeds" >"$scratch.log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch.log" | grep -o '[0-9]*$')"
    echo "fuzz-$name: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    echo "fuzz-$name: FINDING"
    tail -n 40 "$scratch.log"
    status=1
  fi
  rm -rf "$scratch" "$scratch.log"
done
exit "$status"

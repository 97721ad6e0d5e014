#!/bin/sh
# Records the game's own output through SDL's disk audio driver during a title -> stage select ->
# stage 1 cleared -> stage select play at default settings (a fresh data directory), keeps it as
# a WAV and prints its integrated loudness, peak and clipped samples.
#
# With a third argument of "music" or "effects" only that channel plays (the other one's volume
# is stored as 0), to weigh the two against each other.
#
#   scripts/measure-loudness.sh [BUILD_DIR] [OUT.wav] [all|music|effects]
set -eu
build=${1:-build}
out=${2:-loudness.wav}
only=${3:-all}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
case $only in
  all) ;;
  music) echo 'EFFECTS_VOLUME = 0.0' >"$work/data/prefs.toml" ;;
  effects) echo 'MUSIC_VOLUME = 0.0' >"$work/data/prefs.toml" ;;
  *) echo "measure-loudness: the third argument is all, music or effects" >&2; exit 2 ;;
esac
cat >"$work/play.txt" <<'PLAY'
wait 4
key enter
wait 2
key enter
wait 4
key right
wait 0.6
key right
wait 0.6
key right
wait 6
expect-scene Select
wait 2
quit
PLAY
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$work/out.raw" \
  "$build/stackstep" --data-dir "$work/data" --script "$work/play.txt" 2>/dev/null
"$build/tools/stackstep-loudness" "$work/out.raw" --wav "$out"

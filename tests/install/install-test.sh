#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and checks what landed there:
# the installed binary finds its assets and runs headless, the desktop entry and the AppStream
# file validate, every icon size is there, the man page reads.
# install-test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# From a folder that holds no assets, with no hint: the binary looks from its own location.
cd "$work"
env -u STACKSTEP_ASSETS SDL_AUDIODRIVER=dummy "$prefix/bin/stackstep" --headless --mute \
  --frames 30 --data-dir "$work/data" || fail "the installed binary did not run headless"
[ -f "$prefix/share/stackstep/fonts/game.ttf" ] || fail "no font among the installed assets"

# Elsewhere, the binary says where it looked; STACKSTEP_ASSETS points it at the assets.
mkdir -p "$work/elsewhere"
cp "$prefix/bin/stackstep" "$work/elsewhere/"
set +e
message=$(env -u STACKSTEP_ASSETS "$work/elsewhere/stackstep" --headless --frames 1 \
  --data-dir "$work/data" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || fail "a binary without assets exited $status, not 1"
case "$message" in
  *"no assets found; looked in $work/elsewhere/assets, $work/share/stackstep"*) ;;
  *) fail "the missing-assets message does not say where it looked: $message" ;;
esac
STACKSTEP_ASSETS=$prefix/share/stackstep SDL_AUDIODRIVER=dummy "$work/elsewhere/stackstep" \
  --headless --mute --frames 5 --data-dir "$work/data" || fail "STACKSTEP_ASSETS was not used"

command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (desktop-file-utils; scripts/test.sh installs it)"
command -v appstreamcli >/dev/null ||
  fail "appstreamcli is missing (appstream; scripts/test.sh installs it)"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

for size in 16 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no $icon"
  # The PNG header holds width and height as big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
    fail "$icon is ${width}x$height"
done

man=$prefix/share/man/man6/stackstep.6
[ -f "$man" ] || fail "no man page"
for flag in --data-dir --stage --watch --headless; do
  grep -q -- "${flag//-/\\\\-}" "$man" || fail "the man page leaves out $flag"
done

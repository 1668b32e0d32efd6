#!/usr/bin/env bash
# Installs the game into a temporary prefix, then starts the installed copy from another folder:
# it must find its installed content (not the source tree's) and draw a screenshot.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" > "$prefix/install.log"
for f in bin/pips share/pips-and-perils/content/heroes.json \
         share/applications/pips-and-perils.desktop \
         share/icons/hicolor/scalable/apps/pips-and-perils.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Exec=pips$' "$prefix/share/applications/pips-and-perils.desktop"
cd "$prefix"
version="$("$prefix/bin/pips" --version)"
echo "$version"
expected="content: $(cd "$prefix/share/pips-and-perils/content" && pwd -P)"
grep -qxF "$expected" <<< "$version" || { echo "the installed game does not use its installed content"; exit 1; }
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/bin/pips" --data-dir "$prefix/data" --screenshot "$prefix/shot.png" --frames 2
size=$(stat -c %s "$prefix/shot.png")
[ "$size" -gt 10000 ] || { echo "screenshot too small: $size bytes"; exit 1; }
echo "installed game started and drew a ${size}-byte screenshot"

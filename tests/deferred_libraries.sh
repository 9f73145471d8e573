#!/usr/bin/env bash
# The program starts without libheif and SDL (and the codecs, sound, X11 and
# Wayland libraries they bring), which it loads when it first reads a HEIC picture
# or watches the gamepads; a HEIC picture still becomes a game picture.
# Usage: deferred_libraries.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loaded=$(ldd "$program")
for library in libheif libSDL2 libde265 libx265; do
  if grep -q "$library" <<<"$loaded"; then
    echo "the program is linked with $library, which it loads when first needed:" >&2
    grep "$library" <<<"$loaded" >&2
    exit 1
  fi
done

convert -size 80x60 xc:teal "$work/kricka.heic"
"$program" --make-game "$work/Spel" "$work/kricka.heic" > "$work/out.txt" 2>&1 || {
  echo "--make-game failed on a HEIC picture:" >&2; cat "$work/out.txt" >&2; exit 1; }
size=$(identify -format '%m %wx%h' "$work/Spel/01 kricka.jpg")
[ "$size" = "JPEG 80x60" ] || { echo "the game picture of a HEIC: $size" >&2; exit 1; }

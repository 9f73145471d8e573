#!/usr/bin/env bash
# The game maker's command line as it is started: names given as bytes that are
# not UTF-8 reach their files, and a write over the file size limit is reported
# as a full disk is, leaving nothing behind. Usage: make_game_command.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A picture and a sound named in Windows-1252, as on an old Windows disk.
convert -size 64x48 xc:orange "$work/orange.png"
sox -n -r 22050 -c 1 -b 16 "$work/ton.wav" synth 0.5 sine 440
picture=$(printf 'bad\xff\xfename.png')
sound=$(printf 'l\xe5t.wav')
cp "$work/orange.png" "$work/$picture"
cp "$work/ton.wav" "$work/$sound"
"$program" --make-game "$work/Spel" "$work/$picture" "$work/$sound" > out.txt 2> err.txt || {
  echo "--make-game failed on names that are not UTF-8:" >&2; cat err.txt >&2; exit 1; }
listing=$(cd Spel && ls | tr '\n' '|')
[ "$listing" = "01 badÿþname.jpg|01 badÿþname.wav|none001.wav|" ] || {
  echo "the game holds: $listing" >&2; cat out.txt err.txt >&2; exit 1; }

# A picture whose game picture is larger than the file size limit.
convert -size 1920x1080 xc: +noise Random "$work/brus.png"
status=0
prlimit --fsize=200000 "$program" --make-game "$work/Stort" "$work/brus.png" > out.txt 2> err.txt || status=$?
[ "$status" = 2 ] || { echo "exit status $status under a file size limit:" >&2; cat err.txt >&2; exit 1; }
grep -q '^No game made: could not write "01 brus.jpg" (File too large)\. Make room on the disk and try again\.$' err.txt || {
  echo "the message under a file size limit:" >&2; cat err.txt >&2; exit 1; }
left=$(find "$work" -name '.pomilo-*' -o -name Stort)
[ -z "$left" ] || { echo "left behind: $left" >&2; exit 1; }
echo "names as bytes and a file size limit: as they should be"

#!/usr/bin/env bash
# Peak memory of the real program stepping through a picture show on a screen of
# 1920 x 1080 points (Xvfb with a window manager, keys from xdotool), measured by
# /usr/bin/time -v, for two games: twenty 6000 x 4000 JPEGs, and eight 4000 x 3000
# BMPs. Beside each, feh stepping through the same pictures full screen, fitted to
# it, in the same run; and the program started and closed without a game. With
# RATIO 2 the screen has two pixels to a point, 3840 x 2160. Usage:
#   bench/play_memory.sh [BUILD_DIR [RATIO]]     (default: build 1)
set -euo pipefail
source "$(dirname "$0")/real_program.sh"
"$root/tools/install-packages.sh" bench
echo "Writing the pictures..."
"$build/bench/PlayAdvanceBench" --write-fixture="$work/Foton"
mkdir -p "$work/Bitmappar"
for i in 1 2 3 4 5 6 7 8; do
  convert "$work/Foton/foto0$i.jpg" -resize 4000x3000! -type TrueColor "BMP3:$work/Bitmappar/bild$i.bmp"
done
write_settings

# Runs the program under /usr/bin/time; with a game's folder, enters that game (the
# folder list holds "..", "Bitmappar", "Foton", and two presses of "V" go from
# "- Karta över alla -" to "Bitmappar", three to "Foton") and shows every picture
# once. "feh" steps through a game's pictures in feh instead.
in_x '
  run() {
    cd "$work"
    local pictures
    if [ "$1" = feh ]; then
      pictures=$(ls "$work/$2" | wc -l)
      /usr/bin/time -v -o "$work/feh-$2.txt" feh -F -Z "$work/$2" >/dev/null 2>&1 &
      local pid=$!
      wait_window "feh.*" >/dev/null 2>&1 || xdotool search --sync --onlyvisible --class feh >/dev/null
      for _ in $(seq "$pictures"); do
        xdotool key space
        sleep 0.6
      done
      xdotool key q
      wait "$pid"
      return
    fi
    /usr/bin/time -v -o "$work/$1.txt" ./pomilo >/dev/null 2>&1 &
    local pid=$!
    local main
    main=$(wait_window "Pomilo - Start" 60)
    if [ "$1" != idle ]; then
      pictures=$(ls "$work/$1" | wc -l)
      local steps="space space"
      [ "$1" = Foton ] && steps="space space space"
      xdotool windowactivate --sync "$main" key Tab Tab Tab $steps shift+Tab shift+Tab space
      wait_window BildSpel >/dev/null
      for _ in $(seq "$pictures"); do
        xdotool key Return
        sleep 0.6
      done
      xdotool key Escape
      main=$(wait_window "Pomilo - Start")
    fi
    xdotool windowactivate --sync "$main" key Escape
    wait "$pid"
  }
  run idle
  run Foton
  run feh Foton
  run Bitmappar
  run feh Bitmappar
'
peak() { echo $(($(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$1.txt") / 1024)); }
echo "Peak memory showing each picture once on a $screen screen (ratio $ratio)," \
     "the program without a game: $(peak idle) MB:"
echo "  20 JPEGs of 6000 x 4000: $(peak Foton) MB, feh $(peak feh-Foton) MB (target: at most feh's)"
echo "  8 BMPs of 4000 x 3000: $(peak Bitmappar) MB, feh $(peak feh-Bitmappar) MB (target: at most feh's)"

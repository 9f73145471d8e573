#!/usr/bin/env bash
# Peak memory of the real program stepping through twenty 6000 x 4000 JPEGs in
# the picture show on a screen of 1920 x 1080 points (Xvfb with a window manager,
# keys from xdotool), measured by /usr/bin/time -v; beside it, as the baseline,
# the same program started and closed without a game. With RATIO 2 the screen
# has two pixels to a point, 3840 x 2160. Usage:
#   bench/play_memory.sh [BUILD_DIR [RATIO]]     (default: build 1)
set -euo pipefail
source "$(dirname "$0")/real_program.sh"
echo "Writing the pictures..."
"$build/bench/PlayAdvanceBench" --write-fixture="$work/Foton"
write_settings

# Runs the program under /usr/bin/time; with "play", enters the only game (the
# folder list holds "..", "Foton") and shows every picture once.
in_x '
  run() {
    cd "$work"
    /usr/bin/time -v -o "$work/$1.txt" ./pomilo >/dev/null 2>&1 &
    local pid=$!
    local main
    main=$(wait_window "Pomilo - Start")
    if [ "$1" = play ]; then
      xdotool windowactivate --sync "$main" key Tab Tab Tab space space shift+Tab shift+Tab space
      wait_window BildSpel >/dev/null
      for _ in $(seq 20); do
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
  run play
'
peak() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$1.txt"; }
idle=$(peak idle)
play=$(peak play)
echo "Peak memory showing 20 pictures of 6000 x 4000 on a $screen screen (ratio $ratio):" \
     "$((play / 1024)) MB" \
     "(the program without a game: $((idle / 1024)) MB; target < 200 MB)"

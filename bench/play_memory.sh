#!/usr/bin/env bash
# Peak memory of the real program stepping through twenty 6000 x 4000 JPEGs in
# the picture show on a 1920 x 1080 screen (Xvfb with a window manager, keys
# from xdotool), measured by /usr/bin/time -v; beside it, as the baseline, the
# same program started and closed without a game. Usage:
#   bench/play_memory.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
"$root/tools/install-packages.sh" test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/pomilo" "$work/"
echo "Writing the pictures..."
"$build/bench/PlayAdvanceBench" --write-fixture="$work/Foton"
# The defaults, without the map at start; the picture show is the play mode.
printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=T\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=F\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=Bildspel\r\n' \
  "$work" > "$work/Pomilo.ini"

# Runs the program under /usr/bin/time; with "play", enters the only game (the
# folder list holds "..", "Foton") and shows every picture once.
export work
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -euo pipefail
  openbox >/dev/null 2>&1 &
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break
    sleep 0.1
  done
  wait_window() {
    for _ in $(seq 200); do
      xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep . && return 0
      sleep 0.1
    done
    echo "no window titled $1" >&2
    return 1
  }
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
echo "Peak memory showing 20 pictures of 6000 x 4000 at 1920 x 1080: $((play / 1024)) MB" \
     "(the program without a game: $((idle / 1024)) MB; target < 200 MB)"

#!/usr/bin/env bash
# Drives the real program in the X server of the test run (DISPLAY) with xdotool,
# on a copy of the sample game library. Usage:
#   real_window.sh PROGRAM GAMES SCREENSHOT_DIR CASE
# Screenshots of each case are kept in SCREENSHOT_DIR for a person to look at.
set -euo pipefail
program=$1
games=$2
shots=$3
case_name=$4
mkdir -p "$shots"

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/pomilo"
cp -r "$games/." "$work/"

# Settings as saved by the program: the defaults, but without the map at start.
write_settings() {
  local start=$1 spelval=$2 speldir=$3
  printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=%s\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=%s\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=%s\r\n' \
    "$speldir" "$start" "$work/Musik" "$spelval" | iconv -f UTF-8 -t WINDOWS-1252 > "$work/Pomilo.ini"
}

start_program() {
  (cd "$work" && exec ./pomilo) &
  pid=$!
}

# Waits for a window whose title is exactly $1 and prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}

shot() {
  sleep 0.5
  import -window root "$shots/$1.png"
}

# Waits until the program has ended and checks its exit code.
wait_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      local code=$?
      pid=
      [ "$code" -eq 0 ] || { echo "program exited with $code" >&2; return 1; }
      return 0
    fi
    sleep 0.1
  done
  echo "program did not end" >&2
  return 1
}

case "$case_name" in
  start)
    write_settings F Bildspel T
    start_program
    main=$(wait_window "Pomilo - Start")
    shot start-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  overview)
    # The map opens at start over the program's folder; a tile click makes its game
    # the current folder, and closing the map makes the program's folder current
    # again and brings up the start window.
    write_settings T Bildspel T
    start_program
    map=$(wait_window 'Show all \(.*\)')
    home=$(realpath "$work")
    [ "$(xdotool getwindowname "$map")" = "Show all ($home)" ]
    shot overview-map
    xdotool mousemove --window "$map" 202 100 click 1
    sleep 0.5
    [ "$(readlink "/proc/$pid/cwd")" = "$home/Djur/Husdjur" ]
    # A game started by the click is left with Esc first.
    active=$(xdotool getactivewindow)
    if [ "$active" != "$map" ]; then
      xdotool key --window "$active" Escape
      sleep 0.5
    fi
    xdotool windowactivate --sync "$map" key Escape
    main=$(wait_window "Pomilo - Start")
    [ "$(readlink "/proc/$pid/cwd")" = "$home" ]
    shot overview-start-window
    xdotool windowactivate --sync "$main" key Escape
    wait_exit
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

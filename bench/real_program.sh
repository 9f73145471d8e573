# What the measurements of the real program share; sourced by them, after `set -e`.
# Sets `root` and `build` (from the script's first argument, default build) and
# `ratio`, the device pixel ratio (the second argument, 1 unless given), installs
# what the run needs, and makes `work`, a temporary folder removed at the end,
# holding a copy of the program.

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
ratio=${2:-1}
[[ "$ratio" =~ ^[1-9][0-9]*$ ]] || { echo "the ratio is a whole number of pixels to a point" >&2; exit 2; }
# The screen: 1920 x 1080 points of `ratio` pixels each, as a 4K laptop at 200 %
# with ratio 2.
screen="$((1920 * ratio))x$((1080 * ratio))"
export QT_SCALE_FACTOR=$ratio
"$root/tools/install-packages.sh" test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/pomilo" "$build"/pomilo_*.so "$work/"
export work

# Writes the settings file into $work: the defaults, without the map at start; the
# picture show is the play mode.
write_settings() {
  printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=T\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=F\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=Bildspel\r\n' \
    "$work" > "$work/Pomilo.ini"
}

# Runs the bash commands $1 in an X server with a screen of `screen` pixels and a
# window manager, where `wait_window TITLE [SECONDS]` waits for a window titled exactly
# TITLE (20 seconds unless told) and prints its id, and `wait_gone TITLE` waits
# until there is none.
in_x() {
  POMILO_SCREEN=$screen "$root/tools/with-x.sh" bash -c '
    set -euo pipefail
    wait_window() {
      for _ in $(seq $((${2:-20} * 10))); do
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep . && return 0
        sleep 0.1
      done
      echo "no window titled $1" >&2
      return 1
    }
    wait_gone() {
      for _ in $(seq 600); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
      done
      return 1
    }
  '"$1"
}

#!/usr/bin/env bash
# What loading the Swedish catalogues adds to the start-up: the program's own
# measurement (app/StartUpProbe, switched on by POMILO_STARTUP_BENCH, which only
# this script sets) from the start of main() to the end of the start window's
# first paint, with the catalogues and without them (the baseline), alternated
# in one run, in the X server of DISPLAY.
# Usage: tools/with-audio.sh tools/with-x.sh bench/catalogue_startup.sh [BUILD] [RUNS]
#        (default build/release, 30 runs of each)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
runs=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own, with the program's catalogue beside the program file.
cp "$build/pomilo" "$build"/pomilo_*.so "$build/pomilo_sv.qm" "$work/"
# The settings as saved with the defaults, but without the map at start, so that
# the start window is the first window shown.
printf '[CAPS]\r\nBytBck=F\r\nLjudOn=F\r\nSlumpLjud=F\r\nBildMax=T\r\nBildTime=F\r\nSpelDir=T\r\nAvslutaKnapp=T\r\nShowCursor=F\r\nStartShowAll=F\r\nBildTimeSec=60\r\nLjudKey=VK_SPACE\r\nBildKey=-- Any key --\r\nEditDir=%s\r\nKeyTime=100\r\nTextColor=clRed\r\nSpelVal=Bildspel\r\n' \
  "$work" > "$work/Pomilo.ini"

# One start: prints its milliseconds.
start_up() {
  (cd "$work" && POMILO_STARTUP_BENCH=$1 ./pomilo 2>&1 >/dev/null | sed -n 's/^startup-ms //p')
}

# Prints the median and the slowest of the figures given.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{t[NR] = $1} END {
    printf "median %7.2f ms  slowest %7.2f ms", t[int((NR + 1) / 2)], t[NR]}'
}
median() {
  printf '%s\n' "$@" | sort -g | awk '{t[NR] = $1} END {print t[int((NR + 1) / 2)]}'
}

echo "load: $(uptime)"
# The first start of each warms the disk cache and is not counted.
start_up catalogues > /dev/null
start_up no-catalogues > /dev/null
with=() without=()
for _ in $(seq "$runs"); do
  with+=("$(start_up catalogues)")
  without+=("$(start_up no-catalogues)")
done
[ -n "${with[0]}" ] && [ -n "${without[0]}" ] || { echo "the program printed no start-up time" >&2; exit 1; }
echo "main() to the start window's first paint, $runs starts each:"
echo "  without the catalogues (baseline)  $(summary "${without[@]}")"
echo "  with the catalogues                $(summary "${with[@]}")"
awk -v a="$(median "${with[@]}")" -v b="$(median "${without[@]}")" \
  'BEGIN {printf "  the catalogues add %.2f ms to the median (ratio %.3f; goal: at most 10 ms)\n", a - b, a / b}'

#!/usr/bin/env bash
# How soon pomilo --help and --version answer, beside `true` and a Qt program that
# only parses its options (MinimalOptions), in the same run, without a display.
# Usage: bench/command_line.sh [BUILD] [RUNS]   (default build/release, 200 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
runs=${2:-200}
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=

# Prints the median and the slowest of `runs` starts of the command given, in ms.
measure() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
    {t[NR] = $1} END {printf "median %6.1f ms  slowest %6.1f ms", t[int((n + 1) / 2)] / 1000, t[n] / 1000}'
}

echo "load: $(uptime)"
true_ms=$(measure true)
minimal_ms=$(measure "$build/bench/MinimalOptions" --help)
echo "true                        $true_ms"
echo "MinimalOptions --help       $minimal_ms"
for option in --help --version; do
  printf 'pomilo %-20s %s\n' "$option" "$(measure "$build/pomilo" "$option")"
done

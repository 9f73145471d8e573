#!/usr/bin/env bash
# The time from starting the real program until its start window shows, and its
# memory then, beside a minimal Qt window (bench/MinimalWindow) in the same X
# server, taking turns, medians of 9. Usage:
#   bench/start_up.sh [BUILD_DIR [RATIO]]     (default: build 1)
set -euo pipefail
source "$(dirname "$0")/real_program.sh"
cp "$build/bench/MinimalWindow" "$work/"
write_settings
in_x '
  # Milliseconds from the start of $1 until a window titled $2 is visible, and the
  # program'"'"'s resident memory in MB then.
  measure() {
    local start end pid rss
    start=$(date +%s%N)
    "$work/$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do sleep 0.002; done
    end=$(date +%s%N)
    rss=$(awk "/VmRSS/ {print int(\$2 / 1024)}" /proc/$pid/status)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_gone "$2"
    echo "$(((end - start) / 1000000)) $rss"
  }
  cd "$work"
  for _ in 1 2 3 4 5 6 7 8 9; do
    measure pomilo "Pomilo - Start" >>"$work/pomilo.txt"
    measure MinimalWindow Minimal >>"$work/minimal.txt"
  done
'
median() { sort -n -k"$2" "$work/$1.txt" | awk -v k="$2" '{v[NR] = $k} END {print v[int((NR + 1) / 2)]}'; }
ours=$(median pomilo 1)
theirs=$(median minimal 1)
echo "Start-up to the start window on a $screen screen (ratio $ratio): $ours ms, $(median pomilo 2) MB;" \
     "a minimal Qt window $theirs ms, $(median minimal 2) MB (medians of 9, taking turns):" \
     "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')x (target <= 1.1)"

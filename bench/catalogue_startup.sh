#!/usr/bin/env bash
# Start-up of the real program with and without the Swedish catalogues: from the
# start to the start window on the screen (Xvfb with a window manager), the two
# started by turns so that the machine's load falls on both alike. Without them
# the program file lies in a folder without pomilo_sv.qm and with a qt.conf that
# gives Qt an empty translations path. Usage:
#   [RUNS=N] bench/catalogue_startup.sh [BUILD_DIR]     (default: build, 15 runs)
set -euo pipefail
source "$(dirname "$0")/real_program.sh"
runs=${RUNS:-15}
write_settings
mkdir -p "$work/without/translations" "$work/with"
cp "$build/pomilo" "$work/without/"
printf '[Paths]\nTranslations=%s\n' "$work/without/translations" > "$work/without/qt.conf"
cp "$build/pomilo" "$build/pomilo_sv.qm" "$work/with/"
cp "$work/Pomilo.ini" "$work/without/"
cp "$work/Pomilo.ini" "$work/with/"
echo "load: $(uptime)"
in_x '
  # Prints the ms from the start of the program in folder $1 to its start window.
  start() {
    cd "$work/$1"
    local begin end main
    begin=$(date +%s%N)
    ./pomilo &
    local pid=$!
    main=$(xdotool search --sync --onlyvisible --name "^Pomilo - Start\$" | head -n 1)
    end=$(date +%s%N)
    xdotool windowactivate --sync "$main" key Escape
    wait "$pid"
    echo $(((end - begin) / 1000000))
  }
  for _ in $(seq '"$runs"'); do
    echo "without $(start without)"
    echo "with $(start with)"
  done
' > "$work/times.txt"
for kind in without with; do
  awk -v k="$kind" '$1 == k {print $2}' "$work/times.txt" | sort -n |
    awk -v k="$kind" '{t[NR] = $1} END {printf "start-up %-7s the catalogues: median %d ms, fastest %d ms (%d runs)\n", k, t[int((NR + 1) / 2)], t[1], NR}'
done

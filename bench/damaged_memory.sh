#!/usr/bin/env bash
# Peak memory and time of the real program when its picture show reaches a damaged
# picture: a progressive JPEG that claims 20000 x 20000 or 30000 x 30000 pixels, a
# 2 GB sparse file and a link to /dev/zero, each named b.jpg after a 6000 x 4000
# photo a.jpg; beside them, as the baseline, a second photo of that size. The
# show is opened on a.jpg (b.jpg is decoded ahead), one key advances to b.jpg, and
# the time from that key until the failure report is printed with the peak memory
# from /usr/bin/time -v. A report that has not come after 120 seconds ends the
# program. With RATIO 2 the screen has two pixels to a point, 3840 x 2160 instead
# of 1920 x 1080. Usage:
#   bench/damaged_memory.sh [BUILD_DIR [RATIO]]     (default: build 1)
set -euo pipefail
source "$(dirname "$0")/real_program.sh"
echo "Writing the pictures..."
"$build/bench/PlayAdvanceBench" --write-fixture="$work/Foton" >/dev/null
mkdir "$work/Spel"
# A progressive JPEG of 64 x 48 pixels whose frame header claims the side $2 (two
# bytes, big-endian) for its height and its width.
bomb() {
  convert -size 64x48 xc:red -interlace JPEG "$work/$1.jpg"
  local frame  # after the marker come the length, the precision, then the sizes
  frame=$(LC_ALL=C grep -obUaP '\xff\xc2' "$work/$1.jpg" | head -n 1 | cut -d: -f1)
  printf "$2$2" | dd of="$work/$1.jpg" bs=1 seek=$((frame + 5)) conv=notrunc status=none
}
bomb bomb20000 '\x4e\x20'
bomb bomb30000 '\x75\x30'
truncate -s 2G "$work/sparse.jpg"
write_settings

in_x '
  run() {
    local name=$1 file=$2
    echo "b.jpg: $name..." >&2
    cp "$work/Foton/foto00.jpg" "$work/Spel/a.jpg"
    rm -f "$work/Spel/b.jpg"
    case "$file" in
      /dev/*) ln -s "$file" "$work/Spel/b.jpg" ;;
      *) cp --sparse=always "$file" "$work/Spel/b.jpg" ;;
    esac
    cd "$work"
    /usr/bin/time -v -o "$work/$name.txt" ./pomilo >/dev/null 2>&1 &
    local pid=$!
    local main show start box
    main=$(wait_window "Pomilo - Start" 60)
    # The folder list holds "..", "Foton", "Spel": down to "Spel", then start.
    xdotool windowactivate --sync "$main" key Tab Tab Tab space space space shift+Tab shift+Tab space
    show=$(wait_window BildSpel)
    sleep 1
    start=$(date +%s.%N)
    xdotool windowactivate --sync "$show" key Return
    if [ "$name" = photo ]; then
      sleep 0.5
    else
      if ! box=$(wait_window "Pomilo - Bildspel" 120); then
        echo "none after 120" > "$work/$name.seconds"
        kill "$(pgrep -P "$pid")"
        wait "$pid" || true
        return 0
      fi
      awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $start }" > "$work/$name.seconds"
      xdotool windowactivate --sync "$box" key Return
      wait_gone "Pomilo - Bildspel"
    fi
    xdotool windowactivate --sync "$show" key Escape
    wait_gone BildSpel
    main=$(wait_window "Pomilo - Start" 60)
    xdotool windowactivate --sync "$main" key Escape
    wait "$pid"
  }
  run photo "$work/Foton/foto01.jpg"
  run bomb20000 "$work/bomb20000.jpg"
  run bomb30000 "$work/bomb30000.jpg"
  run sparse "$work/sparse.jpg"
  run zero /dev/zero
'
report() {
  local peak
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$1.txt")
  printf '%-36s %8d MB' "$2" $((peak / 1024))
  if [ -f "$work/$1.seconds" ]; then
    printf ' %8s s' "$(cat "$work/$1.seconds")"
  fi
  echo
}
echo "Peak memory, and time from the key that reaches b.jpg to its failure report" \
  "(screen $screen, ratio $ratio):"
report photo "b.jpg a 6000 x 4000 photo (baseline)"
report bomb20000 "b.jpg claims 20000 x 20000"
report bomb30000 "b.jpg claims 30000 x 30000"
report sparse "b.jpg a 2 GB sparse file"
report zero "b.jpg a link to /dev/zero"

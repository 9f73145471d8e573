#!/usr/bin/env bash
# Writes the damaged corpus into a temporary folder and runs it through the
# program's picture and sound paths. Usage: damaged_corpus.sh RUNNER SOURCE_FOLDER
# Every sound plays a moment, which is most of the time the corpus takes, so the
# sounds are dealt out to four runs side by side; each run has the undamaged sounds
# too, first, and the first run has the pictures.
set -euo pipefail
runner=$1 source=$2
runs=4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The thumbnails of the corpus go to a cache of the run's own, never the user's.
export XDG_CACHE_HOME="$work/cache"
python3 "$source/tools/make-damaged.py" "$source/games" "$work/corpus"
for ((run = 0; run < runs; run++)); do
  mkdir -p "$work/run$run/pictures" "$work/run$run/sounds"
done
mv "$work/corpus/pictures/"* "$work/run0/pictures/"
n=0
for sound in "$work/corpus/sounds/"*; do
  name=$(basename "$sound")
  if [[ $name == ok-* ]]; then
    for ((run = 0; run < runs; run++)); do
      cp -p "$sound" "$work/run$run/sounds/"
    done
  else
    mv "$sound" "$work/run$((n % runs))/sounds/"
    n=$((n + 1))
  fi
done

pids=()
for ((run = 0; run < runs; run++)); do
  "$runner" "$work/run$run" > "$work/run$run.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((run = 0; run < runs; run++)); do
  wait "${pids[$run]}" || failed=1
  echo "---- run $((run + 1)) of $runs"
  cat "$work/run$run.log"
done
exit "$failed"

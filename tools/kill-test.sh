#!/usr/bin/env bash
# Kills the game maker's saves at random moments and checks that no file is lost:
# a game of thousands of small pictures and sounds is saved in place, saved under a
# new name (as the maker's window saves, through tests/kill_driver.cpp) and made
# with --make-game, each run killed with SIGKILL at a random moment. After each
# kill every file of the library (its path and content) is the state before the
# save or the state after it, the old game or the new one whole; then the next
# save into the library runs and no work folder may be left. Half the runs are
# killed at a moment of the whole run, the other half at a moment after the save
# made its work folder, where the library changes.
#
# Usage: tools/kill-test.sh [KILLS] [DRIVER] [PROGRAM]
#   KILLS    how many runs are killed (120 unless given)
#   DRIVER   tests/pomilo_kill_driver of a build, PROGRAM its pomilo
#            (those of build/debug unless given)
# POMILO_KILL_PICTURES sets the pictures of the game (2000, each with a sound).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-120}
driver=${2:-$root/build/debug/tests/pomilo_kill_driver}
program=${3:-$root/build/debug/pomilo}
pictures=${POMILO_KILL_PICTURES:-2000}
export DISPLAY= QT_QPA_PLATFORM=
work=$(mktemp -d)
child=
cleanup() {
  [ -z "$child" ] || kill -KILL "$child" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The library: "Spel", a game of numbered pictures each with its sound, notes and
# a sub-folder; "Städ", a small game the next save changes. Beside it, photos for
# --make-game: small JPEGs, every hundredth with a sound.
python3 - "$work" "$pictures" <<'PY'
import os, struct, sys, wave, zlib
work, count = sys.argv[1], int(sys.argv[2])
# A 1 x 1 grey baseline JPEG; a comment after its start marker makes each unique.
jpeg = bytes.fromhex(
    "ffd8ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912130f141d1a1f1e1d1a1c1c"
    "20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffc0000b08000100010101"
    "1100ffc4001f0000010501010101010100000000000000000102030405060708090a0bffc400b51000"
    "02010303020403050504040000017d01020300041105122131410613516107227114328191a1082342"
    "b1c11552d1f02433627282090a161718191a25262728292a3435363738393a434445464748494a5354"
    "55565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3"
    "a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7"
    "e8e9eaf1f2f3f4f5f6f7f8f9faffda0008010100003f00d2cf20ffd9")
def picture(path, n):
    text = b"bild %d" % n
    with open(path, "wb") as f:
        f.write(jpeg[:2] + b"\xff\xfe" + struct.pack(">H", len(text) + 2) + text + jpeg[2:])
def sound(path, n):
    with wave.open(path, "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
        w.writeframes(b"".join(struct.pack("<h", (n * 37 + i * 911) % 20000 - 10000) for i in range(200)))
lib = os.path.join(work, "pristine")
game = os.path.join(lib, "Spel")
os.makedirs(os.path.join(game, "extra"))
width = max(2, len(str(count)))
for n in range(1, count + 1):
    name = "%0*d Bild %d" % (width, n, n)
    picture(os.path.join(game, name + ".jpg"), n)
    sound(os.path.join(game, name + ".wav"), n)
open(os.path.join(game, "anteckning.txt"), "w").write("läs mig\n")
open(os.path.join(game, ".dold"), "w").write("dold\n")
open(os.path.join(game, "extra", "info.txt"), "w").write("info\n")
os.symlink("anteckning.txt", os.path.join(game, "länk.txt"))
os.makedirs(os.path.join(lib, "Städ"))
picture(os.path.join(lib, "Städ", "a.jpg"), 0)
photos = os.path.join(work, "foton")
os.makedirs(photos)
with open(os.path.join(work, "foton.txt"), "w") as listing:
    for n in range(1, count + 1):
        path = os.path.join(photos, "foto %d.jpg" % n)
        picture(path, n)
        listing.write(path + "\n")
        if n % 100 == 0:
            path = os.path.join(photos, "ljud %d.wav" % n)
            sound(path, n)
            listing.write(path + "\n")
PY
mapfile -t photos < "$work/foton.txt"

# Every entry of a library but the work folders, with what it holds, a line each.
cat > "$work/snapshot.py" <<'PY'
import hashlib, os, sys
lib = sys.argv[1]
lines = []
for top, dirs, files in os.walk(lib):
    if top == lib:
        dirs[:] = [d for d in dirs if not d.startswith(".pomilo-")]
        files = [f for f in files if not f.startswith(".pomilo-")]
    for d in dirs:
        path = os.path.join(top, d)
        lines.append("%s\t%s" % (os.path.relpath(path, lib), "link " + os.readlink(path) if os.path.islink(path) else "folder"))
    for f in files:
        path = os.path.join(top, f)
        if os.path.islink(path):
            what = "link " + os.readlink(path)
        else:
            what = hashlib.sha1(open(path, "rb").read()).hexdigest()
        lines.append("%s\t%s" % (os.path.relpath(path, lib), what))
sys.stdout.write("".join(sorted(l + "\n" for l in lines)))
PY
snapshot() { python3 "$work/snapshot.py" "$1"; }
# The work folders left anywhere in a library.
leftover() { find "$1" -name '.pomilo-*' -prune | head -n 1; }
# Seconds since the epoch.
now() { date +%s.%N; }
# Waits until the run $child has made its work folder in the library $1 or ended.
wait_for_work_folder() {
  while kill -0 "$child" 2>/dev/null && ! compgen -G "$1/.pomilo-spara-*" >/dev/null; do
    sleep 0.001
  done
}

start() {
  case $1 in
    same) "$driver" "$2" Spel Spel Först 2>>"$work/errors" & ;;
    rename) "$driver" "$2" Spel "Spel 2" Först 2>>"$work/errors" & ;;
    make) "$program" --make-game "$2/Nytt" "${photos[@]}" >/dev/null 2>>"$work/errors" & ;;
  esac
  child=$!
}

kinds=(same rename make)
snapshot "$work/pristine" > "$work/before"
declare -A took saving
for kind in "${kinds[@]}"; do
  cp -a "$work/pristine" "$work/lib"
  begin=$(now)
  start "$kind" "$work/lib"
  wait_for_work_folder "$work/lib"
  made=$(now)
  wait "$child" || { echo "the $kind run failed:" >&2; cat "$work/errors" >&2; exit 1; }
  child=
  took[$kind]=$(echo "$(now) - $begin" | bc)
  saving[$kind]=$(echo "$(now) - $made" | bc)
  snapshot "$work/lib" > "$work/after-$kind"
  [ -z "$(leftover "$work/lib")" ] || { echo "the $kind run left $(leftover "$work/lib")" >&2; exit 1; }
  rm -rf "$work/lib"
  echo "$kind: a whole run takes ${took[$kind]} s, ${saving[$kind]} s of them after its work folder is made"
done
# Saved under a new name, the new game stands beside the old one for a moment.
{ cat "$work/before"; grep '^Spel 2' "$work/after-rename"; } | sort > "$work/both-rename"

declare -A phases
failures=0
for ((i = 0; i < kills; i++)); do
  kind=${kinds[$((i % 3))]}
  cp -a "$work/pristine" "$work/lib"
  start "$kind" "$work/lib"
  if ((i / 3 % 2 == 0)); then
    span=${took[$kind]}
  else
    span=${saving[$kind]}
    wait_for_work_folder "$work/lib"
  fi
  delay=$(awk -v t="$span" -v r="$RANDOM" 'BEGIN { printf "%.4f", t * 1.05 * r / 32767 }')
  sleep "$delay"
  kill -KILL "$child" 2>/dev/null || true
  status=0
  # (Without the shell's word of each kill.)
  wait "$child" 2>/dev/null || status=$?
  child=
  snapshot "$work/lib" > "$work/now"
  left=$(leftover "$work/lib")
  if cmp -s "$work/now" "$work/before"; then
    state=before
  elif cmp -s "$work/now" "$work/after-$kind"; then
    state=after
  elif [ "$kind" = rename ] && cmp -s "$work/now" "$work/both-rename"; then
    state=both
  else
    state=broken
    echo "run $i ($kind, killed after $delay s): the library is neither as before nor as after:" >&2
    diff "$work/before" "$work/now" | head -n 8 >&2 || true
  fi
  if [ "$status" != 137 ]; then
    phase="ended before the kill"
  elif [ "$state" = before ] && [ -z "$left" ]; then
    phase="killed before its work folder was made"
  elif [ "$state" = before ]; then
    phase="killed while building the new game"
  elif [ "$state" = both ]; then
    phase="killed with both games in place"
  elif [ -n "$left" ]; then
    phase="killed after the new game was put in place"
  else
    phase="killed after it had removed its work folder"
  fi
  # The next save into the library removes what the killed one left.
  "$driver" "$work/lib" Städ Städ "Städ $i" 2>>"$work/errors" || {
    echo "run $i ($kind): the next save failed" >&2; state=broken; }
  if [ -n "$(leftover "$work/lib")" ]; then
    echo "run $i ($kind, $phase): the next save left $(leftover "$work/lib")" >&2
    state=broken
  fi
  if [ "$state" = broken ]; then
    failures=$((failures + 1))
  fi
  phases["$kind: $phase"]=$(( ${phases["$kind: $phase"]:-0} + 1 ))
  rm -rf "$work/lib"
done

echo "$kills runs killed at random moments, $pictures pictures and $pictures sounds a game:"
for phase in "${!phases[@]}"; do
  echo "  ${phases[$phase]}  $phase"
done | sort -k2
echo "failures: $failures"
[ "$failures" = 0 ]

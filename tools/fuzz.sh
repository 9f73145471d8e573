#!/usr/bin/env bash
# Fuzzes one of the program's readers with libFuzzer for a while (60 s unless told
# otherwise): `settings`, the settings file, or `pictures`, photos and bitmaps read
# scaled while their rows come. Builds tests/fuzz with clang in build/fuzz, starts
# from the target's seeds in tests/fuzz and keeps what it learns in
# build/fuzz/<target>/corpus. An input that breaks a rule is saved in
# build/fuzz/<target>/findings/ and the run stops with an error.
# Usage: tools/fuzz.sh settings|pictures [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  settings) fuzzer=settings_fuzzer seeds=tests/fuzz/corpus max_len=16384 ;;
  pictures) fuzzer=picture_fuzzer seeds=tests/fuzz/pictures max_len=65536 ;;
  *) echo "usage: tools/fuzz.sh settings|pictures [seconds]" >&2; exit 2 ;;
esac
seconds=${2:-60}
tools/install-packages.sh fuzz

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPOMILO_FUZZ=ON >/dev/null
cmake --build build/fuzz --target "$fuzzer"
work=build/fuzz/$1
mkdir -p "$work/corpus" "$work/findings"
# Every input is saved twice: in memory rather than on disk, a save's sync to the
# disk costs nothing, and the run gets about ten times as far.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "build/fuzz/tests/fuzz/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -max_len="$max_len" \
  -artifact_prefix="$work/findings/" "$work/corpus" "$seeds"

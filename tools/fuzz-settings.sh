#!/usr/bin/env bash
# Fuzzes the settings file with libFuzzer for a while (60 s unless told otherwise):
# builds tests/fuzz with clang in build/fuzz, starts from the seeds in
# tests/fuzz/corpus and keeps what it learns in build/fuzz/corpus. An input that
# breaks a rule is saved in build/fuzz/findings/ and the run stops with an error.
# Usage: tools/fuzz-settings.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/install-packages.sh fuzz

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPOMILO_FUZZ=ON >/dev/null
cmake --build build/fuzz --target settings_fuzzer
mkdir -p build/fuzz/corpus build/fuzz/findings
# Every input is saved twice: in memory rather than on disk, a save's sync to the
# disk costs nothing, and the run gets about ten times as far.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build/fuzz/tests/fuzz/settings_fuzzer -max_total_time="$seconds" -print_final_stats=1 -max_len=16384 \
  -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus tests/fuzz/corpus

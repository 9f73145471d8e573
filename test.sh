#!/usr/bin/env bash
# Builds Pomilo and runs every test: logic tests, window tests off screen and the
# real program in an X server; then again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh test

# As many tests at once as there are cores, but a gigabyte of free memory for each:
# a test built with the sanitizers takes a few hundred megabytes. CTEST_PARALLEL_LEVEL
# gives another number.
jobs=$(nproc)
gigabytes=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo)
[ "$gigabytes" -ge "$jobs" ] || jobs=$((gigabytes > 1 ? gigabytes : 1))
jobs=${CTEST_PARALLEL_LEVEL:-$jobs}

run_tests() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
  # A sound server, and an X server with a session bus, of the run's own; window
  # tests draw off screen, and each real-window case starts an X server of its own.
  tools/with-audio.sh tools/with-x.sh ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_tests build/debug -DCMAKE_BUILD_TYPE=Debug
# intercept_tls_get_addr=0: the leak checker otherwise crashes scanning the
# thread-local blocks that Qt's plug-ins leave behind.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPOMILO_SANITIZE=ON -DPOMILO_BENCHMARKS=OFF

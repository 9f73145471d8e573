#!/usr/bin/env bash
# Builds Pomilo and runs every test: logic tests, window tests off screen and the
# real program in an X server; then again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh test
tools/start-audio.sh

run_tests() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
  # One X server for the whole run; window tests draw off screen on their own.
  tools/with-x.sh ctest --test-dir "$dir" --output-on-failure -j2
}

run_tests build/debug -DCMAKE_BUILD_TYPE=Debug
# intercept_tls_get_addr=0: the leak checker otherwise crashes scanning the
# thread-local blocks that Qt's plug-ins leave behind.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPOMILO_SANITIZE=ON

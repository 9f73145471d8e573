#!/usr/bin/env bash
# The program's command line as it is started, without a display: --help and
# --version answer on standard output with 0, a mistake is told with the usage on
# standard error with 2, and the modes run with their options in any order.
# The bash completion offers each mode's options. Usage:
#   command_line.sh PROGRAM GAMES COMPLETION
set -euo pipefail
program=$1
games=$2
completion=$3
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect STATUS OUT_PATTERN ERR_PATTERN ARGUMENTS...: an empty pattern wants an
# empty stream.
expect() {
  local want=$1 out_pattern=$2 err_pattern=$3 status=0
  shift 3
  "$program" "$@" > "$work/out" 2> "$work/err" || status=$?
  local ok=1
  [ "$status" = "$want" ] || ok=0
  if [ -z "$out_pattern" ]; then [ ! -s "$work/out" ] || ok=0; else grep -qE -- "$out_pattern" "$work/out" || ok=0; fi
  if [ -z "$err_pattern" ]; then [ ! -s "$work/err" ] || ok=0; else grep -qE -- "$err_pattern" "$work/err" || ok=0; fi
  if [ "$ok" = 0 ]; then
    echo "FAILED: pomilo $* gave $status (wanted $want)" >&2
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
    failed=1
  fi
}

expect 0 '^usage: pomilo \[--in-program-folder\]' '' --help
expect 0 'pomilo --make-game DIR FILE' '' -h
expect 0 '^pomilo [0-9]+\.[0-9]+\.[0-9]+$' '' --version
expect 2 '' "^pomilo: Unknown option 'bogus'" --bogus
expect 2 '' '^usage: pomilo --check DIR \[--json\] \[--deep\]$' --check
expect 2 '' '^usage: pomilo --make-game DIR FILE\.\.\.$' --make-game "$work/Spel"
expect 2 '' "Missing value after '-style'" -style
for order in "--check $games" "--check --deep $games" "--deep $games --check" "$games --check --json --deep"; do
  # shellcheck disable=SC2086
  expect 0 '(0 errors, 0 warnings|"errors": ?0)' '' $order
done
expect 2 '' 'is not a folder' --check "$work/none"
convert -size 32x24 xc:orange "$work/orange.png"
expect 0 'Spel' '' "$work/Spel" "$work/orange.png" --make-game
[ -f "$work/Spel/01 orange.jpg" ] || { echo "FAILED: --make-game after its files made no game" >&2; failed=1; }
offered=$(bash -c 'source "$1"; COMP_WORDS=(pomilo --check DIR --); COMP_CWORD=3; _pomilo
  echo "${COMPREPLY[*]}"' _ "$completion")
[ "$offered" = "--json --deep --help" ] || { echo "FAILED: the completion of --check offers: $offered" >&2; failed=1; }
[ "$failed" = 0 ] && echo "command line: every case as it should be"
exit "$failed"

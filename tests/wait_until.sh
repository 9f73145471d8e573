# Sourced by the real-program cases. Runs the command given every tenth of a second
# until it succeeds, at most $patience times; fails when it never does.
wait_until() {
  for _ in $(seq $patience); do
    "$@" && return 0
    sleep 0.1
  done
  echo "never true: $*" >&2
  return 1
}

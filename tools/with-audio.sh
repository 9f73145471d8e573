#!/usr/bin/env bash
# Runs a command with a PulseAudio server of its own, which plays into a null sink
# (in silence, on machines without a sound card), and stops the server at the end.
# Tests that record change the server's default source and load modules; with a
# server of its own, a test run on a machine that runs others at the same time
# meets only its own changes. Usage: tools/with-audio.sh COMMAND...
set -euo pipefail
here=$(mktemp -d)
stop() {
  PULSE_RUNTIME_PATH=$here pulseaudio --kill 2>/dev/null || true
  rm -rf "$here"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server reports to the starting command once it is ready.
if PULSE_RUNTIME_PATH=$here pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false -n \
     --load="module-null-sink sink_name=pomilo_null" \
     --load="module-native-protocol-unix socket=$here/native" --log-target=file:"$here/log" &&
   PULSE_SERVER=unix:$here/native pactl info >/dev/null 2>&1; then
  export PULSE_SERVER=unix:$here/native
else
  echo "warning: no sound server of its own could be started; the machine's is used, if one runs" >&2
  cat "$here/log" >&2 2>/dev/null || true
fi
status=0
"$@" || status=$?
exit "$status"

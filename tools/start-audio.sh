#!/usr/bin/env bash
# Starts a PulseAudio server with a null sink when none runs, so that sounds play
# (silently) on machines without a sound card.
set -euo pipefail
if pactl info >/dev/null 2>&1; then
  exit 0
fi
pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false --disallow-exit \
  -n --load="module-null-sink sink_name=pomilo_null" --load="module-native-protocol-unix" \
  >/dev/null 2>&1 || true
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && exit 0
  sleep 0.1
done
echo "warning: no sound server could be started; sounds will not play" >&2

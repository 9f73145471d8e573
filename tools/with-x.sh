#!/usr/bin/env bash
# Runs a command in a new X server (Xvfb) with a window manager, as on a desktop.
# Usage: tools/with-x.sh COMMAND...
set -euo pipefail
if [ -z "${POMILO_IN_X:-}" ]; then
  export POMILO_IN_X=1
  # A desktop has a session bus. Without one, Qt's own bus users would make the
  # bus library start a bus by forking a helper, which a program built with
  # AddressSanitizer can hang in.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# The window manager is ready once it names its check window on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$@"

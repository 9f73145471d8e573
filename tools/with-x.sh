#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb) with a window manager, as on a
# desktop. Every call starts a new server on a display that no other server holds,
# so that calls can run side by side: the test run has one, and each real-window
# case of it one more.
# Usage: tools/with-x.sh COMMAND...   (a screen of 1280 x 1024 pixels, or of
# $POMILO_SCREEN, such as 3840x2160)
set -euo pipefail
# A desktop has a session bus. Without one, Qt's own bus users would make the bus
# library start a bus by forking a helper, which a program built with
# AddressSanitizer can hang in.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi

here=$(mktemp -d)
server=
wm=
stop() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$wm" ] || wait "$wm" 2>/dev/null || true
  [ -z "$server" ] || wait "$server" 2>/dev/null || true
  rm -rf "$here"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes the first free display itself (the socket it binds decides, so
# two servers starting at once never take the same one) and writes its number once
# it takes connections. It never resets: a server resets when its last client
# leaves, and a client that came at that moment could not connect.
# POMILO_SCREEN gives another size, as WIDTHxHEIGHT.
mkfifo "$here/display"
Xvfb -displayfd 3 -screen 0 "${POMILO_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$here/display" 2>"$here/server.log" &
server=$!
number=
read -r -t 60 number <"$here/display" || true
if [ -z "$number" ]; then
  echo "with-x.sh: the X server did not start:" >&2
  cat "$here/server.log" >&2
  exit 1
fi
export DISPLAY=:$number

openbox >"$here/wm.log" 2>&1 &
wm=$!
# The window manager is ready once it names its check window on the root window.
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 600); do
  managed && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
managed || { echo "with-x.sh: the window manager did not start:" >&2; cat "$here/wm.log" >&2; exit 1; }
status=0
"$@" || status=$?
exit "$status"

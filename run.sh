#!/usr/bin/env bash
# Builds Pomilo, installs it into dist/ and starts it there on the sample game
# library. Without a display it runs under Xvfb, saves a screenshot as
# dist/screenshot.png and ends.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
tools/install-packages.sh run

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target pomilo

# Installed as `cmake --install` installs it: the program folder dist/lib/pomilo
# holds the program and the games, nothing else that shows as a folder; the manual
# that About and Help open lies beside it in dist/share/pomilo/manual.
# What an earlier run installed; a package that tools/make-deb.sh left in dist/ stays.
rm -rf dist/bin dist/lib dist/share
cmake --install build/release --prefix "$PWD/dist" >/dev/null
cd dist/lib/pomilo

"$top"/tools/start-audio.sh || true
if [ -n "${DISPLAY:-}" ]; then
  exec ./pomilo
fi
"$top"/tools/with-x.sh bash -c '
  ./pomilo &
  pid=$!
  sleep 4
  import -window root "$0"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' "$top/dist/screenshot.png"
echo "Screenshot: dist/screenshot.png"

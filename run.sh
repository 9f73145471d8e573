#!/usr/bin/env bash
# Builds Pomilo and starts it on the sample game library in dist/. Without a
# display it runs under Xvfb, saves a screenshot as dist/screenshot.png and ends.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh run

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target pomilo

# The program folder: the program and the games, nothing else that shows as a folder.
rm -rf dist
mkdir dist
cp build/release/pomilo dist/
cp -r games/. dist/
cd dist

../tools/start-audio.sh || true
if [ -n "${DISPLAY:-}" ]; then
  exec ./pomilo
fi
../tools/with-x.sh bash -c '
  ./pomilo &
  pid=$!
  sleep 4
  import -window root screenshot.png
  kill "$pid"
  wait "$pid" 2>/dev/null || true
'
echo "Screenshot: dist/screenshot.png"

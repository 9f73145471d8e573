#!/usr/bin/env bash
# Refreshes the pictures of the manual (packaging/manual) from those that the test
# run has made of the real program (the real-window case "manual", which saves
# them in BUILD_DIR/screenshots/manual). Run that case first, e.g.:
#   tools/with-x.sh ctest --test-dir build/debug -R real_window_manual
# Usage: tools/update-manual-pictures.sh [BUILD_DIR]   (build/debug when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-build/debug}/screenshots/manual

# The run must have made every picture that the manual shows; once copied, a
# picture that no page shows fails the second check.
tests/manual_check.sh packaging/manual "$shots"
cp "$shots"/*.png packaging/manual/
tests/manual_check.sh packaging/manual
echo "Pictures of the manual refreshed from $shots; look at them before committing."

#!/usr/bin/env bash
# Writes the damaged corpus into a temporary folder and runs it through the
# program's picture and sound paths. Usage: damaged_corpus.sh RUNNER SOURCE_FOLDER
set -euo pipefail
runner=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$source/tools/make-damaged.py" "$source/games" "$work"
"$runner" "$work"

#!/usr/bin/env bash
# Checks the manual in MANUAL_DIR: every picture that its pages show must be a file
# in PICTURE_DIR (MANUAL_DIR itself when not given), every link to a place in a page
# must find that place, and MANUAL_DIR holds no picture that no page shows.
# Usage: manual_check.sh MANUAL_DIR [PICTURE_DIR]
set -euo pipefail
manual=$1
pictures=${2:-$1}
status=0
fail() {
  echo "$1" >&2
  status=1
}

pages=("$manual"/*.html)
[ -f "${pages[0]}" ] || { echo "no page in $manual" >&2; exit 1; }
named=$(grep -oh 'src="[^"]*"' "${pages[@]}" | sed 's/^src="//; s/"$//' | sort -u)
[ -n "$named" ] || fail "the manual shows no picture"
while read -r name; do
  [ -z "$name" ] || [ -s "$pictures/$name" ] || fail "missing picture: $pictures/$name"
done <<<"$named"

for page in "${pages[@]}"; do
  while read -r place; do
    [ -z "$place" ] || grep -q "id=\"$place\"" "$page" || fail "$(basename "$page") links to #$place, which it lacks"
  done < <(grep -oh 'href="#[^"]*"' "$page" | sed 's/^href="#//; s/"$//' | sort -u)
done

if [ "$pictures" = "$manual" ]; then
  for file in "$manual"/*.png; do
    [ -e "$file" ] || continue
    grep -qxF "$(basename "$file")" <<<"$named" || fail "no page shows $file"
  done
fi
exit $status

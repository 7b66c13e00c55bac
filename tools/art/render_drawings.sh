#!/usr/bin/env bash
# Usage: render_drawings.sh <clip-art folder> <drawing list> <output folder>
# Checks the drawings of the list (check_drawings.sh), then renders each, in parallel, into
# <output>/sprites/art/<id>.png fitted into a square of its size, and last writes
# <output>/rendered, the mark that every picture is there (the scenes take them graded).
# A list line is "<path in the clip-art folder> <id> <size in pixels>"; '#' starts a comment.
set -euo pipefail

root=$1
list=$2
out=$3
here=$(dirname "$0")

if ! command -v rsvg-convert >/dev/null; then
  echo "render_drawings: rsvg-convert is missing: install the Debian package librsvg2-bin" >&2
  exit 1
fi
if [ ! -d "$root" ]; then
  echo "render_drawings: $root is missing: install the Debian package openclipart-svg" >&2
  exit 1
fi
bash "$here/check_drawings.sh" "$root" "$list"

rm -rf "$out"
mkdir -p "$out/sprites/art"
grep -Ev '^[[:space:]]*(#|$)' "$list" | awk -v root="$root" -v out="$out/sprites/art" \
  '{ printf "%s/%s\n%d\n%s/%s.png\n", root, $1, $3, out, $2 }' |
  xargs -d '\n' -n 3 -P "$(nproc)" sh -c 'rsvg-convert -a -w "$1" -h "$1" "$0" -o "$2"'

touch "$out/rendered"

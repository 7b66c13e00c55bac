#!/usr/bin/env bash
# Usage: check_drawings.sh <clip-art folder> <drawing list>
# Refuses the drawings of the list that the game may not use: a drawing must exist, lie outside
# logos/ (trademarks), carry public-domain licence metadata (cc:license) of its own, and hold no
# <text> and no embedded <image>. Prints one line per refused drawing; exits 1 if any is refused.
set -euo pipefail

root=$1
list=$2
refused=0

refuse() {
  echo "refused drawing $1: $2" >&2
  refused=1
}

while read -r path id size rest; do
  case "$path" in ''|'#'*) continue ;; esac
  file="$root/$path"
  if [[ "$path" == logos/* || "$path" == */logos/* ]]; then
    refuse "$path" "logos are trademarks"
  elif [ ! -f "$file" ]; then
    refuse "$path" "no such file"
  elif ! grep -Eq 'cc:license[^>]*rdf:resource="[^"]*(PublicDomain|publicdomain)' "$file"; then
    refuse "$path" "its licence metadata is not public domain"
  elif grep -Eq '<(svg:)?text[ >/]' "$file"; then
    refuse "$path" "it holds text"
  elif grep -Eq '<(svg:)?image[ >/]' "$file"; then
    refuse "$path" "it holds an embedded image"
  fi
done < "$list"
exit $refused

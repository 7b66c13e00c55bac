#!/usr/bin/env bash
# Sets up a Debian machine, builds the game in release mode and runs it on the sample pack.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF

if [ ! -f "$build/done.yay" ]; then
  echo "Built everything. The game is not runnable yet: the program's entry and the sample pack come in later work."
  exit 0
fi
exec "$build/ostrel" "$@"

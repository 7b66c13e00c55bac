#!/usr/bin/env bash
# Sets up a Debian machine, builds the game in release mode and runs it on the sample pack.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$build"

if [ ! -f "$build/done.yay" ]; then
  echo "Built everything. The game is not runnable yet: the program's entry and the sample pack come in later work."
  exit 0
fi
exec "$build/ostrel" "$@"

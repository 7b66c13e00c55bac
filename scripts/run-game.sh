#!/usr/bin/env bash
# Sets up a Debian machine, builds the game in release mode and runs it on the sample pack.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF

# The pack "done.yay" lies beside the executable, where the game looks for it.
exec "$build/ostrel" "$@"

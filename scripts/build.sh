#!/usr/bin/env bash
# Usage: scripts/build.sh <build folder> <cmake options>...
# Sets up the machine, then configures (Ninja, ccache) and builds the given folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=$1
shift
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"

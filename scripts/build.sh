#!/usr/bin/env bash
# Usage: scripts/build.sh <build folder> <cmake options>...
# Sets up the machine, then configures (Ninja, ccache) and builds the given folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=$1
shift
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The compiler writes the dependency file anyway (Ninja asks for it), so ccache reads the headers
# from it instead of running the preprocessor once more for every source it has not seen.
export CCACHE_DEPEND=1
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"

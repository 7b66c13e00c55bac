#!/usr/bin/env bash
# Builds the audio tests and the software Direct3D 9 device's tests with ThreadSanitizer (in
# build/tsan) and runs the tests of the threads under it: the music thread's, and the drawing
# threads' of the device's draw queue. ThreadSanitizer cannot share a build with
# AddressSanitizer, so this is a build of its own; it is not part of the continuous integration
# run.
# Arguments go to CTest, for example: bash scripts/run-tsan.sh -R Race
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build/tsan
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DOSTREL_TSAN=ON -DOSTREL_TESTS=ON -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$build" --target engine_audio_tests platform_d3d9_tests

# Any report fails the test that caused it. Qt's and OpenAL Soft's own code is not built with
# ThreadSanitizer; the suppressions name only their internals.
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" \
  -R '^(engine/audio/Music|platform/d3d9/(DrawQueueTest|EquivalentPathsTest))' \
  --output-on-failure -j 4 "$@"

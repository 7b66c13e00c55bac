#!/usr/bin/env bash
# Sets up a Debian machine, builds the test configuration (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite with CTest. No test runs the
# benchmarks, so they are left out here: scripts/run-bench.sh builds them in release mode.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DOSTREL_SANITIZE=ON -DOSTREL_TESTS=ON -DOSTREL_BENCH=OFF

source scripts/runtime-dir.sh
export ASAN_OPTIONS="detect_leaks=1"
# Allocation stacks are unwound in full (the script library's frames have no frame pointers, and a
# suppression names a frame inside it) but kept to 16 frames: unwinding is most of a test's time.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0:malloc_context_size=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One X server for the whole run: the tests below tests/x11 need one, the rest run offscreen.
xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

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
# Allocation stacks are walked by frame pointers (the sanitizer's fast unwinder) and kept to 16
# frames. The unwinder that reads the libraries' unwind tables was most of a test's time; the test
# mains make the libraries' lasting tables before the leak checker watches, so that no suppression
# needs a frame inside a library built without frame pointers.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:malloc_context_size=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One X server for the whole run: the tests below tests/x11 need one, the rest run offscreen.
xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

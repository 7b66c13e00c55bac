#!/usr/bin/env bash
# Sets up a Debian machine, builds the benchmarks in release mode and runs them, the OpenGL one
# under Xvfb. Each program prints Google Benchmark's table, then its ratios: a subject's frames
# per second over a reference's drawing the same quads (above 1: the subject is faster), or one
# time over another. Arguments go to every benchmark, e.g. --benchmark_filter=Sprites.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=ON

export QT_QPA_PLATFORM=offscreen
# The render programs time frames drawn as fast as they can be: the frame loop and the software
# device's presents unpaced (the game itself draws one frame a refresh of the screen).
export OSTREL_UNPACED=1
# Without arguments: five repetitions of each benchmark in random order, so that the subjects and
# the references take turns and a machine whose speed drifts during the run moves both alike;
# the ratios are taken from the medians.
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
         --benchmark_min_time=0.3
fi
for bench in "$build"/bench/*_bench; do
  echo "== $(basename "$bench")"
  if [ "$(basename "$bench")" = opengl_bench ]; then
    # OpenGL needs an X server: Xvfb, where Mesa draws with its software rasteriser.
    xvfb-run -a -s '-screen 0 1280x1024x24' "$bench" "$@"
  else
    "$bench" "$@"
  fi
done

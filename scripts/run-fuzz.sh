#!/usr/bin/env bash
# Usage: scripts/run-fuzz.sh [seconds per target] [target...]
#
# Builds the fuzz configuration in build/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the regular build is not touched), makes the seed corpus from the
# game's content and the test fixtures, and runs each named target (every target when none is
# named) for the given time, 60 s by default, one after another.
#
# Each target grows its working corpus in build/fuzz/corpus/<target>/, kept from run to run, so
# a later, longer run goes on from there. An input that crashes, hangs (over 10 s), or runs
# over 2 GB lands in build/fuzz/findings/<target>/; the script then fails. A finding that is
# fixed goes, minimised (fuzz_<target> -minimize_crash=1 <file>), into tests/fuzz/corpus/<target>/,
# which the regular test suite replays.
#
# OSTREL_FUZZ_JOBS sets the build's parallel jobs (4 by default), OSTREL_FUZZ_PARALLEL how many
# targets run at once (1 by default); OSTREL_FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build/fuzz

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$build" -j "${OSTREL_FUZZ_JOBS:-4}" --target fuzzers game_pack

# Copies the files that exist into the seed folder of the target.
seed() {
  local target=$1
  shift
  mkdir -p "$seeds/$target"
  local file
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$seeds/$target/"
  done
  return 0
}

# The file stored as the scrambled device writes it: byte i plus i, modulo 256.
scramble() {
  perl -e 'local $/; my $d = <STDIN>; my $i = 0;
           $d =~ s/(.)/chr((ord($1) + $i++) % 256)/gse; print $d' <"$1" >"$2"
}

# The seeds: the game's content as the build stages it, and the test fixtures.
content=$build/game_pack_staging
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
shopt -s nullglob
seed sprite_file $(ls "$content"/xml/sprites/*.xml | grep -v '_caches\.xml$')
seed sprite_cache "$content"/xml/sprites/*_caches.xml
seed font "$content"/fonts/*.xml
seed language_list "$content"/xml/languages.xml
seed string_table "$content"/xml/strings_*.xml
seed widget_file "$content"/xml/widgets/*.xml
seed particle_file "$content"/xml/particles/*.xml
seed path_file "$content"/xml/final_battle/*.xml
seed constants_file "$content"/xml/runtime_constants.xml
seed settings_file "$content"/xml/runtime_constants.xml
seed file_list "$content"/xml/{sprite_caches,widgets,font_list,particles,final_battle_paths}.xml \
  tests/fixtures/*/xml/*.xml
seed tracker_file
seed scrambled_file
for file in "$content"/xml/{languages,font_list,particles}.xml; do
  scramble "$file" "$seeds/scrambled_file/$(basename "$file")"
done
seed zip_pack "$build/done.yay"
for fixture in tests/fixtures/*/; do
  (cd "$fixture" && cmake -E tar cf "$OLDPWD/$seeds/zip_pack/$(basename "$fixture").zip" --format=zip .)
done
seed image $(find "$content" -name '*.png' -size -16k | sort | head -n 24)
seed sound_infos "$content"/xml/sounds.xml
seed ogg_effect $(find "$content"/sounds -name '*.ogg' -size -12k | sort)
seed engine_config
seed player_file
seed story_file "$content"/xml/story.xml
seed script_infos "$content"/xml/script_infos.xml
seed level_file "$content"/xml/widgets/level_*.xml
seed use_item_scan "$content"/xml/widgets/level_*.xml
seed script "$content"/scripts/*.js "$content"/scripts/story/*.js
seed level_list "$content"/xml/levels.xml
seed world_file "$content"/xml/levels/*.xml
seed categories_file "$content"/xml/categories.xml
seed use_items_file "$content"/xml/use_items.xml
seed sound_cache_list "$content"/xml/sound_cache.xml
seed sound_cache "$seeds"/ogg_effect/*.ogg

export QT_QPA_PLATFORM=offscreen
source scripts/runtime-dir.sh
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
# The fuzz runs unwind allocation stacks the fast way; tests/fuzz/lsan.supp covers what that hides.
cat tests/lsan.supp tests/fuzz/lsan.supp >"$build/lsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/$build/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    targets+=("${program##*/fuzz_}")
  done
fi

# Runs one target and notes its exit status beside its log.
run_target() {
  local target=$1
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  echo "run-fuzz: $target for $seconds s"
  # The first folder receives the new inputs; the seeds and the kept corpus are only read. An
  # input of up to 256 KB holds a chain of some 4,000 widget definitions, or elements nested to
  # the XML reader's limit: past every nesting limit of the loaders, which the kept corpus
  # reaches from the start.
  local status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
    ${OSTREL_FUZZ_FLAGS:-} "$build/corpus/$target" "$seeds/$target" \
    "tests/fuzz/corpus/$target" >"$build/findings/$target.log" 2>&1 || status=$?
  echo "$status" >"$build/findings/$target.status"
  echo "run-fuzz: $target ended with status $status:" \
    "$(grep -E '^stat::number_of_executed_units' "$build/findings/$target.log" || true)"
}

# OSTREL_FUZZ_PARALLEL targets run at once (1 by default).
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${OSTREL_FUZZ_PARALLEL:-1}" ]; do
    wait -n || true
  done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  [ "$(cat "$build/findings/$target.status")" = 0 ] || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzz: findings in: ${failed[*]} (see $build/findings/)"
  exit 1
fi
echo "run-fuzz: every target ran clean"

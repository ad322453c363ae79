#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) into build-fuzz/ and
# feeds each one inputs grown from its corpus in fuzz/corpus/NAME.
#
#   fuzz/run.sh                      a short run of FUZZ_RUNS inputs a target (default 3000), as CI does
#   FUZZ_SECONDS=600 fuzz/run.sh     each target for that many seconds instead
#   fuzz/run.sh scene level          only the targets named (scene-text, level, scene, store, prefab, replay)
#
# Inputs that crash, leak or hang are kept in build-fuzz/findings/ and fail the run; the inputs
# found on the way go to build-fuzz/grown/NAME (copy good ones into the corpus to keep them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${BUILD_DIR:-build-fuzz}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene-text level scene store prefab replay)

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGOLDEN_HOUR_FUZZ=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz-}" >"$dir/build.log" 2>&1 ||
  { tail -n 40 "$dir/build.log"; exit 1; }

if [ -n "${FUZZ_SECONDS:-}" ]; then
  limit=(-max_total_time="$FUZZ_SECONDS")
else
  limit=(-runs="${FUZZ_RUNS:-3000}" -seed=1)
fi
mkdir -p "$dir/findings"
for t in "${targets[@]}"; do
  mkdir -p "$dir/grown/$t"
  echo "fuzz $t: ${limit[*]}"
  # A scene that takes seconds to load, or a gigabyte to hold, is a fault in its own right; the
  # prefab target, whose inputs multiply through one another, is held to 768 MB (the fuzzer and
  # its sanitizers settle near 400 MB by themselves), so that the next file that asks for far
  # more than its size is found.
  rss=2048
  [ "$t" = prefab ] && rss=768
  "$dir/fuzz/fuzz-$t" "${limit[@]}" -timeout=10 -rss_limit_mb=$rss -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$t-" "$dir/grown/$t" "fuzz/corpus/$t" 2>"$dir/fuzz-$t.log" ||
    { tail -n 60 "$dir/fuzz-$t.log"; echo "fuzz $t: FAILED, the input is in $dir/findings/"; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done" "$dir/fuzz-$t.log" | tr '\n' ' '
  echo
done

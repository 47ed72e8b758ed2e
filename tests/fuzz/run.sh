#!/usr/bin/env bash
# Builds the fuzz targets and runs each for its share of FUZZ_SECONDS (60 in all by
# default) on a copy of its seed corpus. Fails on a crash, a sanitizer report or an oracle
# mismatch (the targets abort).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${FUZZ_BUILD_DIR:-$here/../../build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
targets=(fuzz_number_field fuzz_two_decimal)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

for target in "${targets[@]}"; do
  corpus="$build/corpus/${target#fuzz_}"
  mkdir -p "$corpus"
  cp -n "$here/corpus/${target#fuzz_}/"* "$corpus/"
  echo "== $target for $((seconds / ${#targets[@]})) s"
  (cd "$build" && "./$target" -max_total_time=$((seconds / ${#targets[@]})) -max_len=256 -print_final_stats=1 "$corpus")
done
echo "fuzzing found nothing"

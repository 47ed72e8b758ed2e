#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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

# Texts of thousands of digits, around the 4933 where the mantissa's whole number leaves the
# extended range. libFuzzer does not grow short seeds that far by itself.
repeat() { local s; printf -v s '%*s' "$2" ''; printf '%s' "${s// /$1}"; }
long_seeds() {
  local into="$1"
  repeat 9 4930 > "$into/long_fits"
  repeat 9 4940 > "$into/long_overflows"
  { printf '0.'; repeat 0 5000; printf '1e5000'; } > "$into/long_fraction"
  { printf ' -1'; repeat 0 4000; printf 'E-3990'; } > "$into/long_with_exponent"
  { repeat 1 5000; printf 'x'; } > "$into/long_malformed"
}

for target in "${targets[@]}"; do
  corpus="$build/corpus/${target#fuzz_}"
  mkdir -p "$corpus"
  cp -n "$here/corpus/${target#fuzz_}/"* "$corpus/"
  max_len=256
  if [ "$target" = fuzz_number_field ]; then
    long_seeds "$corpus"
    max_len=20000
  fi
  echo "== $target for $((seconds / ${#targets[@]})) s"
  (cd "$build" && "./$target" -max_total_time=$((seconds / ${#targets[@]})) -max_len=$max_len -len_control=0 \
    -print_final_stats=1 "$corpus")
done
echo "fuzzing found nothing"

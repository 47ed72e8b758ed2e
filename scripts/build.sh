#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# build.sh [--complete] DIR TARGETS [CMAKE ARGUMENT...]: configures the build tree DIR as
# configure.sh does, then builds the targets named in TARGETS (words; "all" for everything),
# JOBS at a time (default: one a processor).
#
# One build of a tree at a time: two makes in one checkout at once (a second `make run` while
# the first still builds) would configure and write the same files under each other, and
# both fail. The later one waits for the earlier, then finds the tree configured and built.
set -euo pipefail
cd "$(dirname "$0")/.."

complete=()
if [ "$1" = --complete ]; then
  complete=(--complete)
  shift
fi
dir=$1
targets=$2
shift 2
# CMake cannot build in a path with a newline, a double quote, a backslash, "#", ";", "$(" or
# "${" in it: its makefiles or its own scripts read them.
path=$dir
[[ $path = /* ]] || path=$PWD/$dir
# shellcheck disable=SC2016 # "$(" and "${" are the characters themselves
if [[ $path = *[$'\n'\"\\#\;]* || $path = *'$('* || $path = *'${'* ]]; then
  # shellcheck disable=SC2016 # the same
  printf 'The build folder %q cannot be used: CMake builds in no path that holds a newline, ", \\, #, ;, $( or ${\n' "$dir" >&2
  exit 1
fi
mkdir -p "$dir"
exec 9>"$dir/vindrel-build.lock"
flock -n 9 || {
  echo "Waiting for the other build of $dir to end"
  flock 9
}
bash scripts/configure.sh "${complete[@]}" "$dir" "$@"
# shellcheck disable=SC2086 # the targets are words
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target $targets

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# configure.sh [--complete] DIR [CMAKE ARGUMENT...]: configures the build tree DIR with these
# arguments, unless its last configure succeeded with the same arguments and the same
# compiler (CXX) and, with --complete, left no part of the project out for want of what it
# needs (a user may have installed it since).
#
# A failed configure leaves a cache behind (a compiler that does not exist, another Qt), and
# settings given later (a build type, warnings as errors) differ from the cached ones: both
# configure afresh, so that fixing the cause and running the command again is all a user
# does. Objects whose flags stay the same are not rebuilt. Between these, CMake reconfigures by
# itself when the project's CMake files change.
set -euo pipefail
cd "$(dirname "$0")/.."

complete=
if [ "$1" = --complete ]; then
  complete=yes
  shift
fi
dir="$1"
shift
settings="$(printf '%q ' "$@")CXX=${CXX:-}"
stamp="$dir/vindrel-configured-with"
left_out="$(cat "$dir/vindrel-left-out" 2>/dev/null || true)"
if [ "$(cat "$stamp" 2>/dev/null)" = "$settings" ]; then
  [ -n "$complete" ] && [ -n "$left_out" ] || exit 0
  echo "Configuring again for what the last configure left out: $left_out"
fi
rm -f "$stamp"
cmake --fresh -S . -B "$dir" "$@"
printf '%s\n' "$settings" > "$stamp"

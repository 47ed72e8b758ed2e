#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make bench-windows`, as root on an amd64 Debian 12 machine that is otherwise idle: the
# start-up of vindrel.exe under wine, to both windows mapped, against the Windows build of the
# start-up's reference (a plain Qt program with the program's widgets and text) with the same
# Qt, launched in turns on a private Xvfb by the Linux build's vindrel_bench.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/windows-build.sh
source scripts/windows-build.sh
host_build="${BUILD_DIR:-build}"

build_for_windows "vindrel reference_panel"
JOBS="$jobs" bash scripts/build.sh "$host_build" vindrel_bench -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"

# A wine of its own, made before the bench starts its display and left to end: wine keeps the
# display its first program had for as long as it runs. The bench's first launch, uncounted,
# starts it again there, and the launches follow each other closely enough to keep it running.
export WINEPREFIX="$build/wine-bench"
wineboot --init
wineserver -w
status=0
VINDREL_EXE="$build/app/vindrel.exe" REFERENCE_PANEL_EXE="$build/bench/reference_panel.exe" \
  "$host_build/bench/vindrel_bench" wine_startup || status=1
wineserver -k || true
exit $status

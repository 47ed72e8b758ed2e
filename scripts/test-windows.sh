#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make test-windows`, as root on an amd64 Debian 12 machine: builds the program and its tests
# for 64-bit Windows with Debian's MinGW-w64 compiler, against Qt built for it from Debian's
# source (scripts/build-qt-mingw.sh, kept in /var/cache/vindrel), and runs the tests under
# wine on Qt's offscreen platform, as `make test` does on Linux.
#
# Not built for Windows: the tests that check the arithmetic against MPFR, which Debian has
# not for MinGW. Not run: the test that starts the program as a second process and watches
# how it ends (tst_program_end), which is a matter of the Linux desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${WINDOWS_BUILD_DIR:-build-windows}")"
jobs="${JOBS:-$(nproc)}"
# As the Makefile has it: CI=true builds with warnings as errors.
werror=$([[ ${CI:-} == true || ${CI:-} == 1 ]] && echo ON || echo OFF)

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "make test-windows runs as root: it installs MinGW-w64 and wine, and keeps Qt in /var/cache/vindrel."
[ "$(dpkg --print-architecture)" = amd64 ] || fail "make test-windows builds on amd64 Debian."
bash scripts/install-deps.sh test
bash scripts/install-deps.sh windows
qt=$(bash scripts/build-qt-mingw.sh)

bash scripts/configure.sh "$build" -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DVINDREL_QT_MINGW="$qt" \
  -DVINDREL_BENCH=OFF -DVINDREL_E2E=OFF
cmake --build "$build" -j "$jobs"

# A wine of its own in the build folder, quiet; the programs find Qt's DLLs and MinGW's
# runtime (libstdc++, libgcc, winpthread) through wine's PATH, and Qt's plugins.
export WINEPREFIX="$build/wine" WINEDEBUG=-all
export WINEPATH="Z:$qt/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH="Z:$qt/plugins"
# Qt's offscreen platform on Windows reads its fonts from one folder rather than from
# fontconfig: the panel's font, and DejaVu Sans as the fallback, as on Linux.
fonts="$build/fonts"
mkdir -p "$fonts"
ln -sf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$fonts/"
export QT_QPA_FONTDIR="Z:$fonts"
wineboot --init
(cd "$build" && ctest --output-on-failure -j "$jobs" -E '^tst_program_end$')

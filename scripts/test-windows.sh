#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make test-windows`, as root on an amd64 Debian 12 machine: builds the program and its tests
# for 64-bit Windows with Debian's MinGW-w64 compiler, against Qt built for it from Debian's
# source (scripts/build-qt-mingw.sh, kept in /var/cache/vindrel); runs the tests under wine on
# Qt's offscreen platform, as `make test` does on Linux; makes the zip a Windows user unpacks
# and the installer; and runs vindrel.exe under wine on a real X server beside the Linux
# program, the zip unpacked and the installer installed, upgraded and removed
# (tests/e2e/test_windows.py).
#
# Not built for Windows: the tests that check the arithmetic against MPFR, which Debian has
# not for MinGW. Not run: the test that starts the program as a second process and watches
# how it ends (tst_program_end), which is a matter of the Linux desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/windows-build.sh
source scripts/windows-build.sh

host_build="${BUILD_DIR:-build}"

build_for_windows all
(cd "$build" && cpack -B "$build/package" >/dev/null)
cmake --build "$build" --target msi >/dev/null
# An installer of a lower version, from the same files, for the upgrade check.
older_msi="$build/package/older/Vindrel-0.9-windows-x86_64.msi"
bash packaging/windows/make-msi.sh "$build/packaging/windows/folder" 0.9 "$build/app/vindrel.ico" \
  "$build/packaging/windows/Vindrel.wxs" "$older_msi"
# Of the Linux build, what the comparison needs.
JOBS="$jobs" bash scripts/build.sh "$host_build" "vindrel model_picture" -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"

# Wines of their own in the build folder: one for the tests on Qt's offscreen platform, one for
# the program on the desktop. wine passes no QT_ variable from the environment into its
# programs, so the tests' platform is set in their wine's own environment, and with it the one
# folder of fonts that the offscreen platform on Windows reads (rather than fontconfig): the
# panel's font, and DejaVu Sans as the fallback, as on Linux.
fonts="$build/fonts"
mkdir -p "$fonts"
ln -sf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$fonts/"
export WINEPREFIX="$build/wine-offscreen"
wineboot --init
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "Z:$fonts" /f >/dev/null
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" -E '^tst_program_end$') || status=1
wineserver -k || true

# Made, and left to end, before the tests start wine on their own display: wine keeps the
# display its first program had for as long as it runs.
export WINEPREFIX="$build/wine-desktop"
wineboot --init
wineserver -w
zip=$(echo "$build"/package/Vindrel-*-windows-x86_64.zip)
msi=$(echo "$build"/package/Vindrel-*-windows-x86_64.msi)
VINDREL="$(cat "$host_build/vindrel-location")" VINDREL_EXE="$build/app/vindrel.exe" VINDREL_ZIP="$zip" \
  VINDREL_MSI="$msi" VINDREL_OLDER_MSI="$older_msi" \
  MODEL_PICTURE="$host_build/tests/model_picture" python3 tests/e2e/test_windows.py || status=1
wineserver -k || true
exit $status

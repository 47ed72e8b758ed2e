# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by scripts/test-windows.sh and scripts/bench-windows.sh, as root on an amd64 Debian 12
# machine: installs MinGW-w64 and wine, makes Qt for MinGW (kept in /var/cache/vindrel), and
# defines build_for_windows TARGETS, which builds them in $build for 64-bit Windows (of the
# benchmarks, only the start-up's reference). Sets
# build, jobs, werror and qt, and wine's variables for programs that find Qt's DLLs and MinGW's
# runtime (libstdc++, libgcc, winpthread) through wine's PATH; Qt finds its plugins beside its
# DLLs.

build="$(realpath -m "${WINDOWS_BUILD_DIR:-build-windows}")"
jobs="${JOBS:-$(nproc)}"
# As the Makefile has it: CI=true builds with warnings as errors.
werror=$([[ ${CI:-} == true || ${CI:-} == 1 ]] && echo ON || echo OFF)

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "The Windows build runs as root: it installs MinGW-w64 and wine, and keeps Qt in /var/cache/vindrel."
[ "$(dpkg --print-architecture)" = amd64 ] || fail "The Windows build is made on amd64 Debian."
bash scripts/install-deps.sh test
bash scripts/install-deps.sh windows
qt=$(bash scripts/build-qt-mingw.sh)

build_for_windows() {
  JOBS="$jobs" bash scripts/build.sh "$build" "$1" -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DVINDREL_QT_MINGW="$qt" \
    -DVINDREL_QT_DEBIAN_SOURCE="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" -DVINDREL_BENCH=ON -DVINDREL_E2E=OFF
}

export WINEDEBUG=-all
export WINEPATH="Z:$qt/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"

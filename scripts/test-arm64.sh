#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make test-arm64`, as root on an amd64 Debian 12 machine: builds the program and its tests
# for arm64 against an arm64 Debian 12 root, runs the tests through qemu-user, and compares
# the arm64 program with the amd64 one on one desktop.
#
# The root is made with mmdebstrap (about 10 minutes) and kept in ARM64_ROOT, outside the
# clone, so that later runs, other clones and CI use it again (scripts/cached-folder.sh).
# It is made anew when the list of its packages changes.
set -euo pipefail
cd "$(dirname "$0")/.."

root="$(realpath -m "${ARM64_ROOT:-/var/cache/vindrel/arm64-bookworm}")"
build="${ARM64_BUILD_DIR:-build-arm64}"
host_build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
# As the Makefile has it: CI=true builds with warnings as errors.
werror=$([[ ${CI:-} == true || ${CI:-} == 1 ]] && echo ON || echo OFF)
# What the cross build links against, and what the tests need at run time.
root_packages=(qt6-base-dev qt6-qpa-plugins libxcb1-dev libmpfr-dev g++ fonts-liberation2 fonts-dejavu-core)
recipe="bookworm arm64 ${root_packages[*]}"

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "make test-arm64 runs as root: it mounts binfmt_misc and makes an arm64 root."
[ "$(dpkg --print-architecture)" = amd64 ] || fail "make test-arm64 checks arm64 from an amd64 machine; on arm64 itself, run make test."
bash scripts/install-deps.sh test
bash scripts/install-deps.sh arm64

# The kernel hands arm64 programs to qemu. A container may not have binfmt_misc mounted.
binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
grep -qx enabled "$binfmt/qemu-aarch64" 2>/dev/null || update-binfmts --enable qemu-aarch64

# shellcheck source=scripts/cached-folder.sh
source scripts/cached-folder.sh
cached_folder "$root" "$recipe" mmdebstrap --arch=arm64 --variant=apt --include="$(IFS=,; echo "${root_packages[*]}")" bookworm

# The arm64 build, and of the amd64 build what the comparison needs. The arm64 build is made
# as a packager makes it, with CMake's Release type and the fortify level 3 of Ubuntu's and
# Fedora's toolchains, so that GCC 12 checks all the code in that build too; its benchmarks
# are built but not run, since they would measure this machine, not an arm64 one.
JOBS="$jobs" bash scripts/build.sh "$build" all -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3 \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DVINDREL_ARM64_ROOT="$root"
JOBS="$jobs" bash scripts/build.sh "$host_build" "vindrel model_picture" -DVINDREL_WERROR="$werror" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"

# Every arm64 program, started by the tests or by the kernel, finds its loader, libraries and
# Qt plugins in the root; amd64 programs pass over the arm64 plugins.
export QEMU_LD_PREFIX="$root" QT_PLUGIN_PATH="$root/usr/lib/aarch64-linux-gnu/qt6/plugins"
export VINDREL_START_SECONDS=60
# Not run here: how the project is built and packaged (label packaging: the front door builds
# for the machine it runs on, the package's dependencies come from the dpkg of the machine that
# builds it), the Wayland session (the root has no Qt Wayland plugin) and the scaled desktops
# (Qt's own scaling, as on amd64); these are checked natively.
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --label-exclude packaging -E '^e2e_(wayland|scaled_desktop)$') || status=1

VINDREL="$(cat "$host_build/vindrel-location")" VINDREL_ARM64="$(cat "$build/vindrel-location")" \
  MODEL_PICTURE="$host_build/tests/model_picture" python3 tests/e2e/test_arm64.py || status=1
exit $status

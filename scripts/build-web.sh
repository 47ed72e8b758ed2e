#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make web`, as root on an amd64 Debian 12 machine: builds the program for web browsers with
# Debian's emscripten, against Qt built for them from Debian's source (scripts/build-qt-wasm.sh,
# kept in /var/cache/vindrel), and puts the page in WEB_BUILD_DIR/site (build-web/site): one
# folder of static files for any web server. The folder's path is the last line it prints.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${WEB_BUILD_DIR:-build-web}")"
# As the Makefile has it: CI=true builds with warnings as errors.
werror=$([[ ${CI:-} == true || ${CI:-} == 1 ]] && echo ON || echo OFF)

qt=$(bash scripts/build-qt-wasm.sh)
# shellcheck source=scripts/emscripten-env.sh
source scripts/emscripten-env.sh
JOBS="${JOBS:-$(nproc)}" bash scripts/build.sh "$build" vindrel -DVINDREL_WERROR="$werror" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" -DQT_HOST_PATH=/usr \
  -DVINDREL_QT_DEBIAN_SOURCE="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" \
  -DBUILD_TESTING=OFF -DVINDREL_BENCH=ON -DVINDREL_E2E=OFF
rm -rf "$build/site"
cmake --install "$build" --prefix "$build/site" >/dev/null
bash scripts/compress-site.sh "$build/site" "$build/compressed/site"
echo "$build/site"

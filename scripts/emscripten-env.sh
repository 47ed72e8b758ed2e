# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that build for web browsers, as root: what Debian's emscripten needs
# around it, and what Qt's CMake files look for.
#
# Its JavaScript optimiser loads acorn from Debian's node modules, where the machine's node may
# not look. Qt finds emscripten through an emsdk's folder (EMSDK), whose .emscripten names the
# folder of emcc within it, and asks that emcc for its version; Debian's emscripten has no such
# folder, so one is kept in /var/cache/vindrel that leads to it.
export NODE_PATH=/usr/share/nodejs EMSCRIPTEN=/usr/share/emscripten
export EMSDK=/var/cache/vindrel/emsdk
mkdir -p "$EMSDK/emscripten"
ln -sfn /usr/bin/emcc "$EMSDK/emscripten/emcc"
ln -sfn "$EMSCRIPTEN/cmake" "$EMSDK/emscripten/cmake"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$EMSDK/.emscripten"
# The toolchain file of Debian's emscripten, which Qt's own chains to.
emscripten_toolchain=$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake

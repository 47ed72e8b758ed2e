#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make bench-web` [--quick], as root on an amd64 Debian 12 machine: builds the page
# (scripts/build-web.sh) and the floor it is weighed against, a plain Qt Widgets program built
# against the same Qt (bench/web_floor.cpp), and compares their sizes and load times in
# Debian's headless chromium (bench/web_bench.py).
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${WEB_BUILD_DIR:-build-web}")"
site=$(bash scripts/build-web.sh | tail -n 1)
bash scripts/install-deps.sh web-test
# shellcheck source=scripts/emscripten-env.sh
source scripts/emscripten-env.sh
cmake --build "$build" --target web_floor
floor="$build/floor-site"
rm -rf "$floor"
mkdir -p "$floor"
cp "$build"/bench/{web_floor.html,web_floor.js,web_floor.wasm,qtloader.js} "$floor"
bash scripts/compress-site.sh "$floor" "$build/compressed/floor"
/usr/bin/python3 bench/web_bench.py "$site" "$floor" "$@"

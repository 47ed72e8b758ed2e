#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make test-web`, as root on an amd64 Debian 12 machine: builds the page (scripts/build-web.sh)
# and the Linux build's model of the drawing rules, and drives the page in Debian's headless
# chromium beside that model (tests/e2e/test_web.py), and the page around the program
# (tests/e2e/test_web_page.py).
set -euo pipefail
cd "$(dirname "$0")/.."

site=$(bash scripts/build-web.sh | tail -n 1)
bash scripts/install-deps.sh test
bash scripts/install-deps.sh web-test
# As the Makefile has it: CI=true builds with warnings as errors.
werror=$([[ ${CI:-} == true || ${CI:-} == 1 ]] && echo ON || echo OFF)
host_build="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}" bash scripts/build.sh "$host_build" model_picture -DVINDREL_WERROR="$werror" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# Debian's Python, which has the packages that drive chromium and read its pictures.
model="$(realpath "$host_build/tests/model_picture")"
cd tests/e2e
SITE="$site" MODEL_PICTURE="$model" /usr/bin/python3 -m unittest -v test_web test_web_page

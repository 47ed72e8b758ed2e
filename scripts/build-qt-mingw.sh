#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# build-qt-mingw.sh: builds Qt for 64-bit Windows with Debian's MinGW-w64 compiler, from
# Debian's own qt6-base source at the version of the build machine's Qt tools (moc, rcc, uic
# run from there), and prints the folder it is installed in. As root on Debian 12 amd64.
#
# Only what the program and its tests use: Core, Gui, Widgets and Test, and the windows and
# offscreen platforms, optimised as Qt optimises its releases (about 75 CPU-minutes). It is
# kept in /var/cache/vindrel/qt6-mingw-KEY, KEY naming the Qt version and a hash of how it is
# built, so a run finds what an earlier run made and builds nothing (scripts/cached-folder.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "build-qt-mingw.sh runs as root: it installs the compiler and keeps Qt in /var/cache/vindrel."
[ "$(dpkg --print-architecture)" = amd64 ] || fail "build-qt-mingw.sh builds on amd64 Debian."

compiler=(g++-mingw-w64-x86-64-posix)
missing=()
for p in "${compiler[@]}" dpkg-dev qt6-base-dev-tools qt6-base-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q ' ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's version, e.g. 6.4.2+dfsg-10, and Qt's, 6.4.2.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${debian_version%%+*}
flags=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  # Debian's source leaves out the Wintab headers that tablet input on Windows needs.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_accessibility=ON
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  # No OpenGL, also not the run-time choice of it (dynamicgl) that the windows platform
  # otherwise builds in and that does not build without OpenGL.
  -DINPUT_opengl=no
  -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF
  # The DirectWrite 3 font database is built only with Direct2D, but the windows platform asks
  # for it whenever the feature is on: without this it does not link.
  -DFEATURE_directwrite3=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_gui=ON
  -DFEATURE_widgets=ON
)
tools_hash=$(cat scripts/build-qt-mingw.sh scripts/make-qt-mingw.sh cmake/mingw-w64-x86_64.cmake cmake/CrossFromDebian.cmake | sha256sum | cut -c1-16)
recipe="qt6-base=$debian_version ${flags[*]} scripts $tools_hash"
key="$qt_version-$(printf '%s' "$recipe" | sha256sum | cut -c1-12)"
prefix=/var/cache/vindrel/qt6-mingw-$key

# shellcheck source=scripts/cached-folder.sh
source scripts/cached-folder.sh
cached_folder "$prefix" "$recipe" bash scripts/make-qt-mingw.sh "$debian_version" "${flags[@]}" >&2
echo "$prefix"

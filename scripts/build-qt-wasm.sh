#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# build-qt-wasm.sh: builds Qt for web browsers (WebAssembly) with Debian's emscripten, from
# Debian's own qt6-base source at the version of the build machine's Qt tools (moc, rcc, uic
# run from there), and prints the folder it is installed in. As root on Debian 12 amd64.
#
# Only what the program uses: Core, Gui, Widgets and the browser's platform, without the widgets,
# dialogs, formats and fonts that it has no use for, optimised for size (every byte of it is
# fetched by every visit to the page), with C++ exceptions, which the program's handlers are
# guarded with. It is kept
# in /var/cache/vindrel/qt6-wasm-KEY, KEY naming the Qt version and a hash of how it is built,
# so a run finds what an earlier run made and builds nothing (scripts/cached-folder.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "build-qt-wasm.sh runs as root: it installs emscripten and keeps Qt in /var/cache/vindrel."
[ "$(dpkg --print-architecture)" = amd64 ] || fail "build-qt-wasm.sh builds on amd64 Debian."
bash scripts/install-deps.sh web >&2
# shellcheck source=scripts/emscripten-env.sh
source scripts/emscripten-env.sh

# Debian's version, e.g. 6.4.2+dfsg-10, and Qt's, 6.4.2.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${debian_version%%+*}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
flags=(
  -G Ninja
  -DCMAKE_MAKE_PROGRAM=/usr/bin/ninja
  -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain"
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_exceptions=ON
  -DFEATURE_optimize_size=ON
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_gui=ON
  -DFEATURE_widgets=ON
  # What the program does not show: the other widgets and dialogs, the rich text formats, the
  # image formats but PNG. (Qt's styles do not build without its item views.)
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF
  -DFEATURE_toolbox=OFF
  -DFEATURE_wizard=OFF
  -DFEATURE_colordialog=OFF
  -DFEATURE_filedialog=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_progressdialog=OFF
  -DFEATURE_inputdialog=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_graphicsview=OFF
  -DFEATURE_graphicseffect=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_jpeg=OFF
  # Nor style sheets, rich text, XML or regular expressions (the text of the error box is plain,
  # and the fields are read by the program's own parser). Without regular expressions, Qt's
  # filters for the browser's file dialog go too, with the dialog, and Qt looks for no PCRE2
  # (scripts/qt-wasm.patch).
  -DFEATURE_style_stylesheet=OFF
  -DFEATURE_cssparser=OFF
  -DFEATURE_texthtmlparser=OFF
  -DFEATURE_textedit=OFF
  -DFEATURE_xmlstream=OFF
  -DFEATURE_regularexpression=OFF
  -DFEATURE_completer=OFF
)
# The fonts of Qt's own for browsers are left out too (scripts/qt-wasm.patch): the program
# carries the one it draws with.
tools_hash=$(cat scripts/build-qt-wasm.sh scripts/make-qt.sh scripts/qt-wasm.patch scripts/emscripten-env.sh |
  sha256sum | cut -c1-16)
recipe="qt6-base=$debian_version emscripten=$emscripten_version ${flags[*]} scripts $tools_hash"
key="$qt_version-$(printf '%s' "$recipe" | sha256sum | cut -c1-12)"
prefix=/var/cache/vindrel/qt6-wasm-$key

# shellcheck source=scripts/cached-folder.sh
source scripts/cached-folder.sh
cached_folder "$prefix" "$recipe" bash scripts/make-qt.sh "$debian_version" scripts/qt-wasm.patch "${flags[@]}" >&2
echo "$prefix"

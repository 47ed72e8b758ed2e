# SPDX-License-Identifier: MIT
# vindrel_add_browser_font(TARGET): the font that the panel is drawn with on Linux, Liberation
# Sans, as a resource of a program for web browsers (:/fonts/LiberationSans-Regular.ttf). Qt for
# browsers is built here without its own (scripts/build-qt-wasm.sh), which are wider.
find_file(VINDREL_BROWSER_FONT LiberationSans-Regular.ttf NO_CMAKE_FIND_ROOT_PATH REQUIRED
          PATHS /usr/share/fonts/truetype/liberation2)
function(vindrel_add_browser_font target)
  get_filename_component(folder "${VINDREL_BROWSER_FONT}" DIRECTORY)
  qt_add_resources(${target} "${target}_font" PREFIX /fonts BASE "${folder}" FILES "${VINDREL_BROWSER_FONT}")
endfunction()

# SPDX-License-Identifier: MIT
# On Windows, the program file's icon, version and manifest (vindrel.rc.in), compiled into
# vindrel.exe.

# Windows numbers versions in four parts.
set(VINDREL_FILE_VERSION_PARTS)
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND VINDREL_FILE_VERSION_PARTS 0)
  else()
    list(APPEND VINDREL_FILE_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN VINDREL_FILE_VERSION_PARTS . VINDREL_FILE_VERSION)
list(JOIN VINDREL_FILE_VERSION_PARTS , VINDREL_FILE_VERSION_COMMAS)
set(VINDREL_DESCRIPTION "Vindrel, a wheel rolling along a line")

# The icon at the sizes Windows shows, from 16 pixels (small icons at 100 %) to 256 (large
# icons in Explorer), drawn from the one SVG; the largest kept as PNG, as Windows has it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(svg ${PROJECT_SOURCE_DIR}/packaging/${VINDREL_ID}.svg)
set(pictures)
foreach(size 16 20 24 32 40 48 64 96 128 256)
  add_custom_command(OUTPUT icon/${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory icon
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o icon/${size}.png ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND pictures icon/${size}.png)
endforeach()
list(POP_BACK pictures largest)
set(VINDREL_ICO ${CMAKE_CURRENT_BINARY_DIR}/vindrel.ico)
set(VINDREL_ICO ${VINDREL_ICO} PARENT_SCOPE) # the installer's entry shows it too
add_custom_command(OUTPUT vindrel.ico
  COMMAND ${ICOTOOL} --create --output vindrel.ico ${pictures} --raw=${largest}
  DEPENDS ${pictures} ${largest} VERBATIM)

set(VINDREL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/vindrel.exe.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vindrel.exe.manifest.in vindrel.exe.manifest @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vindrel.rc.in vindrel.rc @ONLY)
target_sources(vindrel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vindrel.rc ${VINDREL_ICO})
# windres reads the icon and the manifest by name: the program is linked again when they change.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/vindrel.rc PROPERTIES
  OBJECT_DEPENDS "${VINDREL_ICO};${VINDREL_MANIFEST}")

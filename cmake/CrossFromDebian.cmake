# SPDX-License-Identifier: MIT
# What every cross build from an amd64 Debian machine shares, included by its toolchain file:
# programs come from the build machine; libraries, headers and packages only from the target's
# own places; Qt's code generators (moc) are the build machine's own Qt tools.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows on an amd64 Debian machine: Debian's MinGW-w64 compiler with
# POSIX threads (std::thread and std::mutex need them), Qt built for MinGW by
# scripts/build-qt-mingw.sh (VINDREL_QT_MINGW), Qt's code generators (moc) from the build
# machine, and wine to run what is built. Qt itself is built with this file too, then without
# VINDREL_QT_MINGW.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(VINDREL_QT_MINGW "" CACHE PATH "Qt built for MinGW, to build against")
# try_compile projects load this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VINDREL_QT_MINGW)

# Libraries, headers and packages only from MinGW's own folder and the Qt built for it.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VINDREL_QT_MINGW})
include(${CMAKE_CURRENT_LIST_DIR}/CrossFromDebian.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# SPDX-License-Identifier: MIT
# Cross build for arm64 Debian on an amd64 Debian machine: Debian's cross compiler, the
# headers and libraries of an arm64 Debian root (VINDREL_ARM64_ROOT) as the sysroot, Qt's
# code generators (moc) from the build machine, and qemu-user to run what is built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(VINDREL_ARM64_ROOT /var/cache/vindrel/arm64-bookworm CACHE PATH "arm64 Debian root to build against")
# try_compile projects load this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VINDREL_ARM64_ROOT)
set(CMAKE_SYSROOT ${VINDREL_ARM64_ROOT})

# Libraries, headers and packages only from the root.
include(${CMAKE_CURRENT_LIST_DIR}/CrossFromDebian.cmake)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VINDREL_ARM64_ROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${VINDREL_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VINDREL_ARM64_ROOT}/usr/share/pkgconfig)

# The root's dynamic loader and libraries stand in for the build machine's.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${VINDREL_ARM64_ROOT})

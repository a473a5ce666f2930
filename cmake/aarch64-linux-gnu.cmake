# Cross-builds for 64-bit ARM Linux with Debian's cross compiler against a sysroot of Debian's
# arm64 packages (scripts/check_aarch64.sh makes one): cmake -DCMAKE_TOOLCHAIN_FILE=this
# -DLANESPLIT_SYSROOT=DIR. Programs built here run under qemu-user, which CMake and CTest use to
# list and run the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Test compilations configure a project of their own, which must see the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LANESPLIT_SYSROOT)
if(NOT LANESPLIT_SYSROOT)
  message(FATAL_ERROR "set LANESPLIT_SYSROOT to an arm64 sysroot")
endif()
set(CMAKE_SYSROOT ${LANESPLIT_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${LANESPLIT_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${LANESPLIT_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${LANESPLIT_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${LANESPLIT_SYSROOT}/usr/share/pkgconfig")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${LANESPLIT_SYSROOT})

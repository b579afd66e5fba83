# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers (the "-posix" ones, whose
# C++ library has std::thread). The libraries built for Windows by tools/build-windows.sh sit
# in the folder TARNIVEL_WINDOWS_DEPS; only there and in mingw's own folder are libraries,
# headers and CMake packages looked for.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The compiler checks run this file again in a project of their own: hand the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNIVEL_WINDOWS_DEPS)
if(NOT TARNIVEL_WINDOWS_DEPS AND DEFINED ENV{TARNIVEL_WINDOWS_DEPS})
    set(TARNIVEL_WINDOWS_DEPS "$ENV{TARNIVEL_WINDOWS_DEPS}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TARNIVEL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

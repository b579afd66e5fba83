# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers (the "-posix" ones, whose
# C++ library has std::thread). Libraries, headers and CMake packages are looked for only in
# mingw's own folder and in the folders named: TARNIVEL_WINDOWS_DEPS, where tools/build-windows.sh
# built the libraries for the project's own build, and those of CMAKE_PREFIX_PATH, such as the
# unpacked engine package for Windows, which carries its libraries and this file (cmake/).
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

# CMAKE_PREFIX_PATH from the command line, or from the environment with ":" between folders.
set(tarnivel_prefixes ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
    string(REPLACE ":" ";" tarnivel_environment_prefixes "$ENV{CMAKE_PREFIX_PATH}")
    list(APPEND tarnivel_prefixes ${tarnivel_environment_prefixes})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TARNIVEL_WINDOWS_DEPS} ${tarnivel_prefixes})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

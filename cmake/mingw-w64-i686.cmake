# Cross-compiles Tramel for 32-bit Windows with MinGW-w64, from the same sources and options
# as the 64-bit build; win32 thread model for the same reason (see docs/compatibilite.md).
# Only the program and the generators are built this way; the tests run on the 64-bit build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(TRAMEL_OBJDUMP i686-w64-mingw32-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The generators (pictures) run through 64-bit Wine: a 64-bit Wine runs 32-bit programs only
# with its 32-bit half, so the 32-bit build takes its pictures from a 64-bit build of the tools.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)

# What the two MinGW-w64 toolchain files share, for the target triplet TRAMEL_CIBLE: the win32
# thread model's compilers (the POSIX one links winpthreads, which imports GetTickCount64, a
# function Windows XP lacks; see docs/compatibilite.md), Windows as the system, and Wine to run
# what the build makes (tests and generators).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TRAMEL_CIBLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TRAMEL_CIBLE}-g++-win32)
set(CMAKE_RC_COMPILER ${TRAMEL_CIBLE}-windres)
set(TRAMEL_OBJDUMP ${TRAMEL_CIBLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAMEL_CIBLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)

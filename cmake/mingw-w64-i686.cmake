# Cross-compiles Tramel for 32-bit Windows with MinGW-w64, from the same sources and options as
# the 64-bit build. Only the program is built this way; the tests run on the 64-bit build. Its
# pictures come from the 64-bit build's generator (TRAMEL_MKPICTURES): the 64-bit Wine that runs
# the build's programs would need its 32-bit half for a 32-bit one.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRAMEL_CIBLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-commun.cmake)

# Cross-compiles Tramel for 64-bit Windows with MinGW-w64 and runs what it builds under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TRAMEL_CIBLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-commun.cmake)

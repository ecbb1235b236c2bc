cmake_minimum_required(VERSION 3.25)
# Writes Version.h for the version resource and "À propos de Tramel": the project's version,
# the commit and its date as the build date, so two builds of one commit give the same bytes.
# Run at every build (cmake -P); the file is rewritten only when its text changes.
# In: SOURCE (the sources), OUTPUT (the header), VERSION (major.minor.patch).
find_package(Git QUIET)
set(commit "inconnu")
set(epoque "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE sortie RESULT_VARIABLE erreur OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(erreur EQUAL 0)
        set(commit "${sortie}")
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} log -1 --format=%ct
                    OUTPUT_VARIABLE sortie RESULT_VARIABLE erreur OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(erreur EQUAL 0)
        set(epoque "${sortie}")
    endif()
endif()
# The usual way to give a build its date wins over the commit's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoque "$ENV{SOURCE_DATE_EPOCH}")
endif()
if(epoque STREQUAL "")
    set(date "inconnue")
else()
    # string(TIMESTAMP) reads SOURCE_DATE_EPOCH; the commit's date is given to it that way.
    set(ENV{SOURCE_DATE_EPOCH} "${epoque}")
    string(TIMESTAMP date "%d/%m/%Y" UTC)
endif()
string(REPLACE "." "," numeros "${VERSION}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT [[
// Made by cmake/Version.cmake at build time: not to be edited.
#define TRAMEL_VERSION "@VERSION@"
#define TRAMEL_VERSION_NUMEROS @numeros@,0
#define TRAMEL_VERSION_TEXTE "@VERSION@.0"
#define TRAMEL_COMMIT "@commit@"
#define TRAMEL_DATE "@date@"
]] @ONLY)

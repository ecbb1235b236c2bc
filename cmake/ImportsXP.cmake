# tramel_verifier_imports(target): after each link, the program's import table is checked against
# cmake/ImportsXP.txt, the functions (and whole DLLs) that Windows XP SP3 lacks, and the build
# fails when one appears. A newer function must be looked up at run time with GetProcAddress.
# The DLLs it names must also be among cmake/DllsConnues.txt, which Windows takes from its own folder.
if(NOT TRAMEL_OBJDUMP)
    find_program(TRAMEL_OBJDUMP NAMES objdump)
endif()

function(tramel_verifier_imports cible)
    if(NOT TRAMEL_OBJDUMP)
        message(STATUS "No objdump: the import table of ${cible} is not checked")
        return()
    endif()
    add_custom_command(TARGET ${cible} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TRAMEL_OBJDUMP} -DLISTE=${CMAKE_SOURCE_DIR}/cmake/ImportsXP.txt
            -DCONNUES=${CMAKE_SOURCE_DIR}/cmake/DllsConnues.txt
            -DPROGRAMME=$<TARGET_FILE:${cible}> -P ${CMAKE_SOURCE_DIR}/cmake/VerifierImports.cmake
        COMMENT "Checking that ${cible} imports nothing Windows XP lacks, and only DLLs Windows takes from its folder"
        VERBATIM)
endfunction()

# The guide beside Tramel.exe: docs/guide/Guide-Tramel.html with the pictures it shows put
# inside it, so that the one file is the whole guide in a zip, the installer and the build.
set(TRAMEL_GUIDE_SOURCE ${CMAKE_SOURCE_DIR}/docs/guide/Guide-Tramel.html)
set(TRAMEL_GUIDE ${CMAKE_BINARY_DIR}/app/Guide-Tramel.html CACHE INTERNAL "")
file(GLOB tramel_images_guide CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
add_custom_command(
    OUTPUT ${TRAMEL_GUIDE}
    COMMAND ${CMAKE_COMMAND} -DENTREE=${TRAMEL_GUIDE_SOURCE} -DSORTIE=${TRAMEL_GUIDE}
        -P ${CMAKE_SOURCE_DIR}/cmake/InclureImages.cmake
    DEPENDS ${TRAMEL_GUIDE_SOURCE} ${tramel_images_guide} ${CMAKE_SOURCE_DIR}/cmake/InclureImages.cmake
    COMMENT "The guide with its pictures"
    VERBATIM)
add_custom_target(tramel_guide ALL DEPENDS ${TRAMEL_GUIDE})

# Packages made with CPack: `cmake --workflow --preset package` builds the Debian package,
# `cmake --workflow --preset package-windows` the Windows .zip.
# The settings shared by every generator come first, then those of each generator.

# Who answers for the package: its Maintainer field and the signature of its changelog. The
# default names no one who reads mail (example.org is reserved for examples); whoever builds
# a package to hand on sets their own name and address.
set(ZENOR_PACKAGE_MAINTAINER "zenor developers <zenor@example.org>"
    CACHE STRING "Maintainer of the Debian package, \"Name <address>\"")

set(CPACK_PACKAGE_NAME zenor)
set(CPACK_PACKAGE_VERSION "${ZENOR_VERSION}")
set(CPACK_PACKAGE_VENDOR "zenor developers")
set(CPACK_PACKAGE_CONTACT "${ZENOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IMAIL 1.7x to Maximus 3.00 message-area converter")
# dpkg shows each line indented by one blank: 79 characters keep it within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "zenor reads the message-area configuration of the FidoNet mail processor IMAIL\n"
       "1.7x (IMAIL.CF, IMAIL.GR, IMAIL.AR) and Maximus's ACCESS.CTL, and writes a\n"
       "Maximus 3.00 MSGAREA.CTL with one message division per IMAIL group, nested by\n"
       "the area tags.\n"
       "Licensed under the MIT License.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

# Debian: /usr/share/doc/zenor/copyright carries the license (so no LICENSE beside it), and
# "~" sorts before everything, so 3.00~b3 comes before a final 3.00.
string(REPLACE "b" "~b" ZENOR_DEBIAN_VERSION "${ZENOR_VERSION}")
if(NOT WIN32)
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" ZENOR_LICENSE_TEXT)
  file(WRITE "${PROJECT_BINARY_DIR}/copyright"
       "zenor, converts IMAIL 1.7x message areas into a Maximus 3.00 MSGAREA.CTL.\n"
       "It is distributed under the MIT License:\n\n${ZENOR_LICENSE_TEXT}")
  install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # A package without a Debian revision has its changelog as changelog.gz, one entry for this
  # version, compressed as the manual page is (gzip -9n: the same bytes at every build).
  file(WRITE "${PROJECT_BINARY_DIR}/changelog"
       "zenor (${ZENOR_DEBIAN_VERSION}) unstable; urgency=medium\n\n"
       "  * zenor ${ZENOR_VERSION}.\n\n"
       " -- ${ZENOR_PACKAGE_MAINTAINER}  ${ZENOR_RELEASE_DATE}\n")
  find_program(GZIP_EXECUTABLE gzip REQUIRED)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/changelog
    VERBATIM)
  add_custom_target(zenor_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # A stripped install (the package's, or cmake --install --strip) also drops the compilers'
  # version notes, as Debian's own packaging strips its programs.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZENOR_INSTALL_PROGRAM_DIR}/$<TARGET_FILE_NAME:zenor>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
# Windows: one .zip, zenor-<version>-win64.zip, that unpacks into a folder of that name.
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME "zenor-${ZENOR_VERSION}-win64")
  set(CPACK_GENERATOR ZIP)
endif()

set(CPACK_DEBIAN_PACKAGE_VERSION "${ZENOR_DEBIAN_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

# Packages made with CPack: `cmake --workflow --preset package` builds the Debian package,
# `cmake --workflow --preset package-windows` the Windows .zip.
# The settings shared by every generator come first, then those of each generator.

set(CPACK_PACKAGE_NAME zenor)
set(CPACK_PACKAGE_VERSION "${ZENOR_VERSION}")
set(CPACK_PACKAGE_VENDOR "zenor developers")
set(CPACK_PACKAGE_CONTACT "zenor developers <dev@zenor.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IMAIL 1.7x to Maximus 3.00 message-area converter")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "zenor reads the message-area configuration of the FidoNet mail processor IMAIL 1.7x\n"
       "(IMAIL.CF, IMAIL.GR, IMAIL.AR) and Maximus's ACCESS.CTL, and writes a Maximus 3.00\n"
       "MSGAREA.CTL with one message division per IMAIL group, nested by the area tags.\n"
       "Licensed under the MIT License.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

# Debian: /usr/share/doc/zenor/copyright carries the license, and "~" sorts before
# everything, so 3.00~b3 comes before a final 3.00.
if(NOT WIN32)
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" ZENOR_LICENSE_TEXT)
  file(WRITE "${PROJECT_BINARY_DIR}/copyright"
       "zenor, converts IMAIL 1.7x message areas into a Maximus 3.00 MSGAREA.CTL.\n"
       "It is distributed under the MIT License:\n\n${ZENOR_LICENSE_TEXT}")
  install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# Windows: one .zip, zenor-<version>-win64.zip, that unpacks into a folder of that name.
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME "zenor-${ZENOR_VERSION}-win64")
  set(CPACK_GENERATOR ZIP)
endif()

string(REPLACE "b" "~b" CPACK_DEBIAN_PACKAGE_VERSION "${ZENOR_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

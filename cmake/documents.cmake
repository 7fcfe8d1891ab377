# zenor_install_document(<source> <name> <destination>) installs a text document for the
# operator to read. On Linux it goes as it is. On Windows it is named <name> with .txt in
# place of its extension (README.txt, LICENSE.txt), which Windows opens in an editor, and
# gets CR LF line ends, which every Windows editor shows as lines.
function(zenor_install_document source name destination)
  if(NOT IS_ABSOLUTE "${source}")
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  endif()
  if(NOT WIN32)
    install(FILES "${source}" DESTINATION "${destination}" RENAME "${name}")
    return()
  endif()
  get_filename_component(stem "${name}" NAME_WLE)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/windows_documents/${stem}.txt")
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${copy}.new" "${text}")
  file(COPY_FILE "${copy}.new" "${copy}" ONLY_IF_DIFFERENT)
  file(REMOVE "${copy}.new")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  install(FILES "${copy}" DESTINATION "${destination}")
endfunction()

# Installs the build into a fresh prefix and checks what lands where: the program (which then
# answers --version), the compressed manual page, and the documents with the example. On
# Windows all lands in one folder, the documents as .txt files with CR LF line ends.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty dir to use> [-DWINDOWS=ON -DEMULATOR=<runner>]
#       -P install_tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(WINDOWS)
  set(expected
      LICENSE.txt
      README.txt
      examples/ACCESS.CTL
      examples/IMAIL.AR
      examples/IMAIL.CF
      examples/IMAIL.GR
      examples/example.txt
      zenor.exe)
  set(program "${PREFIX}/zenor.exe")
  foreach(document LICENSE.txt README.txt examples/example.txt)
    # Read as bytes (a text read drops the CRs), each byte one word: " 0d 0a" is a CR LF.
    file(READ "${PREFIX}/${document}" text HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${text}")
    string(FIND "${bytes}" " 0d 0a" lineEnd)
    string(REPLACE " 0d 0a" "" bare "${bytes}")
    string(FIND "${bare}" " 0a" loneLineFeed)
    if(lineEnd EQUAL -1 OR NOT loneLineFeed EQUAL -1)
      message(FATAL_ERROR "${document} does not end every line with CR LF")
    endif()
  endforeach()
else()
  set(expected
      bin/zenor
      share/doc/zenor/README.md
      share/doc/zenor/changelog.gz
      share/doc/zenor/copyright
      share/doc/zenor/examples/ACCESS.CTL
      share/doc/zenor/examples/IMAIL.AR
      share/doc/zenor/examples/IMAIL.CF
      share/doc/zenor/examples/IMAIL.GR
      share/doc/zenor/examples/example.txt
      share/man/man1/zenor.1.gz)
  set(program "${PREFIX}/bin/zenor")
endif()
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "installed files:\n  ${installed}")
endif()

separate_arguments(EMULATOR)
execute_process(COMMAND ${EMULATOR} "${program}" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^zenor [0-9]")
  message(FATAL_ERROR "installed zenor --version: exit ${result}, \"${version}\"")
endif()
file(REMOVE_RECURSE "${PREFIX}")

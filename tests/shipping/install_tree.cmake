# Installs the build into a fresh prefix and checks what lands where: the program (which then
# answers --version), the compressed manual page, and the documents with the example.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty dir to use> -P install_tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
set(expected
    bin/zenor
    share/doc/zenor/LICENSE
    share/doc/zenor/README.md
    share/doc/zenor/copyright
    share/doc/zenor/examples/ACCESS.CTL
    share/doc/zenor/examples/IMAIL.AR
    share/doc/zenor/examples/IMAIL.CF
    share/doc/zenor/examples/IMAIL.GR
    share/doc/zenor/examples/example.txt
    share/man/man1/zenor.1.gz)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "installed files:\n  ${installed}")
endif()

execute_process(COMMAND "${PREFIX}/bin/zenor" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^zenor [0-9]")
  message(FATAL_ERROR "installed zenor --version: exit ${result}, \"${version}\"")
endif()
file(REMOVE_RECURSE "${PREFIX}")

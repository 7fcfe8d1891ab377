# Fails when a source file includes a header of a layer it may not use. The layers and what
# each may include, from the machine up to the run sequence:
#
#   platform       platform
#   util           util, platform
#   imail          the IMAIL records, the group table and the readers of IMAIL's files:
#                  imail, util, platform
#   screen         screen, util, platform
#   maximus        the MSGAREA.CTL writers and readers: maximus, imail, util, platform
#   run            the run sequence, its status display, the summary of a run and the --help
#                  and --version answers: everything but main
#   main           run, platform
#
# A file's layer is its folder.
#
#   cmake -DROOT=<source tree> -P check_layering.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(allowed_platform platform)
set(allowed_util util platform)
set(allowed_imail imail util platform)
set(allowed_screen screen util platform)
set(allowed_maximus maximus imail util platform)
set(allowed_run run maximus imail screen util platform)
set(allowed_main main run platform)

# The layer a path (relative to ROOT) belongs to: its folder; empty for files outside the
# layers.
function(layer_of path result)
  if(path MATCHES "^(platform|util|imail|screen|maximus|run)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(path STREQUAL "main.cpp")
    set(layer main)
  else()
    set(layer "")
  endif()
  set(${result} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
     "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.h" "${ROOT}/util/*.cpp" "${ROOT}/util/*.h"
     "${ROOT}/imail/*.cpp" "${ROOT}/imail/*.h" "${ROOT}/screen/*.cpp" "${ROOT}/screen/*.h"
     "${ROOT}/run/*.cpp" "${ROOT}/run/*.h" "${ROOT}/maximus/*.cpp" "${ROOT}/maximus/*.h"
     "${ROOT}/main.cpp")

set(violations "")
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of("${header}" to)
    if(to STREQUAL "")
      continue()
    endif()
    if(NOT to IN_LIST allowed_${from})
      string(APPEND violations "  ${source} (${from}) includes ${header} (${to})\n")
    endif()
  endforeach()
endforeach()

if(NOT sources)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
if(violations)
  message(FATAL_ERROR "includes against the layering:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "layering kept by ${count} files")

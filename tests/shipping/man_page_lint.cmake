# Renders the manual page with every groff warning on; any message, or a failed run, fails.
# cmake -DGROFF=<groff> -DMAN_PAGE=<page> -P man_page_lint.cmake
execute_process(
  COMMAND ${GROFF} -man -ww -z ${MAN_PAGE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE messages)
if(NOT result EQUAL 0 OR NOT output STREQUAL "" OR NOT messages STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${MAN_PAGE} (exit ${result}):\n${output}${messages}")
endif()

# Compiles the library of the shared corpus once for every road of a test run, into OUT, with the
# test build's own compiler (COMPILER). Without the corpus there is nothing to compile and the roads
# on it skip. The folder is emptied first, so that a compile that fails leaves no older library
# behind for the roads to copy.
file(REMOVE_RECURSE "${OUT}")
if(NOT IS_DIRECTORY "${ACTS}")
  message(STATUS "the shared corpus is absent: ${ACTS}")
  return()
endif()
execute_process(COMMAND "${COMPILER}" --acts "${ACTS}" --out "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${OUT}")
  message(FATAL_ERROR "the corpus did not compile (${status})")
endif()

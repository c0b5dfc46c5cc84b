# Compiles the library of the shared corpus once for every test of a test run that reads it, into
# OUT, with the test build's own compiler (COMPILER), and keeps the compiler's summary line (the
# acts and links it counted) in REPORT. Without the corpus there is nothing to compile and the tests
# on it skip. The folder is emptied first, so that a compile that fails leaves no older library
# behind for the tests to read.
file(REMOVE_RECURSE "${OUT}" "${REPORT}")
if(NOT IS_DIRECTORY "${ACTS}")
  message(STATUS "the shared corpus is absent: ${ACTS}")
  return()
endif()
execute_process(COMMAND "${COMPILER}" --acts "${ACTS}" --out "${OUT}" RESULT_VARIABLE status OUTPUT_VARIABLE summary)
message(STATUS "${summary}")
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${OUT}")
  message(FATAL_ERROR "the corpus did not compile (${status})")
endif()
file(WRITE "${REPORT}" "${summary}")

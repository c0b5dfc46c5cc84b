# Runs CTest on the probe project (probe_project/CMakeLists.txt) and checks what each of its tests
# came to, and that the run as a whole fails. Called by the test harness_counts with CTEST,
# GENERATOR, PROJECT, BUILD and the two probe programs SKIP_AND_FAIL and SKIP.
file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BUILD}" -G "${GENERATOR}"
                        "-DSKIP_AND_FAIL=${SKIP_AND_FAIL}" "-DSKIP=${SKIP}"
                RESULT_VARIABLE configured OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe project did not configure:\n${configure_output}")
endif()
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)

# Each test of the probe project and what CTest must say of it.
set(expected
    skip_and_fail  "\\*\\*\\*Failed"
    skip_only      "\\*\\*\\*Skipped"
    split          "Passed"
    split_skips    "\\*\\*\\*Skipped"
    renamed        "\\*\\*\\*Skipped"
    renamed_gone   "\\*\\*\\*Failed")
set(wrong "")
while(expected)
  list(POP_FRONT expected test outcome)
  if(NOT output MATCHES "Test +#[0-9]+: ${test} \\.+ *${outcome} ")
    string(APPEND wrong "  ${test} did not come to ${outcome}\n")
  endif()
endwhile()
if(status EQUAL 0)
  string(APPEND wrong "  CTest passed a run with failures\n")
endif()
if(wrong)
  message(FATAL_ERROR "CTest counted the probe programs wrongly:\n${wrong}CTest said:\n${output}")
endif()
message(STATUS "CTest counted every probe as it should:\n${output}")

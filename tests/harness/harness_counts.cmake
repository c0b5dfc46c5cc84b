# Runs CTest on the probe project (probe_project/CMakeLists.txt) and checks what each of its tests
# came to, and that the run as a whole fails; runs the program with a late UndefinedBehaviorSanitizer
# report in the sanitizers' environment and checks its status; then makes the program whose source
# has a main of its own (own_main_project) and checks that it does not link. Called by the test
# harness_counts with CTEST, GENERATOR, PROJECT, BUILD, the probe programs SKIP_AND_FAIL, SKIP and
# UNDEFINED, whether the build has the sanitizers (SANITIZE) and their status (SANITIZER_EXIT), the
# probe roads ROAD where the reader is built, the compiler CXX, OWN_MAIN_PROJECT and OWN_MAIN_BUILD.
file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${BUILD}" -G "${GENERATOR}"
                        "-DSKIP_AND_FAIL=${SKIP_AND_FAIL}" "-DSKIP=${SKIP}" "-DUNDEFINED=${UNDEFINED}" "-DROAD=${ROAD}"
                RESULT_VARIABLE configured OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe project did not configure:\n${configure_output}")
endif()
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD}" --output-on-failure RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)

# Each test of the probe project and what CTest must say of it.
set(expected
    skip_and_fail     "\\*\\*\\*Failed"
    skip_only         "\\*\\*\\*Skipped"
    split             "Passed"
    split_skips       "\\*\\*\\*Skipped"
    split_twice       "Passed"
    split_twice_fails "\\*\\*\\*Failed"
    split_twice_skips "\\*\\*\\*Skipped"
    renamed           "\\*\\*\\*Skipped"
    renamed_gone      "\\*\\*\\*Failed")
if(SANITIZE)
  list(APPEND expected undefined "\\*\\*\\*Failed")
else()
  list(APPEND expected undefined "Passed")
endif()
# The roads skip where the machine has no virtual X server.
find_program(xvfb Xvfb)
if(ROAD AND xvfb)
  list(APPEND expected road "Passed" road_crashes "\\*\\*\\*Failed")
elseif(ROAD)
  list(APPEND expected road "\\*\\*\\*Skipped" road_crashes "\\*\\*\\*Skipped")
endif()
set(wrong "")
while(expected)
  list(POP_FRONT expected test outcome)
  if(NOT output MATCHES "Test +#[0-9]+: ${test} \\.+ *${outcome} ")
    string(APPEND wrong "  ${test} did not come to ${outcome}\n")
  endif()
endwhile()
# Each crash fails its road by the reader's end, as the road's end tells it: the abort by its
# signal, the memory fault by the sanitizers' status (or by its signal in a build without them).
if(ROAD AND xvfb)
  foreach(crash "killed by signal 6 " "(killed by signal 11 |ended with the sanitizers' status)")
    if(NOT output MATCHES "the program [0-9]+ ${crash}")
      string(APPEND wrong "  no road failed on a reader that ended ${crash}\n")
    endif()
  endforeach()
endif()
if(status EQUAL 0)
  string(APPEND wrong "  CTest passed a run with failures\n")
endif()

# The report of UndefinedBehaviorSanitizer ends the program with the sanitizers' status, as theirs
# does for a road's reader (this test runs with the environment every test program runs with).
if(SANITIZE)
  execute_process(COMMAND "${UNDEFINED}" RESULT_VARIABLE undefined_status OUTPUT_VARIABLE undefined_output
                  ERROR_VARIABLE undefined_output)
  if(NOT undefined_status EQUAL SANITIZER_EXIT OR NOT undefined_output MATCHES "runtime error: signed integer overflow")
    string(APPEND wrong "  the report of UndefinedBehaviorSanitizer ended its program with ${undefined_status}, "
                        "not ${SANITIZER_EXIT}:\n${undefined_output}\n")
  endif()
endif()

# The program with a main of its own: its link fails on the two mains.
file(REMOVE_RECURSE "${OWN_MAIN_BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${OWN_MAIN_PROJECT}" -B "${OWN_MAIN_BUILD}" -G "${GENERATOR}"
                        "-DCMAKE_CXX_COMPILER=${CXX}"
                RESULT_VARIABLE configured OUTPUT_VARIABLE own_main_output ERROR_VARIABLE own_main_output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the project of the program with its own main did not configure:\n${own_main_output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${OWN_MAIN_BUILD}" RESULT_VARIABLE built
                OUTPUT_VARIABLE own_main_output ERROR_VARIABLE own_main_output)
if(built EQUAL 0)
  execute_process(COMMAND "${OWN_MAIN_BUILD}/own_main" RESULT_VARIABLE own_status OUTPUT_QUIET ERROR_QUIET)
  string(APPEND wrong "  a test program with a main of its own linked, its own main in the shared one's stead "
                      "(its skip ended with status ${own_status})\n")
elseif(NOT own_main_output MATCHES "multiple definition of `main'|duplicate symbol:? `?main")
  string(APPEND wrong "  the program with a main of its own did not fail on its two mains:\n${own_main_output}\n")
endif()

if(wrong)
  message(FATAL_ERROR "The probes came out wrong:\n${wrong}CTest said:\n${output}")
endif()
message(STATUS "CTest counted every probe as it should:\n${output}")
message(STATUS "The program with a main of its own did not link:\n${own_main_output}")

# Helpers shared by every folder's CMakeLists.txt.

set(LUMO_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
cmake_path(NORMAL_PATH LUMO_ROOT)

# Warnings and sanitizers for project code only (not for system headers).
function(lumo_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The framework's classes declare their own Create and update calls beside the base's on
    # purpose, as the framework does; clang's -Wall would flag every one of them.
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
  target_include_directories(${target} PUBLIC "${LUMO_ROOT}")
  if(LUMO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(LUMO_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

option(LUMO_PCH "Precompiled headers for the window layers, the libraries above them and the tests" ON)

# Precompiled headers. The headers nearly every file of a group includes are compiled once, by a
# small target of the group's own, and every target of the group reuses them (REUSE_FROM), so a
# cold build parses them once per group instead of once per file. The groups:
#   framework  the framework and window layer without Qt: the window layers of platform/ and the
#              libraries above them (most of their files do not include Qt, and a header set with
#              Qt made those slower)
#   test_gui   GoogleTest, Qt and the framework, for tests of windows and drawing
#   test       GoogleTest, for the other tests
#   replay     the framework and window layer without Qt, for the programs that replay the fuzz
#              targets' seeds (their time goes to reading headers, hardly any to code)
# Only headers every member may include go in: no group gives Qt to code that does not stand on
# it. With ccache the compiler launcher allows for them (see the root CMakeLists.txt). A folder may
# set up a group of its own the same way (LUMO_PCH_<group>, _LIBS_, _KIND_, and _DEFINES_ for
# definitions its headers read, _PIC_ for the option below) before its first lumo_precompile.
set(lumo_std_headers <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional> <set>
                     <string> <string_view> <utility> <vector>)
set(lumo_framework_headers
    <platform/base/cstring.h> <platform/base/geometry.h>
    <platform/win/cwnd.h> <platform/win/window_api.h>
    <platform/win/system_metrics.h> <platform/gdi/core/afx_gdi.h>
    <platform/framework/app.h> <platform/framework/frame_wnd.h>
    <platform/framework/dialog.h> <platform/framework/menu.h>)
set(LUMO_PCH_framework ${lumo_std_headers} ${lumo_framework_headers})
set(LUMO_PCH_test_gui ${lumo_std_headers} <gtest/gtest.h> <QApplication> <QImage>
                      ${lumo_framework_headers} <tests/support/gui_fixture.h>)
set(LUMO_PCH_test ${lumo_std_headers} <gtest/gtest.h>)
if(LUMO_GUI)
  set(LUMO_PCH_replay ${lumo_std_headers} ${lumo_framework_headers})
  set(LUMO_PCH_LIBS_replay lumo_platform_res)
  set(LUMO_PCH_PIC_replay ON)
else()
  set(LUMO_PCH_replay ${lumo_std_headers})
endif()

# The libraries a group's headers need, and the kind of target that compiles them (the same kind
# as the members, so that position-independent code flags match).
set(LUMO_PCH_LIBS_framework lumo_platform_res)
set(LUMO_PCH_LIBS_test_gui GTest::gtest Qt6::Widgets lumo_platform_res)
set(LUMO_PCH_LIBS_test GTest::gtest)
set(LUMO_PCH_KIND_framework library)
set(LUMO_PCH_KIND_test_gui program)
set(LUMO_PCH_KIND_test program)
set(LUMO_PCH_KIND_replay program)

# Code options every target of a group shares with the group's holder. Qt asks the code that uses
# it to be position-independent like a library (-fPIC) rather than a program; the tests without
# windows include the tests of libraries that stand on Qt, so all of them and their holder compile
# that way.
set(LUMO_PCH_PIC_test ON)
function(lumo_pch_code_options target group)
  if(LUMO_PCH_PIC_${group} AND LUMO_GUI)
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
endfunction()

# lumo_precompile(TARGET GROUP): TARGET uses GROUP's precompiled headers.
function(lumo_precompile target group)
  if(NOT LUMO_PCH OR LUMO_FUZZ)
    return()
  endif()
  set(holder lumo_pch_${group})
  if(NOT TARGET ${holder})
    set(stub "${CMAKE_BINARY_DIR}/pch/${holder}.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// Compiles the precompiled headers of one group.\nint main() { return 0; }\n")
    endif()
    if(LUMO_PCH_KIND_${group} STREQUAL "program")
      add_executable(${holder} "${stub}")
    else()
      add_library(${holder} STATIC "${stub}")
    endif()
    lumo_target_options(${holder})
    if(group MATCHES "^(test|replay)")
      lumo_test_code_options(${holder})
    endif()
    if(group STREQUAL "test_gui")
      target_compile_definitions(${holder} PRIVATE QT_NO_KEYWORDS)
    endif()
    if(LUMO_PCH_DEFINES_${group})
      target_compile_definitions(${holder} PRIVATE ${LUMO_PCH_DEFINES_${group}})
    endif()
    lumo_pch_code_options(${holder} ${group})
    target_link_libraries(${holder} PRIVATE ${LUMO_PCH_LIBS_${group}})
    target_precompile_headers(${holder} PRIVATE ${LUMO_PCH_${group}})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # Without the headers' times in it, the compiler cache can keep what is built with it.
      target_compile_options(${holder} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    else()
      # g++ tells a header from a copy of it that another folder compiled by where it was read: a
      # precompiled header taken from the compiler cache includes its headers a second time.
      set_target_properties(${holder} PROPERTIES CXX_COMPILER_LAUNCHER "")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  lumo_pch_code_options(${target} ${group})
  # A member whose flags differ from the holder's would silently parse every header again.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The headers' own include folders, which the members may not need themselves.
  target_link_libraries(${target} PRIVATE ${LUMO_PCH_LIBS_${group}})
endfunction()

# A test program's own code is costly to optimise under the sanitizers and cheap to run: in the
# sanitizer build it compiles unoptimised, while the libraries it tests keep their optimisation.
function(lumo_test_code_options target)
  if(LUMO_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

option(LUMO_BATCH "Compile the files of a library or program in batches" ON)
set(LUMO_BATCH_SIZE 8 CACHE STRING "Most files a batch holds")

# lumo_batch(OUT TARGET file...): the files of TARGET as batch files of at most LUMO_BATCH_SIZE
# files each, stored in OUT. A batch file includes its files by their path from the source root, so
# the compiler cache finds it again from a clone in another folder; the header and inline code the
# files share is then parsed and generated once per batch instead of once per file. The files of a
# batch share one scope: names local to a file must differ from those of the other files of the
# library or program. Files outside the source root are compiled on their own.
function(lumo_batch out target)
  set(result)
  set(batched)
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE absolute)
    cmake_path(IS_PREFIX LUMO_ROOT "${absolute}" NORMALIZE inside)
    if(LUMO_BATCH AND inside AND absolute MATCHES "\\.cpp$")
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${LUMO_ROOT}" OUTPUT_VARIABLE relative)
      list(APPEND batched "${relative}")
    else()
      list(APPEND result "${file}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    foreach(relative IN LISTS batched)
      list(APPEND result "${LUMO_ROOT}/${relative}")
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  # As many batches as the size asks for, the files spread evenly over them.
  math(EXPR batches "(${count} + ${LUMO_BATCH_SIZE} - 1) / ${LUMO_BATCH_SIZE}")
  foreach(number RANGE 1 ${batches})
    set(content_${number} "")
  endforeach()
  set(index 0)
  foreach(relative IN LISTS batched)
    math(EXPR number "${index} * ${batches} / ${count} + 1")
    string(APPEND content_${number} "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(number RANGE 1 ${batches})
    set(batch "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${number}.cpp")
    # Written only when its list changed, so that configuring again compiles nothing again.
    file(CONFIGURE OUTPUT "${batch}" CONTENT "// Files of ${target} compiled together.\n${content_${number}}"
         @ONLY)
    list(APPEND result "${batch}")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# lumo_library(NAME DIRS dir... [EXCLUDE_DIRS dir...] [EXCLUDE_SOURCES file...] [ALONE file...]
#              [DEPS lib...] [PRIVATE_DEPS lib...] [PCH group])
# A static library from every .cpp below the given folders (relative to the caller's folder),
# less the excluded folders and files (which another library of the folder builds). The files are
# compiled in batches (see lumo_batch), but for those named ALONE, whose names local to the file
# repeat names local to other files of the library.
function(lumo_library name)
  cmake_parse_arguments(ARG "" "PCH" "DIRS;EXCLUDE_DIRS;EXCLUDE_SOURCES;ALONE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  # Folders are made plain absolute paths ("." and ".." resolved) so that the excluded ones match.
  foreach(dir IN LISTS ARG_DIRS)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE base)
    string(REGEX REPLACE "/$" "" base "${base}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${base}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE base)
    string(REGEX REPLACE "/$" "" base "${base}")
    set(kept)
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${base}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE_SOURCES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE excluded)
    list(REMOVE_ITEM sources "${excluded}")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "Library ${name} has no sources in ${ARG_DIRS}")
  endif()
  set(alone)
  foreach(file IN LISTS ARG_ALONE)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path IN_LIST sources)
      message(FATAL_ERROR "Library ${name} has no source ${file} to compile alone")
    endif()
    list(REMOVE_ITEM sources "${path}")
    list(APPEND alone "${path}")
  endforeach()
  lumo_batch(sources ${name} ${sources})
  add_library(${name} STATIC ${sources} ${alone})
  lumo_target_options(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(ARG_PCH)
    lumo_precompile(${name} ${ARG_PCH})
  endif()
endfunction()

# What every test program runs with under the sanitizers: leaks are not checked (the toolkit keeps
# its own for the process's life); freed memory waits in a quarantine of 32 MB before it is used
# again, not 256 (the program drawing a window allocates and frees pictures of megabytes, and fresh
# pages for each cost the roads a third of their processor time in the kernel); a program the
# sanitizers stop (a report of either, or a crash they catch) ends with a status of its own,
# LUMO_SANITIZER_EXIT, not 1, which the reader also ends with when its X server goes; and a clang
# build names the lines of its stack traces through an LLVM symbolizer, which its runtime does not
# find on its own. The status is given to both sanitizers: clang's runtime holds both and reads it
# from ASAN_OPTIONS, g++ links UndefinedBehaviorSanitizer's runtime apart, which reads only
# UBSAN_OPTIONS (without it, its report ends the program with 1); and a report of it ends the
# program (halt_on_error) whatever the code was compiled with, as -fno-sanitize-recover has ours.
set(LUMO_SANITIZER_EXIT 86)
set(LUMO_SANITIZER_ENV "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=32:exitcode=${LUMO_SANITIZER_EXIT}"
                       "UBSAN_OPTIONS=halt_on_error=1:exitcode=${LUMO_SANITIZER_EXIT}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(LUMO_SYMBOLIZER NAMES llvm-symbolizer llvm-symbolizer-16 llvm-symbolizer-14)
  if(LUMO_SYMBOLIZER)
    list(APPEND LUMO_SANITIZER_ENV "ASAN_SYMBOLIZER_PATH=${LUMO_SYMBOLIZER}")
  endif()
endif()

# lumo_test(NAME SOURCES file... LIBS lib... [GUI] [PCH group])
# One GoogleTest program registered with CTest. GUI tests run headless on the offscreen platform.
# Its precompiled headers are those of the test_gui or test group, or of the group named.
function(lumo_test name)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  lumo_test_program(${name} ${ARGN})
  if(ARG_GUI)
    lumo_test_register(${name} GUI)
  else()
    lumo_test_register(${name})
  endif()
endfunction()

# lumo_test_program(NAME SOURCES file... LIBS lib... [GUI] [PCH group])
# The program of lumo_test alone, not registered: its main (tests/support/test_main.cpp) exits 77
# when tests skipped and none failed, and 1 when one failed or the program ran no test. The main
# is linked into every program as an object, not taken from a library: a source with a main of its
# own then fails to link, where it would silently stand in for the shared main and pass its skips.
function(lumo_test_program name)
  cmake_parse_arguments(ARG "GUI" "PCH" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET lumo_test_main)
    add_library(lumo_test_main OBJECT "${LUMO_ROOT}/tests/support/test_main.cpp")
    lumo_target_options(lumo_test_main)
    lumo_test_code_options(lumo_test_main)
    target_link_libraries(lumo_test_main PRIVATE GTest::gtest)
  endif()
  lumo_batch(sources ${name} ${ARG_SOURCES})
  add_executable(${name} ${sources})
  lumo_target_options(${name})
  lumo_test_code_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock lumo_test_main)
  if(ARG_GUI)
    # Qt's lower-case keywords (signals, slots, emit) are macros that would rename members of the
    # same name (the engine has `slots`) in every file whose test headers bring Qt in first.
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  endif()
  if(ARG_PCH)
    lumo_precompile(${name} ${ARG_PCH})
  elseif(ARG_GUI)
    lumo_precompile(${name} test_gui)
  else()
    lumo_precompile(${name} test)
  endif()
endfunction()

# lumo_test_register(NAME [GUI])
# The test program NAME (a target, built here or imported) as a CTest test of the same name, with
# the environment every test program runs in.
function(lumo_test_register name)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  add_test(NAME ${name} COMMAND $<TARGET_FILE:${name}> --gtest_brief=1)
  set(env "LUMO_SOURCE_DIR=${LUMO_ROOT}" "LUMO_SHARED_DIR=${LUMO_ROOT}/../shared" ${LUMO_SANITIZER_ENV})
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  lumo_test_skips(${name})
  lumo_test_cost(${name})
endfunction()

# A test program of which a test skipped (GTEST_SKIP: a program, a folder or a device the machine
# lacks) and none failed exits 77 (tests/support/test_main.cpp), and shows as skipped in CTest's
# summary, not as passed: a green run cannot hide a test that never ran. A failure fails the test
# whatever else skipped, and so does a program that ran no test. The skipped tests and their
# reasons are in the program's output.
set(LUMO_TEST_SKIPPED 77)
function(lumo_test_skips test)
  set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE ${LUMO_TEST_SKIPPED})
endfunction()

# lumo_test_split(NAME PART PATTERN [LAUNCHER command...] [ENVIRONMENT VAR=value...])
# The tests of program NAME that the GoogleTest filter PATTERN names run as a CTest test of their
# own, NAME_PART, and no longer in NAME: tests that skip by the kind of machine (an audio device or
# none) then show as skipped alone, and the rest of the program as passed; a program too long for
# one test is cut into several. A part whose filter names no test fails (a test renamed away from
# its part). A program may be split more than once: NAME keeps the tests no part names. LAUNCHER
# runs the part through another program (a virtual X server's), with ENVIRONMENT added to the
# program's own.
function(lumo_test_split name part pattern)
  cmake_parse_arguments(ARG "" "" "LAUNCHER;ENVIRONMENT" ${ARGN})
  get_test_property(${name} ENVIRONMENT env)
  get_test_property(${name} TIMEOUT timeout)
  list(FILTER env EXCLUDE REGEX "^GTEST_FILTER=")
  # The patterns of every part split off NAME so far, as one filter of tests NAME leaves out.
  get_property(parts DIRECTORY PROPERTY LUMO_SPLIT_${name})
  string(APPEND parts "${pattern}:")
  set_property(DIRECTORY PROPERTY LUMO_SPLIT_${name} "${parts}")
  string(REGEX REPLACE ":$" "" left_out "${parts}")
  add_test(NAME ${name}_${part} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=-${left_out}")
  set_tests_properties(${name}_${part} PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=${pattern}" TIMEOUT ${timeout})
  if(ARG_ENVIRONMENT)
    set_property(TEST ${name}_${part} APPEND PROPERTY ENVIRONMENT ${ARG_ENVIRONMENT})
  endif()
  lumo_test_skips(${name}_${part})
  lumo_test_cost(${name}_${part})
endfunction()

# The seconds an entry takes (tests/test_costs.cmake, timed alone on one core) become its COST, so
# that a fresh clone's CTest, without timings of its own, starts the longest entries first.
function(lumo_test_cost test)
  if(DEFINED LUMO_TEST_COST_${test})
    set_tests_properties(${test} PROPERTIES COST ${LUMO_TEST_COST_${test}})
  endif()
endfunction()

# lumo_road_cost(TEST): TEST starts the real reader under a virtual X server and drives it (a road);
# it counts as LUMO_ROAD_PROCESSORS of CTest's jobs. `make test` gives CTest twice as many jobs as
# there are cores and one more (TEST_JOBS in the Makefile): a job is half a core. A road is three
# programs (the road reading and comparing the screen, the reader it drives with the sanitizers, the
# X server drawing for it) that together keep about a core busy while the reader starts, opens and
# draws, and wait in between: alone on one core a road keeps it busy a third to four fifths of its
# time. Counted as one job of two more than the cores, four roads stood on two cores, each with half
# a core where it needed one, and a wait sized for a free machine ran out. Counted as two, no more
# roads run at once than there are cores (two on two cores, eight on eight), and the one job left
# over, and every job a road leaves, go to the tests that need no X server: they wait for nothing and
# fill the time the roads leave idle, so the cores are as busy as before and `make test` takes no
# longer.
set(LUMO_ROAD_PROCESSORS 2)
function(lumo_road_cost test)
  set_tests_properties(${test} PROPERTIES PROCESSORS ${LUMO_ROAD_PROCESSORS})
endfunction()

# lumo_fuzzer(NAME SOURCES file... LIBS lib... SEEDS dir [MAX_LEN bytes] [SLOW "why"])
# With LUMO_FUZZ (clang) a libFuzzer program; in every build a replay program that runs the seed
# corpus through the same entry point as an ordinary test. MAX_LEN (default 4096) is the longest
# input the format needs: it goes to NAME.options beside the program and to the campaign's list of
# targets (fuzz_targets.tsv in the build folder, see scripts/fuzz-run.sh). SLOW says why a target
# runs below 1,000 inputs a second and cannot be made faster; the campaign's table shows it.
function(lumo_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDS;MAX_LEN;SLOW" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  if(LUMO_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    lumo_target_options(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.options" "[libfuzzer]\nmax_len = ${ARG_MAX_LEN}\n")
    set_property(GLOBAL APPEND PROPERTY LUMO_FUZZ_TARGETS
                 "${name}\t$<TARGET_FILE:${name}>\t${ARG_SEEDS}\t${ARG_MAX_LEN}\t${ARG_SLOW}\n")
  elseif(LUMO_TESTS)
    # The replay's main, compiled once for every replay program.
    if(NOT TARGET lumo_fuzz_replay_main)
      add_library(lumo_fuzz_replay_main STATIC "${LUMO_ROOT}/fuzz/replay_main.cpp")
      lumo_target_options(lumo_fuzz_replay_main)
    endif()
    lumo_batch(sources ${name}_replay ${ARG_SOURCES})
    add_executable(${name}_replay ${sources})
    lumo_target_options(${name}_replay)
    lumo_test_code_options(${name}_replay)
    target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS} lumo_fuzz_replay_main)
    lumo_precompile(${name}_replay replay)
    add_test(NAME ${name}_seeds COMMAND ${name}_replay "${ARG_SEEDS}")
    set_tests_properties(${name}_seeds PROPERTIES TIMEOUT 600
      ENVIRONMENT "${LUMO_SANITIZER_ENV};QT_QPA_PLATFORM=offscreen")
    lumo_test_cost(${name}_seeds)
  endif()
endfunction()

# Writes the campaign's list of targets once every folder has added its own.
function(lumo_write_fuzz_targets)
  if(LUMO_FUZZ)
    get_property(rows GLOBAL PROPERTY LUMO_FUZZ_TARGETS)
    string(REPLACE ";" "" rows "${rows}")
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzz_targets.tsv" CONTENT "${rows}")
  endif()
endfunction()

# lumo_bench(NAME SOURCES file... LIBS lib...)
function(lumo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  lumo_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumo_bench_support benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every sub-folder of the caller's folder that has a CMakeLists.txt.
function(lumo_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Lists the links of both folders of the shared corpus read as one library (EARLIER and LATER),
# once for every test of a test run that reads them, into the file OUT: the report program's
# (REPORT) --links listing of a folder (OUT.acts) of links to every act of both. Without both
# folders there is nothing to list and the tests on them skip. The file is removed first, so that
# a listing that fails leaves no older one behind.
file(REMOVE_RECURSE "${OUT}" "${OUT}.acts")
foreach(folder IN ITEMS "${EARLIER}" "${LATER}")
  if(NOT IS_DIRECTORY "${folder}")
    message(STATUS "the shared corpus is absent: ${folder}")
    return()
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}.acts")
foreach(folder IN ITEMS "${EARLIER}" "${LATER}")
  file(GLOB acts "${folder}/*")
  foreach(act IN LISTS acts)
    get_filename_component(name "${act}" NAME)
    # An act of a name an earlier folder has already stays the earlier folder's.
    file(CREATE_LINK "${act}" "${OUT}.acts/${name}" RESULT linked SYMBOLIC)
  endforeach()
endforeach()
execute_process(COMMAND "${REPORT}" --links "${OUT}.acts" RESULT_VARIABLE status OUTPUT_FILE "${OUT}.tmp")
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}.tmp")
  message(FATAL_ERROR "the links of the corpus could not be listed (${status})")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")

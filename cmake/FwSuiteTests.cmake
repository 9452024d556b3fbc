# Read by ctest as it starts (see fw_test): lists a test program's GoogleTest
# suites and writes one ctest test a suite into FW_SUITES_FILE, again only
# when the program is newer than that file. Given: FW_SUITES_PROGRAM,
# FW_SUITES_FILE, FW_SUITES_DIR (working folder), FW_SUITES_ENVIRONMENT and
# FW_SUITES_CMAKE (the cmake program: ctest's scripts have no CMAKE_COMMAND).
#
# A suite's tests share one process, as GoogleTest runs them: a process of
# each test paid the program's start (the loader, Qt, GoogleTest) some 3,000
# times, about half the test run.

function(fw_write_suite_tests)
  execute_process(
    COMMAND ${FW_SUITES_CMAKE} -E env ${FW_SUITES_ENVIRONMENT} ${FW_SUITES_PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${FW_SUITES_DIR}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FW_SUITES_PROGRAM} could not list its tests (${result}):\n${listing}${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    # A suite's line stands at the left ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
    # its tests' lines are indented under it.
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND script
        "add_test([==[${suite}]==] [==[${FW_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${FW_SUITES_DIR}]==]"
        " ENVIRONMENT [==[${FW_SUITES_ENVIRONMENT}]==] TIMEOUT 900)\n")
    endif()
  endforeach()
  if(script STREQUAL "")
    message(FATAL_ERROR "${FW_SUITES_PROGRAM} listed no test")
  endif()
  file(WRITE "${FW_SUITES_FILE}" "${script}")
endfunction()

fw_write_suite_tests()

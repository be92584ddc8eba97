# Registers the tests of a cross-built GoogleTest program with CTest, run under Wine
# through the target's CROSSCOMPILING_EMULATOR (the test bed's runner).
#
# The tests are listed when ctest runs, not when the program is built: listing starts
# Wine on a fresh screen, which a build should not wait for, and the list is kept
# until the program changes. Each suite is one CTest test, since a Wine start costs
# seconds and a process per test would start it hundreds of times; the tests matching
# ONE_PROCESS_PER_TEST are one CTest test each (and one process, one Wine prefix each).
#
#   duskpane_add_wine_tests(<target> LAYER <label>
#     [ONE_PROCESS_PER_TEST <regex>]  tests run alone in a process of their own
#     [WIN7 <regex>]                  run in a prefix that reports Windows 7
#     [TWO_SCREENS <regex>]           run on a screen that shows Wine two monitors
#     [RUN_SERIAL <regex>]            run while no other test runs)
#
# The regular expressions are matched against the GoogleTest filter a CTest test
# runs: "Suite.Test", or "Suite.*" for a whole suite. Each run writes its GoogleTest
# report to test-reports/<label>-<test>.xml in the build folder ("/" in the test's
# name as "_", a whole suite under the suite's name), where tools/run_tests.sh
# collects them.
set(DUSKPANE_WINE_TEST_LISTING ${CMAKE_CURRENT_LIST_DIR}/wine_test_listing.cmake)

function(duskpane_add_wine_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER;ONE_PROCESS_PER_TEST;WIN7;TWO_SCREENS;RUN_SERIAL" "")
  get_target_property(emulator ${target} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    message(STATUS "${target}: no CMAKE_CROSSCOMPILING_EMULATOR, so its tests are not registered with CTest")
    return()
  endif()
  set(testsFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake")
  set(includeFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  set(executable "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${includeFile}" CONTENT
"if(EXISTS [==[${executable}]==])
  if(NOT EXISTS [==[${testsFile}]==] OR
     NOT [==[${testsFile}]==] IS_NEWER_THAN [==[${executable}]==] OR
     NOT [==[${testsFile}]==] IS_NEWER_THAN [==[${DUSKPANE_WINE_TEST_LISTING}]==] OR
     NOT [==[${testsFile}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${DUSKPANE_WINE_TEST_LISTING}]==])
    duskpane_write_wine_tests(
      EXECUTABLE [==[${executable}]==]
      EMULATOR [==[${emulator}]==]
      LAYER [==[${arg_LAYER}]==]
      ONE_PROCESS_PER_TEST [==[${arg_ONE_PROCESS_PER_TEST}]==]
      WIN7 [==[${arg_WIN7}]==]
      TWO_SCREENS [==[${arg_TWO_SCREENS}]==]
      RUN_SERIAL [==[${arg_RUN_SERIAL}]==]
      WORKING_DIRECTORY [==[${PROJECT_SOURCE_DIR}]==]
      REPORT_DIR [==[${PROJECT_BINARY_DIR}/test-reports]==]
      CMAKE_COMMAND [==[${CMAKE_COMMAND}]==]
      TESTS_FILE [==[${testsFile}]==])
  endif()
  include([==[${testsFile}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${includeFile}")
endfunction()

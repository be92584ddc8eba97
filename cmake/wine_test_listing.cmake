# Read by ctest (see wine_tests.cmake): lists the tests of a cross-built GoogleTest
# program under Wine and writes the CTest file that registers them.

# A CTest name reads as the GoogleTest filter it runs; its report is named after it.
function(duskpane_wine_report_path reportDir layer filter outVar)
  string(REGEX REPLACE "\\.\\*$" "" name "${filter}")
  string(REPLACE "/" "_" name "${name}")
  # The program writes the report itself, so the path is a Windows one: Wine shows the
  # host's root as drive Z:.
  string(REPLACE "/" "\\" path "Z:${reportDir}/${layer}-${name}.xml")
  set(${outVar} "${path}" PARENT_SCOPE)
endfunction()

function(duskpane_matches text regex outVar)
  set(${outVar} FALSE PARENT_SCOPE)
  if(NOT regex STREQUAL "" AND text MATCHES "${regex}")
    set(${outVar} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(duskpane_write_wine_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg ""
    "EXECUTABLE;EMULATOR;LAYER;ONE_PROCESS_PER_TEST;WIN7;TWO_SCREENS;RUN_SERIAL;WORKING_DIRECTORY;REPORT_DIR;CMAKE_COMMAND;TESTS_FILE"
    "")
  # Making the test bed for the first time on this machine takes up to a quarter of an hour.
  execute_process(COMMAND ${arg_EMULATOR} "${arg_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 1800)
  # The program writes its standard output in text mode: CR LF.
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  set(filters "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)( +#.*)?$")
      duskpane_matches("${suite}.${CMAKE_MATCH_1}" "${arg_ONE_PROCESS_PER_TEST}" alone)
      if(alone)
        list(APPEND filters "${suite}.${CMAKE_MATCH_1}")
      else()
        list(FIND filters "${suite}.*" known)
        if(known EQUAL -1)
          list(APPEND filters "${suite}.*")
        endif()
      endif()
    endif()
  endforeach()

  if(NOT status EQUAL 0 OR filters STREQUAL "")
    # A test that fails in place of the tests that could not be listed, so that the run
    # cannot read as nothing having failed. The next ctest run lists them again.
    get_filename_component(folder "${arg_TESTS_FILE}" DIRECTORY)
    get_filename_component(name "${arg_TESTS_FILE}" NAME_WE)
    set(failureScript "${folder}/${name}_listing_failed.cmake")
    file(WRITE "${failureScript}" "message(FATAL_ERROR [==[Listing the tests of ${arg_EXECUTABLE} \
failed (status ${status}):\n${listing}\n${errors}]==])\n")
    file(WRITE "${arg_TESTS_FILE}"
      "add_test(TestList.${arg_LAYER} [==[${arg_CMAKE_COMMAND}]==] -P [==[${failureScript}]==])\n"
      "set_tests_properties(TestList.${arg_LAYER} PROPERTIES LABELS ${arg_LAYER})\n"
      "file(REMOVE \"\${CMAKE_CURRENT_LIST_FILE}\")\n")
    return()
  endif()

  file(MAKE_DIRECTORY "${arg_REPORT_DIR}")
  set(script "")
  foreach(filter IN LISTS filters)
    duskpane_wine_report_path("${arg_REPORT_DIR}" "${arg_LAYER}" "${filter}" report)
    # The same report as this machine sees it, for the wrapper that reads it.
    string(REGEX REPLACE "^Z:" "" hostReport "${report}")
    string(REPLACE "\\" "/" hostReport "${hostReport}")
    string(APPEND script "add_test([==[${filter}]==] [==[${arg_WORKING_DIRECTORY}/tools/wine_test.sh]==]"
      " [==[${hostReport}]==]")
    foreach(word IN LISTS arg_EMULATOR)
      string(APPEND script " [==[${word}]==]")
    endforeach()
    string(APPEND script " [==[${arg_EXECUTABLE}]==] --gtest_brief=1 [==[--gtest_filter=${filter}]==]"
      " [==[--gtest_output=xml:${report}]==])\n")
    # The test bed's runner takes the prefix and the screens from its environment.
    set(environment "")
    duskpane_matches("${filter}" "${arg_WIN7}" win7)
    if(win7)
      list(APPEND environment "DUSKPANE_TESTBED_PREFIX=win7")
    endif()
    duskpane_matches("${filter}" "${arg_TWO_SCREENS}" twoScreens)
    if(twoScreens)
      list(APPEND environment "DUSKPANE_TESTBED_SCREENS=2")
    endif()
    set(properties "")
    if(environment)
      string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
    endif()
    duskpane_matches("${filter}" "${arg_RUN_SERIAL}" serial)
    if(serial)
      string(APPEND properties " RUN_SERIAL TRUE")
    endif()
    # The longest test takes about four minutes; a Wine process that hangs (its media
    # pipeline has, once in many runs) fails at eight and is retried, instead of
    # holding up every test after it.
    string(APPEND script "set_tests_properties([==[${filter}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==] LABELS ${arg_LAYER} TIMEOUT 480${properties})\n")
  endforeach()
  file(WRITE "${arg_TESTS_FILE}" "${script}")
endfunction()

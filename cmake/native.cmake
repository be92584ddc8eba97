# Native build: the portable logic and its unit tests against the recording fake.
find_package(GTest REQUIRED)
enable_testing()

option(DUSKPANE_SANITIZE "Build the native tests with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DUSKPANE_SANITIZE)
  set(sanitizerOptions -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizerOptions})
  add_link_options(-fsanitize=address,undefined)
  # The logic library is defined before this file is read, so the directory's
  # options above do not reach it; it is what the tests are about.
  target_compile_options(duskpane_logic PRIVATE ${sanitizerOptions})
  target_compile_options(duskpane_text PRIVATE ${sanitizerOptions})
endif()

add_library(duskpane_fake_platform STATIC ${DUSKPANE_FAKE_PLATFORM_SOURCES})
target_include_directories(duskpane_fake_platform PUBLIC ${PROJECT_SOURCE_DIR})

option(DUSKPANE_FUZZ "Build the libFuzzer targets instead of the unit tests" OFF)

if(NOT DUSKPANE_FUZZ)
add_executable(duskpane_unit_tests ${DUSKPANE_UNIT_TEST_SOURCES} ${DUSKPANE_PLAYER_RULES_SOURCES})
# The logic and the fake call each other, so they are linked as one group.
target_link_libraries(duskpane_unit_tests PRIVATE
  -Wl,--start-group duskpane_logic duskpane_fake_platform -Wl,--end-group GTest::gtest_main)
# The layering test reads the sources; a compiler cache may shorten __FILE__ to a
# relative path, so the root is handed over whole.
set_source_files_properties(tests/unit/layering_test.cpp PROPERTIES
  COMPILE_DEFINITIONS "DUSKPANE_SOURCE_ROOT=\"${PROJECT_SOURCE_DIR}\"")
include(GoogleTest)
gtest_discover_tests(duskpane_unit_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
# The test run's own summary, in Python.
add_test(NAME TestSummary COMMAND python3 -m unittest tests/tools/test_summarise_results.py
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(TestSummary PROPERTIES LABELS tools)
endif()

# The native benchmark, in the plain build only: the foreground handler's first
# step, on the logic as the build type makes it (make bench builds it in a
# Release build of its own).
if(NOT DUSKPANE_FUZZ AND NOT DUSKPANE_SANITIZE)
  find_package(benchmark REQUIRED)
  add_executable(duskpane_dropped_event_bench ${DUSKPANE_NATIVE_FOCUS_BENCH_SOURCES})
  target_link_libraries(duskpane_dropped_event_bench PRIVATE
    -Wl,--start-group duskpane_logic duskpane_fake_platform -Wl,--end-group benchmark::benchmark)
endif()

# libFuzzer targets over the pure functions (clang only): make fuzz.
if(DUSKPANE_FUZZ)
  foreach(source ${DUSKPANE_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE -Wl,--start-group duskpane_logic duskpane_fake_platform -Wl,--end-group)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tools/run_fuzzers.sh ${PROJECT_BINARY_DIR}
      ${PROJECT_BINARY_DIR}/test-reports ${name})
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  endforeach()
  # The logic itself is instrumented for coverage, not only the entry points;
  # undefined behaviour in it ends the run like a broken invariant.
  foreach(instrumented duskpane_logic duskpane_text)
    target_compile_options(${instrumented} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=all)
  endforeach()
endif()

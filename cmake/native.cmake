# Native build: the portable logic and its unit tests against the recording fake.
find_package(GTest REQUIRED)
enable_testing()

add_library(duskpane_fake_platform STATIC ${DUSKPANE_FAKE_PLATFORM_SOURCES})
target_include_directories(duskpane_fake_platform PUBLIC ${PROJECT_SOURCE_DIR})

add_executable(duskpane_unit_tests ${DUSKPANE_UNIT_TEST_SOURCES} ${DUSKPANE_PLAYER_RULES_SOURCES})
# The logic and the fake call each other, so they are linked as one group.
target_link_libraries(duskpane_unit_tests PRIVATE
  -Wl,--start-group duskpane_logic duskpane_fake_platform -Wl,--end-group GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(duskpane_unit_tests)

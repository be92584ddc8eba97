# Windows build: Duskpane.exe, the video-player library and the test programs run under Wine.
enable_language(RC)

# Nothing beside the exe on a bare Windows: the C and C++ runtimes go inside.
set(DUSKPANE_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(DUSKPANE_SYSTEM_LIBRARIES comctl32 ole32 shlwapi shell32 advapi32 gdi32 user32 kernel32 uuid)

add_library(duskpane_platform STATIC ${DUSKPANE_PLATFORM_SOURCES})
target_include_directories(duskpane_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(duskpane_platform PUBLIC duskpane_text ${DUSKPANE_SYSTEM_LIBRARIES})

add_executable(Duskpane WIN32 ${DUSKPANE_ENTRY_SOURCE} ${DUSKPANE_RESOURCE_SCRIPT})
target_link_libraries(Duskpane PRIVATE
  -Wl,--start-group duskpane_logic duskpane_platform -Wl,--end-group ${DUSKPANE_STATIC_RUNTIME})
# Stripped: the static C and C++ runtimes bring some 240 KB of debug sections.
target_link_options(Duskpane PRIVATE -s)
set_source_files_properties(${DUSKPANE_RESOURCE_SCRIPT} PROPERTIES
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/assets/duskpane.ico;${PROJECT_SOURCE_DIR}/assets/duskpane.manifest")

add_subdirectory(player)

# GoogleTest from Debian's sources, built with the same cross compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The library's own texts are not ours: keep its literals (a micro sign among them) in UTF-8.
foreach(gtestTarget gtest gtest_main)
  target_compile_options(${gtestTarget} PRIVATE -fexec-charset=UTF-8)
endforeach()

add_library(duskpane_test_support STATIC ${DUSKPANE_TEST_SUPPORT_SOURCES})
target_include_directories(duskpane_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(duskpane_test_support PUBLIC gdiplus ole32 shlwapi gdi32 user32 kernel32)

add_library(duskpane_e2e_support STATIC ${DUSKPANE_E2E_SUPPORT_SOURCES})
target_link_libraries(duskpane_e2e_support PUBLIC duskpane_test_support advapi32 psapi)

add_executable(duskpane_target WIN32 ${DUSKPANE_TARGET_APP_SOURCES})
target_link_libraries(duskpane_target PRIVATE duskpane_test_support ${DUSKPANE_STATIC_RUNTIME})

add_executable(duskpane_win_tests ${DUSKPANE_WIN_TEST_SOURCES})
target_link_libraries(duskpane_win_tests PRIVATE
  -Wl,--start-group duskpane_logic duskpane_platform -Wl,--end-group duskpane_test_support gtest_main
  ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_win_tests duskpane_target)

add_executable(duskpane_marker_program WIN32 ${DUSKPANE_MARKER_PROGRAM_SOURCE})
target_link_libraries(duskpane_marker_program PRIVATE ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_win_tests duskpane_marker_program)
foreach(clip ${DUSKPANE_WIN_TEST_DATA})
  get_filename_component(clipName ${clip} NAME)
  configure_file(${clip} ${PROJECT_BINARY_DIR}/test-data/${clipName} COPYONLY)
endforeach()
# The video-player tests load the library from beside them, as the program does.
add_dependencies(duskpane_win_tests APlayerCaller)

add_executable(duskpane_e2e_tests ${DUSKPANE_E2E_TEST_SOURCES})
target_include_directories(duskpane_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(duskpane_e2e_tests PRIVATE
  -Wl,--start-group duskpane_logic duskpane_platform -Wl,--end-group duskpane_e2e_support gtest_main
  ${DUSKPANE_SYSTEM_LIBRARIES} psapi ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_e2e_tests Duskpane duskpane_target)

add_executable(duskpane_focus_bench ${DUSKPANE_FOCUS_BENCH_SOURCES})
target_link_libraries(duskpane_focus_bench PRIVATE duskpane_e2e_support ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_focus_bench Duskpane duskpane_target duskpane_bare_window)

# Linked as the program is (static runtimes, stripped), with nothing else.
add_executable(duskpane_bare_window WIN32 ${DUSKPANE_BARE_WINDOW_SOURCE})
target_link_libraries(duskpane_bare_window PRIVATE ${DUSKPANE_STATIC_RUNTIME})
target_link_options(duskpane_bare_window PRIVATE -s)

add_executable(duskpane_soak ${DUSKPANE_SOAK_SOURCES})
target_link_libraries(duskpane_soak PRIVATE duskpane_e2e_support ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_soak Duskpane duskpane_target)

# Times the picture preparation step by step under Wine: make bench.
add_executable(duskpane_prepare_bench ${DUSKPANE_WIN_BENCH_SOURCES})
target_link_libraries(duskpane_prepare_bench PRIVATE
  -Wl,--start-group duskpane_logic duskpane_platform -Wl,--end-group ${DUSKPANE_STATIC_RUNTIME})
add_library(duskpane_menu_reader SHARED ${DUSKPANE_E2E_MENU_READER_SOURCE})
target_include_directories(duskpane_menu_reader PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(duskpane_menu_reader PROPERTIES PREFIX "")
# Exported as plain "readMenuHook", without the stdcall decoration.
target_link_libraries(duskpane_menu_reader PRIVATE -Wl,--kill-at ${DUSKPANE_STATIC_RUNTIME})
add_dependencies(duskpane_e2e_tests duskpane_menu_reader)
# Exports what the video-player library exports, under the same plain names.
add_library(duskpane_recording_player SHARED ${DUSKPANE_E2E_RECORDING_PLAYER_SOURCE}
  ${PROJECT_SOURCE_DIR}/player/aplayer_caller.def)
target_include_directories(duskpane_recording_player PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(duskpane_recording_player PROPERTIES PREFIX "")
target_link_libraries(duskpane_recording_player PRIVATE duskpane_text ${DUSKPANE_STATIC_RUNTIME})
# The same stand-in with one export left out.
foreach(missing open set_window)
  add_library(duskpane_player_without_${missing} SHARED ${DUSKPANE_E2E_RECORDING_PLAYER_SOURCE}
    ${PROJECT_SOURCE_DIR}/tests/e2e/player_without_${missing}.def)
  target_include_directories(duskpane_player_without_${missing} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(duskpane_player_without_${missing} PROPERTIES PREFIX "")
  target_link_libraries(duskpane_player_without_${missing} PRIVATE duskpane_text ${DUSKPANE_STATIC_RUNTIME})
  add_dependencies(duskpane_e2e_tests duskpane_player_without_${missing})
endforeach()
add_dependencies(duskpane_e2e_tests duskpane_recording_player APlayerCaller)

# The tests under Wine, registered with CTest by layer.
include(${CMAKE_CURRENT_LIST_DIR}/wine_tests.cmake)
enable_testing()
# Wine's media pipeline keeps the threads of every clip a process has played, and
# it slows to a crawl under emulation: the suites that play clips run one test per
# process. The platform tests read the screen and time their waits, so they run alone.
duskpane_add_wine_tests(duskpane_win_tests LAYER win
  ONE_PROCESS_PER_TEST "^(VideoPlayerLibrary|Formats/ClipPlayback|VideoModes)\\."
  WIN7 "OnWin7\\."
  TWO_SCREENS "OnTwoScreens"
  RUN_SERIAL ".")
# Each end-to-end test in a fresh prefix of its own; two can run side by side, as the
# test bed gives every run its own namespaces, screen and wineserver. Those that load
# the program on purpose or measure its time or memory run alone, and so do the
# master switch tests: beside another test on a busy machine, the screen of the one
# through the tray menu lagged past its 5 s twice. The fade tests read the screen
# many times within a second of fading.
duskpane_add_wine_tests(duskpane_e2e_tests LAYER e2e
  ONE_PROCESS_PER_TEST "."
  WIN7 "OnWin7\\."
  TWO_SCREENS "OnTwoScreens"
  RUN_SERIAL "^(FocusE2E/RestackUnderLoad|ForegroundBurst|PictureModesE2E/(PictureLeak|EmptyPicture)|VideoReloadE2E|Ways/MasterSwitchE2E|DisplayModes/FadeE2E)[/.]")
# The release zip, made from this build and opened as a Windows user would.
add_test(NAME ReleaseZip.Make COMMAND ${PROJECT_SOURCE_DIR}/tools/make_dist.sh ${PROJECT_BINARY_DIR}
  ${PROJECT_BINARY_DIR}/release-zip/Duskpane.zip)
add_test(NAME ReleaseZip.Contents COMMAND python3 -m unittest tests/tools/test_dist_zip.py
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ReleaseZip.Make PROPERTIES FIXTURES_SETUP release_zip LABELS tools)
set_tests_properties(ReleaseZip.Contents PROPERTIES FIXTURES_REQUIRED release_zip LABELS tools
  ENVIRONMENT DUSKPANE_DIST_ZIP=${PROJECT_BINARY_DIR}/release-zip/Duskpane.zip)
# `make run` with this build's program, its screenshot read: Notepad clear, the rest dimmed.
add_test(NAME MakeRun.Screenshot COMMAND python3 -m unittest tests/tools/test_run_program.py
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(MakeRun.Screenshot PROPERTIES LABELS tools
  ENVIRONMENT DUSKPANE_EXE=${PROJECT_BINARY_DIR}/Duskpane.exe)

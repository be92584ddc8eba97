# The one list of sources for every build. Paths are relative to the project root.

# Portable logic: compiles natively and for Windows; never includes <windows.h>.
set(DUSKPANE_LOGIC_SOURCES
  app/autostart.cpp
  app/host_window.cpp
  app/instance_guard.cpp
  app/process_state.cpp
  app/settings.cpp
  app/startup.cpp
  app/tray_icon.cpp
  app/tray_menu.cpp
  focus/background_source.cpp
  focus/border_flash.cpp
  focus/exclusion_rules.cpp
  focus/find_text.cpp
  focus/foreground_handler.cpp
  focus/geometry.cpp
  focus/mask_rect.cpp
  focus/periodic_check.cpp
  focus/restack_masks.cpp
  focus/switch_hotkey.cpp
  mask/frosted_glass.cpp
  mask/layered_picture.cpp
  mask/mask_windows.cpp
  mask/picture_preparation.cpp
  mask/video_layer.cpp
)

# The real platform layer (Windows only).
set(DUSKPANE_PLATFORM_SOURCES
  platform/files_win.cpp
  platform/host_window_win.cpp
  platform/imaging_win.cpp
  platform/optional_library_win.cpp
  platform/precise_wait_win.cpp
  platform/process_win.cpp
  platform/screen_frame_win.cpp
  platform/screen_win.cpp
  platform/win_event_hook_win.cpp
  platform/window_inspection_win.cpp
  platform/window_stacking_win.cpp
  platform/window_win.cpp
)

# Files of assets/ compiled into the program: symbol and file.
set(DUSKPANE_EMBEDDED_ASSETS
  settingsTemplateFile assets/Duskpane.ini
  builtinPicture1File assets/pictures/1.jpg
  builtinPicture2File assets/pictures/2.png
  builtinPicture3File assets/pictures/3.jpg
  builtinPicture4File assets/pictures/4.png
)

set(DUSKPANE_ENTRY_SOURCE app/main.cpp)
set(DUSKPANE_RESOURCE_SCRIPT assets/duskpane.rc)

# Native unit tests and the recording fake that stands in for platform/.
set(DUSKPANE_FAKE_PLATFORM_SOURCES
  tests/unit/fake/fake_platform.cpp
  tests/unit/fake/focus_fake.cpp
)
set(DUSKPANE_UNIT_TEST_SOURCES
  tests/unit/background_source_test.cpp
  tests/unit/border_flash_test.cpp
  tests/unit/exclusion_rules_test.cpp
  tests/unit/find_text_test.cpp
  tests/unit/foreground_handler_test.cpp
  tests/unit/mask_rect_test.cpp
  tests/unit/reload_effect_test.cpp
  tests/unit/settings_test.cpp
  tests/unit/startup_test.cpp
)

# libFuzzer targets: each feeds one pure function and checks what must always hold.
set(DUSKPANE_FUZZ_SOURCES
  tests/fuzz/find_text_fuzz.cpp
  tests/fuzz/text_to_int_fuzz.cpp
)

# Tests of the real platform layer, run under Wine.
set(DUSKPANE_WIN_TEST_SOURCES
  tests/win/precise_wait_test.cpp
  tests/win/settings_file_test.cpp
  tests/win/whole_file_test.cpp
  tests/win/window_inspection_test.cpp
  tests/win/window_stacking_test.cpp
)

# What the Wine tests, the end-to-end driver and the benchmarks share: starting
# the program and the helper process that opens target windows.
set(DUSKPANE_WINDOWS_TEST_SUPPORT_SOURCES
  tests/e2e/focus_desk.cpp
  tests/e2e/program_under_test.cpp
  tests/e2e/screenshot.cpp
  tests/e2e/target_app_client.cpp
  tests/e2e/window_order.cpp
)

# The helper process itself: duskpane_target.exe.
set(DUSKPANE_TARGET_APP_SOURCES
  tests/e2e/target_app.cpp
)

# The end-to-end driver: starts the real Duskpane.exe under Wine.
set(DUSKPANE_E2E_TEST_SOURCES
  tests/e2e/focus_e2e_test.cpp
  tests/e2e/startup_e2e_test.cpp
)

# Benchmarks that print figures, run under Wine.
set(DUSKPANE_FOCUS_BENCH_SOURCES
  bench/focus_bench.cpp
)

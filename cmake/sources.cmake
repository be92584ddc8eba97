# The one list of sources for every build. Paths are relative to the project root.

# GBK text and path operations: beneath every layer, the platform layer and
# the player library included; depends on nothing of ours.
set(DUSKPANE_TEXT_SOURCES
  text/find_text.cpp
  text/gbk_text.cpp
)

# Portable logic: compiles natively and for Windows; never includes <windows.h>.
set(DUSKPANE_LOGIC_SOURCES
  app/autostart.cpp
  app/host_window.cpp
  app/instance_guard.cpp
  app/mask_fade.cpp
  app/master_switch.cpp
  app/md5_hex.cpp
  app/process_state.cpp
  app/registry_helper.cpp
  app/reload_effect.cpp
  app/restart.cpp
  app/settings.cpp
  app/startup.cpp
  app/tray_icon.cpp
  app/tray_menu.cpp
  focus/border_flash.cpp
  focus/exclusion_rules.cpp
  focus/foreground_handler.cpp
  focus/geometry.cpp
  focus/periodic_check.cpp
  focus/process_name.cpp
  focus/restack_masks.cpp
  focus/switch_hotkey.cpp
  mask/alpha.cpp
  mask/background_source.cpp
  mask/dwm_helper.cpp
  mask/fade_ramp.cpp
  mask/frosted_glass.cpp
  mask/layered_picture.cpp
  mask/mask_opacity.cpp
  mask/mask_rect.cpp
  mask/mask_windows.cpp
  mask/picture_header.cpp
  mask/picture_layout.cpp
  mask/picture_preparation.cpp
  mask/picture_scaling.cpp
  mask/plan_effect.cpp
  mask/png_control.cpp
  mask/prepared_picture.cpp
  mask/video_layer.cpp
)

# The real platform layer (Windows only).
set(DUSKPANE_PLATFORM_SOURCES
  platform/clock_win.cpp
  platform/code_page_win.cpp
  platform/desktop_composition_win.cpp
  platform/developer_trace_win.cpp
  platform/files_win.cpp
  platform/top_level_windows_win.cpp
  platform/host_window_win.cpp
  platform/hotkey_win.cpp
  platform/layered_surface_win.cpp
  platform/mask_window_win.cpp
  platform/md5_win.cpp
  platform/message_box_win.cpp
  platform/message_pump_win.cpp
  platform/named_event_win.cpp
  platform/notification_area_win.cpp
  platform/optional_functions_win.cpp
  platform/optional_library_win.cpp
  platform/os_version_win.cpp
  platform/picture_decoder_win.cpp
  platform/processes_win.cpp
  platform/registry_win.cpp
  platform/screen_frame_win.cpp
  platform/screen_win.cpp
  platform/shell_win.cpp
  platform/video_player_win.cpp
  platform/win_event_hook_win.cpp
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

# The video-player library APlayerCaller.dll: its decisions, portable and unit
# tested natively, and its Media Foundation side (Windows only).
set(DUSKPANE_PLAYER_RULES_SOURCES
  player/playback_rules.cpp
  player/video_fit.cpp
)
set(DUSKPANE_PLAYER_SOURCES
  player/exports.cpp
  player/media_foundation.cpp
  player/player_events.cpp
  player/video_player.cpp
  player/video_surface.cpp
)

# The recording fake that stands in for platform/ in the native unit tests:
# platform/<subject>.h is faked in tests/unit/fake/<subject>_fake.cpp, with its
# state in <subject>_fake.h when tests reach it; fakes.cpp holds only what every
# fake shares (the recorded calls, window ids, the reset of all fakes).
set(DUSKPANE_FAKE_PLATFORM_SOURCES
  tests/unit/fake/clock_fake.cpp
  tests/unit/fake/code_page_fake.cpp
  tests/unit/fake/desktop_composition_fake.cpp
  tests/unit/fake/developer_trace_fake.cpp
  tests/unit/fake/fakes.cpp
  tests/unit/fake/files_fake.cpp
  tests/unit/fake/host_window_fake.cpp
  tests/unit/fake/hotkey_fake.cpp
  tests/unit/fake/layered_surface_fake.cpp
  tests/unit/fake/mask_window_fake.cpp
  tests/unit/fake/md5_fake.cpp
  tests/unit/fake/message_box_fake.cpp
  tests/unit/fake/message_pump_fake.cpp
  tests/unit/fake/named_event_fake.cpp
  tests/unit/fake/notification_area_fake.cpp
  tests/unit/fake/optional_library_fake.cpp
  tests/unit/fake/os_version_fake.cpp
  tests/unit/fake/picture_decoder_fake.cpp
  tests/unit/fake/processes_fake.cpp
  tests/unit/fake/registry_fake.cpp
  tests/unit/fake/screen_fake.cpp
  tests/unit/fake/screen_frame_fake.cpp
  tests/unit/fake/shell_fake.cpp
  tests/unit/fake/top_level_windows_fake.cpp
  tests/unit/fake/video_player_fake.cpp
  tests/unit/fake/win_event_hook_fake.cpp
)
set(DUSKPANE_UNIT_TEST_SOURCES
  tests/unit/alpha_pass_test.cpp
  tests/unit/autostart_test.cpp
  tests/unit/background_source_test.cpp
  tests/unit/border_flash_test.cpp
  tests/unit/builtin_pictures_test.cpp
  tests/unit/exclusion_rules_test.cpp
  tests/unit/fade_ramp_test.cpp
  tests/unit/find_text_test.cpp
  tests/unit/foreground_handler_test.cpp
  tests/unit/frosted_glass_test.cpp
  tests/unit/gbk_text_test.cpp
  tests/unit/instance_guard_test.cpp
  tests/unit/display_change_test.cpp
  tests/unit/late_taskbar_test.cpp
  tests/unit/layering_test.cpp
  tests/unit/mask_rect_test.cpp
  tests/unit/mask_fade_test.cpp
  tests/unit/mask_opacity_test.cpp
  tests/unit/mask_windows_test.cpp
  tests/unit/master_switch_test.cpp
  tests/unit/md5_hex_test.cpp
  tests/unit/periodic_check_test.cpp
  tests/unit/picture_header_test.cpp
  tests/unit/picture_layout_test.cpp
  tests/unit/picture_preparation_test.cpp
  tests/unit/picture_scaling_test.cpp
  tests/unit/plan_effect_test.cpp
  tests/unit/playback_rules_test.cpp
  tests/unit/png_control_test.cpp
  tests/unit/process_name_test.cpp
  tests/unit/registry_helper_test.cpp
  tests/unit/reload_effect_test.cpp
  tests/unit/restart_test.cpp
  tests/unit/screen_in_front_test.cpp
  tests/unit/settings_test.cpp
  tests/unit/startup_test.cpp
  tests/unit/switch_hotkey_test.cpp
  tests/unit/tray_icon_test.cpp
  tests/unit/tray_menu_test.cpp
  tests/unit/video_fit_test.cpp
  tests/unit/video_layer_test.cpp
  tests/unit/window_in_front_test.cpp
)

# libFuzzer targets: each feeds one pure function and checks what must always hold.
set(DUSKPANE_FUZZ_SOURCES
  tests/fuzz/exclusion_rules_fuzz.cpp
  tests/fuzz/find_text_fuzz.cpp
  tests/fuzz/mask_rect_fuzz.cpp
  tests/fuzz/picture_header_fuzz.cpp
  tests/fuzz/restart_script_fuzz.cpp
  tests/fuzz/switch_hotkey_fuzz.cpp
  tests/fuzz/text_to_int_fuzz.cpp
)

# Tests of the real platform layer, run under Wine. The alpha pass tests run
# there too: the 32-bit build does its floating point on the x87 unit.
set(DUSKPANE_WIN_TEST_SOURCES
  tests/unit/alpha_pass_test.cpp
  tests/unit/plan_effect_test.cpp
  tests/win/autostart_registry_test.cpp
  tests/win/desktop_probe.cpp
  tests/win/frosted_glass_test.cpp
  tests/win/hotkey_test.cpp
  tests/win/instance_guard_platform_test.cpp
  tests/win/layered_surface_test.cpp
  tests/win/mask_windows_test.cpp
  tests/win/picture_preparation_test.cpp
  tests/win/player_library_test.cpp
  tests/win/precise_wait_test.cpp
  tests/win/process_list_test.cpp
  tests/win/restart_script_test.cpp
  tests/win/settings_file_faults_test.cpp
  tests/win/settings_file_test.cpp
  tests/win/test_bed_screens_test.cpp
  tests/win/video_modes_test.cpp
  tests/win/video_player_test.cpp
  tests/win/win_event_hook_test.cpp
  tests/win/window_inspection_test.cpp
  tests/win/window_stacking_test.cpp
)

# What every test layer under Wine shares: pumping messages and waiting with a
# deadline, reading the screen and the window stack, the helper process that
# opens target windows. Nothing of the program's own.
set(DUSKPANE_TEST_SUPPORT_SOURCES
  tests/support/busy_cores.cpp
  tests/support/deadline_wait.cpp
  tests/support/message_pump.cpp
  tests/support/oriented_photo.cpp
  tests/support/performance_counter.cpp
  tests/support/program_folder.cpp
  tests/support/screen_pixels.cpp
  tests/support/screens.cpp
  tests/support/screenshot.cpp
  tests/support/target_app_client.cpp
  tests/support/window_stack.cpp
)

# What the end-to-end driver, the soak and the benchmarks share: the program
# started in a fresh folder, its masks and resources, a desk to focus on.
set(DUSKPANE_E2E_SUPPORT_SOURCES
  tests/e2e/focus_desk.cpp
  tests/e2e/process_resources.cpp
  tests/e2e/program_masks.cpp
  tests/e2e/program_under_test.cpp
)

# The helper process itself: duskpane_target.exe.
set(DUSKPANE_TARGET_APP_SOURCES
  tests/support/target_app.cpp
)
# Clips the video-player tests play, made by tools/make_test_clips.sh; copied
# beside the test program into test-data/.
set(DUSKPANE_WIN_TEST_DATA
  tests/data/clip-h264.mp4
  tests/data/clip-mjpeg.avi
  tests/data/clip-mpeg1.mpg
  tests/data/clip-wmv2.wmv
  tests/data/clip-xvid.avi
)
# Started by the restart tests in place of the real program.
set(DUSKPANE_MARKER_PROGRAM_SOURCE tests/win/marker_program.cpp)

# The end-to-end driver: starts the real Duskpane.exe under Wine.
set(DUSKPANE_E2E_TEST_SOURCES
  tests/e2e/autostart_e2e_test.cpp
  tests/e2e/focus_e2e_test.cpp
  tests/e2e/foreground_burst_e2e_test.cpp
  tests/e2e/hotkey_e2e_test.cpp
  tests/e2e/instance_guard_e2e_test.cpp
  tests/e2e/display_change_e2e_test.cpp
  tests/e2e/fade_e2e_test.cpp
  tests/e2e/late_taskbar_e2e_test.cpp
  tests/e2e/master_switch_e2e_test.cpp
  tests/e2e/periodic_check_e2e_test.cpp
  tests/e2e/picture_leak_e2e_test.cpp
  tests/e2e/picture_modes_e2e_test.cpp
  tests/e2e/picture_pixels.cpp
  tests/e2e/read_only_folder_e2e_test.cpp
  tests/e2e/renamed_program_e2e_test.cpp
  tests/e2e/restack_under_load_e2e_test.cpp
  tests/e2e/restart_e2e_test.cpp
  tests/e2e/screens_e2e_test.cpp
  tests/e2e/startup_e2e_test.cpp
  tests/e2e/tray_driver.cpp
  tests/e2e/tray_e2e_test.cpp
  tests/e2e/vanishing_target_e2e_test.cpp
  tests/e2e/video_faults_e2e_test.cpp
  tests/e2e/video_reload_e2e_test.cpp
)

# Benchmarks that print figures: natively (Google Benchmark) and under Wine.
set(DUSKPANE_NATIVE_FOCUS_BENCH_SOURCES
  bench/dropped_event_bench.cpp
)
set(DUSKPANE_WIN_BENCH_SOURCES
  bench/prepare_picture_bench.cpp
)
# The focus effect timed on the running program, under Wine.
set(DUSKPANE_FOCUS_BENCH_SOURCES
  bench/focus_bench.cpp
)
# One layered window and nothing else: the memory the program is held against.
set(DUSKPANE_BARE_WINDOW_SOURCE bench/bare_window.cpp)
# Loaded by the driver into the program under test to read its open popup menu.
set(DUSKPANE_E2E_MENU_READER_SOURCE tests/e2e/menu_reader_hook.cpp)
# Put by the driver beside the program under test in place of the video-player
# library: hands each call on to the real one and writes it down.
set(DUSKPANE_E2E_RECORDING_PLAYER_SOURCE tests/e2e/recording_player.cpp)
# The program kept busy for a long while, its resources sampled: make soak.
set(DUSKPANE_SOAK_SOURCES
  tests/soak/soak_main.cpp
)

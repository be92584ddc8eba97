# The front door: `make run` builds Duskpane.exe and runs it under Wine,
# `make test` runs every test layer. Each target installs what it needs first.
NATIVE_BUILD := build/native
NATIVE_BENCH_BUILD := build/native-bench
SANITIZE_BUILD := build/native-sanitize
FUZZ_BUILD := build/fuzz
WIN32_BUILD := build/win32
EXE := $(WIN32_BUILD)/Duskpane.exe
DIST_ZIP := dist/Duskpane-2.1-win32.zip

.PHONY: deps exe native native-bench sanitize fuzz win32 win32-configure program dist run test bench soak readme-pictures clean

deps:
	@tools/install_build_deps.sh

# Each build is defined once, in CMakePresets.json; the folders above are the presets' own.
native: deps
	@cmake --preset native >/dev/null
	@cmake --build --preset native

# The native benchmark, optimised as a user's build would be.
native-bench: deps
	@cmake -S . -B $(NATIVE_BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE_BENCH_BUILD) --target duskpane_dropped_event_bench

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# The whole Windows build: the program, its tests and benchmarks.
win32: win32-configure
	@cmake --build --preset win32

win32-configure: deps
	@cmake --preset win32 >/dev/null

# Only what a user runs: the program and its video-player library.
program: win32-configure
	@cmake --build --preset program

exe: program
	@echo "Built $(EXE)"

dist: program
	@tools/make_dist.sh $(WIN32_BUILD) $(DIST_ZIP)

run: program
	@tools/run_program.sh $(EXE)

# The release zip is built too: a test opens it.
test: native sanitize fuzz win32 dist
	@tools/run_tests.sh $(NATIVE_BUILD) $(WIN32_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

# The Windows benchmarks and the program they time, from the Release build.
bench: native-bench win32-configure
	@cmake --build $(WIN32_BUILD) --target Duskpane APlayerCaller duskpane_focus_bench duskpane_prepare_bench
	@bench/run_benchmarks.sh $(NATIVE_BENCH_BUILD) $(WIN32_BUILD)

# The pictures in README, taken again from end-to-end runs.
readme-pictures: win32
	@tools/readme_pictures.sh $(WIN32_BUILD)

# Each effect mode in turn: SOAK_SWITCHES foreground switches with SOAK_RELOADS
# reloads among them, at most SOAK_SECONDS per mode; resources sampled.
SOAK_SWITCHES ?= 10000
SOAK_RELOADS ?= 100
SOAK_SECONDS ?= 600
SOAK_MODES ?= 0123456
soak: win32
	@tools/testbed.sh run --fresh-prefix win10 -- wine $(WIN32_BUILD)/duskpane_soak.exe \
	  $(SOAK_SWITCHES) $(SOAK_RELOADS) $(SOAK_SECONDS) $(SOAK_MODES)

clean:
	rm -rf build dist

#!/usr/bin/env bash
# Runs every benchmark, natively and under Wine, keeps what each printed in
# build/bench/raw and ends with one table of the figures (bench/make_table.py):
#   prepare        picture preparation under Wine, for the built-in pictures and
#                  photograph-like pictures of 1920 x 1080 and 6000 x 4000 (24
#                  megapixels, as phones and cameras take them): drawn at a
#                  mask's size, then kept by a rebuild
#   dropped_event  the foreground handler on an event it drops (native, Release)
#   focus          the running program under Wine: focus-follow latency,
#                  CPU under other programs' events, idle CPU, start-up and memory per mode
#   pictures       the running program under Wine: start-up to the first mask and
#                  working set in the picture modes, for each of those pictures,
#                  beside mode 0
#   screens        the running program under Wine on two screens side by side:
#                  latency and private bytes with one and with both masked
set -euo pipefail
native=${1:-build/native-bench}
win32=${2:-build/win32}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
raw=build/bench/raw
mkdir -p "$raw"

# Wine's timings mean little without knowing whether its 32-bit code ran on
# the processor or through qemu's emulator, which the test bed falls back to
# on kernels that run no 32-bit code.
root=$(tools/testbed.sh ensure)
if chroot "$root" /usr/lib/wine/wine --version >/dev/null 2>&1; then
  echo natively >"$raw/wine_32_bit.txt"
else
  echo emulated >"$raw/wine_32_bit.txt"
fi

section() {  # <name> <title> CMD...
  local name=$1 title=$2
  shift 2
  echo "== $title"
  "$@" 2>&1 | tr -d '\r' | tee "$raw/$name.txt"
}

# Photograph-like pictures (fine detail all over), made once by the
# ImageMagick of the test bed's root, so that the host needs none.
photograph() {  # <width>x<height> <file>
  [ -s "$2" ] || tools/testbed.sh run -- env MAGICK_THREAD_LIMIT=1 convert -size "$1" -seed 7 plasma:fractal \
    -blur 0x0.6 -attenuate 0.4 +noise Gaussian -quality 90 "$2"
}
photo="$top/build/bench/photograph.jpg"
photo24="$top/build/bench/photograph-6000x4000.jpg"
photograph 1920x1080 "$photo"
photograph 6000x4000 "$photo24"
section prepare "picture preparation under Wine" \
  tools/testbed.sh run -- wine "$win32/duskpane_prepare_bench.exe" "Z:$photo" "Z:$photo24"
section dropped_event "the foreground handler on an event it drops (native)" \
  "$native/duskpane_dropped_event_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
section focus "the running program under Wine: latency, other events, idle, start-up, memory" \
  tools/testbed.sh run --fresh-prefix win10 -- wine "$win32/duskpane_focus_bench.exe" all 200 "${DUSKPANE_IDLE_SECONDS:-60}"
section pictures "the running program under Wine: start-up and working set in the picture modes" \
  tools/testbed.sh run --fresh-prefix win10 -- wine "$win32/duskpane_focus_bench.exe" pictures "Z:$photo" "Z:$photo24"
section screens "the running program under Wine on two screens: one masked and both" \
  tools/testbed.sh run --fresh-prefix win10 --two-screens -- wine "$win32/duskpane_focus_bench.exe" screens 200

echo
python3 bench/make_table.py "$raw" "$win32/Duskpane.exe" "$win32/APlayerCaller.dll"

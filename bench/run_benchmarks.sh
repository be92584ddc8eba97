#!/usr/bin/env bash
# Runs every benchmark, natively and under Wine, keeps what each printed in
# build/bench/raw and ends with one table of the figures (bench/make_table.py):
#   alpha_pass     the alpha pass against a plain copy (native, Release, 1920 x 1080)
#   prepare        picture preparation step by step under Wine, for the
#                  built-in pictures and a 1920 x 1080 photograph-like picture
#                  (fine detail all over, which makes PNG encoding slow)
#   dropped_event  the foreground handler on an event it drops (native, Release)
#   focus          the running program under Wine: focus-follow latency,
#                  CPU under other programs' events, idle CPU, start-up and memory per mode
set -euo pipefail
native=${1:-build/native-bench}
win32=${2:-build/win32}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
raw=build/bench/raw
mkdir -p "$raw"

section() {  # <name> <title> CMD...
  local name=$1 title=$2
  shift 2
  echo "== $title"
  "$@" 2>&1 | tr -d '\r' | tee "$raw/$name.txt"
}

section alpha_pass "alpha pass against a plain copy (native, 1920 x 1080)" \
  "$native/duskpane_alpha_pass_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

photo="$top/build/bench/photograph.jpg"
if [ ! -s "$photo" ]; then
  # ImageMagick of the test bed's root, so that the host needs none.
  tools/testbed.sh run -- env MAGICK_THREAD_LIMIT=1 convert -size 1920x1080 -seed 7 plasma:fractal -blur 0x0.6 \
    -attenuate 0.4 +noise Gaussian -quality 90 "$photo"
fi
section prepare "picture preparation under Wine" \
  tools/testbed.sh run -- wine "$win32/duskpane_prepare_bench.exe" "Z:$photo"
section dropped_event "the foreground handler on an event it drops (native)" \
  "$native/duskpane_dropped_event_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
section focus "the running program under Wine: latency, other events, idle, start-up, memory" \
  tools/testbed.sh run --fresh-prefix win10 -- wine "$win32/duskpane_focus_bench.exe" all 200 "${DUSKPANE_IDLE_SECONDS:-60}"

echo
python3 bench/make_table.py "$raw" "$win32/Duskpane.exe" "$win32/APlayerCaller.dll"

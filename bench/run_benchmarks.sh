#!/usr/bin/env bash
# Prints the figures of the benchmarks: the alpha pass natively, then the
# picture preparation step by step under Wine, for the built-in pictures and
# for a 1920 x 1080 photograph-like picture (fine detail all over, which is
# what makes PNG encoding slow) made here with ImageMagick.
set -euo pipefail
native=${1:-build/native}
win32=${2:-build/win32}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

echo "== alpha pass against a plain copy (native, 1920 x 1080)"
"$native/duskpane_alpha_pass_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

photo="$top/build/bench/photograph.jpg"
if [ ! -s "$photo" ]; then
  mkdir -p "$(dirname "$photo")"
  MAGICK_THREAD_LIMIT=1 convert -size 1920x1080 -seed 7 plasma:fractal -blur 0x0.6 \
    -attenuate 0.4 +noise Gaussian -quality 90 "$photo"
fi
echo "== picture preparation under Wine"
tools/testbed.sh run -- wine "$win32/duskpane_prepare_bench.exe" "Z:$photo"
echo "== the foreground handler on an event it drops (native)"
"$native/duskpane_dropped_event_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "== focus effect under Wine: latency, dropped events, idle"
tools/testbed.sh run --fresh-prefix win10 -- wine "$win32/duskpane_focus_bench.exe" | tr -d '\r'

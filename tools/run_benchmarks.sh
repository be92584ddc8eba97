#!/usr/bin/env bash
# Runs every benchmark under Wine, each in a fresh prefix on a screen of its
# own, and prints its figures. Arguments after the build folder go to each one.
#   tools/run_benchmarks.sh [build/win32] [ARGS...]
set -uo pipefail
win32=${1:-build/win32}
shift || true
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
status=0
for bench in "$win32"/duskpane_*_bench.exe; do
  [ -e "$bench" ] || continue
  echo "== $(basename "$bench" .exe)"
  tools/testbed.sh run --fresh-prefix win10 -- wine "$bench" "$@" | tr -d '\r' || status=1
done
exit $status

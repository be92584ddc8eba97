#!/usr/bin/env bash
# Runs every libFuzzer target for a bounded time, starting from its corpus kept
# in tests/fuzz/corpus/<target>. New inputs go to a scratch folder, so the kept
# corpus changes only when someone copies a finding in on purpose.
# Writes one report per target in the GoogleTest XML form the summary reads.
set -uo pipefail
build=${1:-build/fuzz}
results=${2:-build/test-results}
seconds=${DUSKPANE_FUZZ_SECONDS:-15}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mkdir -p "$results"

for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  scratch=$(mktemp -d)
  echo "== fuzzing $target for ${seconds} s"
  if "$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "$corpus" \
       >"$results/$target.log" 2>&1; then
    failure=""
  else
    failure="<failure message=\"crash or broken invariant; see $target.log\"/>"
    tail -n 30 "$results/$target.log"
  fi
  grep -E '^stat::number_of_executed_units' "$results/$target.log" || true
  printf '<testsuites><testsuite name="Fuzz"><testcase classname="Fuzz" name="%s">%s</testcase></testsuite></testsuites>\n' \
    "$target" "$failure" >"$results/fuzz-$target.xml"
  rm -rf "$scratch"
done

#!/usr/bin/env bash
# Runs every libFuzzer target (or the one named) for a bounded time, starting from
# its corpus kept in tests/fuzz/corpus/<target>. New inputs go to a scratch folder,
# so the kept corpus changes only when someone copies a finding in on purpose.
# Writes one report per target in the GoogleTest XML form the summary reads, and
# exits with status 1 when a target failed.
#   tools/run_fuzzers.sh [BUILD [RESULTS [TARGET]]]
set -uo pipefail
build=$(realpath -m "${1:-build/fuzz}")
results=$(realpath -m "${2:-build/test-results}")
only=${3:-}
seconds=${DUSKPANE_FUZZ_SECONDS:-15}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mkdir -p "$results"
if [ -n "$only" ] && [ ! -d "tests/fuzz/corpus/$only" ]; then
  echo "No corpus for $only in tests/fuzz/corpus." >&2
  exit 1
fi

status=0
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  [ -z "$only" ] || [ "$target" = "$only" ] || continue
  scratch=$(mktemp -d)
  echo "== fuzzing $target for ${seconds} s"
  if "$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "$corpus" \
       >"$results/$target.log" 2>&1; then
    failure=""
  else
    failure="<failure message=\"crash or broken invariant; see $target.log\"/>"
    tail -n 30 "$results/$target.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$results/$target.log" || true
  printf '<testsuites><testsuite name="Fuzz"><testcase classname="Fuzz" name="%s">%s</testcase></testsuite></testsuites>\n' \
    "$target" "$failure" >"$results/fuzz-$target.xml"
  rm -rf "$scratch"
done
exit "$status"

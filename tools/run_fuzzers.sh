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

# One target, its report and its findings' tail; status 1 when it failed.
fuzz_one() {  # <target> <corpus>
  local target=$1 corpus=$2 scratch failure status=0
  scratch=$(mktemp -d)
  if "$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "$corpus" \
       >"$results/$target.log" 2>&1; then
    failure=""
  else
    failure="<failure message=\"crash or broken invariant; see $target.log\"/>"
    status=1
  fi
  printf '<testsuites><testsuite name="Fuzz"><testcase classname="Fuzz" name="%s">%s</testcase></testsuite></testsuites>\n' \
    "$target" "$failure" >"$results/fuzz-$target.xml"
  rm -rf "$scratch"
  return "$status"
}

# Each target is single-threaded: two run side by side, one on each core.
targets=()
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  [ -z "$only" ] || [ "$target" = "$only" ] || continue
  targets+=("$target")
done
pids=()
for target in "${targets[@]}"; do
  echo "== fuzzing $target for ${seconds} s"
  fuzz_one "$target" "tests/fuzz/corpus/$target/" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

# What each did, in order, once all have ended.
status=0
for target in "${targets[@]}"; do
  if grep -q '<failure' "$results/fuzz-$target.xml"; then
    echo "-- $target failed:"
    tail -n 30 "$results/$target.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$results/$target.log" || true
done
exit "$status"

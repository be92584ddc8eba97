#!/usr/bin/env bash
# Runs every test layer and ends with one summary line over all of them:
#   unit  native GoogleTest against the recording fake, plain and under
#         AddressSanitizer with UndefinedBehaviorSanitizer
#   fuzz  libFuzzer targets over the pure functions, each for a bounded time
#   win   the real platform layer, cross-built, under Wine
#   e2e   the real Duskpane.exe under Wine, one fresh Wine prefix per test
# Suites named *OnWin7* run in a prefix that reports Windows 7.
set -uo pipefail
native=${1:-build/native}
win32=${2:-build/win32}
sanitize=${3:-build/native-sanitize}
fuzz=${4:-build/fuzz}
top=$(cd "$(dirname "$0")/.." && pwd)
results="$top/build/test-results"
rm -rf "$results"
mkdir -p "$results"
cd "$top"

run_unit() {
  echo "== unit tests (native)"
  "$native/duskpane_unit_tests" --gtest_brief=1 --gtest_output="xml:$results/unit.xml"
  echo "== unit tests (native, sanitizers)"
  "$sanitize/duskpane_unit_tests" --gtest_brief=1 --gtest_output="xml:$results/unit-sanitize.xml"
}

run_under_wine() {  # <prefix kind> <exe> <xml> <gtest filter>
  # Wine sees the host's root as drive Z:, and the report path must be a Windows one.
  local report="Z:${3//\//\\}"
  tools/testbed.sh run --fresh-prefix "$1" -- \
    wine "$2" --gtest_brief=1 --gtest_filter="$4" --gtest_output="xml:$report"
}

# The tests that failed in a report, as a GoogleTest filter; empty when none did.
failed_filter() {
  python3 tools/summarise_results.py --failed "$1"
}

# 32-bit Wine runs under emulation on some machines and a busy screen can be
# late, so a failed test gets one more run of its own; it counts as passed only
# if that run passes. Every retry is printed.
retry_failed() {  # <prefix kind> <exe> <xml>
  local filter
  filter=$(failed_filter "$3")
  [ -n "$filter" ] || return 0
  echo "-- retrying once: $filter"
  run_under_wine "$1" "$2" "${3%.xml}-retry.xml" "$filter"
}

run_win() {
  echo "== platform tests (Wine)"
  run_under_wine win10 "$win32/duskpane_win_tests.exe" "$results/win-win10.xml" '-*OnWin7*'
  retry_failed win10 "$win32/duskpane_win_tests.exe" "$results/win-win10.xml"
  run_under_wine win7 "$win32/duskpane_win_tests.exe" "$results/win-win7.xml" '*OnWin7*'
  retry_failed win7 "$win32/duskpane_win_tests.exe" "$results/win-win7.xml"
}

run_e2e() {
  echo "== end-to-end tests (Wine)"
  local names
  names=$(tools/testbed.sh run -- wine "$win32/duskpane_e2e_tests.exe" --gtest_list_tests |
          tr -d '\r' | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
  local index=0
  for name in $names; do
    index=$((index + 1))
    local kind=win10
    [[ $name == *OnWin7* ]] && kind=win7
    run_under_wine "$kind" "$win32/duskpane_e2e_tests.exe" "$results/e2e-$index.xml" "$name"
    if [ ! -s "$results/e2e-$index.xml" ] || [ -n "$(failed_filter "$results/e2e-$index.xml")" ]; then
      echo "-- retrying once: $name"
      run_under_wine "$kind" "$win32/duskpane_e2e_tests.exe" "$results/e2e-$index-retry.xml" "$name"
      [ -s "$results/e2e-$index-retry.xml" ] && mv "$results/e2e-$index-retry.xml" "$results/e2e-$index.xml"
    fi
    # A driver that crashed or hung leaves no report: count the test as failed.
    [ -s "$results/e2e-$index.xml" ] || printf '<testsuites><testsuite name="%s"><testcase name="%s"><failure message="no report"/></testcase></testsuite></testsuites>\n' \
      "${name%%.*}" "${name#*.}" > "$results/e2e-$index.xml"
  done
}

tools/testbed.sh ensure >/dev/null || { echo "The Wine test bed could not be made."; exit 1; }
run_unit
tools/run_fuzzers.sh "$fuzz" "$results"
run_win
run_e2e
python3 tools/summarise_results.py "$results"

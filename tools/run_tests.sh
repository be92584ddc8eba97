#!/usr/bin/env bash
# Runs every test layer and ends with one summary line over all of them:
#   unit  native GoogleTest against the recording fake, plain and under
#         AddressSanitizer with UndefinedBehaviorSanitizer
#   tools the Python tests of the tools: this script's summary, the release zip
#   fuzz  libFuzzer targets over the pure functions, each for a bounded time
#   win   the real platform layer, cross-built, under Wine
#   e2e   the real Duskpane.exe under Wine, one fresh Wine prefix per test
# A failed Wine test is run once more, as evidence: if it passes then, it is
# reported as flaky and still counted as failed. Exit status 0 only when every
# test passed at its first run.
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

# unittest writes no XML report, so each file's run goes into the summary as one
# test case, the way the fuzzers do; its own output above names the failing tests.
run_tool_tests() {
  echo "== tool tests (Python)"
  local file name failure
  for file in tests/tools/test_*.py; do
    name=$(basename "$file" .py)
    name=${name#test_}
    failure=""
    python3 -m unittest "$file" ||
      failure='<failure message="python3 -m unittest failed; see its output"/>'
    printf '<testsuites><testsuite name="Tools"><testcase classname="Tools" name="%s">%s</testcase></testsuite></testsuites>\n' \
      "$name" "$failure" >"$results/tools-$name.xml"
  done
}

# The Wine layers run through CTest: cmake/wine_tests.cmake registers their tests,
# and says which share a process, which take the Windows 7 prefix and which run
# while nothing else does. Each CTest test writes its GoogleTest report here.
reports="$win32/test-reports"

# The report a CTest test writes, named as cmake/wine_test_listing.cmake names it.
report_of() {  # <layer> <CTest name>
  local name=${2%.\*}
  echo "$reports/$1-${name//\//_}.xml"
}

# CTest keeps the list of what failed for --rerun-failed.
last_failed_log="$win32/Testing/Temporary/LastTestsFailed.log"

# The CTest tests that failed in the last ctest run.
last_failed() {
  [ -f "$last_failed_log" ] && cut -d: -f2- "$last_failed_log"
}

run_ctest() {  # <layer> [ctest options]
  rm -rf "$reports"
  mkdir -p "$reports"
  ctest --preset win32 -L "^$1\$" "${@:2}"
}

# 32-bit Wine runs under emulation on some machines and a busy screen can be
# late, so a failed test gets one more run of its own, reported beside the
# first (<report>-retry.xml): a pass there tells a flaky test from a broken one,
# and the test still counts as failed. Every retry is printed. A run that crashed
# or hung leaves no report; one is written in which its test failed, so that its
# retry pairs with it.
run_layer() {  # <layer>
  local layer=$1 failed name report
  rm -f "$last_failed_log"
  run_ctest "$layer"
  # Names such as "SettingsFile.*" are read as they are, never as file patterns.
  mapfile -t failed < <(last_failed)
  for name in "${failed[@]}"; do
    report=$(report_of "$layer" "$name")
    [ -s "$report" ] || python3 tools/summarise_results.py --no-report "$name" "$report"
  done
  mv "$reports"/*.xml "$results"/ 2>/dev/null
  [ ${#failed[@]} -gt 0 ] || return 0
  printf -- '-- retrying once: %s\n' "${failed[@]}"
  run_ctest "$layer" --rerun-failed
  for report in "$reports"/*.xml; do
    [ -e "$report" ] && mv "$report" "$results/$(basename "${report%.xml}")-retry.xml"
  done
}

run_win() {
  echo "== platform tests (Wine)"
  run_layer win
}

run_e2e() {
  echo "== end-to-end tests (Wine, two at a time)"
  run_layer e2e
}

tools/testbed.sh ensure >/dev/null || { echo "The Wine test bed could not be made."; exit 1; }
run_unit
run_tool_tests
tools/run_fuzzers.sh "$fuzz" "$results"
run_win
run_e2e
python3 tools/summarise_results.py "$results"

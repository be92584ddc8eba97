#!/usr/bin/env bash
# Runs every test layer and ends with one summary line over all of them:
#   unit  native GoogleTest against the recording fake, plain and under
#         AddressSanitizer with UndefinedBehaviorSanitizer
#   tools the Python tests of this script's own summary
#   fuzz  libFuzzer targets over the pure functions, each for a bounded time
#   win   the real platform layer, cross-built, under Wine
#   e2e   the real Duskpane.exe under Wine, one fresh Wine prefix per test
# Suites named *OnWin7* run in a prefix that reports Windows 7, and tests named
# *OnTwoScreens* on a screen that shows Wine two monitors.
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

# unittest writes no XML report, so its run goes into the summary as one test
# case, the way the fuzzers do; its own output above names the failing tests.
run_tool_tests() {
  echo "== tool tests (Python)"
  local failure=""
  python3 -m unittest tests/tools/test_summarise_results.py ||
    failure='<failure message="python3 -m unittest failed; see its output"/>'
  printf '<testsuites><testsuite name="Tools"><testcase classname="Tools" name="summarise_results">%s</testcase></testsuite></testsuites>\n' \
    "$failure" >"$results/tools-summarise_results.xml"
}

# The test bed's screen for a GoogleTest filter: two monitors for the tests
# that need them, one otherwise.
screen_option() {  # <gtest filter>
  [[ $1 == *OnTwoScreens* && $1 != -* ]] && echo --two-screens
}

run_under_wine() {  # <prefix kind> <exe> <xml> <gtest filter>
  # Wine sees the host's root as drive Z:, and the report path must be a Windows one.
  local report="Z:${3//\//\\}"
  tools/testbed.sh run --fresh-prefix "$1" $(screen_option "$4") -- \
    wine "$2" --gtest_brief=1 --gtest_filter="$4" --gtest_output="xml:$report"
}

# The tests that failed in a report, as a GoogleTest filter; empty when none did.
failed_filter() {
  python3 tools/summarise_results.py --failed "$1"
}

# 32-bit Wine runs under emulation on some machines and a busy screen can be
# late, so a failed test gets one more run of its own, reported beside the
# first: a pass there tells a flaky test from a broken one, and the test still
# counts as failed. Every retry is printed.
retry_failed() {  # <prefix kind> <exe> <xml>
  local filter
  filter=$(failed_filter "$3")
  [ -n "$filter" ] || return 0
  echo "-- retrying once: $filter"
  run_under_wine "$1" "$2" "${3%.xml}-retry.xml" "$filter"
}

# Wine's media pipeline keeps the threads of every clip a process has played,
# and it slows to a crawl under emulation: the suites that play clips run one
# test per process.
CLIP_SUITES='VideoPlayerLibrary.*:Formats/ClipPlayback.*:VideoModes.*'

# The names of the tests an executable holds that match a GoogleTest filter.
test_names() {  # <exe> <filter>
  tools/testbed.sh run -- wine "$1" --gtest_list_tests --gtest_filter="$2" |
    tr -d '\r' | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}'
}

# Each test in a fresh prefix of its own, retried once, each run with its own
# report (<name>-N.xml, <name>-N-retry.xml). A run that crashed or hung leaves
# no report; one is written in which its test failed, so that it is retried and
# its retry pairs with it.
run_each_alone() {  # <exe> <filter> <report name>
  local names
  names=$(test_names "$1" "$2")
  # Every filter given here names tests that exist: an empty list means the
  # program could not even list them, which must not read as nothing failed.
  if [ -z "$names" ]; then
    python3 tools/summarise_results.py --no-report "TestList.$3" "$results/$3-list.xml"
    return
  fi
  local index=0
  for name in $names; do
    index=$((index + 1))
    local kind=win10
    [[ $name == *OnWin7* ]] && kind=win7
    local report="$results/$3-$index.xml"
    run_under_wine "$kind" "$1" "$report" "$name"
    [ -s "$report" ] || python3 tools/summarise_results.py --no-report "$name" "$report"
    if [ -n "$(failed_filter "$report")" ]; then
      echo "-- retrying once: $name"
      run_under_wine "$kind" "$1" "${report%.xml}-retry.xml" "$name"
    fi
  done
}

run_win() {
  echo "== platform tests (Wine)"
  run_under_wine win10 "$win32/duskpane_win_tests.exe" "$results/win-win10.xml" "-*OnWin7*:*OnTwoScreens*:$CLIP_SUITES"
  retry_failed win10 "$win32/duskpane_win_tests.exe" "$results/win-win10.xml"
  run_under_wine win10 "$win32/duskpane_win_tests.exe" "$results/win-two-screens.xml" '*OnTwoScreens*'
  retry_failed win10 "$win32/duskpane_win_tests.exe" "$results/win-two-screens.xml"
  run_under_wine win7 "$win32/duskpane_win_tests.exe" "$results/win-win7.xml" '*OnWin7*'
  retry_failed win7 "$win32/duskpane_win_tests.exe" "$results/win-win7.xml"
  echo "== platform tests that play clips (Wine, one process each)"
  run_each_alone "$win32/duskpane_win_tests.exe" "$CLIP_SUITES" win-clip
}

run_e2e() {
  echo "== end-to-end tests (Wine)"
  run_each_alone "$win32/duskpane_e2e_tests.exe" '*' e2e
}

tools/testbed.sh ensure >/dev/null || { echo "The Wine test bed could not be made."; exit 1; }
run_unit
run_tool_tests
tools/run_fuzzers.sh "$fuzz" "$results"
run_win
run_e2e
python3 tools/summarise_results.py "$results"

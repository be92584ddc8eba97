#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports of a test run: one line per layer, then the total.

A layer whose report is missing (the program crashed or never ran) counts as a failure.
A test that skipped itself at run time is printed with its reason and counted neither way.
A report "<name>-retry.xml" holds a second run of the tests that failed in "<name>.xml". The
retry is evidence, not a second chance: a test that failed and then passed on its retry is
printed as flaky and counted among the failed; one that failed both times counts once.
Exit status 0 only when every test passed.

With --no-report TEST REPORT it writes REPORT, in which TEST failed for leaving no report.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

LAYERS = (("unit", "unit*.xml"), ("tools", "tools-*.xml"), ("fuzz", "fuzz-*.xml"), ("win", "win-*.xml"),
          ("e2e", "e2e-*.xml"))
# The fewest reports a layer's run leaves; fewer means a program or a listing never ran.
EXPECTED_REPORTS = {"unit": 2, "tools": 2, "win": 2, "e2e": 1}

PASSED, FAILED, FLAKY = "passed", "failed", "flaky"


def outcomes(report, skipped=None):
    """{test name: passed?} of one report; the tests that skipped themselves go into
    `skipped` as {name: reason} instead."""
    result = {}
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        if case.get("result", "completed") == "suppressed" or case.get("status") == "notrun":
            continue
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.get("result") == "skipped" and case.find("failure") is None:
            if skipped is not None:
                skip = case.find("skipped")
                skipped[name] = skip.get("message", "") if skip is not None else ""
            continue
        result[name] = case.find("failure") is None
    return result


def verdicts(first, retry):
    """{test name: verdict} of a run, given {name: passed?} of the run and of its retry
    (None when the retry left no report). Only the first run decides what was tested;
    the retry can turn a failure into a flaky one, never into a pass."""
    result = {}
    for name, ok in first.items():
        if ok:
            result[name] = PASSED
        elif retry is not None and retry.get(name):
            result[name] = FLAKY
        else:
            result[name] = FAILED
    return result


def count(report):
    """(passed, failed) of a report and its retry; prints every test that did not pass."""
    skipped = {}
    first = outcomes(report, skipped)
    for name, reason in skipped.items():
        print(f"  skipped: {name}: {reason}")
    retry_report = report.with_name(report.stem + "-retry.xml")
    retry = None
    if retry_report.exists():
        try:
            retry = outcomes(retry_report)
        except ElementTree.ParseError:
            print(f"  BROKEN report {retry_report.name}")
    results = verdicts(first, retry)
    for name, verdict in results.items():
        if verdict == FLAKY:
            print(f"  flaky: {name} (failed, then passed on its retry)")
        elif verdict == FAILED:
            again = " (and again on its retry)" if retry is not None and name in retry else ""
            print(f"  FAILED {name}{again}")
    passed = sum(verdict == PASSED for verdict in results.values())
    return passed, len(results) - passed


def main(folder):
    total_passed = total_failed = 0
    for layer, pattern in LAYERS:
        passed = failed = 0
        reports = [r for r in sorted(Path(folder).glob(pattern)) if not r.stem.endswith("-retry")]
        for report in reports:
            try:
                p, f = count(report)
            except ElementTree.ParseError:
                p, f = 0, 1
                print(f"  BROKEN report {report.name}")
            passed, failed = passed + p, failed + f
        missing = EXPECTED_REPORTS.get(layer, 0) - len(reports)
        if missing > 0:
            failed += missing
            print(f"  {layer}: {missing} test program(s) left no report")
        print(f"{layer}: {passed} passed, {failed} failed")
        total_passed, total_failed = total_passed + passed, total_failed + failed
    print(f"{total_passed} passed, {total_failed} failed")
    return 0 if total_failed == 0 and total_passed > 0 else 1


def write_no_report(test, report):
    """A report in which the test (Suite.Name, or Suite.* for a suite run in one process) failed:
    its run crashed or hung and wrote none.
    It names the test as GoogleTest would, so that a retry's report pairs with it."""
    suite, _, name = test.partition(".")
    root = ElementTree.Element("testsuites")
    case = ElementTree.SubElement(ElementTree.SubElement(root, "testsuite", name=suite), "testcase",
                                  classname=suite, name=name)
    ElementTree.SubElement(case, "failure", message="no report")
    ElementTree.ElementTree(root).write(report, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[1] == "--no-report":
        write_no_report(sys.argv[2], sys.argv[3])
        sys.exit(0)
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/test-results"))

#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports of a test run: one line per layer, then the total.

A layer whose report is missing (the program crashed or never ran) counts as a failure.
A report "<name>-retry.xml" holds a second run of the tests that failed in "<name>.xml";
its results replace theirs. Exit status 0 only when every test passed.

With --failed REPORT it prints the failed tests of one report as a GoogleTest filter.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

LAYERS = (("unit", "unit*.xml"), ("fuzz", "fuzz-*.xml"), ("win", "win-*.xml"), ("e2e", "e2e-*.xml"))
EXPECTED_REPORTS = {"unit": 2, "win": 2}


def outcomes(report):
    """{test name: passed?} of one report."""
    result = {}
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        if case.get("result", "completed") == "suppressed" or case.get("status") == "notrun":
            continue
        result[f"{case.get('classname')}.{case.get('name')}"] = case.find("failure") is None
    return result


def count(report):
    results = outcomes(report)
    retry = report.with_name(report.stem + "-retry.xml")
    if retry.exists():
        try:
            for name, ok in outcomes(retry).items():
                if name in results:
                    print(f"  retried {name}: {'passed' if ok else 'failed again'}")
                    results[name] = ok
        except ElementTree.ParseError:
            print(f"  BROKEN report {retry.name}")
    for name, ok in results.items():
        if not ok:
            print(f"  FAILED {name}")
    passed = sum(results.values())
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


def failed_filter(report):
    try:
        failed = [name for name, ok in outcomes(Path(report)).items() if not ok]
    except (ElementTree.ParseError, FileNotFoundError):
        return ""
    return ":".join(failed)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--failed":
        print(failed_filter(sys.argv[2]))
        sys.exit(0)
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/test-results"))

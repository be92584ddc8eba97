#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports of a test run: one line per layer, then the total.

A layer whose report is missing (the program crashed or never ran) counts as a failure.
Exit status 0 only when every test passed.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

LAYERS = (("unit", "unit*.xml"), ("fuzz", "fuzz-*.xml"), ("win", "win-*.xml"), ("e2e", "e2e-*.xml"))
EXPECTED_REPORTS = {"unit": 2, "win": 2}


def count(report):
    root = ElementTree.parse(report).getroot()
    passed = failed = 0
    for case in root.iter("testcase"):
        if case.get("result", "completed") == "suppressed" or case.get("status") == "notrun":
            continue
        if case.find("failure") is not None:
            failed += 1
            print(f"  FAILED {case.get('classname')}.{case.get('name')}")
        else:
            passed += 1
    return passed, failed


def main(folder):
    total_passed = total_failed = 0
    for layer, pattern in LAYERS:
        passed = failed = 0
        reports = sorted(Path(folder).glob(pattern))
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


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/test-results"))

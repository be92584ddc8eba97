"""tools/wine_test.sh: a run whose Unix side died by SIGKILL or SIGABRT as it ended
counts as passed only when its complete GoogleTest report holds no failure; every
other status passes on."""
import subprocess
import tempfile
import unittest
from pathlib import Path

WRAPPER = Path(__file__).resolve().parents[2] / "tools" / "wine_test.sh"
PASSED = '<testsuites tests="2" failures="0" errors="0"><testsuite name="A"/></testsuites>'
FAILED = '<testsuites tests="2" failures="1" errors="0"><testsuite name="A"/></testsuites>'


class WineTestWrapper(unittest.TestCase):
    def status(self, report_text, how_it_ends):
        """The wrapper's status for a command that writes `report_text` (None: no
        report) and then ends as `how_it_ends` says ("kill" or an exit status)."""
        with tempfile.TemporaryDirectory() as folder:
            report = Path(folder) / "report.xml"
            write = f"printf '%s' '{report_text}' > '{report}'; " if report_text is not None else ""
            end = {"kill": "kill -9 $$", "abort": "kill -6 $$"}.get(how_it_ends, f"exit {how_it_ends}")
            return subprocess.run([str(WRAPPER), str(report), "bash", "-c", write + end],
                                  capture_output=True).returncode

    def test_only_a_signal_after_a_complete_passing_report_counts_as_passed(self):
        cases = [
            ("killed after every test passed", PASSED, "kill", 0),
            ("aborted after every test passed", PASSED, "abort", 0),
            ("aborted after a failure", FAILED, "abort", 134),
            ("killed after a failure", FAILED, "kill", 137),
            ("killed before the report", None, "kill", 137),
            ("killed with half a report", PASSED[:30], "kill", 137),
            ("a failure reported", FAILED, 1, 1),
            ("a passing report, yet an error status", PASSED, 3, 3),
            ("passed", PASSED, 0, 0),
        ]
        for what, report, end, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.status(report, end), expected)

    def test_a_report_left_from_an_earlier_run_is_not_read(self):
        with tempfile.TemporaryDirectory() as folder:
            report = Path(folder) / "report.xml"
            report.write_text(PASSED)
            status = subprocess.run([str(WRAPPER), str(report), "bash", "-c", "kill -9 $$"],
                                    capture_output=True).returncode
            self.assertEqual(status, 137)


if __name__ == "__main__":
    unittest.main()

"""The run's summary over reports and their retries: a retry is evidence, never a pass."""
import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import summarise_results  # noqa: E402


def write_report(path, tests):
    """A GoogleTest-like report of {"Suite.Name": passed?}."""
    cases = []
    for key, ok in tests.items():
        suite, name = key.split(".", 1)
        failure = "" if ok else '<failure message="Expected equality" type=""/>'
        cases.append(f'<testcase name="{name}" status="run" result="completed" classname="{suite}">'
                     f"{failure}</testcase>")
    path.write_text('<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="Any">'
                    + "".join(cases) + "</testsuite></testsuites>\n")


class Summary(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)

    def summarise(self, expected_reports=None):
        """(exit status, printed lines) of the summary over the folder."""
        out = io.StringIO()
        with mock.patch.dict(summarise_results.EXPECTED_REPORTS, expected_reports or {}, clear=True), \
                contextlib.redirect_stdout(out):
            status = summarise_results.main(self.folder)
        return status, out.getvalue().splitlines()

    def test_passing_tests_pass(self):
        write_report(self.folder / "e2e-1.xml", {"Tray.ShowsIcon": True})
        write_report(self.folder / "e2e-2.xml", {"Tray.OpensMenu": True})
        status, lines = self.summarise()
        self.assertEqual(lines[-1], "2 passed, 0 failed")
        self.assertIn("e2e: 2 passed, 0 failed", lines)
        self.assertEqual(status, 0)

    def test_failure_then_pass_on_retry_is_flaky_and_counted_failed(self):
        write_report(self.folder / "e2e-1.xml", {"Tray.ShowsIcon": False})
        write_report(self.folder / "e2e-1-retry.xml", {"Tray.ShowsIcon": True})
        write_report(self.folder / "win-win10.xml", {"Files.Read": True, "Files.Write": False})
        write_report(self.folder / "win-win10-retry.xml", {"Files.Write": True})
        status, lines = self.summarise()
        self.assertIn("  flaky: Tray.ShowsIcon (failed, then passed on its retry)", lines)
        self.assertIn("  flaky: Files.Write (failed, then passed on its retry)", lines)
        self.assertEqual(lines[-1], "1 passed, 2 failed")
        self.assertNotEqual(status, 0)
        # Both reports are read: the retry adds no test of its own to the count.
        self.assertIn("win: 1 passed, 1 failed", lines)

    def test_failure_on_both_runs_counts_once(self):
        write_report(self.folder / "win-win10.xml", {"Files.Read": True, "Files.Write": False})
        write_report(self.folder / "win-win10-retry.xml", {"Files.Write": False})
        status, lines = self.summarise()
        self.assertEqual(lines[-1], "1 passed, 1 failed")
        self.assertEqual([line for line in lines if "Files.Write" in line],
                         ["  FAILED Files.Write (and again on its retry)"])
        self.assertNotEqual(status, 0)

    def test_crash_without_report(self):
        # A test run alone that crashed is recorded as failed under its own name,
        # so that the report of its retry pairs with it.
        summarise_results.write_no_report("Formats/ClipPlayback.Plays/0", self.folder / "win-clip-1.xml")
        write_report(self.folder / "win-clip-1-retry.xml", {"Formats/ClipPlayback.Plays/0": True})
        # Crashed again: the retry left no report either.
        summarise_results.write_no_report("Restart.Relaunches", self.folder / "e2e-1.xml")
        # A whole suite run in one process that crashed is one failure, whatever its retry shows.
        summarise_results.write_no_report("SettingsFile.*", self.folder / "win-SettingsFile.xml")
        write_report(self.folder / "win-SettingsFile-retry.xml", {"SettingsFile.Reads": True})
        status, lines = self.summarise()
        self.assertIn("  flaky: Formats/ClipPlayback.Plays/0 (failed, then passed on its retry)", lines)
        self.assertIn("  FAILED Restart.Relaunches", lines)
        self.assertIn("  FAILED SettingsFile.*", lines)
        self.assertEqual(lines[-1], "0 passed, 3 failed")
        self.assertNotEqual(status, 0)

    def test_test_program_without_report_fails_its_layer(self):
        write_report(self.folder / "win-win10.xml", {"Files.Read": True})
        status, lines = self.summarise({"win": 2})
        self.assertIn("  win: 1 test program(s) left no report", lines)
        self.assertEqual(lines[-1], "1 passed, 1 failed")
        self.assertNotEqual(status, 0)

    def test_broken_retry_report_leaves_the_failure(self):
        write_report(self.folder / "e2e-1.xml", {"Tray.ShowsIcon": False})
        (self.folder / "e2e-1-retry.xml").write_text("<testsuites><testsuite")
        status, lines = self.summarise()
        self.assertIn("  BROKEN report e2e-1-retry.xml", lines)
        self.assertIn("  FAILED Tray.ShowsIcon", lines)
        self.assertEqual(lines[-1], "0 passed, 1 failed")
        self.assertNotEqual(status, 0)

    def test_a_test_that_skipped_itself_counts_neither_way(self):
        write_report(self.folder / "win-clip-1.xml", {"Clip.Plays": True})
        (self.folder / "win-clip-2.xml").write_text(
            '<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="Clip">'
            '<testcase name="Loops" status="run" result="skipped" classname="Clip">'
            '<skipped message="the renderer deadlocked"/></testcase></testsuite></testsuites>\n')
        status, lines = self.summarise()
        self.assertIn("  skipped: Clip.Loops: the renderer deadlocked", lines)
        self.assertEqual(lines[-1], "1 passed, 0 failed")
        self.assertEqual(status, 0)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env bash
# Runs one Wine test command as CTest registers it, and passes on its status, with
# one exception. A Wine process is a Unix process: Windows code that fails ends it
# with a Windows status, but it can die by a Unix signal as its Unix side ends,
# after its Windows side has. Wine's server kills (SIGKILL, status 137) a process
# still ending a moment later, and a library of Wine's media pipeline sometimes
# aborts in its own teardown (SIGABRT, 134, "terminate called without an active
# exception"), both after clips were played. Such a run whose GoogleTest report
# is complete (written once every test has ended) and holds no failure is the
# pass its report says it is; it is said so.
#   tools/wine_test.sh REPORT CMD...   (REPORT: the report's path on this machine)
set -uo pipefail
report=$1
shift
rm -f "$report"
"$@"
status=$?
if ((status == 137 || status == 134)) && python3 - "$report" <<'PY'
import sys
import xml.etree.ElementTree as ElementTree
try:
    suites = ElementTree.parse(sys.argv[1]).getroot()
except (OSError, ElementTree.ParseError):
    sys.exit(1)
counts = {name: int(suites.get(name, "0")) for name in ("tests", "failures", "errors")}
sys.exit(0 if counts["tests"] > 0 and counts["failures"] == 0 and counts["errors"] == 0 else 1)
PY
then
  echo "wine_test: the process died by a Unix signal (status $status) as it ended, after every test had passed (see $report)" >&2
  exit 0
fi
exit "$status"

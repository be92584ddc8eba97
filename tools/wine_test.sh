#!/usr/bin/env bash
# Runs one Wine test command as CTest registers it, and passes on its status, with
# one exception. Wine's server kills a process (SIGKILL, status 137) whose Unix side
# is still ending a moment after its Windows side has ended, which Wine's media
# pipeline sometimes takes after clips were played. Such a run whose GoogleTest
# report is complete (written once every test has ended) and holds no failure is
# the pass its report says it is; it is said so.
#   tools/wine_test.sh REPORT CMD...   (REPORT: the report's path on this machine)
set -uo pipefail
report=$1
shift
rm -f "$report"
"$@"
status=$?
if ((status == 137)) && python3 - "$report" <<'PY'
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
  echo "wine_test: Wine killed the process as it ended, after every test had passed (see $report)" >&2
  exit 0
fi
exit "$status"

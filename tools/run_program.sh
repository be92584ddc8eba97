#!/usr/bin/env bash
# `make run`: starts the freshly built Duskpane.exe under Wine 10 in the test bed.
# It runs from a folder of its own (build/run) so its settings file lands there.
# On a virtual screen it runs for a short while with Notepad brought forward,
# then a screenshot is saved and its path printed.
set -euo pipefail
exe=${1:-build/win32/Duskpane.exe}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${DUSKPANE_RUN_SECONDS:-15}

folder=build/run
mkdir -p "$folder"
cp "$exe" "$folder/"
[ -f "$(dirname "$exe")/APlayerCaller.dll" ] && cp "$(dirname "$exe")/APlayerCaller.dll" "$folder/"

tools/testbed.sh run --prefix build/run/prefix -- bash -c '
  set -u
  cd "$1"
  wine Duskpane.exe &
  sleep 4
  wine notepad &
  sleep "$2"
  import -window root "$DUSKPANE_SCREENSHOT_DIR/run.png"
  wineserver -k
' run "$folder" "$seconds"
echo "Duskpane ran for ${seconds} s under Wine; its folder is $folder."
echo "Screenshot: $top/build/screenshots/run.png"

#!/usr/bin/env bash
# `make run`: starts the freshly built Duskpane.exe under Wine 10 in the test bed.
# It runs from a folder of its own (build/run) so its settings file lands there.
# On a virtual screen it runs for a short while with Notepad brought forward,
# then a screenshot is saved and its path printed. Beside it lie the screen as
# it stood before the program started (run-bare.png) and where Notepad stood
# (run-window.txt), which tests/tools/test_run_program.py compares.
set -euo pipefail
exe=${1:-build/win32/Duskpane.exe}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${DUSKPANE_RUN_SECONDS:-15}

folder=build/run
mkdir -p "$folder"
cp "$exe" "$folder/"
[ -f "$(dirname "$exe")/APlayerCaller.dll" ] && cp "$(dirname "$exe")/APlayerCaller.dll" "$folder/"
shots=build/screenshots
rm -f "$shots/run.png" "$shots/run-bare.png" "$shots/run-window.txt"

# PNG24 keeps the pictures in 8-bit RGB, whatever few colours they hold.
tools/testbed.sh run --prefix build/run/prefix -- bash -c '
  set -u
  cd "$1"
  import -window root "PNG24:$DUSKPANE_SCREENSHOT_DIR/run-bare.png"
  wine Duskpane.exe &
  sleep 4
  wine notepad &
  started=$SECONDS
  # Through qemu-i386 on a busy machine Notepad may take longer than the run.
  timeout 90 xdotool search --sync --onlyvisible --classname "[Nn]otepad" >/dev/null
  remaining=$(($2 - (SECONDS - started)))
  # The masks go beneath Notepad after the switch delay and a few X round trips.
  sleep $((remaining > 3 ? remaining : 3))
  xdotool search --onlyvisible --classname "[Nn]otepad" getwindowgeometry --shell >"$DUSKPANE_SCREENSHOT_DIR/run-window.txt"
  import -window root "PNG24:$DUSKPANE_SCREENSHOT_DIR/run.png"
  wineserver -k
' run "$folder" "$seconds"
echo "Duskpane ran for ${seconds} s under Wine; its folder is $folder."
echo "Screenshot: $top/$shots/run.png"

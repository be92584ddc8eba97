#!/usr/bin/env bash
# `make readme-pictures`: the pictures in README, taken from end-to-end runs.
# Runs the tests that save the scenes (each in a fresh prefix, as `make test`
# runs them), then turns their screenshots into small JPEGs and the frames of
# the masks following the focus into a GIF, both with the test bed's tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
win32=${1:-build/win32}
shots=build/screenshots
out=docs/screenshots
mkdir -p "$out"

tests=(
  'FocusE2E/EveryEffectMode.TheMasksLieBeneathTheWindowInFront/*'
  'FocusE2E.MasksFollowTheWindowInFrontAndTheDesktopHidesThem'
  'PictureModesE2E/PictureModes.ThePictureShowsTranslucentBehindTheWindowInFront/Builtin?InImageMask'
  'VideoReloadE2E.*'
)
for filter in "${tests[@]}"; do
  for name in $(tools/testbed.sh run -- wine "$win32/duskpane_e2e_tests.exe" --gtest_list_tests \
                  --gtest_filter="$filter" | tr -d '\r' |
                awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}'); do
    tools/testbed.sh run --fresh-prefix win10 -- wine "$win32/duskpane_e2e_tests.exe" --gtest_brief=1 \
      --gtest_filter="$name"
  done
done

scene() { echo "$shots/FocusE2E-EveryEffectMode-TheMasksLieBeneathTheWindowInFront-$1-2-editor-in-front.png"; }
picture() { echo "$shots/PictureModesE2E-PictureModes-ThePictureShowsTranslucentBehindTheWindowInFront-Builtin$1InImageMask-editor-in-front.png"; }
follow="$shots/FocusE2E-MasksFollowTheWindowInFrontAndTheDesktopHidesThem"

# Half size, as a README shows them side by side.
jpegs=()
# Mode 1 is left out: under Wine it shows nothing but the blur Wine cannot draw.
for mode in 0 2 4 6; do jpegs+=("$(scene "$mode")" "$out/mode-$mode.jpg"); done
jpegs+=("$shots/VideoReloadE2E-after-reloads.png" "$out/mode-5.jpg")
for number in 1 2 3; do jpegs+=("$(picture "$number")" "$out/mode-3-picture-$number.jpg"); done
tools/testbed.sh run -- bash -c '
  set -eu
  while (($#)); do
    convert "$1" -resize 50% -quality 80 "$2"
    shift 2
  done
  # The masks following the focus: before, the editor in front, the browser in
  # front, the desktop; 1.2 s a frame, one palette for all frames.
  frames=$(mktemp -d)
  for frame in 1 2 3 4; do cp "'"$follow"'-$frame-"*.png "$frames/frame-$frame.png"; done
  ffmpeg -loglevel error -y -framerate 1/1.2 -i "$frames/frame-%d.png" \
    -vf "scale=640:-1:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse" -loop 0 docs/screenshots/focus-follows.gif
' pictures "${jpegs[@]}"
ls -l "$out"

#!/usr/bin/env bash
# `make readme-pictures`: the pictures in README, taken from end-to-end runs.
# Runs the tests that save the scenes (each in a fresh prefix, as `make test`
# runs them), then turns their screenshots into small JPEGs and the frames of
# the masks following the focus into a GIF, both with the test bed's tools.
#
#   tools/readme_pictures.sh [WIN32_BUILD [GROUP...]]
#
# GROUP takes one set of pictures again alone: modes, pictures, video, follow
# or screens (two screens side by side); every set by default.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
win32=${1:-build/win32}
groups=("${@:2}")
shots=build/screenshots
out=docs/screenshots
mkdir -p "$out"

wanted() { ((${#groups[@]} == 0)) || [[ " ${groups[*]} " == *" $1 "* ]]; }

# run_tests [--two-screens] FILTER: each test the filter names, in a fresh prefix of its own.
run_tests() {
  local screens=()
  if [[ $1 == --two-screens ]]; then screens=(--two-screens); shift; fi
  local name
  for name in $(tools/testbed.sh run -- wine "$win32/duskpane_e2e_tests.exe" --gtest_list_tests \
                  --gtest_filter="$1" | tr -d '\r' |
                awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}'); do
    tools/testbed.sh run --fresh-prefix win10 "${screens[@]}" -- wine "$win32/duskpane_e2e_tests.exe" --gtest_brief=1 \
      --gtest_filter="$name"
  done
}

scene() { echo "$shots/FocusE2E-EveryEffectMode-TheMasksLieBeneathTheWindowInFront-$1-2-editor-in-front.png"; }
picture() { echo "$shots/PictureModesE2E-PictureModes-ThePictureShowsTranslucentBehindTheWindowInFront-Builtin$1InImageMask-editor-in-front.png"; }
follow="$shots/FocusE2E-MasksFollowTheWindowInFrontAndTheDesktopHidesThem"

# Pairs of screenshot and picture, each made at half size, as a README shows them side by side;
# JPEG for the scenes with pictures and clips, PNG for the flat colours of two screens.
halved=()
if wanted modes; then
  run_tests 'FocusE2E/EveryEffectMode.TheMasksLieBeneathTheWindowInFront/*'
  # Mode 1 is left out: under Wine it shows nothing but the blur Wine cannot draw.
  for mode in 0 2 4 6; do halved+=("$(scene "$mode")" "$out/mode-$mode.jpg"); done
fi
if wanted pictures; then
  run_tests 'PictureModesE2E/PictureModes.ThePictureShowsTranslucentBehindTheWindowInFront/Builtin?InImageMask'
  for number in 1 2 3 4; do halved+=("$(picture "$number")" "$out/mode-3-picture-$number.jpg"); done
fi
if wanted video; then
  run_tests 'VideoReloadE2E.*'
  halved+=("$shots/VideoReloadE2E-after-reloads.png" "$out/mode-5.jpg")
fi
if wanted screens; then
  run_tests --two-screens 'ScreensE2EOnTwoScreens.EveryScreenIsDimmedBeneathTheWindowInFrontOnEither'
  halved+=("$shots/ScreensE2EOnTwoScreens-EveryScreenIsDimmedBeneathTheWindowInFrontOnEither-editor-in-front.png"
          "$out/two-screens.png")
fi
gif=no
if wanted follow; then
  run_tests 'FocusE2E.MasksFollowTheWindowInFrontAndTheDesktopHidesThem'
  gif=yes
fi

tools/testbed.sh run -- bash -c '
  set -eu
  gif=$1 follow=$2
  shift 2
  while (($#)); do
    convert "$1" -resize 50% -quality 80 "$2"
    shift 2
  done
  [[ $gif == yes ]] || exit 0
  # The masks following the focus: before, the editor in front, the browser in
  # front, the desktop; 1.2 s a frame, one palette for all frames.
  frames=$(mktemp -d)
  for frame in 1 2 3 4; do cp "$follow-$frame-"*.png "$frames/frame-$frame.png"; done
  ffmpeg -loglevel error -y -framerate 1/1.2 -i "$frames/frame-%d.png" \
    -vf "scale=640:-1:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse" -loop 0 docs/screenshots/focus-follows.gif
' pictures "$gif" "$follow" "${halved[@]}"
ls -l "$out"

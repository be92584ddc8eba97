#!/usr/bin/env bash
# Makes the clips the video-player tests play, into tests/data (or the folder
# given), with the ffmpeg of the Wine test bed:
#   tools/testbed.sh run -- tools/make_test_clips.sh
# Each lasts two seconds, 80x60 at 25 frames a second, in a format that
# Windows plays with its own codecs. The picture is ffmpeg's test pattern with
# its dark parts lifted and its hue turning all the time, so that no pixel is
# black and every pixel changes from one frame to the next: the tests tell a
# playing clip from a paused one, and the clip's area from the black window
# around it, by the pixels on the screen.
set -euo pipefail
out=${1:-tests/data}
mkdir -p "$out"

picture='testsrc2=size=80x60:rate=25:duration=2,lutyuv=y=max(val\,96),hue=H=2*PI*t,format=yuv420p'
# Without these ffmpeg writes its version and the time into the files.
exact=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)

clip() {  # <file> <ffmpeg output options...>
    local file=$1
    shift
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$picture" "$@" "${exact[@]}" "$out/$file"
}

# One clip carries a quiet sound track: the player mutes it, and a failed mute
# (Wine has none) must not stop the picture.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$picture" \
    -f lavfi -i 'sine=frequency=440:sample_rate=22050:duration=2' \
    -c:v libx264 -preset veryslow -crf 40 -profile:v baseline -c:a aac -b:a 24k -shortest \
    "${exact[@]}" "$out/clip-h264.mp4"
clip clip-wmv2.wmv -c:v wmv2 -q:v 24
clip clip-mpeg1.mpg -c:v mpeg1video -q:v 24
clip clip-mjpeg.avi -c:v mjpeg -q:v 31
clip clip-xvid.avi -c:v mpeg4 -vtag xvid -q:v 24

ls -l "$out"

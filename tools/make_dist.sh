#!/usr/bin/env bash
# The release zip: the program, the video-player library and a short readme.
set -euo pipefail
build=$1
zip=$2
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$build/Duskpane.exe" "$staging/"
cp "$build/APlayerCaller.dll" "$staging/"
cp tools/dist_readme.txt "$staging/readme.txt"
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$staging" && zip -q -9 "$OLDPWD/$zip" ./*)
echo "Built $zip"

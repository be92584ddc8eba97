#!/usr/bin/env bash
# The release zip: the program, the video-player library, a readme for Windows
# users, the licence and the SHA-256 sums of those four files. The texts carry
# CR LF, which every Notepad shows as line breaks.
#   tools/make_dist.sh BUILD ZIP
set -euo pipefail
build=$1
zip=$(realpath -m "$2")
cd "$(dirname "$0")/.."
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$build/Duskpane.exe" "$build/APlayerCaller.dll" "$staging/"
cp tools/dist_readme.txt "$staging/readme.txt"
sed 's/$/\r/' LICENSE >"$staging/LICENSE.txt"
(cd "$staging" &&
  sha256sum Duskpane.exe APlayerCaller.dll readme.txt LICENSE.txt | sed 's/$/\r/' >SHA256SUMS.txt)
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$staging" && zip -q -9 -X "$zip" Duskpane.exe APlayerCaller.dll readme.txt LICENSE.txt SHA256SUMS.txt)
echo "Built $zip"

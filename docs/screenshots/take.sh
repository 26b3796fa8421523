#!/usr/bin/env bash
# Takes the README's pictures again by playing tour.play. Needs a release build and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$scratch"
"$here/../../build/release/seabrawl-play" "$here/tour.play"
for picture in *.png; do
    convert "$picture" -strip -define jpeg:extent=195000 "$here/${picture%.png}.jpg"
done

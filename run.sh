#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Arguments go to the game: ./run.sh --fullscreen
set -euo pipefail
root=$(dirname "$0")

"$root/tools/build.sh" release seabrawl
exec "$root/build/release/seabrawl" "$@"

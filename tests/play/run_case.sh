#!/bin/sh
# run_case.sh PLAYER FOLDER SCRIPT...: plays the scripts in order, each a run of the game, on one fresh data folder.
# The folder is also where screenshots land, and is left for a look afterwards.
set -eu
player=$1 folder=$2
shift 2

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
for script; do
    echo "Playing $script"
    "$player" --data "$folder" "$script"
done

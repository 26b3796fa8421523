#!/bin/sh
# run_case.sh PLAYER FOLDER SCRIPT...: plays the scripts in order, each a run of the game, on one fresh data folder.
# The folder is also where screenshots land, and is left for a look afterwards. A script that has the game killed
# (`app kill`) passes when the game dies of it. A shell script among them runs in the folder, between two runs.
# PLAY_SEED, if set, seeds every run in place of the default.
set -eu
player=$1 folder=$2
shift 2

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
for script; do
    case $script in *.sh)
        echo "Running $script"
        sh -eu "$script"
        continue
    esac
    echo "Playing $script"
    status=0
    "$player" --data "$folder" ${PLAY_SEED:+--seed "$PLAY_SEED"} "$script" || status=$?
    [ "$status" -eq 0 ] || { [ "$status" -eq 137 ] && grep -qx 'app kill' "$script"; } || exit "$status"
done

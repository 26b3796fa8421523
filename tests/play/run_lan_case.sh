#!/usr/bin/env bash
# run_lan_case.sh PLAYER FOLDER CASE: runs a case that plays several copies of the game against each other in real time.
# The case is a script that uses the functions below. Each player's saved game, output and log are left in the folder
# for a look afterwards.
set -euo pipefail
player=$1 folder=$2 case=$3

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
declare -A pids
# The hostile peer that a case may set on a host.
intruder="$(dirname "$player")/lan-intruder"
no_daily_gift='set profile.lastTimeDaily 700000000000000000'
trap 'kill -KILL $(jobs -p) 2>/dev/null || true' EXIT

fail() {
    echo "FAILED: $*"
    tail -n 20 ./*.log
    exit 1
}

skip() {
    echo "SKIPPED: $*"
    exit 77
}

# start NAME [OPTION...] <SCRIPT: starts a player of that name, who goes to the list of hosts and then plays the script.
# `launcher` may hold a command to run it under.
start() {
    local name=$1
    shift
    mkdir -p "$name/seabrawl"
    echo "{\"FisherName\": \"$name\"}" >"$name/seabrawl/prefs.json"
    { printf '%s\n' "$no_daily_gift" 'until scene == MainMenu' 'click LanModeBtn'; cat; } >"$name.play"
    ${launcher:-} "$player" --realtime --data "$name" "$@" "$name.play" >"$name.out" 2>"$name.log" &
    pids[$name]=$!
}

# await NAME TEXT: waits until that player has printed the text.
await() {
    until grep -qF -- "$2" "$1.out"; do
        kill -0 "${pids[$1]}" 2>/dev/null || grep -qF -- "$2" "$1.out" || fail "$1 ended without printing \"$2\""
        sleep 0.1
    done
}

# finish NAME...: waits for their scripts to end, and to have passed.
finish() {
    for name; do wait "${pids[$name]}" || fail "the script of $name"; done
}

# Ends a player with no chance to say goodbye.
pull_plug() {
    { kill -KILL "${pids[$1]}" && wait "${pids[$1]}"; } 2>/dev/null || true
}

# Script lines that open the room "Server ...", with a password if one is given, and print "1/2" once it stands.
open_room() {
    echo 'click UILanMultiPlayer/BtnCreateHost'
    [ $# -eq 0 ] || printf 'click UIJoinRoom/InputPassword\ntype %s\n' "$1"
    printf '%s\n' 'click UIJoinRoom/BtnCreateHost' 'expect text:CurrentNumber == 1/2' 'print text:CurrentNumber'
}

# Script lines that ask the first host for a place, with a password if one is given.
knock() {
    printf '%s\n' 'until visible:ChooseRoom01 == 1' 'click BtnItem01'
    [ $# -eq 0 ] || printf 'type %s\nclick BtnJoinLogin\n' "$1"
}

# shellcheck source=/dev/null
source "$case"

#!/usr/bin/env bash
# installed_game_runs.sh BUILD_DIR: installs the game, moves it, and starts it from another folder. It must load its
# assets without complaint, get as far as saving a profile, and quit in good order when told to.
set -euo pipefail

scratch=$(mktemp -d)
game=
trap '[ -z "$game" ] || kill -KILL "$game" 2>/dev/null; rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
cd "$scratch/moved/share"
ls applications/seabrawl.desktop icons/hicolor/256x256/apps/seabrawl.png doc/seabrawl/font-licences/*LICENSE.txt

data=$scratch/data/seabrawl
mkdir -p "$data"
echo '{"countryLookupUrl": "", "lanDiscovery": "loopback"}' >"$data/settings.json"
cd /
XDG_DATA_HOME=$scratch/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$scratch/moved/bin/seabrawl" 2>"$scratch/log" &
game=$!
# The purchase service reports in the last step of the start-up.
until grep -q OnInitialized "$scratch/log" || ! kill -0 "$game" 2>/dev/null; do sleep 0.1; done
kill -TERM "$game" || true
status=0
wait "$game" || status=$?
game=

cat "$scratch/log"
[ "$status" -eq 0 ] && [ -s "$data/prefs.json" ] && ! grep -q '^error' "$scratch/log"

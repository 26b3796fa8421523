#!/usr/bin/env bash
# Takes the pictures of src/devconsole/README.md again: seabrawl-dev in a real window, driven by real keys and clicks.
# Needs a release build, xvfb-run, xdotool and ImageMagick. The game reaches out to nobody meanwhile.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program="$here/../../build/release/seabrawl-dev"
[ -x "$program" ] || { echo "Build seabrawl-dev first: tools/build.sh release seabrawl-dev" >&2; exit 1; }

if [ -z "${TAKING_IN_XVFB:-}" ]; then
    exec env TAKING_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'kill "$game" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/seabrawl"
echo '{"countryLookupUrl": "", "lanDiscovery": "loopback", "ads": "none"}' >"$scratch/seabrawl/settings.json"
export XDG_DATA_HOME=$scratch SDL_AUDIODRIVER=dummy

shoot() {
    import -window root "$scratch/shot.png"
    convert "$scratch/shot.png" -strip -define jpeg:extent=195000 "$here/$1.jpg"
}
type_line() {
    xdotool type --delay 60 "$1"
    xdotool key Return
    sleep 0.5
}

"$program" >/dev/null 2>&1 &
game=$!
sleep 15
xdotool mousemove 190 340 click 1  # the daily gift, and then its close button
sleep 2
xdotool mousemove 1180 180 click 1
sleep 2
xdotool key grave
sleep 2
type_line "help help"
type_line "sail away"
xdotool type --delay 60 "help close"
sleep 1
shoot console
kill "$game"
wait "$game" || true

"$program" --preview >/dev/null 2>&1 &
game=$!
sleep 12
shoot preview
xdotool mousemove 237 20 click 1  # "Formations"
sleep 2
xdotool mousemove 138 104 click 1  # "braid", whose fish weave
sleep 3
shoot formations

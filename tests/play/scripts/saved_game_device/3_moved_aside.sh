# The link was moved aside, and points where it did; a saved game of the game's own is in its place.
for kept in seabrawl/prefs-*.json; do [ "$(readlink "$kept")" = /dev/zero ]; done
[ -f seabrawl/prefs.json ] && [ ! -L seabrawl/prefs.json ]

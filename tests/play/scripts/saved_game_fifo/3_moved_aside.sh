# The FIFO was moved aside as it stood, and a saved game of the game's own is in its place.
for kept in seabrawl/prefs-*.json; do [ -p "$kept" ]; done
[ -f seabrawl/prefs.json ] && [ ! -p seabrawl/prefs.json ]

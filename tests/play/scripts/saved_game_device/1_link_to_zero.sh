# The saved game is a link to /dev/zero: reading it to its end would take all the memory there is.
mkdir -p seabrawl
ln -s /dev/zero seabrawl/prefs.json

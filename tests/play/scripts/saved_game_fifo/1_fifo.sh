# A FIFO where the saved game belongs. Nothing ever writes into it: a game that opened it to read would wait for ever.
mkdir -p seabrawl
mkfifo seabrawl/prefs.json

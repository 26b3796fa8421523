# Wrong passwords from this machine's address hold it back at a locked room; a player there is told why and for how
# long, in either language. Trying it without a password, as a player does when the list says it has none, counts for
# nothing.

start Ann <<END
$(open_room 4711)
until text:CurrentNumber == 2/2
print text:CurrentNumber
wait 600
END
await Ann 1/2

for _ in $(seq 12); do "$intruder" knock 45672 "" >>bare.out || true; done
grep -c "refused InvalidPassword" bare.out | grep -qx 12 || fail "a try without a password was not answered as one"
"$intruder" knock 45672 4711 | grep -q "joined in" || fail "tries without a password held the player back"

"$intruder" guess 45672 20 127.0.0.1 >guess.out
for who in Bob:en Cam:vi; do
    start "${who%:*}" --lang "${who#*:}" <<END
$(knock 4711)
until text:messageText contains too many wrong passwords
print text:messageText
screenshot held_back_${who#*:}.png
click UIMessageDialog/Btn01
until visible:BtnRefresh == 1
END
    finish "${who%:*}"
    grep -qE "Try again in ([0-9]+ seconds|a second)\.$" "${who%:*}.out" || fail "${who%:*} was not told how long to wait"
done

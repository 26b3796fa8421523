# Twenty addresses each hold as many connections as they may at a password room's door, none of which ever greets.
# Every honest guest still gets in within 5 s, and the player after them joins from the list.

start Ann <<END
$(open_room 4711)
until text:CurrentNumber == 2/2
print text:CurrentNumber
wait 600
END
await Ann 1/2

for i in $(seq 70 89); do "$intruder" linger 45672 90 "127.0.0.$i" & done
sleep 2
joined=0
for _ in $(seq 10); do
    out=$("$intruder" knock 45672 4711) || true
    echo "$out"
    case $out in "joined in "*) awk -v s="${out#joined in }" 'BEGIN { exit !(s + 0 <= 5) }' && joined=$((joined + 1)) ;; esac
done
echo "joined within 5 s: $joined of 10"
[ "$joined" -eq 10 ] || fail "only $joined of 10 honest guests got in within 5 s"

start Bob <<END
$(knock 4711)
until text:CurrentNumber == 2/2
END
finish Bob
await Ann 2/2

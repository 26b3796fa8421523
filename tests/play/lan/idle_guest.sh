# A peer that comes into an open room and never says a word takes no place in it: guests still get in, the list and the
# room count only those who have named themselves, and the owner can start the match with the one who came.

start Ann <<END
$(open_room)
until text:ChatContent contains Bob joined the chat
expect text:CurrentNumber == 2/2
click BtnStartGame
until scene == SeastormOnline
print scene
wait 600
END
await Ann 1/2

"$intruder" idle 45672 90 >idle.out &
until grep -qx in idle.out; do sleep 0.1; done
joined=0
for _ in $(seq 10); do
    out=$("$intruder" knock 45672 "") || true
    echo "$out"
    case $out in "joined in "*) joined=$((joined + 1)) ;; esac
done
echo "joined past a silent peer: $joined of 10"
[ "$joined" -eq 10 ] || fail "only $joined of 10 guests got past a silent peer"

start Bob <<END
until text:ChooseRoom01/ServerStatus == 1/2
$(knock)
until text:CurrentNumber == 2/2
until scene == SeastormOnline
END
await Ann SeastormOnline
finish Bob

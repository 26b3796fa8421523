# A hostile peer at the host's door: it guesses the password, speaks in others' names, holds open every connection it
# can, and leaves its refused connections hanging. The player still finds the room, joins with the password, and chats
# under their own name.

start Ann <<END
$(open_room 4711)
until text:ChatContent contains Player disconnected from
print text:ChatContent
until text:ChatContent contains [Bob]: Hi
print text:ChatContent
wait 600
END
await Ann 1/2

"$intruder" speak 45672 4711 >speak.out || fail "the intruder could not come in with the password"
await Ann "Player disconnected from"
grep -qF "[Mallory]: I give up" Ann.out || fail "a guest's line lost its speaker's name"
! grep -qF "New host" Ann.out || fail "a guest gave an information line"

"$intruder" guess 45672 8 >guess.out &
guesser=$!
"$intruder" squat 45672 30 127.0.0.67 &
"$intruder" mumble 45672 30 127.0.0.68 &
"$intruder" mumble 45672 30 127.0.0.69 &
sleep 1
start Bob <<END
until text:ChooseRoom01/ServerStatus == 1/2
expect visible:ChooseRoom01/LockIcon == 1
$(knock 4711)
until text:CurrentNumber == 2/2
click InputChat
type Hi
click BtnSend
until text:ChatContent contains [Bob]: Hi
END
finish Bob
await Ann "[Bob]: Hi"
wait $guesser
read -r _ tested _ <guess.out
[ "$tested" -le 10 ] || fail "the host tested $tested guesses in 8 s"
[ "$(grep -c "Holding back password proofs from 127.0.0.66" Ann.log)" -eq 1 ] || fail "the host did not log the guesser once"

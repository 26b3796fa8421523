# A guest in the match that claims every fish by number, 17 claims every half second, and fires faster than any gun to
# pay for them. It has seen none of them, so none dies, and the host's sea stays as full as the season makes it.

start Ann <<END
$(open_room)
until text:CurrentNumber == 2/2
click BtnStartGame
until visible:WaitMenu == 1
until visible:WaitMenu == 0
wait 10
$(for _ in $(seq 20); do printf 'wait 1\nprint fish\n'; done)
print seat.1.claimed
END
await Ann 1/2

"$intruder" claim 45672 45 >claim.out || fail "the intruder could not come into the match"
finish Ann
read -r _ claims _ <claim.out
mapfile -t fish < <(sed -n '2,21p' Ann.out)
killed=$(sed -n 22p Ann.out)
echo "$claims claims, $killed fish killed by them; fish in the host's sea each second: ${fish[*]}"
((claims > 1000)) || fail "the intruder sent only $claims claims"
[ "$killed" -eq 0 ] || fail "claims of unseen fish killed $killed"
total=0
for count in "${fish[@]}"; do total=$((total + count)); done
((total >= 6 * ${#fish[@]})) || fail "the sea was emptied: ${fish[*]}"

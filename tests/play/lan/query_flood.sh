# A stranger sends 10,000 searches a second, from one address, to a host that draws 15 frames a second. The room stays
# in the guest's list all the while.

start Ann --fps 15 <<END
$(open_room)
wait 600
END
await Ann 1/2
samples=31
start Bob < <(
    printf '%s\n' 'until text:ChooseRoom01/ServerIP == 127.0.0.1:45672' 'print scene' 'wait 3'
    for sample in $(seq 1 $samples); do printf '%s\n' 'wait 1' 'click BtnRefresh' 'print texts'; done
)
await Bob MainMenu
"$intruder" flood 45673 300 >flood.out &
flooder=$!
finish Bob
kill $flooder 2>/dev/null || true

listed=$(grep -cF "127.0.0.1:45672" Bob.out || true)
echo "the room was listed in $listed of $samples samples"
[ "$listed" -eq "$samples" ] || fail "the room was listed in $listed of $samples samples"

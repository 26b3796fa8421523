# At 144 and 15 frames a second, the host and then its guest stand still for 5 s. The match goes on, and they agree.

play_match() {
    cat <<END
until fish > 0
print scene
autoplay 18
wait 5
expect visible:UIMessageDialog == 0
print fish.origins
print seat.$1.gold
print seat.$2.gold
wait 3
END
}

stand_still() {
    sleep 2
    kill -STOP "${pids[$1]}"
    sleep 5
    kill -CONT "${pids[$1]}"
}

start Ann --fps 144 <<END
$(open_room)
until text:CurrentNumber == 2/2
click BtnStartGame
$(play_match 0 1)
END
start Bob --fps 15 --seed 2 <<END
$(knock)
$(play_match 1 0)
END
await Ann SeastormOnline
await Bob SeastormOnline
stand_still Ann
stand_still Bob
finish Ann Bob

[ "$(tail -n 2 Ann.out)" == "$(tail -n 2 Bob.out)" ] || fail "the scores differ:" $(tail -qn 2 Ann.out Bob.out)
disputed=$(grep -h = Ann.out Bob.out | tr ' ' '\n' | sort -u | cut -d= -f1 | uniq -d)
[ -z "$disputed" ] || fail "these numbers name different fish:" $disputed

# A whole match at different frame rates, with a stall in it and both guns firing to the last moment.

play_match() {
    echo 'until visible:WaitMenu == 1'
    echo 'until visible:WaitMenu == 0'
    for _ in $(seq 24); do printf 'autoplay 4\nprint fish.origins\n'; done
    cat <<END
autoplay 4
until text:captionText == Game Result
print seat.1.claimed
print seat.0.gold
print seat.1.gold
print text:messageText
click UIMessageDialog/Btn01
until scene == MainMenu
END
}

start Ann --fps 60 --seed 1 <<END
$(open_room pearl)
until text:ChatContent contains [Bob]: Xin chào
click InputChat
type Ready?
click BtnSend
click BtnStartGame
$(play_match)
END
start Bob --fps 23 --seed 2 <<END
$(knock pearl)
until text:CurrentNumber == 2/2
type Xin chào
key enter
$(play_match)
END
await Bob =
kill -STOP "${pids[Bob]}"
sleep 1.5
kill -CONT "${pids[Bob]}"
finish Ann Bob

mapfile -t ann < <(tail -n 3 Ann.out)
mapfile -t bob < <(tail -n 3 Bob.out)
echo "Ann: ${ann[2]}"
echo "Bob: ${bob[2]}"
[[ ${ann[0]} == "${bob[1]}" && ${ann[1]} == "${bob[0]}" ]] || fail "the scores differ"
[[ ${ann[2]} == *"Your score: ${ann[0]}\nBob score: ${ann[1]}" ]] || fail "Ann's result"
[[ ${bob[2]} == *"Your score: ${bob[0]}\nAnn score: ${bob[1]}" ]] || fail "Bob's result"
[[ ${ann[0]} != 1000 || ${bob[0]} != 1000 ]] || fail "nobody played"
# Each caught fish on the other table too.
for name in Ann Bob; do
    caught=$(tail -n 4 $name.out | head -n 1)
    echo "$name saw the other catch $caught fish"
    ((caught > 0)) || fail "none of the other's catches reached $name"
done
! grep -q pearl ./*.log || fail "the password is in a log"

# The two look at different moments, the more so on a busy machine, so some fish are seen by one alone. No number may
# name two fish.
for name in Ann Bob; do grep = $name.out | tr ' ' '\n' | sort -u >$name.fish; done
disputed=$(sort -u Ann.fish Bob.fish | cut -d= -f1 | sort | uniq -d)
[ -z "$disputed" ] || fail "these numbers name different fish:" $disputed
seen=$(sort -u Ann.fish Bob.fish | wc -l)
shared=$(comm -12 Ann.fish Bob.fish | wc -l)
echo "$shared of $seen fish were seen, and named alike, by both"
((shared >= 100)) || fail "they did not see the same fish"

# A case for play/run_lan_case.sh: two monkeys in one room. For an odd SEED they begin in the match, else in the lobby.

monkey_around() {
    ((SEED % 2 == 0)) || echo 'until fish > 0'
    printf '%s\n' 'monkey 110' home 'print visited'
}

start Ann --seed "$SEED" --fps 30 <<END
$(open_room)
until text:CurrentNumber == 2/2
$(((SEED % 2 == 0)) || echo 'click BtnStartGame')
$(monkey_around)
END
start Bob --seed $((SEED + 1)) --fps 30 --lang vi <<END
$(knock)
$(monkey_around)
END
finish Ann Bob

#!/usr/bin/env bash
# run.sh [monkey] [memory] [kills] [pauses]: the long runs, which are no part of CI. With no argument it does the first
# three.
#   monkey  10 simulated hours of random play under the sanitizers, and some minutes of it between two LAN players
#   memory  8 simulated hours of fair play, and 200 trips to each table: objects and memory must level off
#   kills   200 kills at random moments of play: the profile must load, as of the last save or later
#   pauses  100 kills at random moments after going to the background: no gold, experience or payment may be lost
# JOBS is how many run at once, and FIRST_SEED (1) moves the monkey on to new ground. Scripts, output and logs stay in
# build/soak/; a script that failed plays the same again on its own.
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly root=$PWD
readonly results=$root/build/soak
readonly release=$root/build/release/seabrawl-play
readonly sanitized=$root/build/sanitize/seabrawl-play
readonly jobs=${JOBS:-$(nproc)}
readonly first_seed=${FIRST_SEED:-1}

lines() {
    printf '%s\n' "$@"
}

fail() {
    echo "FAILED: $*" | tee -a "$results/failures"
}

# begin RUN PRESET: builds the player, and goes to the run's empty folder.
begin() {
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$root/tools/build.sh" "$2" seabrawl-play
    mkdir "$results/$1"
    cd "$results/$1"
}

# Runs a command in the background, once fewer than $jobs are there.
queue() {
    while (($(jobs -pr | wc -l) >= jobs)); do wait -n || true; done
    "$@" &
}

has_own_networks() {
    unshare --map-root-user --net ip link set lo up 2>/dev/null
}

# Runs a command where it meets no other game's LAN room, if such a network can be made.
alone() {
    if has_own_networks; then
        unshare --map-root-user --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
    else
        "$@"
    fi
}

# play PLAYER NAME [OPTION...] <SCRIPT
play() {
    local player=$1 name=$2
    shift 2
    cat >"$name.play"
    alone "$player" "$@" "$name.play" >"$name.out" 2>"$name.log" || fail "$PWD/$name.play: $(tail -n 1 "$name.log")"
}

# The monkey

readonly monkey_seeds=60
# Two days of three spells each make 600 seconds a seed.
readonly spell_seconds=100
# What it must come upon besides every dialog: the scenes, and buttons that lie deep in them.
readonly landmarks=(MainMenu SeastormSingle SeastormMulti SeastormOnline
    Nuke Lightning Powerup ToggleOn ShareCoinBtn BuyCoin BtnResultClose BtnBuy BtnSkip InputChat BtnStartGame)
# No button or event of the game opens these.
readonly unconnected_dialogs=(UIAchieves)

# Penniless, new, rich, or as rich as a number can be.
purse() {
    local armed=('set profile.diamond 5000' 'set profile.lightning 30' 'set profile.nuke 30')
    case $(($1 % 5)) in
        0) lines 'set profile.gold 0' ;;
        1) ;;
        2) lines 'set profile.gold 30000' 'set profile.powerups {"1": 1000000, "2": 1000000}' "${armed[@]}" ;;
        3) lines 'set profile.gold 5000000' 'set profile.level 48' 'set profile.xp 9495000' "${armed[@]}" ;;
        4) lines 'set profile.gold 2147483000' 'set profile.xp 2147480000' "${armed[@]}" ;;
    esac
}

# monkey_day SEED DATE. The choices turn on different divisors, so that they meet in many combinations.
# Most days have few frames a second: those are the harder on the game, and the quicker to play.
monkey_day() {
    local seed=$1 languages=(en vi) rates=(60 15 20 30 15 20 144 15 20 30 15 60 20)
    local options="--seed $seed --lang ${languages[seed % 2]} --fps ${rates[seed % 13]} --clock $2"
    ((seed % 9 != 0)) || options+=' --offline'
    lines "# play-options: $options"
    ((seed % 11 != 0)) || lines '# play-settings: {"ads": "none", "store": "none"}'
    purse "$seed"
    # A quest comes only after five minutes at the table, which no monkey sits through.
    ((seed % 10 != 2)) || lines home 'click SingleModeBtn' 'until visible:QuestPanel/Content == 1'
    lines "monkey $spell_seconds" 'stall 5' "monkey $spell_seconds" 'app pause' 'app resume' home
    lines "monkey $spell_seconds"
    # Every third is closed wherever it stands.
    ((seed % 3 == 0)) || lines home
    lines 'print visited' 'print dialogs'
}

# The second day is late enough for the lucky gold, and for the question about a rating.
monkey_life() {
    monkey_day "$1" 2027-01-05T11:57:00 | play "$sanitized" "$1-first" --data "$1"
    monkey_day "$1" 2027-01-07T23:57:00 | play "$sanitized" "$1-second" --data "$1"
}

# The host of a pair opens its room on the game's one port: each pair plays in a network of its own, or where none can
# be made, the pairs take turns.
monkey_pair() {
    local pair=(env SEED="$1" "$root/tests/play/run_lan_case.sh" "$sanitized" "$PWD/lan-$1" "$root/tests/soak/lan_monkeys.sh")
    if has_own_networks; then alone "${pair[@]}"; else flock "$results/lan.lock" "${pair[@]}"; fi ||
        fail "the LAN players in $PWD/lan-$1"
}

run_monkey() {
    begin monkey sanitize
    for ((seed = first_seed; seed < first_seed + monkey_seeds; ++seed)); do
        ((seed % 15 != 1)) || queue monkey_pair "$seed"
        queue monkey_life "$seed"
    done
    wait

    head -qn 1 ./*.out | tr ' ' '\n' | sort -u >visited
    tail -qn 1 ./*.out | tr ' ' '\n' | sort -u | grep -vxFf <(lines "${unconnected_dialogs[@]}") >dialogs
    local missed
    missed=$(lines "${landmarks[@]}" | cat - dialogs | grep -vxFf visited | xargs) || true
    [ -z "$missed" ] || fail "the monkey never came upon $missed"
    echo "Monkey: $monkey_seeds seeds, $((monkey_seeds * spell_seconds * 6 / 3600)) hours, $(wc -l <dialogs) dialogs."
}

# Memory

readonly trips=200
readonly measure=('print objects' 'print heap' 'print resident')

long_play() {
    lines home 'set profile.gold 100000000' 'click SingleModeBtn' 'until fish > 0'
    for ((minutes = 0; minutes < 8 * 60; minutes += 10)); do
        lines 'autoplay 600' 'screenshot table.png' "${measure[@]}"
    done
    lines 'expect scene == SeastormSingle' 'expect profile.xp > 80000'
}

# round_trips BUTTON...
round_trips() {
    lines home 'set profile.gold 100000000'
    for ((trip = 0; trip < trips; ++trip)); do
        printf 'click %s\n' "$@"
        lines 'until fish > 0' 'autoplay 8' 'expect drawcalls > 0'
        ((trip % 10 != 0)) || lines 'screenshot table.png'
        lines home "${measure[@]}"
    done
}

# level_off NAME: each three lines of its output are a measurement. Pools fill and caches warm up in the first half; the
# peaks of the last quarter may be but a little above the peaks of that half.
level_off() {
    paste - - - <"$1.out" | awk -v name="$1" '
        { for (column = 1; column <= NF; ++column) value[NR, column] = $column }
        function peak(column, from, to,    row, most) {
            for (row = int(from * NR) + 1; row <= to * NR; ++row) if (value[row, column] > most) most = value[row, column]
            return most
        }
        function judge(column, label, slack,    early, late) {
            early = peak(column, 0, 0.5); late = peak(column, 0.75, 1)
            printf "%s: %s %d, then %d\n", name, label, early, late
            if (late > early + slack) grows = 1
        }
        END {
            judge(1, "objects", value[1, 1] / 20); judge(2, "heap kB", 512); judge(3, "resident kB", 2048)
            exit grows
        }
    ' || fail "$PWD/$1.out does not level off"
}

# measured NAME COMMAND...: plays the script that the command writes.
measured() {
    "${@:2}" | play "$release" "$1"
    level_off "$1"
}

run_memory() {
    begin memory release
    queue measured long_play long_play
    queue measured single_trips round_trips SingleModeBtn
    queue measured shared_trips round_trips MultiModeBtn
    queue measured match_trips round_trips OnlineModebtn Pack1
    wait
}

# Kills

readonly kills=200

# Experience only grows, and the game saves every 3 seconds: once a value is printed, the one before it has been saved.
endless_play() {
    lines home 'set profile.gold 100000' "click $1" 'until fish > 0'
    for _ in {1..2000}; do lines 'print profile.xp' 'autoplay 3.1'; done
}

run_kills() {
    begin kills release
    endless_play SingleModeBtn >0.play
    endless_play MultiModeBtn >1.play
    local loaded=0 saved mid_save=0 victim
    for ((round = 1; round <= kills; ++round)); do
        : >victim.out
        "$release" --data . --seed "$round" $((round % 2)).play >victim.out 2>>victim.log &
        victim=$!
        # Every tenth may fall while it is still starting.
        while ((round % 10 != 0)) && [ ! -s victim.out ] && kill -0 $victim 2>/dev/null; do sleep 0.01; done
        sleep "$(printf '0.%03d' $((RANDOM % 300)))"
        kill -KILL $victim || fail "kill $round: the game had ended by itself"
        wait $victim 2>/dev/null || true
        ! compgen -G "seabrawl/prefs.json.tmp-*" >/dev/null || ((++mid_save))

        saved=$(lines "$loaded" "$loaded" | cat - victim.out | tail -n 2 | head -n 1)
        lines 'until scene == MainMenu' 'print profile.xp' "expect profile.xp >= $saved" | play "$release" load --data .
        loaded=$(<load.out)
        ! grep -E 'Profile|cannot be read' load.log || fail "kill $round: the profile was damaged"
    done
    ((loaded > 0)) || fail "nothing was ever saved"
    echo "Kills: $kills, $mid_save of them in the middle of a save; experience rose to $loaded."
}

# Pauses

readonly pauses=100

failure_count() {
    if [ -e "$results/failures" ]; then wc -l <"$results/failures"; else echo 0; fi
}

# paused_play ROUND: goes to a table, or buys a pack and leaves its message unanswered, then goes to the background. It
# prints four lines: the gold on its way to the bottom seat just before the pause, then the gold and the experience
# that must outlive a kill, and the scene.
paused_play() {
    lines home 'set profile.lastTimeDaily 700000000000000000' 'set profile.gold 100000'
    case $(($1 % 3)) in
        # No seat is there: "quit" prints 0.
        0) lines 'click AddGoldBtn' 'click Pack1' 'click BtnBuy' 'until visible:UIMessageDialog == 1' 'print quit' ;;
        1) lines 'click SingleModeBtn' 'until fish > 0' "autoplay $((RANDOM % 20 + 1)).$((RANDOM % 10))" ;;
        2) lines 'click MultiModeBtn' 'until fish > 0' "autoplay $((RANDOM % 20 + 1)).$((RANDOM % 10))" ;;
    esac
    # Half the tables go to the background with the finger down, just after a catch.
    (($1 % 3 == 0 || $1 % 2 == 0)) || lines 'finger 0 down 640 430' 'until seat.0.won > 0'
    (($1 % 3 == 0)) || lines 'print seat.0.won'
    lines 'app pause' 'print profile.gold' 'print profile.xp' 'print scene' 'wait 600'
}

run_pauses() {
    begin pauses release
    local round won gold xp flying=0 later=0 bought=0 failures
    failures=$(failure_count)
    for ((round = 1; round <= pauses; ++round)); do
        paused_play "$round" >victim.play
        "$release" --data . --seed "$round" victim.play >victim.out 2>>victim.log &
        local victim=$!
        while (($(wc -l <victim.out) < 4)) && kill -0 $victim 2>/dev/null; do sleep 0.01; done
        sleep "$(printf '0.%03d' $((RANDOM % 300)))"
        kill -KILL $victim || { fail "pause $round: the game had ended by itself" && continue; }
        wait $victim 2>/dev/null || true
        { read -r won && read -r gold && read -r xp; } <victim.out
        ((won == 0)) || ((++flying))

        if ((round % 3 == 0)); then
            # The pack is owed: its message comes back, and its answer pays it once.
            lines 'until visible:UIMessageDialog == 1' "expect profile.gold == $gold" 'click UIMessageDialog/Btn01' \
                "expect profile.gold == $((gold + 2200))" 'wait 1' 'expect visible:UIMessageDialog == 0' |
                play "$release" load --data .
            ((++bought))
        else
            # Bullets in flight at the pause may still catch fish, which a later save keeps.
            lines 'until scene == MainMenu' "expect profile.gold >= $gold" "expect profile.xp == $xp" 'print profile.gold' |
                play "$release" load --data .
            [ "$(<load.out)" = "$gold" ] || ((++later))
        fi
    done
    echo "Pauses: $pauses kills after a pause, $flying of them with gold on its way, $bought with a pack unanswered;" \
        "$later kept winnings that landed after it. $(($(failure_count) - failures)) failed."
}

(($# > 0)) || set -- monkey memory kills
mkdir -p "$results"
rm -f "$results/failures"
for run; do
    [[ $run =~ ^(monkey|memory|kills|pauses)$ ]] || { echo "Usage: $0 [monkey] [memory] [kills] [pauses]" >&2 && exit 2; }
    rm -rf "${results:?}/$run"
    "run_$run"
done
[ ! -e "$results/failures" ] || { cat "$results/failures" && exit 1; }
echo "All held."

# Guests who ask for a name that looks like one in the room, or like the notices: each is shown under a numbered name,
# in the host's list and chat and on its own screen, and is told why, in its own language.

# start_as FOLDER NAME [OPTION...] <SCRIPT: as `start`, for a player whose name is not that of its folder.
start_as() {
    local folder=$1 fisher=$2
    shift 2
    mkdir -p "$folder/seabrawl"
    printf '{"FisherName": "%s"}\n' "$fisher" >"$folder/seabrawl/prefs.json"
    { printf '%s\n' "$no_daily_gift" 'until scene == MainMenu' 'click LanModeBtn'; cat; } >"$folder.play"
    "$player" --realtime --data "$folder" "$@" "$folder.play" >"$folder.out" 2>"$folder.log" &
    pids[$folder]=$!
}

# Script lines of a guest who comes in, reads why the room renamed it, says a line under that name, and leaves.
guest() {
    cat <<END
$(knock)
until text:CurrentNumber == 2/2
until text:messageText contains "$1"
screenshot $2.png
print text:messageText
click UIMessageDialog/Btn01
click InputChat
type $3
click BtnSend
until text:ChatContent contains [$1]: $3
screenshot $2_chat.png
click UIJoinRoom/BtnClose
until visible:BtnRefresh == 1
END
}

start Ann <<END
$(open_room)
until text:ChatContent contains [Ann (2)]: Hi
until text:CurrentNumber == 1/2
until text:ChatContent contains [System (2)]: Xin chào
screenshot host.png
print text:ChatContent
END
await Ann 1/2

start_as Twin 'Ann\u200B' <<END
$(guest "Ann (2)" twin Hi)
END
finish Twin
start_as Notices System --lang vi <<END
$(guest "System (2)" notices "Xin chào")
END
finish Notices Ann
cat Twin.out Notices.out
grep -qF 'Another player in this room is already called "Ann", so the room shows you as "Ann (2)".' Twin.out ||
    fail "the guest was not told why it was renamed"
grep -qF 'Tên "System" dành cho thông báo của phòng, nên phòng sẽ hiện tên bạn là "System (2)".' Notices.out ||
    fail "the guest was not told, in Vietnamese, why it was renamed"
! grep -qE '\[(Ann|System)\]: (Hi|Xin chào)' Ann.out || fail "a guest passed for the host or for the notices"

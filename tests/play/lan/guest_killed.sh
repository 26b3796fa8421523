# A guest dies in the lobby and frees its place. The next dies during the match, which the host plays to its end.

start Ann <<END
$(open_room)
until text:ChatContent contains [Ann]: A player left the lobby
expect text:CurrentNumber == 1/2
print text:ChatContent
until text:CurrentNumber == 2/2
click BtnStartGame
until fish > 0
print scene
wait 10.5
expect visible:UIMessageDialog == 0
stall 90
until text:messageText == Timeup ! Deuce\nYour score: 1000\nCam score: 1000
END
guest() {
    start "$1" <<END
$(knock)
until text:CurrentNumber == 2/2
print text:CurrentNumber
wait 600
END
}
guest Bob
await Bob 2/2
pull_plug Bob
await Ann "A player left the lobby"
guest Cam
await Ann SeastormOnline
pull_plug Cam
finish Ann

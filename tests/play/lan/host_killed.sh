# The host dies during the match. Its guest is told, and is led back to the list.

start Ann <<END
$(open_room)
until text:CurrentNumber == 2/2
click BtnStartGame
wait 600
END
start Bob <<END
$(knock)
until fish > 0
print scene
until text:messageText == Disconnect with server!
click UIMessageDialog/Btn01
until text:MessageLabel == No Host Avalble
END
await Bob SeastormOnline
pull_plug Ann
finish Bob

# A wrong password, a full room, and a port that another copy holds.

start Ann <<END
$(open_room pearl)
until text:CurrentNumber == 2/2
wait 600
END
start Bob <<END
$(knock coral)
until text:messageText == Password is not correct
click UIMessageDialog/Btn01
$(knock pearl)
until text:CurrentNumber == 2/2
print text:CurrentNumber
wait 600
END
await Bob 2/2

start Cam <<END
until text:ChooseRoom01/ServerStatus == 2/2
expect visible:BtnJoinDisable == 1
expect visible:BtnJoin == 0
$(knock pearl)
until text:messageText == Connect server failed
click UIMessageDialog/Btn01
click UILanMultiPlayer/BtnCreateHost
click UIJoinRoom/BtnCreateHost
expect text:messageText contains port is in use
expect visible:BtnStartGame == 0
END
finish Cam

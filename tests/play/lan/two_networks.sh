# Two machines on one cable, each a network namespace: the guest finds the host by broadcast, with nothing to configure.

[ -n "${IN_OWN_NETWORK:-}" ] || skip "network namespaces cannot be made here"
ip link add name near type veth peer name far || skip "virtual cables cannot be made here"
unshare --net sleep 600 &
far_machine=$!
until [ "$(readlink /proc/$far_machine/ns/net)" != "$(readlink /proc/self/ns/net)" ]; do sleep 0.05; done
on_far="nsenter --target $far_machine --net"

ip link set far netns $far_machine
ip address add 10.77.0.1/24 dev near
ip link set near up
$on_far ip address add 10.77.0.2/24 dev far
$on_far ip link set far up
$on_far ip link set lo up

start Ann <<END
$(open_room)
until text:ChatContent contains Player connected from: 10.77.0.2:
wait 600
END
await Ann 1/2
launcher=$on_far start Shy <<END
until text:MessageLabel == No Host Avalble
END
launcher=$on_far start Bob <<END
# play-settings: {"lanDiscovery": "broadcast"}
expect text:UserIP == 10.77.0.2
until text:ChooseRoom01/ServerIP == 10.77.0.1:45672
$(knock)
until text:ChatContent contains Bob joined the chat
END
finish Shy Bob

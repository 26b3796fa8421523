# A stranger on the guest's network answers every search with 4 rooms from each of 16 addresses of its own, and as
# many again from 16 addresses of a network that the guest is not on. On every search the guest pages through the
# list and finds the real room among the stranger's own, and none of those from elsewhere.

[ -n "${IN_OWN_NETWORK:-}" ] || skip "network namespaces cannot be made here"
ip link add name cable type bridge || skip "virtual cables cannot be made here"
ip link set cable up
ip address add 10.77.0.1/24 dev cable

# plug NAME ADDRESS: a machine of that name on the cable at that address, and its command prefix in $on_NAME.
plug() {
    unshare --net sleep 600 &
    local machine=$!
    until [ "$(readlink /proc/$machine/ns/net)" != "$(readlink /proc/self/ns/net)" ]; do sleep 0.05; done
    ip link add name "$1" type veth peer name "$1-end"
    ip link set "$1-end" master cable up
    ip link set "$1" netns $machine
    local on="nsenter --target $machine --net"
    $on ip link set lo up
    $on ip address add "$2/24" dev "$1"
    $on ip link set "$1" up
    eval "on_$1=\"\$on\""
}
plug guest 10.77.0.2
plug stranger 10.77.0.100
# The guest takes in what arrives from nowhere it could answer.
$on_guest sh -c 'for file in /proc/sys/net/ipv4/conf/*/rp_filter; do echo 0 >"$file"; done'

own=() elsewhere=()
for i in $(seq 1 16); do
    own+=("10.77.0.$((99 + i))")
    elsewhere+=("192.0.2.$i")
    [ "$i" -eq 1 ] || $on_stranger ip address add "10.77.0.$((99 + i))/24" dev stranger
    $on_stranger ip address add "192.0.2.$i/32" dev stranger
done

start Ann <<END
$(open_room)
wait 600
END
await Ann 1/2
$on_stranger "$intruder" forge 45673 280 4 "${own[@]}" "${elsewhere[@]}" >forge.out &
stranger=$!
searches=12
launcher=$on_guest start Bob < <(
    printf '%s\n' '# play-settings: {"lanDiscovery": "broadcast"}' 'until texts contains Free gold'
    for search in $(seq 1 $searches); do
        # A line of its own between searches.
        printf '%s\n' 'wait 1' 'click BtnRefresh' 'print scene'
        # One host further down at a time, so each page shows three that were not on the one before.
        for page in $(seq 1 22); do printf 'print texts\nclick BtnNext\nclick BtnNext\nclick BtnNext\n'; done
    done
)
finish Bob
kill $stranger 2>/dev/null || true

listed=$(awk '/^MainMenu$/ { search++ } /10\.77\.0\.1:45672/ { seen[search] = 1 } END { print length(seen) }' Bob.out)
echo "the real room was listed on $listed of $searches searches"
grep -qF "Free gold" Bob.out || fail "the stranger's rooms never reached the guest"
! grep -qF "192.0.2." Bob.out || fail "rooms from off the guest's network were listed"
[ "$listed" -eq "$searches" ] || fail "the real room was listed on $listed of $searches searches"

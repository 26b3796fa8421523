#!/bin/sh
# own_network.sh COMMAND...: runs the command in a network namespace that has loopback alone, so that the LAN rooms of
# tests running side by side neither collide nor find each other. Where none can be made, it just runs the command.
unshare --map-root-user --net ip link set lo up 2>/dev/null || exec "$@"
IN_OWN_NETWORK=1 exec unshare --map-root-user --net sh -c 'ip link set lo up && exec "$@"' sh "$@"

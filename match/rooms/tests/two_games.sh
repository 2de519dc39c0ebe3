#!/bin/sh
# Two headless games against one roomserver and one cloudserver on loopback:
# the first creates a room by quick play, the second joins it by quick play,
# and both print the room's players.
#   two_games.sh <build dir>
# Needs the game program's room flags: --cloud, --room-server, --quick-play.
set -eu
build=$1
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Free ports from the kernel (bind to port 0, read it back, release).
free_port() {
    python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM if "'"$1"'" == "udp" else socket.SOCK_STREAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
cloud_port=$(free_port tcp)
room_port=$(free_port udp)

"$build/app/cloudserver/cloudserver" --db "$work/cloud.db" --port "$cloud_port" \
    --hash-memory-mib 19 --hash-ops 2 >"$work/cloud.log" 2>&1 &
pids="$pids $!"
"$build/app/roomserver/roomserver" --port "$room_port" --verifier cloud \
    --cloud "127.0.0.1:$cloud_port" >"$work/room.log" 2>&1 &
pids="$pids $!"
# Blocks until the room server reports its port (it starts after the cloud server's).
timeout 20 sh -c "tail -f '$work/room.log' | grep -q -m1 'Listening on'"

printf 'Secret#123x' >"$work/pw"
game() {
    "$build/app/game/game" --headless --realtime --frames "$2" --data "$work/$1" \
        --user "$1" --password-file "$work/pw" --register \
        --cloud "127.0.0.1:$cloud_port" --room-server "127.0.0.1:$room_port" \
        --quick-play >"$work/$1.out" 2>&1
}
game alice 900 &
first=$!
pids="$pids $first"
timeout 20 sh -c "tail -f '$work/alice.out' | grep -q -m1 \"players: alice\""
game bob 300
wait "$first" || true

status=0
for who in alice bob; do
    if ! grep -q "players: alice, bob" "$work/$who.out"; then
        echo "$who did not print both players:"
        cat "$work/$who.out"
        status=1
    fi
done
exit $status

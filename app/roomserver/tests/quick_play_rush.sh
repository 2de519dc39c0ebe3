#!/bin/sh
# Twenty headless games started at the same moment quick-play into PvP (rooms
# of 20) on one roomserver: all of them end in one room, none in a room of
# its own and none in no room.
#   quick_play_rush.sh GAME ROOMSERVER CLOUDSERVER [COUNT]
set -eu
game=$1
roomserver=$2
cloudserver=$3
count=${4:-20}
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    timeout "$3" sh -c "tail -n +1 -f --pid=$4 '$1' | grep -q -m1 -e '$2'"
}
fail() {
    echo "$1"
    for f in "$work"/*.log "$work"/*.out; do
        [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }
    done
    exit 1
}

: >"$work/cloud.log"
: >"$work/room.log"
"$cloudserver" --db "$work/cloud.db" --port 0 --hash-memory-mib 19 --hash-ops 2 \
    >"$work/cloud.log" 2>&1 &
cloud_pid=$!
pids="$pids $cloud_pid"
wait_for "$work/cloud.log" "listening on 127.0.0.1:" 20 "$cloud_pid" || fail "no cloudserver"
cloud=$(sed -n 's/.*listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/cloud.log" | head -n 1)

"$roomserver" --port 0 --verifier cloud --cloud "$cloud" \
    --max-connections-per-address 64 >"$work/room.log" 2>&1 &
room_pid=$!
pids="$pids $room_pid"
wait_for "$work/room.log" "Listening on 127.0.0.1:" 20 "$room_pid" || fail "no roomserver"
room=$(sed -n 's/.*Listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/room.log" | head -n 1)

printf 'Secret#123x\n' >"$work/pw"
games=""
i=0
while [ "$i" -lt "$count" ]; do
    who="rush$i"
    mkdir -p "$work/$who"
    "$game" --headless --realtime --frames 5400 --data "$work/$who" \
        --user "$who" --password-file "$work/pw" --register \
        --cloud "$cloud" --room "$room" --quick-play PvP --until-players "$count" \
        >"$work/$who.out" 2>&1 &
    games="$games $!"
    pids="$pids $!"
    i=$((i + 1))
done
status=0
for p in $games; do
    wait "$p" || status=1
done
[ "$status" -eq 0 ] || fail "a game ended without a full room"

# One room, named once, holding everyone.
rooms=$(cat "$work"/rush*.out | sed -n "s/^.*Room '\(.*\)' players: .*/\1/p" | sort -u)
[ "$(echo "$rooms" | wc -l)" -eq 1 ] || fail "more than one room: $rooms"
i=0
while [ "$i" -lt "$count" ]; do
    grep -q "Room '$rooms' players:" "$work/rush$i.out" || fail "rush$i is in no room"
    i=$((i + 1))
done
echo "all $count games quick-played into room '$rooms'"

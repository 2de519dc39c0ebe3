#!/bin/sh
# Two headless games against one roomserver and one cloudserver on loopback:
# the first creates a room by quick play, the second joins it by quick play,
# and both print the room's players.
#   two_games.sh GAME ROOMSERVER CLOUDSERVER
set -eu
game=$1
roomserver=$2
cloudserver=$3
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Blocks until FILE holds a line matching PATTERN, or SECONDS pass; the tail
# ends with the process PID.
wait_for() {
    timeout "$3" sh -c "tail -n +1 -f --pid=$4 '$1' | grep -q -m1 -e '$2'"
}
fail() {
    echo "$1"
    for f in "$work"/*.log "$work"/*.out; do
        [ -f "$f" ] && { echo "--- $f"; cat "$f"; }
    done
    exit 1
}

# Both servers on any free port, read back from their start-up lines.
"$cloudserver" --db "$work/cloud.db" --port 0 --hash-memory-mib 19 --hash-ops 2 \
    >"$work/cloud.log" 2>&1 &
cloud_pid=$!
pids="$pids $cloud_pid"
wait_for "$work/cloud.log" "listening on 127.0.0.1:" 20 "$cloud_pid" || fail "no cloudserver"
cloud=$(sed -n 's/.*listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/cloud.log" | head -n 1)

"$roomserver" --port 0 --verifier cloud --cloud "$cloud" >"$work/room.log" 2>&1 &
room_pid=$!
pids="$pids $room_pid"
wait_for "$work/room.log" "Listening on 127.0.0.1:" 20 "$room_pid" || fail "no roomserver"
room=$(sed -n 's/.*Listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/room.log" | head -n 1)

printf 'Secret#123x\n' >"$work/pw"
# At most a minute of frames each; exit 0 once the room holds both players.
play() {
    mkdir -p "$work/$1"
    "$game" --headless --realtime --frames 3600 --data "$work/$1" \
        --user "$1" --password-file "$work/pw" --register \
        --cloud "$cloud" --room "$room" --quick-play TeamFight --until-players 2 \
        >"$work/$1.out" 2>&1
}
play alice &
alice_pid=$!
pids="$pids $alice_pid"
wait_for "$work/alice.out" "players: alice" 30 "$alice_pid" || fail "alice made no room"
bob_status=0
play bob || bob_status=$?
alice_status=0
wait "$alice_pid" || alice_status=$?

[ "$alice_status" -eq 0 ] || fail "alice ended with $alice_status"
[ "$bob_status" -eq 0 ] || fail "bob ended with $bob_status"
for who in alice bob; do
    grep -q "main menu reached, signed in: yes" "$work/$who.out" || fail "$who never reached the menu"
    grep -q "players: alice, bob" "$work/$who.out" || fail "$who did not print both players"
done
echo "both games met in one room"

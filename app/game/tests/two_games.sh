#!/bin/sh
# Headless games on loopback with one cloudserver: two meet on a roomserver,
# two more on the room service the first of them embeds. The first of each
# pair creates a room by quick play, the second joins it by quick play, and
# both print the room's players.
#   two_games.sh GAME ROOMSERVER CLOUDSERVER
set -eu
game=$1
roomserver=$2
cloudserver=$3
. "$(dirname "$0")/process_helpers.sh"

# Both servers on any free port, read back from their start-up lines. Every
# output file exists before anyone waits on it.
start_cloudserver "$cloudserver"
: >"$work/room.log"
"$roomserver" --port 0 --verifier cloud --cloud "$cloud" >"$work/room.log" 2>&1 &
room_pid=$!
pids="$pids $room_pid"
wait_for "$work/room.log" "Listening on 127.0.0.1:" 20 "$room_pid" || fail "no roomserver"
room=$(sed -n 's/.*Listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/room.log" | head -n 1)

printf 'Secret#123x\n' >"$work/pw"
# At most a minute of frames each; exit 0 once the room holds both players.
play() {
    who=$1
    shift
    mkdir -p "$work/$who"
    "$game" --headless --frames 3600 --data "$work/$who" \
        --user "$who" --password-file "$work/pw" --register \
        --cloud "$cloud" --quick-play TeamFight --until-players 2 "$@" \
        >"$work/$who.out" 2>&1
}
# FIRST makes the room, SECOND joins it; ROOM is the roomserver's address, or
# "embedded": the second game joins the room service of the first.
meet() {
    first=$1
    second=$2
    : >"$work/$first.out"
    if [ "$3" = embedded ]; then
        play "$first" --room-port 0 &
    else
        play "$first" --room "$3" &
    fi
    first_pid=$!
    pids="$pids $first_pid"
    wait_for "$work/$first.out" "players: $first" 30 "$first_pid" || fail "$first made no room"
    target=$3
    if [ "$3" = embedded ]; then
        target=$(sed -n 's/^rooms: embedded room service listening at \(127\.0\.0\.1:[0-9]*\).*/\1/p' \
            "$work/$first.out")
        [ -n "$target" ] || fail "$first named no room service"
    fi
    second_status=0
    play "$second" --room "$target" || second_status=$?
    first_status=0
    wait "$first_pid" || first_status=$?

    [ "$first_status" -eq 0 ] || fail "$first ended with $first_status"
    [ "$second_status" -eq 0 ] || fail "$second ended with $second_status"
    for who in "$first" "$second"; do
        grep -q "main menu reached, signed in: yes" "$work/$who.out" ||
            fail "$who never reached the menu"
        grep -q "players: $first, $second" "$work/$who.out" ||
            fail "$who did not print both players"
    done
}

meet alice bob "$room"
# The embedded service checks the tokens with the same cloudserver.
meet carol dave embedded
echo "both pairs of games met in one room"

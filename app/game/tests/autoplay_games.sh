#!/bin/sh
# Two headless games autoplay one match for a minute of game time on loopback.
# Both sign in to one cloudserver; the first embeds the room service and
# creates the room by quick play, the second joins it there. Each must report
# both characters 50 s into its match, and neither may warn of a remote call
# that was dropped or refused.
#   autoplay_games.sh GAME CLOUDSERVER
set -eu
game=$1
cloudserver=$2
. "$(dirname "$0")/process_helpers.sh"

start_cloudserver "$cloudserver"
printf 'Secret#123x\n' >"$work/pw"
# FRAMES frames in all, at the game's 60 a second.
play() {
    who=$1
    frames=$2
    shift 2
    mkdir -p "$work/$who"
    "$game" --headless --frames "$frames" --data "$work/$who" \
        --user "$who" --password-file "$work/pw" --register --cloud "$cloud" \
        --quick-play TeamFight --autoplay "$@" >"$work/$who.out" 2>&1
}

# The first game outlives the second, so both still see each other at 50 s.
: >"$work/ann.out"
play ann 4500 --room-port 0 &
ann=$!
pids="$pids $ann"
wait_for "$work/ann.out" "autoplay: our character is in the match" 40 "$ann" ||
    fail "ann never played"
room=$(sed -n 's/^rooms: embedded room service listening at \(127\.0\.0\.1:[0-9]*\).*/\1/p' \
    "$work/ann.out")
[ -n "$room" ] || fail "ann named no room service"
ben_status=0
play ben 3600 --room "$room" || ben_status=$?
ann_status=0
wait "$ann" || ann_status=$?
[ "$ben_status" -eq 0 ] || fail "ben ended with $ben_status"
[ "$ann_status" -eq 0 ] || fail "ann ended with $ann_status"

for who in ann ben; do
    grep -q "autoplay: 50 s, 2 characters: actor 1 .*(TeamA), actor 2 .*(TeamB)" \
        "$work/$who.out" || fail "$who did not see both characters 50 s into the match"
    if grep -E -i "remote call|dropped|refused|not buffered|buffer full" "$work/$who.out"; then
        fail "$who warned of a remote call"
    fi
done
echo "both games saw both characters for a minute, no call dropped or refused"

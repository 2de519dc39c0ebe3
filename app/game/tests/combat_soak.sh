#!/bin/sh
# Two headless games fight one match on loopback: both autoplay (walking,
# jumping and shooting in bursts at each other, respawning after a death) for
# SECONDS of game time (default 300). Both sign in to one cloudserver; the
# first embeds the room service and creates the room by quick play, the
# second joins it there. Checks: both fired and both were hit; the room's
# buffered calls did not grow after the first minute; neither warned of a
# remote call dropped or refused; and, for runs of two minutes or more, each
# game's private memory (resident and swapped) at the end is within 10 % of
# its reading at one minute.
#   combat_soak.sh GAME CLOUDSERVER [SECONDS]
set -eu
game=$1
cloudserver=$2
seconds=${3:-300}
. "$(dirname "$0")/process_helpers.sh"

start_cloudserver "$cloudserver"
printf 'Secret#123x\n' >"$work/pw"
play() {
    who=$1
    frames=$2
    shift 2
    mkdir -p "$work/$who"
    # exec: the background job is the game itself, so its memory is read.
    exec "$game" --headless --frames "$frames" --data "$work/$who" \
        --user "$who" --password-file "$work/pw" --register --cloud "$cloud" \
        --quick-play PvP --autoplay "$@" >"$work/$who.out" 2>&1
}
# One reading (kB) of the private memory every 10 s while PID lives: the heap
# and stacks, which a leak grows, resident or swapped out (a busy machine
# swaps an idle game's pages out and back in, which moves the resident part
# alone); file pages (the program's own code) come and go with the machine's
# page cache and are left out.
sample_rss() {
    while kill -0 "$1" 2>/dev/null; do
        rss=$(awk '/^(RssAnon|VmSwap):/ {kb += $2; seen = 1} END {if (seen) print kb}' \
            "/proc/$1/status" 2>/dev/null || true)
        [ -n "$rss" ] && echo "$rss" >>"$work/$2.rss"
        sleep 10
    done
}

frames=$((seconds * 60))
: >"$work/ann.out"
play ann $((frames + 900)) --room-port 0 &
ann=$!
pids="$pids $ann"
sample_rss "$ann" ann &
pids="$pids $!"
wait_for "$work/ann.out" "autoplay: our character is in the match" 60 "$ann" ||
    fail "ann never played"
room=$(sed -n 's/^rooms: embedded room service listening at \(127\.0\.0\.1:[0-9]*\).*/\1/p' \
    "$work/ann.out")
[ -n "$room" ] || fail "ann named no room service"
play ben "$frames" --room "$room" &
ben=$!
pids="$pids $ben"
sample_rss "$ben" ben &
pids="$pids $!"
ben_status=0
wait "$ben" || ben_status=$?
ann_status=0
wait "$ann" || ann_status=$?
[ "$ben_status" -eq 0 ] || fail "ben ended with $ben_status"
[ "$ann_status" -eq 0 ] || fail "ann ended with $ann_status"

# The last report of each game: "autoplay: N s, combat: B bursts, H hits taken, D deaths[, C buffered calls]".
last_combat() { grep "autoplay: [0-9]* s, combat:" "$work/$1.out" | tail -n 1; }
field() { echo "$1" | sed -n "s/.* \([0-9][0-9]*\) $2.*/\1/p"; }
for who in ann ben; do
    line=$(last_combat "$who")
    [ -n "$line" ] || fail "$who reported no combat"
    echo "$who: $line"
    echo "$who: $(grep -c "autoplay: the period ended; playing on" "$work/$who.out" || true) period ends played on"
    [ "$(field "$line" bursts)" -gt 0 ] || fail "$who never fired"
    [ "$(field "$line" "hits taken")" -gt 0 ] || fail "$who was never hit"
    if grep -E -i "remote call|dropped|refused|not buffered|buffer full" "$work/$who.out"; then
        fail "$who warned of a remote call"
    fi
done

# The host's room keeps the same buffered calls from the first minute on.
first=$(grep "autoplay: 60 s, combat:" "$work/ann.out" | sed -n 's/.* \([0-9][0-9]*\) buffered calls.*/\1/p')
final=$(field "$(last_combat ann)" "buffered calls")
if [ -n "$first" ]; then
    echo "buffered calls: $first at 60 s, $final at the end"
    [ "$final" -le "$first" ] || fail "the room's buffered calls grew from $first to $final"
fi

if [ "$seconds" -ge 120 ]; then
    for who in ann ben; do
        # Readings every 10 s: the sixth is at one minute.
        start=$(sed -n '6p' "$work/$who.rss")
        end=$(tail -n 2 "$work/$who.rss" | head -n 1)
        echo "$who private memory (kB, every 10 s):" $(cat "$work/$who.rss")
        echo "$who private memory: $start kB at one minute, $end kB at the end"
        [ $((end * 100)) -le $((start * 110)) ] || fail "$who grew from $start kB to $end kB"
        [ $((end * 100)) -ge $((start * 90)) ] || fail "$who shrank from $start kB to $end kB"
    done
fi
echo "both games fought for $seconds s: no call dropped or refused, buffer and memory flat"

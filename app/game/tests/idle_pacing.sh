#!/bin/sh
# An idle headless game at the sign-in form: two seconds of frames (120 at the
# default 60 a second) must run at about 60 a second (the game's own count of
# its frame loop, so a slow start on a busy machine does not count) and its loop take
# well under one core. Usage: idle_pacing.sh GAME
set -eu
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

# Runs the idle game for N frames and writes "CPU LOOP" to FILE: the
# processor seconds of all the shell's finished children so far (from the
# shell's own `times`, which a subshell would not see) and the game's own
# count of its frame loop's seconds.
idle_run() {
    "$game" --headless --frames "$1" --data "$work/data" --room-port 0 >"$work/out" 2>&1 || {
        cat "$work/out"
        echo "FAIL: game exited with an error"
        exit 1
    }
    times >"$work/times"
    loop=$(sed -n "s/^frames: $1 in \([0-9.]*\) s.*/\1/p" "$work/out")
    [ -n "$loop" ] || {
        cat "$work/out"
        echo "FAIL: no frame count"
        exit 1
    }
    tail -n 1 "$work/times" | awk -v loop="$loop" '{
        split($1, u, "m"); split($2, s, "m");
        print u[1] * 60 + u[2] + s[1] * 60 + s[2], loop }' >"$2"
}
# Start-up (building the content, opening the cloud store) costs the same in
# both runs: the one-frame run measures it, so only the idle loop is judged.
start=$(date +%s.%N)
idle_run 1 "$work/short"
idle_run 120 "$work/long"
end=$(date +%s.%N)
short=$(cat "$work/short")
long=$(cat "$work/long")
awk -v start="$start" -v end="$end" -v short="$short" -v long="$long" 'BEGIN {
    split(short, a, " "); split(long, b, " ");
    loop = b[2]; wall = end - start; fps = 120 / loop;
    # The times are cumulative: the long run took b[1] - a[1], of which its
    # start-up took about a[1].
    share = ((b[1] - a[1]) - a[1]) / (b[2] - a[2]);
    printf "loop %.2f s of %.2f s, %.1f frames a second, %.0f%% of one core\n", loop, wall, fps, share * 100;
    if (fps < 30 || fps > 75) { print "FAIL: not paced to about 60 frames a second"; exit 1 }
    if (share > 0.5) { print "FAIL: the idle game uses too much processor time"; exit 1 }
}'

# Without a display the game says so in one line and runs headless; a
# screenshot it cannot take is an error exit, not a crash.
mkdir -p "$work/nodisplay"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$game" --frames 3 --flat-out --mute \
    --data "$work/nodisplay" --room-port 0 >"$work/nodisplay.out" 2>&1 || {
    cat "$work/nodisplay.out"
    echo "FAIL: a game without a display did not run headless"
    exit 1
}
grep -q "^window: .*; running headless$" "$work/nodisplay.out" || {
    cat "$work/nodisplay.out"
    echo "FAIL: no line about the missing display"
    exit 1
}
code=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 30 --flat-out --mute --data "$work/nodisplay" \
    --room-port 0 --screenshot "$work/shot.png" >"$work/shot.out" 2>&1 || code=$?
if [ "$code" != 5 ] || [ -e "$work/shot.png" ]; then
    cat "$work/shot.out"
    echo "FAIL: a screenshot without a window gave exit $code"
    exit 1
fi
echo "without a display: $(grep '^window: ' "$work/nodisplay.out")"

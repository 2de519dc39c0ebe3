#!/bin/sh
# Starts `game` in a window on a private X server, takes a screenshot of the
# sign-in scene and of a map with stand-in figures, and checks both pictures.
# Usage: screenshots.sh GAME CHECK WITH_XVFB [KEEP_DIR]
set -eu
game=$1
check=$2
with_xvfb=$3
keep=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {
    name=$1
    shift
    mkdir -p "$work/$name"
    if ! sh "$with_xvfb" "$game" --data "$work/$name" --room-port 0 --mute --flat-out \
        --window 1280x720 --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>&1; then
        cat "$work/$name.out"
        echo "FAIL: game could not take the $name screenshot"
        exit 1
    fi
    grep -q "^window: 1280x720" "$work/$name.out" || {
        cat "$work/$name.out"
        echo "FAIL: no window"
        exit 1
    }
    if [ -n "$keep" ]; then cp "$work/$name.png" "$keep/"; fi
    echo "== $name"
    "$check" "$name" "$work/$name.png"
}

shot login --after-frames 5
shot map --scene Dust2 --stand-ins 6 --after-frames 5

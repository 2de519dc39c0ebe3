#!/bin/sh
# Runs a command on a private X server (Xvfb with Mesa's software OpenGL),
# choosing a free display with -displayfd so that parallel runs never meet.
# The sound goes to SDL's silent driver. Usage: with_xvfb.sh COMMAND [ARGS...]
set -eu
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$work/xvfb.log"
        echo "with_xvfb: Xvfb did not start"
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
"$@"

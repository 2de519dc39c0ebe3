#!/bin/sh
# The game in a window on a private X server, driven by the mouse and the
# keyboard (xdotool): it registers, opens the shop (the menu character between
# the list and the panels), buys and wears a hat, then opens the account
# screen; each screen's screenshot is checked (and kept in KEEP_DIR).
# Usage: shop_by_clicks.sh GAME CHECK [KEEP_DIR]
set -eu
game=$1
check=$2
keep=${3:-}
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $1"
    [ -f "$work/game.out" ] && tail -n 60 "$work/game.out"
    exit 1
}
wait_for() {
    i=0
    while ! grep -q -e "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -le $(($3 * 10)) ] || return 1
        sleep 0.1
    done
}
display() { head -n 1 "$work/x.display"; }
click() {
    DISPLAY=":$(display)" timeout 10 xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}
type_text() {
    DISPLAY=":$(display)" timeout 20 xdotool type --delay 40 "$1"
    sleep 0.3
}
shot() {
    tries=0
    while :; do
        DISPLAY=":$(display)" timeout 20 import -window root "$work/$1.png" ||
            fail "no screenshot of the $1"
        if "$check" "$1" "$work/$1.png" >"$work/$1.check"; then
            break
        fi
        tries=$((tries + 1))
        if [ "$tries" -ge 40 ]; then
            cat "$work/$1.check"
            [ -z "$keep" ] || cp "$work/$1.png" "$keep/"
            fail "the $1 screen"
        fi
        sleep 1
    done
    [ -z "$keep" ] || cp "$work/$1.png" "$keep/"
    echo "== $1"
    cat "$work/$1.check"
}

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/x.display" >"$work/x.log" 2>&1 &
pids="$pids $!"
i=0
while [ ! -s "$work/x.display" ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || fail "Xvfb did not start"
    sleep 0.1
done
DISPLAY=":$(display)" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    "$game" --data "$work/data" --mute --window 1280x720 --room-port 0 >"$work/game.out" 2>&1 &
pids="$pids $!"
wait_for "$work/game.out" "sign-in: the form waits for the player" 120 ||
    fail "the sign-in form did not come up"
sleep 1
for attempt in 1 2 3; do
    click 640 200
    sleep 0.5
    type_text alice
    click 910 320
    click 745 390
    i=0
    while [ "$i" -lt 600 ]; do
        grep -q "main menu reached, signed in: yes" "$work/game.out" && break 2
        [ "$(grep -c "Заполните поля" "$work/game.out")" -ge "$attempt" ] && break
        i=$((i + 1))
        sleep 0.1
    done
done
wait_for "$work/game.out" "main menu reached, signed in: yes" 120 || fail "no sign-in"
wait_for "$work/game.out" "Все облачные данные игрока успешно" 60 || fail "the menu did not sync"
sleep 1
click 640 436
sleep 1
shot shop
# The hats: the first one bought (it costs nothing) and worn.
click 100 182
click 335 105
click 1110 560
sleep 1
shot dressed
click 120 685
sleep 1
click 140 110
sleep 2
shot account
echo "ok: the shop and the account screen by clicks"

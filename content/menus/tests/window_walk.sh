# What the window walks by mouse and keyboard share: a work folder, private X servers, games in
# windows on them, clicks, typing, checked screenshots and the sign-in by the register button.
# Sourced by a walk that has set game (the game program), check (the screenshot checker) and
# keep (a folder for the pictures, or empty).
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $1"
    for f in "$work"/*.out; do
        [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }
    done
    exit 1
}
# Waits up to SECONDS for a line matching PATTERN in FILE.
wait_for() {
    i=0
    while ! grep -q -e "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -le $(($3 * 10)) ] || return 1
        sleep 0.1
    done
}
# A private X server; prints its display number.
start_x() {
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/$1.display" \
        >"$work/$1.xvfb" 2>&1 &
    pids="$pids $!"
    i=0
    while [ ! -s "$work/$1.display" ]; do
        i=$((i + 1))
        [ "$i" -le 100 ] || fail "Xvfb did not start"
        sleep 0.1
    done
}
# click NAME X Y: a press and release at a window point of game NAME.
click() {
    DISPLAY=":$(head -n 1 "$work/$1.display")" timeout 10 xdotool mousemove "$2" "$3" click 1
    sleep 0.4
}
type_text() {
    DISPLAY=":$(head -n 1 "$work/$1.display")" timeout 20 xdotool type --delay 40 "$2"
    sleep 0.3
}
# shot NAME KIND: the screen of game NAME, checked as KIND; a busy machine may
# draw the new screen a moment later, so the picture is taken again a few times.
shot() {
    tries=0
    while :; do
        DISPLAY=":$(head -n 1 "$work/$1.display")" timeout 20 import -window root \
            "$work/$1-$2.png" || fail "no screenshot of $1's $2"
        if "$check" "$2" "$work/$1-$2.png" >"$work/$1-$2.check"; then
            break
        fi
        tries=$((tries + 1))
        if [ "$tries" -ge 40 ]; then
            cat "$work/$1-$2.check"
            fail "$1's $2 screen"
        fi
        sleep 1
    done
    [ -z "$keep" ] || cp "$work/$1-$2.png" "$keep/"
    echo "== $1 $2"
    cat "$work/$1-$2.check"
}
# play NAME ARGS...: starts a game in a window on its own X server.
play() {
    name=$1
    shift
    start_x "$name"
    DISPLAY=":$(head -n 1 "$work/$name.display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        "$game" --data "$work/$name" --mute --window 1280x720 "$@" >"$work/$name.out" 2>&1 &
    pids="$pids $!"
    wait_for "$work/$name.out" "sign-in: the form waits for the player" 120 ||
        fail "$name's sign-in form did not come up"
    sleep 1
}
# register NAME USER: user name typed, a generated password, the register
# button. On a busy machine keys can reach the form before the click on its
# field does; the form then asks for the name, and it is typed again.
register() {
    for attempt in 1 2 3; do
        click "$1" 640 200
        sleep 0.5
        type_text "$1" "$2"
        click "$1" 910 320
        click "$1" 745 390
        i=0
        while [ "$i" -lt 600 ]; do
            grep -q "main menu reached, signed in: yes" "$work/$1.out" && break 2
            [ "$(grep -c "Заполните поля" "$work/$1.out")" -ge "$attempt" ] && break
            i=$((i + 1))
            sleep 0.1
        done
    done
    wait_for "$work/$1.out" "main menu reached, signed in: yes" 120 || fail "$1 did not sign in"
    wait_for "$work/$1.out" "Все облачные данные игрока успешно" 60 || fail "$1's menu did not sync"
    sleep 1
}

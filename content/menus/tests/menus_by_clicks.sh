#!/bin/sh
# Two games in windows on private X servers, driven only by the mouse and the
# keyboard as a player would (xdotool): the first registers on the sign-in
# form, reaches the main menu, looks at the settings, opens the room list, creates a team fight
# room, enters its map and joins a team from its chooser; the second registers, finds that room in
# its list, joins it by a click and takes the other team. A screenshot of each screen is checked
# (and kept in KEEP_DIR); the map's shows the match HUD.
# Usage: menus_by_clicks.sh GAME CHECK [KEEP_DIR]
set -eu
game=$1
check=$2
keep=${3:-}
. "$(dirname "$0")/window_walk.sh"

open_room_list() {
    click "$1" 640 280
    wait_for "$work/$1.out" "OnJoinedLobby" 90 || fail "$1 did not reach the lobby"
    sleep 1
}

play first --room-port 0
port=$(sed -n 's/.*room service listening at 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/first.out" |
    head -n 1)
[ -n "$port" ] || fail "no room service port"
register first alice
shot first menu
click first 640 512
sleep 1
shot first settings
click first 120 685
shot first menu
open_room_list first
shot first rooms
click first 680 685
sleep 1
shot first create
# The team fight mode, whose rooms open the team chooser.
click first 140 167
click first 1100 110
type_text first "Alice arena"
click first 1100 600
wait_for "$work/first.out" "scene loaded: Dust2" 120 || fail "the first game did not enter its map"
sleep 2
shot first teams
click first 420 560
shot first map

play second --cloud-db "$work/first/cloud.db" --room "127.0.0.1:$port"
register second bob
open_room_list second
wait_for "$work/second.out" "rooms = 1" 90 || fail "the second game does not list the room"
sleep 1
shot second listed
click second 560 186
wait_for "$work/second.out" "scene loaded: Dust2" 120 || fail "the second game did not join by its list"
# Two players, whatever their names: once a character spawns, its player
# goes by the in-game nickname rather than the login.
wait_for "$work/first.out" "Room 'Alice arena' players: [^,]*, [^,]*$" 90 ||
    fail "the first game does not see the second"
sleep 2
shot second teams-taken
click second 860 560
shot second map
echo "ok: two games met in Alice arena by clicks"

#!/bin/sh
# The game in a window on a private X server, driven by the mouse and the
# keyboard (xdotool): it registers, opens the shop (the menu character between
# the list and the panels), buys and wears a hat, shows a bodyguard on its
# stand, then opens the account screen; each screen's screenshot is checked
# (and kept in KEEP_DIR).
# Usage: shop_by_clicks.sh GAME CHECK [KEEP_DIR]
set -eu
game=$1
check=$2
keep=${3:-}
. "$(dirname "$0")/window_walk.sh"

play shop --room-port 0
register shop alice
click shop 640 436
sleep 1
shot shop shop
# The hats: the first one bought (it costs nothing) and worn.
click shop 100 182
click shop 335 105
click shop 1110 560
sleep 1
shot shop dressed
# The bodyguards: the first one chosen stands on its own stand.
click shop 100 590
click shop 335 105
sleep 1
shot shop bodyguards
click shop 120 685
sleep 1
click shop 140 110
sleep 2
shot shop account
echo "ok: the shop and the account screen by clicks"

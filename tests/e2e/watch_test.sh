#!/usr/bin/env bash
# A run a child can watch, on a real window with the real keys: at Slowest (from the user's
# settings), "repeat 4 times: forward 50" under the start tile; F5 starts it and rings the
# tile the turtle carries out next in red; F6 holds everything still; F6 goes on; Shift+F5
# stops, and the ring goes. Keeps the screenshots in $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
mkdir -p "$XDG_CONFIG_HOME/Plovix"
printf '[run]\nspeed=slowest\n' >"$XDG_CONFIG_HOME/Plovix/Plovix.conf"
start_program "$1"

find_stage_top
echo "the stage begins at y = $top"

# "repeat" (top-left at (15, 220)) under the start tile at (420, 320), "forward" into it and
# another after it: at one pass a second, the run takes some seven seconds.
drag 40 232 430 335
drag 40 75 458 378
drag 40 75 466 415

keys() {
    xdotool key --clearmodifiers "$1"
}
# Whether a red ring stands left of a tile in screenshot $1: a red pixel 2 pixels out of the
# left edge of the repeat or the last tile (x = 420) or of "forward" inside the repeat
# (x = 440). Read from the pictures after the run: looking pixel by pixel is slow on a loaded
# machine, and the run must not wait for it.
ringed() {
    for x in 418 438; do
        for y in $(seq 345 3 450); do
            [ "$(pixel "$work/$1.png" $x $((y + top)))" = ff0000 ] && return 0
        done
    done
    return 1
}
# The turtle's part of the stage, (300, 0) to (560, 320), as a picture.
turtle_area() {
    convert "$work/$1.png" -crop "260x320+300+$top" +repage "$work/$1-turtle.png"
}
expect() {
    if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failures=$((failures + 1)); fi
}

# The run, with a screenshot at each moment that matters.
keys F5
sleep 1.5
shot "$work/running.png"
keys F6
sleep 0.3
shot "$work/paused1.png"
sleep 2.5
shot "$work/paused2.png"
keys F6
sleep 3
shot "$work/resumed.png"
keys shift+F5
sleep 1.5
shot "$work/stopped.png"

# What they show.
expect "ringed running" "F5 starts the run, and the next tile is ringed in the turtle's red"
expect "ringed paused2" "paused, the ring stays"
for moment in paused1 paused2 resumed; do turtle_area $moment; done
expect "[ \"\$(compare -metric AE $work/paused1-turtle.png $work/paused2-turtle.png null: 2>&1)\" = 0 ]" \
    "paused, the turtle stands still"
expect "[ \"\$(compare -metric AE $work/paused2-turtle.png $work/resumed-turtle.png null: 2>&1)\" != 0 ]" \
    "F6 again: the turtle goes on"
expect "! ringed stopped" "Shift+F5 stops the run and the ring goes"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work"/running.png "$work"/paused2.png "$work"/stopped.png "$PLOVIX_SHOTS/"
finish

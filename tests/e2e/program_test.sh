#!/usr/bin/env bash
# A child's first program, with the real mouse: drag "pen color" and then "move" out of the
# palette under the first turtle's start tile, press its start button, and look at the
# stage: a blue line 50 pixels long above the turtle's old place, the turtle at its end.
# Keeps the screenshots in $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

find_stage_top
echo "the stage begins at y = $top"


# The "pen color" template (its top at y = 285) under the start tile at (420, 320) ...
drag 40 300 430 335
# ... and the "move" template (top at y = 60) under the new pen colour tile.
drag 40 75 430 365
# The start button, centred 165 right of and 14 below the start tile's corner.
xdotool mousemove 585 $((334 + top)) click 1
wait_for_blue 400 280
sleep 0.5
shot "$work/after.png"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work/start.png" "$work/after.png" "$PLOVIX_SHOTS/"

check() { check_pixel "$work/after.png" "$@"; }
for y in 272 280 290 298; do check 400 $y 0000ff "the blue line"; done
check 400 250 ff3366 "the turtle at the line's end"
check 400 310 ffffff "nothing below the turtle's old place"
check 405 280 ffffff "a line one pixel wide"
finish

#!/usr/bin/env bash
# A child's first program, with the real mouse: drag "pen color" and then "move" out of the
# palette under the first turtle's start tile, press its start button, and look at the
# stage: a blue line 50 pixels long above the turtle's old place, the turtle at its end.
# Keeps the screenshots in $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

# The stage begins below the toolbar, the "LightCyan2" strip under the menu bar.
shot "$work/start.png"
top=""
for y in $(seq 0 80); do
    if [ "$(pixel "$work/start.png" 500 "$y")" = d1eeee ]; then top=$((y + 30)); break; fi
done
[ -n "$top" ] || { echo "no toolbar found"; exit 1; }
echo "the stage begins at y = $top"

# Stage coordinates to screen coordinates (the window is at the screen's corner).
drag() {
    xdotool mousemove "$1" $(($2 + top)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 8)) $(($2 + top + ($4 - $2) * step / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# The "pen color" template (its top at y = 285) under the start tile at (420, 320) ...
drag 40 300 430 335
# ... and the "move" template (top at y = 60) under the new pen colour tile.
drag 40 75 430 365
# The start button, centred 165 right of and 14 below the start tile's corner.
xdotool mousemove 585 $((334 + top)) click 1
# A slow machine (the sanitizers) may need a moment: wait for the line, up to 15 seconds.
for _ in $(seq 30); do
    sleep 0.5
    shot "$work/after.png"
    [ "$(pixel "$work/after.png" 400 $((280 + top)))" = 0000ff ] && break
done
sleep 0.5
shot "$work/after.png"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work/start.png" "$work/after.png" "$PLOVIX_SHOTS/"

failures=0
check() {
    local got
    got=$(pixel "$work/after.png" "$1" $(($2 + top)))
    if [ "$got" = "$3" ]; then echo "ok: ($1, $2) is $3 ($4)"; else echo "FAIL: ($1, $2) is $got, not $3 ($4)"; failures=$((failures + 1)); fi
}
for y in 272 280 290 298; do check 400 $y 0000ff "the blue line"; done
check 400 250 ff3366 "the turtle at the line's end"
check 400 310 ffffff "nothing below the turtle's old place"
check 405 280 ffffff "a line one pixel wide"
if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi

#!/usr/bin/env bash
# Starts the real program in its own Xvfb display, finds its window titled "Plovix",
# checks that it is 1000 wide with 650 pixels below its menu bar, at the screen's top-left
# corner, and that a screenshot of it shows more than one colour.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT"
# The menu bar lies inside the window, one line of text high.
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" -gt 665 ] && [ "$HEIGHT" -lt 700 ] || {
    echo "expected 1000 x 650 below the menu bar"
    exit 1
}
[ "$X" = 0 ] && [ "$Y" = 0 ] || { echo "expected the top-left corner"; exit 1; }

shot "$work/shot.png"
colours=$(convert "$work/shot.png" -crop 1000x${HEIGHT}+0+0 -format '%k' info:)
echo "screenshot holds $colours colours"
[ "$colours" -gt 3 ] || { echo "the window looks blank"; exit 1; }
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# A square built and run with the keys alone: the pointer never moves. From the toolbar,
# Tab reaches the palette; the arrows choose templates and Enter drops them under the red
# turtle's start tile (into a new repeat once there is one); the forward tile's pad takes
# "100" and Enter; Tab reaches the turtle and Enter starts it. Keeps the screenshots in
# $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"
# The keys go to the window, as a window manager would give them.
xdotool windowfocus --sync "$window"
sleep 0.5
find_stage_top
echo "the stage begins at y = $top"

keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.25
    done
}
times() { local n=$1 key=$2; for _ in $(seq "$n"); do keys "$key"; done; }

# Save has the keys first; nine Tabs pass the toolbar and reach the palette's red sample.
times 9 Tab
# Down the palette: green, blue, forward, backward, right, left, repeat, pen color.
times 8 Down
keys Return  # pen color, under the start tile
keys Up Return  # repeat, after it: what comes next goes inside
times 4 Up
keys Return  # forward
times 2 Down
keys Return  # right
keys Tab  # the turtle's program: the turtle
keys Right Down Down Right Right  # its start tile, pen color, repeat, inside, forward
keys Return 1 0 0 Return  # the forward tile's pad: 100
keys Left Left Up Up Left  # back out to the turtle
keys Return  # starts it
sleep 4
shot "$work/square.png"
blue=0000ff
# The turtle starts at (400, 300) heading up: the square's corners are (400, 200),
# (500, 200) and (500, 300).
check_pixel "$work/square.png" 400 250 $blue "the first side"
check_pixel "$work/square.png" 450 200 $blue "the second side"
check_pixel "$work/square.png" 500 250 $blue "the third side"
check_pixel "$work/square.png" 450 300 $blue "the fourth side"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work/square.png" "$PLOVIX_SHOTS/"
finish

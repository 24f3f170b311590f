#!/usr/bin/env bash
# Presenting on a real X display: F11 makes the window cover the screen (1280 x 800) with the
# stage scaled up on a dark border and no menu or toolbar; Esc brings the window back at its
# size and place.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
expect() {
    if [ "$1" = "$2" ]; then echo "ok: $3 ($1)"; else echo "FAIL: $3: $1, not $2"; failures=$((failures + 1)); fi
}
before=$(geometry)
find_stage_top
# A click on an empty spot of the stage: the window takes the keys (there is no window manager).
xdotool mousemove 800 $((top + 500)) click 1
sleep 0.3
xdotool key --clearmodifiers F11
sleep 2
expect "$(geometry)" 1280x800 "F11 covers the screen"
shot "$work/presenting.png"
# The stage (1000 x 620) fills the width at 128 %; a dark strip of three rows above it, and
# no toolbar where it was.
expect "$(pixel "$work/presenting.png" 640 1)" 202020 "the border above the stage is dark"
expect "$(pixel "$work/presenting.png" 640 $((top - 10)))" ffffff "the stage is where the toolbar was"
xdotool key --clearmodifiers Escape
sleep 2
expect "$(geometry)" "$before" "Esc brings the window back"
shot "$work/back.png"
expect "$(pixel "$work/back.png" 500 $((top - 20)))" d1eeee "the toolbar is back"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work"/presenting.png "$work"/back.png "$PLOVIX_SHOTS/" || true
finish

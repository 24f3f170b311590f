#!/usr/bin/env bash
# Starts the real program in its own Xvfb display, finds its window titled "Plovix",
# checks that it is 1000 x 650 at the screen's top-left corner and that a screenshot of it
# shows more than one colour.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

for display in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] && continue
    Xvfb :$display -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    sleep 0.5
    kill -0 $xvfb 2>/dev/null && break
done
export DISPLAY=:$display
unset QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Plovix$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no window titled Plovix"; cat "$work/app.log"; exit 1; }
sleep 1

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 650 ] || { echo "expected 1000x650"; exit 1; }
[ "$X" = 0 ] && [ "$Y" = 0 ] || { echo "expected the top-left corner"; exit 1; }

import -window root "$work/shot.png"
colours=$(convert "$work/shot.png" -crop 1000x650+0+0 -format '%k' info:)
echo "screenshot holds $colours colours"
[ "$colours" -gt 3 ] || { echo "the window looks blank"; exit 1; }
echo "1 passed, 0 failed"

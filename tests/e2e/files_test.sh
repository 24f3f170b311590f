#!/usr/bin/env bash
# A project file from the command line: open it, press its start tile's start button with
# the real mouse, press the toolbar's save button, and read the saved file: its pen marks
# are the ones the program drew (a line 50 up, then the stopped turtle's dot).
set -euo pipefail
. "$(dirname "$0")/common.sh"

project="$work/first.plvx"
cat >"$project" <<'JSON'
{"format":"plvx-json","version":"2.0","turtles":[{"id":3,"coords":[400.0,300.0],"direction":-90,"start_tile":10,"penline":[],"color":"red"}],"tiles":[{"rect_id":10,"coords":[420.0,320.0,600.0,349.0],"command":"start","option":[],"tile_next":11,"tile_prev":null,"box_in":null,"box_next":null,"turtle":3,"module_id":null},{"rect_id":11,"coords":[420.0,350.0,600.0,379.0],"command":"pendown","option":["blue"],"tile_next":12,"tile_prev":10,"box_in":null,"box_next":null,"turtle":null,"module_id":null},{"rect_id":12,"coords":[420.0,380.0,600.0,409.0],"command":"move","option":["50"],"tile_next":null,"tile_prev":11,"box_in":null,"box_next":null,"turtle":null,"module_id":null}],"rep_variables":[],"mod_variables":[]}
JSON
title='^first.plvx - Plovix$'
start_program "$1" "$project"

find_stage_top

xdotool mousemove 585 $((334 + top)) click 1
wait_for_blue 400 280
sleep 0.5
before=$(stat -c %Y "$project")
sleep 1
xdotool mousemove 20 $((top - 15)) click 1  # the save button, the toolbar's first
for _ in $(seq 20); do
    sleep 0.3
    [ "$(stat -c %Y "$project")" != "$before" ] && break
done

expected='"penline":[[[400.0,300.0,400.0,250.0],"blue"],[[400.0,250.0,400.0,250.0],"blue"]]'
if grep -qF "$expected" "$project"; then
    echo "ok: the saved pen marks are the drawn ones"
    echo "1 passed, 0 failed"
else
    echo "FAIL: the saved file holds:"
    cat "$project"
    echo
    echo "0 passed, 1 failed"
    exit 1
fi

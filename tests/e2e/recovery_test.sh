#!/usr/bin/env bash
# Work survives a crash, with the real pointer and a real kill: open a project, drag "move"
# under its start tile, wait for the recovery copy, kill -9 the program, start it again,
# press Return at the question, and find the tile back under its start tile, unsaved: the
# name it had is only what Save as proposes. Keeps the screenshots in $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"

cat >"$work/castle.plvx" <<'EOF'
{"format":"plvx-json","version":"2.0","turtles":[{"id":1,"coords":[400.0,300.0],"direction":-90,"start_tile":2,"penline":[],"color":"red"}],"tiles":[{"rect_id":2,"coords":[420.0,320.0,600.0,349.0],"command":"start","option":[],"tile_next":null,"tile_prev":null,"box_in":null,"box_next":null,"turtle":1,"module_id":null}],"rep_variables":[],"mod_variables":[]}
EOF
title="^castle.plvx - Plovix$" start_program "$1" "$work/castle.plvx"
find_stage_top

# The "move" template (its top at y = 60) under the start tile at (420, 320).
drag 40 75 430 335
shot "$work/before.png"

# The copy comes 5 seconds after the last change; the sanitizers may take longer.
copies="$XDG_DATA_HOME/Plovix/recovery"
for _ in $(seq 60); do
    ls "$copies"/recovery-*.plvx >/dev/null 2>&1 && break
    sleep 0.5
done
ls "$copies"/recovery-*.plvx >/dev/null 2>&1 || { echo "FAIL: no recovery copy"; exit 1; }
kill -9 "$app"
wait "$app" 2>/dev/null || true

# Again, without a file: the question comes before anything else.
"$1" >"$work/again.log" 2>&1 &
app=$!
box=$(find_window "^Restore$")
[ -n "$box" ] || { echo "FAIL: no restore question"; cat "$work/again.log"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$box" key Return

window=$(find_window "^Plovix$")
sleep 1
shot "$work/after.png"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work/before.png" "$work/after.png" "$PLOVIX_SHOTS/"

check() { check_pixel "$work/after.png" "$@"; }
if [ -n "$window" ]; then echo "ok: the title is Plovix, unsaved"; else echo "FAIL: the title"; failures=$((failures + 1)); fi
check 490 345 ff6347 "the start tile"
check 590 365 9437ff "the move tile back under it"
[ "$(pixel "$work/before.png" 590 $((365 + top)))" = 9437ff ] || { echo "FAIL: the drag itself"; failures=$((failures + 1)); }
finish

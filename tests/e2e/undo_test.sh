#!/usr/bin/env bash
# Undo and redo with the real pointer and keys: a tile dropped, Ctrl+Z, Shift+Ctrl+Z, Ctrl+Y;
# a tile thrown in the trash and brought back; a tile snapped under the start tile and
# taken away again. Keeps the screenshots in $PLOVIX_SHOTS when that names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

find_stage_top
echo "the stage begins at y = $top"

# Presses keys in the window and waits for the stage to follow.
keys() {
    xdotool key --clearmodifiers "$1"
    sleep 0.7
}
# The colour of stage point ($1, $2) now.
now() {
    shot "$work/now.png"
    pixel "$work/now.png" "$1" $(($2 + top))
}
expect() {
    local got
    got=$(now "$1" "$2")
    if [ "$got" = "$3" ]; then echo "ok: $4"; else echo "FAIL: $4: ($1, $2) is $got, not $3"; failures=$((failures + 1)); fi
}
purple=9437ff
white=ffffff

# The "move" template (top-left corner at (15, 60)) dropped free: its body then spans
# (575, 135) to (755, 164).
drag 40 75 600 150
expect 740 158 $purple "the dropped tile is on the stage"
keys ctrl+z
expect 740 158 $white "Ctrl+Z takes the drop back"
keys shift+ctrl+z
expect 740 158 $purple "Shift+Ctrl+Z makes it again"
keys ctrl+z
keys ctrl+y
expect 740 158 $purple "so does Ctrl+Y"

# Into the trash over the palette, and back where it stood.
drag 740 158 100 300
expect 740 158 $white "the trash took the tile"
keys ctrl+z
expect 740 158 $purple "Ctrl+Z brings it back where it stood"

# Under the start tile at (420, 320): the new tile's body spans (420, 350) to (600, 379).
drag 40 75 430 365
expect 590 372 $purple "the tile snapped under the start tile"
keys ctrl+z
expect 590 372 $white "Ctrl+Z takes it away again"
expect 740 158 $purple "and leaves the earlier tile"
[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work/start.png" "$work/now.png" "$PLOVIX_SHOTS/"
finish

#!/usr/bin/env bash
# The toolbar with the real mouse: find the buttons by their hover colour, turn the
# parameter view on and see the if template appear in the palette, build two programs
# (the first with a repeat and its loop variable D), run both with Start All and see both
# draw, then switch to Japanese and back. Keeps the screenshots in $PLOVIX_SHOTS when that
# names a folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_program "$1"

find_stage_top
strip=$((top - 3))  # a row of the toolbar below the captions

# The button under the pointer lights up ("LightCyan1", e0ffff): with the pointer at x, the
# lit run of the toolbar's row around x is that button. Left to right, one button a step.
lit_run() {  # prints "left:right" of the lit pixels around $1 in the row $strip
    import -window root -crop "1000x1+0+$strip" "$work/row.png"
    convert "$work/row.png" -depth 8 txt:- | awk -v x="$1" -F'[,: ]+' '
        /e0ffff|E0FFFF/ { lit[$1] = 1 }
        END { l = x; while (l > 0 && lit[l - 1]) l--; r = x; while (r < 999 && lit[r + 1]) r++; print l ":" r }'
}
buttons=()
x=3
while [ $x -lt 998 ] && [ ${#buttons[@]} -lt 9 ]; do
    xdotool mousemove "$x" "$strip"
    sleep 0.15
    run=$(lit_run "$x")
    if [ "${run%%:*}" != "${run##*:}" ]; then  # a lone pixel is no button
        buttons+=("$run")
        x=$((${run##*:} + 3))
    else
        x=$((x + 8))
    fi
done
echo "buttons: ${buttons[*]}"
[ ${#buttons[@]} -eq 9 ] || { echo "expected 9 buttons"; exit 1; }
centre() { local b=${buttons[$1]}; echo $(((${b%%:*} + ${b##*:}) / 2)); }
press() { xdotool mousemove "$(centre "$1")" $((top - 15)) click 1; sleep 0.4; }


check() { check_pixel "$@"; }

# The if template (the palette's last, its top at y = 525) appears with the parameter view;
# its left edge is orange where the palette shows through otherwise.
shot "$work/before.png"
check "$work/before.png" 18 530 b4cdcd "no if template yet"
press 3
shot "$work/parameters.png"
check "$work/parameters.png" 18 530 ff9300 "the if template"

# The first turtle: pen colour, then a repeat holding a move (a new tile's corner is where
# the pointer lets go).
drag 40 300 430 335
drag 40 235 430 365
drag 40 75 445 388
# A green turtle from the palette at (700, 250), with pen colour and move.
drag 95 35 700 250
drag 40 300 730 285
drag 40 75 730 315
shot "$work/programs.png"
check "$work/programs.png" 605 386 9437ff "the loop variable's purple label"

press 6  # Start All
for _ in $(seq 30); do
    sleep 0.5
    shot "$work/ran.png"
    [ "$(pixel "$work/ran.png" 400 $((120 + top)))" = 0000ff ] && [ "$(pixel "$work/ran.png" 700 $((220 + top)))" = 0000ff ] && break
done
check "$work/ran.png" 400 120 0000ff "the first turtle's line"
check "$work/ran.png" 700 220 0000ff "the second turtle's line"

# Japanese and back: the language button keeps its right edge beside the help button.
lang=${buttons[7]}
xdotool mousemove $((${lang##*:} - 6)) $((top - 15)) click 1
sleep 0.8
shot "$work/japanese.png"
xdotool mousemove $((${lang##*:} - 6)) $((top - 15)) click 1
sleep 0.8
shot "$work/english.png"
check "$work/english.png" 18 530 ff9300 "the palette after the round trip"

[ -n "${PLOVIX_SHOTS:-}" ] && cp "$work"/{start,parameters,programs,ran,japanese,english}.png "$PLOVIX_SHOTS/"
finish

# Shared by the end-to-end tests: a private Xvfb display and the program in it.
# After `start_program PROGRAM [ARGS]`: $work is a scratch folder, $window the program's
# window (titled as $title says, "Plovix" unless set), and the EXIT trap ends both.

work=$(mktemp -d)
# The program under test never calls the real web site, and keeps its settings and recovery
# copies in the scratch folder, never the user's.
export PLOVIX_NO_UPDATE_CHECK=1
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
app=""
xvfb=""
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

start_display() {
    # Xvfb picks a free display itself and writes its number once it takes connections:
    # tests run side by side, and on a busy machine a display may be slow to come up.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        kill -0 $xvfb 2>/dev/null || break
        sleep 0.1
    done
    local display
    display=$(head -n 1 "$work/display" 2>/dev/null || true)
    if [ -z "$display" ]; then
        echo "no X display"
        cat "$work/xvfb.log"
        exit 1
    fi
    export DISPLAY=:$display
    unset QT_QPA_PLATFORM
}

# Prints the id of the first window whose title matches $1, waiting up to 20 seconds.
find_window() {
    local found=""
    for _ in $(seq 100); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.2
    done
    echo "$found"
}

start_program() {
    start_display
    "$@" >"$work/app.log" 2>&1 &
    app=$!
    window=$(find_window "${title:-^Plovix$}")
    [ -n "$window" ] || { echo "no window titled Plovix"; cat "$work/app.log"; exit 1; }
    sleep 1
}

shot() { import -window root "$1"; }

failures=0
# Stage point ($2, $3) of the screenshot $1 must have the colour $4; $5 says what it shows.
check_pixel() {
    local got
    got=$(pixel "$1" "$2" $(($3 + top)))
    if [ "$got" = "$4" ]; then echo "ok: ($2, $3) is $4 ($5)"; else echo "FAIL: ($2, $3) is $got, not $4 ($5)"; failures=$((failures + 1)); fi
}
# The summary line that ends every script, and its exit status.
finish() {
    if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
}

# The colour of one screen pixel as rrggbb.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/' | tr A-F a-f
}

# Sets $top, the stage's top edge on the screen: 30 pixels below where the toolbar's
# "LightCyan2" strip begins. Leaves the screenshot in $work/start.png.
find_stage_top() {
    shot "$work/start.png"
    top=""
    for y in $(seq 0 80); do
        if [ "$(pixel "$work/start.png" 500 "$y")" = d1eeee ]; then top=$((y + 30)); break; fi
    done
    [ -n "$top" ] || { echo "no toolbar found"; exit 1; }
}

# Drags with the real pointer from stage point ($1, $2) to ($3, $4) in eight steps.
drag() {
    xdotool mousemove "$1" $(($2 + top)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 8)) $(($2 + top + ($4 - $2) * step / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# Waits up to 15 seconds (the sanitizers are slow) until stage point ($1, $2) is blue;
# leaves the last screenshot in $work/after.png.
wait_for_blue() {
    for _ in $(seq 30); do
        sleep 0.5
        shot "$work/after.png"
        [ "$(pixel "$work/after.png" "$1" $(($2 + top)))" = 0000ff ] && break
    done
}

#!/usr/bin/env bash
# Prints how long the real program takes from its start to its window shown with the first
# turtle, in a private Xvfb display, over several starts (the update check is off, as it is
# never on that path). Builds the release build first.
#   scripts/startup_time.sh [STARTS]
set -euo pipefail
cd "$(dirname "$0")/.."
PLOVIX_BUILD_ONLY=1 ./run.sh >/dev/null
scripts/deps.sh test >/dev/null
starts=${1:-5}
for display in $(seq 170 230); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] || break
done
Xvfb :$display -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 0.5
export DISPLAY=:$display
unset QT_QPA_PLATFORM
for _ in $(seq "$starts"); do
    begin=$(date +%s%N)
    build/release/plovix --no-update-check &
    app=$!
    # The window is mapped once it is shown; the first turtle is placed in the same step.
    until xdotool search --onlyvisible --name '^Plovix$' >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s%N)
    echo "start to window shown: $(((end - begin) / 1000000)) ms"
    kill $app
    wait $app 2>/dev/null || true
done

#!/usr/bin/env bash
# What a screen reader finds on Linux: the program on the accessibility bus of a private
# D-Bus session, its toolbar buttons as push buttons named by their captions, and the
# stage's turtle, start tile and palette templates named as a child would say them. Debian's own
# Python, which has the AT-SPI bindings, asks.
set -euo pipefail
. "$(dirname "$0")/common.sh"

# A session bus of our own: the accessibility bus is started on it when first asked for.
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus" 2>"$work/bus.log"
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
bus_pid=$(sed -n 2p "$work/bus")
trap 'kill $app $xvfb $bus_pid 2>/dev/null || true; pkill -f "at-spi.*$work" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

start_program "$1"
sleep 2
/usr/bin/python3 "$(dirname "$0")/atspi_find.py" \
    "push button=Save" "push button=Start All" "push button=Help" "push button=Grid" \
    "canvas=Stage" \
    "list item=new red turtle" "list item=forward 50" "list item=repeat 4 times" \
    "image=turtle 1, red, at 400, 300, heading up" "list item=code of turtle 1" || failures=$((failures + 1))
finish

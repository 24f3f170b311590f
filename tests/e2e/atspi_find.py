#!/usr/bin/env python3
"""Finds objects of a running Plovix through AT-SPI, as a screen reader does.

Usage: atspi_find.py ROLE=NAME ...  Each argument names an object's role (as AT-SPI names it,
for example "push button") and its accessible name; prints "ok" or "FAIL" for each and exits
with 1 when any is missing. Waits up to 20 seconds for the program to appear on the bus."""

import sys
import time

import pyatspi


def plovix():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name and app.name.lower().startswith("plovix"):
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0, seen=None):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:  # an object that left while we looked
            continue
        yield from walk(child, depth + 1)


def main():
    app = plovix()
    if app is None:
        print("FAIL: no Plovix on the accessibility bus")
        return 1
    found = {(node.getRoleName(), node.name) for node in walk(app)}
    failures = 0
    for wanted in sys.argv[1:]:
        role, name = wanted.split("=", 1)
        if (role, name) in found:
            print(f"ok: {role} \"{name}\"")
        else:
            print(f"FAIL: no {role} \"{name}\"")
            failures += 1
    if failures:
        print("found:", sorted(found))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

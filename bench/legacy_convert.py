#!/usr/bin/env python3
"""The reference for the legacy conversion benchmark: a plain Python reader and writer doing
the same work as Plovix's converter, unpickling an old project and writing its document.

    legacy_convert.py IN.plvs OUT.plvx
"""
import json
import pickle
import sys


def turtle(record):
    ident, coords, direction, start_tile, pens, colour = record
    return {"id": ident, "coords": list(coords), "direction": direction, "start_tile": start_tile,
            "penline": [[list(key), value] for key, value in pens.items()], "color": colour}


def tile(record):
    names = ["rect_id", "coords", "command", "option", "tile_next", "tile_prev", "box_in", "box_next",
             "turtle", "module_id"]
    fields = dict(zip(names, record))
    fields["coords"] = list(fields["coords"])
    return fields


def main():
    with open(sys.argv[1], "rb") as stream:
        version, turtles, tiles, rep_variables, mod_variables = pickle.load(stream)
    document = {"format": "plvx-json", "version": version, "turtles": [turtle(t) for t in turtles],
                "tiles": [tile(t) for t in tiles], "rep_variables": rep_variables,
                "mod_variables": mod_variables}
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(json.dumps(document, separators=(",", ":"), ensure_ascii=False))


if __name__ == "__main__":
    main()

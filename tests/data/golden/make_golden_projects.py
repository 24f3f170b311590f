#!/usr/bin/env python3
"""Makes the project files behind the golden pictures, in tests/data/golden/.

Run it with Debian's python3: `python3 tests/data/golden/make_golden_projects.py`. Each
project is described where it is made; test_golden.cpp opens it, does what its row says
(switch views or language, open a pad, run, step) and compares the stage with the picture.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Project:
    def __init__(self):
        self.turtles, self.tiles, self.loops, self.modules = [], [], [], []
        self.next_id = 100
        self.loop_names = iter("DEFGHIJKLNOPQRSTUVWXYZ")

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def tile(self, command, option=None, x=0.0, y=0.0):
        t = {"rect_id": self.new_id(), "coords": [float(x), float(y), float(x) + 180.0, float(y) + 29.0],
             "command": command, "option": option if option is not None else [], "tile_next": None,
             "tile_prev": None, "box_in": None, "box_next": None, "turtle": None, "module_id": None}
        self.tiles.append(t)
        if command == "repeat":
            self.loops.append({"name": next(self.loop_names), "value": 0, "rect_id": t["rect_id"]})
        return t

    def chain(self, head, items, box=None):
        """Links items after head (or first into box when head is None); items are tiles or
        (box_tile, [inner items]) pairs. Returns the last tile."""
        prev = head
        for item in items:
            inner = None
            if isinstance(item, tuple):
                item, inner = item
            if prev is None:
                box["box_next"] = item["rect_id"]
                item["box_in"] = box["rect_id"]
            else:
                prev["tile_next"] = item["rect_id"]
                item["tile_prev"] = prev["rect_id"]
                item["box_in"] = prev["box_in"]
            if inner:
                self.chain(None, inner, box=item)
            prev = item
        return prev

    def turtle(self, x, y, color="red", direction=-90, penline=()):
        start = self.tile("start", [], x + 20, y + 20)
        t = {"id": self.new_id(), "coords": [float(x), float(y)], "direction": direction,
             "start_tile": start["rect_id"], "penline": [list(p) for p in penline], "color": color}
        start["turtle"] = t["id"]
        self.turtles.append(t)
        return start

    def module(self, number, params, x, y):
        m = self.tile("module", [], x, y)
        m["module_id"] = number
        self.modules.append({"rect_id": m["rect_id"], "var_count": params})
        return m

    def write(self, name):
        doc = {"format": "plvx-json", "version": "2.0", "turtles": self.turtles, "tiles": self.tiles,
               "rep_variables": self.loops, "mod_variables": self.modules}
        with open(os.path.join(HERE, name + ".plvx"), "w", encoding="utf-8") as f:
            f.write(json.dumps(doc, ensure_ascii=False, separators=(",", ":")))


def t(p, command, option=None):
    return p.tile(command, option)


# Every kind of tile with its caption: a program of the palette's kinds under one turtle,
# the kinds that only files make in a free chain, a module with a call.
def kinds():
    p = Project()
    start = p.turtle(300, 150, "green")
    p.chain(start, [t(p, "pendown", ["blue"]), t(p, "move", ["50"]), t(p, "back", ["30"]), t(p, "right", ["90"]),
                    t(p, "left", ["45"]), t(p, "stamp", ["green"]), t(p, "mark"), t(p, "gotomark"),
                    (t(p, "repeat", ["3"]), [t(p, "move", ["D", "×", "2"])]),
                    (t(p, "if", ["D", ">", "1"]), [t(p, "right", ["10"])]), t(p, "call", [1, ["0"], ["0"], ["0"]])])
    free = p.tile("reset", [], 620, 60)
    p.chain(free, [t(p, "penup"), t(p, "clear"), t(p, "gomark"), t(p, "gotostart")])
    m = p.module(1, 0, 620, 330)
    p.chain(m, [t(p, "stamp", ["red"]), t(p, "move", ["-7"])])
    return p


# Boxes inside boxes inside boxes, with tiles after each.
def nested():
    p = Project()
    start = p.turtle(260, 80)
    p.chain(start, [(t(p, "repeat", ["2"]), [t(p, "move", ["5"]),
                                             (t(p, "if", ["D", "=", "1"]), [
                                                 (t(p, "repeat", ["E"]), [t(p, "right", ["D", "+", "E"]),
                                                                          t(p, "stamp", ["yellow"])]),
                                                 t(p, "left", ["1"])]),
                                             t(p, "back", ["5"])]),
                    t(p, "move", ["100", "÷", "3"])])
    empty = p.tile("repeat", ["0"], 620, 420)
    p.chain(empty, [p.tile("if", ["A", "<", "9"])])
    return p


# Modules with no, one, two and three parameters, each with a call that passes arguments.
def modules():
    p = Project()
    start = p.turtle(240, 60)
    calls = []
    for number in range(1, 5):
        calls.append(t(p, "call", [number, ["1", "×", "2"], ["D"], ["-30"]]))
    p.chain(start, [(t(p, "repeat", ["2"]), calls)])
    for number in range(1, 5):
        m = p.module(number, number - 1, 600, 40 + (number - 1) * 120)
        p.chain(m, [t(p, "move", ["A"] if number > 1 else ["10"]), t(p, "right", ["B"] if number > 2 else ["90"])])
    return p


# Loop variables D, E, F, G in several repeats, with tiles that use them.
def loops():
    p = Project()
    start = p.turtle(240, 60)
    p.chain(start, [(t(p, "repeat", ["4"]), [(t(p, "repeat", ["D"]), [t(p, "move", ["E"])])])])
    free = p.tile("repeat", ["12"], 560, 100)
    p.chain(free, [(t(p, "repeat", ["3"]), [t(p, "left", ["G", "×", "-1"])])])
    free["coords"][1] = 260.0
    p.chain(free, [])
    return p


# Five turtles, each with its program of pen colours, moves, turns and stamps, side by side.
def five():
    p = Project()
    colours = ["red", "green", "blue", "red", "green"]
    pens = ["red", "blue", "black", "green", "yellow"]
    places = [(220, 120), (470, 120), (720, 120), (300, 400), (600, 400)]
    for i in range(5):
        start = p.turtle(places[i][0], places[i][1], colours[i])
        p.chain(start, [t(p, "pendown", [pens[i]]),
                        (t(p, "repeat", [str(3 + i)]), [t(p, "move", ["40"]), t(p, "stamp", [pens[(i + 1) % 5]]),
                                                      t(p, "right", [str(360 // (3 + i))])])])
    return p


# A drawing that came from a file: lines and stamps of two turtles, in order, some crossing.
def drawing():
    p = Project()
    marks = []
    x, y = 300.0, 300.0
    for i in range(40):
        nx, ny = x + (i % 7) * 3 - 9, y - 5 + (i % 5) * 2.5
        marks.append([[x, y, nx, ny], ["blue", "red", "#00ff00", "black"][i % 4]])
        if i % 6 == 0:
            marks.append([[nx - 5, ny - 5, nx + 5, ny + 5], "*" + ["green", "yellow", "#ff8800"][i % 3]])
        x, y = nx, ny
    p.turtle(x, y, "blue", 33.5, marks)
    more = [[[500.0, 100.0 + k * 9, 900.0, 140.0 + k * 9], "red"] for k in range(20)]
    more.append([[695.0, 95.0, 705.0, 105.0], "*blue"])
    p.turtle(700, 100, "red", 180, more)
    return p


# Free chains here and there, one hanging off the stage's right edge.
def free_chains():
    p = Project()
    a = p.tile("move", ["1"], 240, 40)
    p.chain(a, [t(p, "right", ["2"]), t(p, "stamp", ["white"])])
    b = p.tile("pendown", ["yellow"], 480, 200)
    p.chain(b, [(t(p, "if", ["3", ">", "2"]), [])])
    c = p.tile("gotomark", [], 900, 500)
    p.chain(c, [t(p, "mark")])
    return p


def empty():
    return Project()


# Two programs that stop with errors: a move by a name no box gives (its box turns red and
# says so), and a repeat with nothing in it (its message replaces the first).
def errors():
    p = Project()
    first = p.turtle(300, 120)
    p.chain(first, [t(p, "pendown", ["red"]), t(p, "move", ["Z", "+", "5"])])
    second = p.turtle(600, 300, "blue")
    p.chain(second, [t(p, "repeat", ["2"])])
    return p


for name, make in [("kinds", kinds), ("nested", nested), ("modules", modules), ("loops", loops), ("five", five),
                   ("drawing", drawing), ("free_chains", free_chains), ("empty", empty),
                   ("errors", errors)]:
    make().write(name)
print("wrote the golden projects in", HERE)

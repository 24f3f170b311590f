#!/usr/bin/env python3
"""Makes the legacy project files (.plvs) that the tests read, in tests/data/legacy/.

Run it from anywhere with Debian's python3: `python3 tests/data/make_legacy_fixtures.py`.
Well-formed files are written with the standard pickle module; hostile and broken streams
are spelled out opcode by opcode, so that each shows exactly one fault. Every file is small
and is explained where it is made.
"""
import os
import pickle
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "legacy")


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def tile(rect_id, coords, command, option, nxt=None, prev=None, box_in=None, box_next=None, turtle=None, module=None):
    return [rect_id, coords, command, option, nxt, prev, box_in, box_next, turtle, module]


# A turtle (id 3) with a line and a stamp; its start tile 10 runs pen colour, then a repeat
# (its variable D) holding a move by D and a call of module 1; module 1 (tile 20) has one
# parameter and turns right by A.
TURTLES = [[3, (400.0, 300.0), -90, 10,
            {(400.0, 300.0, 400.0, 250.0): "blue", (395.0, 245.0, 405.0, 255.0): "*green"}, "red"]]
TILES_5 = [
    tile(10, (420.0, 320.0, 600.0, 349.0), "start", [], nxt=11, turtle=3),
    tile(11, (420.0, 350.0, 600.0, 379.0), "pendown", ["blue"], nxt=12, prev=10),
    tile(12, (420.0, 380.0, 600.0, 469.0), "repeat", ["4"], prev=11, box_next=13),
    tile(13, (440.0, 405.0, 620.0, 434.0), "move", ["10", "×", "D"], nxt=14, box_in=12),
    tile(14, (440.0, 435.0, 620.0, 464.0), "call", [1, ["D"], ["0"], ["0"]], prev=13, box_in=12),
    tile(20, (700.0, 100.0, 880.0, 129.0), "module", [], nxt=21, module=1),
    tile(21, (700.0, 130.0, 880.0, 159.0), "right", ["A"], prev=20),
]
LAYOUT_5 = ["2.0", TURTLES, TILES_5, [["D", 0, 12]], [[20, 1]]]
for protocol in (0, 2, 4, 5):
    write("layout5.p%d.plvs" % protocol, pickle.dumps(LAYOUT_5, protocol=protocol))

# The older three-element layout: options hold numbers, a call only its module's number. It
# has no loop variables and no module records, so it must hold neither a repeat nor a module
# to open: here a call refers to a module that is not there, which the checks refuse; the
# plain file below opens. The version is a number and is copied as it is.
TILES_3 = [
    tile(10, (420.0, 320.0, 600.0, 349.0), "start", [], nxt=11, turtle=3),
    tile(11, (420.0, 350.0, 600.0, 379.0), "move", [50], nxt=12, prev=10),
    tile(12, (420.0, 380.0, 600.0, 409.0), "right", [2.5], nxt=13, prev=11),
    tile(13, (420.0, 410.0, 600.0, 439.0), "left", ["A"], prev=12),
]
write("layout3.plvs", pickle.dumps([1, TURTLES, TILES_3], protocol=2))
write("layout3_call.plvs", pickle.dumps([1, TURTLES, TILES_3 + [tile(30, (700.0, 100.0), "call", [2])]], protocol=2))
write("layout3_repeat.plvs",
      pickle.dumps([1, TURTLES, TILES_3 + [tile(31, (700.0, 100.0), "repeat", [3])]], protocol=2))
write("layout_tuple.plvs", pickle.dumps(("2.0", TURTLES, TILES_3), protocol=2))
write("layout_four.plvs", pickle.dumps(["2.0", TURTLES, TILES_3, []], protocol=2))


def stream(body, protocol=2):
    """A protocol-2 stream around hand-written opcodes."""
    return bytes([0x80, protocol]) + body


# Every opcode group that reaches beyond plain data, each right at the start.
write("op_global.plvs", b"cos\nsystem\n(S'echo hi'\ntR.")
write("op_stack_global.plvs", stream(b"\x8c\x02os\x8c\x06system\x93.", 4))
write("op_reduce.plvs", stream(b"N)R."))
write("op_build.plvs", stream(b"}}b."))
write("op_newobj.plvs", stream(b"N)\x81."))
write("op_ext1.plvs", stream(b"\x82\x01."))
write("op_persid.plvs", b"Pkey\n.")
write("op_binbytes.plvs", stream(b"C\x03abc.", 3))
write("op_bytearray8.plvs", stream(b"\x96\x00\x00\x00\x00\x00\x00\x00\x00.", 5))
write("op_set.plvs", stream(b"\x8f.", 4))
write("op_unknown.plvs", stream(b"\xff."))

# Faults of the stream itself.
write("fault_truncated.plvs", stream(b"]\x94("))  # no STOP
write("fault_length.plvs", stream(b"X\xe8\x03\x00\x00abc."))  # 1000 bytes announced, 3 there
write("fault_underflow.plvs", stream(b"a."))  # APPEND with nothing to append to
write("fault_no_mark.plvs", stream(b"]K\x01e."))  # APPENDS without a MARK
write("fault_memo.plvs", stream(b"h\x05."))  # BINGET of a slot never filled
write("fault_8bit.plvs", stream(b"U\x01\xff."))  # SHORT_BINSTRING with a byte above 127
write("fault_list_key.plvs", stream(b"}]K\x01s."))  # a list as a map key
write("fault_dict_key.plvs", stream(b"}}K\x01s."))  # a map as a map key
write("fault_proto.plvs", b"\x80\x06]." )  # protocol 6
write("after_stop.plvs", pickle.dumps(LAYOUT_5, protocol=2) + b"cos\nsystem\n")  # never read past STOP

# Hostile shapes.
# 100,000 lists, each appended into the one below: nested 100,000 deep.
write("hostile_deep.plvs", stream(b"]" * 100000 + b"a" * 99999 + b"."))
# A list appended into itself through the memo.
write("hostile_self.plvs", stream(b"]q\x00h\x00a."))
# Sixty levels of a list that holds the level below twice: 2^60 values when written out.
body = b"]q\x000"
for _ in range(60):
    body += b"(h\x00h\x00lq\x000"
write("hostile_shared.plvs", stream(body + b"h\x00."))
# A memo slot four billion places out, then a valid project: read, without a table that size.
write("hostile_sparse_memo.plvs",
      stream(b"Nr\xff\xff\xff\xff0") + pickle.dumps(LAYOUT_5, protocol=2)[2:])
# An integer of a million bytes.
write("hostile_long.plvs", stream(b"\x8b" + struct.pack("<I", 1000000) + b"\x01" * 1000000 + b"."))
print("wrote", len(os.listdir(HERE)), "files in", HERE)

#!/usr/bin/env python3
"""Independent reference for the save and load gauge's box and bar frame.
Input lines: the record's x y w h final_width final_height bar_left inset length least (hex float
bits). Output per line: the sprites' set-up address, left, top, width and height (hex) one after
another, 5 words a sprite, 6 sprites without the bar and 13 with it. Float steps by the EE's
single-precision rules (tests/oracle/ee_float_oracle.py: round toward zero, flushes, clamps)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(k, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def mul(a, b):
    return op(2, a, b)


def div(a, b):
    return op(3, a, b)


def value(bits):
    if bits & 0x7F800000 == 0:
        return 0.0
    return struct.unpack("<f", struct.pack("<I", bits))[0]


ONE, TWO = 0x3F800000, 0x40000000
TOP, BOTTOM, LEFT, RIGHT, BAND, INSIDE = 0x4274B0, 0x4274D0, 0x4274F0, 0x427510, 0x427530, 0x427A50


def sprites(x, y, w, h, fw, fh, bl, inset, length, least):
    sx = div(mul(w, bl), fw)
    sy = div(mul(h, inset), fh)
    ln = div(mul(w, length), fw)
    bar = not (value(least) > value(h)) and value(least) != 0.0 and not (value(ln) < 4.0)
    y1 = add(y, sy)
    y2 = sub(add(y, h), sy)
    bh = sub(y2, y1)
    gap = sub(w, add(sx, ln))
    xr = sub(add(x, w), gap)
    out = [
        (TOP, x, y, w, ONE),
        (BOTTOM, x, sub(add(y, h), ONE), w, ONE),
        (LEFT, x, add(y, ONE), ONE, sub(h, TWO)),
        (RIGHT, sub(add(x, w), ONE), add(y, ONE), ONE, sub(h, TWO)),
        (BAND, add(x, ONE), add(y, ONE), sub(w, TWO), sub(sy, ONE)),
        (BAND, add(x, ONE), y2, sub(w, TWO), sub(sy, ONE)),
    ]
    if bar:
        bx = add(x, sx)
        out += [
            (BAND, add(x, ONE), y1, sub(sx, ONE), bh),
            (BAND, xr, y1, sub(gap, ONE), bh),
            (BOTTOM, bx, y1, ln, ONE),
            (TOP, bx, sub(y2, ONE), ln, ONE),
            (RIGHT, bx, add(y1, ONE), ONE, sub(bh, TWO)),
            (INSIDE, add(bx, ONE), add(y1, ONE), sub(ln, TWO), sub(bh, TWO)),
            (LEFT, sub(xr, ONE), add(y1, ONE), ONE, sub(bh, TWO)),
        ]
    return out


for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    print(" ".join("%08x" % v for s in sprites(*[int(t, 16) for t in parts[:10]]) for v in s))

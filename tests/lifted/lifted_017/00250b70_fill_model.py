#!/usr/bin/env python3
"""Independent reference for the save and load gauge's fill strip.
Input lines: the record's x y w h final_width final_height bar_left inset length least (hex float
bits), then state, delay, rest count, value, alpha (decimal) and the depth (hex float bits).
Output per line: "nothing" (no write, no send), "setup" (the five set-up quadwords only), or the
56 hex words of the sent packet. Float steps by the EE's single-precision rules
(tests/oracle/ee_float_oracle.py: round toward zero, flushes, clamps)."""
import math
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


def bits(f):
    return struct.unpack("<I", struct.pack("<f", f))[0]


def trunc(v, scale=1.0):
    x = value(v) * scale
    if x >= 2.0**31:
        return 0x7FFFFFFF
    if x <= -(2.0**31):
        return 0x80000000
    return int(math.trunc(x)) & 0xFFFFFFFF


def from_int(n):
    # integer to float, toward zero (the values used are exact)
    return bits(float(n))


def packet(f, state, delay, rest, fill_value, alpha, depth):
    x, y, w, h, fw, fh, bl, inset, length, least = f
    if state == 0 or (state == 1 and delay != 0):
        return "nothing"
    if value(w) == 0.0 or value(h) == 0.0:
        return "nothing"
    moving = state + 256 * rest in (1, 2)
    sx = div(mul(w, bl), fw)
    ln = div(mul(w, length), fw)
    sy = div(mul(h, inset), fh)
    t = 0
    if value(least) <= value(h):
        t = least
        if value(ln) < 4.0:
            t = 0
    if value(t) == 0.0:
        return "setup"
    words = [4, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, 0x48 if moving else 0x46, 0, 0x42, 0, 0, 0, 0x14, 0,
             0x21412B30, 0x80079086, 0x06, 0, 0x8004, 0x20264000 if moving else 0x20064000, 0x51, 0]
    fill = from_int(fill_value)
    one, two, half = bits(1.0), bits(2.0), bits(0.5)
    left = add(x, sx)
    xl = add(add(left, bits(1728.0)), one)
    yt = add(mul(add(add(sy, y), one), half), bits(1936.0))
    yb = add(mul(sub(sub(add(y, h), sy), one), half), bits(1936.0))
    xr = sub(add(add(fill, add(left, two)), bits(1728.0)), one)
    e = div(fill, sub(length, two))
    c1 = [255, 92, 29, alpha & 0xFFFFFFFF]
    c2 = [(255 + trunc(mul(e, 0))) & 0xFFFFFFFF, (92 + trunc(mul(e, bits(85.0)))) & 0xFFFFFFFF,
          (29 + trunc(mul(e, bits(28.0)))) & 0xFFFFFFFF, alpha & 0xFFFFFFFF]
    for colour, (px, py) in ((c1, (xl, yt)), (c1, (xl, yb)), (c2, (xr, yt)), (c2, (xr, yb))):
        words += colour + [trunc(px, 16.0), trunc(py, 16.0), trunc(depth), 0]
    return " ".join("%08x" % v for v in words)


for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    f = [int(t, 16) for t in parts[:10]]
    state, delay, rest, fill_value, alpha = (int(t) for t in parts[10:15])
    print(packet(f, state, delay, rest, fill_value, alpha, int(parts[15], 16)))

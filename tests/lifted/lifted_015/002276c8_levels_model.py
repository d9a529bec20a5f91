#!/usr/bin/env python3
"""Independent reference for the submenu widgets' float levels, computed with the exact EE
single-precision rules of tests/oracle/ee_float_oracle.py (round toward zero, flushes, clamps).
Input lines (floats as hex bit patterns, integers in decimal):
  "panel L S D C K N" -> N lines "level dir cursor": the colour panel's glow level L stepped by S
                         between 28.0 and 128.0 (direction D, 1 falling), and the cursor's level C
                         as the level setter leaves it (its own step K when the request is 28.0)
  "fade L S N"        -> N lines "level int": the cursor's fade-out L - S per step, and the level
                         truncated toward zero
  "bar L R V M"       -> "width": int(R - L) times V divided by M, truncated toward zero
Output: hex words."""
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

F28, F128 = 0x41E00000, 0x43000000


def op(k, a, b=0):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def value(bits):
    kind, sign, mag = ee.decode(bits)
    mag = mag if isinstance(mag, Fraction) else Fraction(mag)
    return -mag if sign else mag


def to_int(bits):
    v = value(bits)
    whole = int(v) if v >= 0 else -int(-v)
    return max(-(1 << 31), min((1 << 31) - 1, whole)) & 0xFFFFFFFF


for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "panel":
        level, step, falling, cursor, own = int(w[1], 16), int(w[2], 16), int(w[3]), int(w[4], 16), int(w[5], 16)
        for _ in range(int(w[6])):
            if falling:
                v = op(1, level, step)
                if value(v) > 28:
                    level = v
                else:
                    level, falling = F28, 0
            else:
                v = op(0, level, step)
                if value(v) < 128:
                    level = v
                else:
                    level, falling = F128, 1
            if value(level) != 28:
                cursor = level
            elif value(cursor) > 28:
                cursor = op(1, cursor, own)
                if value(cursor) < 28:
                    cursor = F28
            else:
                cursor = F28
            print("%x %x %x" % (level, falling, cursor))
    elif w[0] == "fade":
        level, step = int(w[1], 16), int(w[2], 16)
        for _ in range(int(w[3])):
            level = op(1, level, step)
            print("%x %x" % (level, to_int(level)))
    elif w[0] == "bar":
        width = to_int(op(1, int(w[2], 16), int(w[1], 16)))
        width = width - (1 << 32) if width & 0x80000000 else width
        product = (int(w[3]) * width) & 0xFFFFFFFF
        product = product - (1 << 32) if product & 0x80000000 else product
        m = int(w[4])
        q = abs(product) // abs(m)
        print("%x" % ((q if (product < 0) == (m < 0) else -q) & 0xFFFFFFFF))

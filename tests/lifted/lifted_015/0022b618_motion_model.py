#!/usr/bin/env python3
"""Independent reference for the widgets' pointer motion and texel mapping, computed with the exact
EE single-precision rules of tests/oracle/ee_float_oracle.py (round toward zero, flushes, clamps).
Input lines (floats as hex bit patterns, integers in decimal):
  "move P S D"       -> P + S x float(D)              (a cursor axis moved by the pointer)
  "map X L T O"      -> int((X - L) / float(T) + float(O)) as a word (the texel under the cursor)
Output: one line of hex words per input line."""
import os
import struct
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(k, a, b=0):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def from_int(n):
    return struct.unpack("<I", struct.pack("<f", float(n)))[0]  # exact below 2^24


def to_int(bits):
    kind, sign, mag = ee.decode(bits)
    whole = int(mag) if isinstance(mag, Fraction) else int(Fraction(mag))
    value = -whole if sign else whole
    return max(-(1 << 31), min((1 << 31) - 1, value)) & 0xFFFFFFFF


for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "move":
        p, s, d = int(w[1], 16), int(w[2], 16), int(w[3])
        print("%x" % op(0, p, op(2, s, from_int(d))))
    elif w[0] == "map":
        x, l, t, o = int(w[1], 16), int(w[2], 16), int(w[3]), int(w[4])
        q = op(3, op(1, x, l), from_int(t))
        print("%x" % to_int(op(0, q, from_int(o))))

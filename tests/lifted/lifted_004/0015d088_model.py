#!/usr/bin/env python3
"""EE single-precision values that the tests of 0015d088.cpp expect, computed with the exact EE
rules of tests/oracle/ee_float_oracle.py (round toward zero, flushes, clamps): run it to print
them as hex bit patterns next to the formula they stand for."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def op(k, a, b=0):
    d = ee.fpu_doubles(a, b, False)
    return ee.fpu_results(a, b, d, False)[k]


def add(a, b): return op(0, a, b)
def sub(a, b): return op(1, a, b)
def mul(a, b): return op(2, a, b)
def div(a, b): return op(3, a, b)
def sqrt(a): return op(4, a)


def bonus_rating(raw, t):
    """Current behaviour's rating: raw x (1 + sqrt((300 - t) / 300))."""
    b = add(bits(1.0), sqrt(div(bits(float(300 - t)), bits(300.0))))
    return mul(b, bits(raw))


def ee_float(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


if __name__ == "__main__":
    for t in (0, 75, 299):
        v = bonus_rating(10.0, t)
        print(f"bonus raw 10 t {t}: 0x{v:08X} ({ee_float(v)!r})")
    # Press choice: A = 1 - |s|, s = Q * K.
    for q, k, w in ((0.3, 2.0, 0.7), (0.6, 2.0, 0.9)):
        s = mul(bits(q), bits(k))
        a = sub(bits(1.0), s & 0x7FFFFFFF)
        print(f"press A q {q} k {k}: 0x{a:08X} ({ee_float(a)!r}); A*{w} = 0x{mul(a, bits(w)):08X}")
    # Mover: E - position, E = P + S.
    for e, p in ((12.5, 10.0), (3.3, 1.1)):
        print(f"sub {e} - {p}: 0x{sub(bits(e), bits(p)):08X}")

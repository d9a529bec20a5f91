#!/usr/bin/env python3
"""The menu CLUT colour ramp as the tests of 001d8d90.cpp expect it, computed with the exact EE
rules of tests/oracle/ee_float_oracle.py (round toward zero, flushes, clamps). Each input line
holds the red, green and blue base floats as hex bit patterns; the script prints the 64 words of
the ramp as the GS holds them (little-endian: red, green, blue, alpha), slot by slot."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(k, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def div(a, b):
    return op(3, a, b)


def value(bits):
    """The float as the EE compares it (exponent field 0 is a zero)."""
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def to_int(bits):
    """CVT.W.S: saturation from exponent field 158 on, else truncation toward zero."""
    if (bits >> 23) & 0xFF > 157:
        return 0x80000000 if bits >> 31 else 0x7FFFFFFF
    v = value(bits)
    n = int(v)  # Fraction truncates toward zero
    return n & 0xFFFFFFFF


F = {3.0: 0x40400000, -3.0: 0xC0400000, 38.0: 0x42180000, 100.0: 0x42C80000, 255.0: 0x437F0000, 25.0: 0x41C80000}


def ramp(base):
    first, second, running = [], [], []
    for c in base:
        first.append(div(add(c, F[-3.0]), F[38.0]))
        top = add(c, F[100.0])
        if not value(top) < value(F[255.0]):
            top = F[255.0]
        second.append(div(sub(top, c), F[25.0]))
        running.append(F[3.0])
    slots = [0] * 64
    for i in range(64):
        # Logical entry i goes to slot i with bits 3 and 4 exchanged.
        slot = (i & ~0x18) | ((i & 0x08) << 1) | ((i & 0x10) >> 1)
        step = first if i < 38 else second
        r, g, b = (to_int(v) & 0xFF for v in running)
        slots[slot] = r | g << 8 | b << 16 | 0x80 << 24
        running = [add(s, v) for s, v in zip(step, running)]
    return slots


for line in sys.stdin:
    words = [int(w, 16) for w in line.split()]
    if len(words) == 3:
        print(" ".join(f"{w:08x}" for w in ramp(words)))

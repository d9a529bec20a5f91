#!/usr/bin/env python3
"""The preview panel's 64-shade palette ramp, as the tests of 001ce6e8.cpp expect it, computed
from the ramp rule with the exact EE rules of tests/oracle/ee_float_oracle.py (round toward zero,
flushes, clamps). Each input line holds the red, green and blue colour words as 32-bit hex
words (signed); the script prints the 64 words of the ramp (little-endian bytes red, green, blue, alpha)
in the order they stand in memory, entry slot by entry slot."""
import os
import sys
from fractions import Fraction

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
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def from_int(n):
    """CVT.S.W rounded toward zero."""
    if n == 0:
        return 0
    sign = 1 if n < 0 else 0
    mag = Fraction(abs(n))
    return ee.encode(sign, ee.round_binary(mag, 24, -126, False))


def to_int(bits):
    """CVT.W.S: truncation toward zero, saturating from 2^31 on."""
    if (bits >> 23) & 0xFF > 157:
        return 0x80000000 if bits >> 31 else 0x7FFFFFFF
    return int(value(bits)) & 0xFFFFFFFF


C = {3.0: 0x40400000, 30.0: 0x41F00000, 38.0: 0x42180000, 100.0: 0x42C80000, 255.0: 0x437F0000, 25.0: 0x41C80000}


def slot_of(shade):
    """The CSM1 arrangement: in each block of 32 entries, 8-15 and 16-23 trade places."""
    block, i = shade & ~31, shade & 31
    if 8 <= i < 16:
        return block + i + 8
    if 16 <= i < 24:
        return block + i - 8
    return shade


def ramp(words):
    base = [add(from_int(w), C[30.0]) for w in words]
    first = [div(sub(b, C[3.0]), C[38.0]) for b in base]
    second = []
    for b in base:
        high = add(b, C[100.0])
        if not value(high) < value(C[255.0]):
            high = C[255.0]
        second.append(div(sub(high, b), C[25.0]))
    acc = [C[3.0]] * 3
    slots = [0] * 64
    step = first
    for shade in range(64):
        if shade == 38:
            step = second
        r, g, b = (to_int(a) & 0xFF for a in acc)
        slots[slot_of(shade)] = r | g << 8 | b << 16 | 0x80 << 24
        acc = [add(a, d) for a, d in zip(acc, step)]
    return slots


for line in sys.stdin:
    parts = line.split()
    if len(parts) == 3:
        words = [int(p, 16) for p in parts]
        print(" ".join(f"{w:08x}" for w in ramp([w - (1 << 32) if w >> 31 else w for w in words])))

#!/usr/bin/env python3
"""The angle wrap, difference and distance, the float approaches and the three turns as the
tests of 0024a4d0.cpp expect them, with the exact EE rules of tests/oracle/ee_float_oracle.py
(round toward zero, flushes, clamps). Each input line is a routine name and hex float bit
patterns; the script prints hex words:

  wrap x                   -> f0
  diff a b / dist a b      -> f0
  step c t s               -> v0 value-after f0            (the approach by a fixed step)
  prop c t k m             -> v0 value-after f0            (proportional, minimum)
  clamp c t k m x          -> v0 value-after f0            (proportional, minimum, maximum)
  turn c t s / turnp c t k m / turnc c t k m x -> v0 value-after f0

The wrap's bounds and periods and the turns' thresholds and corrections are the tests' fixture:
pi, 2 pi, -pi, 2 pi and pi, pi, 2 pi, 2 pi."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

PI, TWO_PI, MINUS_PI = 0x40490FDB, 0x40C90FDB, 0xC0490FDB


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


def neg(a):
    return a ^ 0x80000000


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    assert kind == ee.NUM
    return -mag if sign else mag


def to_int(bits):
    n = int(value(bits))
    assert abs(n) < 1 << 24, "the model keeps to exact conversions"
    return n


def from_int(n):
    import struct
    return struct.unpack("<I", struct.pack("<f", float(n)))[0]


def wrap(x):
    if value(x) > value(PI):
        q = div(add(x, PI), TWO_PI)
        x = sub(x, mul(from_int(to_int(q)), TWO_PI))
    if value(x) <= value(MINUS_PI):
        q = div(add(neg(x), PI), TWO_PI)
        x = add(x, mul(from_int(to_int(q)), TWO_PI))
    return x


def diff(a, b):
    return wrap(sub(wrap(a), wrap(b)))


def step(c, t, s):
    if value(c) == value(t):
        return -1, c, c
    d = sub(t, c)
    if value(d) >= 0:
        if value(d) <= value(s):
            return 1, t, 0
    else:
        e = neg(d)
        if value(e) <= value(s):
            return 1, t, e
    n = add(c, neg(s) if value(d) < 0 else s)
    return 0, n, n


def prop(c, t, k, m, x=None):
    if value(c) == value(t):
        return -1, c, c
    s = mul(sub(t, c), k)
    if value(s) < 0:
        s = neg(s)
    if value(m) > value(s):
        s = m
    if x is not None and value(s) > value(x):
        s = x
    return step(c, t, s)


def turn(c, t, approach):
    t = wrap(t)
    c = wrap(c)
    d = sub(t, c)
    crosses = value(d) > value(PI) if value(d) >= 0 else value(neg(d)) > value(PI)
    if crosses:
        t = sub(t, TWO_PI) if value(t) > value(c) else add(TWO_PI, t)
    return approach(c, t)


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        name, args = words[0], [int(w, 16) for w in words[1:]]
        if name == "wrap":
            out = [wrap(args[0])]
        elif name == "diff":
            out = [diff(*args)]
        elif name == "dist":
            d = diff(*args)
            out = [neg(d) if value(d) < 0 else d]
        elif name == "step":
            out = list(step(*args))
        elif name in ("prop", "clamp"):
            out = list(prop(*args))
        elif name == "turn":
            out = list(turn(args[0], args[1], lambda c, t: step(c, t, args[2])))
        elif name == "turnp":
            out = list(turn(args[0], args[1], lambda c, t: prop(c, t, args[2], args[3])))
        elif name == "turnc":
            out = list(turn(args[0], args[1], lambda c, t: prop(c, t, args[2], args[3], args[4])))
        else:
            raise SystemExit("unknown routine " + name)
        print(" ".join("%08x" % (w & 0xFFFFFFFF) for w in out))


main()

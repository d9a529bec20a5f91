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
  vec mode t0 t1 t2 p0 p1 p2 f12 f13 f14 cp sy cy sp -> v0 x y z h
      (the vector approach, mode 0 fixed step, 1 with a minimum, 2 with a minimum and maximum;
      cp sy cy sp are what the cosine and sine calls return: cos(pitch), sin(yaw), cos(yaw),
      sin(pitch); h the x-z length passed to the pitch's arc tangent)
  angles T S t0 t1 t2 c0 c1 c2 -> the three target angles and the three current angles stored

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


def sqrt(a):
    return op(4, a, 0)


def vsub(a, b):
    return ee.vu_results(a, b, 0, False)[1]


def vec(mode, t, p, f, trig):
    d = [vsub(p[i], t[i]) for i in range(3)]
    if all(value(x) == 0 for x in d):
        return [-1] + p + [0]
    dx, dy, dz = d
    length = sqrt(add(add(mul(dx, dx), mul(dy, dy)), mul(dz, dz)))
    snap = f[0] if mode == 0 else f[1]
    if value(snap) >= value(length):
        return [1] + t + [0]
    if mode == 0:
        s = f[0]
    else:
        s = mul(f[0], length)
        if value(f[1]) > value(s):
            s = f[1]
        if mode == 2 and value(s) > value(f[2]):
            s = f[2]
    h = sqrt(add(mul(dx, dx), mul(dz, dz)))
    cp, sy, cy, sp = trig
    c = mul(s, cp)
    new = [sub(p[0], mul(c, sy)), sub(p[1], mul(s, sp)), sub(p[2], mul(c, cy))]
    for i in range(3):
        if value(new[i]) > value(p[i]):
            if value(new[i]) > value(t[i]):
                new[i] = t[i]
        elif value(new[i]) < value(p[i]) and value(new[i]) < value(t[i]):
            new[i] = t[i]
    return [0] + new + [h]


def angles(limit, shift, t, c):
    out_t, out_c = [], []
    for i in range(3):
        a, b = wrap(t[i]), wrap(c[i])
        d = sub(a, b)
        long = value(d) > value(limit) if value(d) >= 0 else value(neg(d)) > value(limit)
        if long:
            a = sub(a, shift) if value(a) > value(b) else add(a, shift)
        out_t.append(a)
        out_c.append(b)
    return out_t + out_c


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
        elif name == "vec":
            out = vec(args[0], args[1:4], args[4:7], args[7:10], args[10:14])
        elif name == "angles":
            out = angles(args[0], args[1], args[2:5], args[5:8])
        else:
            raise SystemExit("unknown routine " + name)
        print(" ".join("%08x" % (w & 0xFFFFFFFF) for w in out))


main()

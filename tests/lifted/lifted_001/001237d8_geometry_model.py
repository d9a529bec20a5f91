#!/usr/bin/env python3
"""Independent model of the distance helpers' EE float arithmetic, for
001237d8_geometry_test.cpp. The arithmetic is that of tests/oracle/ee_float_oracle.py (exact
rationals, one rounding toward zero per operation, denormal operands read as zeros).

The VU0 lanes are those of the oracle's macro-mode FMAC (operands and results clamped, rounding
toward zero); the divide is rounded and clamped the same way.

Input lines on stdin: `dist DX DY DZ`, `step V R THRESHOLD UP DOWN`, `proj M0 .. M15 X Y Z W`,
`fold V C1 C2`, `hermite T`, `field BASE STORED C1 C2 [DX DY DZ R W]...` (hex bit patterns; the
matrix by quadwords; the field's spheres in use, each by its offset from the object, radius and
weight).
Output, one line each:
  dist: f0 and f1 of the distance, f0 and f1 of the horizontal distance (f0 is also the
        elevation's horizontal length)
  step: the stored value
  proj: the float projection's four result words
  hermite: the four weights w0..w3 of the Hermite segment at t
  fold: the folded angle ((v + c1) - float(trunc((v + c1) / c2)) * c2) - c1
  field: the blended field value stored * c1 + (base + sum of q * w) * c2, with
         q = (R² - D) / R² clamped to 0..1 and D = (dx² + dy²) + dz²
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(index, a, b=0):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[index]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def mul(a, b):
    return op(2, a, b)


def sqrt(a):
    return op(4, a)


def value(bits):
    """The operand as a comparison reads it: a rational, denormals as zero."""
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def vmul(a, b):
    return ee.vu_results(a, b, 0, False)[2]


def vmadd(acc, a, b):
    return ee.vu_results(a, b, acc, False)[3]


def vdiv(a, b):
    x, y = ee.decode(ee.lane_clamp(a)), ee.decode(ee.lane_clamp(b))
    if y[2] == 0:
        return ((a ^ b) & ee.SIGN) | ee.FLT_MAX_BITS
    return ee.vu_result(ee.divide(x, y), False)


def project(m, p):
    lanes = []
    for i in range(4):
        acc = vmul(m[i], p[0])
        acc = vmadd(acc, m[4 + i], p[1])
        acc = vmadd(acc, m[8 + i], p[2])
        lanes.append(vmadd(acc, m[12 + i], p[3]))
    q = vdiv(0x3F800000, lanes[3])
    return [vmul(lanes[0], q), vmul(lanes[1], q), vmul(lanes[2], q), vmul(0x3F800000, q)]


def to_int(bits):
    """CVT.W.S: truncation toward zero, saturating."""
    v = value(bits)
    q = int(v) if v >= 0 else -int(-v)
    return max(-(1 << 31), min((1 << 31) - 1, q))


def from_int(q):
    """CVT.S.W, rounded toward zero."""
    return ee.fpu_finish((ee.NUM, 1 if q < 0 else 0, ee.Fraction(abs(q))), False)


def fold(v, c1, c2):
    s = add(v, c1)
    m = mul(from_int(to_int(op(3, s, c2))), c2)
    return sub(sub(s, m), c1)


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        args = [int(w, 16) for w in words[1:]]
        if words[0] == "dist":
            dx, dy, dz = args
            s1 = add(mul(dx, dx), mul(dy, dy))
            s = add(s1, mul(dz, dz))
            xx = mul(dx, dx)
            h = sqrt(add(xx, mul(dz, dz)))
            print(f"{sqrt(s):08x} {s1:08x} {h:08x} {xx:08x}")
        elif words[0] == "step":
            v, r, threshold, up, down = args
            t = sub(v, r)
            new = add(up, v) if value(t) < value(threshold) else sub(v, down)
            print(f"{new:08x}")
        elif words[0] == "hermite":
            t = args[0]
            t2 = mul(t, t)
            t3 = mul(t, t2)
            w1 = add(mul(0xC0000000, t3), mul(0x40400000, t2))
            w2 = add(t, sub(t3, add(t2, t2)))
            w0 = add(sub(add(t3, t3), mul(0x40400000, t2)), 0x3F800000)
            w3 = sub(t3, t2)
            print(f"{w0:08x} {w1:08x} {w2:08x} {w3:08x}")
        elif words[0] == "field":
            base, stored, c1, c2 = args[:4]
            total = base
            for i in range(4, len(args), 5):
                dx, dy, dz, r, w = args[i:i + 5]
                d = add(add(mul(dx, dx), mul(dy, dy)), mul(dz, dz))
                s2 = mul(r, r)
                q = op(3, sub(s2, d), s2)
                if value(q) < 0:
                    q = 0
                if value(q) > 1:
                    q = 0x3F800000
                total = add(total, mul(q, w))
            print(f"{add(mul(stored, c1), mul(total, c2)):08x}")
        elif words[0] == "fold":
            print(f"{fold(*args):08x}")
        elif words[0] == "proj":
            print(" ".join(f"{v:08x}" for v in project(args[:16], args[16:20])))


if __name__ == "__main__":
    main()

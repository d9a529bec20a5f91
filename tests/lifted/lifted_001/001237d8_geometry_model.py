#!/usr/bin/env python3
"""Independent model of the distance helpers' EE float arithmetic, for
001237d8_geometry_test.cpp. The arithmetic is that of tests/oracle/ee_float_oracle.py (exact
rationals, one rounding toward zero per operation, denormal operands read as zeros).

Input lines on stdin: `dist DX DY DZ`, `step V R THRESHOLD UP DOWN` (hex bit patterns).
Output, one line each:
  dist: f0 and f1 of the distance, f0 and f1 of the horizontal distance (f0 is also the
        elevation's horizontal length)
  step: the stored value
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


if __name__ == "__main__":
    main()

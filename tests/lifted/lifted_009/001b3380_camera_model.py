#!/usr/bin/env python3
"""Independent model of the menu rotation and projection matrices, for
001b3380_camera_test.cpp: each product, sum, negation and quotient one EE FPU operation of
tests/oracle/ee_float_oracle.py (exact rationals, clamping, rounding toward zero), grouped as the
matrices' tables give them.

One command per input line (hex bit patterns), one output line of 16 hex words per command:
  rot CX SX CY SY CZ SZ           R(ax, ay, az) from the cosines and sines
  proj D KX KY OX OY ZF ZN N F    the view-to-screen matrix
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

ONE = 0x3F800000


def op(i, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[i]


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


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        v = [int(x, 16) for x in f[1:]]
        if f[0] == "rot":
            cx, sx, cy, sy, cz, sz = v
            out = [mul(cy, cz), add(mul(mul(sx, sy), cz), mul(sz, cx)), sub(mul(sz, sx), mul(cz, mul(cx, sy))), 0,
                   neg(mul(sz, cy)), sub(mul(cz, cx), mul(mul(sx, sy), sz)), add(mul(cz, sx), mul(mul(cx, sy), sz)), 0,
                   sy, neg(mul(cy, sx)), mul(cx, cy), 0,
                   0, 0, 0, ONE]
        elif f[0] == "proj":
            d, kx, ky, ox, oy, zf, zn, n, far = v
            out = [0] * 16
            out[0] = mul(d, kx)
            out[5] = mul(d, ky)
            out[8] = ox
            out[9] = oy
            out[10] = div(add(mul(far, zf), mul(n, neg(zn))), sub(far, n))
            out[11] = ONE
            out[14] = div(mul(sub(zn, zf), mul(n, far)), sub(far, n))
        else:
            sys.exit("unknown command " + f[0])
        print(" ".join("%x" % w for w in out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Independent reference for the preview vertex projection, vertex by vertex.
Input lines: 20 hex words: the matrix rows vf1, vf2, vf3, vf4 (four floats each), then the vertex
(x, y, z, w).
Output: one line of 8 hex words per input line: the ScreenVertex words X, Y, Z, W (W with bit 15
set when the range test flags the vertex), then the VertexQ words (0, 0, Q, 0).

The VU0 operations follow the EE rules of tests/oracle/ee_float_oracle.py (lane clamps, every
product and sum rounded toward zero); the division is 1/w rounded toward zero to single
precision, a zero-exponent divisor giving +-FLT_MAX by its sign; the conversion is each clamped
lane times 16, truncated toward zero and saturated to 32 bits."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

ONE = 0x3F800000


def vmul(a, b):
    return ee.vu_results(a, b, 0, False)[2]


def vmadd(acc, a, b):
    return ee.vu_results(a, b, acc, False)[3]


def vadd(a, b):
    return ee.vu_results(a, b, 0, False)[0]


def vdiv(w):
    w = ee.lane_clamp(w)
    if (w & 0x7F800000) == 0:
        return (w & ee.SIGN) | ee.FLT_MAX_BITS
    return ee.vu_result(ee.divide(ee.decode(ONE), ee.decode(w)), False)


def ftoi4(bits):
    kind, sign, mag = ee.decode(ee.lane_clamp(bits))
    k = int(mag * 16)  # truncation toward zero of the magnitude
    v = -k if sign else k
    v = max(-(1 << 31), min((1 << 31) - 1, v))
    return v & 0xFFFFFFFF


def project(rows, v):
    p = []
    for lane in range(4):
        acc = vmul(rows[0][lane], v[0])
        acc = vmadd(acc, rows[1][lane], v[1])
        acc = vmadd(acc, rows[2][lane], v[2])
        p.append(vmadd(acc, rows[3][lane], v[3]))
    q = vdiv(p[3])
    p = [vmul(lane, q) for lane in p]
    screen = [ftoi4(lane) for lane in p]
    x, y, z, w = screen
    flagged = z >= 0x01000000 or x > 0xFFFF or y > 0xFFFF
    if flagged:
        screen[3] = w | 0x8000
    return screen + [0, 0, vadd(0, q), 0]


def main():
    for line in sys.stdin:
        words = [int(t, 16) for t in line.split()]
        if not words:
            continue
        rows = [words[4 * r:4 * r + 4] for r in range(4)]
        print(" ".join("%08x" % w for w in project(rows, words[16:20])))


if __name__ == "__main__":
    main()

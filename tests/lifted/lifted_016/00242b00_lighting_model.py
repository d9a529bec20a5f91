#!/usr/bin/env python3
"""Independent reference for the preview mesh lighting, normal by normal.
Input lines: 40 hex words: vf5 ... vf11 (four floats each: three light-direction rows, three light
colours, the ambient colour), the model colour, the ceiling vector, the normal (x, y, z, w).
Output: one line of 4 hex words per input line: the colour entry R, G, B, A.

Per lane k: d = max(0, n.x * vf5 + n.y * vf6 + n.z * vf7) (a chain through ACC, each product and
sum rounded toward zero with the VU0 lane clamps of tests/oracle/ee_float_oracle.py); lanes x, y, z:
vf8 * d.x + vf9 * d.y + vf10 * d.z, plus the ambient; lane w: d.w + 1.0; then times the model
colour, the minimum with the ceiling (ties: the computed lane), and the conversion truncating toward
zero, saturated to 32 bits."""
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


def value(bits):
    kind, sign, mag = ee.decode(ee.lane_clamp(bits))
    return -mag if sign else mag


def vmax(a, b):
    return ee.lane_clamp(b) if value(b) > value(a) else ee.lane_clamp(a)


def vmin(a, b):
    return ee.lane_clamp(b) if value(b) < value(a) else ee.lane_clamp(a)


def ftoi0(bits):
    v = int(value(bits))  # toward zero
    v = max(-(1 << 31), min((1 << 31) - 1, v))
    return v & 0xFFFFFFFF


def light(rows, colour, ceiling, n):
    d5, d6, d7, c8, c9, c10, ambient = rows
    r = [vmadd(vmadd(vmul(d5[k], n[0]), d6[k], n[1]), d7[k], n[2]) for k in range(4)]
    r = [vmax(lane, 0) for lane in r]
    rgb = [vmadd(vmadd(vmul(c8[k], r[0]), c9[k], r[1]), c10[k], r[2]) for k in range(3)]
    r = [vadd(ambient[k], rgb[k]) for k in range(3)] + [vadd(r[3], ONE)]
    r = [vmul(r[k], colour[k]) for k in range(4)]
    r = [vmin(r[k], ceiling[k]) for k in range(4)]
    return [ftoi0(lane) for lane in r]


def main():
    for line in sys.stdin:
        words = [int(t, 16) for t in line.split()]
        if not words:
            continue
        quads = [words[4 * q:4 * q + 4] for q in range(10)]
        print(" ".join("%08x" % w for w in light(quads[:7], quads[7], quads[8], quads[9])))


if __name__ == "__main__":
    main()

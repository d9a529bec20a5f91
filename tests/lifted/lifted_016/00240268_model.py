#!/usr/bin/env python3
"""Independent references for the machine preview.
Input lines:
  32 hex words: X's sixteen floats row by row, then Y's -> X*Y row by row, where row r of X*Y is
    X[r].x*Y[0] + X[r].y*Y[1] + X[r].z*Y[2] + X[r].w*Y[3]. The tests use small whole numbers,
    whose products and sums float32 holds exactly, so the EE's rounding does not show.
  "view" and nine hex floats scrz ax ay cx cy zmin zmax nearz farz -> the view-screen matrix
    (ax*scrz, 0, 0, 0), (0, ay*scrz, 0, 0), (cx, cy, cz, 1), (0, 0, az, 0) with
    az = nearz*farz*(zmax - zmin)/(farz - nearz) and cz = (zmin*farz - zmax*nearz)/(farz - nearz),
    each operation by the EE's single-precision rules (tests/oracle/ee_float_oracle.py: round
    toward zero, flushes, clamps).
Output: one line of sixteen hex words per input line."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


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


def view(words):
    scrz, ax, ay, cx, cy, zmin, zmax, nearz, farz = words
    depth = sub(farz, nearz)
    az = div(mul(mul(nearz, farz), sub(zmax, zmin)), depth)
    cz = div(sub(mul(zmin, farz), mul(zmax, nearz)), depth)
    one = 0x3F800000
    return [mul(ax, scrz), 0, 0, 0, 0, mul(ay, scrz), 0, 0, cx, cy, cz, one, 0, 0, az, 0]


for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    if parts[0] == "view":
        print(" ".join("%08x" % v for v in view([int(t, 16) for t in parts[1:]])))
        continue
    values = np.array([int(t, 16) for t in parts], dtype=np.uint32).view(np.float32).astype(np.float64)
    x = values[:16].reshape(4, 4)
    y = values[16:32].reshape(4, 4)
    product = (x @ y).astype(np.float32)
    print(" ".join("%08x" % v for v in product.reshape(16).view(np.uint32)))

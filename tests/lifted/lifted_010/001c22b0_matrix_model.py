#!/usr/bin/env python3
"""Independent model of the setup model's base matrices and part-tree poses, for
001c22b0_matrix_test.cpp, lane by lane in exact arithmetic on the EE float oracle
(tests/oracle/ee_float_oracle.py: EE FPU and VU0 lanes rounding toward zero, no denormals,
lanes bounded to +-FLT_MAX), following the VU0 library routines' steps:

- unit matrix: exact 1.0 and +0.0;
- sine and cosine of the reduced angle x: p = (((x + (C.w x) x2) + ((C.z x) x2) x2) + ...)
  with x2 = x x, each power term formed from C x by repeated multiplication by x2; q = the
  square root of |1 - p p| rounded toward zero; the sine +q, or 0 - q when the flag is set;
- one-axis rotation: on the EE FPU x = theta + pi/2 (flag 1) when theta < 0, else pi/2 - theta;
  rows R0..R3 of the axis's table (0 + c, 0 + s, 0 - s, exact ones and +0.0); every row
  (x, y, z, w) of the matrix becomes ((x R0 + y R1) + z R2) + w R3, the products bounded first;
- three-angle rotation: about Z by a.z, then about Y by a.y, then about X by a.x;
- translate: row 3's x, y, z plus the vector's (VU0 add), row 3's w and rows 0-2 kept;
- product F_0028A570 (the first table row of the pose model of lifted_016): local x parent;
- the walk: pre-order, each part's local matrix identity, rotated about X, Y, Z by its key-0
  angles after one wrap on the EE FPU (above U minus S, else below L plus S), translated by its
  key-0 position, times its parent's world matrix; a part without data copies its parent's; the
  root's parent is slot 0 itself, so the root's following siblings take the root's world matrix.

Input lines (every value a hex word, floats as their bit patterns):
  C cx cy cz cw                the sine coefficients (lanes x, y, z, w: x^9, x^7, x^5, x^3)
  B ax ay az tx ty d           print the base matrix: identity, rotated by (ax, ay, az),
                               translated by (tx, ty, d); it becomes the walk's base
  W u s l                      the walker's wrap bounds and step
  P depth data ax ay az px py pz   one part of a tree in pre-order (data 0: marked 0xFFFF)
  E                            print the world matrix of every part given since the last E
Output: one line of 16 hex words per B line and per part.
"""

import os
import sys
from fractions import Fraction
from math import isqrt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

ONE, ZERO, HALF_PI = 0x3F800000, 0x00000000, 0x3FC90FDB


def lane(bits):
    return ee.decode(ee.lane_clamp(bits))


def vadd(a, b):
    return ee.vu_result(ee.add(lane(a), lane(b)), False)


def vsub(a, b):
    return ee.vu_result(ee.add(lane(a), ee.negate(lane(b))), False)


def vmul(a, b):
    return ee.vu_result(ee.multiply(lane(a), lane(b)), False)


def vmadd(acc, a, b):
    return ee.vu_result(ee.add(lane(acc), ee.decode(vmul(a, b))), False)


def vsqrt(bits):
    """Q of SQRT: the root of the operand's magnitude (exponent 0xFF read as FLT_MAX, 0 as zero),
    rounded toward zero to single precision; a result below the normal range gives +0."""
    magnitude = bits & 0x7FFFFFFF
    if magnitude >= 0x7F800000:
        magnitude = ee.FLT_MAX_BITS
    if magnitude < 0x800000:
        return 0
    m = ee.decode(magnitude)[2]
    # Largest k * 2^q with k of 24 bits and (k 2^q)^2 <= m: k = isqrt(floor(m / 4^q)).
    q = (ee.floor_log2(m.numerator, m.denominator) - 46) // 2
    while True:
        scaled = m / Fraction(4) ** q
        k = isqrt(scaled.numerator // scaled.denominator)
        if k >= 1 << 24:
            q += 1
        elif k < 1 << 23:
            q -= 1
        else:
            break
    root = Fraction(k) * Fraction(2) ** q
    if root < Fraction(1, 1 << 126):
        return 0
    return ee.encode(0, root)


def fpu_add(a, b):
    return ee.fpu_finish(ee.to_double(ee.add(ee.fpu_operand(a, False), ee.fpu_operand(b, False))), False)


def fpu_sub(a, b):
    return ee.fpu_finish(ee.to_double(ee.add(ee.fpu_operand(a, False), ee.negate(ee.fpu_operand(b, False)))), False)


def fpu_value(bits):
    """The value a compare sees: a denormal is a zero; None for a NaN."""
    kind, sign, mag = ee.fpu_operand(bits, False)
    if kind == ee.NAN:
        return None
    if kind == ee.INF:
        return Fraction(-1 if sign else 1) * ee.FLT_MAX * 2
    return -mag if sign else mag


def less(a, b):
    x, y = fpu_value(a), fpu_value(b)
    return x is not None and y is not None and x < y


def sine_cosine(x, flag, coefficients):
    """(c, s) = (p, +-q) of the library's sine routine for the reduced angle x."""
    cx, cy, cz, cw = coefficients
    x4 = vadd(ZERO, x)
    x2 = vmul(x, x)
    v8 = [vmul(c, x) for c in (cx, cy, cz, cw)]
    v8 = [vmul(v, x2) for v in v8]
    v8[0:3] = [vmul(v, x2) for v in v8[0:3]]
    p = vadd(x4, v8[3])
    v8[0:2] = [vmul(v, x2) for v in v8[0:2]]
    p = vadd(p, v8[2])
    v8[0] = vmul(v8[0], x2)
    p = vadd(p, v8[1])
    p = vadd(p, v8[0])
    p = vadd(ZERO, p)
    q = vadd(ZERO, vsqrt(vsub(ONE, vmul(p, p))))
    return p, (vsub(ZERO, q) if flag else vadd(ZERO, q))


def rotate(matrix, axis, theta, coefficients):
    """The one-axis rotation routine on a matrix of 16 lanes (row-major)."""
    if less(theta, ZERO):
        x, flag = fpu_add(theta, HALF_PI), 1
    else:
        x, flag = fpu_sub(HALF_PI, theta), 0
    c, s = sine_cosine(x, flag, coefficients)
    c, ps, ns = vadd(ZERO, c), vadd(ZERO, s), vsub(ZERO, s)
    rows = {
        "z": [[c, ps, 0, 0], [ns, c, 0, 0], [0, 0, ONE, 0], [0, 0, 0, ONE]],
        "x": [[ONE, 0, 0, 0], [0, c, ps, 0], [0, ns, c, 0], [0, 0, 0, ONE]],
        "y": [[c, 0, ns, 0], [0, ONE, 0, 0], [ps, 0, c, 0], [0, 0, 0, ONE]],
    }[axis]
    out = []
    for i in range(4):
        x, y, z, w = matrix[4 * i:4 * i + 4]
        for j in range(4):
            acc = vmul(rows[0][j], x)
            acc = vmadd(acc, rows[1][j], y)
            acc = vmadd(acc, rows[2][j], z)
            out.append(vmadd(acc, rows[3][j], w))
    return out


def identity():
    return [ONE if i % 5 == 0 else ZERO for i in range(16)]


def translate(matrix, v):
    return matrix[0:12] + [vadd(matrix[12 + k], v[k]) for k in range(3)] + [matrix[15]]


def product(a, b):
    """F_0028A570: row i of the result = ((A[i].x B0 + A[i].y B1) + A[i].z B2) + A[i].w B3."""
    out = []
    for i in range(4):
        for j in range(4):
            acc = vmul(b[j], a[4 * i])
            acc = vmadd(acc, b[4 + j], a[4 * i + 1])
            acc = vmadd(acc, b[8 + j], a[4 * i + 2])
            out.append(vmadd(acc, b[12 + j], a[4 * i + 3]))
    return out


def wrap(angle, bounds):
    upper, step, lower = bounds
    if less(upper, angle):
        return fpu_sub(angle, step)
    if less(angle, lower):
        return fpu_add(angle, step)
    return angle


def walk(base, parts, bounds, coefficients):
    stack, worlds = [], []
    for depth, data, angles, position in parts:
        while stack and stack[-1][0] >= depth:
            stack.pop()
        parent = stack[-1][1] if stack else (worlds[0] if worlds else base)
        if data == 0:
            world = list(parent)
        else:
            ax, ay, az = (wrap(a, bounds) for a in angles)
            local = identity()
            for axis, a in (("x", ax), ("y", ay), ("z", az)):
                local = rotate(local, axis, a, coefficients)
            world = product(translate(local, position), parent)
        stack.append((depth, world))
        worlds.append(world)
    return worlds


def show(matrix):
    print(" ".join("%08x" % w for w in matrix))


def main():
    coefficients, base, bounds, parts = None, None, None, []
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        words = [int(v, 16) for v in f[1:]]
        if f[0] == "C":
            coefficients = words
        elif f[0] == "B":
            ax, ay, az, tx, ty, d = words
            base = identity()
            for axis, a in (("z", az), ("y", ay), ("x", ax)):
                base = rotate(base, axis, a, coefficients)
            base = translate(base, [tx, ty, d])
            show(base)
        elif f[0] == "W":
            bounds = words
        elif f[0] == "P":
            parts.append((words[0], words[1], words[2:5], words[5:8]))
        elif f[0] == "E":
            for world in walk(base, parts, bounds, coefficients):
                show(world)
            parts = []
        sys.stdout.flush()


if __name__ == "__main__":
    main()

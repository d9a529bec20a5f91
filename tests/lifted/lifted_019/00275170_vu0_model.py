#!/usr/bin/env python3
"""Independent model of the VU0 vector library's arithmetic, for the 00275170_*_test.cpp tests.

The FMAC lanes are those of tests/oracle/ee_float_oracle.py (exact rationals; operands and
results clamped, denormals as zeros of their sign, one rounding toward zero per operation, a
multiply-add's product rounded and clamped before the addition). On top of them, written from the
library's own rules:
  - VDIV: dividend / divisor rounded toward zero; a divisor of zero size gives FLT_MAX with the
    sign of dividend XOR divisor;
  - VSQRT: the root of the clamped operand's magnitude, truncated to 24 bits;
  - VMAX: the larger as a sign-magnitude integer, the first operand kept when equal;
  - VFTOI0/4: the clamped float times 1 or 16, truncated toward zero, saturated to 32 bits;
  - VITOF0/4: the signed integer divided by 1 or 16, rounded toward zero.

One command per input line, hex bit patterns; one output line of hex words per command:
  vec OP A(4) B(4)            OP in add sub mul: the four lanes of A OP B
  scale A(4) F                the four lanes of A times F
  ftoi S A(4) / itof S A(4)   S = 0 or 4: the four converted lanes
  xform M(16) V(4)            V x M: the four lanes, then ACC (the sum before the w term)
  proj M(16) V(4) A B         plain X Y Z W, then w-term X Y Z W, then Q
  cross A(4) B(4)             A x B (x y z), then ACC x y z
  rows R0(4) R1(4) R2(4) R3(4) V(4)    V.x R0 + V.y R1 + V.z R2 + V.w R3 (x y z), ACC x y z
  norm V(4)                   x y z of the result, the length, Q
  light D(12) C(16) N(4) B(4) the lit colour: D = vf5-vf7, C = vf8-vf11, N normal, B base colour
"""

import os
import sys
from fractions import Fraction
from math import isqrt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

ONE = 0x3F800000


def vadd(a, b):
    return ee.vu_results(a, b, 0, False)[0]


def vsub(a, b):
    return ee.vu_results(a, b, 0, False)[1]


def vmul(a, b):
    return ee.vu_results(a, b, 0, False)[2]


def vmadd(acc, a, b):
    return ee.vu_results(a, b, acc, False)[3]


def vmsub(acc, a, b):
    return ee.vu_results(a, b, acc, False)[4]


def vdiv(a, b):
    x, y = ee.decode(ee.lane_clamp(a)), ee.decode(ee.lane_clamp(b))
    if y[2] == 0:
        return ((a ^ b) & ee.SIGN) | ee.FLT_MAX_BITS
    return ee.vu_result(ee.divide(x, y), False)


def vsqrt(a):
    _, _, mag = ee.decode(ee.lane_clamp(a) & 0x7FFFFFFF)
    if mag == 0:
        return 0
    # floor(sqrt(mag) * 2^k) with k chosen so that the root has at least 24 bits, then encoded
    # after truncation to 24 significant bits.
    k = 200
    root = isqrt(mag.numerator * (1 << (2 * k)) // mag.denominator)
    bits = root.bit_length()
    if bits > 24:
        root = (root >> (bits - 24)) << (bits - 24)
    return ee.encode(0, Fraction(root, 1 << k))


def sign_magnitude(bits):
    return -(bits & 0x7FFFFFFF) if bits & ee.SIGN else bits & 0x7FFFFFFF


def vmax(a, b):
    a, b = ee.lane_clamp(a), ee.lane_clamp(b)
    return b if sign_magnitude(b) > sign_magnitude(a) else a


def ftoi(scale, bits):
    kind, sign, mag = ee.decode(ee.lane_clamp(bits))
    v = int(mag * scale)
    v = -v if sign else v
    return max(-(1 << 31), min((1 << 31) - 1, v)) & 0xFFFFFFFF


def itof(scale, word):
    q = word - (1 << 32) if word & ee.SIGN else word
    return ee.vu_result((ee.NUM, 1 if q < 0 else 0, Fraction(abs(q), scale)), False)


def xform(m, v, lanes=range(4)):
    out, acc = [], []
    for j in lanes:
        a = vmul(m[j], v[0])
        a = vmadd(a, m[4 + j], v[1])
        a = vmadd(a, m[8 + j], v[2])
        acc.append(a)
        out.append(vmadd(a, m[12 + j], v[3]))
    return out, acc


def project(m, v, a, b):
    t, _ = xform(m, v)
    q = vdiv(ONE, t[3])
    plain = [ftoi(16, vmul(t[j], q)) for j in range(4)]
    w = vmadd(vmul(ONE, a), b, q)
    wterm = [ftoi(16, vmul(t[j], q)) for j in range(3)] + [ftoi(16, w)]
    return plain + wterm + [q]


def cross(a, b):
    acc = [vmul(a[1], b[2]), vmul(a[2], b[0]), vmul(a[0], b[1])]
    out = [vmsub(acc[0], b[1], a[2]), vmsub(acc[1], b[2], a[0]), vmsub(acc[2], b[0], a[1])]
    return out + acc


def norm(v):
    sq = [vmul(x, x) for x in v[:3]]
    s = vadd(vadd(sq[2], sq[0]), sq[1])
    length = vmul(ONE, vsqrt(s))
    q = vdiv(ONE, length)
    return [vmul(x, q) for x in v[:3]] + [length, q]


def light(d, c, n, base):
    inten = []
    for k in range(4):
        a = vmul(d[k], n[0])
        a = vmadd(a, d[4 + k], n[1])
        inten.append(vmax(vmadd(a, d[8 + k], n[2]), 0))
    out = []
    for j in range(4):
        a = vmul(c[j], inten[0])
        a = vmadd(a, c[4 + j], inten[1])
        a = vmadd(a, c[8 + j], inten[2])
        s = vmadd(a, c[12 + j], ONE)
        out.append(ftoi(1, vmul(s, base[j])))
    return out


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        cmd = words[0]
        if cmd == "vec":
            op = {"add": vadd, "sub": vsub, "mul": vmul}[words[1]]
            x = [int(w, 16) for w in words[2:]]
            out = [op(x[j], x[4 + j]) for j in range(4)]
        else:
            x = [int(w, 16) for w in words[1:]]
            if cmd == "scale":
                out = [vmul(x[j], x[4]) for j in range(4)]
            elif cmd == "ftoi":
                out = [ftoi(16 if x[0] == 4 else 1, w) for w in x[1:5]]
            elif cmd == "itof":
                out = [itof(16 if x[0] == 4 else 1, w) for w in x[1:5]]
            elif cmd == "xform":
                r, acc = xform(x[:16], x[16:20])
                out = r + acc
            elif cmd == "proj":
                out = project(x[:16], x[16:20], x[20], x[21])
            elif cmd == "cross":
                out = cross(x[:4], x[4:8])
            elif cmd == "rows":
                m = x[:16]
                r, acc = xform(m, x[16:20], range(3))
                out = r + acc
            elif cmd == "norm":
                out = norm(x[:4])
            elif cmd == "light":
                out = light(x[:12], x[12:28], x[28:32], x[32:36])
            else:
                raise SystemExit(f"unknown command {cmd}")
        print(" ".join(f"{w:08x}" for w in out))


if __name__ == "__main__":
    main()

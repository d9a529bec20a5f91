#!/usr/bin/env python3
"""Independent model of the radar's EE float arithmetic, for 0011d838_radar_test.cpp. The
arithmetic is that of tests/oracle/ee_float_oracle.py (exact rationals, one rounding toward zero
per operation, denormal operands read as zeros; VU0 lanes clamped).

Input lines on stdin (hex bit patterns):
  `offset PX PY PZ PW MX MY MZ R0 .. R15`: a blip at P seen from the machine at M through the
      matrix R (by rows): D = (P.xyz - M.xyz, P.w) by VU0 lanes, then D x R accumulated
      r1 D.x, + r2 D.y, + r3 D.z, + r4 D.w
  `blip X Z S`: the blip's sprite offset trunc((X * -44) / S), trunc((44 * Z) / S)
  `fold V A B`: the heading wrap ((v + a) - b * float(trunc((v + a) / b))) - a
Output, one line each: `offset` the four lanes, `blip` the two integers (as 32-bit words),
`fold` the angle.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(index, a, b=0):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[index]


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def to_int(bits):
    v = value(bits)
    q = int(v) if v >= 0 else -int(-v)
    return max(-(1 << 31), min((1 << 31) - 1, q))


def from_int(q):
    return ee.fpu_finish((ee.NUM, 1 if q < 0 else 0, ee.Fraction(abs(q))), False)


def vsub(a, b):
    return ee.vu_results(a, b, 0, False)[1]


def vmul(a, b):
    return ee.vu_results(a, b, 0, False)[2]


def vmadd(acc, a, b):
    return ee.vu_results(a, b, acc, False)[3]


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        args = [int(w, 16) for w in words[1:]]
        if words[0] == "offset":
            p, m, r = args[0:4], args[4:7], args[7:23]
            d = [vsub(p[0], m[0]), vsub(p[1], m[1]), vsub(p[2], m[2]), p[3]]
            lanes = []
            for i in range(4):
                acc = vmul(r[i], d[0])
                acc = vmadd(acc, r[4 + i], d[1])
                acc = vmadd(acc, r[8 + i], d[2])
                lanes.append(vmadd(acc, r[12 + i], d[3]))
            print(" ".join("%08x" % v for v in lanes))
        elif words[0] == "blip":
            x, z, s = args
            qx = op(3, op(2, x, 0xC2300000), s)
            qz = op(3, op(2, 0x42300000, z), s)
            print("%08x %08x" % (to_int(qx) & 0xFFFFFFFF, to_int(qz) & 0xFFFFFFFF))
        elif words[0] == "fold":
            v, a, b = args
            t = op(0, v, a)
            n = from_int(to_int(op(3, t, b)))
            print("%08x" % op(1, op(1, t, op(2, b, n)), a))
        else:
            raise SystemExit("unknown line: " + line)


if __name__ == "__main__":
    main()

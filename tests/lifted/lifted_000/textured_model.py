#!/usr/bin/env python3
"""A model of the textured-model builder's VU0 arithmetic, written apart from the translated code,
and the random cases its test runs against it.

VU0 macro arithmetic rounds every product and every sum toward zero to a single-precision value
(a product is rounded before it is added); values below the smallest normal become zeros and
values beyond the largest finite one become it. Exact rational arithmetic is rounded that way
after each operation.

  projection row r = G0 * Mr.x + G1 * Mr.y + G2 * Mr.z + G3 * Mr.w      (in this order)
  d = max(R0 * n.x + R1 * n.y + R2 * n.z, 0)
  c = (C0 * d.x + C1 * d.y + C2 * d.z + C3 * 1.0) * S, each lane truncated to an integer

Usage: textured_model.py SEED CASES

Prints, for each case (hexadecimal words, colours as 32-bit two's complement):
    case NORMALS
    g 16 words        the world-to-screen matrix rows
    m 16 words        the node matrix rows
    p 16 words        the projection matrix rows expected in vf1-vf4
    rows 12 words     the light rows (vf5-vf7)
    cols 16 words     the light colours and the ambient colour (vf8-vf11)
    s 4 words         the colour scale
    n 4 words 4 words one line per normal: the normal and the colour expected
    end
"""
import random
import struct
import sys
from fractions import Fraction

MAX = Fraction(struct.unpack("<f", struct.pack("<I", 0x7F7FFFFF))[0])
MIN_NORMAL = Fraction(1, 2 ** 126)


def to_f32(x):
    """x rounded toward zero to a single-precision value, as a Fraction."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    if a < MIN_NORMAL:
        return Fraction(0)
    if a >= MAX:
        return sign * MAX
    e = 0
    while a >= 2:
        a /= 2
        e += 1
    while a < 1:
        a *= 2
        e -= 1
    mantissa = (a * 2 ** 23).numerator // (a * 2 ** 23).denominator
    return sign * Fraction(mantissa) * Fraction(2) ** (e - 23)


def bits(x):
    return struct.unpack("<I", struct.pack("<f", float(x)))[0]


def mul(a, b):
    return to_f32(a * b)


def madd(acc, a, b):
    return to_f32(acc + mul(a, b))


def rnd(lo, hi):
    return to_f32(Fraction(struct.unpack("<f", struct.pack("<f", random.uniform(lo, hi)))[0]))


def vec(lo, hi):
    return [rnd(lo, hi) for _ in range(4)]


def main():
    random.seed(int(sys.argv[1]))
    cases = int(sys.argv[2])
    for _ in range(cases):
        g = [vec(-300, 300) for _ in range(4)]
        m = [vec(-2, 2) for _ in range(4)]
        p = []
        for r in range(4):
            row = []
            for lane in range(4):
                acc = mul(g[0][lane], m[r][0])
                acc = madd(acc, g[1][lane], m[r][1])
                acc = madd(acc, g[2][lane], m[r][2])
                row.append(madd(acc, g[3][lane], m[r][3]))
            p.append(row)
        rows = [vec(-1.5, 1.5) for _ in range(3)]
        cols = [vec(0, 200) for _ in range(3)] + [vec(-20, 60)]
        s = vec(0, 2)
        count = random.randint(0, 7)
        print(f"case {count}")
        for name, rs in (("g", g), ("m", m), ("p", p), ("rows", rows), ("cols", cols), ("s", [s])):
            print(name, " ".join(f"{bits(v):08x}" for r in rs for v in r))
        for _ in range(count):
            n = vec(-1, 1)
            d = []
            for lane in range(4):
                acc = mul(rows[0][lane], n[0])
                acc = madd(acc, rows[1][lane], n[1])
                d.append(max(madd(acc, rows[2][lane], n[2]), Fraction(0)))
            colour = []
            for lane in range(4):
                acc = mul(cols[0][lane], d[0])
                acc = madd(acc, cols[1][lane], d[1])
                acc = madd(acc, cols[2][lane], d[2])
                acc = madd(acc, cols[3][lane], Fraction(1))
                v = mul(acc, s[lane])
                colour.append(int(v) & 0xFFFFFFFF)  # int() truncates toward zero
            print("n", " ".join(f"{bits(v):08x}" for v in n), " ".join(f"{v:08x}" for v in colour))
        print("end")


if __name__ == "__main__":
    main()

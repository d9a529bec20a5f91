#!/usr/bin/env python3
"""Independent model of the EE single-precision arithmetic the stage light and fog editor uses,
for 00269478_lightfog_test.cpp: each operation is done exactly on rationals and brought to single
precision toward zero, with no infinities (the largest finite value instead), no denormals (zero
of the result's sign instead) and a zero divisor giving the largest finite value with the sign of
the dividend XOR the divisor's.

One command per input line, hex float bit patterns as arguments; one line of hex words out:
  fog A1 A2 z1 z2      the fog coefficients: b a
  deg x c              180 * x / c (radians to degrees with the constant c)
  rad x c              x * c / 180 (degrees to radians)
  mul x y | div x y    one operation
  trunc x              x converted to a signed 32-bit integer toward zero, saturating
"""

import sys
from fractions import Fraction

MAX = 0x7F7FFFFF


def value(bits):
    sign = -1 if bits >> 31 else 1
    e = (bits >> 23) & 0xFF
    m = bits & 0x7FFFFF
    if e == 0:
        return Fraction(0), sign  # denormal operands read as zero
    return sign * Fraction(m | 0x800000) * Fraction(2) ** (e - 150), sign


def to_bits(x, negative_zero=False):
    if x == 0:
        return 0x80000000 if negative_zero else 0
    sign = 0x80000000 if x < 0 else 0
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    if e > 127:
        return sign | MAX
    if e < -126:
        return sign
    mant = int(a / Fraction(2) ** (e - 23))  # floor of a positive value: toward zero
    return sign | (e + 127) << 23 | (mant - 0x800000)


def add(x, y):
    (a, _), (b, _) = value(x), value(y)
    return to_bits(a + b)


def sub(x, y):
    (a, _), (b, _) = value(x), value(y)
    return to_bits(a - b)


def mul(x, y):
    (a, sa), (b, sb) = value(x), value(y)
    return to_bits(a * b, sa * sb < 0)


def div(x, y):
    (a, sa), (b, sb) = value(x), value(y)
    if b == 0:
        return (0x80000000 if (x ^ y) >> 31 else 0) | MAX
    return to_bits(a / b, sa * sb < 0)


def neg(x):
    return x ^ 0x80000000


F255, F180, HALF = 0x437F0000, 0x43340000, 0x3F000000


def fog(a1, a2, z1, z2):
    d = sub(z2, z1)
    s = add(z2, z1)
    y2 = sub(F255, a2)
    y1 = sub(F255, a1)
    n = sub(y2, y1)
    m = add(y2, y1)
    p = mul(z1, neg(z2))
    k = div(n, d)
    q = mul(s, k)
    a = mul(k, p)
    b = mul(add(q, m), HALF)
    return [b, a]


def trunc(x):
    a, _ = value(x)
    i = int(a)  # toward zero
    return max(-(1 << 31), min((1 << 31) - 1, i)) & 0xFFFFFFFF


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        op, args = words[0], [int(w, 16) for w in words[1:]]
        if op == "fog":
            out = fog(*args)
        elif op == "deg":
            out = [div(mul(F180, args[0]), args[1])]
        elif op == "rad":
            out = [div(mul(args[0], args[1]), F180)]
        elif op == "mul":
            out = [mul(*args)]
        elif op == "div":
            out = [div(*args)]
        elif op == "trunc":
            out = [trunc(args[0])]
        else:
            raise SystemExit("unknown command " + op)
        print(" ".join("%08x" % w for w in out))


main()

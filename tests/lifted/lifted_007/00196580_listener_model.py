#!/usr/bin/env python3
"""Independent model of the sound control's listener arithmetic, for 00196580_*_test.cpp.

Exact rationals, each single-precision step rounded toward zero to 24 bits as the EE does (the
values here stay well inside the normal range), conversions to an integer truncated toward zero.

One command per input line, float operands as hex bit patterns; one output line of hex words:
  two LEVEL RANGE D0 D1    the two-listener sum of trunc(level * (range - d) / range) over the
                           listeners with range > d, then trunc((d0 * 128) / (d0 + d1))
  milli D                  trunc(d * 1000)
"""

import struct
import sys
from fractions import Fraction


def value(bits):
    return Fraction(struct.unpack("<f", struct.pack("<I", bits))[0])


def toward_zero(x):
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    m = abs(x)
    e = 0
    while m >= 2:
        m /= 2
        e += 1
    while m < 1:
        m *= 2
        e -= 1
    scaled = (m * (1 << 23)).numerator // (m * (1 << 23)).denominator
    return sign * Fraction(scaled, 1 << 23) * (Fraction(2) ** e)


def trunc(x):
    n = abs(x.numerator) // x.denominator
    return n if x >= 0 else -n


def two(level, rng, d0, d1):
    total = 0
    for d in (d0, d1):
        if rng > d:
            part = toward_zero(toward_zero(level * toward_zero(rng - d)) / rng)
            total += trunc(part)
    pan = trunc(toward_zero(toward_zero(d0 * 128) / toward_zero(d0 + d1)))
    return [total & 0xFFFFFFFF, pan & 0xFFFFFFFF]


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "two":
            level = Fraction(int(words[1], 16))
            args = [value(int(w, 16)) for w in words[2:5]]
            out = two(level, *args)
        elif words[0] == "milli":
            out = [trunc(toward_zero(value(int(words[1], 16)) * 1000)) & 0xFFFFFFFF]
        else:
            raise SystemExit("unknown command " + words[0])
        print(" ".join("%08x" % w for w in out))


if __name__ == "__main__":
    main()

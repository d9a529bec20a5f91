#!/usr/bin/env python3
"""An independent model of the comparison routines of the parameter comparison panel that read
only their two records: the mark rule (0xFF lower, 0x01 higher, 0x00 equal) over the values each
mark compares, with the EE's single-precision rules (denormal inputs as zero, exact result
truncated toward zero, clamped to the largest finite float, denormal results flushed) computed on
exact fractions.

Usage: 001d1578_compare_model.py ROUTINE SEED COUNT
prints "scale BITS" once, then per case: "case FITTED CANDIDATE MARKS", the two 0xd0-byte records
and the six marks in hex. ROUTINE is the guest address in hex (1d1e80, ...)."""

import random
import struct
import sys
from fractions import Fraction

MAX = Fraction(struct.unpack("<f", struct.pack("<I", 0x7F7FFFFF))[0])


def value(bits):
    """A float pattern as an exact number (a denormal counts as zero); NaN and infinity as None."""
    e = (bits >> 23) & 0xFF
    if e == 0:
        return Fraction(0)
    if e == 0xFF:
        return None
    return Fraction(struct.unpack("<f", struct.pack("<I", bits))[0])


def to_bits(x):
    """An exact result as the EE leaves it: clamped, truncated toward zero, denormals flushed."""
    if x is None:
        return 0
    neg = x < 0
    a = -x if neg else x
    if a >= MAX:
        return (0x80000000 if neg else 0) | 0x7F7FFFFF
    if a < Fraction(2) ** -126:
        return 0x80000000 if neg else 0
    bits = struct.unpack("<I", struct.pack("<f", float(a)))[0]
    while Fraction(struct.unpack("<f", struct.pack("<I", bits))[0]) > a:
        bits -= 1
    while bits < 0x7F7FFFFF and Fraction(struct.unpack("<f", struct.pack("<I", bits + 1))[0]) <= a:
        bits += 1
    return (0x80000000 if neg else 0) | bits


def fadd(a, b):
    va, vb = value(a), value(b)
    return 0 if va is None or vb is None else to_bits(va + vb)


def fmul(a, b):
    va, vb = value(a), value(b)
    return 0 if va is None or vb is None else to_bits(va * vb)


def from_int(n):
    return to_bits(Fraction(n))


def to_int(bits):
    v = value(bits)
    if v is None or abs(v) >= 2 ** 31:
        return 0x7FFFFFFF if not (bits >> 31) else -0x80000000
    return int(v)  # toward zero


def mark(f, c):
    if f is None or c is None:
        return 0
    return 0xFF if c < f else 0x01 if c > f else 0x00


def u16(r, o):
    return r[o] | r[o + 1] << 8


def s16(r, o):
    v = u16(r, o)
    return v - 0x10000 if v & 0x8000 else v


def f32(r, o):
    return r[o] | r[o + 1] << 8 | r[o + 2] << 16 | r[o + 3] << 24


def quarter(r, offs):
    s = sum(s16(r, o) for o in offs)
    return int(s / 4) if s < 0 else s // 4


def marks(routine, f, c, scale):
    fld = lambda o: mark(u16(f, o), u16(c, o))
    summed = lambda x, y: mark(u16(f, x) + u16(f, y), u16(c, x) + u16(c, y))
    if routine == 0x1D1E80:
        scaled = lambda r: value(fadd(fmul(from_int(u16(r, 0x88)), scale), from_int(u16(r, 0x8A))))
        def count(r):
            n = sum(50 if r[0x8F] & b else 10 for b in (1, 2, 4)) + (50 if r[0x8D] else 10)
            return to_int(fadd(f32(r, 0x90), from_int(n)))
        return [fld(0x72), fld(0x74), fld(0x80), summed(0x82, 0x84), mark(scaled(f), scaled(c)),
                mark(count(f), count(c))]
    if routine == 0x1D2140:
        return [fld(0x72), fld(0x74), fld(0x80), summed(0x82, 0x84), fld(0x88), summed(0x8E, 0x92)]
    if routine == 0x1D2778:
        return [fld(0x72), fld(0x74), fld(0x80), summed(0x82, 0x84), fld(0x8A), summed(0x8C, 0x9E)]
    if routine in (0x1D2948, 0x1D2EC0):
        return [fld(0x72), fld(0x74), fld(0x80), fld(0x82), 0, 0]
    if routine == 0x1D2AA0:
        a = lambda r: quarter(r, (0x94, 0xA4, 0xB4, 0xC4))
        b = lambda r: quarter(r, (0x96, 0xA6, 0xB6, 0xC6))
        m3 = lambda r: quarter(r, (0x9C, 0xAC, 0xBC, 0xCC))
        return [fld(0x72), fld(0x74), mark(f[0x82], c[0x82]), mark(m3(f), m3(c)), 0,
                mark(10 * a(f) + 4 * b(f), 10 * a(c) + 4 * b(c))]
    if routine == 0x1D2D48:
        return [fld(0x72), fld(0x80), fld(0x82), fld(0x84), fld(0x86), 0]
    if routine == 0x1D3CC0:
        tf, tc = f[0x80] == 2, c[0x80] == 2
        m2 = summed(0xA0, 0xA2) if tf and tc else fld(0x8A) if not tf and not tc else 0
        def typed(r):
            if r[0x80] == 2:
                return value(fmul(from_int(s16(r, 0xA6) + s16(r, 0xA8)), 0x3F000000))
            return value(fmul(f32(r, 0xAC), 0x41700000))
        return [fld(0x72), fld(0x74), m2, fld(0x82), mark(typed(f), typed(c)), 0]
    raise SystemExit("unknown routine %x" % routine)


U16_VALUES = [0, 1, 2, 3, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF]
FLOATS = [0.0, -0.0, 0.25, 0.5, 0.75, -0.5, 1.0, 1.5, 15.0, 100.25, 3.0e9, 4.0e9, -7.0]


def put16(r, o, v):
    r[o], r[o + 1] = v & 0xFF, (v >> 8) & 0xFF


def put32(r, o, v):
    for i in range(4):
        r[o + i] = (v >> (8 * i)) & 0xFF


def fbits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


# The bytes each routine reads, for the candidate's changes.
USED = {
    0x1D1E80: [0x72, 0x74, 0x80, 0x82, 0x84, 0x88, 0x8A, 0x8D, 0x8F, 0x90],
    0x1D2140: [0x72, 0x74, 0x80, 0x82, 0x84, 0x88, 0x8E, 0x92],
    0x1D2778: [0x72, 0x74, 0x80, 0x82, 0x84, 0x8A, 0x8C, 0x9E],
    0x1D2948: [0x72, 0x74, 0x80, 0x82, 0x84, 0x88],
    0x1D2EC0: [0x72, 0x74, 0x80, 0x82, 0x84, 0x88],
    0x1D2AA0: [0x72, 0x74, 0x82, 0x83, 0x94, 0x96, 0x9C, 0xA4, 0xA6, 0xAC, 0xB4, 0xB6, 0xBC, 0xC4, 0xC6, 0xCC],
    0x1D2D48: [0x72, 0x74, 0x80, 0x82, 0x84, 0x86, 0x88],
    0x1D3CC0: [0x72, 0x74, 0x80, 0x82, 0x8A, 0xA0, 0xA2, 0xA6, 0xA8, 0xAC],
}


def fixture(rng, routine):
    f = bytearray(0xD0)
    for o in range(0x70, 0xD0, 2):
        put16(f, o, rng.choice(U16_VALUES + [rng.randrange(0x10000)]))
    if routine == 0x1D1E80:
        put32(f, 0x90, fbits(rng.choice(FLOATS)))
        f[0x8D] = rng.choice([0, 1, 0x80])
        f[0x8F] = rng.randrange(256)
    if routine == 0x1D3CC0:
        f[0x80] = rng.choice([0, 1, 2, 2, 3])
        put32(f, 0xAC, fbits(rng.choice(FLOATS)))
    c = bytearray(f)
    # The candidate differs from the fitted record in a few fields only, so that equal marks come up.
    for _ in range(rng.randrange(0, 6)):
        o = rng.choice(USED[routine]) + rng.choice([0, 0, 1])
        if routine == 0x1D1E80 and o in (0x90, 0x91, 0x92, 0x93) and rng.random() < 0.5:
            put32(c, 0x90, fbits(rng.choice(FLOATS)))
        elif routine == 0x1D3CC0 and o in (0xAC, 0xAD, 0xAE, 0xAF):
            put32(c, 0xAC, fbits(rng.choice(FLOATS)))
        elif routine == 0x1D3CC0 and o == 0x80:
            c[0x80] = rng.choice([0, 1, 2, 3])
        else:
            c[o] = rng.randrange(256) if rng.random() < 0.5 else (c[o] + rng.choice([1, 255])) & 0xFF
    return bytes(f), bytes(c)


def main():
    routine, seed, count = int(sys.argv[1], 16), int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed * 7919 + routine)
    scale = fbits(rng.choice([0.0, 0.1, 1.5, 2.75, 1000.0]))
    print("scale %08x" % scale)
    for _ in range(count):
        f, c = fixture(rng, routine)
        print("case %s %s %s" % (f.hex(), c.hex(), bytes(marks(routine, f, c, scale)).hex()))


if __name__ == "__main__":
    main()

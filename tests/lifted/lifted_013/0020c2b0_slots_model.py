#!/usr/bin/env python3
"""Independent model of a machine's part list routines, for 0020c2b0_test.cpp, written from the
slot rules: the empty-slot mask, the six slot totals, the slot rule test, the detail total and the
single-part values, over one machine given as its part list, its 14 part records and a small
detail table.

One command per input line, one output line of hex words per command:
  m LIST RECORDS DETAILS   LIST: 14 words as 112 hex digits (little-endian); RECORDS: 14 records
                           of 208 bytes as hex, slot by slot; DETAILS: 8 comma-separated hex
                           values, u16 +26 of detail records 0-7.
Prints: mask, F_0020D168, F_0020D580, F_0020D398, F_0020D5F0, F_0020D6C0 (a2 = 0), F_0020D6C0
(a2 = 1), F_0020D898, F_0020DF60 for slots 0-13, F_0020D200, F_0020D378, F_0020DA38 (a0 = the
a2 = 1 total, 0 when that is 0), F_0020DB28, F_0020DBE0, F_0020DA98 of slot 5's record,
F_0020DB10 of slot 7's record.
"""

import math
import struct
import sys

NONE = -1
FLT_MAX = 3.4028234663852886e38


def u8(r, o):
    return r[o]


def u16(r, o):
    return r[o] | r[o + 1] << 8


def s16(r, o):
    v = u16(r, o)
    return v - 65536 if v >= 32768 else v


def s32(r, o):
    v = struct.unpack_from("<i", r, o)[0]
    return v


def f32(r, o):
    """The float at o, a zero exponent field read as a signed zero."""
    bits = struct.unpack_from("<I", r, o)[0]
    if bits & 0x7F800000 == 0:
        return -0.0 if bits >> 31 else 0.0
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def ee(x):
    """A double result rounded toward zero to single precision, denormals to zero, clamped."""
    if x != x:
        return 0.0
    if x == 0:
        return x
    sign = -1.0 if x < 0 else 1.0
    m, e = math.frexp(abs(x))
    v = math.floor(m * (1 << 24)) / (1 << 24) * 2.0 ** e
    if v > FLT_MAX:
        v = FLT_MAX
    if v < 2.0 ** -126:
        return sign * 0.0
    return sign * v


def to_int(x):
    if x != x or x >= 2.0 ** 31:
        return 0x7FFFFFFF
    if x <= -(2.0 ** 31):
        return -0x80000000
    return int(x)


def wrap(v):
    return v & 0xFFFFFFFF


def model(lst, rec, details):
    L = lambda s: lst[s]
    P = rec
    out = []
    # Empty-slot mask.
    t3 = u8(P[3], 136)
    mask = 0
    for i in (0, 1, 2, 3, 5, 6, 7):
        if L(i) == NONE:
            mask |= 1 << i
    if t3 not in (3, 4) and L(3) != NONE and L(4) == NONE:
        mask |= 0x10
    out.append(mask)

    filled = lambda s: L(s) != NONE
    h = u8(P[2], 136)
    twelve_closed = (L(12) == 15 and L(3) == 23) or (L(12) == 19 and L(3) in (22, 23))
    four_counts = t3 not in (3, 4) and filled(3) and filled(4)

    def counts(s, rules):
        """Whether slot s adds under the named rules."""
        if not filled(s) and s != 4:
            return False
        if s == 4 and "four" in rules:
            return four_counts
        if s == 4:
            return filled(4)
        if s == 11 and "eleven10" in rules:
            return u8(P[10], 128) != 1
        if s == 11 and "eleven11" in rules:
            return u8(P[11], 128) != 1
        if s == 12 and "twelve" in rules and (twelve_closed or h != 0):
            return False
        if s == 13 and "subtype" in rules and h != 0:
            return False
        return True

    out.append(wrap(sum(u16(P[s], 130) + u16(P[s], 132) for s in range(4) if filled(s))))
    out.append(wrap(sum(u16(P[s], 128) for s in range(4) if filled(s))))
    r398 = ("four", "eleven10", "twelve", "subtype")
    out.append(wrap(sum(u16(P[s], 116) for s in range(14) if s != 6 and counts(s, r398))))
    r5f0 = ("twelve", "subtype")
    out.append(wrap(sum(u16(P[s], 114) for s in (2, 9, 12, 13) if counts(s, r5f0))))
    r6c0 = ("eleven11", "twelve", "subtype")
    for with_three in (False, True):
        out.append(wrap(sum(u16(P[s], 114) for s in range(14) if (s != 3 or with_three) and counts(s, r6c0))))
    r898 = ("four", "eleven10")
    out.append(wrap(sum(s32(P[s], 36) for s in range(14) if counts(s, r898))))
    for k in range(14):
        if k == 4:
            out.append(0 if filled(3) and t3 in (3, 4) else 1)
        elif k == 12:
            out.append(0 if twelve_closed else 1)
        else:
            out.append(1)

    # The detail total.
    D = lambda i: details[i]
    total = 0
    for s, off in ((8, 132), (9, 136), (10, 132), (11, 132)):
        if filled(s):
            total += D(u16(P[s], off))
    if filled(12) and not twelve_closed and h == 0:
        total += D(u16(P[12], 132))
    if h == 0 and filled(13):
        total += u16(P[13], 138)
    if h & 1:
        total += D(u16(P[2], 156))
    elif h & 2:
        total += u16(P[2], 166)
    out.append(wrap(total))

    out.append(u16(P[3], 144) + u16(P[3], 146) + u16(P[3], 142))
    divisor = out[6]
    if divisor >= 0x80000000:
        divisor -= 1 << 32
    if divisor == 0:
        out.append(0)
    else:
        x = u16(P[4], 128)
        q = int(x / divisor)
        out.append(wrap(q * 1000))

    qualifies = lambda s: filled(s) and u8(P[s], 129) == 1
    a = f32(P[0], 144)
    b = f32(P[10], 144) if qualifies(10) else 0.0
    c = f32(P[11], 144) if qualifies(11) else 0.0
    pick = max(a, b, c)
    out.append(wrap(to_int(pick)))
    f = u8(P[0], 143)
    base = 100 if (f & 4 or (qualifies(10) and u8(P[10], 156) & 4) or (qualifies(11) and u8(P[11], 156) & 4)) else 50
    out.append(base + (100 if f & 2 else 50))

    k5 = P[5]
    acc = ee(ee(ee(f32(k5, 144) + f32(k5, 160)) + f32(k5, 176)) + f32(k5, 192))
    cc = ee(float(100 * u8(k5, 130)))
    e = ee(cc + acc)
    s = s16(k5, 156) + s16(k5, 204) + s16(k5, 188) + s16(k5, 172)
    g = ee(e - ee(float(10 * s)))
    out.append(wrap(to_int(g)))
    k7 = P[7]
    out.append(wrap(((u16(k7, 128) + u16(k7, 130)) >> 1) - 3617))
    return out


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] != "m":
            sys.exit("unknown command " + f[0])
        words = struct.unpack("<14i", bytes.fromhex(f[1]))
        raw = bytes.fromhex(f[2])
        assert len(raw) == 14 * 208
        records = [raw[208 * s:208 * (s + 1)] for s in range(14)]
        details = [int(v, 16) for v in f[3].split(",")]
        print(" ".join("%x" % v for v in model(list(words), records, details)))


main()

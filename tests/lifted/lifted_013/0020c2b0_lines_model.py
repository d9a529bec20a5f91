#!/usr/bin/env python3
"""Independent model of the parameter row formatters, for 0020c2b0_lines_test.cpp, written from
the formatters' line tables: for one fixture (the fifteen part record pairs, a separate part
record, four detail records, four object floats, the name records' keys and the three scale
factors) the text each formatter prints on each line as its callers run it (line 0, 1, 2 ...
until it answers 0, or line 5).

One command per input line:
  c PAIRS OTHER DETAILS FLOATS N16 N23 SCALES
    PAIRS: the 4896 bytes from 0x4219a0 as hex; OTHER: the 208-byte record at 0x1c30000 as hex;
    DETAILS: the four 128-byte detail records as hex; FLOATS: the four descriptor floats' bit
    patterns, comma-separated hex; N16, N23: the name records keyed 16 and 23; SCALES: the
    floats at 0x43ff7c, 0x43ff80, 0x43ff84, comma-separated hex.
For every formatter (in the order of ROUTINES), every side (0, 1) and both part records (0: the
side's entry of the kind's pair, 1: the other record), one output line per line index:
  address t0 side record line v0 then the characters of the printed text (none when v0 is 0).
"""

import math
import struct
import sys

FORMAT = "[%5d]"   # the fixture's text at 0x440cf8
ZERO_LINE = "zero"  # the fixture's 0x440d00 ("%s") with the text at 0x440d08
PAIRS = 0x4219A0
OTHER = 0x1C30000
FLT_MAX = 3.4028234663852886e38

# formatter, t0, part kind (the pair of the side's entry), line count (the end line's index)
ROUTINES = [
    (0x20F360, 0, 0), (0x20F528, 0, 1), (0x20F648, 0, 2), (0x20F748, 0, 2), (0x20F8D8, 0, 2),
    (0x20F258, 0, 3), (0x20F188, 0, 4), (0x20EF98, 0, 5), (0x20EE78, 0, 6), (0x20EDA8, 0, 7),
    (0x20EBC0, 0, 8), (0x20E9E8, 0, 9), (0x20E848, 0, 9), (0x20E778, 0, 9),
    (0x20E408, 0x4226A0, 10), (0x20E408, 0x4227E0, 11), (0x20E688, 0x4226A0, 10), (0x20E700, 0x4227E0, 11),
    (0x20E4E8, 0x4226A0, 10), (0x20E4E8, 0x4227E0, 11), (0x20E230, 0, 12), (0x20E108, 0, 13),
    (0x20DFF8, 0, 13), (0x20FA08, 0, 14),
]
PAIR = [0x4219A0, 0x421AE0, 0x421C40, 0x421DC0, 0x421F60, 0x422080, 0x422220, 0x422340, 0x422460,
        0x422580, 0x4226A0, 0x4227E0, 0x422920, 0x422A40, 0x422BA0]
SIZE = [160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176, 144]


class Memory:
    def __init__(self, pairs, other, details, floats):
        self.pairs, self.other, self.details, self.floats = pairs, other, details, floats

    def byte(self, a):
        if PAIRS <= a < PAIRS + len(self.pairs):
            return self.pairs[a - PAIRS]
        if OTHER <= a < OTHER + len(self.other):
            return self.other[a - OTHER]
        if DETAIL <= a < DETAIL + len(self.details):
            return self.details[a - DETAIL]
        raise KeyError(hex(a))

    def u8(self, a):
        return self.byte(a)

    def u16(self, a):
        return self.byte(a) | self.byte(a + 1) << 8

    def s16(self, a):
        v = self.u16(a)
        return v - 65536 if v >= 32768 else v

    def bits(self, a):
        return self.u16(a) | self.u16(a + 2) << 16


DETAIL = 0x1C40000


def value_of(bits):
    """A float's value, a zero exponent field read as a signed zero."""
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


def to_int(x, negative=False):
    if x != x:
        return -0x80000000 if negative else 0x7FFFFFFF
    if x >= 2.0 ** 31:
        return 0x7FFFFFFF
    if x <= -(2.0 ** 31):
        return -0x80000000
    return int(x)


def int_of_bits(bits):
    return to_int(value_of(bits), bits >> 31 == 1)


def s32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def quarter(x):
    return (x + 3 if x < 0 else x) >> 2


def lines(m, routine, t0, side, a2, n16, n23, scales):
    """The lines of one formatter: a list of (v0, text) for line 0, 1 ... as the callers run it."""
    num = lambda v: (1, FORMAT % s32(v))
    name = lambda i: (1, "N%d" % i)
    entry = lambda kind: PAIR[kind] + SIZE[kind] * side
    detail = lambda index: DETAIL + 128 * index
    def object_float(d):
        return int_of_bits(m.floats[m.u8(d + 1)])
    def flag_name(d, test_zero):
        flag = (m.u16(d + 24) & 0x10) != 0 and not (test_zero and d == 0)
        return name(n16 if flag else n16 + 1)
    base = [num(m.u16(a2 + 114)), num(m.u16(a2 + 116))]
    END = (0, "")
    if routine in (0x20F360, 0x20F528):
        k = entry(0) if routine == 0x20F360 else entry(1)
        out = base + [num(m.u16(a2 + 128)), num(m.u16(a2 + 132) + m.u16(a2 + 130))]
        if routine == 0x20F360:
            out.append(num(to_int(ee(ee(float(m.u16(k + 136)) * value_of(scales[1])) + float(m.u16(k + 138))))))
            flags = (50 if m.u8(k + 141) else 10) + sum(50 if m.u8(k + 143) >> b & 1 else 10 for b in range(3))
            out.append(num(to_int(ee(value_of(m.bits(k + 144)) + float(flags)))))
        else:
            out.append(num(m.u16(k + 136)))
            out.append(num(to_int(ee(float(m.u16(k + 146) + m.u16(k + 142)) * value_of(scales[2])))))
        return out
    if routine in (0x20F648, 0x20F748, 0x20F8D8):
        k = entry(2)
        out = base + [num(m.u16(a2 + 128))]
        if routine == 0x20F648:
            out += [num(m.u16(a2 + 132) + m.u16(a2 + 130)), num(m.u16(k + 138)), num(m.u16(k + 142))]
        elif routine == 0x20F748:
            d = detail(m.u16(k + 156))
            out += [num(m.u16(d + 26)), num(m.u16(d + 4)), flag_name(d, True)]
        else:
            out += [num(m.u16(k + 166)), num(int_of_bits(m.bits(k + 188))), num(384120 // m.u16(k + 158))]
        return out
    if routine == 0x20F258:
        r = entry(3)
        return base + [num(m.u16(a2 + 128)), num(m.u16(a2 + 132) + m.u16(a2 + 130)), num(m.u16(r + 138)),
                       num(m.u16(r + 158) + m.u16(r + 140))]
    if routine in (0x20F188, 0x20EDA8):
        r = entry(4 if routine == 0x20F188 else 7)
        return base + [num(m.u16(r + 128)), num(m.u16(r + 130)), END]
    if routine == 0x20EF98:
        r = entry(5)
        q3 = quarter(m.s16(r + 156) + m.s16(r + 172) + m.s16(r + 188) + m.s16(r + 204))
        s1 = sum(m.s16(r + g + 4) for g in (144, 160, 176, 192))
        s2 = sum(m.s16(r + g + 6) for g in (144, 160, 176, 192))
        return base + [num(m.u8(r + 130)), num(q3), name(n23 + m.u8(r + 128)), num(10 * quarter(s1) + 4 * quarter(s2))]
    if routine == 0x20EE78:
        r = entry(6)
        return [num(m.u16(a2 + 114))] + [num(m.u16(r + o)) for o in (128, 130, 132, 134)] + [END]
    if routine in (0x20EBC0, 0x20E9E8):
        k = entry(8 if routine == 0x20EBC0 else 9)
        d = detail(m.u16(k + (132 if routine == 0x20EBC0 else 136)))
        v = m.u16(d + 26)
        line2 = (1, ZERO_LINE) if routine == 0x20EBC0 and v == 0 else num(v)
        return base + [line2, num(m.u16(d + 4)), flag_name(d, True), num(object_float(d))]
    if routine == 0x20E848:
        k = entry(9)
        d = detail(m.u16(k + 136))
        return base + [num(m.u16(d + 4)), flag_name(d, True), num(m.s16(k + 142)), num(m.u8(k + 138))]
    if routine == 0x20E778:
        k = entry(9)
        return base + [num(m.u16(k + 130)), num(m.u16(k + 132)), END]
    if routine == 0x20E408:
        r = t0 + 160 * side
        f = m.u8(r + 156)
        tally = (100 if f & 2 else 10) + (100 if f & 4 else 10)
        return base + [num(tally), num(to_int(ee(value_of(m.bits(r + 144)) * value_of(scales[0])))), END]
    if routine in (0x20E688, 0x20E700):
        return base + [END]
    if routine in (0x20E4E8, 0x20E230):
        r = t0 + 160 * side if routine == 0x20E4E8 else entry(12)
        d = detail(m.u16(r + 132))
        return base + [num(m.u16(d + 26)), num(m.u16(d + 4)), flag_name(d, routine == 0x20E230),
                       num(object_float(d))]
    if routine in (0x20E108, 0x20DFF8):
        r = entry(13)
        if routine == 0x20E108:
            x = m.s16(r + 168) + m.s16(r + 166)
            return base + [num(m.u16(r + 162) + m.u16(r + 160)), num(m.u16(r + 130)),
                           num(to_int(ee(float(x) * 0.5))), END]
        c = int_of_bits(m.bits(r + 172))
        return base + [num(m.u16(r + 138)), num(m.u16(r + 130)), num(15 * c), END]
    if routine == 0x20FA08:
        return [num(m.u8(entry(14) + 128)), END]
    raise ValueError(hex(routine))


def main():
    for text in sys.stdin:
        f = text.split()
        if not f:
            continue
        if f[0] != "c":
            sys.exit("unknown command " + f[0])
        pairs, other, details = bytes.fromhex(f[1]), bytes.fromhex(f[2]), bytes.fromhex(f[3])
        floats = [int(v, 16) for v in f[4].split(",")]
        n16, n23 = int(f[5]), int(f[6])
        scales = [int(v, 16) for v in f[7].split(",")]
        m = Memory(pairs, other, details, floats)
        for routine, t0, kind in ROUTINES:
            for side in (0, 1):
                for record in (0, 1):
                    a2 = PAIR[kind] + SIZE[kind] * side if record == 0 else OTHER
                    out = lines(m, routine, t0, side, a2, n16, n23, scales)[:6]
                    for line, (v0, printed) in enumerate(out):
                        words = [routine, t0, side, record, line, v0] + [ord(ch) for ch in printed]
                        print(" ".join("%x" % w for w in words))


main()

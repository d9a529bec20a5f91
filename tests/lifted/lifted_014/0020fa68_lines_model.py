#!/usr/bin/env python3
"""Independent model of the parameter text formatters of the second parameter list, for
0020fa68_lines_test.cpp, written from the formatters' body lists: for one fixture (the category
tables, a separate record, and the name records that carry the keys looked up) the text each
formatter writes on each line, its jump table holding its bodies in address order.

One command per input line:
  c TABLES OTHER KEYS PARTS FLOATS
    TABLES: the 4896 bytes of the fifteen category tables from 0x4219a0 as hex; OTHER: the
    176-byte record at 0x1c30000 as hex; KEYS: key=record pairs, comma-separated (decimal), the
    first name record carrying each key looked up (a key not listed: no record has it); PARTS:
    the four 128-byte part records at 0x1c40000 (the table's base) as hex; FLOATS: the floats at
    +40 of the object descriptors 0-3 (at 0x1c50000, 256 bytes each), comma-separated hex bits.
For every formatter (in the order of ROUTINES, the formatters of categories 10 and 11 once with
each table in t0), every side (0, 1) and both category records (0: the side's own record, 1: the
other one), one output line per line index from 0 until the formatter answers 0 or line 19:
  address side record line v0 then the characters of the text (none when v0 is 0).
"""

import struct
import sys

FORMAT = "[%5d]"  # the fixture's text at 0x440cf8
TABLES = 0x4219A0
OTHER = 0x1C30000
CODE0, CODE13, CODE14 = 0x4219A0, 0x422A40, 0x422BA0
CODE1, CODE2 = 0x421AE0, 0x421C40
CODE3, CODE4, CODE5, CODE6, CODE7, CODE8 = 0x421DC0, 0x421F60, 0x422080, 0x422220, 0x422340, 0x422460
CODE9, CODE10, CODE11 = 0x422580, 0x4226A0, 0x4227E0
# The table-driven formatters of categories 10 and 11, run with t0 = each table.
WITH_T0 = [0x210338, 0x210518, 0x210938, 0x210A68]
CODE12 = 0x422920
ROUTINES = [0x20FEC0, 0x210338, 0x210518, 0x210938, 0x210A68, 0x20FA68, 0x20FC88, 0x210B88, 0x210CE8, 0x2110B0,
            0x2114A8, 0x211918, 0x211A30, 0x211BA0, 0x211EE8, 0x212048, 0x2122E0, 0x212710, 0x212950, 0x212B10,
            0x212F38, 0x2131A8]
OWN = {0x20FEC0: (CODE12, 144), 0x20FA68: (CODE13, 176), 0x20FC88: (CODE13, 176), 0x210B88: (CODE9, 144),
       0x210CE8: (CODE9, 144), 0x2110B0: (CODE9, 144), 0x2114A8: (CODE8, 144), 0x211918: (CODE7, 144),
       0x211A30: (CODE6, 144), 0x211BA0: (CODE5, 208), 0x211EE8: (CODE4, 144), 0x212048: (CODE3, 208),
       0x2122E0: (CODE0, 160), 0x212710: (CODE1, 176),
       0x212950: (CODE2, 192), 0x212B10: (CODE2, 192), 0x212F38: (CODE2, 192), 0x2131A8: (0, 0)}
PLACEHOLDER = "%s" % "none"  # the fixture's 0x440d00 ("%s") with the text at 0x440d08
TEXT_ON, TEXT_OFF = "%s" % "on", "%s" % "off"  # 0x440d00 with the texts at 0x440d10 and 0x440d18


PARTS = 0x1C40000


class Memory:
    def __init__(self, tables, other, parts=b""):
        self.tables, self.other, self.parts = tables, other, parts

    def byte(self, a):
        if PARTS <= a < PARTS + len(self.parts):
            return self.parts[a - PARTS]
        if TABLES <= a < TABLES + len(self.tables):
            return self.tables[a - TABLES]
        if OTHER <= a < OTHER + len(self.other):
            return self.other[a - OTHER]
        raise KeyError(hex(a))

    def u8(self, a):
        return self.byte(a)

    def s8(self, a):
        v = self.byte(a)
        return v - 256 if v >= 128 else v

    def u16(self, a):
        return self.byte(a) | self.byte(a + 1) << 8

    def s16(self, a):
        v = self.u16(a)
        return v - 65536 if v >= 32768 else v

    def u32(self, a):
        return self.u16(a) | self.u16(a + 2) << 16


def s32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >> 31 else x


def cvt_w(bits):
    """The EE's cvt.w.s: truncation, saturation by sign beyond 2^31, zero for denormals."""
    exponent = (bits >> 23) & 0xFF
    if exponent > 157:
        return -(1 << 31) if bits >> 31 else (1 << 31) - 1
    if exponent == 0:
        return 0
    return int(struct.unpack("<f", struct.pack("<I", bits))[0])


FLT_MAX = 3.4028234663852886e38


def operand(bits):
    """A float operand as the EE's primitives read it: a zero exponent field is a signed zero."""
    if bits & 0x7F800000 == 0:
        return -0.0 if bits >> 31 else 0.0
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def single(x):
    """A double result brought to the EE's single: NaN +0, clamped, toward zero, no denormals."""
    if x != x:
        return 0
    if abs(x) > FLT_MAX:
        return 0xFF7FFFFF if x < 0 else 0x7F7FFFFF
    bits = struct.unpack("<I", struct.pack("<f", x))[0]
    if abs(struct.unpack("<f", struct.pack("<I", bits))[0]) > abs(x):
        bits -= 1
    if bits & 0x7F800000 == 0:
        return bits & 0x80000000
    return bits


def ee_add(a, b):
    return single(operand(a) + operand(b))


def ee_mul(a, b):
    return single(operand(a) * operand(b))


def quarter(x):
    return trunc_div(s32(x), 4)


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def name(index):
    return "N%d" % (index & 0xFFFFFFFF)


def number(v):
    return FORMAT % s32(v)


def bit(byte, n):
    return (byte >> n) & 1


def lines(routine, m, side, a2, keys, floats=(), t0=0):
    """The texts of the bodies in the jump table's order (None: the end body)."""
    look = lambda key: keys.get(key, 0)
    look7, look9 = look(7), look(9)
    r = CODE13 + 176 * side
    if routine == 0x210338:
        r = t0 + 160 * side
        b = m.u8(r + 156)
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + m.u16(r + 130)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            name(look(13) + bit(b, 4)),
            name(look(13) + bit(b, 2)),
            number(cvt_w(m.u32(r + 144))),
            name(look(14) + m.u8(r + 157)),
            name(look(13) + bit(b, 3)),
            None,
        ]
    if routine in (0x210938, 0x210A68):
        r = t0 + 160 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + m.u16(r + 130)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.s16(r + 134) if routine == 0x210938 else 999),
            None,
        ]
    if routine in (0x210518, 0x20FEC0):
        # The table holds every body but the absent-value body (0x2108ec, 0x2102f4), which the
        # others reach.
        t = t0 + 160 * side if routine == 0x210518 else CODE12 + 144 * side
        p = PARTS + 128 * m.u16(t + 132)
        flag = p != 0 and m.u16(p + 24) & 0x10
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + m.u16(t + 130)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            name(look(15) + m.u8(p + 8)),
            number(m.u16(p + 26)),
            number(m.u16(p + 4)),
            name(look(16) + (0 if flag else 1)),
            number(m.u16(p + 6)) if flag else PLACEHOLDER,
            number(m.u16(p + 28)),
            number(cvt_w(floats[m.u8(p + 1)])),
            number(m.u8(p + 10)),
            PLACEHOLDER if flag else number(m.u16(p + 6)),
            number(m.u8(p + 16)),
            number(m.u8(p + 17)) if m.u8(p + 17) else PLACEHOLDER,
            None,
        ]
    if routine == 0x210B88:
        t = CODE9 + 144 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + 39 + (1 if m.u8(t + 128) else 0)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(t + 130)),
            number(m.u16(t + 132)),
            None,
        ]
    if routine == 0x210CE8:
        t = CODE9 + 144 * side
        p = PARTS + 128 * m.u16(t + 136)
        flag = p != 0 and m.u16(p + 24) & 0x10
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + (42 if m.u8(t + 128) == 3 else 43)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(p + 4)),
            name(look(16) + (0 if flag else 1)),
            number(m.u16(p + 6)) if flag else PLACEHOLDER,
            number(m.u16(p + 28)),
            number(m.s16(t + 142)),
            number(m.u8(t + 138)),
            PLACEHOLDER if flag else number(m.u16(p + 6)),
            number(m.u8(p + 16)),
            number(m.u8(p + 17)) if m.u8(p + 17) else PLACEHOLDER,
            None,
        ]
    if routine == 0x2110B0:
        t = CODE9 + 144 * side
        p = PARTS + 128 * m.u16(t + 136)
        flag = p != 0 and m.u16(p + 24) & 0x10
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + 41),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(p + 26)),
            number(m.u16(p + 4)),
            name(look(16) + (0 if flag else 1)),
            number(m.u16(p + 6)) if flag else PLACEHOLDER,
            number(m.u16(p + 28)),
            number(cvt_w(floats[m.u8(p + 1)])),
            PLACEHOLDER if flag else number(m.u16(p + 6)),
            number(m.u8(p + 12)),
            number(m.u8(p + 16)),
            number(m.u8(p + 17)) if m.u8(p + 17) else PLACEHOLDER,
            None,
        ]
    if routine == 0x2114A8:
        t = CODE8 + 144 * side
        p = PARTS + 128 * m.u16(t + 132)
        flag = p != 0 and m.u16(p + 24) & 0x10
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + m.u16(t + 130)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            name(look(15) + m.u8(p + 8)),
            number(m.u16(p + 26)) if m.u16(p + 26) else PLACEHOLDER,
            number(m.u16(p + 4)),
            name(look(16) + (0 if flag else 1)),
            number(m.u16(p + 6)) if flag else PLACEHOLDER,
            number(m.u16(p + 28)),
            number(cvt_w(floats[m.u8(p + 1)])),
            number(m.u8(p + 10)),
            PLACEHOLDER if flag else number(m.u16(p + 6)),
            number(m.u8(p + 16)),
            number(m.u8(p + 17)) if m.u8(p + 17) else PLACEHOLDER,
            None,
        ]
    if routine == 0x211918:
        t = CODE7 + 144 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(t + 128)),
            number(m.u16(t + 130)),
            None,
        ]
    if routine == 0x211A30:
        t = CODE6 + 144 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(t + 128)),
            number(m.u16(t + 130)),
            number(m.u16(t + 132)),
            number(m.u16(t + 134)),
            None,
        ]
    if routine == 0x211BA0:
        t = CODE5 + 208 * side
        groups = [t + 144 + 16 * k for k in range(4)]
        total = m.u32(groups[0])
        for g in groups[1:]:
            total = ee_add(total, m.u32(g))
        a = quarter(sum(m.s16(g + 4) for g in groups))
        b = quarter(sum(m.s16(g + 6) for g in groups))
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u8(t + 130)),
            number(quarter(sum(m.s16(g + 12) for g in groups))),
            TEXT_ON if m.u8(t + 129) else TEXT_OFF,
            name(look(17) + m.u8(t + 128)),
            number(cvt_w(ee_mul(total, 0x3E800000))),
            number(10 * a + 4 * b),
            number(m.u8(t + 132)),
            number(m.u8(t + 131)),
            None,
        ]
    if routine == 0x211EE8:
        t = CODE4 + 144 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(t + 128)),
            number(m.u16(t + 130)),
            number(trunc_div(3841200, m.u16(t + 130))),
            None,
        ]
    if routine == 0x212048:
        t = CODE3 + 208 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            number(m.u16(a2 + 130)),
            number(m.u16(a2 + 132)),
            number(m.u16(t + 138)),
            number(m.u16(t + 140)),
            number(m.u16(t + 144)),
            number(m.u16(t + 146)),
            number(4 * m.u16(t + 158)),
            number(m.u16(t + 150)),
            name(look(13) + (0 if m.u8(t + 136) in (3, 4) else 1)),
            number(m.u16(t + 142)),
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x212950:
        t = CODE2 + 192 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            number(m.u16(a2 + 130)),
            number(m.u16(a2 + 132)),
            name(look(13) + bit(m.u8(t + 137), 0)),
            number(m.u16(t + 138)),
            number(m.u16(t + 142)),
            number(m.u16(t + 144)),
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x212B10:
        t = CODE2 + 192 * side
        p = PARTS + 128 * m.u16(t + 156)
        flag = p != 0 and m.u16(p + 24) & 0x10
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            name(look(15) + m.u8(p + 8)),
            number(m.u16(p + 26)),
            number(m.u16(p + 4)),
            name(look(16) + (0 if flag else 1)),
            number(m.u16(p + 6)) if flag else PLACEHOLDER,
            number(m.u16(p + 28)),
            number(cvt_w(floats[m.u8(p + 1)])),
            number(m.u8(p + 10)),
            number(m.u8(p + 16)),
            PLACEHOLDER if flag else number(m.u16(p + 6)),
            name(look(13) + bit(m.u8(t + 137), 0)),
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x212F38:
        t = CODE2 + 192 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            number(m.u16(t + 166)),
            number(m.u16(t + 160)),
            number(cvt_w(m.u32(t + 188))),
            number(m.u16(t + 158)),
            number(m.u16(t + 168)),
            name(look(13) + bit(m.u8(t + 137), 0)),
            number(m.u16(t + 138)),
            number(m.u16(t + 142)),
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x212710:
        t = CODE1 + 176 * side
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            number(m.u16(a2 + 130)),
            number(m.u16(a2 + 132)),
            number(m.u16(t + 136)),
            number(m.u8(t + 161)),
            number(m.s16(t + 162)),
            number(m.u8(t + 140)),
            number(m.u16(t + 142)),
            number(m.u16(t + 144)),
            number(m.u16(t + 156)),
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x2122E0:
        t = CODE0 + 160 * side
        flags = m.u8(t + 143)
        present = bit(flags, 0)
        b141 = m.u8(t + 141)
        return [
            name(look9 + m.s8(a2 + 40)),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(a2 + 128)),
            number(m.u16(a2 + 130)),
            number(m.u16(a2 + 132)),
            name(look(10) + (m.u8(t + 140) & 0xF)),
            name(look(11) + ((m.u32(t + 140) >> 4) & 1)),
            number(m.u16(t + 136)),
            number(m.u16(t + 138)),
            number(m.u8(t + 142)),
            name(look(12) + (2 if b141 & 1 else 0) + bit(b141, 1)),
            name(look(13) + bit(flags, 1)),
            name(look(13) + bit(flags, 2)),
            number(m.u16(t + 154)),
            name(look(13) + bit(flags, 0)),
            number(cvt_w(m.u32(t + 144))) if present else PLACEHOLDER,
            name(look(14) + m.u8(t + 157)) if present else PLACEHOLDER,
            number(m.u16(t + 152)) if present else PLACEHOLDER,
            number(m.u16(a2 + 134)),
            None,
        ]
    if routine == 0x20FA68:
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + 15),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(r + 130)),
            number(m.u16(r + 138)),
            number(m.u16(r + 140)),
            number(m.u16(r + 132)),
            number(cvt_w(m.u32(r + 172)) * 15),
            number(trunc_div(384120, m.u16(r + 130))),
            None,
        ]
    if routine == 0x20FC88:
        return [
            name(look9 + m.s8(a2 + 40)),
            name(look7 + 16),
            number(m.u16(a2 + 114)),
            number(m.u16(a2 + 116)),
            number(m.u16(r + 130)),
            number(m.u16(r + 132)),
            number(m.u16(r + 160)),
            number(m.u16(r + 162)),
            number(trunc_div(m.s16(r + 168) + m.s16(r + 166), 2)),
            number(trunc_div(384120, m.u16(r + 130))),
            None,
        ]
    return [number(m.u8(CODE14 + 144 * side + 128)), None]


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        tables, other = bytes.fromhex(words[1]), bytes.fromhex(words[2])
        keys = {int(k): int(n) for k, n in (pair.split("=") for pair in words[3].split(","))}
        parts = bytes.fromhex(words[4])
        floats = [int(x, 16) for x in words[5].split(",")]
        m = Memory(tables, other, parts)
        runs = []
        for routine in ROUTINES:
            runs += [(routine, t0) for t0 in (CODE10, CODE11)] if routine in WITH_T0 else [(routine, 0)]
        for routine, t0 in runs:
            for side in (0, 1):
                for record in (0, 1):
                    table, size = (t0, 160) if t0 else OWN[routine]
                    a2 = table + size * side if record == 0 else OTHER
                    for index, text in enumerate(lines(routine, m, side, a2, keys, floats, t0)):
                        if index == 20:
                            break
                        out = ["%x" % routine, "%x" % side, "%x" % record, "%x" % index]
                        if text is None:
                            print(" ".join(out + ["0"]))
                            break
                        print(" ".join(out + ["1"] + ["%x" % ord(ch) for ch in text]))


if __name__ == "__main__":
    main()

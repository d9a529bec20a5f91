#!/usr/bin/env python3
"""Independent model of the parameter text formatters of the second parameter list, for
0020fa68_lines_test.cpp, written from the formatters' body lists: for one fixture (the category
tables of codes 13 and 14, a separate record, and the name records that carry keys 7 and 9) the
text each formatter writes on each line, its jump table holding its bodies in address order.

One command per input line:
  c TABLES OTHER N7 N9
    TABLES: the 640 bytes from 0x422a40 (two 176-byte records of code 13, two 144-byte records of
    code 14) as hex; OTHER: the 176-byte record at 0x1c30000 as hex; N7, N9: the name records
    keyed 7 and 9 (decimal; -1: no record has the key).
For every formatter (in the order of ROUTINES), every side (0, 1) and both category records (0:
the side's own record, 1: the other one), one output line per line index from 0 until the
formatter answers 0:
  address side record line v0 then the characters of the text (none when v0 is 0).
"""

import struct
import sys

FORMAT = "[%5d]"  # the fixture's text at 0x440cf8
TABLES = 0x422A40
OTHER = 0x1C30000
CODE13, CODE14 = 0x422A40, 0x422BA0
ROUTINES = [0x20FA68, 0x20FC88, 0x2131A8]


class Memory:
    def __init__(self, tables, other):
        self.tables, self.other = tables, other

    def byte(self, a):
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


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def name(index):
    return "N%d" % (index & 0xFFFFFFFF)


def number(v):
    return FORMAT % s32(v)


def lines(routine, m, side, a2, n7, n9):
    """The texts of the bodies in address order (None: the end body)."""
    look7 = max(n7, 0)
    look9 = max(n9, 0)
    r = CODE13 + 176 * side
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
        n7, n9 = int(words[3]), int(words[4])
        m = Memory(tables, other)
        for routine in ROUTINES:
            for side in (0, 1):
                for record in (0, 1):
                    own = (CODE13 + 176 * side) if routine != 0x2131A8 else 0
                    a2 = own if record == 0 else OTHER
                    for index, text in enumerate(lines(routine, m, side, a2, n7, n9)):
                        out = ["%x" % routine, "%x" % side, "%x" % record, "%x" % index]
                        if text is None:
                            print(" ".join(out + ["0"]))
                            break
                        print(" ".join(out + ["1"] + ["%x" % ord(ch) for ch in text]))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""What the menu exit work 0x1e5a28 leaves in the two machine records, in menu data set 1 and in
the byte row 0x3b8f10, from the guest memory it starts on: an independent model of its copies
(the record heads from the part rows, the whole sub-records at their offsets, the byte rows, the
value-1 take-over with its slot copy pairs and block 11, the value-4 rebuild from set 1).

Each input line: <dump file> <menu result word> <F_0020D898's result>, all but the file in hex.
The dump holds regions back to back, each a little-endian address word, a length word and the
bytes. Prints four lines of little-endian hex words: MachineRecord 0, MachineRecord 1, menu data
set 1 and the 16 bytes from 0x3b8f10."""
import struct
import sys

RECORD0, RECORD1, RECORD_SIZE = 0x2B93F0, 0x2BA670, 4736
SET0, SET1, SET_SIZE = 0x409F10, 0x414390, 0xA480
# Sub-record k of a MachineRecord: offset, size.
SUB_RECORDS = [(0x80, 160), (0x120, 176), (0x1D0, 192), (0x290, 208), (0x360, 144), (0x3F0, 208), (0x4C0, 144),
               (0x550, 144), (0x5E0, 144), (0x670, 144), (0x700, 160), (0x7A0, 160), (0x840, 144), (0x8D0, 176)]


class Memory:
    def __init__(self, path):
        data = open(path, "rb").read()
        self.regions = []
        i = 0
        while i < len(data):
            a, n = struct.unpack_from("<II", data, i)
            self.regions.append((a, bytearray(data[i + 8:i + 8 + n])))
            i += 8 + n

    def _at(self, a):
        for base, b in self.regions:
            if base <= a < base + len(b):
                return b, a - base
        raise KeyError(hex(a))

    def u8(self, a):
        b, i = self._at(a)
        return b[i]

    def put8(self, a, v):
        b, i = self._at(a)
        b[i] = v & 0xFF

    def u16(self, a):
        return self.u8(a) | self.u8(a + 1) << 8

    def u32(self, a):
        return self.u16(a) | self.u16(a + 2) << 16

    def put16(self, a, v):
        self.put8(a, v)
        self.put8(a + 1, v >> 8)

    def put32(self, a, v):
        self.put16(a, v)
        self.put16(a + 2, v >> 16)

    def copy(self, src, dst, n):
        data = [self.u8(src + i) for i in range(n)]
        for i, v in enumerate(data):
            self.put8(dst + i, v)

    def words(self, a, n):
        return [self.u32(a + 4 * i) for i in range(n // 4)]


def s8(v):
    return v - 256 if v >= 128 else v


def s16(v):
    return v - 65536 if v >= 32768 else v


def head(m, record, rows, index):
    row = rows + 60 * s8(m.u8(index))
    for k in range(14):
        m.put16(record + 2 * k, m.u16(row + 4 * k) + 1)
    m.put32(record + 0x1C, m.u32(row + 56))
    m.put16(record + 0x20, m.u8(index + 1) + 1)


def byte_rows(m, record, source):
    for r in range(4):
        for i in range(15):
            m.put8(record + 0x24 + 16 * r + i, m.u8(source + 64 * r + 4 * i))


def run(m, result, cost):
    head(m, RECORD0, 0x411F10, 0x41434A)
    m.put32(RECORD0 + 0x64, cost)
    for off, size in SUB_RECORDS:
        m.copy(0x4122E0 + off, RECORD0 + off, size)
    byte_rows(m, RECORD0, 0x412CF0 + 768 * s8(m.u8(0x41434A)))
    if result == 1:
        m.put8(0x41E7CA, 0)
        h = m.u16(0x440F6C)
        for i in range(14):
            x = s16(m.u16(0x427DF8 + 2 * i))
            q = abs(x) % 100 * (1 if x >= 0 else -1)
            m.put32(0x41C390 + 4 * i, q & 0xFFFFFFFF)
            m.put16(RECORD1 + 2 * i, (q + 1) & 0xFFFF)
        m.put16(0x3B8F16, m.u8(0x427E6F))
        m.put32(RECORD1 + 0x1C, m.u16(0x427E14))
        m.put16(RECORD1 + 0x20, h + 1)
        for k, (off, size) in enumerate(SUB_RECORDS):
            p = m.u32(0x427F38 + 4 * k)
            if p == 0:
                continue
            q = m.u32(0x41E7CC + 4 * k)
            m.copy(p, RECORD1 + off, size)
            m.copy(RECORD1 + off, q, size)
        if m.u8(0x41CEE0):
            m.put32(0x41C3BC, m.u32(0x41C3B8))
            m.copy(0x41CE60, 0x41CF00, 160)
    elif result == 4:
        head(m, RECORD1, 0x41C390, 0x41E7CA)
        for off, size in SUB_RECORDS:
            m.copy(0x41C760 + off, RECORD1 + off, size)
        byte_rows(m, RECORD1, SET0 + 0x13260)


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        path, result, cost = line.split()
        m = Memory(path)
        result = int(result, 16)
        run(m, result - (1 << 32) if result >= 1 << 31 else result, int(cost, 16))
        for a, n in ((RECORD0, RECORD_SIZE), (RECORD1, RECORD_SIZE), (SET1, SET_SIZE), (0x3B8F10, 16)):
            print(" ".join("%08x" % w for w in m.words(a, n)))


main()

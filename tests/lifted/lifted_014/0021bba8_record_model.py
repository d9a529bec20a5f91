"""Independent model of the state record list screen 4's set-up leaves: from one input line
"L k m r marksA marksB" (decimal L, k, m, r; hex 64-bit masks of the positions that the two flag
tables mark in the category's row, bit q = position q) it prints one line per field written,
"offset bytes value" in hex (offset into the record; 1, 2 or 4 bytes). Bytes not printed keep
what the heap block held. Values come from the record's field tables."""
import struct
import sys

import numpy as np


def f(v):
    return struct.unpack("<I", struct.pack("<f", float(np.float32(v))))[0]


def out(off, size, value):
    print("%x %x %x" % (off, size, value & ((1 << (8 * size)) - 1)))


M1 = 0xFFFFFFFF

for line in sys.stdin:
    t = line.split()
    if not t:
        continue
    L, k, m, r = (int(x) for x in t[:4])
    ma, mb = int(t[4], 16), int(t[5], 16)
    c = L + 1 if L >= 11 else L
    marked = [q for q in range(64) if (ma >> q) & 1 or (mb >> q) & 1]
    n = len(marked)

    def window(e, left, top, right, bottom, inset, c3, c4, w56, w60, w72, b76):
        base = 80 * e
        vals = [(0, left), (4, top), (8, right), (12, bottom), (16, inset), (20, inset), (24, 5.0),
                (28, 50.0), (32, c3[0]), (36, c3[1]), (40, c3[2]), (44, 128.0), (48, c4[0]), (52, c4[1])]
        for o, v in vals:
            out(base + o, 4, f(v))
        for o, v in ((56, w56), (60, w60), (64, e + 15), (68, 1), (72, w72)):
            out(base + o, 4, v)
        out(base + 76, 1, b76)
        out(base + 77, 1, 255)

    std3, std4 = (5.0, 125.0, 150.0), (0.0, 0.0)
    window(0, 164.0, 24.0, 464.0, 40.0, 16.0, std3, std4, M1, M1, M1, 0)
    for i in range(n):
        top = np.float32(52.0) + np.float32(28.0) * np.float32(i)
        bot = np.float32(top) + np.float32(24.0)
        window(1 + i, 16.0, top, 196.0, bot, 16.0, std3, std4, i, 0, 0, 1)
        window(n + 2 + i, 200.0, top, 224.0, bot, 5.0, std3, std4, M1, M1, M1, 1)
    window(n + 1, 16.0, 392.0, 624.0, 424.0, 16.0, std3, std4, M1, M1, M1, 2)
    window(2 * n + 2, 264.0, 52.0, 444.0, 76.0, 16.0, std3, std4, M1, M1, M1, 1)
    window(2 * n + 3, 288.0, 84.0, 552.0, 108.0, 16.0, (2.0, 99.0, 119.0), std4, M1, M1, M1, 2)
    window(2 * n + 4, 288.0, 108.0, 552.0, 272.0, 16.0, (2.0, 59.0, 69.0), (1.0, -1.0), M1, M1, M1, 2)
    window(2 * n + 5, 288.0, 272.0, 552.0, 376.0, 16.0, (2.0, 99.0, 119.0), (1.0, -1.0), M1, M1, M1, 2)

    for base, xs, w32, ident in ((0x1F40, (12.0, 48.0, 200.0, 80.0), 12, 165),
                                 (0x1F80, (196.0, 48.0, 228.0, 80.0), n, 166)):
        for o, v in zip((0, 4, 8, 12, 16), xs + (28.0,)):
            out(base + o, 4, f(v))
        for o, v in ((32, w32), (36, M1), (40, M1), (44, ident)):
            out(base + o, 4, v)
        out(base + 48, 1, 1)
        out(base + 49, 1, 1)

    sprites = [(0x1FC0, (228.0, 60.0, 244.0, 76.0), (255.0, 134.0, 45.0), 68, (0, 144, 16, 160), 1, 167, None),
               (0x2020, (228.0, 360.0, 244.0, 376.0), (255.0, 134.0, 45.0), 68, (16, 144, 32, 160), 1, 168, None),
               (0x2080, (224.0, 56.0, 248.0, 80.0), (255.0, 160.0, 128.0), 72, (0, 176, 24, 200), 3, 410, 0),
               (0x20E0, (224.0, 356.0, 248.0, 380.0), (255.0, 160.0, 128.0), 72, (24, 176, 48, 200), 3, 411, 1)]
    for base, xy, col, blend, tex, kind, ident, b81 in sprites:
        for o, v in zip((0, 4, 16, 20), xy):
            out(base + o, 4, f(v))
        for o, v in zip((32, 36, 40), col):
            out(base + o, 4, f(v))
        out(base + 48, 1, blend)
        out(base + 52, 1, 0)
        for o, v in zip((56, 60, 64, 68), tex):
            out(base + o, 4, v)
        out(base + 72, 4, kind)
        out(base + 76, 4, ident)
        out(base + 80, 1, 1)
        if b81 is not None:
            out(base + 81, 1, b81)

    def box(j, x, y, ident, text):
        base = 0x2140 + 48 * j
        for o, v in ((0, 210.0), (4, 210.0), (8, 210.0), (16, x), (20, y), (24, 10.0)):
            out(base + o, 4, f(v))
        out(base + 28, 4, ident)
        out(base + 32, 4, text)
        out(base + 38, 1, 1)

    for j, p in enumerate(marked):
        box(j, 24.0, 57.0 + 28.0 * j, 115 + j, 0x407264 + 32 * (k + p))
    box(n, 272.0, 57.0, n + 115, 0x3FF464 + 44 * (m + L))

    d = 0x2AA0
    for o, v in zip(range(0, 68, 4), (100.0, 148.0, 540.0, 300.0, 108.0, 156.0, 532.0, 292.0, 116.0, 160.0,
                                      116.0, 188.0, 0.0, 0.0, 0.0, 0.0, 104.0)):
        out(d + o, 4, f(v))
    out(d + 68, 4, 0)
    out(d + 72, 4, 100)
    out(d + 76, 1, 1)
    for o, base in ((80, 0x404CB0), (84, 0x404CFC), (88, 0x404D48)):
        out(d + o, 4, base + 76 * r)
    out(d + 92, 1, 2)

    for o, size, v in ((0x2B10, 4, 0), (0x2B14, 4, 0), (0x2B1C, 4, L), (0x2B20, 4, c), (0x2B54, 2, 0),
                       (0x2B56, 2, n), (0x2B58, 2, min(n, 12)), (0x2B5B, 1, 0), (0x2B5C, 1, 11), (0x2B5D, 1, 0),
                       (0x2B5E, 1, 0), (0x2B60, 1, 0)):
        out(o, size, v)
    print("end")

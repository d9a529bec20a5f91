# Independent model of record list screen 1's initialisation: the 8176-byte state record it
# leaves, laid over a record filled with 0xCD bytes. One input line per case:
#   <64 flag bytes, hex> <capacity C> <top bar left word> <slot> <a0> <name index r> <text width w>
#   <list index b0> <message index m> <centred x word> <capacity y word>
# prints the record as 2044 little-endian words in hex on one line.
import struct
import sys

NAMES, LISTS, MESSAGES = 0x3FF464, 0x407264, 0x404C64
TEXT, LABEL = 0x1D24590, 0x440D28


def f(v):
    return struct.unpack('<I', struct.pack('<f', v))[0]


def record(flags, cap, left_word, slot, a0, r, w, b0, m, centre, ywd):
    rec = bytearray([0xCD]) * 8176

    def u32(o, v):
        rec[o:o + 4] = struct.pack('<I', v & 0xFFFFFFFF)

    def u16(o, v):
        rec[o:o + 2] = struct.pack('<H', v & 0xFFFF)

    def u8(o, v):
        rec[o] = v & 0xFF

    def fl(o, v):
        u32(o, f(v))

    avail = [k for k in range(64) if flags[k]]
    V = len(avail)
    N = min(V, 12)

    def window(k, box, inset, colour, w48, w52, sel, fol, slot_, word, style):
        e = 80 * k
        for i, v in enumerate(box):
            fl(e + 4 * i, v)
        fl(e + 16, inset)
        fl(e + 20, inset)
        fl(e + 24, 5.0)
        fl(e + 28, 50.0)
        for i, v in enumerate(colour):
            fl(e + 32 + 4 * i, v)
        fl(e + 44, 128.0)
        fl(e + 48, w48)
        fl(e + 52, w52)
        u32(e + 56, sel)
        u32(e + 60, fol)
        u32(e + 64, slot_)
        u32(e + 68, 1)
        u32(e + 72, word)
        u8(e + 76, style)
        u8(e + 77, 255)

    c1, c2, c3 = (5, 125, 150), (2, 99, 119), (2, 59, 69)
    window(0, (0, 24, 464, 40), 16, c1, 0, 0, -1, -1, 15, -1, 0)
    u32(0, left_word)
    for row in range(V):
        y = 52 + 28 * row
        window(1 + row, (16, y, 196, y + 24), 16, c1, 0, 0, row, max(35 - 5 * row, 0), 16 + row, 0, 1)
        window(V + 2 + row, (200, y, 224, y + 24), 5, c1, 0, 0, -1, -1, V + 17 + row, -1, 1)
    window(V + 1, (16, 392, 624, 424), 16, c1, 0, 0, -1, -1, V + 16, -1, 2)
    window(2 * V + 2, (276, 52, 456, 76), 16, c1, 0, 0, -1, -1, 2 * V + 17, -1, 1)
    window(2 * V + 3, (300, 84, 564, 108), 16, c2, 0, 0, -1, -1, 2 * V + 18, -1, 2)
    window(2 * V + 4, (300, 108, 564, 272), 16, c3, 1, -1, -1, -1, 2 * V + 19, -1, 2)
    window(2 * V + 5, (300, 272, 564, 296), 16, c2, 1, -1, -1, -1, 2 * V + 20, -1, 2)
    window(2 * V + 6, (372, 304, 564, 328), 16, c1, 0, 0, -1, -1, 2 * V + 21, -1, 0)
    for j in range(cap):
        k = 2 * V + 7 + j
        window(k, (556 - 8 * j, 328, 564 - 8 * j, 344), 2, (2, 77, 99), 0, 0, -1, -1, k + 15, 0, 1)

    def box(b, x, yv, slot_, text, flag, y_bits=None):
        o = 6400 + 48 * b
        for i in range(3):
            fl(o + 4 * i, 210.0)
        fl(o + 16, x)
        if y_bits is None:
            fl(o + 20, yv)
        else:
            u32(o + 20, y_bits)
        fl(o + 24, 10.0)
        u32(o + 28, slot_)
        u32(o + 32, text)
        u8(o + 38, flag)

    box(0, 284, 57, 100, NAMES + 44 * r, 1)
    box(1, 408, 314, 101, NAMES + 44 * (r + 1), 0)
    box(2, 400 - w, 0, 102, TEXT, 1, y_bits=ywd)
    for i, s in enumerate(avail):
        box(3 + i, 24, 57 + 28 * i, 106 + i, LISTS + 32 * (b0 + s), 1)

    for o, (l, rr, rows, ident) in ((7456, (12, 200, 12, 410)), (7520, (196, 228, V, 411))):
        fl(o, l)
        fl(o + 4, 48)
        fl(o + 8, rr)
        fl(o + 12, 80)
        fl(o + 16, 28)
        u32(o + 32, rows)
        u32(o + 36, -1)
        u32(o + 40, -1)
        u32(o + 44, ident)
        u8(o + 48, 1)
        u8(o + 49, 1)

    sprites = [
        (7584, (228, 60, 244, 76), (255, 134, 45), 0x44, (0, 144, 16, 160), 1, 140, None),
        (7680, (228, 360, 244, 376), (255, 134, 45), 0x44, (16, 144, 32, 160), 1, 141, None),
        (7776, (224, 56, 248, 80), (255, 160, 128), 0x48, (0, 176, 24, 200), 3, 415, 0),
        (7872, (224, 356, 248, 380), (255, 160, 128), 0x48, (24, 176, 48, 200), 3, 416, 1),
    ]
    for o, (x0, y0, x1, y1), rgb, alpha, tex, pic, ident, b81 in sprites:
        fl(o, x0)
        fl(o + 4, y0)
        fl(o + 16, x1)
        fl(o + 20, y1)
        for i, v in enumerate(rgb):
            fl(o + 32 + 4 * i, v)
        u8(o + 48, alpha)
        u8(o + 52, 0)
        for i, v in enumerate(tex):
            u32(o + 56 + 4 * i, v)
        u32(o + 72, pic)
        u32(o + 76, ident)
        u8(o + 80, 1)
        if b81 is not None:
            u8(o + 81, b81)

    for i, v in enumerate((130, 180, 510, 268, 138, 188, 502, 260, 146, 192)):
        fl(8032 + 4 * i, v)
    u32(8072, centre)
    for i, v in enumerate((220, 208, 222, 248, 222, 104)):
        fl(8076 + 4 * i, v)
    u32(8100, 0)
    u32(8104, 100)
    u8(8108, 1)
    u32(8112, LABEL)
    u32(8116, MESSAGES + 76 * m)
    u8(8120, 2)

    u32(8136, slot)
    u32(8140, a0)
    u32(8144, 0)
    u32(8148, 0)
    u16(8152, 1)
    u16(8154, V)
    u16(8156, N)
    u16(8158, 0)
    u16(8160, 0)
    u16(8162, N - 1)
    u16(8164, 0)
    for o in (8166, 8167, 8168, 8169, 8171):
        u8(o, 0)
    return rec


for line in sys.stdin:
    p = line.split()
    if not p:
        continue
    flags = bytes.fromhex(p[0])
    nums = [int(x, 0) for x in p[1:]]
    rec = record(flags, *nums)
    print(' '.join('%08x' % w for w in struct.unpack('<2044I', bytes(rec))))

"""Independent model of list screen 2's value rows: from the values the value routines return,
the two stored fields of rows 7 and 8, the halfword of row 10, the text widths, the edges C and E
and the name index N, prints one line per value box and one for the band label:
box k, the value printed (hex), x and y (float bits), the object slot, and the text (the row's
buffer offset in the state, or the name record index of the band label)."""
import struct
import sys

import numpy as np


def bits(f):
    return struct.unpack("<I", struct.pack("<f", float(np.float32(f))))[0]


# (box k, y, state offset of the text); rows in the routine's order.
ROWS = [(19, 112), (20, 128), (21, 144), (22, 164), (23, 180), (24, 196), (26, 228), (27, 244),
        (28, 260), (29, 276), (30, 292), (32, 324), (33, 340), (34, 356), (35, 372)]


def wrap(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


for line in sys.stdin:
    w = [int(t) for t in line.split()]
    if not w:
        continue
    c_edge, e_edge, n = w[0], w[1], w[2]
    (v1, v2, v3, v4, v5, v6, f7, f8, v9, v10, v11, v12, v13, v14) = w[3:17]
    widths = w[17:33]
    values = [v1, v2, v3, v4, v5, v6, 10 * f7, 10 * f8, v9, v10, v11, v12, v13, v14]
    # Rows 1 and 4-14 are in the total; rows 2 and 3 are not.
    total = wrap(sum(v for i, v in enumerate(values) if i not in (1, 2)))
    values.append(total)
    out = []
    for (k, y), v, width in zip(ROWS, values, widths):
        x = np.float32(c_edge) - np.float32(width)
        out.append("%x %x %x %x %x %x" % (k, v & 0xFFFFFFFF, bits(x), bits(y), 50 + k, 3620 + 16 * (k - 19)))
    if total >= 37000:
        band = 19
    elif total >= 34000:
        band = 20
    elif total >= 31500:
        band = 21
    elif total >= 29500:
        band = 22
    else:
        band = 23
    x = np.float32(e_edge) - np.float32(widths[15])
    out.append("%x %x %x %x %x %x" % (36, total & 0xFFFFFFFF, bits(x), bits(388), 86, n + band))
    print(" | ".join(out).replace(" | ", "\n"))

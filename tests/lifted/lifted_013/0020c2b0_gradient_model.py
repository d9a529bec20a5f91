#!/usr/bin/env python3
"""Independent model of the gradient palette builder, for 0020c2b0_dialog_test.cpp: five
gradients of 64 entries from five base colours, each channel from 3.0
up to the base + 30 at entry 38 and on to min(base + 130, 255) at entry 63, accumulated step by
step in the EE's single precision (every result rounded toward zero), stored in the CSM1 order
(entries 8-15 and 16-23 of every 32 exchanged), alpha 0x80.

One command per input line:
  g C0 C1 ... C14   the fifteen signed channel values (five colours of three channels), decimal
Prints one line: the 320 entry words (little-endian RGBA as a word), then the three channel
words' bit patterns after the last entry, then the nine frame words F+0, +4, +8, +16, +20, +24,
+32, +36, +40 as bit patterns.
"""

import math
import struct
import sys

MAX = 3.4028234663852886e38


def ee(x):
    """A double result rounded toward zero to single precision, denormals to zero, clamped."""
    if x == 0:
        return x
    sign = -1.0 if x < 0 else 1.0
    m, e = math.frexp(abs(x))
    v = min(math.floor(m * 2.0 ** 24) / 2.0 ** 24 * 2.0 ** e, MAX)
    return sign * (0.0 if v < 2.0 ** -126 else v)


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def to_int(x):
    x = float(x)
    if x >= 2.0 ** 31:
        return 0x7FFFFFFF
    if x <= -(2.0 ** 31):
        return -0x80000000
    return int(x)


def position(j):
    block, k = divmod(j, 32)
    if 8 <= k < 16:
        k += 8
    elif 16 <= k < 24:
        k -= 8
    return 32 * block + k


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] != "g":
            sys.exit("unknown command " + f[0])
        values = [int(v) for v in f[1:16]]
        words = [0] * 320
        channel = [0.0] * 3
        frame = []
        for n in range(5):
            channel = [3.0] * 3
            mid = [ee(float(values[3 * n + ch]) + 30.0) for ch in range(3)]
            inc = [ee(ee(m - 3.0) / 38.0) for m in mid]
            top = [ee(m + 100.0) if ee(m + 100.0) < 255.0 else 255.0 for m in mid]
            inc2 = [ee(ee(t - m) / 25.0) for t, m in zip(top, mid)]
            for j in range(64):
                if j == 38:
                    inc = inc2
                b = [to_int(channel[ch]) & 0xFF for ch in range(3)]
                words[64 * n + position(j)] = b[0] | b[1] << 8 | b[2] << 16 | 0x80 << 24
                channel = [ee(channel[ch] + inc[ch]) for ch in range(3)]
            frame = [bits(v) for v in inc] + [bits(v) for v in inc2] + [bits(v) for v in mid]
        out = words + [bits(v) for v in channel] + frame
        print(" ".join("%x" % w for w in out))


main()

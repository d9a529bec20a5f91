#!/usr/bin/env python3
# An independent model of what a nested submenu leaves in GS memory's colour tables: the caller's
# colour table (256 words R, G, B, A from the low byte up) and the number of pulse calls of the
# root cell come in on one line of hex words (the count first); it prints three lines of 256 hex
# words each and one line of three:
#   1. the working colour table of the last pulse: the record copy's table after the alpha fix
#      (entries 1 to 255 with alpha 128, entry 0 as it is), entry 0 then replaced by T | 0x80000000
#      with T the glow value truncated toward zero;
#   2. the exchanged table: working entry e at position e with bits 3 and 4 exchanged;
#   3. the caller's own table, as the tear-down puts it back;
#   4. the glow value's float bits, the direction byte and T.
# The glow rises by 0.75 a call from 0.0 and is stored exactly at 48.0, then falls by 0.75 to 0.0;
# every value of the cycle is a multiple of 0.25 below 64, so single-precision sums are exact
# under any rounding mode (the EE's toward-zero rounding gives the same values).
import struct
import sys

import numpy as np


def glow(calls):
    v, falling = np.float32(0.0), 0
    for _ in range(calls):
        if falling:
            v = np.float32(v - np.float32(0.75))
            if not v > 0.0:
                v, falling = np.float32(0.0), 0
        else:
            v = np.float32(v + np.float32(0.75))
            if not v < 48.0:
                v, falling = np.float32(48.0), 1
    return v, falling


def swap_bits_3_4(e):
    b3, b4 = (e >> 3) & 1, (e >> 4) & 1
    return (e & ~0x18) | (b3 << 4) | (b4 << 3)


def main():
    words = [int(w, 16) for w in sys.stdin.read().split()]
    calls, table = words[0], words[1:257]
    assert len(table) == 256
    v, falling = glow(calls)
    t = int(v)  # toward zero
    working = [table[0]] + [(w & 0x00FFFFFF) | 0x80000000 for w in table[1:]]
    working[0] = t | 0x80000000
    exchanged = [0] * 256
    for e in range(256):
        exchanged[swap_bits_3_4(e)] = working[e]
    for row in (working, exchanged, table):
        print(" ".join("%x" % w for w in row))
    bits = struct.unpack("<I", struct.pack("<f", float(v)))[0]
    print("%x %x %x" % (bits, falling, t))


main()

#!/usr/bin/env python3
"""An independent decoder of the GIF tags of the preview's packets (PACKED mode).
Input, one packet a line: its quadwords as hex words (four little-endian words a quadword).
Output per packet: one line per GIF tag, "nloop eop pre prim flg nreg reg0 .. reg(nreg-1)" in hex,
each tag's nloop x nreg data quadwords skipped, then "e walked given": the quadwords the tags
account for and the quadwords given (a packet whose counts do not match its data shows here)."""
import sys

for line in sys.stdin:
    words = [int(t, 16) for t in line.split()]
    if not words:
        continue
    count = len(words) // 4
    i = 0
    while i < count:
        lo = words[4 * i] | words[4 * i + 1] << 32
        hi = words[4 * i + 2] | words[4 * i + 3] << 32
        nloop = lo & 0x7FFF
        eop = (lo >> 15) & 1
        pre = (lo >> 46) & 1
        prim = (lo >> 47) & 0x7FF
        flg = (lo >> 58) & 3
        nreg = (lo >> 60) & 0xF or 16
        regs = [(hi >> (4 * k)) & 0xF for k in range(nreg)]
        print(" ".join("%x" % v for v in [nloop, eop, pre, prim, flg, nreg] + regs))
        i += 1 + nloop * nreg
        if eop:
            break
    print("e %x %x" % (i, count))

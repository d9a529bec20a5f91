"""An independent decoder of the submenu 2D layer's GIF packets as the DMA channel sends them.

Input, one packet a line: the packet's whole quadwords as hex words (four little-endian words a
quadword). For each packet it walks the GIF stream tag by tag up to the tag with EOP and prints
one line of hex words per item, its first word the item's kind:
  a  nloop eop pre prim flg nreg reg0 .. reg(nreg-1)     a GIF tag
  b  one line per loop (nreg quadwords): for each register in REGS order RGBAQ: r g b a;
     XYZ2: x y z adc; UV: u v; A+D: register data_lo data_hi
  e  quadwords_walked quadwords_given                       the packet's end
so that a test can tell a packet whose NLOOP and NREG do not match its data.
"""
import sys

RGBAQ, XYZ2, UV, AD = 1, 5, 3, 0xE


def quad(words, i):
    w = words[4 * i:4 * i + 4]
    return w[0] | w[1] << 32, w[2] | w[3] << 32, w


for line in sys.stdin:
    words = [int(t, 16) for t in line.split()]
    if not words:
        continue
    count = len(words) // 4
    i = 0
    while i < count:
        lo, hi, _ = quad(words, i)
        nloop = lo & 0x7FFF
        eop = (lo >> 15) & 1
        pre = (lo >> 46) & 1
        prim = (lo >> 47) & 0x7FF
        flg = (lo >> 58) & 3
        nreg = (lo >> 60) & 0xF or 16
        regs = [(hi >> (4 * k)) & 0xF for k in range(nreg)]
        print("a " + " ".join("%x" % v for v in [nloop, eop, pre, prim, flg, nreg] + regs))
        i += 1
        for _ in range(nloop):
            out = []
            for r in regs:
                if i >= count:
                    break
                _, _, w = quad(words, i)
                if r == RGBAQ:
                    out += [w[0] & 0xFF, w[1] & 0xFF, w[2] & 0xFF, w[3] & 0xFF]
                elif r == XYZ2:
                    out += [w[0] & 0xFFFF, w[1] & 0xFFFF, w[2], (w[3] >> 15) & 1]
                elif r == UV:
                    out += [w[0] & 0x3FFF, w[1] & 0x3FFF]
                else:
                    out += [w[2] & 0xFF, w[0], w[1]]
                i += 1
            print("b " + " ".join("%x" % v for v in out))
        if eop:
            break
    print("e %x %x" % (i, count))

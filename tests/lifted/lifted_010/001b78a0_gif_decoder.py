"""An independent decoder of one menu sprite packet: a DMA tag quadword, a VIF quadword and the
GIF data that the VIF's DIRECTHL code sends. Reads lines of 60 hex words (the 240 bytes,
little-endian words) on standard input and prints, per packet, one line of hex words each:
  dma  qwc id irq
  vif  cmd0 cmd1 cmd2 cmd3 imm3            (the four VIF codes of the upper tag half and quadword 1)
  gif  nloop eop pre prim flg nreg qwords  (first tag; qwords = the GIF data walked from it)
  ad   register data_lo data_hi            (one line per A+D quadword)
  gif  ...                                  (second tag)
  uv   u v | rgbaq r g b a | xyzf2 x y z f adc | xyz2 x y z adc (one line per packed register)
"""
import sys


def words_of(line):
    return [int(w, 16) for w in line.split()]


def decode(w):
    out = []
    q = [w[i:i + 4] for i in range(0, 60, 4)]
    tag = q[0][0] | q[0][1] << 32
    out.append([tag & 0xFFFF, (tag >> 28) & 7, (tag >> 31) & 1])
    codes = [q[0][2], q[0][3], q[1][0], q[1][1], q[1][2], q[1][3]]
    out.append([c >> 24 for c in codes[2:]] + [codes[5] & 0xFFFF])
    # GIF data from quadword 2 on, tag by tag until EOP.
    i = 2
    walked = 0
    while True:
        lo = q[i][0] | q[i][1] << 32
        hi = q[i][2] | q[i][3] << 32
        nloop = lo & 0x7FFF
        eop = (lo >> 15) & 1
        pre = (lo >> 46) & 1
        prim = (lo >> 47) & 0x7FF
        flg = (lo >> 58) & 3
        nreg = (lo >> 60) & 0xF or 16
        regs = [(hi >> (4 * k)) & 0xF for k in range(nreg)]
        count = 1 + nloop * nreg
        walked += count
        out.append([nloop, eop, pre, prim, flg, nreg, count])
        i += 1
        for _ in range(nloop):
            for r in regs:
                d = q[i]
                if r == 0xE:
                    out.append([d[2] & 0xFF, d[0], d[1]])
                elif r == 0x3:
                    out.append([d[0] & 0x3FFF, d[1] & 0x3FFF])
                elif r == 0x1:
                    out.append([d[0] & 0xFF, d[1] & 0xFF, d[2] & 0xFF, d[3] & 0xFF])
                elif r == 0x4:
                    out.append([d[0] & 0xFFFF, d[1] & 0xFFFF, (d[2] >> 4) & 0xFFFFFF, (d[3] >> 4) & 0xFF,
                                (d[3] >> 15) & 1])
                elif r == 0x5:
                    out.append([d[0] & 0xFFFF, d[1] & 0xFFFF, d[2], (d[3] >> 15) & 1])
                else:
                    out.append([0xDEAD, r])
                i += 1
        if eop:
            break
    out.append([walked, i])
    return out


for line in sys.stdin:
    if not line.strip():
        continue
    for row in decode(words_of(line)):
        print(" ".join("%x" % v for v in row))

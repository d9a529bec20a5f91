"""An independent reader of the GIF packets of the submenu's direct buffer: for each line of hex
words on standard input (one transfer, little-endian 32-bit words, four to a quadword) it walks the
GIF tags from the first quadword to the last (a tag with EOP ends its GIF packet; the next
quadword is the next packet's tag), and prints one line of hex numbers per item:
  tag  nloop eop pre prim flg nreg regs          (regs: the register descriptors, low nibble first)
  ad   register value_lo value_hi                (an A+D quadword)
  uv   u v                                       (UV: 14-bit texel coordinates in 1/16 texel)
  rgbaq r g b a                                  (the low byte of each word)
  xyz2 x y z adc
  st   s t q                                     (ST: the three words as given, floats' bits)
  xyzf2 x y z f adc                              (XYZF2: Z the 24 bits of word 2 from bit 4, F 8)
  end  quadwords_walked
An unknown descriptor prints "raw desc w0 w1 w2 w3". Only PACKED tags are read (FLG 0).
"""
import sys


def decode(words):
    q = [words[i:i + 4] for i in range(0, len(words), 4)]
    out = []
    i = 0
    while i < len(q):
        lo = q[i][0] | q[i][1] << 32
        hi = q[i][2] | q[i][3] << 32
        nloop = lo & 0x7FFF
        eop = (lo >> 15) & 1
        pre = (lo >> 46) & 1
        prim = (lo >> 47) & 0x7FF
        flg = (lo >> 58) & 3
        nreg = (lo >> 60) & 0xF or 16
        regs = [(hi >> (4 * k)) & 0xF for k in range(nreg)]
        out.append(["tag", nloop, eop, pre, prim, flg, nreg, hi & ((1 << (4 * nreg)) - 1)])
        i += 1
        assert flg == 0, "only PACKED tags"
        for _ in range(nloop):
            for r in regs:
                d = q[i]
                if r == 0xE:
                    out.append(["ad", d[2] & 0xFF, d[0], d[1]])
                elif r == 0x3:
                    out.append(["uv", d[0] & 0x3FFF, d[1] & 0x3FFF])
                elif r == 0x1:
                    out.append(["rgbaq", d[0] & 0xFF, d[1] & 0xFF, d[2] & 0xFF, d[3] & 0xFF])
                elif r == 0x2:
                    out.append(["st", d[0], d[1], d[2]])
                elif r == 0x4:
                    out.append(["xyzf2", d[0] & 0xFFFF, d[1] & 0xFFFF, (d[2] >> 4) & 0xFFFFFF, (d[3] >> 4) & 0xFF,
                                (d[3] >> 15) & 1])
                elif r == 0x5:
                    out.append(["xyz2", d[0] & 0xFFFF, d[1] & 0xFFFF, d[2], (d[3] >> 15) & 1])
                else:
                    out.append(["raw", r] + list(d))
                i += 1
    out.append(["end", i])
    return out


for line in sys.stdin:
    if not line.strip():
        continue
    for row in decode([int(w, 16) for w in line.split()]):
        print(row[0] + " " + " ".join("%x" % v for v in row[1:]))

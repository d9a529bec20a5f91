#!/usr/bin/env python3
"""An independent decoder of the GIF packet of the two-choice answer pictures: GIF tags in PACKED
form followed by their A+D or UV/RGBAQ/XYZ2 quadwords. Reads lines of hex words (a packet,
little-endian words) on standard input and prints, per packet, one line of decimal values each:
  gif nloop eop pre prim flg nreg           (one line per GIF tag)
  ad register data_lo data_hi               (one line per A+D quadword)
  uv u v | rgbaq r g b a | xyz2 x y z       (one line per packed register)
  end quadwords                             (the quadwords walked to the tag with EOP)
"""
import sys


def decode(w):
    q = [w[i:i + 4] for i in range(0, len(w), 4)]
    out = []
    i = 0
    while i < len(q):
        lo = q[i][0] | q[i][1] << 32
        hi = q[i][2] | q[i][3] << 32
        nloop, eop = lo & 0x7FFF, (lo >> 15) & 1
        pre, prim, flg = (lo >> 46) & 1, (lo >> 47) & 0x7FF, (lo >> 58) & 3
        nreg = (lo >> 60) & 0xF or 16
        regs = [(hi >> (4 * k)) & 0xF for k in range(nreg)]
        out.append(f"gif {nloop} {eop} {pre} {prim:#x} {flg} {nreg}")
        i += 1
        for _ in range(nloop):
            for r in regs:
                d = q[i]
                if r == 0xE:
                    out.append(f"ad {d[2] & 0xFF:#x} {d[0]:#x} {d[1]:#x}")
                elif r == 0x3:
                    out.append(f"uv {d[0] & 0x3FFF} {d[1] & 0x3FFF}")
                elif r == 0x1:
                    out.append(f"rgbaq {d[0] & 0xFF} {d[1] & 0xFF} {d[2] & 0xFF} {d[3] & 0xFF}")
                elif r == 0x5:
                    out.append(f"xyz2 {d[0] & 0xFFFF} {d[1] & 0xFFFF} {d[2]}")
                else:
                    out.append(f"register {r}")
                i += 1
        if eop:
            break
    out.append(f"end {i}")
    return out


for line in sys.stdin:
    if line.strip():
        print("\n".join(decode([int(x, 16) for x in line.split()])))

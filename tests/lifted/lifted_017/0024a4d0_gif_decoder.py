#!/usr/bin/env python3
"""An independent decoder of the GIF packets the menu element drawers of 0024a4d0.cpp write, for
their tests. The input line is the packet's bytes in hex; the output is one line per item:

  tag NLOOP EOP PRE PRIM FLG NREG REGS   (REGS as the hex digits from the first register up)
  ad REG VALUE                           (an A+D write; hex)
  sprite U0 V0 R G B A X0 Y0 Z0 U1 V1 X1 Y1 Z1
                                         (a PACKED UV, RGBAQ, XYZ2 pair of vertices; U and V
                                          in texels x 16, X and Y as GS 12.4 values, hex)
  image QWC                              (an IMAGE tag and its quadword count)

and a last line "end" after the tag with EOP set, or "open" when the packet ends without it."""
import sys


def words(qw):
    return [int.from_bytes(qw[i:i + 4], "little") for i in range(0, 16, 4)]


def main():
    data = bytes.fromhex(sys.stdin.readline().strip())
    quads = [data[i:i + 16] for i in range(0, len(data), 16)]
    out = []
    i = 0
    ended = False
    while i < len(quads) and not ended:
        tag = int.from_bytes(quads[i], "little")
        i += 1
        nloop = tag & 0x7FFF
        eop = (tag >> 15) & 1
        pre = (tag >> 46) & 1
        prim = (tag >> 47) & 0x7FF
        flg = (tag >> 58) & 3
        nreg = (tag >> 60) & 0xF or 16
        regs = [(tag >> (64 + 4 * r)) & 0xF for r in range(nreg)]
        out.append("tag %d %d %d %x %d %d %s" % (nloop, eop, pre, prim, flg, nreg, "".join("%x" % r for r in regs)))
        if flg == 2:
            out.append("image %d" % nloop)
            i += nloop
        elif regs == [0xE]:
            for _ in range(nloop):
                lo, hi = int.from_bytes(quads[i][:8], "little"), int.from_bytes(quads[i][8:], "little")
                out.append("ad %x %x" % (hi & 0xFF, lo))
                i += 1
        elif regs == [3, 1, 5]:
            for _ in range(nloop // 2):
                v = []
                for _ in range(2):
                    uv, rgba, xyz = (words(quads[i + k]) for k in range(3))
                    v.append((uv, rgba, xyz))
                    i += 3
                (uv0, c0, p0), (uv1, c1, p1) = v
                assert c0 == c1, "one colour for both vertices"
                fields = [uv0[0], uv0[1]] + c0 + [p0[0], p0[1], p0[2], uv1[0], uv1[1], p1[0], p1[1], p1[2]]
                out.append("sprite " + " ".join("%x" % w for w in fields))
        else:
            raise SystemExit("unexpected register list %s" % regs)
        ended = eop == 1
    out.append("end" if ended else "open")
    if i != len(quads):
        out.append("trailing %d" % (len(quads) - i))
    print("\n".join(out))


main()

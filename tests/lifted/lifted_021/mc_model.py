#!/usr/bin/env python3
"""Motion-compensated prediction of blocks after ISO/IEC 13818-2 (7.6.4 forming predictions,
7.6.7 combining predictions), independently of the translated code, for the tests of the movie
library's block routines.

  mc_model.py blocks --luma FILE --chroma FILE --old-luma FILE --old-chroma FILE SPEC...
      --luma holds 32 x 32 reference luma samples, --chroma 16 x 16 Cb then 16 x 16 Cr samples,
      row after row. --old-luma holds the 16 x 16 and --old-chroma the 2 x 8 x 8 16-bit
      little-endian samples already in the output block. Each SPEC is
      "chroma,row,col,vhalf,hhalf,field,average": the N x N block (N = 16 luma, 8 chroma;
      every other output row and every other source row with field 1) starting at row and col
      of each plane, with the vertical and horizontal half-sample flags; with average 1 the
      prediction is averaged into the old samples as the second prediction of a bidirectional
      macroblock, else it replaces them. Prints, for each SPEC in order, the N x N output
      samples of each plane, one row a line (rows not written keep the old samples).
"""
import argparse
import struct
import sys


def plane(data, at, n):
    return [list(data[at + r * n: at + (r + 1) * n]) for r in range(n)]


def predict(ref, n, s, x, v, h, f):
    step = 1 << f
    out = []
    for i in range(n >> f):
        r = s + i * step
        row = []
        for j in range(n):
            a = ref[r][x + j]
            if v and h:
                p = (a + ref[r][x + j + 1] + ref[r + step][x + j] + ref[r + step][x + j + 1] + 2) // 4
            elif v:
                p = (a + ref[r + step][x + j] + 1) // 2
            elif h:
                p = (a + ref[r][x + j + 1] + 1) // 2
            else:
                p = a
            row.append(p)
        out.append(row)
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("what", choices=["blocks"])
    p.add_argument("--luma", required=True)
    p.add_argument("--chroma", required=True)
    p.add_argument("--old-luma", required=True)
    p.add_argument("--old-chroma", required=True)
    p.add_argument("spec", nargs="+")
    a = p.parse_args()
    luma = [plane(open(a.luma, "rb").read(), 0, 32)]
    cdata = open(a.chroma, "rb").read()
    chroma = [plane(cdata, 0, 16), plane(cdata, 256, 16)]
    ol = open(a.old_luma, "rb").read()
    oc = open(a.old_chroma, "rb").read()
    old_luma = [[list(struct.unpack_from("<16H", ol, 32 * r)) for r in range(16)]]
    old_chroma = [[list(struct.unpack_from("<8H", oc, 128 * k + 16 * r)) for r in range(8)] for k in range(2)]
    for spec in a.spec:
        c, s, x, v, h, f, avg = (int(t) for t in spec.split(","))
        n = 8 if c else 16
        for ref, old in zip(chroma if c else luma, old_chroma if c else old_luma):
            out = [row[:] for row in old]
            pred = predict(ref, n, s, x, v, h, f)
            for i, prow in enumerate(pred):
                r = i << f
                out[r] = [(o + q + 1) // 2 for o, q in zip(out[r], prow)] if avg else prow
            for row in out:
                print(" ".join(str(t) for t in row))
    return 0


if __name__ == "__main__":
    sys.exit(main())

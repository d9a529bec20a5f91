#!/usr/bin/env python3
"""Independent reference for the matrix products of the part pose matrices.
Input lines: 32 hex words: the matrix A (four rows of x, y, z, w) and then the matrix B.
Output: one line of 16 hex words per input line: A x B in the row-vector convention, row i being
((B0 * A[i].x + B1 * A[i].y) + B2 * A[i].z) + B3 * A[i].w lane by lane, a chain through ACC with
every product and sum rounded toward zero under the VU0 lane clamps of
tests/oracle/ee_float_oracle.py (VMULAx, VMADDAy, VMADDAz, VMADDw)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def vmul(a, b):
    return ee.vu_results(a, b, 0, False)[2]


def vmadd(acc, a, b):
    return ee.vu_results(a, b, acc, False)[3]


def product(a, b):
    out = []
    for i in range(4):
        for k in range(4):
            acc = vmul(b[0][k], a[i][0])
            acc = vmadd(acc, b[1][k], a[i][1])
            acc = vmadd(acc, b[2][k], a[i][2])
            out.append(vmadd(acc, b[3][k], a[i][3]))
    return out


def main():
    for line in sys.stdin:
        words = [int(w, 16) for w in line.split()]
        if len(words) != 32:
            continue
        a = [words[4 * r:4 * r + 4] for r in range(4)]
        b = [words[16 + 4 * r:16 + 4 * r + 4] for r in range(4)]
        print(" ".join("%08x" % w for w in product(a, b)))


if __name__ == "__main__":
    main()

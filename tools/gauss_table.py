#!/usr/bin/env python3
"""Writes host/sound/gauss_table.cpp: the 512 weights of the sound processor's 4-tap Gaussian
interpolation (kGauss), built from the values the table is known to hold at a few entries.

    gauss_table.py [--check FILE] [--output FILE]

Without options the C++ source goes to standard output; --output writes it to a file, and --check
compares a file with what the generator makes (status 1 with a message when they differ).

The interpolation at sub-position i (0-255) weighs four consecutive samples with the entries
255-i, 511-i, 256+i and i. Those four indices form one group, and the 128 groups (i = 0..127)
cover the table once. What the table must be:
  - non-decreasing, entries 0-15 are -1, and the known entries below hold exactly;
  - each group sums to 32639..32641 (about unity gain at every sub-position; this table sums to
    32640 everywhere).

How it is made: a monotone cubic (Fritsch-Carlson) through the known entries gives a first table;
each group's shortfall from 32640 is then spread over its members that are not known entries, in
proportion to the curve's slope times a weight that vanishes at the known entries (so the fixed
values stay and the flat tails barely move); the values are rounded, and a group's rounding rest
goes to its member with the largest weight. The script checks every property before it writes.
"""

import argparse
import math
import sys

KNOWN = {16: 0, 64: 39, 128: 424, 192: 1789, 255: 4807, 256: 4871, 320: 9901, 384: 15948,
         448: 21004, 500: 22897, 511: 22963}
KNOWN.update({j: -1 for j in range(16)})
GROUP_SUM = 32640


def groups():
    return [(i, 255 - i, 256 + i, 511 - i) for i in range(128)]


def monotone_cubic(xs, ys, count):
    """Fritsch-Carlson monotone cubic Hermite interpolation at 0..count-1."""
    n = len(xs)
    h = [xs[k + 1] - xs[k] for k in range(n - 1)]
    d = [(ys[k + 1] - ys[k]) / h[k] for k in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for k in range(1, n - 1):
        if d[k - 1] * d[k] > 0:
            w1, w2 = 2 * h[k] + h[k - 1], h[k] + 2 * h[k - 1]
            m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k])
    out = []
    k = 0
    for x in range(count):
        while k < n - 2 and xs[k + 1] <= x:
            k += 1
        t = (x - xs[k]) / h[k]
        out.append((2 * t ** 3 - 3 * t ** 2 + 1) * ys[k] + (t ** 3 - 2 * t ** 2 + t) * h[k] * m[k]
                   + (-2 * t ** 3 + 3 * t ** 2) * ys[k + 1] + (t ** 3 - t ** 2) * h[k] * m[k + 1])
    return out


def make_table():
    xs = sorted(KNOWN)
    curve = monotone_cubic(xs, [KNOWN[x] for x in xs], 512)
    slope = [(curve[min(j + 1, 511)] - curve[max(j - 1, 0)]) / (min(j + 1, 511) - max(j - 1, 0))
             for j in range(512)]

    def between(j):  # 0 at every known entry, 1 half-way between two of them
        for a, b in zip(xs, xs[1:]):
            if a <= j <= b:
                return math.sin(math.pi * (j - a) / (b - a)) ** 2
        return 0.0

    weight = [max(slope[j], 0.0) * between(j) for j in range(512)]
    table = [0] * 512
    for group in groups():
        shortfall = GROUP_SUM - sum(curve[j] for j in group)
        total = sum(weight[j] for j in group)
        values = {}
        for j in group:
            if j in KNOWN:
                values[j] = KNOWN[j]
            else:
                values[j] = round(curve[j] + (shortfall * weight[j] / total if total > 0 else 0.0))
        rest = GROUP_SUM - sum(values.values())
        if rest:
            values[max(group, key=lambda j: weight[j])] += rest
        for j in group:
            table[j] = values[j]
    return table


def problems(table):
    found = []
    if len(table) != 512:
        found.append("the table has %d entries" % len(table))
        return found
    for j, v in KNOWN.items():
        if table[j] != v:
            found.append("entry %d is %d, not %d" % (j, table[j], v))
    for j in range(511):
        if table[j] > table[j + 1]:
            found.append("entry %d (%d) is above entry %d (%d)" % (j, table[j], j + 1, table[j + 1]))
    for group in groups():
        s = sum(table[j] for j in group)
        if not 32639 <= s <= 32641:
            found.append("the group %s sums to %d" % (group, s))
    return found


def source(table):
    lines = [
        "// The sound processor's 4-tap Gaussian interpolation weights. Written by tools/gauss_table.py",
        "// (which says how they are made and checked); do not edit by hand.",
        '#include "host/sound/spu2.h"',
        "",
        "namespace zo2zori::iop {",
        "",
        "const i16 kGauss[512] = {",
    ]
    for row in range(0, 512, 12):
        lines.append("    " + " ".join("%d," % v for v in table[row:row + 12]))
    lines += ["};", "", "}  // namespace zo2zori::iop", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check")
    parser.add_argument("--output")
    args = parser.parse_args()
    table = make_table()
    found = problems(table)
    if found:
        for text in found:
            print("gauss_table.py: " + text, file=sys.stderr)
        return 1
    text = source(table)
    if args.check:
        with open(args.check) as f:
            if f.read() != text:
                print("gauss_table.py: %s is not what the generator writes (run tools/gauss_table.py --output %s)"
                      % (args.check, args.check), file=sys.stderr)
                return 1
        return 0
    if args.output:
        with open(args.output, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

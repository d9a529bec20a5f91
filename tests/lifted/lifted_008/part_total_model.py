#!/usr/bin/env python3
"""An independent model of the part value total with its percentage bonuses.

argv[1]: the value table, "index:base:flags" entries separated by commas.
argv[2]: cases separated by ";", each five fields (the a0, a1, a2, a3 and t0 parts) separated
by spaces: "-" for no part, else "kind:index:percent" (kind: byte +136 for a0, byte +129 for a1
and a2, unused for a3, byte +128 for t0; percent: the s16 at +134, used by a1 and a2 only).
Prints one total per case.
"""
import sys


def div_toward_zero(n, d):
    q = abs(n) // abs(d)
    return q if (n >= 0) == (d > 0) else -q


def main():
    table = {}
    for entry in sys.argv[1].split(","):
        i, base, flags = (int(x, 0) for x in entry.split(":"))
        table[i] = (base, flags & 0xFF)

    def raised(index, a, b):
        if index == 0:
            return 0
        base, flags = table.get(index, (0, 0))
        v = base
        if flags & 0x10:
            v = base + div_toward_zero(a * base + 99, 100)
        if flags & 0x20:
            v = v + div_toward_zero(b * v + 99, 100)
        return v

    for case in sys.argv[2].split(";"):
        fields = case.split()
        parts = [None if f == "-" else tuple(int(x, 0) for x in f.split(":")) for f in fields]
        a = b = 0
        for p in (parts[1], parts[2]):
            if p is None:
                continue
            if p[0] == 4:
                a += p[2]
            elif p[0] == 3:
                a += p[2]
                b += p[2]
        total = 0
        if parts[0] is not None and parts[0][0] == 1:
            total = raised(parts[0][1], a, b)
        elif parts[3] is not None:
            total = raised(parts[3][1], a, b)
        for p in (parts[1], parts[2]):
            if p is not None and p[0] == 0:
                total += raised(p[1], a, b)
        if parts[4] is not None and parts[4][0] not in (0, 1):
            total += raised(parts[4][1], a, b)
        print(total)


if __name__ == "__main__":
    main()

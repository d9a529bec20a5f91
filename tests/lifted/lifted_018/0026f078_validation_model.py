#!/usr/bin/env python3
"""Independent model of the machine-record normalisation and validation, for
0026f078_validation_test.cpp, written from the record's rules: fourteen part slots (signed
halfword ids at +2k, 0 = empty), per-slot A and B values, three limits, two type bytes and the
two-slot flags of slots 10 and 11 with their 160-byte part blocks.

One command per input line, one output line of hex words per command:
  rec HEX     the 4736-byte record as hex; prints the validation mask, then the normalised
              record as 1184 little-endian words
"""

import struct
import sys

A = {0: 242, 1: 402, 2: 578, 4: 978, 5: 1122, 6: 1330, 7: 1474, 8: 1618, 9: 1762,
     10: 1906, 11: 2066, 12: 2226, 13: 2370}
B = {0: 244, 1: 404, 2: 580, 3: 772, 4: 980, 5: 1124, 7: 1476, 8: 1620, 9: 1764,
     10: 1908, 11: 2068, 12: 2228, 13: 2372}


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] != "rec":
            sys.exit("unknown command " + f[0])
        r = bytearray(bytes.fromhex(f[1]))
        assert len(r) == 4736

        def part(k):
            return struct.unpack_from("<h", r, 2 * k)[0]

        def half(o):
            return struct.unpack_from("<H", r, o)[0]

        def empty(k):
            struct.pack_into("<h", r, 2 * k, 0)

        # Normalisation, each step on what the steps before left.
        if part(2) == 0 or r[600] != 0:
            empty(12)
            empty(13)
        if part(3) != 0 and r[792] in (3, 4):
            empty(4)
        if part(11) != 0 and r[2080] != 0:
            struct.pack_into("<h", r, 20, part(11))
            r[1792:1952] = r[1952:2112]
        if part(10) != 0 and r[1920] != 0:
            struct.pack_into("<h", r, 22, part(10))
            r[1952:2112] = r[1792:1952]

        def total(values, slots):
            s = 0
            for k in slots:
                if k == 11 and r[2080] != 0:
                    continue
                if part(k) != 0:
                    s += half(values[k])
            return s

        mask = 0
        required = all(part(k) != 0 for k in (0, 1, 2, 3, 5, 6, 7)) and (part(4) != 0 or r[792] in (3, 4))
        if not required:
            mask |= 1
        if part(6) == 0 or half(1344) < total(B, [k for k in range(14) if k != 6]):
            mask |= 2
        if part(1) == 0 or half(424) < sum(half(A[k]) for k in (2, 9, 12, 13) if part(k) != 0):
            mask |= 4
        if part(3) == 0 or half(794) < total(A, [k for k in range(14) if k != 3]):
            mask |= 8
        words = struct.unpack("<1184I", bytes(r))
        print(" ".join("%x" % w for w in (mask,) + words))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Independent model of the hub scene creation's float work, for 001faf08_scene_test.cpp, and of
the hub ring creation's element angles, for 001faf08_ring_test.cpp, in the EE's single precision
(each operation in double precision, the result rounded toward zero to single precision, denormal
results to zero).

One command per input line:
  s Z0 AX AY AZ BX BY BZ   the first piece's z and the gradient colours A and B, as float bit
                           patterns in hex
Prints one line: the 35 pieces' z (Z0 minus 48.0 once per piece, in turn), then for pieces 15 to
27 the fade-in step's x, y, z and the fade-out step's x, y, z, then the gradient colour A left
after piece 27; all as bit patterns.
  r S                      the ring's angle step, a float bit pattern in hex
Prints one line: the six elements' angles (0.0, then the step added once per element, in turn),
as bit patterns.
"""

import math
import struct
import sys

MAX = 3.4028234663852886e38


def value(b):
    x = struct.unpack("<f", struct.pack("<I", b))[0]
    return math.copysign(0.0, x) if (b >> 23) & 0xFF == 0 else x


def ee(x):
    if x == 0:
        return x
    sign = -1.0 if x < 0 else 1.0
    m, e = math.frexp(abs(x))
    v = min(math.floor(m * 2.0 ** 24) / 2.0 ** 24 * 2.0 ** e, MAX)
    return sign * (0.0 if v < 2.0 ** -126 else v)


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "r":
            step, theta, out = value(int(f[1], 16)), 0.0, []
            for _ in range(6):
                out.append(bits(theta))
                theta = ee(theta + step)
            print(" ".join("%x" % w for w in out))
            continue
        if f[0] != "s":
            sys.exit("unknown command " + f[0])
        z0, *ab = [value(int(w, 16)) for w in f[1:8]]
        a, b = ab[0:3], ab[3:6]
        out = []
        z = z0
        for _ in range(35):
            out.append(bits(z))
            z = ee(z + -48.0)
        d = [ee(ee(a[k] - b[k]) / 13.0) for k in range(3)]
        for _ in range(13):
            a = [ee(a[k] - d[k]) for k in range(3)]
            a = [v if v > 0.0 else 0.0 for v in a]
            fade_in = [ee(v / 63.0) for v in a]
            fade_out = [ee(v / 76.0) for v in fade_in]
            out += [bits(v) for v in fade_in + fade_out]
        out += [bits(v) for v in a]
        print(" ".join("%x" % w for w in out))


main()

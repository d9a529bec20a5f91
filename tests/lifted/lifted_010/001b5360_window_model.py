#!/usr/bin/env python3
"""Independent model of the menu windows' per-frame updates (three-slice, bordered and
alternative style), for the tests beside it. The arithmetic is that of tests/oracle/ee_float_oracle.py (exact
rationals, one rounding toward zero per operation, denormal operands read as zeros, the largest
finite float for a zero divisor).

Input lines on stdin (hex words):
  `word OFF V`: the state block's word at offset OFF (decimal) is V;
  `byte OFF V`: its byte at OFF is V;
  `const C1 C2 C3`: the closing constants;
  `style S`: 0 three-slice (the default), 1 bordered, 2 alternative;
  `frame DECIDED SCREEN CURSOR`: one update with the menu decided flag, the screen state word and
      the watched cursor word as given; prints the words at the offsets of OUT, then byte 133;
  `pulse STEP PULSE FRAMES`: a menu bar's cursor cell from alpha 0 with the rise step and the
      pulse step given, for FRAMES updates; prints its alpha after each one.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

OUT = [4, 8, 52, 56, 60, 64, 160, 164, 176, 180, 192, 196, 200, 204, 288, 292, 296, 300, 384, 388, 392, 396]


def op(index, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[index]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def mul(a, b):
    return op(2, a, b)


def div(a, b):
    return op(3, a, b)


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def less(a, b):
    return value(a) < value(b)


def from_int(q):
    if q == 0:
        return 0
    return ee.fpu_finish((ee.NUM, 1 if q < 0 else 0, ee.Fraction(abs(q))), False)


def signed(v, bits=32):
    return v - (1 << bits) if v & (1 << (bits - 1)) else v


HALF, L_R, L_G, L_B = 0x3F000000, 0x43700000, 0x42DC0000, 0x41700000


def update(s, b, consts, style, decided, screen, cursor):
    c1, c2, c3 = consts
    closing = (decided != 0 and style != 2) or b.get(132, 0) != 0
    if closing:
        if style != 0 or b.get(125, 0) != 0:
            n = s[8]
            if n == 0:
                s[60] = 0
                s[64] = 0
                s[56] = mul(add(s[20], s[28]), HALF)
            s[8] = (n + 1) & 0xFFFFFFFF
            s[64] = add(s[64], c1)
            sq = ((n + 2) * (n + 2)) & 0xFFFFFFFF
            g = from_int(signed(sq)) if sq < 0x80000000 else add(from_int((sq >> 1) | (sq & 1)),
                                                                   from_int((sq >> 1) | (sq & 1)))
            s[60] = add(s[60], mul(g, c2))
            s[160] = sub(s[160], s[60])
            s[176] = add(s[176], s[60])
            t = add(s[164], s[64])
            s[164] = t if less(t, s[56]) else s[56]
            bb = sub(s[180], s[64])
            s[180] = bb if less(s[56], bb) else s[56]
            a = sub(s[204], c3)
            if less(0, a):
                s[204] = a
                s[300] = sub(s[300], c3)
                s[396] = sub(s[396], c3)
            else:
                s[204] = s[300] = s[396] = 0
                b[133] = 1
    else:
        st = s[48]
        s[60] = add(s[60], st)
        l = sub(s[160], st)
        if less(s[16], l):
            q = div(s[68], s[60])
            s[160], s[52], s[164] = l, q, sub(s[20], q)
        else:
            s[160], s[164] = s[16], s[20]
        r = add(s[176], st)
        if less(r, s[24]):
            q = div(s[68], s[60])
            s[176], s[52], s[180] = r, q, add(s[28], q)
        else:
            s[176], s[180] = s[24], s[28]
        a = add(s[204], s[80])
        if less(a, s[112]):
            s[204], s[300], s[396] = a, add(s[300], s[80]), add(s[396], s[80])
        else:
            s[204] = s[300] = s[396] = s[112]
    if style == 0 and (b.get(126, 0) != 0 or (signed(screen) == 2 and signed(s[116]) != -1)):
        item = signed(b.get(130, 0), 8)
        reds, greens, blues = (192, 288, 384), (196, 292, 388), (200, 296, 392)
        if signed(cursor) == item:
            r = add(s[192], s[84])
            if less(r, L_R):
                for o in reds:
                    s[o] = add(s[o], s[84])
                for o in greens:
                    s[o] = add(s[o], s[88])
                for o in blues:
                    s[o] = add(s[o], s[92])
            else:
                for group, v in ((reds, L_R), (greens, L_G), (blues, L_B)):
                    for o in group:
                        s[o] = v
        else:
            r = sub(s[192], s[84])
            if less(s[100], r):
                for o in reds:
                    s[o] = sub(s[o], s[84])
                for o in greens:
                    s[o] = sub(s[o], s[88])
                for o in blues:
                    s[o] = sub(s[o], s[92])
            else:
                for group, v in ((reds, s[100]), (greens, s[104]), (blues, s[108])):
                    for o in group:
                        s[o] = v
    if s[4] <= 99999:
        s[4] += 1


def bar_pulse(step, pulse, frames):
    a, peak, up, out = 0, 0, 0, []
    full, low = 0x43000000, 0x42800000
    for _ in range(frames):
        if not peak:
            t = add(a, step)
            a, peak = (t, 0) if less(t, full) else (full, 1)
        elif up:
            t = add(a, pulse)
            a, up = (t, 1) if less(t, full) else (full, 0)
        else:
            t = sub(a, pulse)
            a, up = (t, 0) if less(low, t) else (low, 1)
        out.append(a)
    return out


def main():
    s = {o: 0 for o in range(0, 432, 4)}
    b = {}
    consts = (0, 0, 0)
    style = 0
    out = []
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "word":
            s[int(f[1])] = int(f[2], 16)
        elif f[0] == "byte":
            b[int(f[1])] = int(f[2], 16)
        elif f[0] == "const":
            consts = tuple(int(x, 16) for x in f[1:4])
        elif f[0] == "pulse":
            out.append(" ".join("%08x" % v for v in bar_pulse(int(f[1], 16), int(f[2], 16), int(f[3]))))
        elif f[0] == "style":
            style = int(f[1])
        elif f[0] == "frame":
            update(s, b, consts, style, *(int(x, 16) for x in f[1:4]))
            out.append(" ".join("%08x" % s[o] for o in OUT) + " %08x" % b.get(133, 0))
        else:
            raise SystemExit("unknown command " + f[0])
    print("\n".join(out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A model of the projected-texture renderer's direct path (parts of more than 512 vertices),
written apart from the translated code, and the random cases its test runs against it.

VU0 macro arithmetic and the EE's single-precision unit both round every product, sum and
quotient toward zero to a single-precision value; values below the smallest normal become zeros
and values beyond the largest finite one become it. Exact rational arithmetic is rounded that
way after each operation.

  combined matrix C with C[3][2] + bias (EE add)
  h = ((C0 v.x + C1 v.y) + C2 v.z) + C3 v.w            per lane, VU0
  Q = 1 / h.w; p = h Q per lane; X, Y, Z, F = p x 16 truncated (saturating)
  flagged: Z outside 0..0xFFFFFF, X or Y outside 0..0xFFFF (F | 0x8000); else F clamped to 0..0xFF0
  T row r = ((S0 N[r].x + S1 N[r].y) + S2 N[r].z) + S3 N[r].w    node N times projection S
  t = v through T; f20 = s x 50; f21 = 1 / (s x 100); u = (t.x + f20) f21; v = (t.z + f20) f21
  the Q entry of an unflagged vertex: (u Q, Q v, Q, t.w); flagged when u or v is outside -1..2
  the Q entry of a vertex flagged by the projection: (1.5, 2.5, 3.5, Q)

With "small", parts of 3 to 60 vertices through the scratchpad path instead:

  world = v through N; far when (Px - world.x)^2 + (Pz - world.z)^2 >= 400 (EE sub, mul, add);
  every vertex far: the part is skipped and the work area keeps the world positions
  the screen test flags as above but leaves F alone, and counts the flagged vertices and those
  outside X 0x6B60..0x94A0, Y 0x77E0..0x8820; all counted: nothing more
  S = u Q and T = v Q are tested instead of u and v: a vertex outside keeps (t.x, t.y, t.z, t.w)
  as its Q entry, is flagged and counted; all counted: nothing is sent

Usage: projtex_model.py SEED CASES [small]

Prints, for each case (hexadecimal words):
    case K
    c 16 words; bias 1 word; n 16 words; s 16 words; size 1 word; p 4 words (small only)
    K lines: v 4 words, pos 4 words, q 4 words
    drawn 0 or 1
    end
"""
import random
import struct
import sys
from fractions import Fraction

MAX = Fraction(struct.unpack("<f", struct.pack("<I", 0x7F7FFFFF))[0])
MIN_NORMAL = Fraction(1, 2 ** 126)


def to_f32(x):
    """x rounded toward zero to a single-precision value, as a Fraction."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    if a < MIN_NORMAL:
        return Fraction(0)
    if a >= MAX:
        return sign * MAX
    num, den = a.numerator, a.denominator
    e = num.bit_length() - den.bit_length()  # 2^e <= a < 2^(e + 2)
    if (num << max(-e, 0)) < (den << max(e, 0)):
        e -= 1
    shift = 23 - e
    mantissa = (num << shift) // den if shift >= 0 else num // (den << -shift)
    return sign * Fraction(mantissa) * Fraction(2) ** (e - 23)


def bits(x):
    return struct.unpack("<I", struct.pack("<f", float(x)))[0]


def f32(lo, hi):
    return Fraction(struct.unpack("<f", struct.pack("<f", random.uniform(lo, hi)))[0])


def transform(rows, v):
    out = []
    for lane in range(4):
        acc = to_f32(rows[0][lane] * v[0])
        for k in range(1, 4):
            acc = to_f32(acc + to_f32(rows[k][lane] * v[k]))
        out.append(acc)
    return out


def to_int4(x):
    v = x * 16
    if v >= 2 ** 31 - 1:
        return 0x7FFFFFFF
    if v <= -(2 ** 31):
        return 0x80000000
    return int(v) & 0xFFFFFFFF  # int() truncates toward zero


def signed(w):
    return w - (1 << 32) if w & 0x80000000 else w


def screen(x, y):
    return 0x6B60 <= signed(x) <= 0x94A0 and 0x77E0 <= signed(y) <= 0x8820


def main():
    random.seed(int(sys.argv[1]))
    cases = int(sys.argv[2])
    small = len(sys.argv) > 3 and sys.argv[3] == "small"
    for _ in range(cases):
        k = random.randint(3, 60) if small else random.randint(513, 560)
        c = [[f32(0.9, 1.1), f32(-0.1, 0.1), f32(-0.1, 0.1), f32(-1e-4, 1e-4)],
             [f32(-0.1, 0.1), f32(0.9, 1.1), f32(-0.1, 0.1), f32(-1e-4, 1e-4)],
             [f32(-0.1, 0.1), f32(-0.1, 0.1), f32(0.9, 1.1), f32(-1e-4, 1e-4)],
             [f32(2038, 2058), f32(2038, 2058), f32(4086, 4106), f32(0.99, 1.01)]]
        bias = f32(-50, 50)
        combined = [row[:] for row in c]
        combined[3][2] = to_f32(combined[3][2] + bias)
        n = [[f32(0.8, 1.2) if j == i else f32(-0.2, 0.2) for j in range(3)] + [Fraction(0)] for i in range(3)]
        n.append([f32(-10, 10) for _ in range(3)] + [Fraction(1)])
        s = [[f32(0.8, 1.2) if j == i else f32(-0.2, 0.2) for j in range(3)] + [Fraction(0)] for i in range(3)]
        s.append([f32(-10, 10) for _ in range(3)] + [Fraction(1)])
        size = f32(1.5, 3)
        f20 = to_f32(size * 50)
        f21 = to_f32(1 / to_f32(size * 100))
        t = [transform(s, row) for row in n]
        print(f"case {k}")
        print("c", " ".join(f"{bits(x):08x}" for row in c for x in row))
        print("bias", f"{bits(bias):08x}")
        print("n", " ".join(f"{bits(x):08x}" for row in n for x in row))
        print("s", " ".join(f"{bits(x):08x}" for row in s for x in row))
        print("size", f"{bits(size):08x}")
        p = [n[3][0] + f32(-20, 20), f32(-50, 50), n[3][2] + f32(-20, 20), Fraction(1)]
        p = [to_f32(a) for a in p]
        if small:
            print("p", " ".join(f"{bits(a):08x}" for a in p))
        far_all = random.random() < 0.2
        lines = []
        far = culled = 0
        vertices = []
        for _ in range(k):
            kind = random.random()
            spread = 3000 if kind < 0.1 else 120
            if small:
                spread = 3000 if kind < 0.1 else 40
            v = [f32(-spread, spread), f32(-spread, spread), f32(-spread, spread), Fraction(1)]
            if kind > 0.95:
                v[2] = f32(-9000, -4200)  # behind the depth range
            if small and far_all:
                v[0] = f32(300, 400)
            vertices.append(v)
            world = transform(n, v)
            dx = to_f32(p[0] - world[0])
            dz = to_f32(p[2] - world[2])
            if to_f32(to_f32(dx * dx) + to_f32(dz * dz)) >= 400:
                far += 1
        skipped = small and far >= k
        for v in vertices:
            if skipped:
                world = transform(n, v)
                lines.append([v, [bits(a) for a in world], [0, 0, 0, 0]])
                continue
            h = transform(combined, v)
            q = to_f32(1 / h[3])
            p = [to_f32(h[lane] * q) for lane in range(4)]
            x, y, z, f = (to_int4(p[lane]) for lane in range(4))
            entry = [Fraction(3, 2), Fraction(5, 2), Fraction(7, 2), q]
            if signed(z) < 0 or signed(z) >= 0x1000000 or not 0 <= signed(x) <= 0xFFFF or not 0 <= signed(y) <= 0xFFFF:
                f |= 0x8000
                culled += 1
            else:
                if small and not screen(x, y):
                    culled += 1
                if not small:
                    if signed(f) < 0:
                        f = 0
                    elif signed(f) > 0xFF0:
                        f = 0xFF0
            lines.append([v, [x, y, z, f], entry])
        if not skipped and not (small and culled >= k):
            for line in lines:
                v, pos, entry = line
                if pos[3] & 0x8000:
                    continue
                q = entry[3]
                tv = transform(t, v)
                uu = to_f32(to_f32(tv[0] + f20) * f21)
                vv = to_f32(to_f32(tv[2] + f20) * f21)
                ss, tt = to_f32(uu * q), to_f32(q * vv)
                a, b = (ss, tt) if small else (uu, vv)
                out = a < -1 or a > 2 or b < -1 or b > 2
                line[2] = tv if small and out else [ss, tt, q, tv[3]]
                if out:
                    pos[3] |= 0x8000
                    culled += 1
        drawn = not skipped and culled < k if small else any(not line[1][3] & 0x8000 for line in lines)
        for v, pos, entry in lines:
            print("v", " ".join(f"{bits(a):08x}" for a in v), " ".join(f"{w:08x}" for w in pos),
                  " ".join(f"{bits(a) if isinstance(a, Fraction) else a:08x}" for a in entry))
        print("drawn", 1 if drawn else 0)
        print("end")


if __name__ == "__main__":
    main()

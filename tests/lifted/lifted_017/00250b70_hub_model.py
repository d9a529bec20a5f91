#!/usr/bin/env python3
"""Independent reference for the hub gauge element's drawer: the calls it makes, in order.
Input lines: x y w h, the final box's x y w h (hex float bits); then state, rest count, delay,
slot mode, count n, units per block k, the box colour's four words and the gauge colour's four
words (decimal, signed); then the width, height and pitch words of the sprite set-up entries
38 to 44 (decimal); then the eight depth words 0x44022C ... 0x440248 (hex float bits).
Output, one line of hex words per call:
  sprite: 1, return address, set-up, left, top, width, height, depth, colour R, G, B, A
  send:   2, return address, packet bytes, then the packet's words in front of its sprites
  text:   3, return address, left, top, depth, colour R, G, B, A
and last a line "4 blocks slots" (the passes of the two loop heads); "0" alone when nothing is
drawn, and "5 k" where the run stops on a case that is not known. Float steps by the EE's single-precision rules
(tests/oracle/ee_float_oracle.py: round toward zero, flushes, clamps)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

M32 = 0xFFFFFFFF


def op(k, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def bits(f):
    return struct.unpack("<I", struct.pack("<f", f))[0]


def value(b):
    return 0.0 if b & 0x7F800000 == 0 else struct.unpack("<f", struct.pack("<I", b))[0]


def from_int(n):
    """A signed 32-bit integer to float, toward zero."""
    n = n - (1 << 32) if n >= 1 << 31 else n
    m = abs(n)
    if m.bit_length() > 24:
        shift = m.bit_length() - 24
        m = (m >> shift) << shift
    return bits(float(-m if n < 0 else m))


def s32(v):
    v &= M32
    return v - (1 << 32) if v >> 31 else v


def cdiv(a, b):
    """C's signed division, truncated toward zero."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


F = {v: bits(float(v)) for v in (0, 1, 2, 3, 4, 7, 8, 12, 13, 14, 16, 23, 24, 29)}
TEX0 = [0x21412B30, 0x80079086, 0x06, 0]
SETUP = {i: 0x4274B0 + 32 * i for i in range(45)}


class Stop(Exception):
    pass


def draw(box, final, st, rest, delay, slot_mode, n, k, box_colour, gauge_colour, pieces, depth):
    out = []
    x, y, w, h = box
    fx0, fy0, fw0, fh0 = final
    if st == 0 or (st == 1 and delay != 0):
        return out
    if value(w) == 0.0 or value(h) == 0.0:
        return out
    moving = st + 256 * rest
    blended = moving in (1, 2)
    prim = 0x30AB4000 if blended else 0x308B4000
    colour = list(box_colour)

    def sprite(ret, setup, l, t, wd, ht, d):
        out.append([1, ret, setup, l, t, wd, ht, d] + [c & M32 for c in colour])

    def send(ret, nbytes, head):
        out.append([2, ret, nbytes] + head)

    def piece(i, what):
        return from_int(pieces[i - 38][what])

    # the bottom bar's frame
    head = [4, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, 0x48 if blended else 0x46, 0, 0x42, 0, 0, 0, 0x14, 0]
    head += TEX0 + [0x800A, prim, 0x513, 0]
    if value(h) > 14.0:
        bh, by_ = F[14], sub(add(y, h), F[14])
    else:
        bh, by_ = h, y
    sprite(0x251288, SETUP[0], x, by_, sub(w, F[24]), F[1], depth[0])
    sprite(0x2512C0, SETUP[1], x, sub(add(by_, bh), F[1]), w, F[1], depth[0])
    sprite(0x2512E4, SETUP[2], x, add(by_, F[1]), F[1], sub(bh, F[2]), depth[0])
    sprite(0x251314, SETUP[3], sub(add(x, w), F[1]), add(by_, F[1]), F[1], sub(bh, F[2]), depth[0])
    sprite(0x251340, SETUP[4], add(x, F[1]), add(by_, F[1]), sub(w, F[2]), sub(bh, F[2]), depth[1])
    send(0x251348, 96 + 5 * 96, head)
    # the right-hand bar
    head = [1, 0x10000000, 0xE, 0] + TEX0 + [0x8004, prim, 0x513, 0]
    h1 = sub(h, F[13]) if value(h) > 13.0 else F[0]
    if value(h1) > 16.0:
        h1 = F[16]
    h2 = sub(h, F[29]) if value(h) > 29.0 else F[0]
    bx = sub(add(x, w), F[24])
    sprite(0x251480, SETUP[36], bx, y, F[23], h1, depth[2])
    sprite(0x2514DC, SETUP[37], bx, add(y, F[16]), F[23], h2, depth[2])
    send(0x2514E4, 48 + 2 * 96, head)
    # the label, in the text colour 0x80, 0x81, 0x82 of the fixture
    out.append([3, 0x25154C, add(fx0, F[8]), add(sub(add(fy0, fh0), F[12]), F[1]), depth[3],
                0x80, 0x81, 0x82, box_colour[3] & M32])
    # the track
    state_block = [2, 0x10000000, 0xE, 0, 0x3000F, 0, 0x47, 0, 0x44, 0, 0x42, 0]
    colour = [0, 0, 0, cdiv(s32(gauge_colour[3]), 4)]
    rx, by = add(fx0, fw0), add(fy0, fh0)
    w1, h1b = piece(44, 0), piece(44, 1)
    tx = add(sub(sub(rx, F[4]), w1), F[1])
    y1 = sub(sub(by, F[1]), h1b)
    sprite(0x251660, SETUP[44], tx, y1, w1, h1b, depth[2])
    mid = F[0]
    if n >= 2:
        mid = add(from_int(n - 1), from_int(n - 1))
    y2 = sub(y1, mid)
    sprite(0x2516C0, SETUP[43], tx, y2, piece(43, 0), mid, depth[4])
    h3 = piece(42, 1)
    sprite(0x2516F0, SETUP[42], tx, sub(y2, h3), piece(42, 0), h3, depth[4])
    send(0x2516F8, 64 + 3 * 96, state_block + [0x8006, 0x30AB4000, 0x513, 0])
    passes = [0, 0]
    if moving == 1 or st == 2:
        return out + [[4, 0, 0]]
    send(0x251774, 48, state_block)
    # the fill
    colour = list(gauge_colour)
    if slot_mode:
        blocks, r = 0, n
    else:
        if k <= 0:
            raise Stop(k)
        q = cdiv(n, k)
        if n - q * k == 0:
            q -= 1
        blocks, r = q, n - q * k
    sb = SETUP[40] if k == 20 else SETUP[39]
    bw, bht, bp = (from_int(pieces[(40 if k == 20 else 39) - 38][j]) for j in range(3))
    gx = sub(sub(add(fx0, fw0), F[7]), bw)
    gy = sub(by, F[3])
    if blocks >= 1:
        gy = sub(gy, bht)
        for _ in range(blocks):
            passes[0] += 1
            sprite(0x2518BC, sb, gx, gy, bw, bht, depth[5])
            gy = sub(gy, bp)
        gy = add(gy, bp)
        send(0x2518F4, 16 + 96 * blocks, [0x8000 + 2 * blocks, 0x30AB4000, 0x513, 0])
    if r <= 0:
        return out + [[4] + passes]
    if blocks == 0:
        gy = sub(gy, sub(piece(38, 1), F[2]))
    elif blocks > 0:
        gy = sub(gy, F[1])
        if k != 20:
            gy = sub(gy, F[1])
    t = 38
    last = None
    for i in range(2 * r):
        passes[1] += 1
        if k <= 0:
            raise Stop(k)
        m = 2 * k
        if i % m < m - 2:
            if slot_mode:
                colour[0:3] = [68 + cdiv(160 * i, 199), 154 + cdiv(-16 * i, 199), 128 + cdiv(-86 * i, 199)]
                t = 41
            sprite(0x251A60, SETUP[t], gx, gy, piece(t, 0), piece(t, 1), depth[6])
            last = gy
            gy = sub(gy, piece(t, 2))
            send(0x251A8C, 112, [0x8002, 0x30AB4000, 0x513, 0])
        else:
            gy = sub(gy, piece(t, 2))
    if slot_mode:
        if last is None:
            raise Stop(k)
        sprite(0x251B08, SETUP[38], gx, last, piece(38, 0), piece(38, 1), depth[7])
        send(0x251B10, 112, [0x8002, 0x30AB4000, 0x513, 0])
    return out + [[4] + passes]


for line in sys.stdin:
    p = line.split()
    if not p:
        continue
    fl = [int(v, 16) for v in p[:8]]
    ints = [int(v) for v in p[8:22]]
    st, rest, delay, slot_mode, n, k = ints[:6]
    box_colour, gauge_colour = ints[6:10], ints[10:14]
    pw = [int(v) for v in p[22:43]]
    pieces = [pw[3 * i:3 * i + 3] for i in range(7)]
    depth = [int(v, 16) for v in p[43:51]]
    try:
        rows = draw(fl[:4], fl[4:], st, rest, delay, slot_mode, n, k, box_colour, gauge_colour, pieces, depth)
        if not rows:
            print("0")
        for row in rows:
            print(" ".join("%x" % (v & M32) for v in row))
    except Stop as s:
        print("5 %x" % (s.args[0] & M32))

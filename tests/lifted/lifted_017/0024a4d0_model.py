#!/usr/bin/env python3
"""The angle wrap, difference and distance, the float approaches and the three turns as the
tests of 0024a4d0.cpp expect them, with the exact EE rules of tests/oracle/ee_float_oracle.py
(round toward zero, flushes, clamps). Each input line is a routine name and hex float bit
patterns; the script prints hex words:

  wrap x                   -> f0
  wrapq x                  -> f0 and f1, the quotient of the last correction (x itself for none)
  diff a b / dist a b      -> f0
  step c t s               -> v0 value-after f0            (the approach by a fixed step)
  prop c t k m             -> v0 value-after f0            (proportional, minimum)
  clamp c t k m x          -> v0 value-after f0            (proportional, minimum, maximum)
  turn c t s / turnp c t k m / turnc c t k m x -> v0 value-after f0
  vec mode t0 t1 t2 p0 p1 p2 f12 f13 f14 cp sy cy sp -> v0 x y z h
      (the vector approach, mode 0 fixed step, 1 with a minimum, 2 with a minimum and maximum;
      cp sy cy sp are what the cosine and sine calls return: cos(pitch), sin(yaw), cos(yaw),
      sin(pitch); h the x-z length passed to the pitch's arc tangent)
  angles T S t0 t1 t2 c0 c1 c2 -> the three target angles and the three current angles stored
  panel RECORD FRAMES CLOSE -> per frame the 40 words of the 160-byte panel element after the
      animator's call (RECORD the element's bytes in hex; before call CLOSE, counted from 0, the
      screen stores state 2). The animator's constants are the tests' fixture (PANEL_DATA); the
      glide's vector approach is the tests' stand-in that sets the point onto the target.
  textbox RECORD FRAMES CLOSE -> the same for the text box step (144 bytes, 36 words)
  sprite RECORD FRAMES CLOSE -> the same for the sprite step (128 bytes, 32 words)

The wrap's bounds and periods and the turns' thresholds and corrections are the tests' fixture:
pi, 2 pi, -pi, 2 pi and pi, pi, 2 pi, 2 pi."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

PI, TWO_PI, MINUS_PI = 0x40490FDB, 0x40C90FDB, 0xC0490FDB


def op(k, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def add(a, b):
    return op(0, a, b)


def sub(a, b):
    return op(1, a, b)


def mul(a, b):
    return op(2, a, b)


def div(a, b):
    return op(3, a, b)


def neg(a):
    return a ^ 0x80000000


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    assert kind == ee.NUM
    return -mag if sign else mag


def to_int(bits):
    n = int(value(bits))
    assert abs(n) < 1 << 24, "the model keeps to exact conversions"
    return n


def from_int(n):
    import struct
    return struct.unpack("<I", struct.pack("<f", float(n)))[0]


def wrap_quotient(x):
    q = x
    if value(x) > value(PI):
        q = div(add(x, PI), TWO_PI)
        x = sub(x, mul(from_int(to_int(q)), TWO_PI))
    if value(x) <= value(MINUS_PI):
        q = div(add(neg(x), PI), TWO_PI)
        x = add(x, mul(from_int(to_int(q)), TWO_PI))
    return x, q


def wrap(x):
    return wrap_quotient(x)[0]


def diff(a, b):
    return wrap(sub(wrap(a), wrap(b)))


def step(c, t, s):
    if value(c) == value(t):
        return -1, c, c
    d = sub(t, c)
    if value(d) >= 0:
        if value(d) <= value(s):
            return 1, t, 0
    else:
        e = neg(d)
        if value(e) <= value(s):
            return 1, t, e
    n = add(c, neg(s) if value(d) < 0 else s)
    return 0, n, n


def prop(c, t, k, m, x=None):
    if value(c) == value(t):
        return -1, c, c
    s = mul(sub(t, c), k)
    if value(s) < 0:
        s = neg(s)
    if value(m) > value(s):
        s = m
    if x is not None and value(s) > value(x):
        s = x
    return step(c, t, s)


def turn(c, t, approach):
    t = wrap(t)
    c = wrap(c)
    d = sub(t, c)
    crosses = value(d) > value(PI) if value(d) >= 0 else value(neg(d)) > value(PI)
    if crosses:
        t = sub(t, TWO_PI) if value(t) > value(c) else add(TWO_PI, t)
    return approach(c, t)


def sqrt(a):
    return op(4, a, 0)


def vsub(a, b):
    return ee.vu_results(a, b, 0, False)[1]


def vec(mode, t, p, f, trig):
    d = [vsub(p[i], t[i]) for i in range(3)]
    if all(value(x) == 0 for x in d):
        return [-1] + p + [0]
    dx, dy, dz = d
    length = sqrt(add(add(mul(dx, dx), mul(dy, dy)), mul(dz, dz)))
    snap = f[0] if mode == 0 else f[1]
    if value(snap) >= value(length):
        return [1] + t + [0]
    if mode == 0:
        s = f[0]
    else:
        s = mul(f[0], length)
        if value(f[1]) > value(s):
            s = f[1]
        if mode == 2 and value(s) > value(f[2]):
            s = f[2]
    h = sqrt(add(mul(dx, dx), mul(dz, dz)))
    cp, sy, cy, sp = trig
    c = mul(s, cp)
    new = [sub(p[0], mul(c, sy)), sub(p[1], mul(s, sp)), sub(p[2], mul(c, cy))]
    for i in range(3):
        if value(new[i]) > value(p[i]):
            if value(new[i]) > value(t[i]):
                new[i] = t[i]
        elif value(new[i]) < value(p[i]) and value(new[i]) < value(t[i]):
            new[i] = t[i]
    return [0] + new + [h]


def angles(limit, shift, t, c):
    out_t, out_c = [], []
    for i in range(3):
        a, b = wrap(t[i]), wrap(c[i])
        d = sub(a, b)
        long = value(d) > value(limit) if value(d) >= 0 else value(neg(d)) > value(limit)
        if long:
            a = sub(a, shift) if value(a) > value(b) else add(a, shift)
        out_t.append(a)
        out_c.append(b)
    return out_t + out_c


PANEL_DATA = {"rise": 0x41800000, "fall": 0x41000000, "left": 0x3F000000, "down": 0x3F800000,
              "alpha": 0x41800000, "highlight": 0x42000000}  # 16, 8, 0.5, 1, 16, 32
F128, F64, HALF = 0x43000000, 0x42800000, 0x3F000000


def from_float(x):
    import struct
    return struct.unpack("<I", struct.pack("<f", x))[0]


class Panel:
    def __init__(self, data):
        self.b = bytearray(data)

    def u8(self, o):
        return self.b[o]

    def set8(self, o, v):
        self.b[o] = v & 0xFF

    def w(self, o):
        return int.from_bytes(self.b[o:o + 4], "little")

    def set(self, o, v):
        self.b[o:o + 4] = (v & 0xFFFFFFFF).to_bytes(4, "little")


def settle(e):
    if e.u8(33) < 255:
        e.set8(33, e.u8(33) + 1)


def edge_size(target_edge, edge, size):
    half = mul(HALF, size)
    if value(edge) < value(target_edge):
        w = add(half, sub(target_edge, edge))
    else:
        w = sub(half, sub(edge, target_edge))
    return add(w, w)


def size_update(e):
    e.set(8, edge_size(e.w(16), e.w(0), e.w(24)))
    e.set(12, edge_size(e.w(20), e.w(4), e.w(28)))


def float_step(v, goal, s):
    return step(v, goal, s)[1]


def panel_frame(e):
    state = e.u8(32)
    if state > 2:
        return
    if state == 2:
        if e.u8(35):
            e.set8(35, e.u8(35) - 1)
            return
        if value(e.w(12)) == 0:
            settle(e)
            return
        n = (e.w(128) + 1) & 0xFFFFFFFF
        e.set(128, n)
        if n == 1:
            e.set(144, 0)
            e.set(140, 0)
        m = (n + 1) & 0xFFFFFFFF
        k = from_float(float((m * m) & 0xFFFFFFFF))
        ax = mul(k, PANEL_DATA["left"])
        fall = add(e.w(144), PANEL_DATA["down"])
        left = add(e.w(140), ax)
        e.set(144, fall)
        e.set(140, left)
        e.set(0, sub(e.w(0), left))
        lower = add(e.w(4), fall)
        centre = add(mul(HALF, e.w(28)), e.w(20))
        e.set(4, lower if value(lower) < value(centre) else centre)
        size_update(e)
        a = e.w(76)
        if a != 0:
            v = to_int(float_step(from_float(float(a - (1 << 32) if a >> 31 else a)), 0, PANEL_DATA["alpha"]))
            e.set(92, v)
            e.set(76, v)
            if v == 0:
                e.set(12, 0)
        else:
            e.set(12, 0)
        if value(e.w(12)) == 0:
            settle(e)
        else:
            e.set8(33, 0)
        if e.u8(34):
            e.set(36, float_step(e.w(36), 0, PANEL_DATA["highlight"]))
        else:
            e.set(36, 0)
        return
    if state == 0:
        hw, hh = mul(e.w(24), HALF), mul(e.w(28), HALF)
        s = div(hw, from_float(6.0))
        e.set8(44, 1)
        e.set8(32, 1)
        e.set8(33, 0)
        e.set(76, 0)
        e.set(0, add(hw, e.w(16)))
        e.set(4, sub(e.w(20), hh))
        e.set(92, 0)
        e.set(8, 0)
        e.set(12, 0)
        e.set(148, mul(s, from_float(50.0)))
        e.set(140, 0)
        e.set(132, s)
        e.set(128, 0)
        e.set8(34, 0)
    if e.u8(35):
        e.set8(35, e.u8(35) - 1)
        return
    if e.u8(44) == 0 and e.u8(34) > 1:
        e.set8(34, 1)
    if e.u8(33) == 0:
        s = e.w(132)
        nx = sub(e.w(0), s)
        total = add(e.w(140), s)
        e.set(140, total)
        if value(nx) > value(e.w(16)):
            d = div(e.w(148), total)
            e.set(0, nx)
            e.set(4, sub(e.w(20), d))
            e.set(136, d)
        else:
            e.set(0, e.w(16))
            e.set(4, e.w(20))
        size_update(e)
        if e.w(76) != 128:
            v = to_int(float_step(from_float(float(e.w(76))), F128, div(F128, from_float(5.0))))
            e.set(76, v)
            e.set(92, v)
    if value(e.w(8)) != value(e.w(24)) or value(e.w(12)) != value(e.w(28)):
        e.set8(33, 0)
    else:
        settle(e)
        if value(e.w(0)) != value(e.w(16)) or value(e.w(4)) != value(e.w(20)):
            e.set(0, e.w(16))  # the stand-in sets the glide point onto the glide target
            e.set(4, e.w(20))
    p = e.u8(34)
    if p == 2:
        level = add(e.w(36), PANEL_DATA["rise"])
        if value(level) < value(F128):
            e.set(36, level)
        else:
            e.set(36, F128)
            e.set8(34, 3)
    elif p == 3:
        level = sub(e.w(36), PANEL_DATA["fall"])
        if value(level) > value(F64):
            e.set(36, level)
        else:
            e.set8(34, 2)
            e.set(36, F64)
    elif p == 1:
        e.set8(34, 2)
        e.set(36, F128)
    else:
        e.set(36, 0)


TEXT_DATA = {"left": 0x3F000000, "down": 0x40000000, "alpha": 0x41200000}  # 0.5, 2, 10
SPRITE_FADE = 0x41CCCCCC  # 25.6 as the truncating mode forms it


def signed(v):
    return v - (1 << 32) if v >> 31 else v


def textbox_frame(e):
    state = e.u8(32)
    if state > 2:
        return
    if state == 2:
        if e.u8(34):
            e.set8(34, e.u8(34) - 1)
            return
        if value(e.w(12)) == 0:
            settle(e)
            return
        n = (e.w(112) + 1) & 0xFFFFFFFF
        e.set(112, n)
        if n == 1:
            e.set(128, 0)
            e.set(124, 0)
        t = (n + 1) & 0xFFFFFFFF
        ax = mul(from_float(float((t * t) & 0xFFFFFFFF)), TEXT_DATA["left"])
        vy = add(e.w(128), TEXT_DATA["down"])
        ny = add(e.w(4), vy)
        e.set(128, vy)
        lim = add(e.w(20), mul(e.w(28), HALF))
        acc = add(e.w(124), ax)
        e.set(124, acc)
        e.set(0, sub(e.w(0), acc))
        e.set(4, ny if value(lim) > value(ny) else lim)
        size_update(e)
        a = signed(e.w(92))
        if a != 0:
            v = to_int(float_step(from_float(float(a)), 0, TEXT_DATA["alpha"]))
            e.set(108, v)
            e.set(92, v)
            if v == 0:
                e.set(12, 0)
        else:
            e.set(12, 0)
        if value(e.w(12)) == 0:
            settle(e)
        else:
            e.set8(33, 0)
        return
    if state == 0:
        hw, hh = mul(e.w(24), HALF), mul(e.w(28), HALF)
        s = div(hw, from_float(6.0))
        e.set8(32, 1)
        e.set(92, 0)
        e.set(108, 0)
        e.set(8, 0)
        e.set(0, add(hw, e.w(16)))
        e.set(4, sub(e.w(20), hh))
        e.set(12, 0)
        e.set8(33, 0)
        e.set(124, 0)
        e.set(132, mul(s, from_float(50.0)))
        e.set(116, s)
        e.set(112, 0)
    if e.u8(34):
        e.set8(34, e.u8(34) - 1)
        return
    if e.u8(33) == 0:
        nx = sub(e.w(0), e.w(116))
        acc = add(e.w(124), e.w(116))
        e.set(124, acc)
        if value(nx) > value(e.w(16)):
            q = div(e.w(132), acc)
            e.set(0, nx)
            e.set(120, q)
            e.set(4, sub(e.w(20), q))
        else:
            e.set(0, e.w(16))
            e.set(4, e.w(20))
        size_update(e)
        a = signed(e.w(92))
        if a != 128:
            v = to_int(float_step(from_float(float(a)), F128, div(F128, from_float(5.0))))
            e.set(92, v)
            e.set(108, v)
    if value(e.w(8)) == value(e.w(24)) and value(e.w(12)) == value(e.w(28)):
        settle(e)
    else:
        e.set8(33, 0)


def settle_at(e, o, count):
    if not count:
        e.set8(o, 0)
    elif e.u8(o) < 255:
        e.set8(o, e.u8(o) + 1)


def sprite_frame(e):
    state = e.u8(72)
    if state > 2:
        return
    if state == 2:
        if e.u8(75):
            e.set8(75, e.u8(75) - 1)
            return
        a = signed(e.w(108))
        if a != 0:
            v = to_int(float_step(from_float(float(a)), 0, SPRITE_FADE))
            e.set(124, v)
            e.set(108, v)
            settle_at(e, 73, v == 0)
        else:
            settle_at(e, 73, True)
        return
    if state == 0:
        e.set8(72, 1)
        e.set(8, 0)
        e.set(12, 0)
        e.set8(73, 0)
    if e.u8(75):
        e.set8(75, e.u8(75) - 1)
        return
    if value(e.w(8)) != value(e.w(28)):
        e.set(8, prop(e.w(8), e.w(28), e.w(80), from_float(4.0))[1])
        w, cw, h = e.w(28), e.w(8), e.w(32)
        cy = add(e.w(20), mul(h, HALF))
        r = div(cw, w)
        ch = mul(h, r)
        cx = add(e.w(16), mul(w, HALF))
        e.set(12, ch)
        e.set(0, sub(cx, mul(cw, HALF)))
        e.set(4, sub(cy, mul(ch, HALF)))
    settle_at(e, 73, value(e.w(8)) == value(e.w(28)) and value(e.w(12)) == value(e.w(32)))


def frames_of(step_frame, state_offset, words, record, frames, close):
    e = Panel(bytes.fromhex(record))
    rows = []
    for f in range(frames):
        if f == close:
            e.set8(state_offset, 2)
        step_frame(e)
        rows.append([e.w(4 * i) for i in range(words)])
    return rows


def panel(record, frames, close):
    e = Panel(bytes.fromhex(record))
    rows = []
    for f in range(frames):
        if f == close:
            e.set8(32, 2)
        panel_frame(e)
        rows.append([e.w(4 * i) for i in range(40)])
    return rows


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        name = words[0]
        args = [] if name in ("panel", "textbox", "sprite") else [int(w, 16) for w in words[1:]]
        if name == "wrapq":
            out = list(wrap_quotient(args[0]))
        elif name == "wrap":
            out = [wrap(args[0])]
        elif name == "diff":
            out = [diff(*args)]
        elif name == "dist":
            d = diff(*args)
            out = [neg(d) if value(d) < 0 else d]
        elif name == "step":
            out = list(step(*args))
        elif name in ("prop", "clamp"):
            out = list(prop(*args))
        elif name == "turn":
            out = list(turn(args[0], args[1], lambda c, t: step(c, t, args[2])))
        elif name == "turnp":
            out = list(turn(args[0], args[1], lambda c, t: prop(c, t, args[2], args[3])))
        elif name == "turnc":
            out = list(turn(args[0], args[1], lambda c, t: prop(c, t, args[2], args[3], args[4])))
        elif name == "vec":
            out = vec(args[0], args[1:4], args[4:7], args[7:10], args[10:14])
        elif name == "panel":
            for row in panel(words[1], int(words[2]), int(words[3])):
                print(" ".join("%08x" % w for w in row))
            continue
        elif name in ("textbox", "sprite"):
            kind = (textbox_frame, 32, 36) if name == "textbox" else (sprite_frame, 72, 32)
            for row in frames_of(*kind, words[1], int(words[2]), int(words[3])):
                print(" ".join("%08x" % w for w in row))
            continue
        elif name == "angles":
            out = angles(args[0], args[1], args[2:5], args[5:8])
        else:
            raise SystemExit("unknown routine " + name)
        print(" ".join("%08x" % (w & 0xFFFFFFFF) for w in out))


main()

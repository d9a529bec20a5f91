#!/usr/bin/env python3
"""Independent model of the hub screen objects' frame-by-frame animation, for the tests of
generated/guest/lifted_013/001fd698.cpp and 001faf08.cpp: every
single-precision operation as the EE does it (single-precision operands, the exact result rounded
toward zero, denormals to zero, clamped to the largest finite float).

Floats go in and out as hex bit patterns, one command per input line, one output line per frame:
  entries N DIR C14 C00 C04 C08 C0C C10 R0 S0 ... R5 S5
      the hub entry models' colour step (hub outro word 0) for N frames; per frame the six R,
      the six states and the direction
  modelA N START OUTRO DEPTH C0 C1 C2 ALPHA ZT RT ZD RD
      hub model object A's update from its initial record for N frames, the hub outro word
      non-zero from frame OUTRO on (1 = the first); per frame z, R, G, B, A, +200, +204, the
      frame counter, t, the finished flag
  modelB N START OUTRO C0 C1 C2 ALPHA RT ZD RD
      hub model object B likewise (initial depth 728.0 or 1000.0)
  browse N ASTEP TSTEP TMAX TMIN then per entry j: STATE A ACC T X0 Y0 X1 Y1 (X0.. integers)
      the highlight's browse phase for N frames; per frame for each entry: state, A, acc, t, x0,
      y0, x1, y1 (8 words per entry)
  trail A0 STEP
      the fifty trail alphas of the highlight's init, one line
  flight N X0 Y0 X1 Y1 PX PY EA ER EG EB A
      the highlight's chosen entry (state 1, box fully open) flying to P and fading for N frames
      (mode 0, then 1 once fifty arrivals are counted in a frame); per frame the sprite box, the
      fifty trail boxes, the arrivals, the mode, the flight frame counter, the entry's A, trail
      sprite 0's R, G, B and the finished byte
"""

import math
import struct
import sys


MAX = 3.4028234663852886e38


def ee(x):
    """An exact result rounded toward zero to single precision, denormals to zero, clamped."""
    x = float(x)
    if x == 0:
        return float(0.0)
    sign = -1.0 if x < 0 else 1.0
    m, e = math.frexp(abs(x))
    v = min(math.floor(m * 2.0 ** 24) / 2.0 ** 24 * 2.0 ** e, MAX)
    return float(sign * (0.0 if v < 2.0 ** -126 else v))


def f(h):
    return struct.unpack("<f", struct.pack("<I", int(h, 16)))[0]


def bits(x):
    return struct.unpack("<I", struct.pack("<f", float(x)))[0]


def add(a, b):
    return ee(float(a) + float(b))


def sub(a, b):
    return ee(float(a) - float(b))


def mul(a, b):
    return ee(float(a) * float(b))


def cube(t, c):
    return mul(mul(mul(t, c), t), t)


def trunc(a):
    return float(float(int(float(a))))


def out(words):
    print(" ".join("%08x" % (w & 0xFFFFFFFF) for w in words))


def entries(a):
    n, direction = int(a[0]), int(a[1])
    c14, c00, c04, c08, c0c, c10 = (f(x) for x in a[2:8])
    r = [f(a[8 + 2 * i]) for i in range(6)]
    s = [int(a[9 + 2 * i]) for i in range(6)]
    for _ in range(n):
        for i in range(6):
            if s[i] == -1:
                if r[i] > c14:
                    r[i] = sub(r[i], c14)
                else:
                    r[i], s[i] = float(0.0), 0
            elif s[i] == 1:
                if c00 > r[i]:
                    r[i] = add(r[i], c04)
                else:
                    r[i], s[i] = float(128.0), 2
            elif s[i] == 2:
                if direction != 0:
                    if c10 > r[i]:
                        r[i] = add(r[i], c0c)
                    else:
                        direction = 0
                elif r[i] > c08:
                    r[i] = sub(r[i], c0c)
                else:
                    direction = 1
        out([bits(x) for x in r] + s + [direction])


def model(a, kind):
    n, start, outro = int(a[0]), int(a[1]), int(a[2])
    a = a[3:]
    if kind == "A":
        depth = f(a[0])
        a = a[1:]
    c0, c1, c2, astep = (f(x) for x in a[0:4])
    if kind == "A":
        zt, rt, zd, rd = (f(x) for x in a[4:8])
    else:
        rt, zd, rd = (f(x) for x in a[4:7])
    rgb = [float(0.0)] * 3
    alpha = float(128.0)
    if kind == "A":
        z = float(1000.0) if start else depth
    else:
        z = float(1000.0) if start else float(728.0)
    counter = 1000 if start else 0
    t, v, h, done = 0, float(0.5), float(1.0), 0
    for frame in range(1, n + 1):
        if kind == "A" and counter <= 9999:
            counter += 1
        if frame >= outro:
            tf = float(t)
            if add(cube(tf, c0), 0.5) > 0.0:
                v = add(cube(tf, c1), 0.5)
            else:
                done, v = 1, float(0.0)
            h = add(cube(tf, c2), 1.0)
            d = sub(alpha, astep)
            alpha = d if d > 0.0 else float(0.0)
            t += 1
        if start:
            nz = add(z, zd)
            z = nz if nz > 728.0 else float(728.0)
            r = add(rgb[0], rd)
            if r < 128.0:
                rgb = [r, add(rgb[1], rd), add(rgb[2], rd)]
            else:
                rgb = [float(128.0)] * 3
        elif kind == "A":
            if counter < 15:
                z = add(z, zt)
            if counter < 11:
                rgb = [add(x, rt) for x in rgb]
            elif counter == 11:
                rgb = [float(128.0)] * 3
        else:
            if counter < 25:
                rgb = [add(x, rt) for x in rgb]
            elif counter == 25:
                rgb = [float(128.0)] * 3
        if kind == "B" and counter <= 9999:
            counter += 1
        out([bits(z)] + [bits(x) for x in rgb] + [bits(alpha), bits(v), bits(h), counter, t, done])


def browse(a):
    n = int(a[0])
    astep, tstep, tmax, tmin = (f(x) for x in a[1:5])
    e = []
    for j in range(6):
        w = a[5 + 8 * j: 13 + 8 * j]
        e.append({"s": int(w[0]), "a": f(w[1]), "acc": f(w[2]), "t": f(w[3]),
                  "box": [int(x) for x in w[4:8]], "xy": [float(0.0)] * 4})
    for _ in range(n):
        for q in e:
            if q["s"] == 1:
                if q["a"] >= 102.0:
                    q["a"] = float(128.0)
                else:
                    q["acc"] = add(q["acc"], astep)
                    q["a"] = trunc(q["acc"])
            elif q["s"] == -1:
                if q["a"] <= 25.0:
                    q["a"] = float(0.0)
                else:
                    q["acc"] = sub(q["acc"], astep)
                    q["a"] = trunc(q["acc"])
        for q in e:
            full = [float(x) for x in q["box"]]

            def formula():
                k = sub(1.0, q["t"])
                w = mul(mul(k, 159.0), 0.5)
                h = mul(mul(k, 24.0), 0.5)
                q["xy"] = [add(full[0], w), add(full[1], h), sub(full[2], w), sub(full[3], h)]
            if q["s"] == 1:
                if q["t"] < tmax:
                    q["t"] = add(q["t"], tstep)
                    formula()
                else:
                    q["xy"] = full
            elif q["s"] == -1:
                if q["t"] <= tmin:
                    q["s"], q["t"] = 0, float(0.0)
                else:
                    q["t"] = sub(q["t"], tstep)
                    formula()
        row = []
        for q in e:
            row += [q["s"], bits(q["a"]), bits(q["acc"]), bits(q["t"])] + [bits(x) for x in q["xy"]]
        out(row)


def trail(a):
    v, step = f(a[0]), f(a[1])
    row = []
    for _ in range(50):
        row.append(bits(v))
        v = sub(v, step)
    out(row)


def div(a, b):
    return ee(float(a) / float(b))


def flight(a):
    n = int(a[0])
    box = [int(x) for x in a[1:5]]
    px, py = f(a[5]), f(a[6])
    ea, er, eg, eb, alpha = (f(x) for x in a[7:12])
    s = [float(x) for x in box]
    trail = [[0.0] * 4 for _ in range(50)]
    rgb = [128.0, 64.0, 32.0]
    trgb = [list(rgb) for _ in range(50)]
    mode, flag, placed, frames, done = 0, 1, 0, 0, 0
    target, dx, dy = None, 0.0, 0.0
    for _ in range(n):
        arrivals = 0
        if mode == 0:
            if flag:
                target = [px, py, add(float(box[2] - box[0]), px), add(float(box[3] - box[1]), py)]
                dx = div(sub(float(box[0]), px), 10.0)
                dy = div(sub(float(box[1]), py), 10.0)
                flag = 0
            sx, sy = div(dx, 50.0), div(dy, 50.0)
            moved = sub(s[0], dx)
            if target[0] < moved:
                s = [moved, sub(s[1], dy), sub(s[2], dx), sub(s[3], dy)]
            else:
                s = list(target)
            for k in range(50):
                t = trail[k]
                if not placed:
                    m = float(10 * k)
                    trail[k] = [add(s[0], mul(m, sx)), add(s[1], mul(m, sy)), add(s[2], mul(m, sx)),
                                add(s[3], mul(m, sy))]
                else:
                    d = sub(t[0], dx)
                    if d <= target[0]:
                        trail[k] = list(target)
                        arrivals += 1
                    else:
                        trail[k] = [d, sub(t[1], dy), sub(t[2], dx), sub(t[3], dy)]
            placed = 1
            frames += 1
        elif mode == 1:
            v = sub(alpha, ea)
            alpha = v if v > 0.0 else 0.0
            for k in range(50):
                r = sub(trgb[k][0], er)
                if r > 0.0:
                    trgb[k] = [r, sub(trgb[k][1], eg), sub(trgb[k][2], eb)]
                else:
                    trgb[k] = [0.0, 0.0, 0.0]
                    done = 1
        if arrivals == 50:
            mode = 1
        row = [bits(x) for x in s]
        for t in trail:
            row += [bits(x) for x in t]
        row += [arrivals, mode, frames, bits(alpha)] + [bits(x) for x in trgb[0]] + [done]
        out(row)


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "entries":
        entries(words[1:])
    elif words[0] == "modelA":
        model(words[1:], "A")
    elif words[0] == "modelB":
        model(words[1:], "B")
    elif words[0] == "browse":
        browse(words[1:])
    elif words[0] == "trail":
        trail(words[1:])
    elif words[0] == "flight":
        flight(words[1:])
    else:
        sys.exit("unknown command " + words[0])
    sys.stdout.flush()

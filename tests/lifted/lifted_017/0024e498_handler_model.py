#!/usr/bin/env python3
"""An independent model of the menu text panel's per-frame motion (the handler of
generated/guest/lifted_017/0024e498.cpp) for its tests: the layout, the opening zoom with its
fade-in and the closing stretch with its fade-out, frame by frame, in EE single precision (the
exact rules of tests/oracle/ee_float_oracle.py: round toward zero, flushes, clamps).

Input, one panel a line: home x, home y, full width, full height, outer x, y, width, height,
K1, K2, K3 (decimal floats), then the number of opening frames and of closing frames. Output, one
line a frame: x, y, width, height, backdrop x, y, width, height (bit patterns), the fade level
and the finished-frame counter, in hex. The move-toward routine the handler calls is modelled as
the routine does it: the value moves toward the target by the step, and stops at the
target when the step would pass it."""
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def bits(x):
    return struct.unpack("<I", struct.pack("<f", np.float32(x)))[0]


def val(b):
    return float(np.frombuffer(struct.pack("<I", b), dtype=np.float32)[0]) if (b & 0x7F800000) else 0.0


def op(k, a, b=0):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[k]


def add(a, b): return op(0, a, b)
def sub(a, b): return op(1, a, b)
def mul(a, b): return op(2, a, b)
def div(a, b): return op(3, a, b)


def to_int(b):
    v = val(b)
    return int(v) if abs(v) < 2**31 else (0x7FFFFFFF if v > 0 else -0x80000000)


HALF, TWO = bits(0.5), bits(2.0)


def move_toward(v, target, step):
    if val(v) < val(target):
        n = add(v, step)
        return target if val(n) > val(target) else n
    if val(v) > val(target):
        n = sub(v, step)
        return target if val(n) < val(target) else n
    return v


class Panel:
    def __init__(self, home, outer, k):
        self.hx, self.hy, self.fw, self.fh = home
        self.ox, self.oy, self.ow, self.oh = outer
        self.k1, self.k2, self.k3 = k
        self.phase = 0
        self.finished = 0
        self.fade = 0

    def size(self):
        self.w = mul(TWO, add(mul(self.fw, HALF), sub(self.hx, self.x)))
        return mul(TWO, add(mul(self.fh, HALF), sub(self.hy, self.y)))

    def backdrop(self):
        self.b = [add(self.x, sub(self.ox, self.hx)), add(self.y, sub(self.oy, self.hy)),
                  add(self.w, sub(self.ow, self.fw)), add(self.h, sub(self.oh, self.fh))]

    def count(self):
        self.finished = min(self.finished + 1, 255)

    def frame(self):
        if self.phase == 0:
            hw, hh = mul(self.fw, HALF), mul(self.fh, HALF)
            self.step = div(hw, bits(6.0))
            self.x, self.y = add(self.hx, hw), sub(self.hy, hh)
            self.w = self.h = 0
            self.b = [self.x, self.y, 0, 0]
            self.num = mul(self.step, bits(50.0))
            self.total = 0
            self.n = 0
            self.phase = 1
            self.finished = 0
            self.fade = 0
        if self.phase == 1:
            if self.finished == 0:
                nx = sub(self.x, self.step)
                self.total = add(self.total, self.step)
                if val(nx) > val(self.hx):
                    off = div(self.num, self.total)
                    self.x, self.y = nx, sub(self.hy, off)
                else:
                    self.x, self.y = self.hx, self.hy
                self.h = self.size()
                self.backdrop()
                if self.fade != 128:
                    cell = move_toward(bits(float(self.fade)), bits(128.0), div(bits(128.0), bits(5.0)))
                    self.fade = to_int(cell)
            if val(self.w) == val(self.fw) and val(self.h) == val(self.fh):
                self.count()
            else:
                self.finished = 0
            return
        if val(self.h) == 0.0:
            self.count()
            return
        self.n += 1
        if self.n == 1:
            self.vs = self.hs = 0
        m = self.n + 1
        a = mul(bits(float(m * m)), self.k1)
        self.vs = add(self.vs, self.k2)
        self.hs = add(self.hs, a)
        ny = add(self.y, self.vs)
        centre = add(self.hy, mul(self.fh, HALF))
        self.x = sub(self.x, self.hs)
        self.y = ny if val(ny) < val(centre) else centre
        self.h = self.size()
        self.backdrop()
        if self.fade != 0:
            self.fade = to_int(move_toward(bits(float(self.fade)), 0, self.k3))
            if self.fade == 0:
                self.h = 0
        else:
            self.h = 0
        if val(self.h) == 0.0:
            self.count()
        else:
            self.finished = 0


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        nums = [bits(float(v)) for v in f[:11]]
        p = Panel(nums[0:4], nums[4:8], nums[8:11])
        opening, closing = int(f[11]), int(f[12])
        for i in range(opening + closing):
            if i == opening:
                p.phase, p.finished = 2, 0
            p.frame()
            words = [p.x, p.y, p.w, p.h] + p.b + [p.fade & 0xFFFFFFFF, p.finished]
            print(" ".join(f"{w:08x}" for w in words))


if __name__ == "__main__":
    main()

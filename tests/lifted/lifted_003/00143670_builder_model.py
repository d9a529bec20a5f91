#!/usr/bin/env python3
"""Independent model of the machine parameter record builder, for 00143670_builder_test.cpp.

Given a scenario name on the command line it lays out a fixture (the machine record with its part
blocks, the progress block, the game-data constants and tables) and computes, from the game's
formulas alone, the 1280-byte MachineParamRecord the build must leave, the ParamFactorBlock and
the part block pointers. The float arithmetic is that of tests/oracle/ee_float_oracle.py (exact
rationals, one rounding toward zero per operation); conversions truncate and saturate.

The routines of the build's second stage that belong to other code are stand-ins in the test,
with fixed behaviour that this model mirrors: the derived-byte routines return 20 + a1, 30 + a1
and 0x1c8; the source-mode routine returns the scenario's mode; the entry appender writes the
equipment id at entry +0 and 7 at entry +17 (0 for id 0x55), raises the count and returns the
entry; the other stand-ins write nothing.

Output lines: `put ADDRESS HEXBYTES` (the fixture), `mode M`, `want ADDRESS HEXBYTES` (what the
build leaves), `v0 V`.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402


def op(index, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[index]


def add(a, b): return op(0, a, b)
def sub(a, b): return op(1, a, b)
def mul(a, b): return op(2, a, b)
def div(a, b): return op(3, a, b)


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def greater(a, b): return value(a) > value(b)


def from_int(q):
    return ee.fpu_finish((ee.NUM, 1 if q < 0 else 0, ee.Fraction(abs(q))), False)


def to_int(bits):
    v = value(bits)
    q = int(v) if v >= 0 else -int(-v)
    return max(-(1 << 31), min((1 << 31) - 1, q))


def fb(x): return struct.unpack("<I", struct.pack("<f", x))[0]


ONE, HALF, HUNDRED, D180 = fb(1.0), fb(0.5), fb(100.0), fb(180.0)


class Memory:
    def __init__(self):
        self.b = {}

    def put(self, a, data):
        for i, x in enumerate(data):
            self.b[a + i] = x

    def u8(self, a): return self.b.get(a, 0)
    def u16(self, a): return self.u8(a) | self.u8(a + 1) << 8
    def u32(self, a): return self.u16(a) | self.u16(a + 2) << 16
    def s16(self, a):
        v = self.u16(a)
        return v - 0x10000 if v & 0x8000 else v
    def w8(self, a, v): self.b[a] = v & 0xff
    def w16(self, a, v): self.w8(a, v); self.w8(a + 1, v >> 8)
    def w32(self, a, v): self.w16(a, v & 0xffff); self.w16(a + 2, (v >> 16) & 0xffff)


REC, MACH, PROG = 0x00600730, 0x002B93F0, 0x003B8C80
BLOCK = {0: 128, 1: 288, 2: 464, 3: 656, 4: 864, 5: 1008, 6: 1216, 7: 1360, 8: 1504, 9: 1648, 10: 1792, 11: 1952,
         12: 2112, 13: 2256}
CONSTANTS = {
    0x429190: 400.0, 0x4291d8: 0.5, 0x4291dc: 0.7, 0x4291e0: 1.3, 0x4291d4: 250.0, 0x4291e4: 0.3, 0x4291e8: 0.8,
    0x4291ec: 1.25, 0x4291f0: 1.1, 0x4291f4: 1.2, 0x4291f8: 1.3, 0x4291fc: 1.4, 0x429200: 1.5, 0x429204: 1.6,
    0x429208: 90.0, 0x429210: 0.6, 0x429214: 0.5, 0x429218: 1.5, 0x42920c: 2.5, 0x4291b0: 70.0, 0x4291b4: 0.4,
    0x4291b8: 0.6, 0x4291bc: 1.4, 0x4291c0: 3.5, 0x4291c4: 4.5, 0x429198: 150.0, 0x4292f0: 0.45, 0x4292f4: 0.6,
    0x4292f8: 1.2, 0x4292e8: 60.0, 0x4292fc: 0.35, 0x429300: 0.75, 0x429304: 1.1, 0x4292ec: 0.9, 0x42919c: 0.55,
    0x43dbc0: 0.65, 0x429194: 40.0, 0x4291a0: 0.25, 0x4291a4: 0.7, 0x4291a8: 1.35, 0x4291ac: 0.08, 0x429274: 0.12,
    0x4292d8: 55.0, 0x4292dc: 0.4, 0x4292e0: 2.2, 0x4292e4: 0.35, 0x429308: 80.0, 0x42930c: 0.5, 0x429310: 0.6,
    0x429314: 1.4, 0x429278: 0.75, 0x42927c: 1.25, 0x4292a8: 50.0, 0x4292ac: 0.6, 0x4292b0: 0.5, 0x4292b4: 1.5,
    0x4292b8: 60.0, 0x4292bc: 0.4, 0x4292c0: 0.7, 0x4292c4: 1.3, 0x4292c8: 100.0, 0x4292cc: 0.5, 0x4292d0: 0.8,
    0x4292d4: 1.2, 0x429284: 2.0, 0x429288: 1.5, 0x42928c: 0.9, 0x429290: 0.1, 0x429294: 1.0, 0x4293d4: 1.75,
    # flag factors and the progress factor
    0x42924c: 1.01, 0x429250: 1.02, 0x429254: 1.03, 0x429258: 1.04, 0x42925c: 1.05, 0x429260: 1.5, 0x429264: 1.07,
    0x429268: 1.08, 0x42926c: 1.09, 0x429270: 1.11, 0x4293b0: 1.12, 0x4293b4: 1.5, 0x4293b8: 1.1, 0x4293bc: 1.14,
    0x4293a4: 1.25,
    # per-class, degrees and the second stage's constants
    0x43db94: 7.5, 0x43db98: 8.5, 0x43db9c: 3.25, 0x43dba0: 2.75, 0x4291d0: 1.75, 0x429318: 0.625, 0x43dba4: 1.5,
    0x43dba8: 11.0, 0x43dbac: 12.0, 0x43dbb0: 13.5, 0x43dbb4: 14.5, 0x43dbb8: 15.5, 0x43dbbc: 2.5,
    0x4293c0: 21.0, 0x4293c4: 22.0, 0x4293c8: 23.9, 0x4293cc: 300.7, 0x4293d0: 401.2,
}


def scenario(name):
    m = Memory()
    for a, v in CONSTANTS.items():
        m.put(a, struct.pack("<f", v))
    m.put(0x433c40, struct.pack("<d", 0.5))  # the closing check's threshold
    # Kind to class: the return points of the kind-to-class routine, kinds 0..7.
    returns = [0x145ec0, 0x145ed0, 0x145ed0, 0x145ed8, 0x145ec8, 0x145ec8, 0x145ec0, 0x145ed8]
    m.put(0x433c50, b"".join(struct.pack("<I", r) for r in returns))
    for k in range(64):
        m.put(0x3c8a20 + 4 * k, struct.pack("<f", 0.25 * (k + 1)))
    for cl in range(4):
        m.put(0x3c8b80 + 50 * cl, struct.pack("<H", 0x0b00 + cl))
    for k, (key, flags) in enumerate([(2, 0x1b), (1, 0x05), (0, 0x10), (3, 0x0a)]):
        m.put(0x3c8e48 + 8 * k, struct.pack("<II", key, flags))
    # Button table: entry k names slot k, mask 1 << k.
    for k in range(14):
        m.put(0x3c8b48 + 4 * k, struct.pack("<BBH", k, 0, 1 << k))
    # Settings: slot j holds action (j + 3) % 16, so actions 14 and 15 fall in slots 11, 12 and
    # action 2 in slot 15 (no table entry).
    for j in range(16):
        m.put(PROG + 530 + 2 * j, struct.pack("<H", (j + 3) % 16))
    fitted = {"class2": {4, 8, 9, 12, 13, 7}, "class1": {7}, "class3": {4, 7, 10, 11, 13}}[name]
    ids = [0x100 + n if (n in (0, 1, 2, 3, 5, 6) or n in fitted) else 0 for n in range(14)]
    if name == "class1":
        ids[3] = 0  # a mandatory id of 0 is raised to 1 in the record
    for n in range(14):
        m.put(MACH + 2 * n, struct.pack("<H", ids[n]))
    flags = {"class2": 0x2000 | 0x80 | 0x800 | 0x01 | 0x20 | 0x4000, "class1": 0, "class3": 0x80000000}[name]
    m.put(MACH + 28, struct.pack("<I", flags))
    kind = {"class2": 0x0d, "class1": 0x02, "class3": 0x0b}[name]  # & 7: 5 class 2, 2 class 1, 3 class 3
    m.put(MACH + 32, bytes([kind]))
    for n in range(14):
        base = MACH + BLOCK[n]
        m.put(base + 114, struct.pack("<H", 10 + n))  # loads
        m.put(base + 116, struct.pack("<H", 0x40 + n))
        m.put(base + 128, struct.pack("<H", 20 + n))
    b1, b2, b3, b4 = MACH + BLOCK[1], MACH + BLOCK[2], MACH + BLOCK[3], MACH + BLOCK[4]
    b6, b7, b9, b13 = MACH + BLOCK[6], MACH + BLOCK[7], MACH + BLOCK[9], MACH + BLOCK[13]
    m.put(b1 + 138, struct.pack("<H", 0x1234))
    m.put(b1 + 141, bytes([3]))
    m.put(b1 + 142, struct.pack("<H", 33))
    m.put(b1 + 148, bytes(range(0xa0, 0xa8)))
    m.put(b1 + 156, struct.pack("<HH", 0x0156, 0x0158))
    m.put(b1 + 161, bytes([0x61]))
    m.put(b1 + 162, struct.pack("<h", -45))
    m.put(b1 + 164, bytes([0x64]))
    m.put(b1 + 168, struct.pack("<hh", 30, -300))
    m.put(b1 + 172, bytes([0x72]))
    m.put(b2 + 136, bytes([{"class2": 0, "class1": 1, "class3": 2}[name]]))
    m.put(b2 + 142, struct.pack("<H", 64))
    m.put(b2 + 144, struct.pack("<H", 0x0244))
    m.put(b2 + 146, bytes([0x46]))
    m.put(b2 + 148, bytes([0x48]))
    m.put(b2 + 150, struct.pack("<H", 0x0250))
    m.put(b2 + 156, struct.pack("<HHHH", 0x0256, 0x0258, 0x0260, 0x0262))
    m.put(b2 + 174, struct.pack("<HH", 0x0274, 0x0276))
    m.put(b2 + 188, struct.pack("<I", 0x02880288))
    m.put(b3 + 137, bytes([37]))
    m.put(b3 + 138, struct.pack("<H", 60))  # the allowance: 13 + 60 = 73
    m.put(b3 + 140, struct.pack("<HHHH", 85, 120, 45, 0))
    m.put(b3 + 152, struct.pack("<HH", 0x0152, 0x0154))
    m.put(b3 + 156, struct.pack("<HHH", 37, 7, 63))
    m.put(b3 + 198, bytes([0x98]))
    m.put(b4 + 128, struct.pack("<HH", 300, 0x0430))
    m.put(b4 + 132, bytes([0x32]))
    m.put(b6 + 134, struct.pack("<H", 75))
    m.put(b7 + 128, struct.pack("<HH", 40, 90))
    m.put(MACH + BLOCK[8] + 132, struct.pack("<H", 0x0832))
    m.put(b9 + 130, struct.pack("<H", 500))
    m.put(b9 + 134, bytes([0xab, 0x7f]))
    m.put(b9 + 136, struct.pack("<H", 0x0936))
    m.put(b9 + 138, bytes([0x38, 0x39]))
    m.put(b9 + 140, struct.pack("<hh", -90, -200))
    m.put(MACH + BLOCK[12] + 132, struct.pack("<H", 0x55))  # its entry's byte +17 is 0
    m.put(b13 + 128, bytes([0]))
    m.put(b13 + 130, struct.pack("<HHHHH", 1000, 0x0d32, 0x0d34, 0, 0x0d44))
    m.put(b13 + 160, struct.pack("<HH", 7, 9))
    m.put(b13 + 166, struct.pack("<hh", 90, -60))
    m.put(b13 + 170, bytes([0xd0, 0xd1]))
    m.put(PROG + 6, bytes([{"class2": 5, "class1": 0, "class3": 3}[name], 0x77]))
    m.put(PROG + 96, bytes([{"class2": 1, "class1": 0, "class3": 0}[name]]))
    mode = {"class2": 2, "class1": 0, "class3": 1}[name]
    return m, mode


def build(m, mode):
    r = REC
    fixture = dict(m.b)
    for a in range(r, r + 1280):
        m.b[a] = 0
    # masks
    for k, action in enumerate([0, 1, 2, 3, 6, 5, 7, 4, 8, 9, 10, 11, 12, 13]):
        mask = 0
        for j in range(16):
            if m.u16(PROG + 530 + 2 * j) == action:
                for e in range(14):
                    if m.u8(0x3c8b48 + 4 * e) == j:
                        mask = m.u16(0x3c8b4a + 4 * e)
                        break
                break
        m.w16(r + 2 * k, mask)
    m.w32(0x441364, m.u32(0x4293a4) if m.u8(PROG + 96) else ONE)
    ptr = {}
    for n in range(14):
        always = n in (0, 1, 2, 3, 5, 6)
        ptr[n] = MACH + BLOCK[n] if always or m.u16(MACH + 2 * n) else 0
    words = {0: 0x44084c, 1: 0x440850, 3: 0x440854, 2: 0x440858, 11: 0x44085c, 10: 0x440860, 13: 0x440864,
             12: 0x440868, 4: 0x44086c, 5: 0x440870, 6: 0x440874, 7: 0x440878, 8: 0x44087c, 9: 0x440880}
    for n, w in words.items():
        m.w32(w, ptr[n])
    flags = m.u32(MACH + 28)
    m.w32(0x441358, 0); m.w32(0x44135c, 0); m.w32(0x441360, flags)
    rows = [(0x441368, 0, 0x42924c, ONE), (0x44136c, 1, 0x429250, ONE), (0x441370, 2, 0x429254, 0),
            (0x441374, 3, 0x429258, 0), (0x441378, 4, 0x42925c, 0), (0x44137c, 5, 0x429260, ONE),
            (0x441380, 6, 0x429264, ONE), (0x441384, 9, 0x429268, ONE), (0x441388, 8, 0x42926c, ONE),
            (0x44138c, 10, 0x429270, ONE), (0x441390, 13, 0x4293b0, ONE), (0x441394, 13, 0x4293b4, ONE),
            (0x441398, 14, 0x4293b8, ONE), (0x44139c, 15, 0x4293bc, ONE)]
    for dest, bit, src, default in rows:
        m.w32(dest, m.u32(src) if flags >> bit & 1 else default)
    for n in range(14):
        m.w16(r + 28 + 2 * n, m.u16(MACH + 2 * n))
    kind = m.u8(MACH + 32)
    m.w8(r + 1025, kind)
    m.w32(r + 152, m.u32(0x3c8a20 + 4 * kind))
    for off in (28, 30, 32, 34, 38, 40):
        if m.u16(r + off) == 0:
            m.w16(r + off, 1)
    for i, n in enumerate([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 13, 12]):
        m.w32(r + 56 + 4 * i, ptr[n])
    level = m.u8(PROG + 6)
    m.w8(r + 113, level)
    target = m.u32(0x433c50 + 4 * (kind & 7))
    klass = {0x145ec0: 0, 0x145ec8: 2, 0x145ed0: 1, 0x145ed8: 3}[target]
    m.w8(r + 112, klass)
    m.w32(r + 148, 0x3c8b80 + 50 * klass)
    m.w16(r + 1028, m.u16(0x3c8b80 + 50 * klass))
    m.w32(r + 340, m.u32(0x43db94) if 1 <= klass <= 3 else m.u32(0x43db98))
    m.w32(r + 144, 0x3c8c48 + 64 * (kind & 7))
    # flag word
    w = m.u32(r + 112) & 0xfdb8ffff
    for k in range(4):
        if m.u32(0x3c8e48 + 8 * k) == klass:
            f = m.u32(0x3c8e48 + 8 * k + 4)
            w |= (f & 1) << 16 | (f >> 1 & 1) << 17 | (f >> 2 & 1) << 18 | (f >> 3 & 1) << 22 | (f >> 4 & 1) << 25
            break
    if level >= 4: w |= 0x60000
    w = (w & ~(1 << 19)) | ((m.u8(ptr[2] + 136) == 2) << 19)
    w = (w & ~(3 << 20)) | ((m.u8(ptr[1] + 141) & 3) << 20)
    w = (w & ~(1 << 26)) | ((level >= 2) << 26)
    m.w32(r + 112, w)
    # load total
    total = sum(m.u16(ptr[n] + 114) for n in (0, 1, 2, 3, 5, 6))
    total += sum(m.u16(ptr[n] + 114) for n in (12, 13, 11, 4, 7, 8, 9) if ptr[n])
    if ptr[10] and m.u8(ptr[10] + 128) == 0: total += m.u16(ptr[10] + 114)
    allowance = m.u16(ptr[3] + 114) + m.u16(ptr[3] + 138)
    total = min(total, allowance)
    m.w32(r + 216, total)
    m.w32(r + 212, (total - m.u16(ptr[3] + 114)) & 0xffffffff)
    K = lambda a: m.u32(a)

    def ratio(x, k, lo, hi):
        u = add(mul(sub(x, ONE), k), ONE)
        if greater(lo, u): u = lo
        if greater(u, hi): u = hi
        return u
    fu = lambda a: from_int(m.u16(a))
    # part ratios
    a = ratio(div(fu(ptr[7] + 128), K(0x4292a8)), K(0x4292ac), K(0x4292b0), K(0x4292b4))
    b = ratio(div(fu(ptr[7] + 130), K(0x4292b8)), K(0x4292bc), K(0x4292c0), K(0x4292c4))
    c = ratio(div(fu(ptr[6] + 134), K(0x4292c8)), K(0x4292cc), K(0x4292d0), K(0x4292d4))
    cm = mul(c, K(0x429294))
    d1 = sub(mul(a, K(0x429284)), cm); m.w32(r + 1180, K(0x42928c) if greater(K(0x42928c), d1) else d1)
    d2 = sub(mul(b, K(0x429288)), cm); m.w32(r + 1184, K(0x429290) if greater(K(0x429290), d2) else d2)
    m.w16(r + 228, m.u16(ptr[1] + 138))
    m.w32(r + 1192, ONE if level < 3 else K(0x4293d4))
    # part block 1
    b1 = ptr[1]; deg = K(0x43db9c)
    m.w8(r + 1036, m.u8(b1 + 172)); m.w8(r + 242, m.u8(b1 + 161)); m.w8(r + 243, m.u8(b1 + 164))
    m.w32(r + 244, from_int(m.s16(b1 + 170) ** 2))
    m.w32(r + 248, div(mul(deg, from_int(m.s16(b1 + 168))), D180))
    m.w32(r + 252, div(mul(deg, from_int(m.s16(b1 + 162))), D180))
    v = mul(ratio(div(fu(b1 + 142), K(0x4292d8)), K(0x4292dc), HALF, ONE), K(0x4292e0))
    m.w32(r + 1168, v); m.w32(r + 1160, v); m.w32(r + 1164, mul(v, K(0x4292e4)))
    m.w16(r + 238, m.u16(b1 + 156)); m.w16(r + 240, m.u16(b1 + 158))
    for i in range(8): m.w8(r + 376 + i, m.u8(b1 + 148 + i))
    m.w32(r + 344, ratio(div(K(0x429308), fu(ptr[2] + 142)), K(0x42930c), K(0x429310), K(0x429314)))
    # four curves
    a1 = m.u16(ptr[4] + 128) if ptr[4] and klass not in (1, 3) else m.u16(ptr[3] + 152)
    c1 = ratio(div(K(0x429190), from_int(total)), K(0x4291d8), K(0x4291dc), K(0x4291e0))
    c2 = ratio(div(from_int(a1), K(0x4291d4)), K(0x4291e4), K(0x4291e8), K(0x4291ec))
    m.w32(r + 1060, c2); M = mul(c2, c1)
    for off, ad in [(1144, 0x4291f0), (1148, 0x4291f4), (1136, 0x4291f8), (1140, 0x4291fc), (1124, 0x429200),
                    (1132, 0x429204)]:
        m.w32(r + off, mul(K(ad), M))
    x3 = mul(div(from_int(m.u16(ptr[3] + 142)), K(0x429208)), K(0x441398))
    m.w32(r + 1128, mul(ratio(x3, K(0x429210), K(0x429214), K(0x429218)), K(0x42920c)))
    if 1 <= klass <= 3:
        c4 = ratio(div(fu(ptr[3] + 140), K(0x4291b0)), K(0x4291b4), K(0x4291b8), K(0x4291bc))
        o = (1144, 1148) if klass == 3 else (1124, 1132)
        m.w32(r + o[0], mul(c4, K(0x4291c0))); m.w32(r + o[1], mul(c4, K(0x4291c4)))
    # two curves (+1116 is overwritten below)
    r212 = total - m.u16(ptr[3] + 114)
    x = from_int(r212)
    x1 = div(K(0x429198), x) if greater(x, K(0x429198)) else ONE
    t1 = ratio(x1, K(0x42919c), K(0x43dbc0), ONE)
    n = to_int(mul(fu(ptr[3] + 158), K(0x44137c)))
    t2 = ratio(div(from_int(n), K(0x429194)), K(0x4291a0), K(0x4291a4), K(0x4291a8))
    MM = mul(t2, t1); v88 = mul(K(0x4291ac), MM); v96 = mul(K(0x429274), MM)
    m.w32(r + 1088, v88); m.w32(r + 1096, v96)
    m.w32(r + 1084, div(mul(v88, fu(ptr[3] + 156)), HUNDRED))
    m.w32(r + 1092, div(mul(fu(ptr[3] + 160), v96), HUNDRED))
    m.w32(r + 208, 4 * sum(m.u16(ptr[k] + 128) for k in (0, 1, 2, 3)))
    # source group
    m.w8(r + 1026, mode)
    b2 = ptr[2]
    m.w16(r + 320, m.u16(b2 + 144)); m.w32(r + 1188, ONE); m.w16(r + 322, m.u16(b2 + 150))
    if mode == 2:
        b13 = ptr[13]; k = K(0x43dba0)
        m.w8(r + 1035, m.u8(b13 + 170))
        m.w32(r + 1076, to_int(mul(fu(b13 + 130), K(0x4291d0))) & 0xffffffff)
        ang = lambda at: mul(div(mul(k, from_int(m.s16(at))), D180), HALF)
        m.w32(r + 332, ang(b13 + 166)); m.w32(r + 336, ang(b13 + 168))
        m.w16(r + 232, to_int(mul(K(0x429318), fu(b13 + 132))) & 0xffff)
    elif mode < 2:
        own = ptr[13] != 0; s = ptr[13] if own else b2
        m.w8(r + 1033, m.u8(s + (170 if own else 146))); m.w8(r + 1034, m.u8(s + (171 if own else 148)))
        m.w16(r + 324, m.u16(s + (134 if own else 162))); m.w32(r + 1076, m.u16(s + (130 if own else 158)))
        m.w16(r + 232, m.u16(s + (132 if own else 160))); m.w32(r + 1080, m.u16(s + (144 if own else 174)))
        m.w32(r + 328, m.u32(s + (172 if own else 188))); m.w16(r + 234, m.u16(s + (146 if own else 176)))
    m.w8(r + 220, 20); m.w8(r + 221, 30); m.w8(r + 222, 0xc8)
    for i in range(4): m.w8(r + 224 + i, m.u8(r + 220 + i))
    if mode == 2:
        f = K(0x441394)
        m.w8(r + 224, 20 + to_int(mul(fu(ptr[13] + 160), f)))
        m.w8(r + 225, 30 + to_int(mul(fu(ptr[13] + 162), f)))
        m.w8(r + 226, 255)
    m.w8(r + 1030, m.u8(ptr[4] + 132) if ptr[4] else 0)
    m.w8(r + 1031, m.u8(ptr[3] + 198))
    m.w8(r + 1024, 0)
    for off, ad in [(1104, 0x43dba8), (1116, 0x43dbac), (1112, 0x43dbb0), (1108, 0x43dbb4), (1156, 0x43dbb8)]:
        m.w32(r + off, K(ad))
    m.w32(r + 1120, fb(13.0)); m.w32(r + 1152, fb(3.0))
    m.w32(r + 1100, div(mul(from_int(m.u8(ptr[3] + 137)), K(0x43dba4)), HUNDRED))

    def append(eid):
        if eid == 0: return 0
        n = m.u8(r + 1024); e = r + 384 + 128 * n
        m.w32(e, eid); m.w8(e + 17, 0 if eid == 0x55 else 7); m.w8(r + 1024, n + 1)
        return e
    t = m.u8(b2 + 136)
    if t == 1:
        append(m.u16(b2 + 156))
    elif t == 0 and ptr[12]:
        e = append(m.u16(ptr[12] + 132))
        if e: m.w8(r + 1027, m.u8(e + 17) or 10)
    if ptr[8]: append(m.u16(ptr[8] + 132))
    if ptr[9]:
        b9 = ptr[9]
        x = div(fu(b9 + 130), K(0x4291d4))
        m.w32(r + 1172, mul(x, K(0x429278))); m.w32(r + 1176, mul(x, K(0x42927c)))
        m.w8(r + 266, m.u8(b9 + 134)); m.w8(r + 267, m.u8(b9 + 135))
        m.w8(r + 264, m.u8(b9 + 138)); m.w8(r + 265, m.u8(b9 + 139))
        m.w32(r + 256, from_int(m.s16(b9 + 142) ** 2))
        m.w32(r + 260, div(mul(from_int(m.s16(b9 + 140)), K(0x43dbbc)), D180))
    if flags & 0x80: m.w8(r + 120, m.u8(r + 120) | 1)
    if flags & 0x800: m.w32(r + 112, m.u32(r + 112) | 0x1000000)
    if level:
        if value(m.u32(r + 132)) < 0.5:
            m.w32(r + 132, K(0x4293c0)); m.w32(r + 136, K(0x4293c4))
            m.w8(r + 120, to_int(K(0x4293c8))); m.w16(r + 130, to_int(K(0x4293cc)))
            m.w16(r + 128, to_int(K(0x4293d0)))
        m.w8(r + 119, 3)
    return fixture, (3 if level else 0)


def main():
    m, mode = scenario(sys.argv[1])
    fixture, v0 = build(m, mode)
    runs = sorted(fixture)
    for a in runs:
        print("put %08x %02x" % (a, fixture[a]))
    print("mode %d" % mode)
    for a, n in [(REC, 1280), (0x441358, 72), (0x44084c, 56)]:
        print("want %08x %s" % (a, "".join("%02x" % m.u8(a + i) for i in range(n))))
    print("v0 %d" % v0)


if __name__ == "__main__":
    main()

# Independent model of the hub preview's six gauge values, with the EE single-precision rules of
# tests/oracle/ee_float_oracle.py (exact rationals, rounding toward zero). Input lines:
#   gauge REFA REFB REFC LEVEL M68 M70 TOTAL C0..C5 then 14 slot groups
#         H48 W128 W130 W132 W136 W138 W140 W156 W158 W166
# (the reference floats as bit patterns, the machine's level byte and part numbers of slots 10 and
# 11, the total F_001A1368 answers, the block index 0-5 (A-F) of each gauge, and per slot its part
# number and the 16-bit fields of its data record; its bytes +128 and +136 are the fields' low
# bytes). The item value service answers (id * 7 + 3) & 0xffff. Prints the six values in hex.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "oracle"))
import ee_float_oracle as ee  # noqa: E402

F100, F300, F652, F1000 = 0x42C80000, 0x43960000, 0x44230000, 0x447A0000


def op(index, a, b):
    return ee.fpu_results(a, b, ee.fpu_doubles(a, b, False), False)[index]


def value(bits):
    kind, sign, mag = ee.fpu_operand(bits, False)
    return -mag if sign else mag


def to_int(bits):
    v = value(bits)
    q = int(v) if v >= 0 else -int(-v)
    return max(-(1 << 31), min((1 << 31) - 1, q))


def from_int(q):
    return ee.fpu_finish((ee.NUM, 1 if q < 0 else 0, ee.Fraction(abs(q))), False)


def wrap(n):
    n &= 0xFFFFFFFF
    return n - (1 << 32) if n & 0x80000000 else n


def scale(s, r, f):
    n = to_int(op(2, op(3, s, r), f))
    rem = abs(n) % 10
    return n - (rem if n >= 0 else -rem)


def floor(n, t, m):
    return m if n <= t else n


def item(i):
    return (i * 7 + 3) & 0xFFFF


for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    v = [int(x) for x in w[1:]]
    ref_a, ref_b, ref_c, level, m68, m70, total = v[0:7]
    cases = v[7:13]
    slots = []
    for k in range(14):
        g = v[13 + 10 * k: 23 + 10 * k]
        slots.append(dict(zip(["h48", "w128", "w130", "w132", "w136", "w138", "w140", "w156", "w158", "w166"], g)))
    present = [s["h48"] != -1 for s in slots]
    x = 0
    if m70 != -1:
        x = 1 if slots[11]["w128"] & 0xFF == 1 else 0
    if m68 != -1 and slots[10]["w128"] & 0xFF == 1:
        x = 1
    out = []
    for block in cases:
        terms = []
        if block == 0:
            terms = [slots[k]["w128"] for k in range(4) if present[k]]
        elif block == 1:
            if present[12]:
                terms.append(item(slots[12]["w132"]))
            if present[13]:
                terms.append(slots[13]["w138"])
            if present[2]:
                kind = slots[2]["w136"] & 0xFF
                if kind == 1:
                    terms.append(item(slots[2]["w156"]))
                elif kind == 2:
                    terms.append(slots[2]["w166"])
            if present[10]:
                terms.append(item(slots[10]["w132"]))
            if present[11] and not x:
                terms.append(item(slots[11]["w132"]))
            if present[8]:
                terms.append(item(slots[8]["w132"]))
            if present[9]:
                terms.append(item(slots[9]["w136"]))
        elif block == 2:
            for k in range(4):
                if present[k]:
                    terms += [slots[k]["w130"], slots[k]["w132"]]
        elif block == 3:
            if present[3]:
                terms = [slots[3]["w140"], slots[3]["w158"]]
        s = 0
        for t in terms:
            s = op(0, s, from_int(t))
        if block == 5:
            n = floor(20 * level, 19, 20)
        elif block == 4:
            st = from_int(total)
            n = 10 if not value(st) > 0 else floor(scale(st, F1000, F100), 9, 10)
        elif not terms:
            n = 10
        elif block == 0:
            n = floor(wrap(2 * scale(s, ref_a, F100) - 100), 29, 30)
        elif block == 1:
            n = floor(scale(s, ref_b, F300), 9, 10)
        elif block == 2:
            n = floor(scale(s, ref_c, F100), 49, 50)
        else:
            n = floor(scale(s, F652, F100), 29, 30)
        out.append(min(n, 100))
    print(" ".join("%x" % (n & 0xFFFFFFFF) for n in out))

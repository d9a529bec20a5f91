# An independent model of the part-tree walk of the submenu preview: one matrix per part in
# pre-order (a part, its child subtree, then its siblings), each part's local matrix built from its
# key-0 angles (each wrapped once into the limits) as identity, then X, Y and Z rotations, the
# extra X rotation for slots 13 and 17 in mode 1, then its translation added to row 3, composed
# with the parent (local then parent). Row-vector matrices: a point maps to x r0 + y r1 + z r2 + r3.
# Input: "mode extra period high low", a line of 16 parent floats, then one line per part in
# table order: "flag ax ay az tx ty tz child sibling" (flag 1 = no transform; child and sibling are
# part numbers, -1 for none). The walk starts at part 0. Prints one line of 16 float32 bit
# patterns (hex) per slot.
import sys

import numpy as np

lines = sys.stdin.read().strip().split("\n")
mode, extra, period, high, low = lines[0].split()
mode = int(mode)
extra, period, high, low = (np.float32(float(v)) for v in (extra, period, high, low))
parent0 = np.array([float(v) for v in lines[1].split()], dtype=np.float64).reshape(4, 4)
parts = []
for line in lines[2:]:
    w = line.split()
    parts.append((int(w[0]), [np.float32(float(v)) for v in w[1:7]], int(w[7]), int(w[8])))


def rot(axis, a):
    c, s = np.cos(np.float64(a)), np.sin(np.float64(a))
    m = np.identity(4)
    if axis == "x":
        m[1, 1], m[1, 2], m[2, 1], m[2, 2] = c, s, -s, c
    elif axis == "y":
        m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, -s, s, c
    else:
        m[0, 0], m[0, 1], m[1, 0], m[1, 1] = c, s, -s, c
    return m


def wrap(a):
    if a > high:
        return np.float32(a - period)
    if a < low:
        return np.float32(a + period)
    return a


slots = []


def walk(p, parent):
    flag, v, child, sibling = parts[p]
    n = len(slots)
    slots.append(None)
    if flag:
        slots[n] = parent.copy()
    else:
        ax, ay, az = (wrap(a) for a in v[:3])
        local = np.identity(4) @ rot("x", ax) @ rot("y", ay) @ rot("z", az)
        if mode == 1 and n in (13, 17):
            local = local @ rot("x", extra)
        local[3, :3] += np.array(v[3:6], dtype=np.float64)
        slots[n] = local @ parent
    if child >= 0:
        walk(child, slots[n])
    if sibling >= 0:
        walk(sibling, parent)


walk(0, parent0)
for m in slots:
    print(" ".join("%08x" % np.float32(x).view(np.uint32) for x in m.reshape(16)))

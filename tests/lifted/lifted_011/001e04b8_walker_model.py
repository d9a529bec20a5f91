#!/usr/bin/env python3
"""Independent numpy float32 model of the second machine model's body pose walk, for
001e04b8_walker_test.cpp: every part in pre-order gets identity x Rx(ax) x Ry(ay) x Rz(az)
(x Rx(T) for parts 13 and 17 when the tilt switch is 1), its position added to row 3, times its
parent's world matrix (row vectors: a point p maps to p x M); a part without geometry gets its
parent's matrix. Angles are wrapped once against U, P, L. The parent of a part is the last part
before it one level up, the machine matrix for the parts at depth 0.

Input lines (floats as hex bit patterns):
  M m0 ... m15                       the machine matrix
  B U P L T SWITCH                   wrap bounds, tilt angle, tilt switch (integer)
  P DEPTH GEOMETRY AX AY AZ PX PY PZ one part, in pre-order (GEOMETRY 0: none)
  E                                  end: one line of 16 hex words per part is printed
"""

import struct
import sys

import numpy as np

F = np.float32


def fl(h):
    return F(struct.unpack("<f", struct.pack("<I", int(h, 16)))[0])


def hx(v):
    return "%08x" % struct.unpack("<I", struct.pack("<f", float(v)))[0]


def rx(a):
    c, s = np.cos(a, dtype=F), np.sin(a, dtype=F)
    return np.array([[1, 0, 0, 0], [0, c, s, 0], [0, -s, c, 0], [0, 0, 0, 1]], dtype=F)


def ry(a):
    c, s = np.cos(a, dtype=F), np.sin(a, dtype=F)
    return np.array([[c, 0, -s, 0], [0, 1, 0, 0], [s, 0, c, 0], [0, 0, 0, 1]], dtype=F)


def rz(a):
    c, s = np.cos(a, dtype=F), np.sin(a, dtype=F)
    return np.array([[c, s, 0, 0], [-s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]], dtype=F)


def wrap(a, u, p, lo):
    if a > u:
        return F(a - p)
    if a < lo:
        return F(a + p)
    return a


def walk(machine, bounds, parts):
    u, p, lo, tilt, switch = bounds
    worlds = []
    stack = []  # (depth, world) of the open ancestors
    for index, (depth, geometry, angles, position) in enumerate(parts):
        while stack and stack[-1][0] >= depth:
            stack.pop()
        parent = stack[-1][1] if stack else machine
        if geometry == 0:
            world = parent.copy()
        else:
            ax, ay, az = (wrap(a, u, p, lo) for a in angles)
            local = np.identity(4, dtype=F) @ rx(ax) @ ry(ay) @ rz(az)
            if switch == 1 and index in (13, 17):
                local = local @ rx(tilt)
            local[3, 0:3] += np.array(position, dtype=F)
            world = (local @ parent).astype(F)
        worlds.append(world)
        stack.append((depth, world))
    return worlds


def main():
    machine, bounds, parts = None, None, []
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "M":
            machine = np.array([fl(x) for x in f[1:17]], dtype=F).reshape(4, 4)
        elif f[0] == "B":
            bounds = (fl(f[1]), fl(f[2]), fl(f[3]), fl(f[4]), int(f[5]))
        elif f[0] == "P":
            parts.append((int(f[1]), int(f[2]), [fl(x) for x in f[3:6]], [fl(x) for x in f[6:9]]))
        elif f[0] == "E":
            for w in walk(machine, bounds, parts):
                print(" ".join(hx(v) for v in w.reshape(16)))
            parts = []


if __name__ == "__main__":
    main()

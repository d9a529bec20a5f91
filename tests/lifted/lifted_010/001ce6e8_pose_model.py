#!/usr/bin/env python3
"""The pose of a machine part tree as the tests of 001ce6e8.cpp expect it: a numpy float32 model
of the walk (pre-order: node, first child's subtree, next sibling's subtree), of each posed node's
local matrix from its first key (identity, then rotated about X, Y and Z by the angles after one
wrap, then translated by the position) and of the world matrix local x parent, with points as row
vectors. Input lines: "base M0 ... M15" (the parent matrix of the root), "wrap HIGH AMOUNT LOW",
"node PLAIN CHILD SIBLING PX PY PZ AX AY AZ" (one per node, children and siblings by node index,
-1 for none), an optional "order zyx" (the local rotations about Z, then Y, then X, as the matrix
routine that rotates by a whole angle vector applies them) and "go" to pose from node 0. Output:
the 16 floats of each slot, in slot order, as hex bit patterns."""
import sys

import numpy as np

f32 = np.float32
base, wrap, nodes, order = None, None, [], "xyz"


def rot_x(a):
    c, s = np.cos(f32(a), dtype=f32), np.sin(f32(a), dtype=f32)
    return np.array([[1, 0, 0, 0], [0, c, s, 0], [0, -s, c, 0], [0, 0, 0, 1]], dtype=f32)


def rot_y(a):
    c, s = np.cos(f32(a), dtype=f32), np.sin(f32(a), dtype=f32)
    return np.array([[c, 0, -s, 0], [0, 1, 0, 0], [s, 0, c, 0], [0, 0, 0, 1]], dtype=f32)


def rot_z(a):
    c, s = np.cos(f32(a), dtype=f32), np.sin(f32(a), dtype=f32)
    return np.array([[c, s, 0, 0], [-s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]], dtype=f32)


def wrapped(a):
    high, amount, low = wrap
    if a > high:
        return f32(a - amount)
    if a < low:
        return f32(a + amount)
    return f32(a)


slots = []


def pose(index, parent):
    while index >= 0:
        plain, child, sibling, position, angles = nodes[index]
        if plain:
            world = parent.copy()
        else:
            ax, ay, az = (wrapped(f32(a)) for a in angles)
            if order == "zyx":
                local = np.eye(4, dtype=f32) @ rot_z(az) @ rot_y(ay) @ rot_x(ax)
            else:
                local = np.eye(4, dtype=f32) @ rot_x(ax) @ rot_y(ay) @ rot_z(az)
            local[3, 0:3] += np.array(position, dtype=f32)
            world = (local @ parent).astype(f32)
        slots.append(world)
        if child >= 0:
            pose(child, world)
        index = sibling  # the sibling takes the same parent


for line in sys.stdin:
    p = line.split()
    if not p:
        continue
    if p[0] == "base":
        base = np.array([float(v) for v in p[1:17]], dtype=f32).reshape(4, 4)
    elif p[0] == "wrap":
        wrap = tuple(f32(float(v)) for v in p[1:4])
    elif p[0] == "node":
        nodes.append((p[1] == "1", int(p[2]), int(p[3]), [float(v) for v in p[4:7]], [float(v) for v in p[7:10]]))
    elif p[0] == "order":
        order = p[1]
    elif p[0] == "go":
        pose(0, base)
        for m in slots:
            print(" ".join(f"{int(b):08x}" for b in m.astype(f32).reshape(16).view(np.uint32)))

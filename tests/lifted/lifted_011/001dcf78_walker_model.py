#!/usr/bin/env python3
"""Independent numpy float32 model of the part-tree matrix walks, for 001dcf78_walker_test.cpp.

Every part, in depth-first pre-order, gets its local matrix I x Rx(ax) x Ry(ay) x Rz(az), with
x Rx(T) appended when its walk index is in the tilt list, its position added to row 3, times its
parent's world matrix (row vectors: a point p maps to p x M). A part without data gets a copy of
its parent's matrix. Each angle is wrapped once: above U it loses S, else below L it gains S.
The parent of a part is the last part before it one level up; the parts at depth 0 (the root
and its following siblings) take the given parent matrix.

Input lines (floats as hex bit patterns):
  M m0 ... m15                       the root's parent matrix
  L m0 ... m15                       the parent matrix becomes this matrix followed by it
  LX A                               the parent matrix becomes Rx(A) followed by it
  B U S L T                          wrap bounds and step, tilt angle
  X i ...                            the walk indices that are tilted (may be none)
  Z                                  the parent matrix is entry 0 itself (the general walker's
                                     callers): the root's following siblings take the root's world
  P DEPTH DATA AX AY AZ PX PY PZ     one part, in pre-order (DATA 0: none)
  E                                  end: one line of 16 hex words per part is printed
"""

import importlib.util
import os
import sys

import numpy as np

F = np.float32


# The float helpers, rotations and the angle wrap are the second machine model's walk model's.
_spec = importlib.util.spec_from_file_location(
    "pose_walk_model", os.path.join(os.path.dirname(os.path.abspath(__file__)), "001e04b8_walker_model.py"))
_pose = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pose)
fl, hx, wrap = _pose.fl, _pose.hx, _pose.wrap
rot_x, rot_y, rot_z = _pose.rx, _pose.ry, _pose.rz


def main():
    parent0, bounds, tilted, parts, alias = None, None, set(), [], False
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "M":
            parent0 = np.array([fl(h) for h in f[1:17]], dtype=F).reshape(4, 4)
        elif f[0] == "L":
            parent0 = (np.array([fl(h) for h in f[1:17]], dtype=F).reshape(4, 4) @ parent0).astype(F)
        elif f[0] == "LX":
            parent0 = (rot_x(fl(f[1])) @ parent0).astype(F)
        elif f[0] == "B":
            bounds = [fl(h) for h in f[1:5]]
        elif f[0] == "X":
            tilted = {int(v) for v in f[1:]}
        elif f[0] == "Z":
            alias = True
        elif f[0] == "P":
            parts.append((int(f[1]), int(f[2]), [fl(h) for h in f[3:6]], [fl(h) for h in f[6:9]]))
        elif f[0] == "E":
            break
    upper, step, lower, tilt = bounds
    stack, worlds = [], []
    for index, (depth, data, angles, position) in enumerate(parts):
        while stack and stack[-1][0] >= depth:
            stack.pop()
        parent = stack[-1][1] if stack else (worlds[0] if alias and worlds else parent0)
        if data == 0:
            world = parent.copy()
        else:
            ax, ay, az = (wrap(a, upper, step, lower) for a in angles)
            local = rot_x(ax) @ rot_y(ay) @ rot_z(az)
            if index in tilted:
                local = local @ rot_x(tilt)
            local[3, 0:3] += np.array(position, dtype=F)
            world = (local @ parent).astype(F)
        stack.append((depth, world))
        worlds.append(world)
        print(" ".join(hx(v) for v in world.reshape(16)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Independent model of the preview panel draw's two projections, for 00215918_projection_test.cpp,
from the view-to-screen matrix (rows (scrz*ax, 0, 0, 0),
(0, scrz*ay, 0, 0), (cx, cy, cz, 1), (0, 0, az, 0) with cz = (zmin*farz - zmax*nearz) /
(farz - nearz) and az = (zmax - zmin)*nearz*farz / (farz - nearz)) and of the 4 x 4 product
(each row r of B becomes r.x*A0 + r.y*A1 + r.z*A2 + r.w*A3), in numpy float32. The test's values
keep every intermediate result exact, so the EE's rounding toward zero and float32's rounding to
nearest give the same bits.

Input, one line: screen_x screen_y offset_x offset_y zmax_panel zmax_menu, then the 16 floats of
the world-to-view matrix (rows in order).
Output, four lines of 16 hex words each: the panel's view-to-screen and world-to-screen
matrices, then the menu's.
"""

import sys

import numpy as np

f32 = np.float32


def view_screen(cx, cy, zmax):
    scrz, ax, ay, zmin, nearz, farz = f32(512.0), f32(1.0), f32(0.5), f32(1.0), f32(1.0), f32(65536.0)
    cz = (zmin * farz - zmax * nearz) / (farz - nearz)
    az = (zmax - zmin) * nearz * farz / (farz - nearz)
    m = np.zeros((4, 4), dtype=np.float32)
    m[0, 0] = scrz * ax
    m[1, 1] = scrz * ay
    m[2] = [cx, cy, cz, f32(1.0)]
    m[3, 2] = az
    return m


def product(a, b):
    out = np.zeros((4, 4), dtype=np.float32)
    for r in range(4):
        out[r] = b[r, 0] * a[0] + b[r, 1] * a[1] + b[r, 2] * a[2] + b[r, 3] * a[3]
    return out


def words(m):
    return " ".join("%08x" % w for w in m.astype(np.float32).view(np.uint32).reshape(-1))


def main():
    values = [f32(v) for v in sys.stdin.read().split()]
    sx, sy, ox, oy, zmax_panel, zmax_menu = values[:6]
    world_view = np.array(values[6:22], dtype=np.float32).reshape(4, 4)
    cx = (sx + f32(1728.0)) + ox
    cy = (sy + f32(1936.0)) + oy
    panel = view_screen(cx, cy, zmax_panel)
    menu = view_screen(f32(2048.0), f32(2048.0), zmax_menu)
    for m in (panel, product(panel, world_view), menu, product(menu, world_view)):
        print(words(m))


main()

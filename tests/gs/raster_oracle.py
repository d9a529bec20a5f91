#!/usr/bin/env python3
"""Triangle coverage of the software GS against an oracle of our own: the edge functions at
integer pixel coordinates with the top-left rule, evaluated here with numpy.

  raster_oracle.py --kv2 KV2 --out FOLDER [--seed N] [--count N]

Random triangles (coordinates in 1/16 pixel, many on whole pixels so that edges run through
pixel corners) are drawn one a frame in a colour of their own onto a cleared 128x128 CT32 frame
through a GS stream record that `kv2 --gs-replay` plays; the pictures are read back with PIL.
Each must cover exactly the oracle's pixels. Then random pairs of triangles sharing an edge
(horizontal and vertical ones among them) are drawn with additive blending: every pixel of the
pair is drawn exactly once.

Exits 77 (skipped) when numpy or PIL is missing, unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gsrp  # noqa: E402

NAME = "raster_oracle"
SIZE = 128
OFFSET = 0x6000  # XYOFFSET in 1/16 pixel: window coordinate 0 is 1536.0


def oracle(np, tri, sc=(0, SIZE - 1, 0, SIZE - 1)):
    """The covered pixels of tri ((x, y) in pixels, multiples of 1/16) as a boolean image."""
    f = np.float32
    (x0, y0), (x1, y1), (x2, y2) = tri
    area = f(f(x1) - f(x0)) * f(f(y2) - f(y0)) - f(f(x2) - f(x0)) * f(f(y1) - f(y0))
    covered = np.zeros((SIZE, SIZE), dtype=bool)
    if area == 0:
        return covered
    p = 1.0 if area > 0 else -1.0
    bx0 = max(int(np.floor(min(x0, x1, x2))), sc[0])
    bx1 = min(int(np.ceil(max(x0, x1, x2))), sc[1])
    by0 = max(int(np.floor(min(y0, y1, y2))), sc[2])
    by1 = min(int(np.ceil(max(y0, y1, y2))), sc[3])
    if bx0 > bx1 or by0 > by1:
        return covered

    def top_left(a, b):
        dy = (a[1] - b[1]) * p
        dx = (b[0] - a[0]) * p
        return dy > 0 or (dy == 0 and dx > 0)

    ys, xs = np.mgrid[by0:by1 + 1, bx0:bx1 + 1].astype(np.float64)
    e0 = ((x1 - xs) * (y2 - ys) - (x2 - xs) * (y1 - ys)) * p
    e1 = ((x2 - xs) * (y0 - ys) - (x0 - xs) * (y2 - ys)) * p
    e2 = ((x0 - xs) * (y1 - ys) - (x1 - xs) * (y0 - ys)) * p
    inside = np.ones_like(e0, dtype=bool)
    for e, edge in ((e0, (tri[1], tri[2])), (e1, (tri[2], tri[0])), (e2, (tri[0], tri[1]))):
        inside &= (e > 0) | ((e == 0) & top_left(*edge))
    covered[by0:by1 + 1, bx0:bx1 + 1] = inside
    return covered


def point(rng, whole):
    if whole:
        return (rng.randint(-8, SIZE + 8), rng.randint(-8, SIZE + 8))
    return (rng.randint(-8 * 16, (SIZE + 8) * 16) / 16.0, rng.randint(-8 * 16, (SIZE + 8) * 16) / 16.0)


def small(rng, whole):
    """A triangle within a few pixels of a point, so that edges and corners decide most pixels."""
    cx, cy = rng.randint(0, SIZE - 1), rng.randint(0, SIZE - 1)
    step = 1.0 if whole else 1.0 / 16
    span = 6 if whole else 96
    return tuple((cx + rng.randint(-span, span) * step, cy + rng.randint(-span, span) * step) for _ in range(3))


def vertex_xyz(pt):
    return gsrp.xyz(OFFSET + int(round(pt[0] * 16)), OFFSET + int(round(pt[1] * 16)))


def start(stream):
    setup = [(gsrp.FRAME_1, gsrp.frame_reg(0, SIZE // 64)), (gsrp.SCISSOR_1, gsrp.scissor(0, SIZE - 1, 0, SIZE - 1)),
             (gsrp.XYOFFSET_1, OFFSET | OFFSET << 32), (gsrp.TEST_1, 0),
             (gsrp.ALPHA_1, gsrp.alpha_reg(0, 2, 2, 1, 0x80))]
    stream.words(3, gsrp.ad(setup))
    for address, value in gsrp.display(SIZE, SIZE):
        stream.priv(address, value)


def clear(stream):
    stream.words(3, gsrp.ad([(gsrp.PRIM, gsrp.prim(6)), (gsrp.RGBAQ, 0), (gsrp.XYZ2, gsrp.xyz(OFFSET, OFFSET)),
                             (gsrp.XYZ2, gsrp.xyz(OFFSET + SIZE * 16, OFFSET + SIZE * 16))]))


def triangle(stream, tri, colour, blended):
    writes = [(gsrp.PRIM, gsrp.prim(3, abe=int(blended))), (gsrp.RGBAQ, gsrp.rgbaq(*colour))]
    writes += [(gsrp.XYZ2, vertex_xyz(p)) for p in tri]
    stream.words(3, gsrp.ad(writes))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv2", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=20240519)
    parser.add_argument("--count", type=int, default=240)
    options = parser.parse_args()
    try:
        import numpy as np
        from PIL import Image
    except ImportError as e:
        gsrp.skip(NAME, f"{e.name} is not installed (python3-numpy, python3-pil)")

    rng = random.Random(options.seed)
    os.makedirs(options.out, exist_ok=True)
    stream = gsrp.Stream()
    start(stream)
    singles = []
    for i in range(options.count):
        whole = i % 2 == 0
        tri = small(rng, whole) if i % 3 else tuple(point(rng, whole) for _ in range(3))
        if i % 17 == 5:  # a flat top or bottom, and a degenerate one now and then
            tri = (tri[0], (tri[1][0], tri[0][1]), tri[2])
        if i % 29 == 7:
            tri = (tri[0], tri[1], tri[1])
        colour = (1 + i % 255, (37 * i) % 256, 0x80 | (i >> 8), 0x80)
        clear(stream)
        triangle(stream, tri, colour, False)
        stream.frame()
        singles.append((tri, colour))
    pairs = []
    for i in range(options.count):
        whole = i % 2 == 1
        a, b = point(rng, whole), point(rng, whole)
        if i % 4 == 0:
            b = (b[0], a[1])  # a horizontal shared edge
        elif i % 4 == 1:
            b = (a[0], b[1])  # a vertical one
        c, d = point(rng, whole), point(rng, whole)
        # c and d on opposite sides of the line a-b (the cross product's sign).
        side = lambda q: (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0])  # noqa: E731
        if side(c) * side(d) >= 0:
            d = (2 * a[0] - d[0] + (b[0] - a[0]), 2 * a[1] - d[1] + (b[1] - a[1]))
            if side(c) * side(d) >= 0:
                continue
        first, second = (a, b, c), (b, a, d) if i % 3 else (a, b, d)
        clear(stream)
        triangle(stream, first, (0x40, 0x40, 0x40, 0x80), True)
        triangle(stream, second, (0x40, 0x40, 0x40, 0x80), True)
        stream.frame()
        pairs.append((first, second))
    record = os.path.join(options.out, "raster.gsrp")
    stream.write(record)
    pictures = os.path.join(options.out, "replay")
    run = gsrp.replay(options.kv2, record, pictures)
    if run.returncode != 0:
        print(f"{NAME}: kv2 --gs-replay exited {run.returncode}: {run.stderr}", file=sys.stderr)
        return 1

    failures = []

    def picture(n):
        with Image.open(os.path.join(pictures, f"replay_{n}.bmp")) as image:
            return np.asarray(image.convert("RGB"), dtype=np.int32)

    for n, (tri, colour) in enumerate(singles):
        rgb = picture(n)
        want = oracle(np, tri)
        got = np.any(rgb != 0, axis=2)
        if not np.array_equal(got, want):
            extra = np.argwhere(got & ~want)[:4].tolist()
            missing = np.argwhere(want & ~got)[:4].tolist()
            failures.append(f"triangle {n} {tri}: {int((got != want).sum())} pixels differ; drawn, not the oracle's "
                            f"(y, x): {extra}; the oracle's, not drawn: {missing}")
        elif want.any() and not np.all(rgb[want] == colour[:3]):
            failures.append(f"triangle {n} {tri}: covered pixels not all in its colour {colour[:3]}")
    for k, (first, second) in enumerate(pairs):
        rgb = picture(len(singles) + k)
        a, b = oracle(np, first), oracle(np, second)
        if (a & b).any():
            failures.append(f"pair {k}: the oracle covers {int((a & b).sum())} pixels twice")
        got = rgb[:, :, 0]
        twice = np.argwhere(got > 0x40)
        if len(twice):
            failures.append(f"pair {k} {first} {second}: {len(twice)} pixels drawn twice, first (y, x) "
                            f"{twice[:4].tolist()}")
        if not np.array_equal(got == 0x40, a | b):
            failures.append(f"pair {k} {first} {second}: {int(((got == 0x40) != (a | b)).sum())} pixels differ from "
                            f"the oracle's union")
    for failure in failures[:30]:
        print(failure, file=sys.stderr)
    covered = sum(int(oracle(np, t).sum()) for t, _ in singles)
    print(f"{NAME}: {len(singles)} triangles ({covered} pixels) and {len(pairs)} pairs sharing an edge; "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

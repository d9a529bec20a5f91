#!/usr/bin/env python3
"""Canonical scenes of the software GS against pictures made here with numpy from the GS's own
formulas, compared with ImageMagick's `compare -metric AE` (0 differing pixels expected, colour
and alpha both).

  scene_oracle.py --kv2 KV2 --out FOLDER [--compare COMPARE]

The scenes, one frame each of a GS stream record played with `kv2 --gs-replay`:
  0  a Gouraud-shaded triangle (colours and alpha interpolated with single-precision weights);
  1  a CT32 checkerboard texture, uploaded through an IMAGE transfer, on a sprite that repeats
     it at a scale that is no power of two, with MODULATE and the texture's alpha (TCC);
  2  overlapping sprites blended as (Cs - Cd) * As / 128 + Cd with COLCLAMP on, one of them with
     an alpha above 1.0;
  3  the same with COLCLAMP off, where sums past 255 keep their low 8 bits.

Exits 77 (skipped) when numpy, PIL or ImageMagick's compare is missing, unless CI=true or
ZO2ZORI_REQUIRE_FIXTURES=1.
"""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gsrp  # noqa: E402

NAME = "scene_oracle"
W, H = 256, 128
OFFSET = 0x6000


def xyz(x, y, z=0):
    return gsrp.xyz(OFFSET + int(round(x * 16)), OFFSET + int(round(y * 16)), z)


def clear(colour):
    return [(gsrp.PRIM, gsrp.prim(6)), (gsrp.RGBAQ, gsrp.rgbaq(*colour)), (gsrp.XYZ2, xyz(0, 0)),
            (gsrp.XYZ2, xyz(W, H))]


# ---- the scenes as the GS draws them, and as numpy computes them ----

TRIANGLE = [((10.5, 5.25), (255, 0, 0, 0x10)), ((240.0625, 60.5), (0, 255, 0, 0x80)),
            ((30.75, 120.875), (0, 0, 255, 0xFF))]


def gouraud_numpy(np):
    f = np.float32
    img = np.zeros((H, W, 4), dtype=np.int64)
    (x0, y0), (x1, y1), (x2, y2) = (p for p, _ in TRIANGLE)
    area = f(f(x1) - f(x0)) * f(f(y2) - f(y0)) - f(f(x2) - f(x0)) * f(f(y1) - f(y0))
    p = 1.0 if area > 0 else -1.0
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float64)
    e0 = ((x1 - xs) * (y2 - ys) - (x2 - xs) * (y1 - ys)) * p
    e1 = ((x2 - xs) * (y0 - ys) - (x0 - xs) * (y2 - ys)) * p
    e2 = ((x0 - xs) * (y1 - ys) - (x1 - xs) * (y0 - ys)) * p

    def top_left(a, b):
        dy, dx = (a[1] - b[1]) * p, (b[0] - a[0]) * p
        return dy > 0 or (dy == 0 and dx > 0)

    pts = [q for q, _ in TRIANGLE]
    inside = np.ones((H, W), dtype=bool)
    for e, (a, b) in ((e0, (pts[1], pts[2])), (e1, (pts[2], pts[0])), (e2, (pts[0], pts[1]))):
        inside &= (e > 0) | ((e == 0) & top_left(a, b))
    # Bounding box (floor of the least, ceiling of the largest coordinate) inside the frame.
    bx0, bx1 = int(np.floor(min(x0, x1, x2))), int(np.ceil(max(x0, x1, x2)))
    by0, by1 = int(np.floor(min(y0, y1, y2))), int(np.ceil(max(y0, y1, y2)))
    box = (xs >= bx0) & (xs <= bx1) & (ys >= by0) & (ys <= by1)
    inside &= box
    w0 = (e0 * p / np.float64(area)).astype(np.float32)
    w1 = (e1 * p / np.float64(area)).astype(np.float32)
    for ch in range(4):
        c0, c1, c2 = (f(c[ch]) for _, c in TRIANGLE)
        # The third vertex's value and its differences to the other two, weighted (a value equal
        # at all three vertices stays that value).
        v = (c2 + (c0 - c2) * w0) + (c1 - c2) * w1
        v = np.clip(np.trunc(v), 0, 255).astype(np.int64)
        img[:, :, ch] = np.where(inside, v, 0)
    return img


TEXTURE_BLOCK = 0x1000
CHECK = [(0xF0, 0x80, 0x20, 0xFF), (0x10, 0x60, 0xE0, 0x40)]
SPRITE = ((8.5, 4.0, 0, 0), (200.5, 100.0, 128 * 16, 96 * 16))  # x, y, u, v (u, v in 1/16 texel)
SPRITE_COLOUR = (0xFF, 0x80, 0x40, 0xC0)


def checker(np):
    t = np.zeros((64, 64, 4), dtype=np.int64)
    for y in range(64):
        for x in range(64):
            t[y, x] = CHECK[((x >> 3) ^ (y >> 3)) & 1]
    return t


def modulate_numpy(np):
    f = np.float32
    img = np.zeros((H, W, 4), dtype=np.int64)
    tex = checker(np)
    (x0, y0, u0, v0), (x1, y1, u1, v1) = SPRITE
    U0, V0, U1, V1 = f(u0) / f(16), f(v0) / f(16), f(u1) / f(16), f(v1) / f(16)
    dudx = (U1 - U0) / (f(x1) - f(x0))
    dvdy = (V1 - V0) / (f(y1) - f(y0))
    cx0, cx1 = max(int(np.ceil(min(x0, x1))), 0), min(int(np.ceil(max(x0, x1))), W)
    cy0, cy1 = max(int(np.ceil(min(y0, y1))), 0), min(int(np.ceil(max(y0, y1))), H)
    c = SPRITE_COLOUR
    for y in range(cy0, cy1):
        v = (f(y) - f(y0)) * dvdy + V0
        ty = int(np.floor(v)) & 63
        for x in range(cx0, cx1):
            u = (f(x) - f(x0)) * dudx + U0
            tx = int(np.floor(u)) & 63
            t = tex[ty, tx]
            img[y, x] = [min(255, (t[i] * c[i]) >> 7) for i in range(4)]
    return img


BACKGROUND = (0x20, 0x30, 0x40, 0x80)
QUADS = [((20.25, 10.5), (140.0, 90.75), (0xFF, 0x10, 0x10, 0x40)),
         ((60.5, 30.0), (200.5, 110.25), (0x10, 0xFF, 0x60, 0x80)),
         ((100.0, 5.5), (250.75, 70.0), (0xF0, 0xE0, 0xFF, 0xFF))]


def blended_numpy(np, colclamp):
    img = np.zeros((H, W, 4), dtype=np.int64)
    img[:, :] = BACKGROUND
    for (ax, ay), (bx, by), c in QUADS:
        cx0, cx1 = max(int(np.ceil(min(ax, bx))), 0), min(int(np.ceil(max(ax, bx))), W)
        cy0, cy1 = max(int(np.ceil(min(ay, by))), 0), min(int(np.ceil(max(ay, by))), H)
        area = img[cy0:cy1, cx0:cx1]
        for ch in range(3):
            cd = area[:, :, ch]
            res = (((c[ch] - cd) * c[3]) >> 7) + cd
            area[:, :, ch] = np.clip(res, 0, 255) if colclamp else res & 0xFF
        area[:, :, 3] = c[3]
    return img


def build(stream, np):
    setup = [(gsrp.FRAME_1, gsrp.frame_reg(0, W // 64)), (gsrp.SCISSOR_1, gsrp.scissor(0, W - 1, 0, H - 1)),
             (gsrp.XYOFFSET_1, OFFSET | OFFSET << 32), (gsrp.TEST_1, 0)]
    stream.words(3, gsrp.ad(setup))
    for address, value in gsrp.display(W, H):
        stream.priv(address, value)
    # 0: the Gouraud triangle.
    writes = clear((0, 0, 0, 0)) + [(gsrp.PRIM, gsrp.prim(3, iip=1))]
    for p, c in TRIANGLE:
        writes += [(gsrp.RGBAQ, gsrp.rgbaq(*c)), (gsrp.XYZ2, xyz(*p))]
    stream.words(3, gsrp.ad(writes)).frame()
    # 1: the checkerboard, uploaded, then drawn.
    tex = checker(np)
    pixels = bytes(int(v) for v in tex.reshape(-1))
    stream.words(3, gsrp.ad([(gsrp.BITBLTBUF, TEXTURE_BLOCK << 32 | 1 << 48), (gsrp.TRXPOS, 0),
                             (gsrp.TRXREG, 64 | 64 << 32), (gsrp.TRXDIR, 0)]))
    stream.words(3, gsrp.image(pixels))
    (x0, y0, u0, v0), (x1, y1, u1, v1) = SPRITE
    writes = clear((0, 0, 0, 0)) + [
        (gsrp.TEX0_1, gsrp.tex0(TEXTURE_BLOCK, 1, 0, 6, 6, tcc=1, tfx=0)), (gsrp.TEX1_1, 0), (gsrp.CLAMP_1, 0),
        (gsrp.PRIM, gsrp.prim(6, tme=1, fst=1)), (gsrp.UV, gsrp.uv(u0, v0)), (gsrp.XYZ2, xyz(x0, y0)),
        (gsrp.RGBAQ, gsrp.rgbaq(*SPRITE_COLOUR)), (gsrp.UV, gsrp.uv(u1, v1)), (gsrp.XYZ2, xyz(x1, y1))]
    stream.words(3, gsrp.ad(writes)).frame()
    # 2 and 3: blended quads with COLCLAMP on, then off.
    for colclamp in (1, 0):
        writes = [(gsrp.COLCLAMP, 1)] + clear(BACKGROUND) + [
            (gsrp.COLCLAMP, colclamp), (gsrp.ALPHA_1, gsrp.alpha_reg(0, 1, 0, 1)), (gsrp.PRIM, gsrp.prim(6, abe=1))]
        for a, b, c in QUADS:
            writes += [(gsrp.RGBAQ, gsrp.rgbaq(*c)), (gsrp.XYZ2, xyz(*a)), (gsrp.XYZ2, xyz(*b))]
        stream.words(3, gsrp.ad(writes)).frame()
    return [gouraud_numpy(np), modulate_numpy(np), blended_numpy(np, True), blended_numpy(np, False)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv2", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--compare", default=shutil.which("compare", path="/usr/bin") or shutil.which("compare"))
    options = parser.parse_args()
    try:
        import numpy as np
        from PIL import Image
    except ImportError as e:
        gsrp.skip(NAME, f"{e.name} is not installed (python3-numpy, python3-pil)")
    if not options.compare:
        gsrp.skip(NAME, "ImageMagick's compare (imagemagick) is not installed")

    os.makedirs(options.out, exist_ok=True)
    stream = gsrp.Stream()
    expected = build(stream, np)
    record = os.path.join(options.out, "scenes.gsrp")
    stream.write(record)
    pictures = os.path.join(options.out, "replay")
    run = gsrp.replay(options.kv2, record, pictures)
    if run.returncode != 0:
        print(f"{NAME}: kv2 --gs-replay exited {run.returncode}: {run.stderr}", file=sys.stderr)
        return 1
    failures = 0
    for n, want in enumerate(expected):
        png = os.path.join(options.out, f"expected_{n}.png")
        Image.fromarray(want.astype(np.uint8), "RGBA").save(png)
        bmp = os.path.join(pictures, f"replay_{n}.bmp")
        for alpha in ([], ["-alpha", "off"]):
            result = subprocess.run([options.compare, "-metric", "AE", *alpha, bmp, png, "null:"],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
            count = result.stderr.strip()
            what = "colour" if alpha else "colour and alpha"
            if result.returncode != 0 or count != "0":
                failures += 1
                print(f"{NAME}: scene {n} ({what}): compare -metric AE says {count!r} (exit {result.returncode})",
                      file=sys.stderr)
            else:
                print(f"{NAME}: scene {n} ({what}): 0 pixels differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

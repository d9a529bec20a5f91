#!/usr/bin/env python3
"""An independent model of the launcher's backdrop, and the readers the launcher's picture tests
share (Python standard library only).

    backdrop_model.py TOOL    runs TOOL (launcher_backdrop_tool) for 1280 x 720 and 640 x 360 and
                              compares its pictures with the model

The model computes every pixel's glow, vignette and scan line from its integer indices in doubles,
then the one-pixel frame; the six rays are not modelled: pixels within two pixels of a ray are
left out of the comparison, and there the picture must be at least as bright as the model in every
channel (a ray, like a tunnel ring, only adds blue light to the dark backdrop).
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

FRAME = (16, 36, 58)
RAY_ENDS = [(3675, 1630), (860, 2930), (-1955, 1630), (-1955, -970), (860, -2270), (3675, -970)]


def pixel(x, y, w, h):
    scan = 0.86 if y % 3 == 0 else 1.0
    gx = (x - 0.7 * w) / (0.72 * w)
    gy = (y - 0.4 * h) / (0.72 * h)
    d = min(math.sqrt(gx * gx + gy * gy), 1.0)
    if d < 0.55:
        t = d / 0.55
        r, g, b = 11 - 6 * t, 33 - 20 * t, 66 - 38 * t
    else:
        q = (d - 0.55) / 0.45
        r, g, b = 5 - 2 * q, 13 - 6 * q, 28 - 13 * q
    vx = (x - 0.5 * w) / (0.55 * w)
    vy = (y - 0.5 * h) / (0.55 * h)
    v = math.sqrt(vx * vx + vy * vy)
    f = 1.0 if v <= 0.72 else 1.0 - 0.42 * min((v - 0.72) / 0.65, 1.0)
    m = f * scan
    return tuple(int(min(max(c * m, 0.0), 255.0)) for c in (r, g, b))


def model(w, h):
    """Rows of (r, g, b): the backdrop without its rays."""
    rows = []
    for y in range(h):
        if y == 0 or y == h - 1:
            rows.append([FRAME] * w)
            continue
        row = [pixel(x, y, w, h) for x in range(w)]
        row[0] = row[-1] = FRAME
        rows.append(row)
    return rows


def near_rays(w, h, margin=2.0):
    """The set of (x, y) whose centre lies within margin of one of the six rays."""
    sx, sy = w / 1280.0, h / 720.0
    vx, vy = 860 * sx, 330 * sy
    near = set()
    for ex, ey in RAY_ENDS:
        ex, ey = ex * sx, ey * sy
        dx, dy = ex - vx, ey - vy
        length = math.hypot(dx, dy)
        for y in range(h):
            cy = y + 0.5
            for x in range(w) if abs(dy) < 1e-6 else _columns(vx, vy, dx, dy, cy, margin, w, length):
                cx = x + 0.5
                t = max(0.0, min(1.0, ((cx - vx) * dx + (cy - vy) * dy) / (length * length)))
                if math.hypot(vx + t * dx - cx, vy + t * dy - cy) <= margin:
                    near.add((x, y))
    return near


def _columns(vx, vy, dx, dy, cy, margin, w, length):
    xc = vx + dx / dy * (cy - vy)
    reach = margin * length / abs(dy) + margin + 1
    return range(max(0, int(math.floor(xc - reach))), min(w, int(math.ceil(xc + reach)) + 1))


def read_bmp(path):
    """(width, height, rows of (r, g, b)) of a 32-bit top-down BMP; raises ValueError otherwise."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 54 or data[:2] != b"BM":
        raise ValueError("%s: not a BMP file" % path)
    size, _, offset, header, width, height, planes, bits, compression, image = struct.unpack_from(
        "<IIIIiiHHII", data, 2)
    fields = dict(size=size, offset=offset, header=header, width=width, height=height, planes=planes, bits=bits,
                  compression=compression, image=image, length=len(data))
    if bits != 32 or planes != 1 or compression != 0 or height >= 0 or size != len(data):
        raise ValueError("%s: not a top-down 32-bit BMP: %s" % (path, fields))
    h = -height
    rows = []
    for y in range(h):
        at = offset + y * width * 4
        rows.append([(data[i + 2], data[i + 1], data[i]) for i in range(at, at + width * 4, 4)])
    return width, h, rows, fields


def compare(rows, w, h, expected, near, rings):
    """The broken rules as text lines: away from the rays every pixel equals the model, or (with
    rings) is brighter than it in every channel; near the rays it is never darker. Also the count
    of pixels equal to the model."""
    problems = []
    equal = 0
    for y in range(h):
        for x in range(w):
            got, want = rows[y][x], expected[y][x]
            if got == want:
                equal += 1
                continue
            brighter = all(g >= m for g, m in zip(got, want)) and got[2] > want[2]
            if brighter and (rings or (x, y) in near):
                continue
            if len(problems) < 10:
                problems.append("pixel (%d, %d) is %s, the model %s" % (x, y, got, want))
    return problems, equal


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for w, h in ((1280, 720), (640, 360)):
            path = os.path.join(folder, "backdrop.bmp")
            subprocess.run([tool, path, str(w), str(h)], check=True)
            width, height, rows, _ = read_bmp(path)
            if (width, height) != (w, h):
                failures.append("%dx%d: the picture is %dx%d" % (w, h, width, height))
                continue
            expected = model(w, h)
            near = near_rays(w, h)
            problems, equal = compare(rows, w, h, expected, near, rings=False)
            failures += ["%dx%d: %s" % (w, h, p) for p in problems]
            lit = sum(1 for (x, y) in near if rows[y][x] != expected[y][x])
            if equal < w * h - len(near) or lit < 100:
                failures.append("%dx%d: %d pixels equal the model, %d near the rays are lit" % (w, h, equal, lit))
            print("%dx%d: %d of %d pixels equal the model; %d pixels near the rays, %d of them lit"
                  % (w, h, equal, w * h, len(near), lit))
    for line in failures:
        print("FAIL " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

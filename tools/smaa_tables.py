#!/usr/bin/env python3
"""Writes the SMAA lookup tables as C++ (areaTexBytes and searchTexBytes), computed here from the
method SMAA publishes for them (Jimenez et al., "SMAA: Enhanced Subpixel Morphological
Antialiasing"), so that the bytes are those of the published AreaTex and SearchTex.

    smaa_tables.py --output FILE.cpp [--raw-area FILE] [--raw-search FILE]

The C++ source defines ps2gpu::areaTexBytes (179 200 bytes: 160 x 560 texels of two bytes, R then
G, row 0 first) and ps2gpu::searchTexBytes (1 024 bytes: 64 x 16 texels of one byte, row 0 first),
declared in gpu/display/smaa_tables.h. --raw-area and --raw-search also write the bare bytes.

The area table answers, for a run of edge pixels and the crossing edges at its two ends, how much
of the pixel's colour to blend with its neighbours (R: with the one above or to the left, G: with
the one below or to the right). Its left half holds the orthogonal runs: 16 crossing-edge patterns
in a 5 x 5 grid of 16 x 16 texel blocks, a texel (l, r) standing for the distances l^2 and r^2 to
the run's ends (the shader reads it at the square roots of the distances), for seven sub-pixel
offsets stacked vertically (80 rows each). Its right half holds the diagonal runs: 16 patterns
in a 4 x 4 grid of 20 x 20 blocks at the plain distances, for five offset pairs (the rows past
400 stay zero). Orthogonal areas are exact areas under the revectorised edge (two trapezoids or
triangles per pixel); short U shapes are rounded off towards a square-root curve below 32 pixels;
diagonal areas are counted on a 30 x 30 grid of samples per pixel. Values are stored as
int(255 * area).

The search table gives the extra distance the last step of an edge search moves, from the value
a bilinear fetch between four edge flags returns at the search's sample position: the left half
for searches to the left, the right half for searches to the right (0, 127 or 254). It is built
at 66 x 33, of which rows 17 to 32 and columns 0 to 63 are kept, bottom row first.
"""

import argparse
import itertools
import math
import sys

import numpy as np

# Sub-pixel offsets of the seven orthogonal and the five diagonal sub-tables.
OFFSETS_ORTHO = [0.0, -0.25, 0.25, -0.125, 0.125, -0.375, 0.375]
OFFSETS_DIAG = [(0.0, 0.0), (0.25, -0.25), (-0.25, 0.25), (0.125, -0.125), (-0.125, 0.125)]
SIZE_ORTHO = 16
SIZE_DIAG = 20
SAMPLES_DIAG = 30
SMOOTH_MAX_DISTANCE = 32
AREA_WIDTH, AREA_HEIGHT = 160, 560

# Where each pattern's block sits, in block units (x, y); the pattern number holds the two ends'
# crossing edges.
BLOCKS_ORTHO = [(0, 0), (3, 0), (0, 3), (3, 3), (1, 0), (4, 0), (1, 3), (4, 3),
                (0, 1), (3, 1), (0, 4), (3, 4), (1, 1), (4, 1), (1, 4), (4, 4)]
BLOCKS_DIAG = [(0, 0), (1, 0), (0, 2), (1, 2), (2, 0), (3, 0), (2, 2), (3, 2),
               (0, 1), (1, 1), (0, 3), (1, 3), (2, 1), (3, 1), (2, 3), (3, 3)]


def Lerp(a, b, p):
    return a + (b - a) * p


def Saturate(x):
    return min(max(x, 0.0), 1.0)


def SmoothArea(d, a):
    """Rounds a short U shape's area off towards sqrt(2a)/2, less so the longer the run."""
    p = Saturate(d / float(SMOOTH_MAX_DISTANCE))
    return np.array([Lerp(math.sqrt(v * 2.0) * 0.5, v, p) for v in a])


def AreaUnder(p1, p2, x):
    """The area between the line p1-p2 and the pixel row's centre over the pixel x..x+1, as
    (below, above)."""
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    x1, x2 = float(x), x + 1.0
    y1 = p1[1] + dy * (x1 - p1[0]) / dx
    y2 = p1[1] + dy * (x2 - p1[0]) / dx
    inside = (p1[0] <= x1 < p2[0]) or (p1[0] < x2 <= p2[0])
    if not inside:
        return np.array([0.0, 0.0])
    if math.copysign(1.0, y1) == math.copysign(1.0, y2) or abs(y1) < 1e-4 or abs(y2) < 1e-4:
        a = (y1 + y2) / 2.0
        return np.array([abs(a), 0.0]) if a < 0.0 else np.array([0.0, abs(a)])
    # The line crosses the centre inside the pixel: two triangles.
    xc = -p1[1] * dx / dy + p1[0]
    a1 = y1 * math.modf(xc)[0] / 2.0 if xc > p1[0] else 0.0
    a2 = y2 * (1.0 - math.modf(xc)[0]) / 2.0 if xc < p2[0] else 0.0
    a = a1 if abs(a1) > abs(a2) else -a2
    return np.array([abs(a1), abs(a2)]) if a < 0.0 else np.array([abs(a2), abs(a1)])


def AreaOrtho(pattern, left, right, offset):
    zero = np.array([0.0, 0.0])
    d = left + right + 1
    o1 = 0.5 + offset
    o2 = 0.5 + offset - 1.0
    half = d / 2.0

    def Both(pa, pb):
        # Z shapes: with an offset, the full Z blended with its two L halves.
        full = AreaUnder((0.0, pa), (d, pb), left)
        if abs(offset) > 0.0:
            halves = AreaUnder((0.0, pa), (half, 0.0), left) + AreaUnder((half, 0.0), (d, pb), left)
            return (full + halves) / 2.0
        return full

    if pattern == 1:
        return AreaUnder((0.0, o2), (half, 0.0), left) if left <= right else zero
    if pattern == 2:
        return AreaUnder((half, 0.0), (d, o2), left) if left >= right else zero
    if pattern == 3:
        return (SmoothArea(d, AreaUnder((0.0, o2), (half, 0.0), left)) +
                SmoothArea(d, AreaUnder((half, 0.0), (d, o2), left)))
    if pattern == 4:
        return AreaUnder((0.0, o1), (half, 0.0), left) if left <= right else zero
    if pattern == 6:
        return Both(o1, o2)
    if pattern in (7, 14):
        return AreaUnder((0.0, o1), (d, o2), left)
    if pattern == 8:
        return AreaUnder((half, 0.0), (d, o1), left) if left >= right else zero
    if pattern == 9:
        return Both(o2, o1)
    if pattern in (11, 13):
        return AreaUnder((0.0, o2), (d, o1), left)
    if pattern == 12:
        return (SmoothArea(d, AreaUnder((0.0, o1), (half, 0.0), left)) +
                SmoothArea(d, AreaUnder((half, 0.0), (d, o1), left)))
    return zero  # 0, 5, 10 and 15: no revectorisation


_grid = np.arange(SAMPLES_DIAG) / (SAMPLES_DIAG - 1.0)
GRID_X, GRID_Y = np.meshgrid(_grid, _grid, indexing="ij")


def CoveredDiag(p1, p2, p):
    """The share of the pixel at p (its corner) on the left of the line p1-p2, by sampling."""
    if p1 == p2:
        return 1.0
    x = p[0] + GRID_X
    y = p[1] + GRID_Y
    xm, ym = (p1[0] + p2[0]) / 2.0, (p1[1] + p2[1]) / 2.0
    a = p2[1] - p1[1]
    b = p1[0] - p2[0]
    return float(((a * (x - xm) + b * (y - ym)) > 0).sum()) / (SAMPLES_DIAG * SAMPLES_DIAG)


# The lines of each diagonal pattern: start points and end points (the end offset by the run's
# length d on both axes); a pattern whose ends are not known blends two possible lines.
LINES_DIAG = {
    0: [((1, 1), (1, 1)), ((1, 0), (1, 0))],
    1: [((1, 0), (0, 0)), ((1, 0), (1, 0))],
    2: [((0, 0), (1, 0)), ((1, 0), (1, 0))],
    3: [((1, 0), (1, 0))],
    4: [((1, 1), (0, 0)), ((1, 1), (1, 0))],
    5: [((1, 0), (1, 0)), ((1, 1), (0, 0))],
    6: [((1, 1), (1, 0))],
    7: [((1, 0), (1, 0)), ((1, 1), (1, 0))],
    8: [((0, 0), (1, 1)), ((1, 0), (1, 1))],
    9: [((1, 0), (1, 1))],
    10: [((0, 0), (1, 1)), ((1, 0), (1, 0))],
    11: [((1, 0), (1, 0)), ((1, 0), (1, 1))],
    12: [((1, 1), (1, 1))],
    13: [((1, 1), (1, 1)), ((1, 0), (1, 1))],
    14: [((1, 1), (1, 1)), ((1, 1), (1, 0))],
    15: [((1, 1), (1, 1)), ((1, 0), (1, 0))],
}


def AreaDiag(pattern, left, right, offset):
    d = left + right + 1
    e1, e2 = BLOCKS_DIAG[pattern]
    total = np.array([0.0, 0.0])
    for start, end in LINES_DIAG[pattern]:
        p1 = (float(start[0]), float(start[1]))
        p2 = (end[0] + d, end[1] + d)
        # Only an end with a crossing edge moves with the sub-pixel offset.
        if e1 > 0:
            p1 = (p1[0] + offset[0], p1[1] + offset[1])
        if e2 > 0:
            p2 = (p2[0] + offset[0], p2[1] + offset[1])
        total += np.array([1.0 - CoveredDiag(p1, p2, (1 + left, left)),
                           CoveredDiag(p1, p2, (1 + left, 1 + left))])
    return total / len(LINES_DIAG[pattern])


def AreaTable():
    area = np.zeros((AREA_HEIGHT, AREA_WIDTH, 2))
    for sub, offset in enumerate(OFFSETS_ORTHO):
        for pattern, (bx, by) in enumerate(BLOCKS_ORTHO):
            for left in range(SIZE_ORTHO):
                for right in range(SIZE_ORTHO):
                    area[sub * 80 + by * SIZE_ORTHO + right, bx * SIZE_ORTHO + left] = \
                        AreaOrtho(pattern, left * left, right * right, offset)
    for sub, offset in enumerate(OFFSETS_DIAG):
        for pattern, (bx, by) in enumerate(BLOCKS_DIAG):
            for left in range(SIZE_DIAG):
                for right in range(SIZE_DIAG):
                    area[sub * 80 + by * SIZE_DIAG + right, 80 + bx * SIZE_DIAG + left] = \
                        AreaDiag(pattern, left, right, offset)
    return bytes(np.floor(area * 255.0).astype(np.uint8).tobytes())


def Bilinear(e):
    """What a bilinear fetch at (-0.25, -0.125) from pixel e[3] returns over the flags e[0..3]."""
    a = Lerp(e[0], e[1], 1.0 - 0.25)
    b = Lerp(e[2], e[3], 1.0 - 0.25)
    return Lerp(a, b, 1.0 - 0.125)


def DeltaLeft(left, top):
    d = 0
    if top[3] == 1:
        d += 1
    if d == 1 and top[2] == 1 and left[1] != 1 and left[3] != 1:
        d += 1
    return d


def DeltaRight(left, top):
    d = 0
    if top[3] == 1 and left[1] != 1 and left[3] != 1:
        d += 1
    if d == 1 and top[2] == 1 and left[0] != 1 and left[2] != 1:
        d += 1
    return d


def SearchTable():
    edges = {Bilinear(bits): list(bits) for bits in itertools.product([0, 1], repeat=4)}
    image = [[0] * 66 for _ in range(33)]
    for x in range(33):
        for y in range(33):
            left, top = 0.03125 * x, 0.03125 * y
            if left in edges and top in edges:
                image[y][x] = 127 * DeltaLeft(edges[left], edges[top])
                image[y][x + 33] = 127 * DeltaRight(edges[left], edges[top])
    rows = [image[y][0:64] for y in range(17, 33)]
    return bytes(v for row in reversed(rows) for v in row)


def CppArray(name, data):
    lines = [f"alignas(16) const u8 {name}[{len(data)}] = {{"]
    for i in range(0, len(data), 32):
        lines.append("    " + ",".join(str(v) for v in data[i:i + 32]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--raw-area")
    parser.add_argument("--raw-search")
    args = parser.parse_args()
    area = AreaTable()
    search = SearchTable()
    assert len(area) == AREA_WIDTH * AREA_HEIGHT * 2 and len(search) == 64 * 16
    source = ("// Made by tools/smaa_tables.py: the SMAA area and search tables.\n"
              "#include \"gpu/display/smaa_tables.h\"\n\nnamespace ps2gpu {\n\n" +
              CppArray("areaTexBytes", area) + "\n\n" + CppArray("searchTexBytes", search) +
              "\n\n}  // namespace ps2gpu\n")
    with open(args.output, "w") as f:
        f.write(source)
    if args.raw_area:
        with open(args.raw_area, "wb") as f:
            f.write(area)
    if args.raw_search:
        with open(args.raw_search, "wb") as f:
            f.write(search)
    return 0


if __name__ == "__main__":
    sys.exit(main())

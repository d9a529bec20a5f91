"""Independent model of the grid tools' bitmap work.

One command per input line; one output line of hex words per command:
  rect X0 Y0 X1 Y1 F       the points the rectangle drawer sets, in order: x y x y ... (32-bit)
  ellipse X0 Y0 X1 Y1 F    the same for the ellipse drawer
  fill X Y V GRID          the grid (16384 bytes as hex) after the flood fill from (X, Y) with
                           the value V; printed as 4096 little-endian words
  copy X0 Y0 X1 Y1 X Y GRID  the grid after copying the rectangle (X0, Y0)-(X1, Y1) and pasting
                           it with its top-left corner at (X, Y), cut off past 127
  flip M X0 Y0 X1 Y1 GRID  the grid after flipping the rectangle (rows when M is 0, else columns)
  scroll D GRID            the grid after one wrap-around step (0 up, 1 down, 2 left, 3 right)
"""
import sys

N = 128


def trunc_half(v):
    return int(v / 2) if v >= 0 else -((-v) // 2)


def rect(x0, y0, x1, y1, f):
    pts = []
    dx, dy = abs(x1 - x0), abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    for j in range(dy + 1):
        for i in range(dx + 1):
            if f or i in (0, dx) or j in (0, dy):
                pts.append((x0 + i * sx, y0 + j * sy))
    return pts


def ellipse(x0, y0, x1, y1, f):
    pts = []
    dx, dy = abs(x0 - x1), abs(y0 - y1)
    cx, cy = trunc_half(x0 + x1), trunc_half(y0 + y1)
    if dy <= 1:
        xs = cx - trunc_half(dx + 1)
        for i in range(dx + 2):
            pts += [(xs + i, cy), (xs + i, cy + 1)]
        return pts
    if dx <= 1:
        ys = cy - trunc_half(dy + 1)
        for i in range(dy + 2):
            pts += [(cx, ys + i), (cx + 1, ys + i)]
        return pts
    a, b = dx // 2, dy // 2
    p, q = (y0 ^ y1) & 1, dx & 1
    cr = cx + q
    top, bottom = cy - b, cy + p + b
    pts += [(cx, top), (cx, bottom), (cr, top), (cr, bottom)]
    if f:
        for j in range(1, b + 1):
            pts += [(cx, top + j), (cx, bottom - j), (cr, top + j), (cr, bottom - j)]
    A, B = a * a, b * b
    x, k = a, 0
    d1, d2, xb = 2 * A + B - 2 * a * B, A + 2 * B - 4 * a * B, a * b
    while True:
        xr, xl, lo, up = cr + x, cx - x, cy + p + k, cy - k
        pts += [(xr, lo), (xl, lo), (xr, up), (xl, up)]
        if f and k > 0:
            for j in range(1, k + 1):
                pts += [(xr, lo - j), (xl, lo - j), (xr, up + j), (xl, up + j)]
        if d1 < 0:
            k += 1
            t = 4 * a * (a * k)
            d2, d1 = d2 + t, d1 + 2 * A + t
        elif d2 < 0:
            xb, k, x = xb - b, k + 1, x - 1
            t, u = 4 * a * (a * k), 4 * b * xb
            d1, d2 = d1 + 2 * A + t - u, d2 + 2 * B + t - u
        else:
            xb, x = xb - b, x - 1
            u = 4 * b * xb
            d1, d2 = d1 - u, d2 + 2 * B - u
        k = min(k, b)
        if x <= 0:
            break
    return pts


def fill(g, x, y, v):
    old = g[y * N + x]
    if old == v:
        return g
    todo, seen = [(x, y)], set()
    while todo:
        cx, cy = todo.pop()
        if (cx, cy) in seen or not (0 <= cx < N and 0 <= cy < N) or g[cy * N + cx] != old:
            continue
        seen.add((cx, cy))
        todo += [(cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)]
    for cx, cy in seen:
        g[cy * N + cx] = v
    return g


def copy(g, x0, y0, x1, y1, x, y):
    l, r, t, b = min(x0, x1), max(x0, x1), min(y0, y1), max(y0, y1)
    clip = [[g[rr * N + cc] for cc in range(l, r + 1)] for rr in range(t, b + 1)]
    for i, row in enumerate(clip):
        for j, v in enumerate(row):
            if x + j < N and y + i < N:
                g[(y + i) * N + x + j] = v
    return g


def flip(g, m, x0, y0, x1, y1):
    old = list(g)
    for yy in range(y0, y1 + 1):
        for xx in range(x0, x1 + 1):
            sx, sy = (xx, y0 + y1 - yy) if m == 0 else (x0 + x1 - xx, yy)
            g[yy * N + xx] = old[sy * N + sx]
    return g


def scroll(g, d):
    old = list(g)
    for r in range(N):
        for c in range(N):
            sr, sc = {0: (r + 1, c), 1: (r - 1, c), 2: (r, c + 1), 3: (r, c - 1)}.get(d, (r, c))
            g[r * N + c] = old[(sr % N) * N + sc % N]
    return g


def words(g):
    return " ".join("%x" % int.from_bytes(bytes(g[i:i + 4]), "little") for i in range(0, len(g), 4))


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    cmd, args = f[0], f[1:]
    if cmd in ("rect", "ellipse"):
        n = [int(a) for a in args]
        pts = (rect if cmd == "rect" else ellipse)(*n)
        print(" ".join("%x %x" % (px & 0xFFFFFFFF, py & 0xFFFFFFFF) for px, py in pts))
        continue
    n, grid = [int(a) for a in args[:-1]], list(bytes.fromhex(args[-1]))
    if cmd == "fill":
        print(words(fill(grid, *n)))
    elif cmd == "copy":
        print(words(copy(grid, *n)))
    elif cmd == "flip":
        print(words(flip(grid, *n)))
    elif cmd == "scroll":
        print(words(scroll(grid, *n)))
    else:
        sys.exit("unknown command " + cmd)

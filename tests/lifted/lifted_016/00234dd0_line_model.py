"""An independent model of the line plotter's stepping rules.

Input, one line per case: x0 y0 x1 y1 as signed decimal numbers. Output, one line per case: the
points in plotting order as hex words x y x y ... (32-bit two's complement).

The rules: the major axis is x when |dx| >= |dy|; the error starts at -major and takes 2 * minor
each point; when it reaches 0 or more the minor coordinate steps and the error loses 2 * major.
Steps are +1 toward a larger end and -1 otherwise (also for equal ends).
"""
import sys

for line in sys.stdin:
    if not line.strip():
        continue
    x0, y0, x1, y1 = (int(t) for t in line.split())
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    dx, dy = abs(x1 - x0), abs(y1 - y0)
    x, y = x0, y0
    points = []
    if dx >= dy:
        err = -dx
        for _ in range(dx + 1):
            points.append((x, y))
            err += 2 * dy
            if err >= 0:
                y += sy
                err -= 2 * dx
            x += sx
    else:
        err = -dy
        for _ in range(dy + 1):
            points.append((x, y))
            err += 2 * dx
            if err >= 0:
                x += sx
                err -= 2 * dy
            y += sy
    print(" ".join("%x %x" % (px & 0xFFFFFFFF, py & 0xFFFFFFFF) for px, py in points))

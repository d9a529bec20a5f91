"""An independent model of the submenu bitmap cell's picture: one command per line on standard
input, each on a fresh picture of width x height one-bit pixels (rows of width / 8 bytes, bit
x % 8 of byte y * width / 8 + x / 8, bit 0 the leftmost pixel):
  rect W H X0 Y0 X1 Y1   the dotted outline between the corners (decimal, any order, maybe outside)
  pixels W H X Y ...     the pixels given, one after another
or a sequence of steps on one picture, separated by ";":
  new W H; pixels X Y ...; rect X0 Y0 X1 Y1; clear; ...
and prints the picture's bytes as one line of hex words (little-endian, four bytes a word).
"""
import sys


def plot(pic, w, h, x, y):
    if 0 <= x < w and 0 <= y < h:
        pic[y * (w // 8) + x // 8] |= 1 << (x % 8)


def rect(pic, w, h, ax, ay, bx, by):
    x0, x1 = sorted((ax, bx))
    y0, y1 = sorted((ay, by))
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        plot(pic, w, h, x, y)
    # Every second pixel of each edge from its first on.
    for x in range(x0, x1 + 1, 2):
        plot(pic, w, h, x, y0)
        plot(pic, w, h, x, y1)
    for y in range(y0, y1 + 1, 2):
        plot(pic, w, h, x1, y)
        plot(pic, w, h, x0, y)


def sequence(line):
    pic, w, h = None, 0, 0
    for step in line.split(";"):
        f = step.split()
        n = [int(v) for v in f[1:]]
        if f[0] == "new":
            w, h = n
            pic = bytearray(w * h // 8)
        elif f[0] == "clear":
            pic = bytearray(len(pic))
        elif f[0] == "rect":
            rect(pic, w, h, *n)
        else:
            for i in range(0, len(n), 2):
                plot(pic, w, h, n[i], n[i + 1])
    return pic


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    if f[0] == "new":
        pic = sequence(line)
        print(" ".join("%x" % int.from_bytes(pic[i:i + 4], "little") for i in range(0, len(pic), 4)))
        continue
    n = [int(v) for v in f[1:]]
    w, h = n[0], n[1]
    pic = bytearray(w * h // 8)
    if f[0] == "rect":
        rect(pic, w, h, *n[2:6])
    else:
        for i in range(2, len(n), 2):
            plot(pic, w, h, n[i], n[i + 1])
    words = [int.from_bytes(pic[i:i + 4], "little") for i in range(0, len(pic), 4)]
    print(" ".join("%x" % v for v in words))

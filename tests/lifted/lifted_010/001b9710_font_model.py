"""An independent model of the menu sprite-font string drawer's advance rules: reads lines
"s x y inset large byte byte ..." (floats in decimal, the font size 0 or 1,
the string's bytes in hex, without the final 0) and prints, per line, one row per sprite drawn:
  texture u_left v_top u_right v_bottom x0 y0 x1 y1 return_address   (coordinates as f32 bits)
and a last row "width w" (the truncated pen advance) followed by a row "end".
The code table is the game's: bytes 0x21..0x5f map to themselves except those given
in CODE (a fixture's table words, as code numbers)."""
import struct
import sys

# The fixture table's remaps (byte -> code); every other byte in 0x21..0x5f is its own code.
CODE = {0x40: 0x30, 0x3C: 0x21, 0x5B: 0x3A, 0x5C: 0x3B, 0x3D: 0x32}


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


def row_v(row, large):
    top = 16 * row if large else 48 + 8 * row
    return top, top + (16 if large else 8)


def draw(x, y, d, large, data):
    out = []
    pen = f32(x)
    i = 0
    while True:
        if data[i] == 0x8E:
            i += 1
        b = data[i]
        c = CODE.get(b, b) if 0x21 <= b <= 0x5F else b
        if c == 0:
            break
        if ord("A") <= c <= ord("Z"):
            col, row = (c - 65, 0) if c <= ord("U") else (c - ord("V"), 1)
            u0, u1 = 12 * col, 12 * col + 12
            w = 12
            if c == ord("I"):
                u0, u1, w = 12 * col + 4, 12 * col + 8, 4
            v0, v1 = row_v(row, large)
            h = 16 if large else 8
            out.append((1, u0, v0, u1, v1, pen, f32(y + d), f32(pen + w), f32(y + h - d), 0x1BA418))
            pen = f32(pen + w)
        elif ord("0") <= c <= ord("9") and ord("0") <= b <= ord("9"):
            col = 5 + c - 48
            u0, u1 = 12 * col, 12 * col + 12
            x0 = pen
            if c == ord("1"):
                u0, u1, x0 = 76, 80, f32(pen + 4)
            v0, v1 = row_v(1, large)
            h = 16 if large else 8
            out.append((1, u0, v0, u1, v1, x0, f32(y + d), f32(pen + 8 if c == ord("1") else pen + 12),
                        f32(y + h - d), 0x1BA2EC))
            pen = f32(pen + 12)
        elif 0x21 <= c <= 0x3B:
            col, row = (c - 0x12, 1) if c <= 0x26 else (c - 0x27, 2)
            u0, u1, w = 12 * col, 12 * col + 12, 12
            if c == 0x22:
                u0, u1, w = 196, 200, 4
            v0, v1 = row_v(row, large)
            h = 16 if large else 8
            out.append((1, u0, v0, u1, v1, pen, f32(y), f32(pen + w), f32(y + h), 0x1BA418))
            pen = f32(pen + w)
        elif 0xB1 <= c <= 0xB8:
            n = c - 0xB1
            u0 = 16 * (n % 4)
            v0 = 0 if n < 4 else 16
            out.append((2, u0, v0, u0 + 16, v0 + 16, pen, f32(y - 8), f32(pen + 16), f32(y + 8), 0x1BA510))
            pen = f32(pen + 16)
        elif c == 0x20:
            pen = f32(pen + 4)
        else:
            raise SystemExit("no class for code %#x" % c)
        i += 1
    rows = []
    for s in out:
        rows.append("%x %x %x %x %x %x %x %x %x %x" % (s[0], s[1], s[2], s[3], s[4], bits(s[5]), bits(s[6]),
                                                         bits(s[7]), bits(s[8]), s[9]))
    rows.append("width %x" % (int(f32(pen - x)) & 0xFFFFFFFF))
    return rows


for line in sys.stdin:
    parts = line.split()[1:]
    if not parts:
        continue
    x, y, d, large = float(parts[0]), float(parts[1]), float(parts[2]), int(parts[3])
    data = [int(p, 16) for p in parts[4:]] + [0]
    print("\n".join(draw(f32(x), f32(y), f32(d), large, data)))
    print("end")

"""An independent model of the message element builder's window layout. Each input line holds a
layout variant (a letter A-N), the screen state byte, and the measured text width and height; each
output line is the layout kind, the in-use byte, the countdown, the flag, the keep flag (1 keeps
+89), the window kind (0 for no call) and the nine floats passed to the window initialiser (text
rectangle x, y, width, height, f16, frame x, y, width, height) as hex bit patterns. All the values
the tests use are exact in single precision (multiples of 0.5 far below 2^24), so the rounding rule
does not show."""
import struct
import sys

# kind, in-use, countdown, flag, keep, top (None: centred; "E": 248 in screen state 2)
VARIANTS = {
    "A": (0, 2, 0, 0, 1, None),
    "B": (1, 1, 15, 0, 0, None),
    "C": (1, 1, 15, 0, 0, None),
    "D": (1, 2, 15, 0, 1, None),
    "E": (1, 2, 0, 0, 1, "E"),
    "F": (1, 2, 15, 0, 0, None),
    "G": (2, 1, 0, 0, 1, None),
    "H": (2, 1, 0, 1, 1, None),
    "I": (2, 1, 0, 1, 1, 248.0),
    "J": (1, 1, 15, 0, 0, 248.0),
    "K": (1, 2, 15, 0, 1, 248.0),
    "L": (1, 2, 0, 0, 1, 248.0),
    "M": (2, 2, 45, 0, 1, None),
    "N": (1, 2, 0, 0, 1, 248.0),
}


def bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


def layout(variant, state, tw, th):
    kind, in_use, countdown, flag, keep, top = VARIANTS[variant]
    if top == "E":
        top = 248.0 if state == 2 else None
    w = max(48.0 + tw, 304.0)
    h = 48.0 + th
    x = 320.0 - w / 2
    y = top if top is not None else 224.0 - h / 2 - (20.0 if kind == 2 else 0.0)
    if kind == 0:
        window, floats = 3, [140.0, 248.0, 360.0, 104.0, 0.0, 0.0, 0.0, 0.0, 0.0]
    else:
        band = 48.0 if kind == 2 else 16.0
        window = 1 if kind == 2 else 3
        floats = [x, y, w, h, 0.0, x - 8, y - 8, w + 16, h + band]
    return [kind, in_use, countdown, flag, keep, window] + [bits(f) for f in floats]


for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    out = layout(parts[0], int(parts[1]), float(parts[2]), float(parts[3]))
    print(" ".join("%x" % v for v in out))

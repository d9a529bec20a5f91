"""An independent model of the menu text measurement's advance rules. Each input line holds the
width classes of the characters 0x49-0x74 (44 letters: n 6.0, m 10.0, w 12.0) and then the text's
bytes in hex (without the terminating zero); each output line is the widest line's width and the
height, as the hex bit patterns of 32-bit floats."""
import struct
import sys

WIDTH = {"n": 6.0, "m": 10.0, "w": 12.0}


def lead(b):
    return 0x80 <= b <= 0xA0 or b >= 0xE0


def measure(classes, text):
    lines = []  # widths of the finished lines
    line = 0.0
    i = 0
    while i < len(text):
        b = text[i]
        if b == 0x40:  # '@'
            if i + 1 >= len(text):
                break
            n = text[i + 1]
            if n == 0x2F:
                lines.append(line)
                line = 0.0
                i += 2
                continue
            if 0x41 <= n <= 0x44:
                line += 24.0
                i += 2
                continue
            i += 1
            b = n
        if lead(b):
            line += 24.0
            i += 2
        elif b == 0x20:
            line += 12.0
            i += 1
        elif 0x49 <= b <= 0x74:
            line += WIDTH[classes[b - 0x49]]
            i += 1
        else:
            line += 12.0
            i += 1
    lines.append(line)
    return max(lines), 24.0 * len(lines)


def bits(f):
    return struct.unpack("<I", struct.pack("<f", f))[0]


for row in sys.stdin:
    words = row.split()
    if not words:
        continue
    width, height = measure(words[0], [int(w, 16) for w in words[1:]])
    print("%x %x" % (bits(width), bits(height)))

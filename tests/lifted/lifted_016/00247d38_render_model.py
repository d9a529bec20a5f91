"""An independent model of the menu text renderer's steps and pen. Each input line holds the shift
classes of the characters 0x49-0x74 (44 digits: 3, 1 or 0 units left before drawing), their
advance classes (44 letters: a 9.0, b 11.0, c 12.0), the step limit, and then the text's bytes in
hex (without the terminating zero). Each output line is one drawn item in order: 1 for a glyph or
2 for an icon, then the 12.4 fixed-point X and Y of its top-left corner as the GS takes them (the
menu layout x + 1728 and y / 2 + 1936, times 16, low 16 bits); the text starts at (40, 30)."""
import sys

ADVANCE = {"a": 9.0, "b": 11.0, "c": 12.0}


def fixed(x, y):
    return int((x + 1728) * 16) & 0xFFFF, int((y * 0.5 + 1936) * 16) & 0xFFFF


def render(shifts, advances, steps, text):
    text = text + [0]
    pen, line, left = 40.0, 30.0, 40.0
    out = []
    i = 0
    while text[i] != 0:
        steps -= 1
        if steps < 0:
            break
        c = text[i]
        if c == 0x40 and text[i + 1] == 0x2F:
            pen = left
            line += 24.0
            i += 2
            continue
        if c == 0x40:
            i += 1
            c = text[i]
            if 0x41 <= c <= 0x44:
                out.append((2,) + fixed(pen, line))
                pen += 24.0
                i += 1
                continue
            if c == 0:
                break
        if c == 0x20:
            pen += 12.0
            i += 1
            continue
        if 0x80 <= c <= 0xA0 or c >= 0xE0:
            out.append((1,) + fixed(pen, line))
            pen += 24.0
            if text[i + 1] == 0:
                break
            i += 2
            continue
        if 0x49 <= c <= 0x74:
            pen -= float(shifts[c - 0x49])
            out.append((1,) + fixed(pen, line))
            pen += ADVANCE[advances[c - 0x49]]
        else:
            out.append((1,) + fixed(pen, line))
            pen += 12.0
        i += 1
    return out


for row in sys.stdin:
    words = row.split()
    if not words:
        continue
    for item in render(words[0], words[1], int(words[2]), [int(w, 16) for w in words[3:]]):
        print("%x %x %x" % item)
    print("0 0 0")

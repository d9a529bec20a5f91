"""An independent model of the submenu font text line's pen: one text per line on standard input
(its bytes in hex, no terminator), drawn from pen x 7 with the font byte 4, where the narrow-glyph
table of the tests' fixture gives adjustment A to I and i and adjustment B to l and t. Prints, per
text, one line of hex words: the pen x and the width of each drawn glyph in turn.

The rules: a blank moves the pen by the advance of the last other character (12 at the start);
a lead byte 0x80-0xa0 or 0xe0-0xff starts a two-byte character (advance 24, two bytes); any other
byte is a one-byte character (advance 12); a one-byte glyph with adjustment A is 6 wide, with B 10
wide, else as wide as its advance; the pen moves by the glyph's width.
"""
import sys

NARROW = {0x49: 6, 0x69: 6, 0x6C: 10, 0x74: 10}

for line in sys.stdin:
    text = bytes.fromhex(line.strip()) + b"\0\0"
    pen, advance, pos, out = 7, 12, 0, []
    while text[pos] != 0:
        b = text[pos]
        if b == 0x20:
            pen += advance
            pos += 1
            continue
        wide = 0x80 <= b <= 0xA0 or b >= 0xE0
        advance = 24 if wide else 12
        width = advance if wide else NARROW.get(b, advance)
        out += [pen, width]
        pen += width
        pos += 2 if wide else 1
    print(" ".join("%x" % v for v in out))

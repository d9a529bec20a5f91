#!/usr/bin/env python3
"""A model of the HUD number strings, written apart from the translated code from the routines'
advance tables: for a routine and a text it prints the glyphs that routine draws, one line each,
"x y w h u v" (decimal; x and y in HUD pixels from the origin (0, 0), u and v in texels).

Fixed-advance routines: the character at index i sits at pen = i * advance; an unknown character
leaves a gap of one advance. The proportional font starts its pen at -12 and moves it before each
glyph; the five special characters take the handler the fixture's jump table gives them:
' ' advance 2, no glyph; '%' 12, 12 x 8 at (232, 238), y + 5; '*' 4, 4 x 4 at (252, 232),
x + 8, y + 10; '-' 12, no glyph; '.' 12, 12 x 8 at (244, 206), y + 2. Other characters take no room.

Usage: font_model.py ROUTINE TEXT   (ROUTINE the guest address in hexadecimal, TEXT as bytes)
"""
import sys


def fixed(routine, ch):
    """(w, h, u, v, dy) of a character, or None; and the advance."""
    d = ch - 0x30
    digit = 0 <= d <= 9
    if routine == 0x112ED8:
        return 38, (36, 28, 36 * d, 168, 0) if digit and d < 4 else (36, 28, 36 * (d - 4), 196, 0) if digit else None
    if routine == 0x112FE8:
        return 28, (26, 20, 26 * d, 128, 0) if digit and d < 5 else (26, 20, 26 * (d - 5), 148, 0) if digit else None
    if routine == 0x113300:
        table = {ord('/'): (12, 8, 220, 238, 0), ord('-'): (12, 8, 244, 207, 0)}
        return 12, (12, 8, 12 * d, 238, 0) if digit else table.get(ch)
    if routine == 0x113450:
        table = {ord('-'): (8, 4, 244, 238, 2), ord('/'): (8, 4, 236, 228, 2)}
        return 8, (8, 8, 8 * d, 248, 0) if digit else table.get(ch)
    if routine == 0x1135B8:
        return 12, (12, 10, 12 * (ch - 48), 128, 0) if digit or ch == ord('/') else None
    if routine == 0x1136A8:
        return 12, (12, 10, 12 * (ch - 48) + 92, 200, 0) if digit or ch == ord('/') else None
    raise SystemExit("unknown routine")


def main():
    routine = int(sys.argv[1], 16)
    text = sys.argv[2].encode("latin-1")
    out = []
    if routine == 0x113120:
        special = {ord(' '): (2, None), ord('%'): (12, (12, 8, 232, 238, 0, 5)),
                   ord('*'): (4, (4, 4, 252, 232, 8, 10)), ord('-'): (12, None),
                   ord('.'): (12, (12, 8, 244, 206, 0, 2))}
        pen = -12
        for ch in text:
            if ch in special:
                advance, glyph = special[ch]
                pen += advance
                if glyph:
                    w, h, u, v, dx, dy = glyph
                    out.append((pen + dx, dy, w, h, u, v))
            elif 0x30 <= ch <= 0x39:
                pen += 12
                out.append((pen, 0, 12, 14, 12 * (ch - 0x30), 224))
    else:
        for i, ch in enumerate(text):
            advance, glyph = fixed(routine, ch)
            if glyph:
                w, h, u, v, dy = glyph
                out.append((i * advance, dy, w, h, u, v))
    for g in out:
        print(" ".join(str(n) for n in g))


main()

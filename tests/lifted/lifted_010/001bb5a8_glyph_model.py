"""An independent model of the Japanese font's glyph indices: for every character of the JIS X 0208
rows the font covers (rows 1 and 2 whole, the digits and Latin letters of row 3, the Greek letters
of row 6 and the Roman numerals one to ten of row 13), found through Python's own codecs, prints
one line of hex words:
  sjis_first sjis_second euc_first euc_second font_index
The row and cell come from the character's EUC-JP bytes (row = first - 0xa0, cell = second -
0xa0); the Shift-JIS bytes from the shift_jis codec (the _2004 codecs for row 13, which the plain
codecs lack); the index from the font's layout by row and cell:
  row 1: 200 + cell; row 2: 300 + cell; row 3: digits 110.., A..Z 50.., a..z 80..;
  row 6: capitals 130.., small letters 160..; row 13 cells 21..30: 120..
No input is read.
"""

RANGES = [
    # (row, first cell, last cell, index of the first cell)
    (1, 1, 94, 201),
    (2, 1, 94, 301),
    (3, 16, 25, 110),
    (3, 33, 58, 50),
    (3, 65, 90, 80),
    (6, 1, 24, 130),
    (6, 33, 56, 160),
    (13, 21, 30, 120),
]


def character(row, cell):
    codec = "euc_jis_2004" if row == 13 else "euc_jp"
    try:
        ch = bytes([0xA0 + row, 0xA0 + cell]).decode(codec)
    except UnicodeDecodeError:
        return None
    return ch if len(ch) == 1 else None


for row, first, last, index in RANGES:
    for cell in range(first, last + 1):
        ch = character(row, cell)
        if ch is None:
            continue
        euc = ch.encode("euc_jis_2004" if row == 13 else "euc_jp")
        try:
            sjis = ch.encode("shift_jis_2004" if row == 13 else "shift_jis")
        except UnicodeEncodeError:
            continue
        assert euc[0] - 0xA0 == row and euc[1] - 0xA0 == cell
        print("%x %x %x %x %x" % (sjis[0], sjis[1], euc[0], euc[1], index + cell - first))

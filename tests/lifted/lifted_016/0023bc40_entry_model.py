# An independent model of what the character-entry screen types: the keys of the first grid of
# page 0 show the characters of a kana string, one Shift-JIS code each (Python's shift_jis codec);
# typing the keys whose indices come on standard input appends their codes in that order.
# Prints the grid's string bytes, then the expected text bytes (with its terminator), as hex.
import sys

GRID = "あいうえおかきくけこ"
typed = [int(w) for w in sys.stdin.read().split()]
print(" ".join("%02x" % b for b in GRID.encode("shift_jis")))
print(" ".join("%02x" % b for b in "".join(GRID[i] for i in typed).encode("shift_jis") + b"\0"))

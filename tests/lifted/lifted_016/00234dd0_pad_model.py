"""An independent model of the submenu pad input's hold counts.

Input, one command a line (hex words):
  counts c0 .. c15    the sixteen counts as they stand before the next frame
  frame status held   one frame: the pad's status byte and its held-button word
Every line prints the sixteen counts after it (0x426110 .. 0x42611f order) and, for a frame, the
status byte last.

The rules: a button's count is 0 while it is up, 1 on its first frame down and one more each frame
it stays down, stopping at 255, which is then folded back to 249; a status of 255 clears every
count whatever is held.
"""
import sys

# The held word's bit of each count, 0x426110 .. 0x42611f.
BITS = [0x0010, 0x0040, 0x0080, 0x0020, 0x1000, 0x4000, 0x8000, 0x2000,
        0x0400, 0x0100, 0x0002, 0x0800, 0x0200, 0x0004, 0x0008, 0x0001]

counts = [0] * 16
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "counts":
        counts = [int(w, 16) for w in words[1:17]]
        print(" ".join("%x" % n for n in counts))
        continue
    status, held = int(words[1], 16) & 0xFF, int(words[2], 16)
    if status == 255:
        counts = [0] * 16
    else:
        for k, bit in enumerate(BITS):
            if held & bit:
                counts[k] = min(counts[k] + 1, 255)
            else:
                counts[k] = 0
            if counts[k] == 255:
                counts[k] = 249
    print(" ".join("%x" % n for n in counts) + " %x" % status)

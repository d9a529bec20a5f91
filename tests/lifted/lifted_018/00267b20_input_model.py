"""Independent model of the nested-loop menu input step over a run of frames.

One command per line: "delay interval port frame frame ...", every frame "held0:held1:status0:status1"
in hex (the held-button words and pad status bytes of ports 0 and 1). Prints one line per command:
for each frame the ten bits of the menu pad word the step writes (hex), then the two records' 16
hold counts each as bytes packed four to a word, little-endian.
"""
import sys

# (held-word bit, wraps from 30 to 20) per hold count, in record order.
BUTTONS = [(0x10, True), (0x40, True), (0x80, True), (0x20, True), (0x1000, True), (0x2000, True),
           (0x8000, True), (0x4000, True), (0x400, True), (0x100, True), (0x2, False), (0x800, True),
           (0x200, True), (0x4, False), (0x8, False), (0x1, False)]
REPEATS = [(0, 0x10), (1, 0x40), (2, 0x80), (3, 0x20), (8, 0x400), (11, 0x800)]
FACES = [(4, 0x10000000), (7, 0x20000000), (5, 0x40000000), (6, 0x80000000)]


def acts(count, delay, interval):
    if count == 1:
        return True
    if interval == 0 or count < delay:
        return False
    return count % interval == 0


def run(delay, interval, port, frames):
    counts = [[0] * 16, [0] * 16]
    out = []
    for frame in frames:
        held = [int(x, 16) for x in frame.split(":")]
        for p in range(2):
            if held[2 + p] == 255:
                counts[p] = [0] * 16
                continue
            for b, (bit, wraps) in enumerate(BUTTONS):
                counts[p][b] = (min(counts[p][b] + 1, 30)) if held[p] & bit else 0
                if wraps and counts[p][b] == 30:
                    counts[p][b] = 20
        r = counts[port - 1]
        word = 0
        for b, bit in REPEATS:
            if acts(r[b], delay, interval):
                word |= bit
        for b, bit in FACES:
            if r[b] == 1:
                word |= bit
        out.append(word)
    for p in range(2):
        for k in range(0, 16, 4):
            out.append(sum(counts[p][k + i] << (8 * i) for i in range(4)))
    return out


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    print(" ".join("%x" % w for w in run(int(f[0]), int(f[1]), int(f[2]), f[3:])))

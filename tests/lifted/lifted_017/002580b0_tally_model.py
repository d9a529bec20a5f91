# Independent model of the previewed machine's model index: reads lines "machine h1 h2 h3" (the signed
# part numbers of slots 1, 2 and 3, -1 for an empty slot) and prints the index in hex, written as
# the mixed radix 24 * a + 8 * b + s over the class keys (the part number's remainder modulo 100,
# with the sign of the part number).
import sys


def key(h):
    k = abs(h) % 100
    return -k if h < 0 else k


def slot1(h):
    if h == -1:
        return 0
    k = key(h)
    return 1 if k < 2 else 2 if k in (2, 3) else 0


def slot2(h):
    if h == -1:
        return 0
    k = key(h)
    return 1 if k < 5 else 2 if 5 <= k <= 8 else 0


SLOT3 = [(range(5, 8), 2), (range(8, 11), 0), (range(11, 14), 4), (range(14, 16), 3), (range(16, 21), 5),
         (range(21, 26), 6)]


def slot3(h):
    if h == -1:
        return 0
    k = key(h)
    if k < 5:
        return 1
    for keys, value in SLOT3:
        if k in keys:
            return value
    return 7


for line in sys.stdin:
    if not line.strip():
        continue
    h1, h2, h3 = (int(w) for w in line.split()[1:])
    print("%x" % (24 * slot1(h1) + 8 * slot2(h2) + slot3(h3)))

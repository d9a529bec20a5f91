"""An independent model of the submenus' machine assembly check and the verdict of the game's
assembly check it passes through. Each input line holds, in hex: the assembly number k (signed
byte), the 15 part words of entry k, the part type byte of the slot-3 part record, the limits-off
halfword, the index i of the message record with key 6, and then three (value, limit) pairs: the
machine values the three value routines report with the 16-bit limits at +138 of the slot-3, +136
of the slot-1 and +128 of the slot-6 part record. Each output line is the address of entry k and
the verdict v0, in hex."""
import sys

TABLE = 0x411F10
TEXTS = 0x404C64
RECORD = 76


def signed8(v):
    v &= 0xFF
    return v - 0x100 if v & 0x80 else v


def signed32(v):
    v &= 0xFFFFFFFF
    return v - 0x100000000 if v & 0x80000000 else v


def empty_mask(words, slot3_type):
    mask = 0
    for i in range(8):
        if words[i] == 0xFFFFFFFF:
            mask |= 1 << i
    # Slot 4 is required only behind a filled slot 3 whose part type is neither 3 nor 4.
    if words[3] == 0xFFFFFFFF or slot3_type in (3, 4):
        mask &= ~(1 << 4)
    return mask


def verdict(words, slot3_type, limits_off, key6, pairs):
    if empty_mask(words, slot3_type):
        return TEXTS + RECORD * key6
    if limits_off:
        return 0
    for n, (value, limit) in enumerate(pairs):
        if signed32(value) > limit:
            return TEXTS + RECORD * (key6 + 1 + n)
    return 0


for line in sys.stdin:
    f = [int(w, 16) for w in line.split()]
    if not f:
        continue
    k = signed8(f[0])
    words = f[1:16]
    slot3_type, limits_off, key6 = f[16], f[17], f[18]
    rest = f[19:25]
    pairs = [(rest[0], rest[1]), (rest[2], rest[3]), (rest[4], rest[5])]
    entry = (TABLE + 60 * k) & 0xFFFFFFFF
    print("%x %x" % (entry, verdict(words, slot3_type, limits_off, key6, pairs) & 0xFFFFFFFF))

"""An independent model of the second entry screen's item data parse.

Input: one line per case, the words of the assembly row's 14 item numbers (-1: no item), then
for each category k with an item: its section index i (where kind 3 stands in the kind list),
the section length, and the positions of the first blank in its two text fields (0: the field
starts with a blank; -1: the field starts with 0). The fixture's section bytes are letters
0x41 + (7k + j) mod 26 at j, with the text fields laid as those positions say; the tables start
as 0xCD poison. Output: one line per case, the words of the item pair table (4608 bytes at
0x4219a0) followed by those of the current item table (2304 bytes at 0x41c7e0), in hex.
"""
import sys

# Per category: record size S (record A at D, record B at D + S, current record E).
SIZES = [160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176]
PAIR_BASE, PAIR_SIZE = 0x4219A0, 4608
CURRENT_BASE, CURRENT_SIZE = 0x41C7E0, 2304


def section_bytes(k, length, blank_a, blank_b):
    data = bytearray(0x41 + (7 * k + j) % 26 for j in range(length))
    for start, blank in ((0, blank_a), (41, blank_b)):
        if start >= length:
            continue
        if blank == -1:
            data[start] = 0
        elif start + blank < length:
            data[start + blank] = 0x20
    return data


def cut(table, at):
    """The blank-padded field cut: empty when it starts with a blank, else cut at the first blank
    after its first byte; a field starting with 0 stays."""
    if table[at] == 0:
        return
    if table[at] == 0x20:
        table[at] = 0
        return
    j = at + 1
    while table[j] != 0x20:
        j += 1
    table[j] = 0


def parse(words):
    items, rest = words[:14], words[14:]
    pair = bytearray([0xCD] * PAIR_SIZE)
    current = bytearray([0xCD] * CURRENT_SIZE)
    d, e = 0, 0
    for k in range(14):
        s = SIZES[k]
        if items[k] != -1:
            _section, length, blank_a, blank_b = rest[:4]
            rest = rest[4:]
            data = section_bytes(k, length, blank_a, blank_b)
            pair[d:d + length] = data
            pair[d + s:d + s + length] = data
            for at in (d, d + s, d + 41, d + s + 41):
                cut(pair, at)
            current[e:e + s] = pair[d:d + s]
        d += 2 * s
        e += s
    return pair, current


def words_of(data):
    return [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data), 4)]


for line in sys.stdin:
    if not line.strip():
        continue
    pair, current = parse([int(w) for w in line.split()])
    print(" ".join("%08x" % w for w in words_of(pair) + words_of(current)))

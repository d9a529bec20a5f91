#!/usr/bin/env python3
"""Independent model of machine screen variant 2's data parse, for 00208d90_parse_test.cpp, written
from the file format and the parse's copies: one step per command, over the file of
one part category, giving what the step copies out of it.

One command per input line:
  s K PRESENT SIZE FILE
    K: the selector 0-13; PRESENT: 1 when the selected slot has a part in category K (else the
    step reads the empty file); SIZE: the category's part data block size (hex); FILE: the file's
    bytes as hex. The member's record pair holds 0x2e bytes before the step.
Prints, one line each, as little-endian hex words (an empty line for nothing):
  block A (SIZE bytes, 0xcd where nothing was copied), block B (the same, or nothing), the model
  entries the step copies (their bytes, one after another), the record pair after the
  step (2n bytes; also what goes into the MenuDataBlock slot: its first n bytes), then one line:
  the member's record A address, n and the slot offset D.
"""

import struct
import sys

POISON = 0xCD
# Members 1-14 in address order, which the fixture jump table gives to selectors 0-13: n.
SIZES = [160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176]


def word(f, o):
    return struct.unpack_from("<i", f, o)[0]


def find(f, start, ident):
    i = start
    while i <= 9:
        b = f[6 + i]
        if b == ident:
            return i
        if b == 0xFF:
            return -1
        i += 1
    return -2


def entry(f, i):
    off = word(f, 52 + 4 * i)
    length = word(f, 20 + 4 * i)
    return bytes(f[off:off + length])


def cut(mem, at):
    """The field cut at its first blank, over the pair's bytes."""
    if mem[at] == 0:
        return
    if mem[at] == 0x20:
        mem[at] = 0
        return
    j = at + 1
    while mem[j] != 0x20:
        j += 1
    mem[j] = 0


def words(b):
    if not b:
        return ""
    assert len(b) % 4 == 0
    return " ".join("%08x" % struct.unpack_from("<I", b, o)[0] for o in range(0, len(b), 4))


def step(k, present, size, f):
    out = []
    i0 = find(f, 0, 0)
    a = bytearray([POISON] * size)
    e = entry(f, i0)
    a[:len(e)] = e
    out.append(words(bytes(a)))
    if 5 <= k <= 9:
        i1 = find(f, i0 + 1, 0)
        b = bytearray([POISON] * size)
        e = entry(f, i1)
        b[:len(e)] = e
        out.append(words(bytes(b)))
    else:
        out.append("")
    models = b""
    if present and (k <= 3 or 9 <= k <= 13):
        i = find(f, 0, 2)
        models += entry(f, i)
        if k == 9:
            models += entry(f, find(f, i + 1, 2))
    out.append(words(models))
    n = SIZES[k]
    mem = bytearray([0x2E] * (2 * n))
    if present:
        t = entry(f, find(f, 0, 3))
        mem[0:len(t)] = t
        mem[n:n + len(t)] = t
        for at in (0, n, 41, n + 41):
            cut(mem, at)
    out.append(words(bytes(mem)))
    r = 0x4219A0 + 2 * sum(SIZES[:k])
    d = 0x8450 + sum(SIZES[:k])
    out.append("%08x %08x %08x" % (r, n, d))
    return out


def main():
    for line in sys.stdin:
        p = line.split()
        if not p:
            continue
        assert p[0] == "s"
        k, present, size = int(p[1]), int(p[2]), int(p[3], 16)
        f = bytes.fromhex(p[4])
        print("\n".join(step(k, present, size, f)))


main()

#!/usr/bin/env python3
"""Independent model of the two menu heaps, for 001b3380_heaps_test.cpp.

Written from the heaps' rules: two free rings of 64-byte units anchored at the HeapRecords
0x1d1d980 + 64h (size 0), rovers at 0x441470 + 4h, region-added flags at 0x441478 + 4h, region
starts at 0x440b74 / 0x440b78 (2 MiB and 7.5 MiB). Memory is a sparse map of 32-bit words that
all start at zero.

One command per input line; one output line of hex words per command:
  region R0 R1     writes the two region start words; prints 0
  reset            both heaps unset; prints 0
  alloc N H        N bytes from heap H; prints the data address
  free A           releases data address A; prints 0
  dump             every non-zero word of memory: address value ... in address order
"""

import sys

M32 = 0xFFFFFFFF
ROVER = 0x441470
FLAG = 0x441478
START = (0x440B74, 0x440B78)
RECORD = 0x1D1D980
UNITS = (0x8000, 0x1E000)
LAST = (0x1FFFFF, 0x77FFFF)

mem = {}


def rd(a):
    return mem.get(a & M32, 0)


def wr(a, v):
    mem[a & M32] = v & M32


def release(a):
    heap = None
    for h in (0, 1):
        r = rd(START[h])
        if r <= a <= (r + LAST[h]) & M32:
            heap = h
            break
    if heap is None:
        return
    block = (a - 64) & M32
    node = rd(ROVER + 4 * heap)
    while True:
        after = rd(node)
        if node < block < after:
            break
        if node >= after and (block > node or block < after):
            break
        node = after
    after = rd(node)
    if (block + rd(block + 4) * 64) & M32 == after:
        wr(block + 4, rd(block + 4) + rd(after + 4))
        wr(block, rd(after))
    else:
        wr(block, after)
    if (node + rd(node + 4) * 64) & M32 == block:
        wr(node + 4, rd(node + 4) + rd(block + 4))
        wr(node, rd(block))
    else:
        wr(node, block)
    wr(ROVER + 4 * heap, node)


def allocate(n, heap):
    need = (((n + 63) & M32) >> 6) + 1
    if rd(ROVER + 4 * heap) == 0:
        anchor = RECORD + 64 * heap
        wr(anchor + 4, 0)
        wr(ROVER + 4 * heap, anchor)
        wr(anchor, anchor)
    before = rd(ROVER + 4 * heap)
    node = rd(before)
    while rd(node + 4) < need:
        if node == rd(ROVER + 4 * heap):
            region = rd(START[heap])
            wr(region + 4, UNITS[heap])
            release((region + 64) & M32)
            node = rd(ROVER + 4 * heap)
            wr(FLAG + 4 * heap, 1)
        before = node
        node = rd(node)
    have = rd(node + 4)
    if have == need:
        wr(before, rd(node))
    else:
        wr(node + 4, have - need)
        node = (node + (have - need) * 64) & M32
        wr(node + 4, need)
    wr(ROVER + 4 * heap, before)
    return (node + 64) & M32


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "region":
            wr(START[0], int(f[1], 16))
            wr(START[1], int(f[2], 16))
            print("0")
        elif f[0] == "reset":
            for a in (ROVER, ROVER + 4, FLAG, FLAG + 4):
                wr(a, 0)
            print("0")
        elif f[0] == "alloc":
            print("%x" % allocate(int(f[1], 16), int(f[2], 16)))
        elif f[0] == "free":
            release(int(f[1], 16))
            print("0")
        elif f[0] == "dump":
            print(" ".join("%x %x" % (a, v) for a, v in sorted(mem.items()) if v != 0))
        else:
            sys.exit("unknown command " + f[0])


if __name__ == "__main__":
    main()

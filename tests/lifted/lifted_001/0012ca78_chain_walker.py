#!/usr/bin/env python3
"""Independent walker of a VIF1 DMA chain in source-chain mode without tag transfer.

Reads a guest memory dump (a file of raw bytes standing at a base address) and a head address,
follows the DMA tags (CNT, NEXT, REF, END), and parses what reaches VIF1: every VIF code must be
NOP, UNPACK V4-32 (with exactly NUM quadwords of data after it), MSCAL, MSCALF or MSCNT, and the
upper two words of every tag quadword must be zero. Prints one line per tag ("tag ADDR ID QWC
NEXT"), one per UNPACK ("unpack VUADDR NUM"), then "end" or "error TEXT".

usage: 0012ca78_chain_walker.py DUMP BASE HEAD
"""
import struct
import sys


def main():
    path, base, head = sys.argv[1], int(sys.argv[2], 0), int(sys.argv[3], 0)
    data = open(path, "rb").read()

    def words(addr, n):
        off = addr - base
        if off < 0 or off + 4 * n > len(data):
            return None
        return list(struct.unpack_from("<%dI" % n, data, off))

    out = []
    stream = []  # 32-bit words reaching VIF1; None for words read outside the dump
    at, steps = head, 0
    while True:
        steps += 1
        if steps > 256:
            print("error endless chain")
            return 1
        tag = words(at, 4)
        if tag is None:
            print("error tag outside the dump at 0x%x" % at)
            return 1
        ident, qwc, addr = (tag[0] >> 28) & 7, tag[0] & 0xFFFF, tag[1]
        if tag[2] != 0 or tag[3] != 0:
            print("error tag 0x%x has non-zero upper words" % at)
            return 1
        names = {1: "cnt", 2: "next", 3: "ref", 7: "end"}
        if ident not in names:
            print("error tag 0x%x has id %d" % (at, ident))
            return 1
        out.append("tag 0x%x %s %d 0x%x" % (at, names[ident], qwc, addr))
        src = addr if ident == 3 else at + 16
        block = words(src, 4 * qwc)
        stream.extend(block if block is not None else [None] * (4 * qwc))
        if ident == 7:
            break
        at = at + 16 + 16 * qwc if ident == 1 else (at + 16 if ident == 3 else addr)

    i = 0
    while i < len(stream):
        code = stream[i]
        i += 1
        if code is None:
            print("error VIF code read outside the dump")
            return 1
        cmd = (code >> 24) & 0x7F
        if cmd == 0:
            continue
        if cmd in (0x14, 0x15, 0x17):
            continue
        if cmd == 0x6C:
            num = (code >> 16) & 0xFF or 256
            out.append("unpack 0x%x %d" % (code & 0x3FF, num))
            if i + 4 * num > len(stream):
                print("error UNPACK runs past the stream")
                return 1
            i += 4 * num
            continue
        print("error VIF code 0x%08x" % code)
        return 1
    out.append("end")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

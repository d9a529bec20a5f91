#!/usr/bin/env python3
"""Model of the setup slot record builder's effect on the setup slot record area.

Lays a fixture (the part data image, the stored records of the menu data area, the setup part
list, the slot records as they were) and gives the bytes the record area must hold afterwards,
from the record area's layout alone: a filled slot's record becomes the first `size` bytes of the
image's kind-3 section with its texts at +0 and +41 cut at their first blank; an empty slot's
record becomes zero bytes; slots 10 and 11 keep each other in step by their pairing flags.

Usage: 001d0050_slot_model.py slot offset new_flag old_flag partner_empty [slot_empty]
  slot           the slot rebuilt (0..13)
  offset         the kind-3 section's offset in the image (its alignment picks the copy path)
  new_flag       byte +0x80 of the section (the new pairing flag)
  old_flag       byte +0x80 of the slot's record before the call (slots 10 and 11: the old flag)
  partner_empty  1: the partner slot's word (10 <-> 11) in the part list is -1
  slot_empty     1: the slot's own word is -1 (the clear path)

Output lines: "put ADDRESS HEX" (bytes to lay) and "want ADDRESS HEX" (the area afterwards).
"""
import sys

AREA, AREA_END = 0x4219A0, 0x422BA0
SIZES = [160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176]
IMAGE = 0x00800000
MENU = 0x00900000
STORED = 0x8450
PART_LIST = 0x01D1DF00
SECTION_INDEX = 2  # the id list 0, 1, 3, 0xff: the kind-3 section is section 2


def records():
    """(base record, slot record) addresses by slot: pairs back to back from AREA."""
    out, at = [], AREA
    for size in SIZES:
        out.append((at, at + size))
        at += 2 * size
    assert at == AREA_END
    return out


def cut(mem, base, field):
    a = base + field
    if mem[a] == 0:
        return
    if mem[a] == 0x20:
        mem[a] = 0
        return
    a += 1
    while mem[a] != 0x20:
        a += 1
    mem[a] = 0


def main():
    slot, offset, new_flag, old_flag, partner_empty = (int(x, 0) for x in sys.argv[1:6])
    slot_empty = int(sys.argv[6]) if len(sys.argv) > 6 else 0
    recs = records()
    mem = {}

    def lay(address, data):
        for i, b in enumerate(data):
            mem[address + i] = b
        print("put %x %s" % (address, bytes(data).hex()))

    # The record area as it was: a pattern of its own, the old flags in slots 10 and 11.
    area = bytearray((0x40 + 7 * i) & 0xFF for i in range(AREA_END - AREA))
    for s in (10, 11):
        area[recs[s][1] - AREA + 0x80] = old_flag if s == slot else 0x55
    lay(AREA, area)
    lay(AREA_END, bytes([0xEE] * 32))

    # The part data image: the id list, the offset table and the kind-3 section.
    header = bytearray([0xDD] * 0x60)
    header[6:16] = bytes([0, 1, 3, 0xFF, 9, 9, 9, 9, 9, 9])
    for i in range(10):
        value = offset if i == SECTION_INDEX else 0x7000 + 0x100 * i
        header[52 + 4 * i:56 + 4 * i] = value.to_bytes(4, "little")
    lay(IMAGE, header)
    section = bytearray((0x91 + 13 * i) & 0xFF for i in range(256))
    first = b"PART%02d NAME" % slot
    section[0:41] = first + b" " * (41 - len(first))
    second = b"MAKER%d" % offset
    section[41:41 + 24] = second + b" " * (24 - len(second))
    section[0x80] = new_flag
    lay(IMAGE + offset, section)

    # The menu data area's stored records.
    stored = bytearray((0x23 + 5 * i) & 0xFF for i in range(0x900))
    lay(MENU + STORED, stored)

    # The part list: every slot filled but the ones named empty.
    words = []
    for s in range(14):
        empty = (s == slot and slot_empty) or (s != slot and s in (10, 11) and slot in (10, 11) and partner_empty)
        words.append(0xFFFFFFFF if empty else s + 1)
    lay(PART_LIST, b"".join(w.to_bytes(4, "little") for w in words))

    # The effect.
    base, rec = recs[slot]
    size = SIZES[slot]
    if slot_empty:
        if slot in (10, 11) and mem[rec + 0x80] != 0:
            partner = recs[21 - slot][1]
            if partner_empty:
                for i in range(160):
                    mem[partner + i] = 0
        for i in range(size):
            mem[rec + i] = 0
    else:
        old = mem[rec + 0x80]
        for i in range(size):
            mem[rec + i] = section[i]
        cut(mem, rec, 0)
        cut(mem, rec, 41)
        if slot in (10, 11):
            partner = recs[21 - slot][1]
            new = mem[rec + 0x80]
            if new == 1:
                for i in range(160):
                    mem[partner + i] = mem[rec + i]
            elif old == 1 and new == 0:
                stored_partner = STORED + sum(SIZES[:21 - slot])
                for i in range(160):
                    mem[partner + i] = stored[stored_partner - STORED + i]
                if slot == 11 and partner_empty:
                    for i in range(160):
                        mem[partner + i] = 0
    print("want %x %s" % (AREA, bytes(mem[a] for a in range(AREA, AREA_END + 32)).hex()))


if __name__ == "__main__":
    main()

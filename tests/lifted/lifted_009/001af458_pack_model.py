#!/usr/bin/env python3
"""An independent model of the model pack parsers of a body (the first file and the files
appended to it), written from the pack file layout, for the tests of
generated/guest/lifted_009/001af458.cpp.

Reads one file a line from standard input, in load order:
  first SLOT MESHBASE PARTBASE ADDRESS N SIZE
  append SLOT ADDRESS N SIZE
and, before them, optionally "flags F": the ModelObject's flags halfword before the first file
(numbers in hex). The file f (0, 1, ... in input order) of N entries and SIZE bytes holds: word 0
= N, word 4 = SIZE, every other byte i = (31 f + 7 i + (i >> 8)) mod 256, except word +0 of mesh
entry k = 16 + 96 N + 4 k (an offset into its data block). The ModelObject starts cleared but for
its flags halfword, 0x0003 unless a flags line gives it.

Prints, in hex: "result V" for each file, then "object PARTS MESHES FLAGS PARTTABLE DATA MESHTABLE",
"cursor C", "meshes HEX" (the mesh table's entries), "parts HEX" (the part entry table's entries)
and "run HEX" (the bytes from the data block address up to the cursor).
"""
import sys


class Memory:
    def __init__(self):
        self.b = {}

    def r8(self, a):
        return self.b.get(a & 0xFFFFFFFF, 0)

    def w8(self, a, v):
        self.b[a & 0xFFFFFFFF] = v & 0xFF

    def r32(self, a):
        return sum(self.r8(a + i) << (8 * i) for i in range(4))

    def w32(self, a, v):
        for i in range(4):
            self.w8(a + i, v >> (8 * i))

    def r16(self, a):
        return self.r8(a) | self.r8(a + 1) << 8

    def w16(self, a, v):
        self.w8(a, v)
        self.w8(a + 1, v >> 8)

    def copy_words(self, to, frm, words):
        # upward, one word at a time: a block may move down over itself
        for k in range(words):
            self.w32(to + 4 * k, self.r32(frm + 4 * k))


def signed(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


OBJ = 0x100  # the ModelObject's place in the model's own memory
CURSOR = 0x441460


def lay_file(mem, f, address, n, size):
    for i in range(8, size):
        mem.w8(address + i, 31 * f + 7 * i + (i >> 8))
    mem.w32(address, n)
    mem.w32(address + 4, size)
    for k in range(n):
        mem.w32(address + 16 + 16 * k, 16 + 96 * n + 4 * k)


def first(mem, slot, mesh_base, part_base, file):
    a, m, flags = mem.r16(OBJ + 4), mem.r16(OBJ + 6), mem.r16(OBJ + 0xA8)
    n = signed(mem.r32(file))
    mem.w16(OBJ + 4, a + mem.r16(file))
    mem.w16(OBJ + 0xA8, flags | 0x8000)
    mem.w16(OBJ + 6, m + mem.r16(file))
    t = mesh_base + 1024 * slot
    mem.w32(OBJ + 0xB0, t)
    mem.copy_words(t + 16 * a, file + 16, 4 * n)
    p = part_base + 5120 * slot
    mem.w32(OBJ + 8, p)
    mem.copy_words(p + 80 * a, file + 16 + 16 * n, 20 * n)
    size = signed(mem.r32(file + 4))
    mem.w32(OBJ + 0xAC, file + 16 + 96 * n)
    mem.w32(CURSOR + 4 * slot, file + size)
    for k in range(n):
        w = mem.r32(OBJ + 0xB0) + 16 * (a + k)
        mem.w32(w, mem.r32(w) + file)
    return (file + signed(mem.r32(file + 4))) & 0xFFFFFFFF


def append(mem, slot, file):
    saved = signed(mem.r32(file + 4))
    a, n, m, t = mem.r16(OBJ + 4), signed(mem.r32(file)), mem.r16(OBJ + 6), mem.r32(OBJ + 0xB0)
    mem.w16(OBJ + 4, a + mem.r16(file))
    mem.w16(OBJ + 6, m + mem.r16(file))
    mem.copy_words(t + 16 * a, file + 16, 4 * n)
    mem.copy_words(mem.r32(OBJ + 8) + 80 * a, file + 16 + 16 * n, 20 * n)
    size = signed(mem.r32(file + 4))
    length = (size - 96 * n - 16) & 0xFFFFFFFF
    c = mem.r32(CURSOR + 4 * slot)
    mem.copy_words(c - 16, file + 16 + 96 * n, length >> 2)
    c = mem.r32(CURSOR + 4 * slot)
    mem.w32(CURSOR + 4 * slot, c + length - 16)
    for k in range(n):
        w = mem.r32(OBJ + 0xB0) + 16 * (a + k)
        mem.w32(w, mem.r32(w) + c - 96 * n - 32)
    return (file + saved) & 0xFFFFFFFF


def hexes(mem, start, length):
    return "".join("%02x" % mem.r8(start + i) for i in range(length))


def main():
    mem = Memory()
    mem.w16(OBJ + 0xA8, 0x0003)
    slot = 0
    f = -1
    for line in sys.stdin.read().split("\n"):
        w = line.split()
        if not w:
            continue
        if w[0] == "flags":
            mem.w16(OBJ + 0xA8, int(w[1], 16))
            continue
        f += 1
        if w[0] == "first":
            slot, mesh_base, part_base, address, n, size = (int(x, 16) for x in w[1:])
            lay_file(mem, f, address, n, size)
            print("result %x" % first(mem, slot, mesh_base, part_base, address))
        else:
            slot, address, n, size = (int(x, 16) for x in w[1:])
            lay_file(mem, f, address, n, size)
            print("result %x" % append(mem, slot, address))
    parts, meshes = mem.r16(OBJ + 4), mem.r16(OBJ + 6)
    print("object %x %x %x %x %x %x" % (parts, meshes, mem.r16(OBJ + 0xA8), mem.r32(OBJ + 8), mem.r32(OBJ + 0xAC),
                                          mem.r32(OBJ + 0xB0)))
    cursor = mem.r32(CURSOR + 4 * slot)
    print("cursor %x" % cursor)
    print("meshes " + hexes(mem, mem.r32(OBJ + 0xB0), 16 * meshes))
    print("parts " + hexes(mem, mem.r32(OBJ + 8), 80 * parts))
    print("run " + hexes(mem, mem.r32(OBJ + 0xAC), cursor - mem.r32(OBJ + 0xAC)))


if __name__ == "__main__":
    main()

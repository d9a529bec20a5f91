"""Independent model of the preview's loading over fixture disc files, for
002551a8_loading_chain_test.cpp: which files the loading steps read, and what the step handler
leaves in the preview machine record, the two data blocks, the part slot entries and records,
the placed part data and the block the screen's finish fills, in loading modes 0, 1 and 2.

Input, one line, decimal or 0x hex; the first number is the loading mode.

Mode 0: 0, n, the shared buffer's address, the part slot records' and entries' addresses, then
fourteen signed part numbers and the fourteen words of the part file table. Output, one line of
hex words each: the reads (file, destination) in order; the machine record (92 words); the first
data block (1024 words); the second data block (2048 words); the fourteen slot entries then the
fourteen slot records (4 and 16 words each); the placed slots (slot, data address) in order.

Modes 1 and 2: the mode, n, the second buffer's address S, the slot records' and entries'
addresses, the saved start of the next-free word, the flag byte of n, then for mode 1 fourteen
signed part numbers, for mode 2 the selected machine slot, the grade halfword and the fourteen
part words of that slot. Output rows: the step-0 file (words) that the test lays for the read;
the reads; the machine record (92 words); the first data block; the second data block (the
poison 0xcd where nothing is written); the slot entries then records; in mode 1 the part data
area (words from the saved start rounded down to 16, up to the final next-free word rounded up to
16, poisoned 0xcd where nothing is written), in mode 2 the fill calls (slot, next-free word at
the call); the final next-free word; the second buffer over the file's length afterwards; the
fourteen words copied to 0x427f38; the 368-byte machine copy at 0x427dc8 (92 words).

A fixture file f holds byte (31 f + 7 k + (k >> 8)) & 0xff at offset k, except that the step-0
file 2200 + n carries the fourteen part numbers as halfwords at its offsets 48 to 75 (modes 0 and
1). In mode 1 it goes on after the 12656 bytes with a list box picture of 0x220 bytes (its first
word its size) and one part section per filled slot in slot order: a 96-byte header whose kinds
(bytes +6 ... +13) are 3, 2 (even section index) or 2, 3 (odd), the rest -1, with the byte sizes
4 (3 + i) and 4 (2 + i mod 3) at +20 and +24, then that many bytes of data. The slot tables of
mode 2 hold byte (13 a + (a >> 8) + 5) & 0xff at guest address a (rows and names).
"""
import struct
import sys

PICTURE = 0x220
POISON = 0xCD


def file_bytes(f, size, n, parts):
    data = bytearray(((31 * f + 7 * k + (k >> 8)) & 0xFF) for k in range(size))
    if f == 2200 + n and parts is not None:
        for i, p in enumerate(parts):
            data[48 + 2 * i:50 + 2 * i] = struct.pack("<h", p)
    return data


def words(b):
    return [struct.unpack_from("<I", b, 4 * k)[0] for k in range(len(b) // 4)]


def align16(a):
    return (a + 15) // 16 * 16


def slot_records_rows(records, entries, recs):
    out = []
    for i in range(14):
        out += [records + 64 * i, 0, 0, 0]
    for r in recs:
        out += words(r)
    return out


def mode_zero(v):
    n, buffer, records, entries = v[0], v[1], v[2], v[3]
    parts, table = v[4:18], v[18:32]
    step0 = file_bytes(2200 + n, 12656, n, parts)
    reads = [(2200 + n, buffer), (2300 + step0[164], buffer)]
    placed = []
    slot_entries, slot_records = [], []
    for i, p in enumerate(parts):
        record = [0] * 16
        if p == -1:
            record[12] = 0xFFFF  # the halfword +48
        else:
            reads.append((table[i] + int(p - 100 * int(p / 100)), buffer))
            placed.append((i, buffer))
        slot_entries.append([records + 64 * i, 0, 0, 0])
        slot_records.append(record)
    return [
        [w for r in reads for w in r],
        words(step0[0:368]),
        words(step0[368:4464]),
        words(step0[4464:12656]),
        [w for e in slot_entries for w in e] + [w for r in slot_records for w in r],
        [w for p in placed for w in p],
    ]


def section(i, k):
    kinds = [3, 2] if k % 2 == 0 else [2, 3]
    sizes = [4 * (3 + i), 4 * (2 + i % 3)]
    return kinds, sizes


def mode_one(n, s, records, entries, cursor0, parts):
    f = 2200 + n
    filled = [i for i in range(14) if parts[i] != -1]
    layout = []  # (slot, offset, kinds, sizes)
    size = 12656 + PICTURE
    for k, i in enumerate(filled):
        kinds, sizes = section(i, k)
        layout.append((i, size, kinds, sizes))
        size += 96 + sum(sizes)
    data = file_bytes(f, size, n, parts)
    data[12656:12660] = struct.pack("<I", PICTURE)
    for i, off, kinds, sizes in layout:
        for j in range(8):
            data[off + 6 + j] = kinds[j] & 0xFF if j < 2 else 0xFF
        data[off + 20:off + 24] = struct.pack("<i", sizes[0])
        data[off + 24:off + 28] = struct.pack("<i", sizes[1])
    file_words = words(data)
    after = bytearray(data)
    tex0 = struct.unpack_from("<Q", after, 12656 + 16)[0]
    tex0 = (tex0 & ~(0x3FFF | (0x3FFF << 37))) | 9680 | (15800 << 37)
    struct.pack_into("<Q", after, 12656 + 16, tex0)

    base = cursor0 & ~15
    area = {}
    cursor = cursor0
    recs = []
    by_slot = {i: (off, kinds, sizes) for i, off, kinds, sizes in layout}
    for i in range(14):
        r = bytearray(64)
        if parts[i] == -1:
            struct.pack_into("<H", r, 48, 0xFFFF)
        else:
            off, kinds, sizes = by_slot[i]
            h = align16(cursor)
            length = 96 + sum(sizes)
            for k in range(length):
                area[h + k] = data[off + k]
            struct.pack_into("<H", r, 48, parts[i] & 0xFFFF)
            p = h + 96
            for kind, sz in zip(kinds, sizes):
                struct.pack_into("<I", r, 32 if kind == 3 else 16, p)
                p += sz
            cursor = h + length
        recs.append(r)
    end = align16(cursor)
    area_bytes = bytes(area.get(a, POISON) for a in range(base, end))
    machine = bytearray(data[0:368])
    return [
        file_words,
        [f, s],
        words(machine),
        words(data[368:4464]),
        words(data[4464:12656]),
        slot_records_rows(records, entries, recs),
        words(area_bytes),
        [cursor],
        words(after),
        [struct.unpack_from("<I", r, 32)[0] for r in recs],
    ], machine


def table_byte(a):
    return (13 * a + (a >> 8) + 5) & 0xFF


def mode_two(n, s, records, entries, cursor0, slot, grade, slot_words):
    f = 2200 + n
    data = file_bytes(f, 12656, n, None)
    machine = bytearray([POISON] * 368)
    parts = []
    for j, w in enumerate(slot_words):
        half = w & 0xFFFF
        struct.pack_into("<H", machine, 48 + 2 * j, half)
        parts.append(half - 0x10000 if half >= 0x8000 else half)
    for k in range(4):
        src = 0x412CF0 + 768 * slot + 64 * k
        machine[80 + 15 * k:95 + 15 * k] = bytes(table_byte(src + b) for b in range(15))
    name = 0x4142BA + 48 * slot
    machine[0:48] = bytes(table_byte(name + b) for b in range(48))
    machine[47] = 0
    g = 1
    if grade <= 30:
        g = 2
    if grade <= 20:
        g = 3
    if grade <= 10:
        g = 4
    if grade == 1:
        g = 5
    machine[166] = g
    cursor = cursor0
    calls = []
    recs = []
    for i in range(14):
        r = bytearray(64)
        if parts[i] == -1:
            struct.pack_into("<H", r, 48, 0xFFFF)
        else:
            h = align16(cursor)
            calls += [i, h]
            struct.pack_into("<I", r, 32, h)  # what the fill's stand-in writes
            cursor = h + 0x104 + 4 * i  # and how far it moves the next-free word
        recs.append(r)
    return [
        words(data),
        [f, s],
        words(machine),
        words(data[368:4464]),
        [0xCDCDCDCD] * 2048,
        slot_records_rows(records, entries, recs),
        calls,
        [cursor],
        words(data),
        [struct.unpack_from("<I", r, 32)[0] for r in recs],
    ], machine


def main():
    v = [int(t, 0) for t in sys.stdin.read().split()]
    mode = v[0]
    if mode == 0:
        out = mode_zero(v[1:])
    else:
        n, s, records, entries, cursor0, flag = v[1:7]
        n = n - 256 if n >= 128 else n
        if mode == 1:
            out, machine = mode_one(n, s, records, entries, cursor0, v[7:21])
        else:
            out, machine = mode_two(n, s, records, entries, cursor0, v[7], v[8], v[9:23])
        copy = bytearray(machine)
        if flag & 1:
            struct.pack_into("<H", copy, 162, 0)
            struct.pack_into("<H", copy, 160, 0xFFFF)
        out.append(words(copy))
    for row in out:
        print(" ".join("%x" % w for w in row))


main()

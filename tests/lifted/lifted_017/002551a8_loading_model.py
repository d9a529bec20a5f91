"""Independent model of the preview's loading in mode 0 over fixture disc files, for
002551a8_loading_chain_test.cpp: which files the loading steps read, and what the step handler's
copies leave in the preview machine record, the two data blocks, the part slot entries and
records, and which slots get their part placed.

Input, one line: n, the shared buffer's address, the part slot records' and entries' addresses,
then fourteen signed part numbers and the fourteen words of the part file table (decimal or 0x
hex). Output, one line of hex words each: the reads (file, destination) in order; the machine
record (92 words); the first data block (1024 words); the second data block (2048 words); the
fourteen slot entries then the fourteen slot records (4 and 16 words each); the placed slots
(slot, data address) in order.

A fixture file f holds byte (31 f + 7 k + (k >> 8)) & 0xff at offset k, except that the step-0
file 2200 + n carries the fourteen part numbers as halfwords at its offsets 48 to 75.
"""
import struct
import sys


def file_bytes(f, size, n, parts):
    data = bytearray(((31 * f + 7 * k + (k >> 8)) & 0xFF) for k in range(size))
    if f == 2200 + n:
        for i, p in enumerate(parts):
            data[48 + 2 * i:50 + 2 * i] = struct.pack("<h", p)
    return bytes(data)


def words(b):
    return [struct.unpack_from("<I", b, 4 * k)[0] for k in range(len(b) // 4)]


def main():
    v = [int(t, 0) for t in sys.stdin.read().split()]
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
    out = [
        [w for r in reads for w in r],
        words(step0[0:368]),
        words(step0[368:4464]),
        words(step0[4464:12656]),
        [w for e in slot_entries for w in e] + [w for r in slot_records for w in r],
        [w for p in placed for w in p],
    ]
    for row in out:
        print(" ".join("%x" % w for w in row))


main()

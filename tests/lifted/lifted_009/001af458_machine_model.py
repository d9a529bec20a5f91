#!/usr/bin/env python3
"""An independent model of a machine load from the disc archive for the chain test of the load
driver (generated/guest/lifted_009/001af458.cpp), written from the layouts of the model pack
files, the mesh packet data and the motion files and from the steps of the routines that the
driver runs. It extends the pack model (001af458_pack_model.py, whose first-file and append
parsers it runs) with what the driver needs more: the mesh data of the pack files as mesh heads
and packets, the motion files of the sub-objects and of the main body, the in-place attach of
the sub-objects' model files, the motion-file loader, the part switches, the mesh links, the
part pass, the texture moves, the draw chain set-up and the companion body loader with the
companion links to the part records of their pool; and, for the versus game, the versus file
numbers and the image archive's pictures as each player's upload leaves them in GS memory (the
texture bases moved by 1536 P blocks, the palette bases by 64 P).

Usage: 001af458_machine_model.py ARCHIVE_PATH [versus]
With "versus" the machine is loaded in versus mode (game mode byte 3): the main body's six pack
files and the sub-objects' first files come from the versus ranges (1200 + n ... 1280 + n, 1320 + n,
1410 + n), whose files differ from those of the ordinary numbers, which the archive holds too; and
the image archive holds pictures, whose uploads print as "texels" lines. Without it the game mode
is 0 and the image archive holds no pictures.
Writes the archive (a table of 4096 {sector offset, sector count} entries in its first 16
sectors, the files after it, each padded to whole sectors) to ARCHIVE_PATH and prints, in hex:
  "switches P HEX"      the switch bytes (+0xa8) of the main body's parts of player P
  "slot ADDRESS VALUE"  every part-pointer slot written, as it stands at the end
  "answer P A"          the driver's answer: the end of the companion body loader's last file
  "chain START HEX"     the chain area from the first link tag to the end of the last copy
  "body P BLOCK LAST"   the main body's words +0x11c and +0x120
  "tables P MESHES PARTS" the main body's mesh table and part entry table (one entry per mesh)
  "texels P BASE WIDTH PSM W H HEX" a rectangle of GS memory after player P's image upload: W x H
                        pixels from (0, 0) at block BASE, buffer width WIDTH, format PSM, in row
                        order (8 hex digits a pixel for PSMCT32, 2 for PSMT8, 1 for PSMT4)
"""
import importlib.util
import os
import sys

_spec = importlib.util.spec_from_file_location(
    "pack_model", os.path.join(os.path.dirname(os.path.abspath(__file__)), "001af458_pack_model.py"))
pack = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pack)

# The fixture's places (the test uses the same numbers).
BUFFERS = [0x01400000, 0x01480000]
HEAP_RECORD, HEAP_START = 0x002AD250, 0x01600000
CHAIN_START = 0x01700010
CHAIN_POISON = (0x01700000, 0x8000, 0xCD)
THRESHOLD = 4.0  # the float at 0x43d72c
RECORDS = [0x002B93F0, 0x002B93F0 + 4736]
# The MachineRecord fields of each player that the part switches read: +0x318, +0x148, +0x28a, +0x354.
SWITCH_FIELDS = [(5, 1, 0x05, 0x0015), (3, 0, 0x0A, 0xFFF0)]
# The part numbers of both records (mode 0): +0x00, +0x02, +0x04, +0x06, +0x08, +0x18 (sub-object
# 1), +0x16 (sub-object 4), +0x20; the others are 0.
PARTS = {0x00: 1, 0x02: 1, 0x04: 1, 0x06: 1, 0x08: 1, 0x18: 1, 0x16: 1, 0x20: 1}

SECTOR = 2048


def gen(salt, offset):
    """A fixture word: at most 0x3fffffff, so read as a float it stays below 2.0."""
    return ((salt * 0x01000193) ^ ((offset + 1) * 0x9E3779B1)) & 0x3FFFFFFF


def le(v):
    return bytes((v >> (8 * i)) & 0xFF for i in range(4))


def words(salt, at, count):
    return b"".join(le(gen(salt, at + 4 * i)) for i in range(count))


def packet(salt, at, g):
    """A mesh packet of g vertex records: cnt tag of 7 + 4 g quadwords, 128 + 64 g bytes."""
    body = bytearray(words(salt, at, (128 + 64 * g) // 4))
    body[0:4] = le(0x10000000 | (7 + 4 * g))
    return bytes(body)


def pack_file(salt, meshes):
    """A model pack file: meshes is one list of packet vertex counts per mesh. The data block
    holds each mesh as a 48-byte head and its packets, then one closing quadword."""
    n = len(meshes)
    data = bytearray()
    heads = []
    start = 16 + 96 * n
    for m in meshes:
        heads.append(start + len(data))
        data += words(salt, 0x10000 + len(data), 12)
        for g in m:
            data += packet(salt, 0x10000 + len(data), g)
    data += words(salt, 0x10000 + len(data), 4)
    size = start + len(data)
    out = bytearray(le(n) + le(size) + words(salt, 8, 2))
    for k, m in enumerate(meshes):
        entry = bytearray(words(salt, 0x100 + 16 * k, 4))
        entry[0:4] = le(heads[k])
        entry[10:12] = bytes((len(m) & 0xFF, len(m) >> 8))
        out += entry
    out += words(salt, 0x1000, 20 * n)
    out += data
    return bytes(out)


def motion_file(salt, blocks):
    """A motion file: blocks is one list of track part ids per block; every track has one key."""
    out = bytearray(le(len(blocks)) + words(salt, 4, 3) + words(salt, 0x20, 4 * len(blocks)))
    for b, ids in enumerate(blocks):
        p = len(ids)
        block = bytearray(words(salt, 0x100 * (b + 1), 2) + bytes((p & 0xFF, p >> 8, 0, 0)) + le(40 + b))
        for i, pid in enumerate(ids):
            child = 16 + 48 * (i + 1) if i % 3 == 0 and i + 1 < p else 0
            sibling = 16 + 48 * (i + 2) if i % 3 == 1 and i + 2 < p else 0
            track = bytes((1, 0, pid, 0x40 + i)) + le(16 + 48 * p + 128 * i) + le(child) + le(sibling)
            block += track + words(salt, 0x2000 + 48 * i + 0x800 * b, 8)
        block += words(salt, 0x4000 + 0x1000 * b, 32 * p)
        out += block
    return bytes(out)


# The main body's six pack files (steps a, b, c, e, f, g), 15 meshes in all. The image archive
# and file e are read where file c was, so c's data block must have moved below that address.
MAIN_FILES = {
    301: [[1], [2, 1], [1], [1, 1]],
    312: [[2], [1], [1, 2]],
    313: [[1]],
    331: [[1], [2], [1]],
    351: [[2, 2], [1]],
    381: [[1], [1, 2]],
}
NO_MESH = {1, 5, 9, 12, 14, 17, 20, 22, 23, 24, 25, 26, 27}


def main_ids(identity):
    if identity:
        return [j if j < 15 else 255 for j in range(28)]
    ids, v = [], 0
    for j in range(28):
        if j in NO_MESH:
            ids.append(255)
        else:
            ids.append(v)
            v += 1
    return ids


SUB_FILES = {
    501: [[1], [2], [1, 1]],  # sub-object 1 (attach flag 1)
    531: [[0, 255, 1, 2]],
    681: [[1], [1], [1]],  # sub-object 4 (attach flag 0)
    721: [[2, 0, 1]],
}
IMAGES = 1701
MAIN_MOTION = 421
# The versus numbers of the main body's pack files (steps a, b, c, e, f, g: 1200 + n, 1210 + 2n,
# 1211 + 2n, 1230 + n, 1250 + n, 1280 + n with n = 1) and of the sub-objects' first files (1320 + n,
# 1410 + n); the second files, the main body's motion file and the image archive keep theirs.
VERSUS_MAIN = dict(zip(MAIN_FILES, (1201, 1212, 1213, 1231, 1251, 1281)))
VERSUS_SUBS = {501: 1321, 681: 1411}

# The pictures of the versus image archive, in directory order: (TEX0 fields, the picture's own
# salt). Each upload moves the texture base by 1536 P blocks and the palette base by 64 P blocks.
PSMCT32, PSMT8, PSMT4 = 0x00, 0x13, 0x14
PICTURES = [
    # tbp0, tbw, psm, log2 width, log2 height, cbp, cpsm
    ((0x1100, 2, PSMT8, 4, 4, 0x1200, 0), 41),
    ((0x1000, 1, PSMCT32, 5, 5, 0, 0), 42),
    ((0x1180, 2, PSMT4, 5, 4, 0x1210, 0), 43),
]
PIXEL_OFFSETS, CLUT_OFFSETS = (0, 0x600), (0, 0x40)
CLUTS = {PSMT8: (16, 16), PSMT4: (8, 2)}
BITS = {PSMCT32: 32, PSMT8: 8, PSMT4: 4}


def tex0(tbp0, tbw, psm, tw, th, cbp, cpsm):
    return tbp0 | tbw << 14 | psm << 20 | tw << 26 | th << 30 | cbp << 37 | cpsm << 51


def picture(fields, salt):
    """A picture record: word +0 its size, word +4 the palette's offset from the pixels, the TEX0
    value at +16, the pixels from +32 (packed in row order), the palette after them."""
    _, _, psm, tw, th, _, _ = fields
    full = lambda at, count: bytes(gen(salt, at + i) >> 7 & 0xFF for i in range(count))  # every bit used
    pixels = full(0x100, (1 << (tw + th)) * BITS[psm] // 8)
    cw, ch = CLUTS.get(psm, (0, 0))
    clut = full(0x8000, 4 * cw * ch)
    size = 32 + len(pixels) + len(clut)
    head = le(size) + le(len(pixels)) + bytes(8) + tex0(*fields).to_bytes(8, "little") + bytes(8)
    return head + pixels + clut


def image_archive():
    """Word +4 the picture count, a 16-byte directory entry per picture from +16 (word +0 the
    picture's offset from the archive's start), the pictures after the directory."""
    count = len(PICTURES)
    body, entries = bytearray(), bytearray()
    at = 16 + 16 * count
    for fields, salt in PICTURES:
        entries += le(at + len(body)) + words(salt, 0x40, 3)
        body += picture(fields, salt)
    return le(0x55AA) + le(count) + bytes(8) + bytes(entries) + bytes(body)


def texels(player):
    """The GS memory rectangles that player's upload of every picture fills, as "texels" lines."""
    lines = []
    for fields, salt in PICTURES:
        tbp0, tbw, psm, tw, th, cbp, cpsm = fields
        w, h = 1 << tw, 1 << th
        raw = picture(fields, salt)
        bits = BITS[psm]
        digits = bits // 4
        value = int.from_bytes(raw[32:32 + w * h * bits // 8], "little")
        hexes = "".join("%0*x" % (digits, value >> (bits * i) & ((1 << bits) - 1)) for i in range(w * h))
        lines.append("texels %x %x %x %x %x %x %s" % (player, tbp0 + PIXEL_OFFSETS[player], tbw, psm, w, h, hexes))
        if psm in CLUTS:
            cw, ch = CLUTS[psm]
            clut = raw[32 + w * h * bits // 8:]
            hexes = "".join("%08x" % int.from_bytes(clut[4 * i:4 * i + 4], "little") for i in range(cw * ch))
            lines.append("texels %x %x 1 %x %x %x %s" % (player, cbp + CLUT_OFFSETS[player], cpsm, cw, ch, hexes))
    return lines
# The companion body's six pack files (900 + n, 910 + n, 911 + n, 930 + n, 950 + n, 980 + n) with
# the meshes of the main body's, and the model files of companion sub-objects 1 and 4.
COMPANION_FILES = dict(zip((901, 911, 912, 931, 951, 981), MAIN_FILES.values()))
COMPANION_SUBS = {1021: [[1], [1, 2], [2]], 1111: [[2], [1], [1]]}
POOL, COMPANION_COUNT = 0x01D0B6E0, 0x00441468


def archive_files(versus):
    files = {}
    for salt, (number, meshes) in enumerate(MAIN_FILES.items()):
        files[number] = pack_file(salt + 1, meshes)
    files[501] = pack_file(11, SUB_FILES[501])
    files[681] = pack_file(12, SUB_FILES[681])
    files[531] = motion_file(13, SUB_FILES[531])
    files[721] = motion_file(14, SUB_FILES[721])
    files[MAIN_MOTION] = motion_file(15, [main_ids(True), main_ids(False)])
    files[IMAGES] = image_archive() if versus else le(0) + le(0) + bytes(8)  # pictures, or none
    if versus:
        # The versus files: the same meshes as the ordinary ones, other words.
        for salt, (number, meshes) in enumerate(MAIN_FILES.items()):
            files[VERSUS_MAIN[number]] = pack_file(salt + 51, meshes)
        files[1321] = pack_file(61, SUB_FILES[501])
        files[1411] = pack_file(62, SUB_FILES[681])
    for salt, (number, meshes) in enumerate(list(COMPANION_FILES.items()) + list(COMPANION_SUBS.items())):
        files[number] = pack_file(salt + 21, meshes)
    return files


def archive(files):
    table = bytearray(16 * SECTOR)
    body = bytearray()
    sector = 0
    for number, data in sorted(files.items()):
        count = (len(data) + SECTOR - 1) // SECTOR
        table[8 * number:8 * number + 8] = le(sector) + le(count)
        body += data + bytes(count * SECTOR - len(data))
        sector += count
    return bytes(table + body)


class Machine:
    def __init__(self, files, versus):
        self.main = VERSUS_MAIN if versus else {number: number for number in MAIN_FILES}
        self.subs = VERSUS_SUBS if versus else {}
        self.mem = pack.Memory()
        self.files = files
        self.slots = {}
        self.mem.w32(HEAP_RECORD + 8, HEAP_START)
        base, length, value = CHAIN_POISON
        for i in range(length):
            self.mem.w8(base + i, value)
        self.free = CHAIN_START

    def read(self, number, address):
        """The disc read: whole sectors land at the address."""
        data = self.files[number]
        count = (len(data) + SECTOR - 1) // SECTOR
        for i, b in enumerate(data + bytes(count * SECTOR - len(data))):
            self.mem.w8(address + i, b)

    def heap_take(self, length):
        free = self.mem.r32(HEAP_RECORD + 8)
        start = free if free & 15 == 0 else (free & ~15) + 16
        self.mem.w32(HEAP_RECORD + 8, start + length)
        return start

    def clear(self, obj):
        for i in range(384):
            self.mem.w8(obj + i, 0)

    def attach(self, model, obj, flag):
        m = self.mem
        n = m.r16(model)
        m.w16(obj + 6, n)
        m.w16(obj + 4, n)
        if flag == 0:
            m.w32(obj + 0xA0, self.heap_take(256 * n))
        m.w32(obj + 0xB0, model + 16)
        m.w32(obj + 8, model + 16 + 16 * n)
        size = m.r32(model + 4)
        m.w16(obj + 0xA8, m.r16(obj + 0xA8) | 0x8000)
        m.w32(obj + 0xAC, model + 16 + 96 * n)
        if flag == 0:
            for j in range(n):
                entry, part = m.r32(obj + 8) + 80 * j, m.r32(obj + 0xA0) + 256 * j
                for i in range(32):
                    m.w8(part + 128 + i, m.r8(entry + i))
        m.w32(obj + 0x124, model + size - m.r32(obj + 0xAC))
        return model + size

    def motion(self, file, obj):
        m = self.mem
        table = self.heap_take(768)
        m.w32(obj + 0xA4, table)
        for i in range(768):
            m.w8(table + i, 0)
        block = file + 16 + 16 * m.r32(file)
        for _ in range(m.r32(file)):
            s = m.r8(table + 752)
            m.w16(table + 754, 0)
            m.w8(table + 753, s)
            m.w8(table + 752, s + 1)
            m.w16(obj + 0xA8, m.r16(obj + 0xA8) | 1)
            m.w32(table + 4 * s, block)
            m.w16(obj + 4, m.r16(block + 8))
            if m.r32(obj + 0xA0) == 0:
                m.w32(obj + 0xA0, self.heap_take(256 * m.r16(obj + 4)))
            p = m.r16(obj + 4)
            m.w32(table + 376 + 4 * s, block + 16)
            end = block + 16 + 48 * p
            r0 = m.r32(obj + 0xA0)
            for i in range(p):
                r, track = r0 + 256 * i, block + 16 + 48 * i
                m.w32(r + 172, 0)
                if m.r32(track + 4) != 0:
                    m.w32(track + 4, m.r32(track + 4) + block)
                for field, link in ((160, m.r32(track + 8)), (164, m.r32(track + 12))):
                    m.w32(r + field, 0 if link == 0 else r0 + ((link - 16) // 48) * 256)
                k = m.r32(track + 4)
                for q in range(16):
                    m.w8(r + 128 + q, m.r8(((k + 16) & ~15) + q))
                    m.w8(r + 144 + q, m.r8(((k + 64) & ~15) + q))
                m.w16(r + 170, m.r8(track + 3))
                end += 128 * m.r16(track)
            block = end
        return block

    def tracks(self, obj):
        table = self.mem.r32(obj + 0xA4)
        return self.mem.r32(table + 376 + 4 * self.mem.r8(table + 753))

    def slot(self, address, value):
        self.mem.w32(address, value)
        self.slots[address] = value

    def switches(self, obj, fields):
        m = self.mem
        x, s, bits, h = fields
        parts = m.r32(obj + 0xA0)

        def put(k, v):
            m.w8(parts + 256 * k + 0xA8, v)
        if x in (3, 4):
            on = [4, 5, 8, 11, 10, 9] if s == 1 else [6, 7, 8, 11, 10, 9]
        else:
            on = [4, 9, 8, 5] if s == 1 else [6, 11, 10, 7]
        for k in on:
            put(k, 1)
        for j in range(4):
            put(13 + j, 1 - (bits >> j & 1))
            put(17 + j, 1 - (bits >> j & 1))
        c = m.r16(obj + 4)
        for k in range(max(0, c - 23)):
            put(22 + k, 1 - (h >> k & 1))
        put(22, 0)

    def link_main(self, obj):
        m = self.mem
        ids = self.tracks(obj)
        for j in range(m.r16(obj + 4)):
            v = m.r8(ids + 48 * j + 2)
            if v == 0xFF:
                continue
            part = m.r32(obj + 0xA0) + 256 * j
            value = 0x002AC380 if m.r8(part + 0xA8) else part
            self.slot(m.r32(m.r32(obj + 0xB0) + 16 * v), value)

    def part_pass(self, obj):
        m = self.mem
        d = m.r32(obj + 0xAC) - 96 * m.r16(obj + 6) - 16
        ids = self.tracks(obj)
        for j in range(m.r16(obj + 4)):
            v = m.r8(ids + 48 * j + 2)
            if v == 0xFF:
                continue
            part = m.r32(obj + 0xA0) + 256 * j
            value = 0x002AC300 if m.r8(part + 0xA8) else part
            self.slot(d + m.r32(m.r32(obj + 0xB0) + 16 * v), value)

    def link_companion(self, player, target, source, d):
        """The pool block for the companion target, then its meshes linked by the source's parts."""
        m = self.mem
        c, n = m.r32(COMPANION_COUNT), m.r16(source + 4)
        m.w32(target + 0xA0, POOL + 0x4000 * player + 256 * c)
        m.w32(COMPANION_COUNT, c + n)
        ids = self.tracks(source)
        for j in range(n):
            v = m.r8(ids + 48 * j + 2)
            if v == 0xFF:
                continue
            switched = m.r8(m.r32(source + 0xA0) + 256 * j + 0xA8)
            value = 0x002AC380 if switched else m.r32(target + 0xA0) + 256 * j
            self.slot(m.r32(m.r32(target + 0xB0) + 16 * v) + d, value)

    def companion(self, player, start):
        m = self.mem
        aligned = lambda v: (v + 127) & ~127
        body, main = 0x002CF600 + 384 * player, 0x002C2B00 + 384 * player
        m.w32(COMPANION_COUNT, 0)
        self.clear(body)
        pack.OBJ = body
        numbers = list(COMPANION_FILES)
        self.read(numbers[0], start)
        y = aligned(pack.first(m, player, 0x002CF900, 0x002D0100, start))
        for number in numbers[1:]:
            self.read(number, y)
            y = aligned(pack.append(m, player, y))
        self.link_companion(player, body, main, 0)
        for base, number, flag, source in ((0x002D2900, 1021, 1, 0x002CE400), (0x002D2C00, 0, 1, 0),
                                           (0x002D2F00, 0, 1, 0), (0x002D3200, 1111, 0, 0x002CED00)):
            obj = base + 384 * player
            self.clear(obj)
            if number == 0:
                continue
            self.read(number, y)
            y = aligned(self.attach(y, obj, flag))
            self.link_companion(player, obj, source + 384 * player, m.r32(obj + 0xAC) - 96 * m.r16(obj + 6) - 16)
        self.clear(0x002D3500 + 384 * player)
        self.clear(0x002D3800 + 384 * player)
        return y

    @staticmethod
    def length(w):
        x = w & 0xEFFFFFFF
        return 128 + 64 * ((x - 7) // 4)

    def texture_move(self, obj, a1, a2):
        m = self.mem
        p = m.r32(obj + 0xAC)
        for i in range(m.r16(obj + 4)):
            v = m.r8(self.tracks(obj) + 48 * i + 2)
            if v == 0xFF:
                continue
            p += 48
            for _ in range(m.r16(m.r32(obj + 0xB0) + 16 * v + 10)):
                m.w32(p + 64, m.r32(p + 64) + a1)
                m.w32(p + 68, m.r32(p + 68) + a2 * 32)
                p += self.length(m.r32(p))

    def blocks(self, obj, start):
        """The packets of the object's meshes in mesh order, and the end of the last one."""
        m = self.mem
        p, out = start, []
        for j in range(m.r16(obj + 6)):
            p += 48
            for _ in range(m.r16(m.r32(obj + 0xB0) + 16 * j + 10)):
                out.append(p)
                p += self.length(m.r32(p))
        return out, p

    def prepare_and_copy(self, obj):
        m = self.mem
        packets, _ = self.blocks(obj, m.r32(obj + 0xAC))
        for p in packets:
            m.w32(p + 100, (m.r32(p + 100) & 0xFC0FFFFF) | 0x180000)
        for p in packets:
            if pack_float(m.r32(p + 172)) >= THRESHOLD:
                raise SystemExit("fixture fault: a packet would be collapsed")
        b = m.r32(obj + 0xAC)
        _, end = self.blocks(obj, b)
        length = end - b
        f = self.free if self.free & 15 == 0 else (self.free & ~15) + 16
        m.w32(obj + 0xF4, f)
        m.copy_words(f, b, (length + 16) // 4)
        self.free = f + length + 16 - 16

    def load(self, player):
        m = self.mem
        record, body = RECORDS[player], 0x002C2B00 + 384 * player
        aligned = lambda v: (v + 127) & ~127
        self.clear(body)
        pack.OBJ = body
        self.read(self.main[301], BUFFERS[player])
        a = aligned(pack.first(m, player, 0x002C2E00, 0x002C3600, BUFFERS[player]))
        self.read(self.main[312], a)
        l_addr = aligned(pack.append(m, player, a))
        self.read(self.main[313], l_addr)
        pack.append(m, player, l_addr)
        if m.r32(pack.CURSOR + 4 * player) + 16 > l_addr:
            raise SystemExit("fixture fault: the third file's data block reaches its own place")
        self.read(IMAGES, l_addr)
        self.read(self.main[331], l_addr)
        a = aligned(pack.append(m, player, l_addr))
        self.read(self.main[351], a)
        a = aligned(pack.append(m, player, a))
        self.read(self.main[381], a)
        a = aligned(pack.append(m, player, a))
        listed = []
        for base, first_file, flag, second in ((0x002CE400, 501, 1, 531), (0x002CE700, 0, 1, 0),
                                               (0x002CEA00, 0, 1, 0), (0x002CED00, 681, 0, 721)):
            obj = base + 384 * player
            self.clear(obj)
            if first_file == 0:
                continue
            listed.append(obj)
            self.read(self.subs.get(first_file, first_file), a)
            a2 = aligned(self.attach(a, obj, flag))
            self.read(second, a2)
            a = aligned(self.motion(a2, obj))
        self.clear(0x002CF000 + 384 * player)
        self.clear(0x002CF300 + 384 * player)
        self.read(MAIN_MOTION, a)
        e = self.motion(a, body)
        m.w32(body + 0x80, 3)
        for off in (0x30, 0x38, 0x34):
            m.w32(body + off, 0x3F800000)
        self.switches(body, SWITCH_FIELDS[player])
        self.link_main(body)
        for obj in listed:
            self.part_pass(obj)
        if player == 1:
            for obj in [body] + listed:
                self.texture_move(obj, 0x600, 0x40)
        if player != 0:
            self.free += 16
        p = self.free
        m.w32(p - 16, 0x20000000)
        m.w32(p - 4, 0)
        self.free = p + 496
        m.w32(p - 12, p)
        m.w32(p - 8, 0)
        m.w32(body + 0x11C, p)
        for obj in [body] + listed:
            self.prepare_and_copy(obj)
        m.w32(body + 0x120, self.free)
        parts = m.r32(body + 0xA0)
        print("switches %x %s" % (player, "".join("%02x" % m.r8(parts + 256 * k + 0xA8)
                                                   for k in range(m.r16(body + 4)))))
        meshes = m.r16(body + 6)
        print("tables %x %s %s" % (player, pack.hexes(m, m.r32(body + 0xB0), 16 * meshes),
                                   pack.hexes(m, m.r32(body + 8), 80 * meshes)))
        print("answer %x %x" % (player, self.companion(player, aligned(e))))
        print("body %x %x %x" % (player, m.r32(body + 0x11C), m.r32(body + 0x120)))


def pack_float(w):
    import struct
    return struct.unpack("<f", le(w))[0]


def main():
    versus = sys.argv[2:] == ["versus"]
    files = archive_files(versus)
    with open(sys.argv[1], "wb") as out:
        out.write(archive(files))
    machine = Machine(files, versus)
    for player in (0, 1):
        machine.load(player)
        if versus:
            print("\n".join(texels(player)))
    for address, value in sorted(machine.slots.items()):
        print("slot %x %x" % (address, machine.mem.r32(address)))
    start, end = CHAIN_START - 16, machine.free + 16
    print("chain %x %s" % (start, pack.hexes(machine.mem, start, end - start)))


if __name__ == "__main__":
    main()

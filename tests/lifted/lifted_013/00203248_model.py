"""An independent model of machine screen variant 1's data loader over its 14 load steps: the
data blocks, pictures, list records and the part record copies of each step.

Input: one line per case, words separated by blanks (numbers in hex):
  mdb sel heap_base empty_file  size_0 .. size_13  body_0 .. body_13  (W_k file_k) for k = 0..13
mdb: the MenuDataBlock's address; sel: the selected assembly; heap_base: the first address the
allocation stand-in gives (it gives each block the next free address, blocks rounded up to 64
bytes, and takes nothing back); empty_file: the bytes of file 0xec4 in hex; size_k: the data
block size of step k; body_k: the index (0..13, in address order) of the case body that the
table word of step k names; W_k: the part number of slot k (ffffffff: empty) and file_k the bytes
of its data file in hex ("-" for an empty slot). Guest memory starts as 0xcd bytes.

Output: four lines per case:
  1. the MenuDataBlock words +0xa2f0 .. +0xa360 (29), the first words of list records 0..3 at
     +0x8330 and 0..6 at +0x8100, the words 0x440be8 and 0x440be4 and the load step byte;
  2. the number of picture uploads, then the addresses uploaded, in order;
  3. the 0x1200 bytes of the PartRecordBuffers at 0x4219a0, then the 0x900 bytes of the part
     record area at +0x8450 of the MenuDataBlock, as words;
  4. for each block allocated besides the file buffers, in allocation order, its first
     min(size, 0x100) bytes as words.
"""
import sys

# The case bodies in address order: buffer B, record size Y, slot offset Z.
BODIES = [
    (0x4219A0, 0xA0, 0x8450), (0x421AE0, 0xB0, 0x84F0), (0x421C40, 0xC0, 0x85A0),
    (0x421DC0, 0xD0, 0x8660), (0x421F60, 0x90, 0x8730), (0x422080, 0xD0, 0x87C0),
    (0x422220, 0x90, 0x8890), (0x422340, 0x90, 0x8920), (0x422460, 0x90, 0x89B0),
    (0x422580, 0x90, 0x8A40), (0x4226A0, 0xA0, 0x8AD0), (0x4227E0, 0xA0, 0x8B70),
    (0x422920, 0x90, 0x8C10), (0x422A40, 0xB0, 0x8CA0),
]


class Memory:
    def __init__(self):
        self.bytes = {}

    def get(self, a):
        return self.bytes.get(a, 0xCD)

    def put(self, a, v):
        self.bytes[a] = v & 0xFF

    def word(self, a):
        return sum(self.get(a + i) << (8 * i) for i in range(4))

    def put_word(self, a, v):
        for i in range(4):
            self.put(a + i, v >> (8 * i))

    def copy(self, d, s, n):
        data = [self.get(s + i) for i in range(n)]
        for i, b in enumerate(data):
            self.put(d + i, b)

    def words(self, a, n):
        return [self.word(a + 4 * i) for i in range(n // 4)]


def signed(v):
    return v - (1 << 32) if v & 0x80000000 else v


def find(mem, f, start, kind):
    if start > 9:
        return -2
    for i in range(start, 10):
        b = mem.get(f + 6 + i)
        if b == kind:
            return i
        if b == 0xFF:
            return -1
    return -2


def cut(mem, a):
    if mem.get(a) == 0:
        return
    if mem.get(a) == 0x20:
        mem.put(a, 0)
        return
    j = a + 1
    while mem.get(j) != 0x20:
        j += 1
    mem.put(j, 0)


def run(words):
    mdb, sel, heap, empty = int(words[0], 16), int(words[1], 16), int(words[2], 16), words[3]
    sizes = [int(w, 16) for w in words[4:18]]
    bodies = [int(w, 16) for w in words[18:32]]
    slots = [(int(words[32 + 2 * k], 16), words[33 + 2 * k]) for k in range(14)]
    mem = Memory()
    counts = {"a": 0, "b": 0}
    uploads, blocks = [], []
    state = {"next": heap}

    def alloc(n, keep=True):
        at = state["next"]
        state["next"] += (n + 63) & ~63
        if keep:
            blocks.append((at, n))
        return at

    for k in range(14):
        w, text = slots[k]
        buf = alloc(0x48000, keep=False)
        data = bytes.fromhex(empty if w == 0xFFFFFFFF else text)
        for i, b in enumerate(data):
            mem.put(buf + i, b)
        off = lambda i: mem.word(buf + 0x34 + 4 * i)
        size = lambda i: mem.word(buf + 0x14 + 4 * i)
        i0 = find(mem, buf, 0, 0)
        d = alloc(sizes[k])
        mem.put_word(mdb + 0xA2F0 + 8 * k, d)
        mem.copy(d, buf + off(i0), size(i0))
        if 5 <= k <= 9:
            i1 = find(mem, buf, i0 + 1, 0)
            d = alloc(sizes[k])
            mem.put_word(mdb + 0xA2F4 + 8 * k, d)
            mem.copy(d, buf + off(i1), size(i1))
        else:
            mem.put_word(mdb + 0xA2F4 + 8 * k, 0)
        if w != 0xFFFFFFFF:
            start, count = 0, 0
            while count < 4:
                j = find(mem, buf, start, 1)
                if j < 0 or off(j) == 0xFFFFFFFF:
                    break
                p = buf + off(j)
                uploads.append(p)
                if k == 11:
                    d = alloc(0x18000)
                    mem.put_word(mdb + 0xA360, d)
                    mem.copy(d, p, size(j))
                count += 1
                start = j + 1
        if k == 2:
            uploads.append(mdb)

        def list_record(base, name, start):
            n = counts[name]
            if w == 0xFFFFFFFF:
                mem.put_word(mdb + base + 80 * n, 0)
                counts[name] = n + 1
                return start
            j = find(mem, buf, start, 2)
            d = alloc(0x8000)
            mem.put_word(mdb + base + 80 * n, d)
            mem.copy(d, buf + off(j), size(j))
            counts[name] = n + 1
            return j + 1

        if k < 4:
            list_record(0x8330, "a", 0)
        if 9 <= k <= 13:
            nxt = list_record(0x8100, "b", 0)
            if k == 9:
                list_record(0x8100, "b", nxt)
        if w != 0xFFFFFFFF:
            s0 = find(mem, buf, 0, 3)
            b, y, z = BODIES[bodies[k]]
            for n in range(2):
                mem.copy(b + y * n, buf + off(s0), size(s0))
            for a in (b, b + y, b + 0x29, b + y + 0x29):
                cut(mem, a)
            mem.copy(mdb + z, b, y)
    line1 = mem.words(mdb + 0xA2F0, 0x74) + [mem.word(mdb + 0x8330 + 80 * n) for n in range(4)]
    line1 += [mem.word(mdb + 0x8100 + 80 * n) for n in range(7)] + [counts["a"], counts["b"], 14]
    line2 = [len(uploads)] + uploads
    line3 = mem.words(0x4219A0, 0x1200) + mem.words(mdb + 0x8450, 0x900)
    line4 = []
    for at, n in blocks:
        line4 += mem.words(at, min(n, 0x100))
    for line in (line1, line2, line3, line4):
        print(" ".join("%08x" % (v & 0xFFFFFFFF) for v in line))


for text in sys.stdin:
    if text.strip():
        run(text.split())

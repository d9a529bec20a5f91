#!/usr/bin/env python3
"""A model of the movie library's stream bit reader, written apart from the translated code, and
the random cases its test runs against it.

The reader keeps a 64-bit window over a ring of stream bytes, most significant bit first: set-up
on a start address in a ring, show n bits, consume n bits (refilling to at least 57 bits), read n
bits, read one bit, move by a signed number of bytes (the window restarting at the new
position's byte), and the ring address of a bit position.

Usage: bit_reader_model.py SEED CASES

Prints, for each case:
    case RING_START RING_SIZE START
    ring HEX_BYTES
    op NAME ARG V0 V1 WINDOW NEXT VALID POSITION     (one per operation, set-up first)
    end
Numbers are hexadecimal; V0, V1 and POSITION as 64-bit register values, V1 "-" where what the
routine leaves in v1 is not known; WINDOW, NEXT, VALID and POSITION as the record holds them after
the operation.
"""
import random
import sys

M32 = (1 << 32) - 1
M64 = (1 << 64) - 1


def sext32(v):
    v &= M32
    return v - (1 << 32) if v & 0x80000000 else v


def reg32(v):
    """A 32-bit value as a 64-bit register holds it."""
    return sext32(v) & M64


class Reader:
    def __init__(self, memory):
        self.memory = memory  # address -> byte

    def setup(self, start, ring_start, ring_size):
        self.next = start
        self.ring_end = (ring_start + ring_size) & M32
        self.ring_size = ring_size
        self.base = start
        self.window = 0
        self.valid = 0
        self.position = 0
        self.ring_start = ring_start
        return self.consume(0)

    def show(self, n):
        return reg32(self.window >> ((64 - n) % 64)), reg32(64 - n)

    def consume(self, n):
        self.window = (self.window << (n % 64)) & M64
        self.valid = (self.valid - n) & M32
        if self.valid <= 56:
            while True:
                byte = self.memory[self.next]
                self.window = (self.window | byte << (56 - self.valid)) & M64
                self.next = (self.next + 1) & M32
                if self.next >= self.ring_end:
                    self.next = self.ring_start
                self.valid = (self.valid + 8) & M32
                if sext32(self.valid) >= 57:
                    break
        self.position = (self.position + sext32(n)) & M64
        return self.position

    def read(self, n):
        value = self.show(n)[0]
        self.consume(n)
        return value

    def seek(self, count):
        self.window = 0
        self.valid = 0
        self.position = (self.position + sext32(count * 8)) & M64
        self.next = (self.base + (self.position >> 3)) & M32
        if self.next >= self.ring_end:
            self.next = (self.next - self.ring_size) & M32
        return self.consume(0)

    def address(self, p):
        a = (self.base + (sext32(p) >> 3)) & M32
        if a >= self.ring_end:
            a = (a - self.ring_size) & M32
        return reg32(a)


def case(rng, out):
    ring_size = rng.choice([16, 24, 40, 64, 100, 256])
    ring_start = 0x00400000 + 16 * rng.randrange(0, 64) + rng.randrange(0, 8)
    # The cut point: anywhere, often in the last bytes before the ring's end.
    if rng.random() < 0.5:
        start = ring_start + ring_size - rng.randrange(1, 9)
    else:
        start = ring_start + rng.randrange(0, ring_size)
    ring = bytes(rng.randrange(256) for _ in range(ring_size))
    memory = {ring_start + i: b for i, b in enumerate(ring)}
    r = Reader(memory)
    out.append("case %x %x %x" % (ring_start, ring_size, start))
    out.append("ring " + ring.hex())

    def state(name, arg, v0, v1):
        out.append("op %s %x %x %s %x %x %x %x" % (name, arg & M64, v0 & M64, "-" if v1 is None else "%x" % (v1 & M64),
                                                   r.window, r.next, r.valid, r.position))

    state("setup", 0, r.setup(start, ring_start, ring_size), None)
    # The position's byte stays below one ring size past the ring's end, so that a seek's one
    # wrap brings it back into the ring.
    limit = 8 * (ring_start + 2 * ring_size - start) - 1
    for _ in range(rng.randrange(8, 40)):
        kind = rng.choice(["show", "consume", "read", "bit", "seek", "address"])
        if kind == "show":
            n = rng.choice([1, 2, 8, 24, 31, 32, 33, 48, 57, rng.randrange(1, 58)])
            v0, v1 = r.show(n)
            state("show", n, v0, v1)
        elif kind == "consume":
            n = rng.choice([0, 1, 7, 8, 32, 57, rng.randrange(0, 58)])
            if r.position + n > limit:
                continue
            state("consume", n, r.consume(n), None)
        elif kind == "read":
            n = rng.choice([1, 16, 24, 32, 48, rng.randrange(1, 49)])
            if r.position + n > limit:
                continue
            state("read", n, r.read(n), None)
        elif kind == "bit":
            if r.position + 1 > limit:
                continue
            state("bit", 0, r.read(1), None)
        elif kind == "seek":
            count = rng.choice([0, -1, -3, 1, 5, rng.randrange(-16, 17), rng.randrange(-ring_size, ring_size)])
            target = r.position + 8 * count
            if target < 0 or target > limit:
                continue
            state("seek", count & M64, r.seek(count), None)
        else:
            p = rng.choice([rng.randrange(0, 8 * ring_size), rng.randrange(8 * ring_size, 8 * 3 * ring_size),
                            rng.randrange(-64, 0), r.position & M32])
            v = r.address(p)
            state("address", p & M64, v, v)
    out.append("end")


def main():
    seed, cases = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = []
    for _ in range(cases):
        case(rng, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()

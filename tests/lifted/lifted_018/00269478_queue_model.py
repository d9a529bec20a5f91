#!/usr/bin/env python3
"""Independent model of the movie player's read ring, decoded-frame queue and video time-stamp
queue, for 00269478_model_test.cpp, written from the rules the routines state. Indices are reduced
with the signed 32-bit remainder (sign of the dividend), as C's % does; Python's % is not that.

One command per input line, decimal arguments; one output line of hex words per command:
  rpb | rpe N | rgb | rge N     read ring put-begin, put-end, get-begin, get-end (size 0x50000):
                                v0, put, fill, the word at the begin routines' a1
  fslot | fcommit | frelease    frame queue of 5: v0 (slot address index or 0), write, count,
                                oldest slot or -1
  tput PTS DTS START LEN        time-stamp put (capacity CAP, ring size 0x40000): v0, count,
                                write, messages so far, then every slot's pts dts start length
  tget P                        time-stamp get at ring offset P: pts, dts, count, write, slots
Lines "cap N" set the time-stamp capacity (and clear the queue); they print an empty line.
"""

import sys

M32 = 0xFFFFFFFF
NONE = -1


def rem(x, y):
    q = abs(x) // abs(y)
    r = abs(x) - q * abs(y)
    return -r if x < 0 else r


def s32(x):
    x &= M32
    return x - (1 << 32) if x & 0x80000000 else x


class ReadRing:
    def __init__(self):
        self.put, self.fill, self.size, self.word = 0, 0, 0x50000, 0

    def run(self, op, args):
        if op == "rpb":
            v = self.size - self.fill
            if v != 0:
                self.word = self.put
        elif op == "rpe":
            n = args[0]
            v = min(n, self.size - self.fill)
            self.fill += v
            self.put = rem(self.put + v, self.size)
        elif op == "rgb":
            v = self.fill
            if v != 0:
                self.word = rem(self.size - self.fill + self.put, self.size)
        else:
            n = args[0]
            v = min(n, self.fill)
            self.fill -= v
        return [v, self.put, self.fill, self.word]


class FrameQueue:
    def __init__(self):
        self.write, self.count, self.cap = 0, 0, 5

    def run(self, op, args):
        v = 0
        if op == "fslot":
            v = 0 if self.count == self.cap else self.write + 1
        elif op == "fcommit":
            self.count += 1
            self.write = rem(self.write + 1, self.cap)
        else:
            if self.count > 0:
                self.count -= 1
            v = self.count
        oldest = -1 if self.count == 0 else rem(self.write + self.cap - self.count, self.cap)
        return [v, self.write, self.count, oldest]


class TimeStamps:
    SIZE = 0x40000

    def __init__(self, cap):
        self.cap, self.count, self.write, self.messages = cap, 0, 0, 0
        self.slots = [[NONE, NONE, 0, 0] for _ in range(cap)]

    def queued(self):
        first = self.write - self.count + self.cap
        return [rem(first + i, self.cap) for i in range(self.count)]

    def covers(self, e, p):
        return rem(p + self.SIZE - e[2], self.SIZE) < e[3]

    def covered(self, p):
        return any(self.covers(self.slots[k], p) for k in self.queued())

    def drop(self, e):
        if e[0] >= 0:
            self.messages += 1
        e[3], e[0], e[1], e[2] = 0, NONE, NONE, 0
        self.count = max(self.count - 1, 0)

    def make_room(self, n):
        k = rem(self.cap - self.count + self.write, self.cap)
        if self.count < 1:
            return
        e = self.slots[k]
        if e[3] == 0 or n[3] == 0:
            return
        while True:
            stop = False
            if self.covered(n[2]):
                self.drop(e)
            else:
                d = rem(self.SIZE - n[2] + e[2], self.SIZE)
                if d >= n[3]:
                    stop = True
                else:
                    old_start, old_length = e[2], e[3]
                    e[2] = s32(n[2] + n[3])
                    e[3] = s32(old_length + old_start - (n[2] + n[3]))
                    if e[3] == 0:
                        self.drop(e)
            k = rem(k + 1, self.cap)
            if stop:
                return
            e = self.slots[k]
            if e[3] == 0 or n[3] == 0:
                return

    def put(self, n):
        if self.count >= self.cap:
            return 0
        self.make_room(n)
        self.slots[self.write] = list(n)
        self.count += 1
        self.write = rem(self.write + 1, self.cap)
        return 1

    def get(self, p):
        pts = dts = NONE
        passed = 0
        for k in self.queued():
            e = self.slots[k]
            if self.covers(e, p):
                if e[0] >= 0:
                    pts, dts = e[0], e[1]
                    e[1] = e[0] = NONE
                break
            passed += 1
        if self.count > 0:
            self.count = max(self.count - passed, 0)
        return pts, dts

    def dump(self):
        out = []
        for e in self.slots:
            out += [e[0] & M32, (e[0] >> 32) & M32, e[1] & M32, (e[1] >> 32) & M32, e[2] & M32, e[3] & M32]
        return out


def main():
    ring, frames, stamps = ReadRing(), FrameQueue(), TimeStamps(8)
    for line in sys.stdin:
        parts = line.split()
        if not parts:
            continue
        op, args = parts[0], [int(a) for a in parts[1:]]
        if op == "cap":
            stamps = TimeStamps(args[0])
            print()
            continue
        if op in ("rpb", "rpe", "rgb", "rge"):
            words = ring.run(op, args)
        elif op in ("fslot", "fcommit", "frelease"):
            words = frames.run(op, args)
        elif op == "tput":
            v = stamps.put(args)
            words = [v, stamps.count, stamps.write, stamps.messages] + stamps.dump()
        elif op == "tget":
            pts, dts = stamps.get(args[0])
            words = [pts & M32, (pts >> 32) & M32, dts & M32, (dts >> 32) & M32, stamps.count, stamps.write]
            words += stamps.dump()
        else:
            raise SystemExit("unknown command " + op)
        print(" ".join("%x" % (w & M32) for w in words))


if __name__ == "__main__":
    main()

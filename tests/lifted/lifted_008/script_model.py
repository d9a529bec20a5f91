#!/usr/bin/env python3
"""An independent model of the event script threads: the reset, the start by id with its label
search, the per-frame runs with their task advance, the statement execution loop's control
statements, the task start and the task routines that wait, end at once, run a script, stop all
scripts and never end.

Usage: script_model.py 'SCRIPT' 'STARTS' 'FRAMES'
  SCRIPT: statements separated by ';': label N | end | par | endpar | paroff | nop | jump K |
          set OFF V | add OFF V (calculations on the global word at OFF) |
          cond MODE SKIP OFF OP V [OFF OP V ...] (comparisons of global words with values) |
          wait N | now | run ID NOWAIT | stop | forever | mwait N
  STARTS: 'id:arg,id:arg' started after the reset, in order (the start results are printed)
  FRAMES: a string of 'n' (normal run) and 'm' (the run of the marked tasks)
Prints the start results, then after every frame one line per slot that has an id or a busy
block: 'f<frame> s<slot> id=<id> pc=<offset> <block>:<type>:<operand 0>:<work 0>:<work 1> ...',
and a line 'f<frame> g <the first four global words>'.
"""
import sys

CONTROL = {"label": 400, "end": 401, "par": 402, "endpar": 403, "paroff": 404, "nop": 405, "jump": 406}
CONDITION, CALCULATION = 407, 408
TASKS = {"wait": 10, "now": 11, "run": 12, "stop": 13, "forever": 14, "mwait": 0x8005}


def parse(script):
    out = []  # (opcode, operand field, [operand values])
    for text in script.split(";"):
        words = text.split()
        if not words:
            continue
        name, args = words[0], [int(w, 0) for w in words[1:]]
        if name == "cond":
            out.append((CONDITION, args[0], args[1:]))
        elif name in ("set", "add"):
            out.append((CALCULATION, 0, [name] + args))
        elif name in CONTROL:
            out.append((CONTROL[name], (args[0] & 0xFFFF) if args else 0, []))
        else:
            out.append((TASKS[name], len(args), args))
    return out


def size(statement):
    opcode, field, args = statement
    if opcode == CONDITION:
        return 8 + 20 * ((len(args) - 1) // 3)
    if opcode == CALCULATION:
        return 4 + 4 * (5 if args[0] == "set" else 8)
    return 4 if 400 <= opcode <= 413 else 4 + 8 * field


class Model:
    def __init__(self, script):
        self.statements = parse(script)
        self.offsets = {}
        at = 0
        for i, s in enumerate(self.statements):
            self.offsets[at] = i
            at += size(s)
        self.ids = [0] * 16
        self.pcs = [0] * 16
        self.args = [0] * 16
        # block: [type, operand values, work words]
        self.blocks = [[[0, [], [0] * 15] for _ in range(12)] for _ in range(16)]
        self.no_thread = 0
        self.no_block = 0
        self.globals = [0] * 128

    def global_word(self, offset):
        v = self.globals[offset // 4]
        return v - (1 << 32) if v & 0x80000000 else v

    def at(self, pc):
        return self.statements[self.offsets[pc]]

    def start(self, ident, arg):
        for i in range(16):
            if self.ids[i] == ident:
                return -1
        free = [i for i in range(16) if self.ids[i] == 0]
        if not free:
            self.no_thread = 1
            return 0
        i = free[0]
        self.args[i] = arg
        self.ids[i] = ident
        pc = 0
        while not (self.at(pc)[0] == 400 and self.at(pc)[1] == ident):
            pc += size(self.at(pc))
        self.pcs[i] = pc
        for k in range(12):
            self.blocks[i][k][0] = 0
        return i + 1

    def routine(self, slot, k):
        block = self.blocks[slot][k]
        kind, ops, work = block[0] & 0x7FFF if block[0] & 0x8000 else block[0], block[1], block[2]
        if kind in (10, 5):  # wait and the marked wait count down
            ops[0] = (ops[0] - 1) & 0xFFFFFFFF
            if ops[0] >= 0x80000000 or ops[0] < 1:
                block[0] = 0
        elif kind == 11:
            block[0] = 0
        elif kind == 12:
            if work[0] == 0:
                work[0] = 1
                work[1] = self.start(ops[0], 0) & 0xFFFFFFFF
                if ops[1] == 1:
                    block[0] = 0
            elif self.ids[work[1] - 1] == 0:
                block[0] = 0
        elif kind == 13:
            for i in range(16):
                self.ids[i] = 0
                for b in self.blocks[i]:
                    b[0] = 0
            block[0] = 0

    def advance(self, slot, marked):
        count = 0
        for k in range(12):
            t = self.blocks[slot][k][0]
            if t == 0:
                continue
            count += 1
            if bool(t & 0x8000) == marked:
                self.routine(slot, k)
        return count

    def execute(self, slot):
        pc, go_on, parallel, started = self.pcs[slot], True, False, False
        while go_on:
            opcode, field, ops = self.at(pc)
            if opcode == 401:
                go_on = False
                self.ids[slot] = 0
            elif opcode == 402:
                parallel = True
                pc += 4
            elif opcode in (400, 405):
                pc += 4
            elif opcode == 403:
                go_on, parallel = False, False
                pc += 4
            elif opcode == 404:
                parallel = False
                pc += 4
            elif opcode == CONDITION:
                skip, rest = ops[0], ops[1:]
                results = []
                for j in range(0, len(rest), 3):
                    a, op, b = self.global_word(rest[j]), rest[j + 1], rest[j + 2]
                    results.append([a == b, a != b, a > b, a < b, a >= b, a <= b][op])
                holds = results[0]
                for r in results[1:]:
                    holds = (holds or r) if field == 0 else (holds and r)
                pc += size((opcode, field, ops))
                if not holds:
                    pc += 4 * skip
            elif opcode == CALCULATION:
                kind, offset, value = ops
                if kind == "set":
                    self.globals[offset // 4] = value & 0xFFFFFFFF
                else:
                    self.globals[offset // 4] = (self.globals[offset // 4] + value) & 0xFFFFFFFF
                pc += size((opcode, field, ops))
            elif opcode == 406:
                distance = field - 0x10000 if field & 0x8000 else field
                pc += 4 + 4 * distance
            else:
                free = [k for k in range(12) if self.blocks[slot][k][0] == 0]
                if not free:
                    self.no_block = 1
                k = free[0] if free else 0
                # Operand slots past the statement's keep what the block held before.
                old = self.blocks[slot][k][1] + [0] * 16
                self.blocks[slot][k] = [opcode, list(ops) + old[len(ops):16], [0] * 15]
                pc += size((opcode, field, ops))
                go_on = parallel
                started = True
        self.pcs[slot] = pc
        return started

    def run(self, marked):
        for slot in range(16):
            if self.ids[slot] == 0:
                continue
            while True:
                if self.advance(slot, marked) != 0:
                    break
                if not self.execute(slot):
                    break

    def describe(self, frame):
        lines = []
        for s in range(16):
            busy = [(k, b) for k, b in enumerate(self.blocks[s]) if b[0] != 0]
            if self.ids[s] == 0 and not busy:
                continue
            parts = [f"f{frame} s{s} id={self.ids[s]} pc={self.pcs[s]}"]
            for k, b in busy:
                op0 = b[1][0] if b[1] else 0
                parts.append(f"{k}:{b[0]}:{op0 & 0xFFFFFFFF}:{b[2][0]}:{b[2][1]}")
            lines.append(" ".join(parts))
        lines.append(f"f{frame} g " + " ".join(str(v) for v in self.globals[:4]))
        return lines


def main():
    model = Model(sys.argv[1])
    results = []
    for pair in filter(None, sys.argv[2].split(",")):
        ident, arg = pair.split(":")
        results.append(str(model.start(int(ident, 0), int(arg, 0))))
    print("starts " + " ".join(results))
    for frame, kind in enumerate(sys.argv[3]):
        model.run(kind == "m")
        for line in model.describe(frame):
            print(line)
    print(f"flags {model.no_thread} {model.no_block}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""An independent walker of a display chain as DMA channel 1 sends it to VIF1 (source chain mode,
tag transfer off), for the chain tests of the translated menu and scene code. It follows the DMA
tags (REFE, CNT, NEXT, REF, REFS, CALL, RET, END), decodes the VIF codes of the stream that
results (UNPACK V4-32, DIRECT and DIRECTHL; the others are skipped with their immediates) and the
GIF packets of the DIRECT data (PACKED A+D and IMAGE).

Input lines: "mem ADDRESS W0 W1 ..." (hex words laid from ADDRESS on), "start ADDRESS", and
optionally "vu": then the walker also keeps VIF1's double buffer (BASE, OFFSET, and TOPS moving
to the other buffer at each microprogram start), places an UNPACK whose FLG bit is set at TOPS,
and reports the microprogram starts. Data that only IMAGE packets carry (pixels read by REF tags)
need not be given.
Output, one event a line, hex words:
  1 REGISTER VALUE_LOW VALUE_HIGH          a GS register written through A+D
  2 VU_ADDRESS COUNT W0 W1 ...             an UNPACK V4-32 of COUNT quadwords and its words
  3 QUADWORDS SOURCE                       IMAGE data, with the guest address its first quadword
                                           came from
  4 CODE MICRO_ADDRESS                     with "vu": a microprogram start, CODE 14 (MSCAL),
                                           15 (MSCALF) or 17 (MSCNT, MICRO_ADDRESS 0)
"""
import sys

memory = {}
start = None
double_buffer = False
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    if parts[0] == "mem":
        base = int(parts[1], 16)
        for i, w in enumerate(parts[2:]):
            memory[base + 4 * i] = int(w, 16)
    elif parts[0] == "start":
        start = int(parts[1], 16)
    elif parts[0] == "vu":
        double_buffer = True


def word(a):
    if a not in memory:
        raise SystemExit(f"walker: no word at {a:08x}")
    return memory[a]


# ---- DMA: the quadwords the channel sends, with their guest addresses ----

stream = []  # (address, [w0, w1, w2, w3]); words not given in the input are None (image data)


def send(address, count):
    for q in range(count):
        a = address + 16 * q
        stream.append((a, [memory.get(a + 4 * k) for k in range(4)]))


tag_at, calls, done, steps = start, [], False, 0
while not done:
    steps += 1
    if steps > 10000:
        raise SystemExit("walker: chain does not end")
    low, addr = word(tag_at), word(tag_at + 4)
    qwc, tag_id = low & 0xFFFF, (low >> 28) & 7
    after = tag_at + 16
    if tag_id == 1:  # CNT
        send(after, qwc)
        tag_at = after + 16 * qwc
    elif tag_id == 2:  # NEXT
        send(after, qwc)
        tag_at = addr
    elif tag_id in (3, 4):  # REF, REFS
        send(addr, qwc)
        tag_at = after
    elif tag_id == 0:  # REFE
        send(addr, qwc)
        done = True
    elif tag_id == 5:  # CALL
        send(after, qwc)
        calls.append(after + 16 * qwc)
        tag_at = addr
    elif tag_id == 6:  # RET
        send(after, qwc)
        if calls:
            tag_at = calls.pop()
        else:
            done = True
    else:  # END
        send(after, qwc)
        done = True

# ---- VIF1: the codes of the stream ----

words = []  # (address, word)
for a, q in stream:
    for k in range(4):
        words.append((a + 4 * k, q[k]))

events = []
gif = {"left": 0, "mode": None, "regs": 0, "nreg": 0, "reg_index": 0}


def gif_quadword(address, q):
    g = gif
    if g["left"] == 0:
        if None in q:
            raise SystemExit(f"walker: GIF tag at {address:08x} not given")
        nloop, flg, nreg = q[0] & 0x7FFF, (q[1] >> 26) & 3, (q[1] >> 28) & 0xF
        g.update(left=nloop * (nreg or 16) if flg == 0 else nloop, mode=flg, regs=q[2] | q[3] << 32,
                 nreg=nreg or 16, reg_index=0, image_start=None)
        return
    if g["mode"] == 0:  # PACKED
        if None in q:
            raise SystemExit(f"walker: PACKED data at {address:08x} not given")
        reg = (g["regs"] >> (4 * (g["reg_index"] % g["nreg"]))) & 0xF
        g["reg_index"] += 1
        if reg == 0xE:  # A+D
            events.append([1, q[2] & 0xFF, q[0], q[1]])
        else:
            events.append([1, 0x100 + reg, q[0], q[1]])
    else:  # IMAGE
        if g["image_start"] is None:
            g["image_start"] = address
            events.append([3, 0, address])
        events[-1][1] += 1
    g["left"] -= 1


vif = {"base": 0, "offset": 0, "dbf": 0, "tops": 0}
cycle = (1, 1)
i = 0
while i < len(words):
    a, code = words[i]
    if code is None:
        raise SystemExit(f"walker: VIF code at {a:08x} not given")
    cmd, imm, num = (code >> 24) & 0x7F, code & 0xFFFF, (code >> 16) & 0xFF
    i += 1
    if cmd in (0x50, 0x51):  # DIRECT, DIRECTHL: imm quadwords, 0 meaning 65536
        count = imm or 65536
        for _ in range(count):
            qa = words[i][0]
            gif_quadword(qa, [words[i + k][1] for k in range(4)])
            i += 4
    elif cmd & 0x60 == 0x60:  # UNPACK
        vnvl = cmd & 0xF
        if vnvl != 0xC:
            raise SystemExit(f"walker: UNPACK form {vnvl:x} at {a:08x}")
        count = num or 256
        data = [words[i + k][1] for k in range(4 * count)]
        if None in data:
            raise SystemExit(f"walker: UNPACK data at {a:08x} not given")
        address = imm & 0x3FF
        if double_buffer:
            if code & 0x10000000:
                raise SystemExit(f"walker: masked UNPACK at {a:08x}")
            if cycle[0] != cycle[1]:
                raise SystemExit(f"walker: UNPACK at {a:08x} under STCYCL {cycle[0]},{cycle[1]}")
            if imm & 0x8000:
                address = (address + vif["tops"]) & 0x3FF
        events.append([2, address, count] + data)
        i += 4 * count
    elif double_buffer and cmd == 0x01:  # STCYCL: CL in bits 0-7, WL in bits 8-15
        cycle = (imm & 0xFF, imm >> 8)
    elif double_buffer and cmd == 0x03:  # BASE
        vif["base"] = imm & 0x3FF
    elif double_buffer and cmd == 0x02:  # OFFSET: the double buffer starts over at BASE
        vif.update(offset=imm & 0x3FF, dbf=0, tops=vif["base"])
    elif double_buffer and cmd in (0x14, 0x15, 0x17):  # MSCAL, MSCALF, MSCNT
        events.append([4, cmd, 8 * imm if cmd != 0x17 else 0])
        if vif["dbf"]:
            vif.update(dbf=0, tops=vif["base"])
        else:
            vif.update(dbf=1, tops=vif["base"] + vif["offset"])
    elif cmd in (0x20, 0x30, 0x31):  # STMASK, STROW, STCOL: their data words
        i += 1 if cmd == 0x20 else 4
    elif cmd == 0x4A:  # MPG
        i += 2 * (num or 256)
    # NOP, STCYCL, OFFSET, BASE, ITOP, STMOD, MARK, FLUSHE, FLUSH, FLUSHA, MSCAL, MSCNT, ...: no data

for e in events:
    print(" ".join(f"{w:x}" for w in e))

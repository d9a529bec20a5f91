# Independent model of the entry unlock pass at menu start. Input lines:
#   prog E8 E14 C0 C1 C2 C3 S1[16] S2[16] ORDER[80]  (the progress fields; S1/S2 the status tables)
#   table MODE B0 ... B8                              (the block letter and fold each table word names)
#   entry EMPTY MODE EN0..EN8 P0..P8 ITEM0..ITEM31    (the 80 records in order)
# Prints the 80 order bytes after the pass on one line, then v0, then one line "a1 a2" (32-bit hex)
# per item mark call in order.
import sys

prog = None
tables = {}
entries = []
for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "prog":
        v = [int(x) for x in w[1:]]
        prog = {"e8": v[0], "e14": v[1], "counters": v[2:6], "s1": v[6:22], "s2": v[22:38],
                "order": v[38:118]}
    elif w[0] == "table":
        tables[int(w[1])] = w[2:11]
    elif w[0] == "entry":
        v = [int(x) for x in w[1:]]
        entries.append({"empty": v[0], "mode": v[1], "en": v[2:11], "p": v[11:20], "items": v[20:52]})


def outcome(block, p, t):
    """(outcome, keep): keep is True when the block leaves the result unchanged."""
    if block == "A":
        return bool(prog["s1"][p] & 2), False
    if block == "B":
        return bool(prog["s1"][p] & 4), False
    if block == "C":
        return bool(prog["s2"][p] & 1), False
    if block == "D":
        if prog["s2"][p] & 1:
            return False, True
        return bool(prog["s2"][p] & 2), False
    if block == "E":
        return prog["e8"] == p, False
    if block == "F":
        return prog["counters"][t - 5] >= p, False
    return p >= prog["e14"], False


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


order = list(prog["order"])
n = max([b & 0x7F for b in order if b] + [0]) + 1
calls = []
any_unlocked = False
for i, e in enumerate(entries):
    if order[i] or e["empty"]:
        continue
    result = e["mode"] != 0
    enabled = False
    for t in range(9):
        if not e["en"][t]:
            continue
        enabled = True
        spec = tables[1 if e["mode"] else 0][t]
        block, fold = spec[0], spec[1]
        out, keep = outcome(block, e["p"][t], t)
        if keep:
            continue
        result = (result and out) if fold == "&" else (result or out)
    if not enabled or not result:
        continue
    order[i] = n & 0xFF
    n += 1
    for c in e["items"]:
        if c == -1:
            continue
        q = trunc_div(c, 100)
        m = c - 100 * q
        q8 = q & 0xFF
        if q8 >= 0x80:
            q8 -= 0x100
        calls.append((q8 & 0xFFFFFFFF, m & 0xFFFFFFFF))
    any_unlocked = True

print(" ".join("%x" % b for b in order))
print("%x" % (1 if any_unlocked else 0))
for a1, a2 in calls:
    print("%x %x" % (a1, a2))

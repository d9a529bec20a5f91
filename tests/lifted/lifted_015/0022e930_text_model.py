# Independent reference for the submenu text routines, from Python's own codecs and formatting.
# Input lines: "sjis LEAD TRAIL" (hex bytes; lead 00 is a single byte) or "num VALUE PLUS WIDTH"
# (decimal). Output: one line of hex bytes per input line; "-" for a pair the codecs reject.
import sys

for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "sjis":
        lead, trail = int(words[1], 16), int(words[2], 16)
        raw = bytes([trail]) if lead == 0 else bytes([lead, trail])
        try:
            out = raw.decode("shift_jis").encode("euc_jp")
        except UnicodeError:
            print("-")
            continue
        print(" ".join("%x" % b for b in out))
    else:
        value, plus, width = int(words[1]), int(words[2]) != 0, int(words[3])
        spec = "=" + ("+" if plus and value != 0 else "") + str(max(width, 1)) + "d"
        print(" ".join("%x" % b for b in format(value, spec).encode("ascii") + b"\0"))

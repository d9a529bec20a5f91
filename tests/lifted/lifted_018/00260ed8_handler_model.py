"""Independent model of the button assignment screen's pad steps over a run of frames.

One command per line: "screen frame frame ...", every frame "pad:calls:lock" in hex (the menu pad
word's low 32 bits, the handler call count word, the input lock byte the frame starts with).
The screen starts in the first view on line 1, row 0, with the default map 0..13 except where the
command's first word says: "screen" is "map0,map1,...,map13" in hex.

Prints one line per command: for each frame, in hex, the result, the leaving counter, the cursor
line, the row, the view, the kept row and line, the 14 function codes, the number of sounds and
the sounds (up to four, zeros after).
"""
import sys

UP, DOWN, CONFIRM, CANCEL = 0x10, 0x40, 0x20000000, 0x40000000
SCREEN = 9
DEFAULTS = [0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13]


def present(view, entry):
    # List A: entries 1-15; list B: entries 1-14.
    last = 15 if view == 0 else 14
    return 1 <= entry <= last


def run(codes, frames):
    s = {"line": 1, "row": 0, "view": 0, "krow": 0, "kline": 0, "leave": 0}
    out = []
    for frame in frames:
        pad, calls, lock = (int(x, 16) for x in frame.split(":"))
        sounds = []
        result = SCREEN
        if s["leave"]:
            if s["leave"] < 255:
                s["leave"] += 1
            if s["leave"] > 15:
                result = 5  # every element of groups 0 and 1 is closed in this fixture
        else:
            if not lock:
                if pad & UP:
                    sounds.append(1001)
                    if present(s["view"], s["line"] - 1):
                        s["line"] -= 1
                        if s["row"] > 0:
                            s["row"] -= 1
                if pad & DOWN:
                    sounds.append(1001)
                    if present(s["view"], s["line"] + 1):
                        s["line"] += 1
                        if s["row"] <= 10:
                            s["row"] += 1
                if pad & CONFIRM:
                    sounds.append(1002)
                    if s["view"]:
                        codes[s["view"] - 1] = (s["line"] - 1) & 0xFFFF
                        s["row"], s["line"], s["view"] = s["krow"], s["kline"], 0
                    elif s["line"] == 15:
                        codes[:] = DEFAULTS
                    else:
                        s["view"] = s["line"] & 0xFF
                        s["krow"], s["kline"] = s["row"], s["line"]
                        s["line"], s["row"] = 1, 0
            if calls >= 16 and pad & CANCEL:
                sounds.append(1003)
                if s["view"]:
                    s["row"], s["line"], s["view"] = s["krow"], s["kline"], 0
                elif len(set(codes)) == 14:
                    s["leave"] = 1
        row = [result, s["leave"], s["line"], s["row"], s["view"], s["krow"], s["kline"]] + codes
        row += [len(sounds)] + (sounds + [0, 0, 0, 0])[:4]
        out.append(" ".join("%x" % v for v in row))
    return " ".join(out)


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    codes = [int(x, 16) for x in words[0].split(",")]
    print(run(codes, words[1:]))

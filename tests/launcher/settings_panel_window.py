#!/usr/bin/env python3
"""The in-game settings panel in a real SDL window on the run's Xvfb (Python standard library).

    settings_panel_window.py --harness PROGRAM --xvfb-state FILE

Runs settings_panel_harness, which drives the panel as the game does (one update per frame, keys
and mouse from the input script), once per case, each in a temporary folder with
ZO2ZORI_PANEL_DUMP set; reads its per-frame lines ("frame F open O shown S"), its log and the dump
files, each read by this script's own BMP parser:

- F9 opens the panel once, "[settings] open" logged once; a 1280 x 720 window gives panel_000.bmp
  of 3365750 bytes, 1223 pixels wide and -688 high, on the launcher's backdrop (the backdrop model
  wherever the settings screen does not draw);
- F9 held for a second opens once and never closes;
- Escape closes, and the panel counts as open until Escape is let go;
- a scripted right click closes it, and it no longer counts as open in that frame;
- a reset's status message: exactly two more pictures, one when it appears, one when it runs out,
  the last one the first again;
- the window made smaller: one more picture, at the new size.

Exit status 0 when every check holds, 1 when one does not, 77 (skipped) when Xvfb is missing,
unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 (then 1).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backdrop_model  # noqa: E402
from window_kit import FAILURES, check, display_of, missing  # noqa: E402

F9, ESCAPE, DELETE = "0x78", "0x1B", "0x2E"


def read_bmp(path):
    """The header fields and the pixel rows of a 32-bit top-down BMP file."""
    with open(path, "rb") as f:
        data = f.read()
    magic = data[:2]
    size, reserved, offset, header, width, height, planes, bits, compression, image = struct.unpack_from(
        "<IIIIiiHHII", data, 2)
    fields = dict(magic=magic, length=len(data), size=size, reserved=reserved, offset=offset, header=header,
                  width=width, height=height, planes=planes, bits=bits, compression=compression, image=image,
                  rest=data[38:54])
    rows = []
    if magic == b"BM" and bits == 32 and height < 0 and len(data) == offset + width * -height * 4:
        for y in range(-height):
            at = offset + y * width * 4
            rows.append([(data[i + 2], data[i + 1], data[i]) for i in range(at, at + width * 4, 4)])
    return fields, rows


class Run:
    """One run of the harness: its frames, its log and its dumps."""

    def __init__(self, harness, display, frames, args):
        self.folder = tempfile.mkdtemp(prefix="settings_panel_")
        dumps = os.path.join(self.folder, "dumps")
        os.mkdir(dumps)
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(DISPLAY=display, ZO2ZORI_PANEL_DUMP=dumps, HOME=self.folder)
        # The pointer rests on the window's corner, off the panel, from the first frame.
        p = subprocess.run([harness, "--folder", self.folder, "--frames", str(frames), "--mouse", "1:0,0"] + args,
                           env=env, capture_output=True, text=True, timeout=120)
        self.status = p.returncode
        self.log = p.stderr
        self.states = {}
        for line in p.stdout.splitlines():
            words = line.split()
            if len(words) == 6 and words[0] == "frame":
                self.states[int(words[1])] = (words[3] == "1", words[5] == "1")
        self.dumps = sorted(os.path.join(dumps, f) for f in os.listdir(dumps))

    def opened(self):
        return self.log.count("[settings] open\n")

    def open_at(self, frame):
        return self.states.get(frame, (None, None))[0]

    def shown_at(self, frame):
        return self.states.get(frame, (None, None))[1]

    def done(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def settings_drawn(x, y):
    """Whether the settings screen draws near design pixel (x, y), as in launcher_window.py, grown by
    two pixels for the scaled panel."""
    for dx in (-2, 0, 2):
        for dy in (-2, 0, 2):
            px, py = x + dx, y + dy
            if 18 <= py < 702 and 36 <= px < 1244 and (
                    py < 72 or (88 <= py < 608 and not 920 <= px < 944) or 622 <= py < 660 or py >= 672):
                return True
    return False


def check_first_picture(name, fields, rows):
    want = dict(magic=b"BM", length=3365750, size=3365750, reserved=0, offset=54, header=40, width=1223, height=-688,
                planes=1, bits=32, compression=0, image=1223 * 688 * 4, rest=bytes(16))
    for key, value in want.items():
        check(fields[key] == value, "%s: %s is %r, not %r" % (name, key, fields[key], value))
    if not rows:
        return
    s = 688 / 720.0
    expected = backdrop_model.model(1223, 688)
    for y in range(688):
        for x in range(1223):
            if settings_drawn(x / s, y / s):
                rows[y][x] = expected[y][x]
    left_out = sum(1 for y in range(688) for x in range(1223) if settings_drawn(x / s, y / s))
    problems, equal = backdrop_model.compare(rows, 1223, 688, expected, set(), rings=True)
    for p in problems:
        FAILURES.append("%s: %s" % (name, p))
    check(equal - left_out >= 0.5 * (1223 * 688 - left_out),
          "%s: only %d pixels beside the settings screen equal the backdrop's model" % (name, equal - left_out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--harness", required=True)
    parser.add_argument("--xvfb-state", required=True)
    args = parser.parse_args()
    display = display_of(args.xvfb_state)
    if display is None:
        missing("no Xvfb runs (%s is missing; the ctest fixture xvfb starts it)" % args.xvfb_state)
    runs = []

    def run(frames, *script):
        r = Run(args.harness, display, frames, list(script))
        runs.append(r)
        check(r.status == 0 and len(r.states) == frames,
              "the harness %s: status %d, %d frames\n%s" % (" ".join(script), r.status, len(r.states), r.log))
        return r

    try:
        # F9 at frame 5: opened once, the first picture written.
        r = run(30, "--key", F9 + "@5-5")
        check(r.opened() == 1, "F9: %d opens logged" % r.opened())
        check(not r.shown_at(4) and all(r.shown_at(f) for f in range(5, 31)), "F9: shown %s" % r.states)
        if check(len(r.dumps) == 1 and r.dumps[0].endswith("panel_000.bmp"), "F9: dumps %s" % r.dumps):
            fields, rows = read_bmp(r.dumps[0])
            check_first_picture("panel_000.bmp", fields, rows)

        # F9 held from frame 5 to 65: no more than the one opening.
        r = run(80, "--key", F9 + "@5-65")
        check(r.opened() == 1 and all(r.shown_at(f) for f in range(5, 81)) and len(r.dumps) == 1,
              "F9 held: %d opens, %d pictures, shown %s" % (r.opened(), len(r.dumps), r.states))

        # Escape from frame 20 to 40 closes at 20; the panel counts as open until it is let go.
        r = run(50, "--key", F9 + "@5-5", "--key", ESCAPE + "@20-40")
        check(r.shown_at(19) and not r.shown_at(20), "Escape: shown %s" % r.states)
        check(all(r.open_at(f) for f in range(5, 41)) and not any(r.open_at(f) for f in range(41, 51)),
              "Escape: open %s" % r.states)

        # A right click at frame 30, nothing held: closed and no longer open in that very frame.
        r = run(40, "--key", F9 + "@5-5", "--mouse", "30:0.5,0.5,R")
        check(r.shown_at(29) and r.open_at(29) and not r.shown_at(30) and not r.open_at(30),
              "the right click: %s" % r.states)

        # A reset's status message at frame 20: one picture when it appears, one 240 frames later.
        r = run(300, "--key", F9 + "@5-5", "--key", DELETE + "@20-20")
        if check(len(r.dumps) == 3, "the status message: %d pictures" % len(r.dumps)):
            first, second, third = (read_bmp(d)[1] for d in r.dumps)
            check(third == first, "the picture after the message is not the one before it")
            changed = [y for y in range(688) if first[y] != second[y]]
            check(changed and 594 <= changed[0] and changed[-1] < 632,
                  "the message changed rows %s, not only the band's" % (changed[:1] + changed[-1:]))

        # The window made 1024 x 768 at frame 30: one more picture, 992 x 558.
        r = run(50, "--key", F9 + "@5-5", "--resize", "30:1024x768")
        if check(len(r.dumps) == 2, "the resize: %d pictures" % len(r.dumps)):
            fields, _ = read_bmp(r.dumps[1])
            check((fields["width"], fields["height"], fields["length"]) == (992, -558, 54 + 992 * 558 * 4),
                  "the resize: %s" % fields)
    finally:
        for r in runs:
            r.done()
    for line in FAILURES:
        print("FAIL " + line)
    if not FAILURES:
        print("settings_panel_window: every check holds")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The launcher's update screen in five states, presented by update_screen_harness in the
launcher's real window on the run's Xvfb, its dumps read back by the BMP parser of
backdrop_model.py (Python standard library).

    update_screen_window.py --harness PROGRAM --xvfb-state FILE

Checks per state, where the layout puts them: the status dots (green, amber, red-orange or
hollow), the buttons shown and their style (brick to orange for the primary one, teal or sky for
the others), the box's text in its colour, and at 37.5 % the segmented bar pixel by pixel: 21
segments of 10 pixels every 13 from x 478 and a 22nd of 3 at x 751, nothing else in sky on the
bar's rows, the big percentage in sky. Every pixel off the screen's drawing agrees with the
backdrop's model.

Exit status 0 when every check holds, 1 when one does not, 77 (skipped) when Xvfb is missing,
unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 (then 1).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backdrop_model  # noqa: E402
from window_kit import FAILURES, check, display_of, missing  # noqa: E402

STATES = ("before", "failed", "available", "installing", "empty-notes")
OK, AMBER, MARS, MUTE = (76, 255, 138), (255, 210, 58), (255, 106, 47), (127, 163, 181)
SKY, TEAL, PROSE = (63, 180, 255), (44, 159, 196), (169, 199, 212)


def count(rows, test, x0, x1, y0, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(rows[y][x]))


def brick(p):
    return p[0] >= 196 and 59 <= p[1] <= 106 and 24 <= p[2] <= 47


def dot(rows, top):
    """The status dot of the row at top: its colour, or "hollow"."""
    d = top + 16
    if rows[d][480] == MUTE and rows[d + 6][486] != MUTE:
        return "hollow"
    return rows[d + 6][486]


def buttons(rows):
    """The buttons shown, by the spans of the button row (y 563) that are not backdrop-dark."""
    spans, start = [], None
    for x in range(600, 1230):
        lit = max(rows[563][x]) > 60
        if lit and start is None:
            start = x
        if not lit and start is not None:
            if x - start > 60:
                spans.append((start, x))
            start = None
    return spans


def check_state(name, rows):
    where = "launcher_update_%s.bmp: " % name
    want_dots = {"before": ("hollow", "hollow"), "failed": (MARS, "hollow"), "available": (AMBER, OK),
                 "installing": (AMBER, OK), "empty-notes": (AMBER, OK)}[name]
    check(dot(rows, 148) == OK, where + "the installed version's dot is %s" % (dot(rows, 148),))
    for top, want in zip((194, 240), want_dots):
        check(dot(rows, top) == want, where + "the dot of the row at %d is %s, not %s" % (top, dot(rows, top), want))
    spans = buttons(rows)
    want_count = {"before": 2, "failed": 2, "available": 3, "installing": 1, "empty-notes": 3}[name]
    check(len(spans) == want_count, where + "%d buttons (%s), not %d" % (len(spans), spans, want_count))
    # The primary button: CHECK NOW before a check and after a failed one, UPDATE NOW when offered.
    primary = {"before": (834, 1000), "failed": (834, 1000), "available": (1046, 1216), "empty-notes": (1046, 1216)}
    if name in primary:
        x0, x1 = primary[name]
        check(count(rows, brick, x0, x1, 548, 578) > 3000, where + "no primary button at x %d" % x0)
    if name == "available":
        check(count(rows, brick, 640, 1030, 548, 578) == 0, where + "CHECK AGAIN or OPEN RELEASE is not secondary")
        check(any(rows[y][x] == TEAL for y in range(542, 586) for x in range(640, 830)),
              where + "CHECK AGAIN's teal edge")
    if name == "installing":
        bar = [x for x in range(476, 1218) if rows[414][x] == SKY]
        want = [478 + i + k for i in range(0, 276, 13) for k in range(min(10, 276 - i))]
        check(bar == want, where + "the bar's sky columns are %s" % (bar[:30],))
        runs = []
        for x in bar:
            if runs and runs[-1][1] == x:
                runs[-1][1] = x + 1
            else:
                runs.append([x, x + 1])
        check(len(runs) == 22 and all(b - a == 10 for a, b in runs[:21]) and runs[21] == [751, 754],
              where + "the segments are %s" % (runs,))
        for y in range(406, 422):
            check([x for x in range(476, 1218) if rows[y][x] == SKY] == want, where + "the bar's row %d" % y)
        check(all(rows[y][x] != SKY for y in (404, 405, 422, 423) for x in range(476, 1218)),
              where + "sky outside the bar's segments")
        check(rows[404][476] == TEAL and rows[423][1217] == TEAL, where + "the bar's teal frame")
        check(count(rows, lambda p: p == SKY, 476, 600, 336, 388) > 300, where + "no percentage in sky")
    else:
        check(all(rows[414][x] != SKY for x in range(478, 1216)), where + "a progress bar is drawn")
    box = {"failed": MARS, "available": PROSE, "empty-notes": PROSE, "before": PROSE}
    if name in box:
        check(count(rows, lambda p: p == box[name], 492, 1202, 340, 364) > 20,
              where + "no text in %s in the box's first line" % (box[name],))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--harness", required=True)
    parser.add_argument("--xvfb-state", required=True)
    parser.add_argument("--keep", help="copy the dumps into this folder to look at them")
    args = parser.parse_args()
    display = display_of(args.xvfb_state)
    if display is None:
        missing("no Xvfb runs (%s is missing; the ctest fixture xvfb starts it)" % args.xvfb_state)
    folder = tempfile.mkdtemp(prefix="update_screen_")
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(DISPLAY=display, HOME=folder)
        p = subprocess.run([os.path.abspath(args.harness), "--folder", folder], cwd=folder, env=env,
                           capture_output=True, text=True, timeout=120)
        if not check(p.returncode == 0, "the harness: status %d\n%s%s" % (p.returncode, p.stdout, p.stderr)):
            return report()
        expected = backdrop_model.model(1280, 720)
        for name in STATES:
            path = os.path.join(folder, "launcher_update_%s.bmp" % name)
            if not check(os.path.exists(path), "no dump for %s" % name):
                continue
            width, height, rows, fields = backdrop_model.read_bmp(path)
            check((width, height) == (1280, 720), "%s: %dx%d" % (path, width, height))
            check_state(name, rows)
            drawn = lambda x, y: (18 <= y < 72 or (96 <= y < 470 and x < 412) or (96 <= y < 609 and x >= 449)
                                  or 622 <= y < 660 or y >= 672) and 36 <= x < 1244 and 18 <= y < 702
            blanked = [[expected[y][x] if drawn(x, y) else rows[y][x] for x in range(1280)] for y in range(720)]
            problems, _ = backdrop_model.compare(blanked, 1280, 720, expected, set(), rings=True)
            for problem in problems[:5]:
                FAILURES.append("launcher_update_%s.bmp: %s" % (name, problem))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                shutil.copy2(path, args.keep)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return report()


def report():
    for line in FAILURES:
        print("FAIL " + line)
    if not FAILURES:
        print("update_screen_window: every check holds")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

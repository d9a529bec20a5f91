#!/usr/bin/env python3
"""The launcher of the real program in a real window on the run's Xvfb (Python standard library,
xdotool and xwd).

    launcher_window.py --kv2 PROGRAM --fixtures DIR --xvfb-state FILE [--boot-sha256 DIGEST]

Two runs of the program, each copied into a temporary folder of its own (never run where it was
built: it writes its settings and log beside itself):

- the player's start (kv2 --launcher) with the disc image beside it and ZO2ZORI_LAUNCHER_DUMP set:
  the five screen dumps appear, each a top-down 32-bit BMP of 1280 x 720 read by an independent
  parser; they and an xwd screenshot of the window agree with the backdrop's model
  (backdrop_model.py) wherever no ray, ring, footer or settings panel lies, and with each other; the
  four screens other than SYSTEM end with the footer, its key hints where the layout puts them; the
  SYSTEM screen shows the settings screen (its DISPLAY tab selected, its own footer with the DEFAULT,
  SELECT and BACK badges); a click on EXIT ends the program with status 0 without starting the game;
- a direct run with --launcher --window --disc and the keys scripted by --key (Up and Enter held
  from the start: SORTIE's cursor moves up onto EXIT, which Enter takes): status 0, no game. The
  cursor starts on SORTIE only while the fixture disc passes the check, that is in a build that
  expects no particular boot executable (--boot-sha256 empty); a build that names the release's
  digest leaves this run out and says so.

Exit status 0 when every check holds, 1 when one does not, 77 (skipped) when Xvfb, a tool or the
disc fixture is missing, unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 (then 1).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backdrop_model  # noqa: E402

FAILURES = []
SCREENS = ("title", "setup", "mods", "settings", "update")
DUMP_SIZE = 54 + 1280 * 720 * 4


def check(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def missing(what):
    required = os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"
    print("%s: %s" % ("FAIL" if required else "SKIP", what))
    sys.exit(1 if required else 77)


def display_of(state):
    try:
        for line in open(state):
            if line.startswith("DISPLAY="):
                return line.strip().split("=", 1)[1]
    except OSError:
        pass
    return None


def environment(display, extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "APPIMAGE", "APPDIR", "XDG_DATA_HOME", "ZO2ZORI_NO_LAUNCHER",
                        "ZO2ZORI_LAUNCHER_DUMP", "SDL_VIDEODRIVER")}
    env["DISPLAY"] = display
    env.update(extra)
    return env


def read_xwd(data):
    """(width, height, rows of (r, g, b)) of an xwd picture in ZPixmap form, 24 or 32 bits a pixel."""
    fields = struct.unpack_from(">25I", data, 0)
    (header_size, version, form, depth, width, height, _, byte_order, _, _, _, bits, line, _,
     red_mask, green_mask, blue_mask, _, _, colours) = fields[:20]
    if version != 7 or form != 2 or bits not in (24, 32):
        raise ValueError("an xwd picture of a form not read here: %s" % (fields,))
    start = header_size + colours * 12
    step = bits // 8

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(red_mask, shift(red_mask)), (green_mask, shift(green_mask)), (blue_mask, shift(blue_mask))]
    rows = []
    for y in range(height):
        row = []
        at = start + y * line
        for x in range(width):
            chunk = data[at + x * step:at + x * step + step]
            value = int.from_bytes(chunk, "little" if byte_order == 0 else "big")
            row.append(tuple((value & m) >> s for m, s in shifts))
        rows.append(row)
    return width, height, rows


def crop(rows, x, y, w, h):
    return [row[x:x + w] for row in rows[y:y + h]]


def settings_drawn(x, y):
    """Whether the settings screen draws over pixel (x, y): its header strip, the list and help
    panels, the band and the footer."""
    if y < 18 or y >= 702 or x < 36 or x >= 1244:
        return False
    return (y < 72 or (88 <= y < 608 and not 920 <= x < 944) or 622 <= y < 660 or y >= 672)


def against_model(name, rows, expected, drawn=None):
    """Every pixel equals the model or is lit by a ray or ring; most equal it. Pixels that drawn()
    names are left out."""
    if drawn is not None:
        rows = [[expected[y][x] if drawn(x, y) else rows[y][x] for x in range(1280)] for y in range(720)]
    left_out = sum(1 for y in range(720) for x in range(1280) if drawn(x, y)) if drawn is not None else 0
    problems, equal = backdrop_model.compare(rows, 1280, 720, expected, set(), rings=True)
    for p in problems:
        FAILURES.append("%s: %s" % (name, p))
    check(equal - left_out >= 0.6 * (1280 * 720 - left_out),
          "%s: only %d pixels equal the backdrop's model" % (name, equal - left_out))
    return equal


CROSS_MARK = (90, 176, 255)
BADGE_FILL = (11, 26, 40)
CYAN = (95, 224, 255)


def footer(name, rows):
    """The footer's key hints where the layout puts them: the cross badge of SELECT centred at
    (1145, 687) on the title screen, at (1049, 687) beside the circle badge of BACK at (1163, 687)
    on the setup, mods and update screens; on the settings screen its own footer, the triangle badge
    of DEFAULT at (923, 687) before SELECT and BACK, and its DISPLAY tab filled cyan."""
    if name == "title":
        check(rows[687][1145] == CROSS_MARK, "launcher_title.bmp: no SELECT badge at (1145, 687): %s" % (rows[687][1145],))
    elif name == "settings":
        check(rows[687][923] == BADGE_FILL and rows[687][1049] == CROSS_MARK and rows[687][1163] == BADGE_FILL,
              "launcher_settings.bmp: no DEFAULT, SELECT and BACK badges at (923, 687), (1049, 687) and (1163, 687): "
              "%s %s %s" % (rows[687][923], rows[687][1049], rows[687][1163]))
        check(rows[121][108] == CYAN, "launcher_settings.bmp: the DISPLAY tab is not selected: %s" % (rows[121][108],))
    else:
        check(rows[687][1049] == CROSS_MARK and rows[687][1163] == BADGE_FILL,
              "launcher_%s.bmp: no SELECT and BACK badges at (1049, 687) and (1163, 687): %s %s"
              % (name, rows[687][1049], rows[687][1163]))


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def window_of(display, pid):
    out = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "Velloran Launcher"],
                         env=environment(display, {}), capture_output=True, text=True)
    ids = out.stdout.split()
    if not ids:
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[-1]], env=environment(display, {}),
                              capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    return ids[-1], int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def player_start(kv2, image, display, expected):
    folder = tempfile.mkdtemp(prefix="launcher_window_")
    try:
        program = os.path.join(folder, "kv2")
        shutil.copy2(kv2, program)
        shutil.copy2(image, os.path.join(folder, "test.iso"))
        with open(os.path.join(folder, "pc_settings.ini"), "w") as f:
            f.write("disc=test.iso\n")
        dumps = os.path.join(folder, "dumps")
        os.mkdir(dumps)
        env = environment(display, {"ZO2ZORI_LAUNCHER_DUMP": dumps, "HOME": folder})
        process = subprocess.Popen([program, "--launcher"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            files = [os.path.join(dumps, "launcher_%s.bmp" % s) for s in SCREENS]
            written = wait_for(lambda: all(os.path.exists(f) and os.path.getsize(f) == DUMP_SIZE for f in files), 60)
            if not check(written, "the five screen dumps did not appear: %s" % sorted(os.listdir(dumps))):
                return
            check(process.poll() is None, "the launcher ended after its dumps")
            dump_rows = None
            for name, path in zip(SCREENS, files):
                width, height, rows, fields = backdrop_model.read_bmp(path)
                check((fields["size"], fields["offset"], fields["header"], fields["width"], fields["height"],
                       fields["image"]) == (3686454, 54, 40, 1280, -720, 3686400),
                      "launcher_%s.bmp: header %s" % (name, fields))
                against_model("launcher_%s.bmp" % name, rows, expected, settings_drawn if name == "settings" else None)
                footer(name, rows)
                if name == "title":
                    dump_rows = rows
            found = window_of(display, process.pid)
            if not check(found is not None, "no window named Velloran Launcher"):
                return
            window, x, y, w, h = found
            check((w, h) == (1280, 720), "the window is %dx%d" % (w, h))
            time.sleep(0.5)
            shot = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True).stdout
            width, height, root = read_xwd(shot)
            rows = crop(root, x, y, 1280, 720)
            if not check(len(rows) == 720 and all(len(r) == 1280 for r in rows), "the window lies off the screen"):
                return
            against_model("the screenshot", rows, expected)
            same = sum(1 for a, b in zip(rows, dump_rows) for p, q in zip(a, b) if p == q)
            check(same >= 0.6 * 1280 * 720, "the screenshot and the title dump agree in only %d pixels" % same)
            print("the screenshot at (%d, %d) agrees with the title dump in %d of %d pixels" % (x, y, same, 1280 * 720))
            # EXIT (the sixth title item: x 52 to 432, y 484 to 544) by a click.
            subprocess.run(["xdotool", "mousemove", str(x + 242), str(y + 514)], env=env, check=True)
            time.sleep(0.3)
            subprocess.run(["xdotool", "click", "1"], env=env, check=True)
            ended = wait_for(lambda: process.poll() is not None, 30)
            if check(ended, "a click on EXIT did not end the program"):
                check(process.returncode == 0, "EXIT: status %s" % process.returncode)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        log = open(os.path.join(folder, "kv2.log"), errors="replace").read()
        check("[port] disc candidate %s" % os.path.join(folder, "test.iso") in log, "the log names no disc: " + log)
        check("[host] entry" not in log and "=== host report ===" not in log, "the game started: " + log)
        check("[port] the launcher's title screen is not drawn yet" in log, "the log does not say what is missing")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scripted_exit(kv2, image, display):
    folder = tempfile.mkdtemp(prefix="launcher_keys_")
    try:
        program = os.path.join(folder, "kv2")
        shutil.copy2(kv2, program)
        shutil.copy2(image, os.path.join(folder, "test.iso"))
        p = subprocess.run([program, "--launcher", "--window", "--disc", "test.iso", "--key", "up@0", "--key", "enter@0"],
                           cwd=folder, env=environment(display, {"HOME": folder}), stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
        out = p.stdout.decode(errors="replace") + p.stderr.decode(errors="replace")
        check(p.returncode == 0, "--key EXIT: status %d\n%s" % (p.returncode, out))
        check("[host] entry" not in out and "=== host report ===" not in out, "--key EXIT started the game:\n" + out)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv2", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--xvfb-state", required=True)
    parser.add_argument("--boot-sha256", default="")
    args = parser.parse_args()
    display = display_of(args.xvfb_state)
    if display is None:
        missing("no Xvfb runs (%s is missing; the ctest fixture xvfb starts it)" % args.xvfb_state)
    for tool, package in (("xdotool", "xdotool"), ("xwd", "x11-apps")):
        if shutil.which(tool) is None:
            missing("%s is not installed (package %s)" % (tool, package))
    image = os.path.join(args.fixtures, "disc", "test.iso")
    if not os.path.exists(image):
        missing("the fixture disc/test.iso was not built")
    expected = backdrop_model.model(1280, 720)
    player_start(args.kv2, image, display, expected)
    if args.boot_sha256:
        print("NOTE the --key run is left out: this build expects the boot executable %s, which the fixture disc "
              "does not carry" % args.boot_sha256)
    else:
        scripted_exit(args.kv2, image, display)
    for line in FAILURES:
        print("FAIL " + line)
    if not FAILURES:
        print("launcher_window: every check holds")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

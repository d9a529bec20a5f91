#!/usr/bin/env python3
"""The launcher of the real program in a real window on the run's Xvfb (Python standard library,
xdotool and xwd).

    launcher_window.py --kv2 PROGRAM --fixtures DIR --xvfb-state FILE [--boot-sha256 DIGEST]

Runs of the program, each copied into a temporary folder of its own (never run where it was built:
it writes its settings and log beside itself):

- the player's start (kv2 --launcher) with ZO2ZORI_LAUNCHER_DUMP set, in four states of the disc
  and the custom texture folder made beside it: no disc and no folder; another game's disc and an
  empty folder; the fixture disc verified with one texture file named in capitals; verified again,
  the built-in upscaler off, with several files. The five screen dumps appear, each a top-down
  32-bit BMP of 1280 x 720 read by an independent parser; they agree with the backdrop's model
  (backdrop_model.py) wherever no ray, ring or screen drawing lies; the four screens other than
  SYSTEM end with the footer, its key hints where the layout puts them; the SYSTEM screen shows the
  settings screen (its DISPLAY tab selected, its own footer with the DEFAULT, SELECT and BACK
  badges); the title, setup, mods and update screens show the state's colours where the layout puts them
  (the status value and dot, SORTIE's label, the PARTS badge, the check rows' dots, the pack
  folder's square, the upscaler's switch, the update screen before any check with its status dots
  and CHECK NOW in the primary style). In the first verified state an xwd screenshot of the
  window agrees with the model and the title dump, and a click on EXIT ends the program with status
  0 without starting the game;
- a direct run with --launcher --window --disc and the keys scripted by --key (Up and Enter held
  from the start: SORTIE's cursor moves up onto EXIT, which Enter takes): status 0, no game. The
  cursor starts on SORTIE only while the fixture disc passes the check, that is in a build that
  expects no particular boot executable (--boot-sha256 empty); a build that names the release's
  digest leaves this run out and says so, and its verified states are checked as another game's
  disc would be.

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
from window_kit import FAILURES, check, display_of, missing  # noqa: E402

SCREENS = ("title", "setup", "mods", "settings", "update")
DUMP_SIZE = 54 + 1280 * 720 * 4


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


def title_drawn(x, y):
    """Whether the title screen draws over pixel (x, y): the emblem and name, the six items, the
    patch, the two panels, the band and the footer."""
    return ((y < 110 and 36 <= x < 700) or (52 <= x < 434 and 143 <= y < 546) or (714 <= x < 1010 and 102 <= y < 398)
            or (519 <= x < 1206 and 417 <= y < 610) or (36 <= x < 1244 and (622 <= y < 660 or 672 <= y < 702)))


def detail_drawn(x, y):
    """Whether the setup or mods screen draws over pixel (x, y): the header strip, the left column,
    the right panel, the band and the footer."""
    if y < 18 or y >= 702 or x < 36 or x >= 1244:
        return False
    return y < 72 or (96 <= y < 420 and x < 412) or (96 <= y < 609 and x >= 449) or 622 <= y < 660 or y >= 672


def update_drawn(x, y):
    """Whether the update screen draws over pixel (x, y): the detail page, its left column longer
    by the repository and package lines."""
    return detail_drawn(x, y) or (36 <= x < 412 and 96 <= y < 470)


DRAWN = {"title": title_drawn, "setup": detail_drawn, "mods": detail_drawn, "settings": settings_drawn,
         "update": update_drawn}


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
        check(rows[687][1145] == CROSS_MARK,
              "launcher_title.bmp: no SELECT badge at (1145, 687): %s" % (rows[687][1145],))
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


WHITE, MUTE, AMBER, OK, MARS = (255, 255, 255), (127, 163, 181), (255, 210, 58), (76, 255, 138), (255, 106, 47)
DIM, CYAN, SLATE = (95, 122, 138), (95, 224, 255), (51, 84, 102)


def any_of(rows, colour, x0, x1, y0, y1):
    return any(rows[y][x] == colour for y in range(y0, y1) for x in range(x0, x1))


def check_screens(state, dumps):
    """The state's colours where the title, setup, mods and update screens' layout puts them."""
    title, setup, mods = dumps["title"], dumps["setup"], dumps["mods"]
    disc = state["disc"]
    word = {"none": AMBER, "wrong": MARS, "bad": MARS, "verified": OK}[disc]
    name = "%s: " % state["name"]
    # The DISC IMAGE value (right-aligned at 850 in rows 466-494) and the status dot at (908, 456).
    check(any_of(title, word, 760, 850, 466, 494), name + "no DISC IMAGE value in %s" % (word,))
    dot = OK if disc == "verified" else MARS
    check(title[456][908] == dot and title[465][917] == dot, name + "the status dot is %s" % (title[460][912],))
    # SORTIE's label (x 112, rows 151-177): dim until the disc is verified, then white (selected).
    check(any_of(title, WHITE if disc == "verified" else DIM, 112, 240, 151, 177), name + "SORTIE's label")
    # The PARTS badge's frame: its top and bottom rows (144 + 136 + 19 and 21 below) end at x 413.
    badge = state["badge"]
    check(title[299][405] == badge and title[320][405] == badge,
          name + "the PARTS badge's frame is %s, not %s" % (title[299][405], badge))
    # The check rows' dots at (480, top + 16): the image, the boot executable, the region.
    want = {"none": (None, None, None), "wrong": (OK, MARS, None), "bad": (OK, OK, None),
            "verified": (OK, OK, None)}[disc]
    for top, colour in zip((208, 254, 300), want):
        d = top + 16
        if colour is None:
            check(setup[d][480] == MUTE and setup[d + 6][486] != MUTE, name + "the dot at %d is not hollow" % top)
        else:
            check(setup[d][480] == colour and setup[d + 6][486] == colour,
                  name + "the dot at %d is %s, not %s" % (top, setup[d + 6][486], colour))
    # SORTIE's button, brick to orange, only with the disc verified.
    sortie = any(p[0] >= 196 and p[1] >= 59 and p[2] <= 47 for row in setup[548:578] for p in row[1100:1200])
    check(sortie == (disc == "verified"), name + "SORTIE's button shown: %s" % sortie)
    # The pack folder's square at (480, 444): green when the folder exists, else hollow.
    if state["folder"]:
        check(mods[444][480] == OK and mods[450][486] == OK, name + "the folder's square is %s" % (mods[450][486],))
    else:
        check(mods[444][480] == MUTE and mods[450][486] != OK, name + "the folder's square is not hollow")
    # The upscaler's knob: right in cyan when on, left in slate when off.
    knob = (515, CYAN) if state["hd"] else (495, SLATE)
    check(mods[179][knob[0]] == knob[1], name + "the upscaler's knob is %s" % (mods[179][knob[0]],))
    # The update screen before any check (dumps start none): the installed version's green dot,
    # hollow dots for the release and the package, CHECK NOW in brick to orange beside OPEN
    # RELEASES in teal, no progress bar.
    update = dumps["update"]
    check(update[170][486] == OK, name + "the installed version's dot is %s" % (update[170][486],))
    for top in (194, 240):
        check(update[top + 16][480] == MUTE and update[top + 22][486] != MUTE,
              name + "the update row at %d is not hollow" % top)
    brick = sum(1 for row in update[548:578] for p in row[834:1000] if p[0] >= 196 and 59 <= p[1] <= 106 and p[2] <= 47)
    check(brick > 3000, name + "CHECK NOW is not in brick and orange (%d pixels)" % brick)
    check(not any(p[0] >= 196 and p[2] <= 47 for row in update[548:578] for p in row[1030:1210]),
          name + "OPEN RELEASES is not in the secondary style")
    check(not any(update[414][x] == (63, 180, 255) for x in range(478, 1216)), name + "a progress bar is drawn")


def dump_run(kv2, display, expected, state, keep_running=None):
    """One player's start in a state; its dumps read and checked. keep_running(process, folder, env)
    runs before the program is stopped."""
    folder = tempfile.mkdtemp(prefix="launcher_window_")
    try:
        program = os.path.join(folder, "kv2")
        shutil.copy2(kv2, program)
        settings = state["settings"]
        if state["image"] is not None:
            shutil.copy2(state["image"], os.path.join(folder, os.path.basename(state["image"])))
            settings = "disc=%s\n" % os.path.basename(state["image"]) + settings
        with open(os.path.join(folder, "pc_settings.ini"), "w") as f:
            f.write(settings)
        if state["folder"]:
            pack = os.path.join(folder, "texture pack")
            os.makedirs(os.path.join(pack, "sub"))
            for name in state["files"]:
                open(os.path.join(pack, name), "w").close()
        dumps = os.path.join(folder, "dumps")
        os.mkdir(dumps)
        env = environment(display, {"ZO2ZORI_LAUNCHER_DUMP": dumps, "HOME": folder})
        # The pointer off the window, so that it selects no item.
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=env, check=True)
        process = subprocess.Popen([program, "--launcher"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            files = [os.path.join(dumps, "launcher_%s.bmp" % s) for s in SCREENS]
            written = wait_for(lambda: all(os.path.exists(f) and os.path.getsize(f) == DUMP_SIZE for f in files), 60)
            if not check(written, "%s: the five screen dumps did not appear: %s" % (state["name"], os.listdir(dumps))):
                return
            check(process.poll() is None, "the launcher ended after its dumps")
            read = {}
            for name, path in zip(SCREENS, files):
                width, height, rows, fields = backdrop_model.read_bmp(path)
                check((fields["size"], fields["offset"], fields["header"], fields["width"], fields["height"],
                       fields["image"]) == (3686454, 54, 40, 1280, -720, 3686400),
                      "launcher_%s.bmp: header %s" % (name, fields))
                read[name] = rows
                against_model("%s: launcher_%s.bmp" % (state["name"], name), rows, expected, DRAWN.get(name))
                footer(name, rows)
            check_screens(state, read)
            if keep_running is not None:
                keep_running(process, folder, env, read["title"])
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        log = open(os.path.join(folder, "kv2.log"), errors="replace").read()
        if state["image"] is not None:
            check("[port] disc candidate %s" % os.path.join(folder, os.path.basename(state["image"])) in log,
                  "the log names no disc: " + log)
        check("[host] entry" not in log and "=== host report ===" not in log, "the game started: " + log)
        check("not drawn yet" not in log and "not built" not in log, "the log names a part missing: " + log)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def screenshot_and_exit(display, expected):
    def run(process, folder, env, dump_rows):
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
        against_model("the screenshot", rows, expected, title_drawn)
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
    return run


def scripted_exit(kv2, image, display):
    folder = tempfile.mkdtemp(prefix="launcher_keys_")
    try:
        program = os.path.join(folder, "kv2")
        shutil.copy2(kv2, program)
        shutil.copy2(image, os.path.join(folder, "test.iso"))
        p = subprocess.run([program, "--launcher", "--window", "--disc", "test.iso",
                            "--key", "up@0", "--key", "enter@0"],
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
    other = os.path.join(args.fixtures, "disc", "sles.iso")
    for path in (image, other):
        if not os.path.exists(path):
            missing("the fixture disc/%s was not built" % os.path.basename(path))
    expected = backdrop_model.model(1280, 720)
    # A build that expects the release's boot executable finds the fixture disc another game's.
    ours = "bad" if args.boot_sha256 else "verified"
    states = [
        dict(name="no disc, no folder", image=None, settings="", folder=False, files=[], disc="none", hd=True,
             badge=MARS),
        dict(name="another game, an empty folder", image=other, settings="hd_textures=off\n", folder=True, files=[],
             disc="wrong", hd=False, badge=MUTE),
        dict(name="verified, one file", image=image, settings="", folder=True, files=["A.PNG"], disc=ours, hd=True,
             badge=MARS),
        dict(name="verified, the upscaler off, several files", image=image, settings="hd_textures=off\n", folder=True,
             files=["a.png", "B.PNG", "sub/c.DDS", "d.txt"], disc=ours, hd=False, badge=MARS),
    ]
    for state in states:
        dump_run(args.kv2, display, expected, state,
                 screenshot_and_exit(display, expected) if state["name"] == "verified, one file" else None)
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

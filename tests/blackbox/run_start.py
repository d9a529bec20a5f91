#!/usr/bin/env python3
"""The player's start of the test game (or the program), run from a temporary folder as a player
would: the program copied into an empty folder, started with no arguments.

    run_start.py CASE PROGRAM [FIXTURE_DIR]

Cases:
  game-start   the program and test.iso (plus a disc of another game) in one folder: the game
               starts from the image beside it, the log and the settings file appear, a second
               start moves the log aside, a relative "disc" setting resolves under the program's
               folder from any current folder
  no-disc      no image and no chooser: status 0 and no log
  settings-saves  saves of the settings file at the start: under a file-size limit (the signal
               at its default) the start goes on, the failure is said on the terminal and in the
               log, the old file stays byte for byte and no temporary file is left, and the
               terminal hears that the log, cut at the limit, is incomplete; through a symbolic
               link the file it leads to is saved and the link stays; a settings file larger than
               any is refused, on the terminal and in the log, and left as it is
  refused-beside  images beside the game that the start refuses (one whose root directory claims
               4 GiB, one of another game): the box (the terminal without a display) names each
               with its reason; with an image chosen then, the log names them too, and so does
               the launcher road's log
  card-in-use  the memory card folder locked by another program (this script), on its lock file
               (exclusive, as earlier versions lock it) or on the folder itself (shared): the
               player's start on either road stops with status 75, says so in the log (after the
               other program's lines, whose log stays where it is) and on the terminal (the box
               without a display) and writes nothing else; a direct run on the card stops
               before its report; once the locks are gone the game starts, the scratch file a
               killed save left in the card is gone and a player's .kv2-save-backup is not
  launcher-fails  the launcher road without a launcher or a disc: the run's status and the line
               that points to the log, in the log and on the terminal; under a file-size limit
               the line says that the log is incomplete
  unwritable-home  the launcher road failing under an AppImage with a home where nothing can be
               made: the messages stay on standard error, and the last line says so instead of
               naming a log that was never created
  appimage     under an AppImage the settings and the log live in XDG_DATA_HOME/<folder>, and the
               image is found beside the AppImage
  appimage-no-disc  the same without an image: status 0, the data folder made, no log

Exit status 0 when every check holds, 1 when one does not (a fixture image the disc image reader
cannot open is one).
"""

import fcntl
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def read(path):
    try:
        with open(path, "r", errors="replace") as f:
            return f.read()
    except OSError:
        return None


def player_env(extra=None, path_dir=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "APPIMAGE", "APPDIR", "XDG_DATA_HOME")}
    env["PATH"] = path_dir  # no zenity, no kdialog
    env["ZO2ZORI_NO_LAUNCHER"] = "1"
    env.update(extra or {})
    return env


def start(program, env, cwd="/", args=(), file_limit=None):
    def limit():
        # As a shell's "ulimit -f" leaves it: the limit, and the signal at its default.
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))
    p = subprocess.run([program] + list(args), cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
                       preexec_fn=limit if file_limit is not None else None)
    return p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace")


def copy_program(program, folder):
    target = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, target)
    return target


def disc_reader_ready(program, iso, empty):
    code, out, err = start(program, player_env(path_dir=empty),
                           args=["--disc", iso, "--virtual-time", "--timeout", "20"])
    return "stopped: cannot open the disc image" not in out


def program_beside_disc(program, fixtures, tmp):
    """A copy of the program in tmp/game with the test disc beside it, and an empty folder
    tmp/empty for PATH: (empty, folder, exe, iso, stem, log), or None (said) when the disc image
    reader cannot open the image."""
    empty = os.path.join(tmp, "empty")
    folder = os.path.join(tmp, "game")
    os.makedirs(empty)
    os.makedirs(folder)
    exe = copy_program(program, folder)
    iso = os.path.join(folder, "test.iso")
    shutil.copy(os.path.join(fixtures, "run", "test.iso"), iso)
    if not disc_reader_ready(exe, iso, empty):
        check(False, "the disc image reader cannot open the fixture image %s" % iso)
        return None
    stem = os.path.basename(exe)
    return empty, folder, exe, iso, stem, os.path.join(folder, stem + ".log")


def game_start(program, fixtures, tmp):
    beside = program_beside_disc(program, fixtures, tmp)
    if beside is None:
        return 1
    empty, folder, exe, iso, stem, log = beside
    shutil.copy(os.path.join(fixtures, "run", "other.iso"), os.path.join(folder, "another game.iso"))
    prev = os.path.join(folder, stem + ".prev.log")
    settings = os.path.join(folder, "pc_settings.ini")

    # Only another game's disc, named by the setting: a warning, no chooser, no run, no log.
    refused = os.path.join(tmp, "refused")
    os.makedirs(refused)
    refused_exe = copy_program(program, refused)
    other = os.path.join(refused, "other.iso")
    shutil.copy(os.path.join(fixtures, "run", "other.iso"), other)
    with open(os.path.join(refused, "pc_settings.ini"), "w") as f:
        f.write("disc=other.iso\n")
    code, out, err = start(refused_exe, player_env(path_dir=empty))
    check(code == 0, "refused disc: status %d, not 0" % code)
    check("This disc image cannot be used for zo2zori test game (TEST-00000) (KRVX_319.07):\n" in err,
          "refused disc: no warning: %r" % err)
    check(err.count("\n\n%s" % other) == 1, "refused disc: the warning does not end with the image's path")
    check("Put an image of your zo2zori test game (TEST-00000) disc" in err,
          "refused disc: no word of where to put one")
    check(not os.path.exists(os.path.join(refused, stem + ".log")), "refused disc: a log was made")

    code, out, err = start(exe, player_env(path_dir=empty))
    check(code == 0, "first start: status %d, not 0" % code)
    check(out == "" and err == "", "first start: output outside the log: %r %r" % (out, err))
    text = read(log)
    check(text is not None, "no %s after the first start" % log)
    text = text or ""
    for line in ("[port] disc %s\n" % iso, "[port] zo2zori test game, version 0.0\n",
                 "[vu] the JIT keeps compiled programs in at most 32 MiB (24 MiB of code, 8 MiB of records); when "
                 "that is full it starts afresh\n",
                 "\n=== host report ===\nthe guest exited with code 0\n", "[host] entry 0x00100008 entry\n",
                 "threads:\n"):
        check(line in text, "the log lacks %r" % line)
    check("another game" not in text, "the other game's disc was mentioned in the log")
    check(("disc=%s\n" % iso) in (read(settings) or ""), "pc_settings.ini lacks disc=%s" % iso)
    check(not os.path.exists(prev), "a previous log after the first start")

    code, out, err = start(exe, player_env(path_dir=empty), cwd=empty)
    check(code == 0, "second start: status %d" % code)
    check(read(prev) == text, "the second start did not move the first log to %s" % prev)
    check("[port] disc %s\n" % iso in (read(log) or ""), "the second log lacks the disc line")

    # A relative setting lies under the program's folder, whatever the current folder.
    with open(settings, "w") as f:
        f.write("disc=sub/../test.iso\n")
    code, out, err = start(exe, player_env(path_dir=empty), cwd=empty)
    check(code == 0, "relative setting: status %d" % code)
    check("[port] disc %s\n" % iso in (read(log) or ""), "relative setting: the log lacks the resolved disc")
    check(("disc=%s\n" % iso) in (read(settings) or ""), "relative setting: not rewritten to the resolved path")
    return 0


def settings_saves(program, fixtures, tmp):
    beside = program_beside_disc(program, fixtures, tmp)
    if beside is None:
        return 1
    empty, folder, exe, iso, stem, log = beside
    settings = os.path.join(folder, "pc_settings.ini")
    failure = "[settings] cannot write %s\n" % settings

    # The start saves the disc it found into a file larger than the limit.
    old = "# kept\nlong=%s\nvsync=on\n" % ("x" * 3000)
    with open(settings, "w") as f:
        f.write(old)
    code, out, err = start(exe, player_env(path_dir=empty), file_limit=2048)
    check(code == 0, "under a file-size limit: status %d, not 0 (stderr %r)" % (code, err[-300:]))
    # The log, cut at the limit too, says so once the run has ended.
    incomplete = "The log %s is incomplete: it reached the largest file size allowed.\n" % log
    check(err == failure + incomplete,
          "under a file-size limit: the terminal got %r, not the failed save and the incomplete log" % err[-300:])
    check(os.path.getsize(log) == 2048, "under a file-size limit: the log has %d bytes" % os.path.getsize(log))
    check(failure in (read(log) or ""), "under a file-size limit: the log lacks %r" % failure)
    check("[port] disc %s\n" % iso in (read(log) or ""), "under a file-size limit: the game did not start")
    check(read(settings) == old, "under a file-size limit: the old settings file changed")
    left = sorted(n for n in os.listdir(folder) if "pc_settings.ini" in n and n != "pc_settings.ini")
    check(left == [], "under a file-size limit: files left beside the settings: %s" % left)

    # The settings file a link leads to (in another folder) gets the save; the link stays.
    chosen = os.path.join(tmp, "chosen")
    os.makedirs(chosen)
    target = os.path.join(chosen, "zo2.ini")
    with open(target, "w") as f:
        f.write("vsync=on\n")
    os.remove(settings)
    os.symlink(os.path.join("..", "chosen", "zo2.ini"), settings)
    code, out, err = start(exe, player_env(path_dir=empty))
    check(code == 0 and err == "", "through a link: status %d, stderr %r" % (code, err[-300:]))
    check(os.path.islink(settings) and os.readlink(settings) == os.path.join("..", "chosen", "zo2.ini"),
          "through a link: the link was replaced")
    check(("disc=%s\n" % iso) in (read(target) or "") and "vsync=on\n" in (read(target) or ""),
          "through a link: the linked file lacks the saved disc: %r" % read(target))
    check(sorted(os.listdir(chosen)) == ["zo2.ini"], "through a link: files beside the linked file: %s"
          % sorted(os.listdir(chosen)))

    # A settings file larger than any (sparse): said on the terminal before the log opens, and
    # at the log's start, once (the run loads the file again); the file stays as it is.
    os.remove(settings)
    with open(settings, "w") as f:
        f.write("vsync=on\n")
    os.truncate(settings, 5 << 20)
    refused = ("[settings] %s is larger than any settings file (4 MiB at most): it is neither read nor written\n"
               % settings)
    code, out, err = start(exe, player_env(path_dir=empty))
    check(code == 0, "too large: status %d, not 0 (stderr %r)" % (code, err[-300:]))
    check(err == refused, "too large: the terminal got %r" % err[-300:])
    check((read(log) or "").startswith(refused) and (read(log) or "").count(refused) == 1,
          "too large: the log does not start with %r, once: %r" % (refused, (read(log) or "")[:600]))
    check("[port] disc %s\n" % iso in (read(log) or ""), "too large: the game did not start")
    check(os.path.getsize(settings) == 5 << 20, "too large: the settings file changed")
    return 0


def claiming_image(source, target):
    """A copy of the image whose root directory claims 4 GiB - 1 bytes (both records that give its
    size), sparse, as large as 4.5 GiB, so that the claim fits in the image."""
    with open(source, "rb") as f:
        image = bytearray(f.read())

    def put(at, value):  # both-endian
        image[at:at + 4] = value.to_bytes(4, "little")
        image[at + 4:at + 8] = value.to_bytes(4, "big")
    root_record = 16 * 2048 + 156
    extent = int.from_bytes(image[root_record + 2:root_record + 6], "little")
    put(root_record + 10, 0xFFFFFFFF)
    put(extent * 2048 + 10, 0xFFFFFFFF)  # its "." record
    with open(target, "wb") as f:
        f.write(image)
    os.truncate(target, 4608 << 20)


def refused_beside(program, fixtures, tmp):
    empty = os.path.join(tmp, "empty")
    folder = os.path.join(tmp, "game")
    tools = os.path.join(tmp, "tools")
    for d in (empty, folder, tools):
        os.makedirs(d)
    exe = copy_program(program, folder)
    stem = os.path.basename(exe)
    log = os.path.join(folder, stem + ".log")
    good = os.path.join(tmp, "elsewhere", "test.iso")
    os.makedirs(os.path.dirname(good))
    shutil.copy(os.path.join(fixtures, "run", "test.iso"), good)
    if not disc_reader_ready(exe, good, empty):
        check(False, "the disc image reader cannot open the fixture image %s" % good)
        return 1
    claiming = os.path.join(folder, "claiming.iso")
    claiming_image(good, claiming)
    other = os.path.join(folder, "another game.iso")
    shutil.copy(os.path.join(fixtures, "run", "other.iso"), other)
    game = "zo2zori test game (TEST-00000)"
    # Each image with its reason (the other game's disc carries a boot file of the same name).
    reasons = ((claiming, re.escape("root directory is 4294967295 bytes, larger than any real one (4 MiB at most)")),
               (other, re.escape("KRVX_319.07 checksum mismatch (bad dump or unsupported revision; got ") +
                "[0-9a-f]{12}" + re.escape("...)")))
    blocks = [re.escape("This disc image cannot be used for %s (KRVX_319.07):\n" % game) + why
              + re.escape("\n\n" + path) for path, why in reasons]
    lines = [re.escape("[port] refused disc image %s: " % path) + why + "\n" for path, why in reasons]

    def names_each(patterns, text):
        return all(re.search(p, text) for p in patterns)

    # No chooser: the box names both images with their reasons, then says where to put one.
    code, out, err = start(exe, player_env(path_dir=empty))
    check(code == 0, "no chooser: status %d, not 0 (stderr %r)" % (code, err[-300:]))
    check(err.startswith("[port] %s: This disc image cannot be used" % game) and names_each(blocks, err),
          "no chooser: the box does not name each image with its reason: %r" % err[-800:])
    check("Put an image of your %s disc" % game in err, "no chooser: no word of where to put one")
    check(not os.path.exists(log), "no chooser: a log was made")

    # A chooser that answers the good image: the game starts, and the log names the refused ones.
    # zenity shows the box too (SDL asks it when no display opens): what it was asked is kept.
    asked = os.path.join(tmp, "zenity.args")
    with open(os.path.join(tools, "zenity"), "w") as f:
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%%s\\n' \"$a\"; done >> '%s'\n"
                "[ \"$1\" = --file-selection ] && printf '%%s\\n' '%s'\nexit 0\n" % (asked, good))
    os.chmod(os.path.join(tools, "zenity"), 0o755)
    code, out, err = start(exe, player_env(path_dir=tools))
    text = read(log) or ""
    check(code == 0, "chosen: status %d, not 0 (stderr %r)" % (code, err[-300:]))
    shown = err + (read(asked) or "")
    check(names_each(blocks, shown), "chosen: the box does not name each image: %r" % shown[-800:])
    check(names_each(lines, text), "chosen: the log does not name each refused image: %r" % text[:800])
    check("[port] disc %s\n" % good in text, "chosen: the game did not start from %s" % good)

    # The launcher road finds no image it takes: its log names the refused ones.
    os.remove(os.path.join(folder, "pc_settings.ini"))
    code, out, err = start(exe, player_env(path_dir=empty), args=["--launcher"])
    text = read(log) or ""
    check(names_each(lines, text), "launcher road: the log does not name each refused image: %r" % text[:800])
    check("[port] disc candidate" not in text, "launcher road: a disc candidate: %r" % text[:800])
    return 0


def tree(folder, leave_out=()):
    """Every entry under folder with its kind, size and modification time."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            if os.path.relpath(path, folder) in leave_out:
                continue
            info = os.lstat(path)
            entries[os.path.relpath(path, folder)] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return entries


def card_in_use(program, fixtures, tmp):
    beside = program_beside_disc(program, fixtures, tmp)
    if beside is None:
        return 1
    empty, folder, exe, iso, stem, log = beside
    memcard = os.path.join(folder, "memcard")
    leftover = os.path.join(memcard, "SAVE", ".DATA.kv2-tmp-Ab12Cd")
    backup = os.path.join(memcard, "SAVE", ".kv2-save-backup")
    os.makedirs(os.path.dirname(leftover))
    for path in (leftover, backup):
        with open(path, "w") as f:
            f.write("half a save" if path == leftover else "the player's backup")
    lock_path = os.path.join(memcard, ".kv2-lock")
    in_use = "the memory card folder %s is in use by another program" % memcard
    box = ("[port] zo2zori test game (TEST-00000): The memory card folder is in use by another copy of the game, "
           "which may still be running:\n\n%s\n\nClose it, then start the game again.\n" % memcard)
    # The log of the program that has the card stays where it is, whole: the second one's line
    # goes after its lines.
    first_lines = "[port] the lines of the program that has the card\n"
    with open(log, "w") as f:
        f.write(first_lines)
    # The holders: an earlier version's lock on the lock file, and a shared lock on the folder
    # itself (which the program must not share).
    holders = (("the lock file, exclusive", os.open(lock_path, os.O_RDWR | os.O_CREAT, 0o644), fcntl.LOCK_EX,
                "%s (%s is locked)" % (in_use, lock_path)),
               ("the folder, shared", os.open(memcard, os.O_RDONLY | os.O_DIRECTORY), fcntl.LOCK_SH,
                "%s (the folder is locked)" % in_use))
    before = tree(folder, leave_out=(stem + ".log", stem + ".prev.log"))
    for holder_name, holder, operation, why in holders:
        fcntl.flock(holder, operation | fcntl.LOCK_NB)
        for road, args in (("game", []), ("launcher", ["--launcher"])):
            what = "%s, %s road, card in use" % (holder_name, road)
            code, out, err = start(exe, player_env(path_dir=empty), args=args)
            check(code == 75, "%s: status %d, not 75 (stderr %r)" % (what, code, err[-300:]))
            check(err == box, "%s: the terminal got %r" % (what, err[-400:]))
            check("[port] %s: the game did not start\n" % why in (read(log) or ""),
                  "%s: the log lacks the reason: %r" % (what, read(log)))
            check((read(log) or "").startswith(first_lines)
                  and not os.path.exists(os.path.join(folder, stem + ".prev.log")),
                  "%s: the other program's log was moved or cut: %r" % (what, read(log)))
            after = tree(folder, leave_out=(stem + ".log", stem + ".prev.log"))
            check(after == before, "%s: files changed: %s" % (what, sorted(set(after.items()) ^ set(before.items()))))
        code, out, err = start(exe, player_env(path_dir=empty),
                               args=["--disc", iso, "--memcard", memcard, "--virtual-time"])
        check(code == 75, "%s, direct run, card in use: status %d, not 75" % (holder_name, code))
        check(out == "", "%s, direct run, card in use: a report: %r" % (holder_name, out[:300]))
        check("%s: this run stops before it reads or writes anything\n" % why in err,
              "%s, direct run, card in use: stderr %r" % (holder_name, err[-300:]))
        check(tree(folder, leave_out=(stem + ".log", stem + ".prev.log")) == before,
              "%s, direct run, card in use: files changed" % holder_name)
        os.close(holder)

    code, out, err = start(exe, player_env(path_dir=empty))
    check(code == 0, "card free again: status %d, not 0" % code)
    check("[port] disc %s\n" % iso in (read(log) or ""), "card free again: the game did not start")
    check(not os.path.exists(leftover), "card free again: the killed save's scratch file is still there")
    check(read(backup) == "the player's backup", "card free again: the player's .kv2-save-backup went")
    check(sorted(os.listdir(memcard)) == [".kv2-lock", "SAVE"],
          "card free again: the card holds %s" % os.listdir(memcard))
    return 0


def no_disc(program, fixtures, tmp):
    empty = os.path.join(tmp, "empty")
    folder = os.path.join(tmp, "game")
    os.makedirs(empty)
    os.makedirs(folder)
    exe = copy_program(program, folder)
    for env in (player_env(path_dir=empty), player_env({"ZO2ZORI_NO_LAUNCHER": "0"}, path_dir=empty)):
        code, out, err = start(exe, env)
        check(code == 0, "status %d, not 0 (stderr %r)" % (code, err))
        check(sorted(os.listdir(folder)) == [os.path.basename(exe)],
              "files were made beside the program: %s" % sorted(os.listdir(folder)))
        check("Put an image of your" in err, "no word of where to put the image: %r" % err)
    return 0


def launcher_fails(program, fixtures, tmp):
    empty = os.path.join(tmp, "empty")
    folder = os.path.join(tmp, "game")
    os.makedirs(empty)
    os.makedirs(folder)
    exe = copy_program(program, folder)
    code, out, err = start(exe, player_env(path_dir=empty), args=["--launcher"])
    stem = os.path.basename(exe)
    text = read(os.path.join(folder, stem + ".log")) or ""
    check(code == 64, "status %d, not 64" % code)
    line = "The game stopped because of an error. What happened is in %s.log, beside the game.\n" % stem
    check(text.endswith(line), "the log does not end with the pointer to it: %r" % text[-200:])
    check("usage: %s " % exe in text, "the log lacks the usage")
    # The player reads the terminal the game was started from, not the log: the line is there too
    # (and only it; the box it also goes in cannot open without a display).
    check(err == line, "the terminal got %r, not the pointer to the log alone" % err[-300:])

    # A log cut short by a file-size limit: the pointer to it says that it is incomplete.
    code, out, err = start(exe, player_env(path_dir=empty), args=["--launcher"], file_limit=256)
    check(code == 64, "under a file-size limit: status %d, not 64" % code)
    check(err == "The game stopped because of an error. What happened is in %s.log, beside the game, but the log "
                 "is incomplete: it reached the largest file size allowed.\n" % stem,
          "under a file-size limit: the terminal got %r" % err[-300:])
    return 0


def unwritable_home(program, fixtures, tmp):
    empty = os.path.join(tmp, "empty")
    prog = os.path.join(tmp, "prog")
    for d in (empty, prog):
        os.makedirs(d)
    exe = copy_program(program, prog)
    # A regular file where the home's folders would go: nothing can be made under it, by root too.
    blocker = os.path.join(tmp, "home-file")
    with open(blocker, "w") as f:
        f.write("not a folder\n")
    home = os.path.join(blocker, "home")
    env = player_env({"APPIMAGE": os.path.join(tmp, "x.AppImage"), "HOME": home}, path_dir=empty)
    code, out, err = start(exe, env, args=["--launcher"])
    stem = os.path.basename(exe)
    folder_name = "kv2" if stem == "kv2" else stem
    log = os.path.join(home, ".local", "share", folder_name, stem + ".log")
    check(code == 64, "status %d, not 64" % code)
    check("usage: %s " % exe in err, "the usage did not reach standard error: %r" % err[-300:])
    check(err.endswith("The game stopped because of an error. The log %s could not be created, so what happened "
                       "went to standard error, before this line.\n" % log),
          "the last line does not say where the messages went: %r" % err[-300:])
    check("What happened is in" not in err, "a log that was never created is named")
    check(os.listdir(prog) == [stem], "files beside the program: %s" % os.listdir(prog))
    return 0


def appimage(program, fixtures, tmp, with_disc):
    empty = os.path.join(tmp, "empty")
    prog = os.path.join(tmp, "prog")
    image_folder = os.path.join(tmp, "a")
    xdg = os.path.join(tmp, "xdg")
    for d in (empty, prog, image_folder):
        os.makedirs(d)
    exe = copy_program(program, prog)
    folder_name = "kv2" if os.path.basename(exe) == "kv2" else os.path.basename(exe)
    data = os.path.join(xdg, folder_name)
    env = player_env({"APPIMAGE": os.path.join(image_folder, "x.AppImage"), "XDG_DATA_HOME": xdg}, path_dir=empty)
    stem = os.path.basename(exe)
    if not with_disc:
        code, out, err = start(exe, env)
        check(code == 0, "status %d, not 0" % code)
        check(os.path.isdir(data), "no data folder %s" % data)
        check(not os.path.exists(os.path.join(data, stem + ".log")), "a log without a disc")
        check(os.listdir(prog) == [stem], "files beside the program: %s" % os.listdir(prog))
        return 0
    iso = os.path.join(image_folder, "test.iso")
    shutil.copy(os.path.join(fixtures, "run", "test.iso"), iso)
    if not disc_reader_ready(exe, iso, empty):
        check(False, "the disc image reader cannot open the fixture image %s" % iso)
        return 1
    code, out, err = start(exe, env)
    check(code == 0, "status %d, not 0" % code)
    text = read(os.path.join(data, stem + ".log")) or ""
    check("[port] disc %s\n" % iso in text, "the log in %s lacks the disc found beside the AppImage" % data)
    check(("disc=%s\n" % iso) in (read(os.path.join(data, "pc_settings.ini")) or ""), "no settings in %s" % data)
    check(os.listdir(prog) == [stem], "files beside the program: %s" % os.listdir(prog))
    return 0


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    case, program = argv[0], os.path.abspath(argv[1])
    fixtures = argv[2] if len(argv) > 2 else ""
    cases = {
        "game-start": game_start,
        "settings-saves": settings_saves,
        "refused-beside": refused_beside,
        "card-in-use": card_in_use,
        "no-disc": no_disc,
        "launcher-fails": launcher_fails,
        "unwritable-home": unwritable_home,
        "appimage": lambda p, f, t: appimage(p, f, t, True),
        "appimage-no-disc": lambda p, f, t: appimage(p, f, t, False),
    }
    with tempfile.TemporaryDirectory(prefix="zo2zori-start-") as tmp:
        status = cases[case](program, fixtures, tmp)
    if FAILURES:
        print("FAILED: %s %s" % (case, program))
        for f in FAILURES:
            print("  - " + f)
        return 1
    print("ok: %s" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

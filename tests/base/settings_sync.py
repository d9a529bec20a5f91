#!/usr/bin/env python3
"""A settings save as the file system sees it, through strace (-y names each descriptor's file):
the temporary is synced before it is renamed over the settings file, still open (and so locked)
at the rename, and the folder that holds the settings file is synced after the rename. Cases: a
file replaced, the first save (no file yet), and a settings file that is a link into another
folder, whose file and folder are the ones replaced and synced. The file holds the value after.

    settings_sync.py --tool settings_sync_tool
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALLS = "fsync,fdatasync,rename,renameat,renameat2,close"
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
# A call on a descriptor: its name, the descriptor and the file strace names for it.
ON_FD = re.compile(r"^(\w+)\((\d+)<([^>]*)>")
HEADER = "# The PC port's settings (PC SETTINGS in the main menu).\n"


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def traced_save(tool, path, key, value, trace):
    # A sanitizer build's leak check cannot run under ptrace (it stops the process with an error):
    # the traced save runs without it; the settings tests check the store for leaks on their own.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    p = subprocess.run(["strace", "-qq", "-y", "-s", "4096", "-e", "trace=" + CALLS, "-e", "signal=none", "-o", trace,
                        tool, path, key, value], stdin=subprocess.DEVNULL, capture_output=True, timeout=60, env=env)
    if p.returncode != 0:
        raise AssertionError("the save under strace ended with %d: %s" % (p.returncode, p.stderr.decode()))
    with open(trace) as f:
        return [line.rstrip("\n") for line in f if " = -1 " not in line]


def parse(line):
    """(call, descriptor, its file, the quoted arguments) of one line of the trace."""
    on_fd = ON_FD.match(line)
    call = on_fd.group(1) if on_fd else line.split("(", 1)[0]
    return call, on_fd.group(2) if on_fd else None, on_fd.group(3) if on_fd else None, QUOTED.findall(line)


def check(lines, target):
    """The failures of one save's calls, for the settings file target (its real place)."""
    calls = [parse(line) for line in lines]
    shown = "\n".join(lines)
    folder = os.path.dirname(target)
    stem = "." + os.path.basename(target) + ".kv2-tmp-"
    renames = [i for i, (call, _, _, quoted) in enumerate(calls)
               if call.startswith("rename") and len(quoted) == 2 and quoted[1] == target]
    if len(renames) != 1:
        return ["no single rename onto %s in:\n%s" % (target, shown)]
    at = renames[0]
    temporary = calls[at][3][0]
    failures = []
    if os.path.dirname(temporary) != folder or not os.path.basename(temporary).startswith(stem):
        failures.append("the rename's source %s is no temporary beside %s" % (temporary, target))
    synced = [i for i, (call, _, name, _) in enumerate(calls) if call in ("fsync", "fdatasync") and name == temporary]
    if not synced or synced[0] > at:
        failures.append("the temporary is not synced before its rename:\n" + shown)
    else:
        fd = calls[synced[0]][1]
        closes = [i for i, (call, number, _, _) in enumerate(calls)
                  if i > synced[0] and call == "close" and number == fd]
        if not closes or closes[0] < at:
            failures.append("the temporary is closed (its lock given up) before its rename:\n" + shown)
    if not any(call in ("fsync", "fdatasync") and name == folder for call, _, name, _ in calls[at + 1:]):
        failures.append("the folder %s is not synced after the rename:\n%s" % (folder, shown))
    return failures


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--tool", required=True)
    args = a.parse_args()
    if shutil.which("strace") is None:
        print("strace is missing (tools/dev.sh setup installs it)")
        return 1 if required() else 77
    failures = []
    with tempfile.TemporaryDirectory() as base:
        base = os.path.realpath(base)
        cases = [
            ("a file replaced", "replaced", HEADER + "vsync=on\n", None),
            ("the first save", "first", None, None),
            ("a link into another folder", "linked", HEADER + "vsync=on\n", "elsewhere"),
        ]
        for what, name, old, linked in cases:
            folder = os.path.join(base, name)
            os.makedirs(folder)
            path = os.path.join(folder, "pc_settings.ini")
            target = path
            if linked is not None:
                other = os.path.join(base, linked)
                os.makedirs(other)
                target = os.path.join(other, "real.ini")
                os.symlink(target, path)
            if old is not None:
                with open(target, "w") as f:
                    f.write(old)
            lines = traced_save(args.tool, path, "aspect", "16:9", os.path.join(base, name + ".trace"))
            failures += ["%s: %s" % (what, f) for f in check(lines, target)]
            with open(target) as f:
                text = f.read()
            want = HEADER + "aspect=16:9\n" + ("vsync=on\n" if old is not None else "")
            if text != want:
                failures.append("%s: the file holds %r" % (what, text))
            if linked is not None and not os.path.islink(path):
                failures.append("%s: the link was replaced" % what)
    for f in failures:
        print("FAIL " + f)
    print("settings_sync: %d cases, %d failures" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

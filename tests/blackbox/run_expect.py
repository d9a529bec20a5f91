#!/usr/bin/env python3
"""Runs one program and checks what run.py cannot: exact texts that span lines, exact bytes, files
by size and content, and the wall time.

    run_expect.py [checks...] -- PROGRAM [ARGS...]

Texts take the escapes \\n, \\r, \\t and \\\\.
  --status N               the exit status (default 0)
  --stdout-starts TEXT     standard output begins with TEXT
  --stdout-has TEXT        standard output holds TEXT (repeatable)
  --stdout-lacks TEXT      standard output does not hold TEXT (repeatable)
  --stderr-has TEXT, --stderr-lacks TEXT
  --stderr-exact TEXT      standard error is exactly TEXT
  --stdout-empty           nothing on standard output
  --file-size PATH=N       the file exists and holds N bytes (relative to --cwd)
  --file-word PATH@OFFSET=HEX   the little-endian 32-bit word at OFFSET (decimal or 0x...)
  --no-file PATH
  --max-seconds S          the program ended within S seconds of wall time
  --cwd DIR, --env NAME=VALUE, --unset-env NAME, --timeout S (default 60)
"""

import argparse
import os
import signal
import struct
import subprocess
import sys
import time


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append({"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main(argv):
    p = argparse.ArgumentParser(prog="run_expect.py")
    p.add_argument("--status", type=int, default=0)
    for name in ("stdout-starts", "stderr-exact", "cwd"):
        p.add_argument("--" + name)
    for name in ("stdout-has", "stdout-lacks", "stderr-has", "stderr-lacks", "file-size", "file-word",
                 "no-file", "env", "unset-env"):
        p.add_argument("--" + name, action="append", default=[])
    p.add_argument("--stdout-empty", action="store_true")
    p.add_argument("--max-seconds", type=float)
    p.add_argument("--timeout", type=float, default=60.0)
    p.add_argument("command", nargs=argparse.REMAINDER)
    a = p.parse_args(argv)
    command = a.command[1:] if a.command and a.command[0] == "--" else a.command
    if not command:
        p.error("no program to run")

    env = dict(os.environ)
    for name in a.unset_env:
        env.pop(name, None)
    for item in a.env:
        name, value = item.split("=", 1)
        env[name] = value
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=a.cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = process.communicate(timeout=a.timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        print("FAILED: timed out after %g s" % a.timeout)
        print("--- stdout\n%s--- stderr\n%s" % (out.decode(errors="replace"), err.decode(errors="replace")))
        return 1
    seconds = time.monotonic() - started
    out_text, err_text = out.decode(errors="replace"), err.decode(errors="replace")

    failures = []
    if process.returncode != a.status:
        failures.append("expected status %d, got %d" % (a.status, process.returncode))
    if a.stdout_starts is not None and not out_text.startswith(unescape(a.stdout_starts)):
        failures.append("stdout does not start with %r" % unescape(a.stdout_starts))
    for t in a.stdout_has:
        if unescape(t) not in out_text:
            failures.append("stdout lacks %r" % unescape(t))
    for t in a.stdout_lacks:
        if unescape(t) in out_text:
            failures.append("stdout holds %r" % unescape(t))
    for t in a.stderr_has:
        if unescape(t) not in err_text:
            failures.append("stderr lacks %r" % unescape(t))
    for t in a.stderr_lacks:
        if unescape(t) in err_text:
            failures.append("stderr holds %r" % unescape(t))
    if a.stderr_exact is not None and err != unescape(a.stderr_exact).encode():
        failures.append("stderr is %r (%d bytes), not %r" % (err, len(err), unescape(a.stderr_exact)))
    if a.stdout_empty and out:
        failures.append("stdout is not empty")
    base = a.cwd or os.getcwd()
    for item in a.file_size:
        path, size = item.rsplit("=", 1)
        full = os.path.join(base, path)
        if not os.path.exists(full):
            failures.append("missing file %s" % path)
        elif os.path.getsize(full) != int(size):
            failures.append("%s holds %d bytes, not %s" % (path, os.path.getsize(full), size))
    for item in a.file_word:
        where, value = item.rsplit("=", 1)
        path, offset = where.rsplit("@", 1)
        full = os.path.join(base, path)
        try:
            with open(full, "rb") as f:
                f.seek(int(offset, 0))
                word = struct.unpack("<I", f.read(4))[0]
            if word != int(value, 16):
                failures.append("%s at %s holds %08X, not %s" % (path, offset, word, value))
        except (OSError, struct.error) as e:
            failures.append("cannot read %s at %s: %s" % (path, offset, e))
    for path in a.no_file:
        if os.path.exists(os.path.join(base, path)):
            failures.append("unwanted file %s" % path)
    if a.max_seconds is not None and seconds > a.max_seconds:
        failures.append("took %.1f s, more than %g s" % (seconds, a.max_seconds))

    if not failures:
        print("ok: %s (status %d, %.1f s)" % (" ".join(command), process.returncode, seconds))
        return 0
    print("FAILED: %s" % " ".join(command))
    for f in failures:
        print("  - " + f)
    print("--- stdout\n%s--- stderr\n%s" % (out_text, err_text))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Runs one program as a user would and checks what it did.

    run.py [checks...] [--cwd DIR] [--env NAME=VALUE]... [--unset-env NAME]... [--timeout S]
           [--stdin FILE] -- PROGRAM [ARGS...]

Checks (each may be given more than once):
  --status N             the exit status (default 0); a death by signal never matches
  --stdout-line TEXT     a line of standard output equal to TEXT
  --stderr-line TEXT     a line of standard error equal to TEXT
  --stdout-regex RE      a line of standard output matching RE (re.search)
  --stderr-regex RE      a line of standard error matching RE
  --no-stdout-line TEXT, --no-stderr-line TEXT    no line equal to TEXT
  --no-stdout-regex RE,  --no-stderr-regex RE     no line matching RE
  --file PATH            a file that exists after the run (relative to --cwd)
  --no-file PATH         a file that does not exist after the run

Give values that start with "-" as --option=VALUE.

Exit status 0 when every check holds, 1 when one does not (each failure is listed, then both
outputs with line numbers), 2 for a wrong command line.
"""

import argparse
import difflib
import os
import re
import shlex
import signal
import subprocess
import sys


def parse(argv):
    parser = argparse.ArgumentParser(prog="run.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--status", type=int, default=0)
    for stream in ("stdout", "stderr"):
        parser.add_argument("--%s-line" % stream, action="append", default=[])
        parser.add_argument("--%s-regex" % stream, action="append", default=[])
        parser.add_argument("--no-%s-line" % stream, action="append", default=[])
        parser.add_argument("--no-%s-regex" % stream, action="append", default=[])
    parser.add_argument("--file", action="append", default=[])
    parser.add_argument("--no-file", action="append", default=[])
    parser.add_argument("--cwd")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--unset-env", action="append", default=[], metavar="NAME")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--stdin")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    if args.command and args.command[0] == "--":
        args.command = args.command[1:]
    if not args.command:
        parser.error("no program to run (put it after --)")
    for item in args.env:
        if "=" not in item:
            parser.error("--env wants NAME=VALUE, not %r" % item)
    for option in ("stdout_regex", "stderr_regex", "no_stdout_regex", "no_stderr_regex"):
        for pattern in getattr(args, option):
            try:
                re.compile(pattern)
            except re.error as e:
                parser.error("bad regular expression %r: %s" % (pattern, e))
    return args


def run(args):
    env = dict(os.environ)
    for name in args.unset_env:
        env.pop(name, None)
    for item in args.env:
        name, value = item.split("=", 1)
        env[name] = value
    stdin = open(args.stdin, "rb") if args.stdin else subprocess.DEVNULL
    try:
        process = subprocess.Popen(args.command, cwd=args.cwd, env=env, stdin=stdin,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   start_new_session=True)
    except OSError as e:
        return None, b"", b"", "cannot start %s: %s" % (args.command[0], e.strerror)
    finally:
        if args.stdin:
            stdin.close()
    try:
        out, err = process.communicate(timeout=args.timeout)
        return process.returncode, out, err, None
    except subprocess.TimeoutExpired:
        # The whole process group: the program and anything it started.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        out, err = process.communicate()
        return None, out, err, "timed out after %g s (killed)" % args.timeout


def lines_of(data):
    return data.decode("utf-8", errors="replace").splitlines()


def describe_status(status):
    if status is None:
        return "no status"
    if status < 0:
        try:
            return "killed by %s" % signal.Signals(-status).name
        except ValueError:
            return "killed by signal %d" % -status
    return "status %d" % status


def nearest(expected, lines):
    """A unified diff of the expected line against the most similar actual line."""
    close = difflib.get_close_matches(expected, lines, n=1, cutoff=0.5)
    if not close:
        return []
    return ["      " + d.rstrip("\n") for d in
            difflib.unified_diff([close[0]], [expected], "actual", "expected", lineterm="", n=0)
            if not d.startswith("@@")]


def check(args, status, out, err, trouble):
    failures = []
    if trouble:
        failures.append(trouble)
    elif status != args.status:
        failures.append("expected status %d, got %s" % (args.status, describe_status(status)))
    streams = {"stdout": lines_of(out), "stderr": lines_of(err)}
    for name, lines in streams.items():
        for text in getattr(args, "%s_line" % name):
            if text not in lines:
                failures.append("missing %s line: %r" % (name, text))
                failures.extend(nearest(text, lines))
        for pattern in getattr(args, "%s_regex" % name):
            if not any(re.search(pattern, line) for line in lines):
                failures.append("no %s line matches: %r" % (name, pattern))
        for text in getattr(args, "no_%s_line" % name):
            for number, line in enumerate(lines, 1):
                if line == text:
                    failures.append("unwanted %s line %d: %r" % (name, number, line))
        for pattern in getattr(args, "no_%s_regex" % name):
            for number, line in enumerate(lines, 1):
                if re.search(pattern, line):
                    failures.append("%s line %d matches %r: %r" % (name, number, pattern, line))
    base = args.cwd or os.getcwd()
    for path in args.file:
        if not os.path.exists(os.path.join(base, path)):
            failures.append("missing file: %s" % path)
    for path in args.no_file:
        if os.path.exists(os.path.join(base, path)):
            failures.append("unwanted file: %s" % path)
    return failures, streams


def show(name, lines):
    print("--- %s (%d line%s)" % (name, len(lines), "" if len(lines) == 1 else "s"))
    for number, line in enumerate(lines, 1):
        print("%4d| %s" % (number, line))


def main(argv):
    args = parse(argv)
    status, out, err, trouble = run(args)
    failures, streams = check(args, status, out, err, trouble)
    command = shlex.join(args.command)
    if not failures:
        print("ok: %s (%s)" % (command, describe_status(status)))
        return 0
    print("FAILED: %s" % command)
    for failure in failures:
        print(failure if failure.startswith("      ") else "  - " + failure)
    show("stdout", streams["stdout"])
    show("stderr", streams["stderr"])
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Checks the black-box runner on small shell programs: what must pass passes, and each kind of
wrong outcome is reported as a failure that names it."""

import os
import subprocess
import sys
import tempfile
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run.py")


def runner(*args, timeout=30):
    result = subprocess.run([sys.executable, RUNNER, *args], capture_output=True, text=True, timeout=timeout)
    return result.returncode, result.stdout + result.stderr


# (name, runner arguments, expected runner status, texts its report must contain)
CASES = [
    ("all checks hold",
     ["--status", "3", "--stdout-line", "out one", "--stderr-line", "err one",
      "--stdout-regex", "^o.t t", "--no-stderr-line", "out one", "--no-stdout-regex", "^err",
      "--", "sh", "-c", "echo 'out one'; echo 'out two'; echo 'err one' >&2; exit 3"],
     0, ["ok: "]),
    ("wrong status",
     ["--status", "2", "--", "sh", "-c", "exit 0"],
     1, ["expected status 2, got status 0"]),
    ("status 0 is the default",
     ["--", "sh", "-c", "exit 1"],
     1, ["expected status 0, got status 1"]),
    ("death by signal",
     ["--status", "0", "--", "sh", "-c", "kill -9 $$"],
     1, ["got killed by SIGKILL"]),
    ("missing line, with the nearest one as a diff",
     ["--stderr-line", "[host] nothing can be run", "--", "sh", "-c", "echo '[host] nothing can run' >&2"],
     1, ["missing stderr line: '[host] nothing can be run'", "-[host] nothing can run",
         "+[host] nothing can be run", "   1| [host] nothing can run"]),
    ("a line on the other stream does not count",
     ["--stdout-line", "text", "--", "sh", "-c", "echo text >&2"],
     1, ["missing stdout line: 'text'"]),
    ("a line is matched whole",
     ["--stdout-line", "text", "--", "sh", "-c", "echo 'text and more'"],
     1, ["missing stdout line: 'text'"]),
    ("regex without a match",
     ["--stdout-regex", "^[0-9]+$", "--", "sh", "-c", "echo abc"],
     1, ["no stdout line matches: '^[0-9]+$'"]),
    ("unwanted line",
     ["--no-stderr-line", "bad", "--", "sh", "-c", "echo fine >&2; echo bad >&2"],
     1, ["unwanted stderr line 2: 'bad'"]),
    ("unwanted regex",
     ["--no-stdout-regex", "warn", "--", "sh", "-c", "echo a warning"],
     1, ["stdout line 1 matches 'warn': 'a warning'"]),
    ("timeout kills the program and everything it started",
     ["--timeout", "1", "--", "sh", "-c", "sleep 30 & sleep 30"],
     1, ["timed out after 1 s (killed)"]),
    ("program that cannot start",
     ["--", "/nonexistent/program"],
     1, ["cannot start /nonexistent/program"]),
    ("environment set and unset",
     ["--env", "ZO2ZORI_SELFTEST=set", "--unset-env", "HOME", "--stdout-line", "set/",
      "--", "sh", "-c", 'echo "$ZO2ZORI_SELFTEST/$HOME"'],
     0, ["ok: "]),
    ("values that look like options",
     ["--stdout-line=-x", "--", "echo", "-x"],
     0, ["ok: "]),
    ("bad regular expression is a usage error",
     ["--stdout-regex", "(", "--", "true"],
     2, ["bad regular expression"]),
    ("no program is a usage error",
     ["--status", "0"],
     2, ["no program to run"]),
]


class Runner(unittest.TestCase):
    def test_cases(self):
        for name, args, status, texts in CASES:
            with self.subTest(name):
                got_status, report = runner(*args)
                self.assertEqual(got_status, status, report)
                for text in texts:
                    self.assertIn(text, report)

    def test_files_relative_to_cwd(self):
        with tempfile.TemporaryDirectory() as folder:
            status, report = runner("--cwd", folder, "--file", "made", "--no-file", "other",
                                    "--", "sh", "-c", "touch made")
            self.assertEqual(status, 0, report)
            status, report = runner("--cwd", folder, "--file", "absent", "--no-file", "made",
                                    "--", "true")
            self.assertEqual(status, 1, report)
            self.assertIn("missing file: absent", report)
            self.assertIn("unwanted file: made", report)

    def test_standard_input(self):
        with tempfile.NamedTemporaryFile("w", delete=False) as f:
            f.write("from stdin\n")
        try:
            status, report = runner("--stdin", f.name, "--stdout-line", "from stdin", "--", "cat")
            self.assertEqual(status, 0, report)
            status, report = runner("--stdout-regex", ".", "--", "cat")  # no --stdin: empty input
            self.assertEqual(status, 1, report)
        finally:
            os.unlink(f.name)


if __name__ == "__main__":
    unittest.main(verbosity=2)

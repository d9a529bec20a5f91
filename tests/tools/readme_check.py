#!/usr/bin/env python3
"""The README's commands and options, used as a reader uses them.

    readme_check.py --root SRC --build BUILD [--readme FILE]
    readme_check.py --selftest

Commands are the lines of its sh blocks and the code spans that begin like one (tools/...,
python3 ..., build/..., (cd build && ...), mkdir, a VAR=value prefix). build/ in them stands for
BUILD. Each is handled by what it costs:

- cheap ones run as written, in a scratch folder that mirrors the checkout (its entries linked,
  build/ leading to BUILD), so that what they make stays out of the tree; they must exit with 0.
  A fuzz campaign runs with -runs=20 after its own arguments; a fuzz target not built (no clang)
  is a failure under CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 and a note elsewhere;
- a ctest command, by itself or after `tools/dev.sh test`, must select at least one test
  (ctest -N with its options in BUILD): running them all is the test suite's own business;
- `tools/dev.sh` commands must name a subcommand its usage lists, and every variable they set must
  be one tools/dev.sh reads; a full configure and build (cmake -S ...) is not run.

Commands with placeholders (<...>) are not run; optional parts ([...]) are left out. Besides:
every --option of a kv2 command (tools/dev.sh run's too), of a code span of options and of the
options table is in the option table of host/run/options.cpp; every ZO2ZORI_ variable the README
names is read somewhere in the tree; every -DNAME=... is a cache option of the top CMakeLists.txt.
Each broken check is one line; the status is 1 when there is any.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

COMMAND_START = re.compile(r"^(?:[A-Z][A-Z0-9_]*=\S+\s+)*(?:tools/|python3 |build/|\(cd build|mkdir |ctest )")
ASSIGNMENT = re.compile(r"^([A-Z][A-Z0-9_]*)=(\S+)$")
OPTION = re.compile(r"(?<![\w-])(--[a-z0-9][a-z0-9-]*)")
VARIABLE = re.compile(r"\bZO2ZORI_[A-Z0-9_]+\b")
CMAKE_DEFINE = re.compile(r"-D(ZO2ZORI_[A-Z0-9_]+)=")


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def code_blocks(text, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```", text, re.S | re.M)


def commands_of(text):
    """The README's commands, in order, each once."""
    found = []
    for block in code_blocks(text, "sh"):
        for line in block.splitlines():
            line = re.sub(r"\s+#.*$", "", line).strip()
            if line:
                found.append(line)
    outside = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    for span in re.findall(r"`([^`\n]+)`", outside):
        if COMMAND_START.match(span) and " " in span.strip():
            found.append(span.strip())
    seen = []
    for c in found:
        if c not in seen:
            seen.append(c)
    return seen


def kv2_options(root):
    source = open(os.path.join(root, "host", "run", "options.cpp")).read()
    table = source[source.index("kOptions[] = {"):]
    table = table[:table.index("};")]
    return set(re.findall(r'"(--[a-z0-9-]+)"', table))


class Checker:
    def __init__(self, root, build, scratch):
        self.root = root
        self.build = build
        self.scratch = scratch
        self.failures = []
        self.notes = []
        self.ran = 0

    def fail(self, text):
        self.failures.append(text)

    def sh(self, command, cwd, timeout=120):
        try:
            p = subprocess.run(["sh", "-c", command], cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None, "(no end within %d s)" % timeout
        return p.returncode, p.stdout.decode(errors="replace")

    # ---- the kinds of command ----

    def ctest_selects(self, command, options):
        code, out = self.sh("ctest -N " + " ".join(shlex.quote(o) for o in options), self.build)
        match = re.search(r"^Total Tests: (\d+)$", out or "", re.M)
        if code != 0 or match is None or int(match.group(1)) == 0:
            self.fail("`%s`: ctest selects no test (ctest -N %s: %s)" % (command, " ".join(options),
                                                                           (out or "").strip()[-200:]))

    def dev_sh(self, command, assignments, words):
        usage = self.sh("bash tools/dev.sh", self.root)[1] or ""
        subcommand = words[1] if len(words) > 1 else ""
        if not re.search(r"^\s*tools/dev\.sh %s\b" % re.escape(subcommand), usage, re.M):
            self.fail("`%s`: tools/dev.sh has no subcommand %r" % (command, subcommand))
        script = open(os.path.join(self.root, "tools", "dev.sh")).read()
        for name in assignments:
            if name not in script:
                self.fail("`%s`: tools/dev.sh does not read %s" % (command, name))
        if subcommand == "test":
            self.ctest_selects(command, words[2:])

    def run(self, command):
        line = command
        fuzz = re.search(r"build/tests/zo2zori-\w+_fuzz", line)
        if fuzz:
            target = os.path.join(self.build, fuzz.group(0)[len("build/"):])
            if not os.path.exists(target):
                message = "`%s`: %s is not built (clang with libFuzzer missing?)" % (command, target)
                if required():
                    self.fail(message)
                else:
                    self.notes.append(message)
                return
            line += " -runs=20"
        code, out = self.sh(line, self.scratch)
        self.ran += 1
        if code != 0:
            self.fail("`%s` exited with %s: %s" % (command, code, (out or "").strip()[-300:]))

    def command(self, command):
        if "<" in command:
            return  # a placeholder: its options are checked below
        command = re.sub(r"\s*\[[^\]]*\]", "", command)
        words = shlex.split(command)
        assignments = []
        while words and ASSIGNMENT.match(words[0]):
            assignments.append(ASSIGNMENT.match(words[0]).group(1))
            words.pop(0)
        if not words:
            return
        if words[0] == "tools/dev.sh":
            self.dev_sh(command, assignments, words)
        elif words[0] == "cmake":
            self.notes.append("`%s`: a full configure and build, not run" % command)
        elif command.startswith("(cd build && ctest"):
            inner = command[len("(cd build && "):].rstrip(")")
            self.ctest_selects(command, shlex.split(inner)[1:])
        elif words[0] == "ctest":
            self.ctest_selects(command, words[1:])
        else:
            self.run(command)

    # ---- the names ----

    def options(self, text):
        known = kv2_options(self.root)
        named = []
        for span in re.findall(r"`([^`\n]+)`", text):
            words = span.split()
            if words and (words[0] in ("kv2", "build/kv2") or words[0].startswith("--") or
                          words[:2] == ["tools/dev.sh", "run"]):
                named += OPTION.findall(span)
        in_table = False
        for line in text.splitlines():
            if re.match(r"^\| option \|", line):
                in_table = True
                continue
            if in_table and not line.startswith("|"):
                in_table = False
            if in_table:
                first = line.split("|")[1] if line.count("|") > 2 else ""
                named += OPTION.findall(first)
        for option in sorted(set(named)):
            if option not in known:
                self.fail("%s is not an option of kv2 (host/run/options.cpp)" % option)

    def variables(self, text):
        names = set(VARIABLE.findall(text))
        corpus = []
        for folder in ("host", "gpu", "game", "tests", "tools", "cmake", ".ci"):
            for base, _, files in os.walk(os.path.join(self.root, folder)):
                for name in files:
                    if name == os.path.basename(__file__):
                        continue  # its own planted names
                    if name.endswith((".cpp", ".h", ".py", ".sh", ".cmake", ".txt")) or name in ("run", "dev.sh"):
                        try:
                            corpus.append(open(os.path.join(base, name), errors="replace").read())
                        except OSError:
                            pass
        corpus.append(open(os.path.join(self.root, "CMakeLists.txt")).read())
        everything = "\n".join(corpus)
        for name in sorted(names):
            if name not in everything:
                self.fail("%s is read nowhere in the tree" % name)
        top = open(os.path.join(self.root, "CMakeLists.txt")).read()
        for name in sorted(set(CMAKE_DEFINE.findall(text))):
            if not re.search(r"(?:option|set)\(%s\b" % name, top):
                self.fail("-D%s is no cache option of CMakeLists.txt" % name)


def mirror(root, build, scratch):
    for name in os.listdir(root):
        if name in ("build", ".git"):
            continue
        os.symlink(os.path.join(root, name), os.path.join(scratch, name))
    os.symlink(build, os.path.join(scratch, "build"))


def check(root, build, readme):
    text = open(readme).read()
    with tempfile.TemporaryDirectory(prefix="zo2zori-readme-") as scratch:
        mirror(root, build, scratch)
        c = Checker(root, build, scratch)
        commands = commands_of(text)
        for command in commands:
            c.command(command)
        c.options(text)
        c.variables(text)
    return c, commands


SELFTEST_README = """# t

```sh
tools/dev.sh test -R NoTestHasThisName    # selects nothing
tools/dev.sh frobnicate
ZO2ZORI_NOT_READ=1 tools/dev.sh build
```

Run `python3 -c "import sys; sys.exit(3)"` to fail, and `kv2 --disc x.iso --no-such-option`.

| option | what |
| --- | --- |
| `--another-missing N` | planted |

`ZO2ZORI_NEVER_READ_ANYWHERE` and `-DZO2ZORI_NO_SUCH_CACHE=ON`.
"""


def selftest(root, build):
    with tempfile.TemporaryDirectory(prefix="zo2zori-readme-selftest-") as tmp:
        readme = os.path.join(tmp, "README.md")
        with open(readme, "w") as f:
            f.write(SELFTEST_README)
        c, _ = check(root, build, readme)
    expected = [
        "tools/dev.sh test -R NoTestHasThisName`: ctest selects no test",
        "tools/dev.sh has no subcommand 'frobnicate'",
        "tools/dev.sh does not read ZO2ZORI_NOT_READ",
        "exited with 3",
        "--no-such-option is not an option of kv2",
        "--another-missing is not an option of kv2",
        "ZO2ZORI_NEVER_READ_ANYWHERE is read nowhere",
        "-DZO2ZORI_NO_SUCH_CACHE is no cache option",
    ]
    missing = [e for e in expected if not any(e in f for f in c.failures)]
    for m in missing:
        print("selftest: no failure for the planted fault: %s" % m)
    if missing:
        print("selftest: the failures were:\n  " + "\n  ".join(c.failures))
        return 1
    print("readme_check selftest: every planted fault found (%d)" % len(expected))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    parser.add_argument("--build", required=True)
    parser.add_argument("--readme")
    parser.add_argument("--selftest", action="store_true")
    a = parser.parse_args()
    root, build = os.path.abspath(a.root), os.path.abspath(a.build)
    if a.selftest:
        return selftest(root, build)
    c, commands = check(root, build, a.readme or os.path.join(root, "README.md"))
    for note in c.notes:
        print("note: " + note)
    for f in c.failures:
        print("FAILED: " + f)
    print("readme_check: %d commands, %d run; %d failures" % (len(commands), c.ran, len(c.failures)))
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())

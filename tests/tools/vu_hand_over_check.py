#!/usr/bin/env python3
"""The translated VU blocks hand over to their successors by jumps, never by calls.

A block ends with `return Next(vu, rs, limit);` and a loop copy runs every further pass that way,
so a hand-over compiled as a call grows the stack by a frame per pass until a long batch runs it
out. This reads the compiled block objects with objdump and fails on any call from a block into
another block (a direct call, or one through a relocation), naming the caller and the callee.

  vu_hand_over_check.py OBJECT...      the kv2_vu objects of a build
  vu_hand_over_check.py --selftest     the check on two small objects compiled here, one of them
                                       calling its successor
"""
import os
import re
import subprocess
import sys
import tempfile

BLOCK = re.compile(r"_ZN12vu_generated\d+Vu[01]Program\d+Block[0-9A-Za-z]+ERN7zo2zori2VuERNS0_10VuRunStateEm")
FUNCTION = re.compile(r"^[0-9a-f]+ <(\S+)>:$")
CALL = re.compile(r"^\s*[0-9a-f]+:\s+call\S*\s+(?:[0-9a-f]+ <([^>+]+)(\+0x[0-9a-f]+)?>)?")
RELOCATION = re.compile(r"^\s*[0-9a-f]+:\s+R_X86_64_(?:PLT32|PC32)\s+(\S+?)(?:-0x4)?$")


def calls_between_blocks(path):
    """(caller, callee) for every call in the object from one block into another."""
    out = subprocess.run(["objdump", "-dr", "--no-show-raw-insn", path], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    found, function = [], None
    for i, line in enumerate(out):
        m = FUNCTION.match(line)
        if m:
            function = m.group(1)
            continue
        m = CALL.match(line)
        if not m or function is None or not BLOCK.fullmatch(function):
            continue
        target = m.group(1) if m.group(1) and not m.group(2) else None
        if i + 1 < len(out):
            r = RELOCATION.match(out[i + 1])
            if r:
                target = r.group(1)
        if target and BLOCK.fullmatch(target):
            found.append((function, target))
    return found


def check(paths):
    problems = []
    for path in paths:
        for caller, callee in calls_between_blocks(path):
            problems.append(f"{path}: {caller} calls {callee} instead of jumping to it")
    return problems


SELFTEST_SOURCE = """
namespace zo2zori { struct Vu { int x; }; struct VuRunState { int pc; }; }
namespace vu_generated {
using zo2zori::Vu;
using zo2zori::VuRunState;
unsigned long Vu1Program99Block0010(Vu& vu, VuRunState& rs, unsigned long limit);
unsigned long Vu1Program99Block0000(Vu& vu, VuRunState& rs, unsigned long limit) {
  rs.pc = 0x10;
  %s
}
}
"""


def selftest():
    with tempfile.TemporaryDirectory() as d:
        results = {}
        for name, body in (("jumps", "return Vu1Program99Block0010(vu, rs, limit);"),
                           ("calls", "unsigned long r = Vu1Program99Block0010(vu, rs, limit); vu.x = 1; return r;")):
            src, obj = os.path.join(d, name + ".cpp"), os.path.join(d, name + ".o")
            with open(src, "w") as f:
                f.write(SELFTEST_SOURCE % body)
            subprocess.run([os.environ.get("CXX", "c++"), "-O2", "-fPIC", "-c", src, "-o", obj], check=True)
            results[name] = check([obj])
        calls = results["calls"]
        ok = not results["jumps"] and len(calls) == 1 and "Block0000E" in calls[0].split(" calls ")[0]
        print("vu_hand_over_check selftest:", "passed" if ok else f"FAILED {results}")
        return 0 if ok else 1


def main():
    args = sys.argv[1:]
    if args == ["--selftest"]:
        return selftest()
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(args)
    for p in problems:
        print(p)
    print(f"vu_hand_over_check: {len(problems)} call(s) between blocks in {len(args)} object(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

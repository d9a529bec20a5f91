#!/usr/bin/env python3
"""No stand-in behind its owner: over the final link of a program (its linker map), every symbol
that an object of ours defines weakly (a stand-in, `__attribute__((weak))`) must have no strong
definition in any object of ours that the link reads. A stand-in lives only while its owner is
missing; once the owner defines the symbol, the stand-in is dead code, and when the stand-in's
object is the one the link takes, it silently wins.

The objects are those the map's LOAD lines name inside the build folder: object files and every
member of the archives (whether the link took that member or not). nm reads their symbols; the
weak ones of inline functions and templates have no strong twin and pass.

  stand_in_check.py --map build/kv2.map         the program's link
  stand_in_check.py --selftest --cxx c++        planted stand-ins: one overridden, one alone

Exits 1 with one line per stand-in overridden, naming both definitions.
"""
import argparse
import os
import subprocess
import sys
import tempfile

WEAK = ("W", "V")
STRONG = ("T", "D", "B", "R", "G")


def link_inputs(map_path):
    """The object files and archives of ours a linker map says the link loaded."""
    folder = os.path.dirname(os.path.abspath(map_path))
    inputs = []
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.startswith("LOAD "):
                continue
            path = line[5:].strip()
            full = os.path.normpath(path if os.path.isabs(path) else os.path.join(folder, path))
            if full.startswith(folder + os.sep) and full not in inputs and os.path.isfile(full):
                inputs.append(full)
    return inputs


def definitions(paths):
    """{symbol: [(kind, where)]} of the defined symbols of the files (archives member by member)."""
    found = {}
    for path in paths:
        result = subprocess.run(["nm", "-A", "-P", "--defined-only", path], capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"nm {path}: {result.stderr.strip()}")
        for line in result.stdout.splitlines():
            where, _, rest = line.rpartition(": ")
            fields = rest.split()
            if len(fields) < 2:
                continue
            found.setdefault(fields[0], []).append((fields[1], where))
    return found


def demangled(symbol):
    result = subprocess.run(["c++filt", symbol], capture_output=True, text=True)
    return (result.stdout.strip() or symbol) if result.returncode == 0 else symbol


def check(map_path):
    inputs = link_inputs(map_path)
    if not inputs:
        return [f"{map_path}: no object of the build folder is loaded by this link"]
    folder = os.path.dirname(os.path.abspath(map_path)) + os.sep
    problems = []
    for symbol, places in sorted(definitions(inputs).items()):
        weak = [where.replace(folder, "") for kind, where in places if kind in WEAK]
        strong = [where.replace(folder, "") for kind, where in places if kind in STRONG]
        if weak and strong:
            problems.append(f"stand-in overridden: {demangled(symbol)} is defined weakly in {', '.join(weak)} and "
                            f"strongly in {', '.join(strong)}: the owner exists, the stand-in goes")
    return problems


PLANTED = {
    "stand_in.cpp": "// Stand-ins.\n"
                    "__attribute__((weak)) int Owned() { return 0; }\n"
                    "__attribute__((weak)) int Missing() { return 0; }\n",
    "owner.cpp": "// The owner of Owned.\nint Owned() { return 1; }\n",
    "inline.cpp": "// An inline function in two objects (weak in both): no stand-in.\n"
                  "inline int Twice() { return 2; }\nint UseTwiceHere() { return Twice(); }\n",
    "main.cpp": "int Owned();\nint Missing();\ninline int Twice() { return 2; }\nint UseTwiceHere();\n"
                "int main() { return Owned() + Missing() + Twice() + UseTwiceHere(); }\n",
}


def selftest(cxx):
    """A program linked with an overridden stand-in (in an archive, beside the owner) and one whose
    stand-in has no owner: the first is found, naming both objects, the second passes."""
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in PLANTED.items():
            with open(os.path.join(tmp, name), "w") as f:
                f.write(text)
        for name in PLANTED:
            subprocess.run([cxx, "-c", name, "-o", name[:-4] + ".o"], cwd=tmp, check=True)
        subprocess.run(["ar", "qc", "libplanted.a", "stand_in.o", "owner.o"], cwd=tmp, check=True)
        subprocess.run(["ar", "qc", "libalone.a", "stand_in.o"], cwd=tmp, check=True)
        links = {"overridden": "libplanted.a", "alone": "libalone.a"}
        for what, archive in links.items():
            subprocess.run([cxx, "main.o", "inline.o", archive, "-o", what, f"-Wl,-Map={what}.map"], cwd=tmp,
                           check=True)
        overridden = check(os.path.join(tmp, "overridden.map"))
        alone = check(os.path.join(tmp, "alone.map"))
    failed = False
    if not (len(overridden) == 1 and "Owned()" in overridden[0] and "stand_in.o" in overridden[0]
            and "owner.o" in overridden[0]):
        print(f"stand_in_check: the overridden stand-in is not found alone, naming both: {overridden}",
              file=sys.stderr)
        failed = True
    if alone:
        print(f"stand_in_check: a stand-in without an owner, or an inline function, is reported: {alone}",
              file=sys.stderr)
        failed = True
    if failed:
        return 1
    print("stand_in_check: the overridden stand-in is found, naming both definitions; the lone one passes")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--map", help="the program's linker map")
    parser.add_argument("--selftest", action="store_true")
    parser.add_argument("--cxx", default="c++", help="the compiler of the self-test's planted program")
    args = parser.parse_args()
    if args.selftest:
        return selftest(args.cxx)
    if not args.map:
        parser.error("--map or --selftest")
    if not os.path.isfile(args.map):
        print(f"stand_in_check: no linker map {args.map}", file=sys.stderr)
        return 1
    problems = check(args.map)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print(f"stand_in_check: no stand-in of {os.path.basename(args.map)} is overridden")
    return 0


if __name__ == "__main__":
    sys.exit(main())

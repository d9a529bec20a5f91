#!/usr/bin/env python3
"""No stand-in behind its owner. A stand-in is a definition of ours written weak
(`__attribute__((weak))`, `ZO2ZORI_STAND_IN`): it lives only while its owner is missing. Once the
owner defines the symbol, the stand-in is dead code, and when the stand-in's object is the one a
link takes, it silently wins.

The check reads every static library of the build folder (each archive member by member, whether
a program links it or not) and, with --map, the objects a program's link loaded (its linker map's
LOAD lines inside the build folder). readelf reads their symbols. A stand-in is a weak definition
outside a COMDAT group: the weak definitions the compiler makes for inline functions, templates,
vtables and the static locals of inline functions sit in COMDAT groups and are no stand-ins. Every
stand-in found is listed; one that a strong definition in any of those files overrides fails the
check, naming both.

  stand_in_check.py --libraries build [--map build/kv2.map]
  stand_in_check.py --selftest --cxx c++    planted stand-ins: overridden in the link, overridden
                                            in a library no program here links, one alone, and
                                            inline functions

Exits 1 with one line per stand-in overridden.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

FILE = re.compile(r"^File: (.+)$")
GROUP_MEMBER = re.compile(r"^\s+\[\s*(\d+)\]\s+\S")
SYMBOL = re.compile(r"^\s*\d+:\s+[0-9a-fA-F]+\s+\d+\s+(\w+)\s+(\w+)\s+\w+\s+(\w+)\s+(\S+)")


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


def libraries(folder):
    """Every static library under the build folder."""
    found = []
    for base, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".a"):
                found.append(os.path.join(base, name))
    return sorted(found)


def definitions(path):
    """[(symbol, 'weak'|'strong', where)] of the file's defined global symbols (an archive's member
    by member), weak ones inside a COMDAT group left out."""
    result = subprocess.run(["readelf", "-W", "--section-groups", "--symbols", path], capture_output=True,
                            text=True, errors="replace")
    if result.returncode != 0:
        raise RuntimeError(f"readelf {path}: {result.stderr.strip()}")
    found = []
    where = path
    grouped = set()
    in_group = False
    for line in result.stdout.splitlines():
        m = FILE.match(line)
        if m:
            where, grouped, in_group = m.group(1), set(), False
            continue
        if line.startswith("COMDAT group section"):
            in_group = True
            continue
        if in_group:
            m = GROUP_MEMBER.match(line)
            if m:
                grouped.add(m.group(1))
                continue
            if not line.strip().startswith("[Index]"):
                in_group = False
        m = SYMBOL.match(line)
        if not m:
            continue
        _, bind, ndx, name = m.groups()
        if ndx in ("UND", "ABS", "COM") or not ndx.isdigit():
            continue
        if bind == "GLOBAL":
            found.append((name, "strong", where))
        elif bind == "WEAK" and ndx not in grouped:
            found.append((name, "weak", where))
    return found


def demangled(symbol):
    result = subprocess.run(["c++filt", symbol], capture_output=True, text=True)
    return (result.stdout.strip() or symbol) if result.returncode == 0 else symbol


def check(folder, map_path=None):
    """(stand-ins found, problems) over the libraries of folder and the objects the map names."""
    inputs = libraries(folder)
    if map_path is not None:
        loaded = link_inputs(map_path)
        if not loaded:
            return [], [f"{map_path}: no object of the build folder is loaded by this link"]
        inputs += [path for path in loaded if path not in inputs]
    if not inputs:
        return [], [f"{folder}: no library or linked object of ours to read"]
    prefix = os.path.abspath(folder) + os.sep
    weak, strong = {}, {}
    for path in inputs:
        for symbol, kind, where in definitions(path):
            where = where.replace(prefix, "")
            places = (weak if kind == "weak" else strong).setdefault(symbol, [])
            if where not in places:
                places.append(where)
    found = [f"{demangled(symbol)} in {', '.join(places)}" for symbol, places in sorted(weak.items())]
    problems = []
    for symbol, places in sorted(weak.items()):
        if symbol in strong:
            problems.append(f"stand-in overridden: {demangled(symbol)} is defined weakly in {', '.join(places)} and "
                            f"strongly in {', '.join(strong[symbol])}: the owner exists, the stand-in goes")
    return found, problems


PLANTED = {
    "stand_in.cpp": "// Stand-ins.\n"
                    "__attribute__((weak)) int Owned() { return 0; }\n"
                    "__attribute__((weak)) int Missing() { return 0; }\n",
    "owner.cpp": "// The owner of Owned.\nint Owned() { return 1; }\n",
    "inline.cpp": "// An inline function and an inline function's static local in two objects (weak in both): no\n"
                  "// stand-in.\n"
                  "inline int Twice() { static int k = 2; return k; }\nint UseTwiceHere() { return Twice(); }\n",
    "main.cpp": "int Owned();\nint Missing();\ninline int Twice() { static int k = 2; return k; }\n"
                "int UseTwiceHere();\nint main() { return Owned() + Missing() + Twice() + UseTwiceHere(); }\n",
    "other_stand_in.cpp": "// A stand-in in a library that no program here links.\n"
                          "__attribute__((weak)) int OwnedElsewhere() { return 0; }\n",
    "other_owner.cpp": "// Its owner, in another library.\nint OwnedElsewhere() { return 1; }\n",
}


def selftest(cxx):
    """Three build folders: a program linked with an overridden stand-in (in an archive, beside its
    owner), one whose stand-in has no owner, and beside the second a stand-in and its owner in two
    libraries that no program links. Each overridden one is found alone, naming both; the lone
    stand-in is listed and passes; the inline function is no stand-in."""
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        objects = os.path.join(tmp, "objects")
        os.makedirs(objects)
        for name, text in PLANTED.items():
            with open(os.path.join(objects, name), "w") as f:
                f.write(text)
            subprocess.run([cxx, "-c", name, "-o", name[:-4] + ".o"], cwd=objects, check=True)
        builds = {}
        for what, archives in {"overridden": {"libplanted.a": ["stand_in.o", "owner.o"]},
                               "alone": {"liballone.a": ["stand_in.o"]},
                               "unlinked": {"liballone.a": ["stand_in.o"], "libother.a": ["other_stand_in.o"],
                                            "libother_owner.a": ["other_owner.o"]}}.items():
            folder = os.path.join(tmp, what)
            os.makedirs(folder)
            for archive, members in archives.items():
                paths = [os.path.join(objects, member) for member in members]
                subprocess.run(["ar", "qc", os.path.join(folder, archive)] + paths, check=True)
            for name in ("main.o", "inline.o"):
                subprocess.run(["cp", os.path.join(objects, name), folder], check=True)
            linked = next(iter(archives))
            subprocess.run([cxx, "main.o", "inline.o", linked, "-o", "program", "-Wl,-Map=program.map"], cwd=folder,
                           check=True)
            builds[what] = check(folder, os.path.join(folder, "program.map"))
    found, problems = builds["overridden"]
    if not (len(problems) == 1 and "Owned()" in problems[0] and "stand_in.o" in problems[0]
            and "owner.o" in problems[0]):
        print(f"stand_in_check: the overridden stand-in is not found alone, naming both: {problems}", file=sys.stderr)
        failed = True
    found, problems = builds["alone"]
    if problems or len(found) != 2 or any("Twice" in line for line in found):
        print(f"stand_in_check: the lone stand-ins are not listed alone, or one is reported: found {found}, "
              f"reported {problems}", file=sys.stderr)
        failed = True
    found, problems = builds["unlinked"]
    if not (len(problems) == 1 and "OwnedElsewhere()" in problems[0] and "libother.a" in problems[0]
            and "libother_owner.a" in problems[0]):
        print(f"stand_in_check: the stand-in overridden in libraries no program links is not found alone, naming "
              f"both: {problems}", file=sys.stderr)
        failed = True
    if failed:
        return 1
    print("stand_in_check: the overridden stand-ins are found, in the link and in libraries it does not read, naming "
          "both definitions; the lone ones are listed and pass; inline functions are no stand-ins")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--libraries", help="the build folder, whose static libraries are read")
    parser.add_argument("--map", help="a program's linker map in that folder, whose loaded objects are read too")
    parser.add_argument("--selftest", action="store_true")
    parser.add_argument("--cxx", default="c++", help="the compiler of the self-test's planted programs")
    args = parser.parse_args()
    if args.selftest:
        return selftest(args.cxx)
    if not args.libraries:
        parser.error("--libraries or --selftest")
    if not os.path.isdir(args.libraries):
        print(f"stand_in_check: no build folder {args.libraries}", file=sys.stderr)
        return 1
    if args.map and not os.path.isfile(args.map):
        print(f"stand_in_check: no linker map {args.map}", file=sys.stderr)
        return 1
    found, problems = check(args.libraries, args.map)
    for line in found:
        print(f"stand_in_check: a stand-in: {line}")
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print(f"stand_in_check: no stand-in of the build's libraries{' or its link' if args.map else ''} is overridden")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The source layout's rules, checked over a checkout:

- every file stem is unique among the runtime's sources (host/<area>/X names one file);
- a file under host/base/ includes only headers of host/abi/ and host/base/;
- a file under generated/ includes only headers of host/abi/ (or generated/'s own headers,
  which follow the same rule);
- no runtime source sits directly in host/ (each belongs to its area's folder).

Quoted includes are resolved as the build does: from the repository root or from host/abi/.
Exits 1 and lists every broken rule. --selftest plants one fault of each kind in a copy and
expects each to be found.
"""
import argparse
import collections
import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".cpp", ".h", ".cc", ".inc")


def files_under(root, folder):
    top = os.path.join(root, folder)
    for base, _, names in os.walk(top):
        for name in names:
            if name.endswith(SOURCES):
                yield os.path.relpath(os.path.join(base, name), root)


def resolve(root, path, include):
    """The repository path an include names, or None when it is not a file of ours."""
    here = os.path.dirname(path)
    for candidate in (os.path.join(here, include), include, os.path.join("host/abi", include)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root):
    problems = []
    stems = collections.defaultdict(list)
    for path in files_under(root, "host"):
        parts = path.split(os.sep)
        if len(parts) == 2:
            problems.append(f"{path}: a runtime file directly in host/ (it belongs in host/<area>/)")
        if parts[1] != "abi" and path.endswith(".cpp"):
            stems[os.path.basename(path)].append(path)
    for name, paths in sorted(stems.items()):
        if len(paths) > 1:
            problems.append(f"{name}: more than one runtime file of this name: {', '.join(sorted(paths))}")

    rules = [("host/base", ("host/abi/", "host/base/")), ("generated", ("host/abi/", "generated/"))]
    for folder, allowed in rules:
        for path in files_under(root, folder):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for include in INCLUDE.findall(text):
                target = resolve(root, path, include)
                if target is None:
                    continue  # a system or generated-at-build header
                if not target.replace(os.sep, "/").startswith(allowed):
                    problems.append(f"{path}: includes {include} ({target}); {folder}/ may include only "
                                    + " and ".join(allowed))
    return problems


def selftest(root):
    with tempfile.TemporaryDirectory() as tmp:
        for folder in ("host", "generated"):
            shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder))
        if check(tmp):
            print("layout_check: the copy is not clean to begin with", file=sys.stderr)
            return 1
        plants = [
            ("host/base/planted.cpp", '#include "host/gs/gs.h"\n'),
            ("generated/planted.cpp", '#include "host/guest/dispatch.h"\n'),
            ("host/planted.cpp", "\n"),
            ("host/gs/profile.cpp", "\n"),
        ]
        for path, text in plants:
            with open(os.path.join(tmp, path), "w") as f:
                f.write(text)
        found = check(tmp)
        missed = [p for p, _ in plants if not any(os.path.basename(p) in line for line in found)]
        if missed:
            print(f"layout_check: planted faults not found: {missed}", file=sys.stderr)
            return 1
        print(f"layout_check: all {len(plants)} planted faults found")
        return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--selftest", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.selftest:
        return selftest(root)
    problems = check(root)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print("layout_check: the layout rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The source layout's rules, checked over a checkout:

- every file name is unique among the sources of host/ (but host/abi/) and gpu/, shader files
  included (host/<area>/X and gpu/<part>/X name one file);
- a file under host/base/ includes only headers of host/abi/ and host/base/;
- a file under generated/ includes only headers of host/abi/ (or generated/'s own headers,
  which follow the same rule);
- no runtime source sits directly in host/ (each belongs to its area's folder);
- the software GS (host/gs/) includes nothing of the bridge (host/bridge/): the bridge reaches
  the GS through the hooks and records the GS offers;
- a source of gpu/ lies in gpu/device/, gpu/renderer/ or gpu/display/ (shaders in their
  shaders/ folders); directly in gpu/ only the shared headers gpu/README.md names (as
  `gpu/<name>` in backticks);
- gpu/ includes only gpu/ and host/abi/zo2zori/types.h;
- gpu/device/ includes only gpu/device/, the shared headers and the renderer's interface
  (gpu/renderer/gs_renderer.h, for the Direct3D 11 factory);
- gpu/renderer/ includes nothing of gpu/display/;
- gpu/display/ includes of gpu/renderer/ only the renderer's interface;
- every file of host/, gpu/, game/ and generated/ includes only what its area's README says it
  may (the area: the nearest folder above the file with a README.md).

An area's README says what the area may include in one paragraph that begins a line with
"May call" or "May include" and ends at the next blank line. Every repository path the paragraph
names (host/..., gpu/..., game/..., generated/..., in backticks or not) is allowed: a folder
(written with or without its closing slash) with everything under it, a file alone; the rest of
the paragraph is the prose around them, and what the area must not include is said outside it.
An area may always include its own folder and, under host/ and game/, host/abi/. A README whose
area holds sources but has no such paragraph, or whose paragraph names a path that does not
exist, is a broken rule too.

Quoted includes are resolved as the build does: from the including file's folder, the
repository root or host/abi/. Exits 1 and lists every broken rule. --selftest plants one fault
of each kind in a copy, one at a time, and expects each to be found alone; --selftest-may-call
plants, for every area, an include its README does not name (expected found alone) and one it
names (expected to pass), and the two faults of a README.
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
SHADERS = (".vert", ".frag", ".comp", ".glsl")
GPU_PARTS = ("device", "renderer", "display")
RENDERER_INTERFACE = "gpu/renderer/gs_renderer.h"
TOP_HEADER = re.compile(r"`gpu/([^`/]+)`")
TREES = ("host", "gpu", "game", "generated")
MAY = re.compile(r"^May (?:call|include)\b")
GRANT = re.compile(r"(?<![\w./-])((?:host|gpu|game|generated)/[\w./-]*)")
IMPLICIT = {"host": "host/abi/", "game": "host/abi/"}


def files_under(root, folder, suffixes=SOURCES):
    top = os.path.join(root, folder)
    for base, _, names in os.walk(top):
        for name in names:
            if name.endswith(suffixes):
                yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def resolve(root, path, include):
    """The repository path an include names, or None when it is not a file of ours."""
    here = os.path.dirname(path)
    for candidate in (os.path.join(here, include), include, os.path.join("host/abi", include)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


_includes_read = {}


def includes(root, path):
    """(include text, repository path) of every quoted include of ours in the file (kept while the
    file is unchanged: the self-tests check a copy many times over)."""
    full = os.path.join(root, path)
    stat = os.stat(full)
    key = (full, stat.st_mtime_ns, stat.st_size)
    if key not in _includes_read:
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = []
        for include in INCLUDE.findall(text):
            target = resolve(root, path, include)
            if target is not None:  # else a system or generated-at-build header
                found.append((include, target))
        _includes_read[key] = found
    return _includes_read[key]


def area_folders(root):
    """The folders of host/, gpu/, game/ and generated/ with a README.md: the areas."""
    found = []
    for tree in TREES:
        for base, _, names in os.walk(os.path.join(root, tree)):
            if "README.md" in names:
                found.append(os.path.relpath(base, root).replace(os.sep, "/"))
    return sorted(found)


def area_of(path, areas):
    """The area a repository path belongs to: the nearest folder above it with a README.md."""
    folder = os.path.dirname(path)
    while folder and folder not in areas:
        folder = os.path.dirname(folder)
    return folder or None


def may_call(root, area):
    """(grants, problems) of the area's README: the folders (ending in /) and files its "May call"
    paragraph names; None for grants when the README has no such paragraph."""
    readme = f"{area}/README.md"
    with open(os.path.join(root, readme), encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    start = next((i for i, line in enumerate(lines) if MAY.match(line)), None)
    if start is None:
        return None, [f'{readme}: no "May call" (or "May include") line saying what {area}/ may include']
    end = next((i for i in range(start, len(lines)) if not lines[i].strip()), len(lines))
    paragraph = " ".join(lines[start:end]).replace("`", " ")
    grants, problems = set(), []
    for name in GRANT.findall(paragraph):
        name = name.rstrip(".,;:")
        full = os.path.join(root, name)
        if os.path.isdir(full):
            grants.add(name.rstrip("/") + "/")
        elif os.path.isfile(full) and not name.endswith("/"):
            grants.add(name)
        else:
            problems.append(f'{readme}: its "May call" line names {name}, which does not exist')
    return grants, problems


def allowed(target, area, grants):
    if target.startswith(area + "/"):
        return True
    implicit = IMPLICIT.get(area.split("/")[0])
    if implicit is not None and target.startswith(implicit):
        return True
    return any(target == g or (g.endswith("/") and target.startswith(g)) for g in grants)


def check_may_call(root, reported):
    """Every include outside what its area's README names; reported: the (file, target) pairs an
    earlier rule already named."""
    problems = []
    areas = area_folders(root)
    owned = collections.defaultdict(list)
    for tree in TREES:
        for path in files_under(root, tree, SOURCES + SHADERS):
            area = area_of(path, areas)
            if area is not None:
                owned[area].append(path)
    for area in areas:
        if not owned[area]:
            continue  # a README over data only (the launcher's fonts)
        grants, found = may_call(root, area)
        problems += found
        if grants is None:
            continue
        for path in owned[area]:
            if not path.endswith(SOURCES):
                continue
            for include, target in includes(root, path):
                if (path, target) not in reported and not allowed(target, area, grants):
                    problems.append(f'{path}: includes {include} ({target}), which {area}/README.md\'s "May call" '
                                    "line does not name")
    return problems


def gpu_shared_headers(root):
    """The headers that may sit directly in gpu/: those gpu/README.md names as `gpu/<name>`."""
    try:
        with open(os.path.join(root, "gpu", "README.md"), encoding="utf-8") as f:
            return set(TOP_HEADER.findall(f.read()))
    except OSError:
        return set()


def check(root):
    problems = []
    names = collections.defaultdict(list)
    for path in files_under(root, "host"):
        parts = path.split("/")
        if len(parts) == 2:
            problems.append(f"{path}: a runtime file directly in host/ (it belongs in host/<area>/)")
        if parts[1] != "abi":
            names[os.path.basename(path)].append(path)
    shared = gpu_shared_headers(root)
    for path in files_under(root, "gpu", SOURCES + SHADERS):
        parts = path.split("/")
        names[os.path.basename(path)].append(path)
        if len(parts) == 2:
            if parts[1] not in shared:
                problems.append(f"{path}: a file directly in gpu/ that gpu/README.md does not name as a shared "
                                "header (it belongs in gpu/device/, gpu/renderer/ or gpu/display/)")
        elif parts[1] not in GPU_PARTS:
            problems.append(f"{path}: gpu/{parts[1]}/ is no part of gpu/ (gpu/device/, gpu/renderer/, gpu/display/)")
        elif path.endswith(SHADERS) and (len(parts) != 4 or parts[2] != "shaders"):
            problems.append(f"{path}: a shader outside gpu/{parts[1]}/shaders/")
    for name, paths in sorted(names.items()):
        if len(paths) > 1:
            problems.append(f"{name}: more than one file of this name in host/ and gpu/: {', '.join(sorted(paths))}")

    # The include rules of the architecture itself; then every area's README (an include that
    # breaks both is named once, by the rule above).
    reported = set()

    def fault(path, target, text):
        problems.append(text)
        reported.add((path, target))

    rules = [("host/base", ("host/abi/", "host/base/")), ("generated", ("host/abi/", "generated/"))]
    for folder, may in rules:
        for path in files_under(root, folder):
            for include, target in includes(root, path):
                if not target.startswith(may):
                    fault(path, target, f"{path}: includes {include} ({target}); {folder}/ may include only "
                          + " and ".join(may))

    for path in files_under(root, "host/gs"):
        for include, target in includes(root, path):
            if target.startswith("host/bridge/"):
                fault(path, target, f"{path}: includes {include}; the software GS includes nothing of the bridge "
                      "(host/bridge/ reaches it through the GS's hooks and records)")

    top_headers = {"gpu/" + name for name in shared}
    for path in files_under(root, "gpu"):
        part = path.split("/")[1]
        for include, target in includes(root, path):
            if not (target.startswith("gpu/") or target == "host/abi/zo2zori/types.h"):
                fault(path, target, f"{path}: includes {include} ({target}); gpu/ includes only gpu/ and "
                      "host/abi/zo2zori/types.h")
            elif part == "device" and not (target.startswith(("gpu/device/", "host/")) or target in top_headers
                                           or target == RENDERER_INTERFACE):
                fault(path, target, f"{path}: includes {include}; gpu/device/ includes only gpu/device/, the shared "
                      f"headers and the renderer's interface ({RENDERER_INTERFACE})")
            elif part == "renderer" and target.startswith("gpu/display/"):
                fault(path, target, f"{path}: includes {include}; the renderer includes nothing of the display")
            elif part == "display" and target.startswith("gpu/renderer/") and target != RENDERER_INTERFACE:
                fault(path, target, f"{path}: includes {include}; the display includes of the renderer only its "
                      f"interface ({RENDERER_INTERFACE})")

    problems += check_may_call(root, reported)
    return problems


# One fault per rule: (what, file, text); each must be found, alone, naming its file.
PLANTS = [
    ("a file of the same name in two areas", "host/gs/profile.cpp", "\n"),
    ("a runtime file of the GPU layer's name", "host/window/vk_device.cpp", "\n"),
    ("a shader of another part's name", "gpu/display/shaders/gs_vert.vert", "\n"),
    ("host/base including another area", "host/base/planted.cpp", '#include "host/gs/gs.h"\n'),
    ("generated/ including the runtime", "generated/planted.cpp", '#include "host/guest/dispatch.h"\n'),
    ("a runtime file directly in host/", "host/planted.cpp", "\n"),
    ("the software GS including the bridge", "host/gs/planted_gs.cpp", '#include "host/bridge/gpu_bridge.h"\n'),
    ("a file directly in gpu/", "gpu/planted_top.cpp", "\n"),
    ("a folder of gpu/ that is no part of it", "gpu/extra/planted_extra.cpp", "\n"),
    ("a shader outside a shaders/ folder", "gpu/renderer/planted_shader.comp", "\n"),
    ("the GPU layer including the runtime", "gpu/renderer/planted_host.cpp", '#include "host/gs/gs.h"\n'),
    ("the device including the renderer", "gpu/device/planted_device.cpp",
     '#include "gpu/renderer/vulkan_gs_renderer.h"\n'),
    ("the renderer including the display", "gpu/renderer/planted_renderer.cpp", '#include "gpu/display/display.h"\n'),
    ("the display including the renderer's internals", "gpu/display/planted_display.cpp",
     '#include "gpu/renderer/vulkan_gs_renderer.h"\n'),
]


def copy_trees(root, tmp):
    for folder in TREES:
        shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder))


def selftest(root):
    with tempfile.TemporaryDirectory() as tmp:
        copy_trees(root, tmp)
        if check(tmp):
            print("layout_check: the copy is not clean to begin with", file=sys.stderr)
            return 1
        missed = 0
        for what, path, text in PLANTS:
            planted = os.path.join(tmp, path)
            made = not os.path.isdir(os.path.dirname(planted))
            os.makedirs(os.path.dirname(planted), exist_ok=True)
            with open(planted, "w") as f:
                f.write(text)
            found = check(tmp)
            if len(found) != 1 or os.path.basename(path) not in found[0]:
                print(f"layout_check: planted {what} ({path}): expected one problem naming it, got {found}",
                      file=sys.stderr)
                missed += 1
            os.remove(planted)
            if made:
                os.rmdir(os.path.dirname(planted))
        if missed:
            return 1
        print(f"layout_check: each of the {len(PLANTS)} planted faults found alone")
        return 0


def plant_alone(tmp, path, text, expect):
    """Adds the text to the end of a file of the copy, checks the copy, puts the file back: None
    when the check finds what expect says (None: nothing; else one problem naming every text in
    expect), else what it found."""
    planted = os.path.join(tmp, path)
    with open(planted, "rb") as f:
        before = f.read()
    with open(planted, "ab") as f:
        f.write(b"\n" + text.encode())
    try:
        found = check(tmp)
    finally:
        with open(planted, "wb") as f:
            f.write(before)
    if expect is None:
        return None if not found else found
    return None if len(found) == 1 and all(part in found[0] for part in expect) else found


def selftest_may_call(root):
    """For every area with sources, in its first source: an include of a header its README does not
    name is found alone, and one of a header it names (outside its own folder and host/abi/) passes.
    Then a README's two faults: no "May call" line, and a path that does not exist."""
    with tempfile.TemporaryDirectory() as tmp:
        copy_trees(root, tmp)
        if check(tmp):
            print("layout_check: the copy is not clean to begin with", file=sys.stderr)
            return 1
        # The runtime's headers first: an area's nearest neighbours make the telling plants.
        headers = [path for tree in TREES for path in sorted(files_under(tmp, tree, (".h",)))]
        areas = area_folders(tmp)
        missed = planted = areas_planted = 0
        for area in areas:
            path = next((p for p in sorted(files_under(tmp, area)) if area_of(p, areas) == area), None)
            if path is None:
                continue
            grants, _ = may_call(tmp, area)
            outside = next((h for h in headers if not allowed(h, area, grants)), None)
            if outside is None:
                print(f"layout_check: {area}/ may include every header: nothing to plant", file=sys.stderr)
                missed += 1
                continue
            found = plant_alone(tmp, path, f'#include "{outside}"\n', (path, outside))
            planted += 1
            if found is not None:
                print(f"layout_check: {path} planted with an include of {outside}, which {area}/README.md does "
                      f"not name: expected one problem naming it, got {found}", file=sys.stderr)
                missed += 1
            line = f"layout_check: {area}: {path} including {outside} is found"
            implicit = IMPLICIT.get(area.split("/")[0], "-")
            inside = next((h for h in headers if allowed(h, area, grants) and not h.startswith((area + "/", implicit))),
                          None)
            if inside is not None:
                found = plant_alone(tmp, path, f'#include "{inside}"\n', None)
                planted += 1
                line += f"; including {inside} passes"
                if found is not None:
                    print(f"layout_check: {path} planted with an include of {inside}, which {area}/README.md "
                          f"names: expected no problem, got {found}", file=sys.stderr)
                    missed += 1
            print(line)
            areas_planted += 1
        readme = os.path.join(tmp, "host", "disc", "README.md")
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        for what, changed, expect in (
                ("no May call line", text.replace("May call", "It calls"), ("host/disc/README.md", "no \"May call\"")),
                ("a path that does not exist", text.replace("May call host/base", "May call host/nowhere.h, host/base"),
                 ("host/disc/README.md", "host/nowhere.h"))):
            with open(readme, "w", encoding="utf-8") as f:
                f.write(changed)
            found = check(tmp)
            planted += 1
            if len(found) != 1 or not all(part in found[0] for part in expect):
                print(f"layout_check: a README with {what}: expected one problem naming it, got {found}",
                      file=sys.stderr)
                missed += 1
        with open(readme, "w", encoding="utf-8") as f:
            f.write(text)
        if missed:
            return 1
        print(f"layout_check: the {planted} planted includes of {areas_planted} areas and README faults: each "
              "undeclared one and each README fault found alone, each declared include passing")
        return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--selftest", action="store_true")
    parser.add_argument("--selftest-may-call", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.selftest:
        return selftest(root)
    if args.selftest_may_call:
        return selftest_may_call(root)
    problems = check(root)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print("layout_check: the layout rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())

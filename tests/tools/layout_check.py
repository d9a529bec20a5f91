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
- gpu/display/ includes of gpu/renderer/ only the renderer's interface.

Quoted includes are resolved as the build does: from the including file's folder, the
repository root or host/abi/. Exits 1 and lists every broken rule. --selftest plants one fault
of each kind in a copy, one at a time, and expects each to be found alone.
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


def includes(root, path):
    """(include text, repository path) of every quoted include of ours in the file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for include in INCLUDE.findall(text):
        target = resolve(root, path, include)
        if target is not None:  # else a system or generated-at-build header
            yield include, target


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

    rules = [("host/base", ("host/abi/", "host/base/")), ("generated", ("host/abi/", "generated/"))]
    for folder, allowed in rules:
        for path in files_under(root, folder):
            for include, target in includes(root, path):
                if not target.startswith(allowed):
                    problems.append(f"{path}: includes {include} ({target}); {folder}/ may include only "
                                    + " and ".join(allowed))

    for path in files_under(root, "host/gs"):
        for include, target in includes(root, path):
            if target.startswith("host/bridge/"):
                problems.append(f"{path}: includes {include}; the software GS includes nothing of the bridge "
                                "(host/bridge/ reaches it through the GS's hooks and records)")

    top_headers = {"gpu/" + name for name in shared}
    for path in files_under(root, "gpu"):
        part = path.split("/")[1]
        for include, target in includes(root, path):
            if not (target.startswith("gpu/") or target == "host/abi/zo2zori/types.h"):
                problems.append(f"{path}: includes {include} ({target}); gpu/ includes only gpu/ and "
                                "host/abi/zo2zori/types.h")
            elif part == "device" and not (target.startswith(("gpu/device/", "host/")) or target in top_headers
                                           or target == RENDERER_INTERFACE):
                problems.append(f"{path}: includes {include}; gpu/device/ includes only gpu/device/, the shared "
                                f"headers and the renderer's interface ({RENDERER_INTERFACE})")
            elif part == "renderer" and target.startswith("gpu/display/"):
                problems.append(f"{path}: includes {include}; the renderer includes nothing of the display")
            elif part == "display" and target.startswith("gpu/renderer/") and target != RENDERER_INTERFACE:
                problems.append(f"{path}: includes {include}; the display includes of the renderer only its "
                                f"interface ({RENDERER_INTERFACE})")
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


def selftest(root):
    with tempfile.TemporaryDirectory() as tmp:
        for folder in ("host", "gpu", "generated"):
            shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder))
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

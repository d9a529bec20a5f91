#!/usr/bin/env python3
"""The translated game code's slices: generated/guest/manifest.tsv and the slice files under
generated/guest/lifted_NNN/ that implement its rows.

A slice file holds the translated functions of one stretch of rows (its name is the first row's
address, "lifted_022/0029d2d8.cpp") and, at its end, the rows it adds to kGuestFunctions:

    [[maybe_unused]] constexpr bool kSliceFinished = false;
    [[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
        {0x0029D2D8, F_0029D2D8, nullptr, 88},
        {0x0029E520, F_0029E520, "StringAppend", 32},
    };

one row per line, in exactly that form (the function or nullptr, the name or nullptr, the size in
decimal). The build merges the rows of every slice into one sorted kGuestFunctions.

Commands:
  table --manifest M --out-dir D FILE...  write D/guest_table.cpp (kGuestFunctions) and
                                           D/guest_slices.cpp (the slices, for the checks)
  rows FILE                                print the rows block of a slice file from the manifest
  list                                     every slice: its rows, how many are written, its state
  callees [FILE...]                        the callee cross-check: guest calls in the bodies that
                                           the manifest does not list for the function
Exit status 1 with "file:line: problem" lines when a slice file cannot be read.
"""
import argparse
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
MANIFEST = os.path.join(ROOT, "generated", "guest", "manifest.tsv")
GUEST = os.path.join(ROOT, "generated", "guest")

COLUMNS = ["address", "name", "size", "form", "file", "callees"]
FORMS = ("plain", "per-instruction", "null")

ROW = re.compile(r'^\s*\{(0x[0-9A-F]{8}), (F_[0-9A-F]{8}|nullptr), (nullptr|"[A-Za-z_][A-Za-z0-9_]*"), ([0-9]+)\},\s*$')
ROWS_OPEN = re.compile(r'^\s*\[\[maybe_unused\]\] constexpr zo2zori::FunctionEntry kSliceRows\[\] = \{\s*$')
FINISHED = re.compile(r'^\s*\[\[maybe_unused\]\] constexpr bool kSliceFinished = (true|false);\s*$')
DEFINITION = re.compile(r'^\s*void (F_[0-9A-F]{8})\s*\(\s*lifted::Context\s*&\s*\w*\s*\)\s*\{', re.M)
# A call's target: an address, or a name the slice file gives an address to (kFireDecision, mo::kX).
TARGET = r'(0x[0-9A-Fa-f]+u?\b|(?:\w+::)*k\w+\b)'
# A call site argument: anything up to the next comma, with at most one pair of parentheses
# (sites.Next(), kEntry + 8, Site(3)).
SITE = r'[^,()]*(?:\([^()]*\)[^,()]*)?'
GUEST_CALL = re.compile(r'\b(?:zo2zori::Dispatch|lifted::Call|lifted::TailCall)\s*\(\s*\w+\s*,\s*' + TARGET +
                        # the slice helpers that take the call site first: CallFrom(c, site, target),
                        # CallArgs(c, site, target, {...}), CallFloats(c, site, target, {...})
                        r'|\b(?:lifted::)?(?:CallFrom|CallArgs|CallFloats)\s*\(\s*\w+\s*,\s*' + SITE + r',\s*' + TARGET)
# constexpr u32 kA = 0x..., kB = 0x...;  (the names a slice gives its addresses)
CONSTANTS = re.compile(r'\bconstexpr\s+(?:zo2zori::|std::)?(?:u32|uint32_t)\s+([^;]*);')
CONSTANT = re.compile(r'(k\w+)\s*=\s*(0x[0-9A-Fa-f]+)u?\s*$')


class Problem(Exception):
    pass


class Row:
    __slots__ = ("address", "name", "size", "form", "file", "callees", "line")

    def __init__(self, address, name, size, form, file, callees, line):
        self.address, self.name, self.size, self.form = address, name, size, form
        self.file, self.callees, self.line = file, callees, line

    @property
    def function(self):
        return "F_%08X" % self.address


def tsv_lines(path, columns):
    """(line number, cells) of each row of a tab-separated table whose first line that is neither
    empty nor a # comment names the columns; Problem when that line names others."""
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                if cells != columns:
                    raise Problem(f"{path}:{number}: the header must be {' '.join(columns)}")
                header = cells
                continue
            yield number, cells


def read_manifest(path=MANIFEST):
    """The manifest's rows in file order; Problem on a line it cannot read."""
    rows = []
    for number, cells in tsv_lines(path, COLUMNS):
        if len(cells) != len(COLUMNS):
            raise Problem(f"{path}:{number}: {len(cells)} columns, not {len(COLUMNS)}")
        address, name, size, form, file, callees = cells
        if not re.fullmatch(r"0x[0-9A-F]{8}", address) or not size.isdigit():
            raise Problem(f"{path}:{number}: bad address or size")
        listed = [] if callees == "-" else callees.split(",")
        rows.append(Row(int(address, 16), name, int(size), form, file, listed, number))
    return rows


def named(row):
    """The name a table row carries: the manifest's name unless it is just the function's."""
    return None if row.name == row.function else row.name


class Slice:
    def __init__(self, path, relative):
        self.path, self.relative = path, relative
        self.finished = None
        self.rows = []        # (address, function or None, name or None, size, line)
        self.defined = {}     # F_ name -> line
        self.text = ""


def read_slice(path, relative=None):
    """Parses one slice file; Problem with every fault found."""
    relative = relative or os.path.relpath(path, GUEST).replace(os.sep, "/")
    s = Slice(path, relative)
    with open(path, encoding="utf-8") as f:
        s.text = f.read()
    lines = s.text.split("\n")
    problems = []
    inside = False
    closed = False
    for number, line in enumerate(lines, 1):
        if FINISHED.match(line):
            if s.finished is not None:
                problems.append(f"{relative}:{number}: kSliceFinished is given twice")
            s.finished = FINISHED.match(line).group(1) == "true"
            continue
        if ROWS_OPEN.match(line):
            if inside or closed:
                problems.append(f"{relative}:{number}: a second kSliceRows")
            inside = True
            continue
        if inside:
            if line.strip() == "};":
                inside, closed = False, True
                continue
            m = ROW.match(line)
            if not m:
                problems.append(f"{relative}:{number}: not a row of the form "
                                "{0xXXXXXXXX, F_XXXXXXXX or nullptr, \"Name\" or nullptr, size},")
                continue
            address = int(m.group(1), 16)
            function = None if m.group(2) == "nullptr" else m.group(2)
            name = None if m.group(3) == "nullptr" else m.group(3).strip('"')
            if function is not None and function != "F_%08X" % address:
                problems.append(f"{relative}:{number}: the row of 0x{address:08X} names {function}")
            s.rows.append((address, function, name, int(m.group(4)), number))
    if inside:
        problems.append(f"{relative}: kSliceRows is not closed with a line '}};'")
    if not closed and not inside:
        problems.append(f"{relative}: no kSliceRows block")
    if s.finished is None:
        problems.append(f"{relative}: no kSliceFinished line")
    for m in DEFINITION.finditer(s.text):
        s.defined[m.group(1)] = s.text.count("\n", 0, m.start()) + 1
    if problems:
        raise Problem("\n".join(problems))
    return s


def slice_files(root=GUEST):
    out = []
    for folder in sorted(os.listdir(root)):
        if not re.fullmatch(r"lifted_0[0-9][0-9]", folder):
            continue
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if name.endswith(".cpp"):
                out.append(os.path.join(root, folder, name))
    return out


def relative_name(path):
    parts = os.path.normpath(path).split(os.sep)
    return "/".join(parts[-2:])


def cpp_string(text):
    return "nullptr" if text is None else '"' + text + '"'


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def table(args):
    slices = []
    problems = []
    for path in args.files:
        try:
            slices.append(read_slice(path, relative_name(path)))
        except Problem as e:
            problems.append(str(e))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    rows = []
    for index, s in enumerate(slices):
        for address, function, name, size, _ in s.rows:
            rows.append((address, function, name, size, index))
    rows.sort(key=lambda r: (r[0], r[4]))

    lines = ["// Written by tools/guest_slices.py from the slice files under generated/guest/; do not edit.",
             '#include "generated/guest/functions.h"', ""]
    for function in sorted({r[1] for r in rows if r[1]}):
        lines.append(f"void {function}(lifted::Context&);")
    lines.append("")
    if rows:
        lines.append("const zo2zori::FunctionEntry kGuestFunctions[] = {")
        for address, function, name, size, _ in rows:
            lines.append(f"    {{0x{address:08X}, {function or 'nullptr'}, {cpp_string(name)}, {size}}},")
        lines.append("};")
    else:
        lines.append("const zo2zori::FunctionEntry kGuestFunctions[1] = {{0, nullptr, nullptr, 0}};")
    lines.append(f"const u64 kGuestFunctionCount = {len(rows)};")
    write(os.path.join(args.out_dir, "guest_table.cpp"), "\n".join(lines) + "\n")

    # Which slice each row of the table came from, for the table and completeness checks.
    lines = ["// Written by tools/guest_slices.py from the slice files under generated/guest/; do not edit.",
             '#include "generated/guest/functions.h"', ""]
    lines.append(f"const GuestSlice kGuestSlices[{max(len(slices), 1)}] = {{")
    for s in slices:
        lines.append(f'    {{"{s.relative}", {"true" if s.finished else "false"}}},')
    if not slices:
        lines.append('    {"", false},')
    lines.append("};")
    lines.append(f"const u64 kGuestSliceCount = {len(slices)};")
    lines.append(f"const u32 kGuestRowSlices[{max(len(rows), 1)}] = {{")
    for k in range(0, len(rows), 16):
        lines.append("    " + ", ".join(str(r[4]) for r in rows[k:k + 16]) + ",")
    if not rows:
        lines.append("    0,")
    lines.append("};")
    write(os.path.join(args.out_dir, "guest_slices.cpp"), "\n".join(lines) + "\n")
    return 0


def rows_block(args):
    manifest = read_manifest(args.manifest)
    want = relative_name(args.file) if "/" in args.file or os.sep in args.file else args.file
    mine = [r for r in manifest if r.file == want]
    if not mine:
        print(f"{want}: no manifest row belongs to this file", file=sys.stderr)
        return 1
    print("[[maybe_unused]] constexpr bool kSliceFinished = false;")
    print("[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {")
    for r in mine:
        function = "nullptr" if r.form == "null" else r.function
        print(f"    {{0x{r.address:08X}, {function}, {cpp_string(named(r))}, {r.size}}},")
    print("};")
    return 0


def list_slices(args):
    manifest = read_manifest(args.manifest)
    by_file = {}
    for r in manifest:
        by_file.setdefault(r.file, []).append(r)
    present = {}
    for path in slice_files(args.guest):
        try:
            present[relative_name(path)] = read_slice(path, relative_name(path))
        except Problem as e:
            print(e, file=sys.stderr)
    for file, rows in by_file.items():
        s = present.get(file)
        if s is None:
            state, written = "not started", 0
        else:
            written = len(s.rows)
            state = "finished" if s.finished else "in progress"
        forms = sum(1 for r in rows if r.form == "per-instruction")
        extra = f", {forms} per-instruction" if forms else ""
        print(f"{file}  0x{rows[0].address:08X}-0x{rows[-1].address:08X}  {written}/{len(rows)} rows{extra}  {state}")
    return 0


def matching_brace(text, opening):
    """The index of the } that closes the { at opening (len(text) when none does)."""
    depth = 0
    for i in range(opening, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def function_bodies(text):
    """F_ name -> (first line, body text) for every translated function defined in text."""
    out = {}
    for m in DEFINITION.finditer(text):
        end = matching_brace(text, m.end() - 1)
        # The first line is the one of the opening brace: the match may begin with the blank and
        # comment lines above the definition.
        out[m.group(1)] = (text.count("\n", 0, m.end() - 1) + 1, text[m.end():end])
    return out


def named_addresses(text):
    """kName -> address for every constexpr u32 name the text defines once with one value."""
    seen = {}
    for m in CONSTANTS.finditer(text):
        for part in m.group(1).split(","):
            c = CONSTANT.match(part.strip())
            if c:
                seen.setdefault(c.group(1), set()).add(int(c.group(2), 16))
    return {name: values.pop() for name, values in seen.items() if len(values) == 1}


_header_names = {}


def header_names(guest=GUEST):
    """kName -> address of the names generated/guest/names.h gives (game::kName), read from the
    table it is made from (generated/guest/names.tsv)."""
    path = os.path.join(guest, "names.tsv")
    if path in _header_names:
        return _header_names[path]
    out = _header_names[path] = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if len(cells) == 3 and re.fullmatch(r"0x[0-9A-F]{8}", cells[0]):
                    out[cells[1]] = int(cells[0], 16)
    return out


def call_target(token, names, shared=None):
    """The address a call's target token stands for, or None for a name the file does not fix:
    an address, a name the file gives an address, or one of the header's (game::kName)."""
    if token.startswith("0x"):
        return int(token.rstrip("u"), 16)
    if token.startswith("game::"):
        return (shared or {}).get(token[len("game::"):])
    return names.get(token.split("::")[-1])


def cross_check(manifest, slices):
    """Lines naming guest calls whose target the manifest does not list for the calling function."""
    listed = {r.function: set(r.callees) for r in manifest}
    rows = {r.address for r in manifest}
    lines = []
    for s in slices:
        names = named_addresses(s.text)
        shared = header_names(os.path.dirname(os.path.dirname(s.path)))
        for function, (line, body) in function_bodies(s.text).items():
            for m in GUEST_CALL.finditer(body):
                target = call_target(m.group(1) or m.group(2), names, shared)
                if target is None:
                    continue
                name = "F_%08X" % target
                if name == function:
                    continue  # a routine calling itself (the manifest lists no row as its own callee)
                if target not in rows:
                    lines.append(f"{s.relative}:{line}: {function} calls 0x{target:08X}, which is no manifest row")
                elif name not in listed.get(function, ()):
                    lines.append(f"{s.relative}:{line}: {function} calls {name}, "
                                 "which the manifest does not list for it")
    return lines


def callees(args):
    manifest = read_manifest(args.manifest)
    paths = args.files or slice_files(args.guest)
    slices = []
    for path in paths:
        try:
            slices.append(read_slice(path, relative_name(path)))
        except Problem as e:
            print(e, file=sys.stderr)
            return 1
    lines = cross_check(manifest, slices)
    for line in lines:
        print(line)
    print(f"guest_slices: {len(lines)} call(s) to review in {len(slices)} slice file(s)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--manifest", default=MANIFEST)
    parser.add_argument("--guest", default=GUEST, help="the folder that holds lifted_000 ... lifted_022")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("table")
    p.add_argument("--out-dir", required=True)
    p.add_argument("files", nargs="*")
    p.set_defaults(run=table)
    p = sub.add_parser("rows")
    p.add_argument("file", help="a slice file, such as lifted_022/0029d2d8.cpp")
    p.set_defaults(run=rows_block)
    p = sub.add_parser("list")
    p.set_defaults(run=list_slices)
    p = sub.add_parser("callees")
    p.add_argument("files", nargs="*")
    p.set_defaults(run=callees)
    args = parser.parse_args()
    try:
        return args.run(args)
    except Problem as e:
        print(e, file=sys.stderr)
        return 1
    except BrokenPipeError:  # the output went to a pager or head that stopped reading
        sys.stderr.close()
        return 0


if __name__ == "__main__":
    sys.exit(main())

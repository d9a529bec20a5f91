#!/usr/bin/env python3
"""The one name of every game address that more than one slice or test names: the table
generated/guest/names.tsv, the header generated/guest/names.h made from it, and the rewrite of the
slices (generated/guest/lifted_NNN/) and their tests (tests/lifted/) onto the header's names.

A game address here is a value of the guest's RAM (0x100000 up to 0x2000000) that a slice or a
test names with a constant of its own (a k-name given a hexadecimal literal: constexpr or const,
alone or in a comma list, at namespace or function scope, or an enumerator of an anonymous enum)
and uses as an address. An address enters the table when two or more files name it and at least
one of them is a slice. Its name is k and the manifest's name for a routine that carries one
(kCreateThread; of rows sharing a name the lowest address keeps it and the others add their six
hex digits), else the name most files give it (on a tie a slice's name over a test's, then the
shorter, then the first in alphabetical order; kE and kEntry, a function's names for its own
entry, only when there is no other); names are unique: a name another address holds gives way to
the next most used one, else to the best one with the address's six hex digits added
(kWord3F88E8). A row of the table keeps its name once it is there.

Not an address (not_an_address, classify): a constant used as a bit pattern (an operand of & | ^ ~
whose other operand is no segment's bits such as 0x20000000); a constant whose name ends in a word
of NOT_ADDRESS_WORDS (Mask, Size, Count, Bits, Flag, Colour, Depth, Z, Limit, ...) that no use
treats as an address (address_use: a memory access at it, an index added to it, a case label, a
value passed on to a call or kept in a variable); a value written in decimal; and a test's
constant on a 64 KiB boundary, the base of the test's own fixture memory.

Commands:
  table   add the addresses that now qualify to names.tsv (rows already there stay as they are);
          warns of each name it adds that ends in its address's hex digits or is one generic word
  header  write generated/guest/names.h from names.tsv
  apply   in every slice and test: drop its own constants for the table's addresses, use the
          header's names (game::kName) instead, write the header's name for a number that is one
          of the table's addresses where the number stands in an address's role (a call's target
          or site, a stand-in, a memory access, an indexed base, a case label: tools/
          address_roles.py), and include the header; prints what it left alone
  check   exit 1 when the header differs from what the table makes, or when a slice or test
          still defines its own constant for one of the table's addresses
  report  the counts: addresses, definitions, files, and the numbers written for the table's
          addresses by their roles (--verbose: each number apply leaves and why)
  rename  OLD NEW ... (or --pairs FILE, a line "OLD NEW" each, # comments): gives rows new names:
          the table's row, the header, and every use game::kOLD in the tree's C++ files (code
          and comments); refuses a NEW that is no k-name, that the table or the manifest holds
          for another address, or an OLD the table does not hold, and then changes nothing
Run in this order on a tree: table, header, apply (each is idempotent).
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import address_roles  # noqa: E402
import guest_slices  # noqa: E402
from cpp_reader import KEYWORDS, U32_TYPES, Tree, integer  # noqa: E402

TABLE = os.path.join("generated", "guest", "names.tsv")
HEADER = os.path.join("generated", "guest", "names.h")
INCLUDE = "generated/guest/names.h"
NAMESPACE = "game"
COLUMNS = ["address", "name", "group"]
GROUPS = ("routine", "code", "data")
LOW, HIGH = 0x100000, 0x2000000
WIDTH = 120


def tree_files(root):
    out = []
    guest = os.path.join(root, "generated", "guest")
    for path in guest_slices.slice_files(guest):
        out.append(os.path.relpath(path, root).replace(os.sep, "/"))
    tests = os.path.join(root, "tests", "lifted")
    for base, dirs, names in os.walk(tests):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                out.append(os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/"))
    return out


# ---------------------------------------------------------------------------------------------
# Which definitions name game addresses

# The words of a constant's name that say it holds no address (unless it is read or written as one).
NOT_ADDRESS_WORDS = {"Mask", "Bit", "Bits", "Flag", "Flags", "Size", "Bytes", "Count", "Length", "Limit", "Cap",
                     "Colour", "Color", "Depth", "Z", "Shift"}
BITWISE = {"|", "^", "&", "|=", "^=", "&=", "~"}
# The other operand of an address made uncached or physical: a segment's bits or a mask of them.
SEGMENT_BITS = {0x20000000, 0x30000000, 0x80000000, 0xA0000000, 0x0FFFFFFF, 0x1FFFFFFF, 0xDFFFFFFF}
# A memory access whose first argument is an address (the slices' and the kit's accessors).
ACCESS = re.compile(r"(?:R|W|RS)(?:8|16|32|64|128)|(?:Read|Write|Put|Get|Load|Store)\w*|Poison|MemorySnapshot")


def words(name):
    return re.findall(r"[A-Z][a-z]*|[0-9]+", name[1:])


def is_hex(d):
    return d.unit.tokens.texts[d.literal][:2].lower() == "0x"


def operand_is_segment(tk, j):
    """Whether token j, the other operand of a bitwise operator, is a segment's bits."""
    if not 0 <= j < tk.n:
        return False
    if tk.kinds[j] == "num":
        return integer(tk.texts[j]) in SEGMENT_BITS
    return "cached" in tk.texts[j].lower()


WRITER = re.compile(r"W(?:8|16|32|64|128)|Write\w*|Put\w*|Store\w*|Set|Imm")


def enclosing_call(tk, first):
    """(callee, argument index) of the call whose arguments hold token first (through braced
    lists), or None: the name before the parenthesis, and which top-level argument it is."""
    j, index = first - 1, 0
    while j >= 0:
        t = tk.texts[j]
        if t in (")", "]", "}") and tk.match[j] >= 0:
            j = tk.match[j] - 1
            continue
        if t == ",":
            index += 1
        elif t == "{":
            if j > 0 and (tk.kinds[j - 1] == "id" or tk.texts[j - 1] == "="):
                return "=", index  # the braced initializer of a variable or a record
            index = 0
            j -= 1
            continue  # a braced list: the call around it
        elif t == "(":
            if j > 0 and tk.kinds[j - 1] == "id" and tk.texts[j - 1] not in KEYWORDS:
                return tk.texts[j - 1], index
            return None
        elif t == "=":
            return "=", 0  # a variable's initial value
        elif t in (";", "[") or tk.kinds[j] == "pp":
            return None
        j -= 1
    return None


def address_use(tk, first, last):
    """Whether a use treats the value as an address: the address argument of a memory access, a
    base an index is added to, a case of a code-address dispatch, or a value passed on: to a call
    (but as a memory write's or a register set's value) or into a variable or record."""
    before = tk.texts[first - 1] if first else ""
    if before == "case":
        return True
    after = tk.texts[last + 1] if last + 1 < tk.n else ""
    if after in ("+", "-") and last + 2 < tk.n and tk.kinds[last + 2] != "num":
        return True
    if before == "+" and first >= 2 and tk.kinds[first - 2] != "num" and tk.texts[first - 2] not in ("(", ",", "="):
        return True
    call = enclosing_call(tk, first)
    if call is None:
        return False
    callee, index = call
    if ACCESS.fullmatch(callee) and index == 0:
        return True
    if WRITER.fullmatch(callee):
        return False
    return True


def not_an_address(d, routines):
    """Why a definition's value is plainly no address, or None: it is used as a bit pattern (an
    operand of a bitwise operator with anything but a segment's bits), or its name ends in a word
    of NOT_ADDRESS_WORDS and no use treats it as an address (address_use)."""
    if d.value in routines:
        return None
    bit_pattern = False
    read_as_address = False
    for u, first, last in d.uses:
        tk = u.tokens
        before = tk.texts[first - 1] if first else ""
        after = tk.texts[last + 1] if last + 1 < tk.n else ""
        binary_before = before in BITWISE and before != "&" or (
            before == "&" and first >= 2
            and (tk.kinds[first - 2] in ("id", "num") or tk.texts[first - 2] in (")", "]")))
        if binary_before and not operand_is_segment(tk, first - 2):
            bit_pattern = True
        if after in ("|", "^", "&") and not operand_is_segment(tk, last + 2):
            bit_pattern = True
        if address_use(tk, first, last):
            read_as_address = True
    if bit_pattern:
        return "used as a bit pattern"
    last_word = (words(d.name) or [""])[-1]
    if last_word in NOT_ADDRESS_WORDS and d.uses and not read_as_address:
        return f"a {last_word.lower()}, never used as an address"
    return None


# A test's constant for a 64 KiB boundary is a fixture's base (the tests lay their records out
# from round addresses), not the game's address that a slice names with the same value.
FIXTURE_ALIGNMENT = 0x10000


def classify(tree, routines):
    """Sets d.excluded on every definition of a value in the guest's RAM: why it names no game
    address (None when it does)."""
    for u in tree.units.values():
        for d in u.definitions:
            if not (LOW <= d.value < HIGH):
                d.excluded = "outside the guest's RAM"
            elif not is_hex(d):
                d.excluded = "not written in hexadecimal"
            elif not u.is_slice and d.value % FIXTURE_ALIGNMENT == 0:
                d.excluded = "a test's fixture base (a 64 KiB boundary)"
            else:
                d.excluded = not_an_address(d, routines)


# ---------------------------------------------------------------------------------------------
# The table and the header

class Row:
    __slots__ = ("address", "name", "group", "note")

    def __init__(self, address, name, group, note=""):
        self.address, self.name, self.group, self.note = address, name, group, note


TABLE_COMMENT = """\
# The game's addresses that more than one slice or test names, one name each: generated/guest/names.h
#   holds them as game::kName (u32), and the slices and tests use those names, not constants of
#   their own (guest_lint). tools/guest_names.py reads it; see README.md, "Translated game code".
# address: the guest address; name: its one name (a routine's is k and the manifest's name where
#   the manifest gives one, else the name most files gave it); group: routine (a manifest row's
#   entry), code (an address inside a routine: a call site, a case, a return) or data (the game's
#   globals and tables).
# Tab-separated, in address order. A slice or test that names an address a second file names
#   adds a row here (tools/guest_names.py table), not a constant; a row keeps its name unless
#   tools/guest_names.py rename gives it another (with every use).
# A # line directly above a row is that row's note (what the name follows where the address could
#   be read another way); it stays with the row and stands above the name in the header.
"""


def table_lines(path):
    """(line number, cells, note) of each row of the table: the note is the text of the # lines
    directly above the row, after the column line (the opening comment is no row's)."""
    header, note = None, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#"):
                if header is not None:
                    note.append(line[1:].strip())
                continue
            if not line:
                note = []
                continue
            cells = line.split("\t")
            if header is None:
                if cells != COLUMNS:
                    raise guest_slices.Problem(f"{path}:{number}: the header must be {' '.join(COLUMNS)}")
                header = cells
                continue
            yield number, cells, " ".join(note)
            note = []


def read_table(path):
    rows = []
    if not os.path.exists(path):
        return rows
    for number, cells, note in table_lines(path):
        if len(cells) != len(COLUMNS) or not re.fullmatch(r"0x[0-9A-F]{8}", cells[0]) \
                or not re.fullmatch(r"k[A-Z0-9]\w*", cells[1]) or cells[2] not in GROUPS:
            raise guest_slices.Problem(f"{path}:{number}: not a row of the form 0xXXXXXXXX, kName, "
                                       + "/".join(GROUPS))
        rows.append(Row(int(cells[0], 16), cells[1], cells[2], note))
    addresses = [r.address for r in rows]
    if addresses != sorted(set(addresses)):
        raise guest_slices.Problem(f"{path}: the rows are not in ascending address order, each once")
    names = collections.Counter(r.name for r in rows)
    twice = sorted(n for n, k in names.items() if k > 1)
    if twice:
        raise guest_slices.Problem(f"{path}: names given twice: {', '.join(twice)}")
    return rows


def wrapped(text, lead, width=100):
    """text in lines of at most width columns, each starting with lead."""
    lines, current = [], lead
    for word in text.split():
        if current != lead and len(current) + 1 + len(word) > width:
            lines.append(current)
            current = lead
        current += ("" if current == lead else " ") + word
    if current != lead:
        lines.append(current)
    return lines


def write_table(path, rows):
    lines = [TABLE_COMMENT.rstrip("\n"), "\t".join(COLUMNS)]
    for r in sorted(rows, key=lambda r: r.address):
        if r.note:
            lines += wrapped(r.note, "# ")
        lines.append(f"0x{r.address:08X}\t{r.name}\t{r.group}")
    guest_slices.write(path, "\n".join(lines) + "\n")


GROUP_TITLES = {
    "routine": "Routines: the entries of the manifest's rows.",
    "code": "Places inside routines: call sites, cases, returns.",
    "data": "The game's data: globals and tables.",
}


def header_text(rows):
    lines = [
        "// The game's addresses that more than one slice or test names, one name each. Written by",
        "// tools/guest_names.py from generated/guest/names.tsv; do not edit: a new name is a row there.",
        "#pragma once",
        "",
        '#include "zo2zori/types.h"',
        "",
        f"namespace {NAMESPACE} {{",
    ]
    for group in GROUPS:
        mine = [r for r in rows if r.group == group]
        if not mine:
            continue
        lines += ["", "// " + GROUP_TITLES[group]]
        for r in sorted(mine, key=lambda r: r.address):
            if r.note:
                lines += wrapped(r.note, "// ")
            lines.append(f"inline constexpr u32 {r.name} = 0x{r.address:08X};")
    lines += ["", f"}}  // namespace {NAMESPACE}"]
    return "\n".join(lines) + "\n"


def manifest_names(manifest):
    """address -> k-name of the rows the manifest names: k, the name without leading underscores,
    its first letter upper-case; where rows share a name, the lowest address keeps it and the
    others add their six hex digits."""
    out = {}
    taken = set()
    for r in sorted(manifest, key=lambda r: r.address):
        given = guest_slices.named(r)
        if not given:
            continue
        base = given.lstrip("_")
        name = "k" + base[:1].upper() + base[1:]
        if name in taken:
            name = suffixed(name, r.address)
        taken.add(name)
        out[r.address] = name
    return out


def suffixed(name, address):
    return f"{name}{address & 0xFFFFFF:06X}"


def group_of(address, manifest):
    for r in manifest:
        if r.address == address:
            return "routine"
    for r in manifest:
        if r.address < address < r.address + r.size:
            return "code"
    return "data"


def qualified_uses(tree, rows):
    """address -> the files that use a name of the header (game::kName)."""
    by_name = {r.name: r.address for r in rows}
    out = collections.defaultdict(set)
    for u in tree.units.values():
        tk = u.tokens
        for i in range(2, tk.n):
            if tk.texts[i - 1] == "::" and tk.texts[i - 2] == NAMESPACE and tk.texts[i] in by_name:
                out[by_name[tk.texts[i]]].add(u.rel)
    return out


# The names a function gives its own entry: they say what the address is to that function alone.
ROLE_NAMES = {"kE", "kEntry"}

# Words that alone say nothing of what an address is: a name that is one of them (digits after it
# aside) is vague, as is one that ends in its address's hex digits.
GENERIC_WORDS = {"Main", "Start", "End", "Init", "Setup", "SetUp", "Create", "Update", "Draw", "Render", "Step",
                 "Run", "Check", "Process", "Handler", "Work", "Worker", "Driver", "Shared", "Common", "Helper",
                 "Routine", "Function", "Callee", "Call", "Data", "Table", "Value", "Word", "Buffer", "Record",
                 "State", "Frame", "First", "Next", "Get", "Put", "Set", "Take", "Do", "Case", "Loop", "Stage",
                 "Phase", "Part", "Item", "Object", "Thing"}


def vague(name, address):
    """Why a row's name says little of its address, or None: it ends in the address's hex digits,
    or it is one generic word (GENERIC_WORDS, digits after it aside)."""
    if name.endswith(f"{address & 0xFFFFFF:06X}") or name.endswith(f"{address:08X}"):
        return "it ends in its address's hex digits"
    bare = re.fullmatch(r"k([A-Z][a-z]*(?:Up)?)[0-9]*", name)
    if bare and bare.group(1) in GENERIC_WORDS:
        return f"{bare.group(1)!r} alone says nothing of what it is"
    return None


def choose_names(candidates, kept, manifest):
    """Names for the new addresses: candidates is address -> {name: (files, slice files)}; kept the
    table's rows. Returns address -> name."""
    reserved = manifest_names(manifest)
    taken = {r.name for r in kept} | set(reserved.values()) | ROLE_NAMES
    out = {}
    for address in candidates:
        if address in reserved:
            out[address] = reserved[address]
    choices = []
    for address, names in candidates.items():
        if address in out:
            continue
        for name, (files, slices) in names.items():
            if name not in ROLE_NAMES:
                choices.append((-files, -min(slices, 1), len(name), name, address))
    for _, _, _, name, address in sorted(choices):
        if address not in out and name not in taken:
            out[address] = name
            taken.add(name)
    for address, names in sorted(candidates.items()):
        if address not in out:
            best = sorted(names.items(), key=lambda kv: (kv[0] in ROLE_NAMES, -kv[1][0], -min(kv[1][1], 1),
                                                         len(kv[0]), kv[0]))[0][0]
            name = suffixed(best, address)
            if name in taken:
                name = f"{best}{address:08X}"
            out[address] = name
            taken.add(name)
    return out


def build_table(tree, rows, manifest):
    """The table's rows after adding the addresses that now qualify (rows already there stay)."""
    known = {r.address for r in rows}
    named = collections.defaultdict(lambda: collections.defaultdict(set))  # address -> name -> files
    files = collections.defaultdict(set)
    slices = collections.defaultdict(set)
    for u in tree.units.values():
        for d in u.definitions:
            if d.excluded is None:
                named[d.value][d.name].add(u.rel)
                files[d.value].add(u.rel)
                if u.is_slice:
                    slices[d.value].add(u.rel)
    for address, users in qualified_uses(tree, rows).items():
        files[address] |= users
        slices[address] |= {f for f in users if tree.units[f].is_slice}
    candidates = {}
    for address in files:
        if address in known or len(files[address]) < 2 or not slices[address]:
            continue
        candidates[address] = {name: (len(fs), len([f for f in fs if tree.units[f].is_slice]))
                               for name, fs in named[address].items()}
    names = choose_names(candidates, rows, manifest)
    out = list(rows)
    for address, name in names.items():
        out.append(Row(address, name, group_of(address, manifest)))
    return sorted(out, key=lambda r: r.address)


# ---------------------------------------------------------------------------------------------
# The rewrite

def statement_declarators(u, s):
    """(name token, last token) of every declarator of the declaration statement at token s."""
    parsed = u.parse_declaration(s)
    if parsed is None:
        return None, None
    _, _, declarators, end = parsed
    out = []
    for name, pointer, array, init, first, last in declarators:
        if init in ("{", "("):
            last += 1
        elif init == "":
            last = first - 1 if first > name else name
        out.append((name, max(last, name)))
    return out, end


def enum_items(u, scope):
    """(first token, last token) of every enumerator of an enum scope."""
    tk = u.tokens
    items, j, start = [], scope.open + 1, scope.open + 1
    while j < scope.close:
        if tk.texts[j] in "([{" and tk.match[j] > 0:
            j = tk.match[j] + 1
            continue
        if tk.texts[j] == ",":
            items.append((start, j - 1))
            start = j + 1
        j += 1
    if start < scope.close:
        items.append((start, scope.close - 1))
    return items


class Edits:
    """Text edits of one file: deletions (a mask over the text) and replacements or insertions
    (start, end, text). A line whose every non-blank character is deleted goes whole."""

    def __init__(self, text):
        self.text = text
        self.mask = bytearray(len(text))
        self.edits = []
        self.starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def add(self, start, end, replacement):
        if replacement == "":
            self.mask[start:end] = b"\x01" * (end - start)
        else:
            self.edits.append((start, end, replacement))

    def line(self, k):
        """(start, end after its newline) of line k."""
        end = self.starts[k + 1] if k + 1 < len(self.starts) else len(self.text)
        return self.starts[k], end

    def complete_lines(self):
        """Deletes the lines left with nothing but blanks; the numbers of the lines deleted whole."""
        whole = set()
        for k in range(len(self.starts)):
            a, b = self.line(k)
            body = self.text[a:b]
            hit = any(self.mask[a:b])
            if not hit:
                continue
            if all(self.mask[a + j] or c in " \t\n" for j, c in enumerate(body)):
                self.mask[a:b] = b"\x01" * (b - a)
                whole.add(k)
        return whole

    def delete_line(self, k):
        a, b = self.line(k)
        self.mask[a:b] = b"\x01" * (b - a)

    def apply(self):
        edits = list(self.edits)
        k, n = 0, len(self.text)
        while k < n:
            if self.mask[k]:
                j = k
                while j < n and self.mask[j]:
                    j += 1
                edits.append((k, j, ""))
                k = j
            else:
                k += 1
        out = self.text
        last = len(out) + 1
        for start, end, replacement in sorted(edits, key=lambda e: (e[0], e[1]), reverse=True):
            if end > last:
                raise ValueError(f"overlapping edits at {start}")
            out = out[:start] + replacement + out[end:]
            last = start
        return out


def line_span(text, start, end):
    """The whole lines that hold text[start:end]: (first line's start, after the last newline)."""
    a = text.rfind("\n", 0, start) + 1
    b = text.find("\n", end)
    return a, (len(text) if b < 0 else b + 1)


class Rewrite:
    """What apply changes: the definitions it drops, the names it renames, the files it touches."""

    def __init__(self, tree, rows):
        self.tree = tree
        self.by_address = {r.address: r for r in rows}
        self.dropped = []   # Definitions
        self.left = []      # (Definition, reasons)
        # the numbers written for the rows' addresses: those in an address's role are named
        self.literals = address_roles.literals(tree, rows)
        self.named_literals = collections.defaultdict(list)  # unit rel -> [Literal]
        for lit in self.literals:
            if lit.left is None:
                self.named_literals[lit.unit.rel].append(lit)
        for u in tree.units.values():
            for d in u.definitions:
                if d.excluded is None and d.value in self.by_address:
                    d.address = self.by_address[d.value]
                    if d.blocked:
                        self.left.append((d, d.blocked))
                    else:
                        self.dropped.append(d)

    def replacement(self, d):
        name = f"{NAMESPACE}::{d.address.name}"
        t = d.type
        if t in U32_TYPES:
            return name
        if re.fullmatch(r"(?:::)?[A-Za-z_]\w*(?:::\w+)*", t):
            return f"{t}{{{name}}}"
        return f"static_cast<{t}>({name})"

    def edits_of(self, u):
        """The file's new text, or None when it does not change."""
        tk = u.tokens
        text = u.source
        edits = Edits(text)
        renamed = 0
        self.renames = {}  # first token -> (last token, replacement)
        for d in self.dropped:
            for v, first, last in d.uses:
                if v is u:
                    self.renames[first] = (last, self.replacement(d))
                    renamed += 1
            for v, first, end in d.usings:
                if v is u:
                    a, b = line_span(text, tk.starts[first], tk.ends[end])
                    if text[a:tk.starts[first]].strip() == "" and text[tk.ends[end]:b].strip() == "":
                        edits.add(a, b, "")
                    else:
                        edits.add(tk.starts[first], tk.ends[end], "")
        for lit in self.named_literals.get(u.rel, ()):
            self.renames[lit.token] = (lit.token, f"{NAMESPACE}::{self.by_address[lit.value].name}")
            renamed += 1
        mine = [d for d in self.dropped if d.unit is u]
        if not mine and not renamed:
            return None
        moved = collections.defaultdict(list)  # token of a first use -> comments to put above its line
        by_statement = collections.defaultdict(list)
        for d in mine:
            by_statement[d.statement].append(d)
        for statement, ds in sorted(by_statement.items()):
            if ds[0].form == "enumerator":
                self.drop_enumerators(u, edits, ds, moved)
            else:
                self.drop_declarators(u, edits, statement, ds, moved)
        for first, (last, replacement) in self.renames.items():
            if not edits.mask[tk.starts[first]]:  # not inside a statement that goes
                edits.add(tk.starts[first], tk.ends[last], replacement)
        for at, comments in moved.items():
            a = text.rfind("\n", 0, tk.starts[at]) + 1
            indent = re.match(r"[ \t]*", text[a:]).group(0)
            edits.add(a, a, "".join(f"{indent}{c}\n" for c in comments))
        self.tidy_lines(u, edits)
        if renamed:
            self.add_include(u, edits)
        new = drop_empty_namespaces(text, edits.apply())
        return new if new != text else None

    def render(self, u, a, b):
        """The text of tokens a..b with the renames inside it made (they are then made here)."""
        tk = u.tokens
        out, at = [], tk.starts[a]
        for i in range(a, b + 1):
            if i in self.renames:
                last, replacement = self.renames.pop(i)
                out.append(u.source[at:tk.starts[i]] + replacement)
                at = tk.ends[last]
        out.append(u.source[at:tk.ends[b]])
        return "".join(out)

    def first_use(self, u, d):
        uses = [first for v, first, last in d.uses if v is u]
        return min(uses) if uses else None

    def trailing_comment(self, u, token):
        """The // comment after token on its line, as (start, end), or None."""
        tk = u.tokens
        text = u.source
        end = tk.ends[token]
        line_end = text.find("\n", end)
        line_end = len(text) if line_end < 0 else line_end
        rest = text[end:line_end]
        k = rest.find("//")
        if k >= 0 and rest[:k].strip() in ("", ",", ";"):
            return end + k, line_end
        return None

    def keep_comment(self, u, ds, comment, moved):
        """A removed line's comment: kept above the first use of its constant in the file."""
        text = u.source[comment[0]:comment[1]]
        uses = [x for x in (self.first_use(u, d) for d in ds) if x is not None]
        if not uses:
            return
        names = ", ".join(f"{NAMESPACE}::{d.address.name}" for d in ds)
        body = text[2:].strip()
        moved[min(uses)].append(f"// {names}: {body}")

    def drop_declarators(self, u, edits, statement, ds, moved):
        tk = u.tokens
        text = u.source
        s, end = statement
        declarators, end2 = statement_declarators(u, s)
        gone = {d.at for d in ds}
        keep = [(a, b) for a, b in declarators if a not in gone]
        first_start, stmt_end = tk.starts[s], tk.ends[end]
        inner_comments = [c for c in tk.comments if first_start < c[0] < stmt_end]
        line_a, line_b = line_span(text, first_start, stmt_end)
        whole_lines = text[line_a:first_start].strip() == ""
        after = text[stmt_end:line_b].strip()
        trailing = self.trailing_comment(u, end)
        if not keep:
            # the whole statement goes, with its lines when it has them to itself
            comments = inner_comments + ([trailing] if trailing else [])
            for c in comments:
                on_line = [d for d in ds if line_span(text, tk.starts[d.at], tk.starts[d.at])[0]
                           == line_span(text, c[0], c[0])[0]]
                if c == trailing and not on_line:
                    on_line = ds
                self.keep_comment(u, on_line or ds, c, moved)
            if whole_lines and (after == "" or after.startswith("//")):
                edits.add(line_a, line_b, "")
            else:
                edits.add(first_start, stmt_end, "")
            return
        if not inner_comments:
            prefix = text[first_start:tk.starts[declarators[0][0]]]
            column = first_start - line_a
            parts = [self.render(u, a, b) for a, b in keep]
            one_line = "\n" not in text[first_start:stmt_end]
            edits.add(first_start, stmt_end, flow(prefix, parts, column, one_line))
            return
        # comments inside the statement: drop each declarator with its comma, and the lines left empty
        for k, (a, b) in enumerate(declarators):
            if a not in gone:
                continue
            if k + 1 < len(declarators):
                nxt = tk.starts[declarators[k + 1][0]]
                start, stop = tk.starts[a], nxt
                if "\n" in text[tk.ends[b]:nxt]:
                    # the next declarator is on a later line: keep that line's own indent
                    stop = tk.ends[b] + 1  # the comma
            else:
                prev_end = tk.ends[declarators[k - 1][1]]
                start, stop = prev_end, tk.ends[b]
            edits.add(start, stop, "")
            comment = self.trailing_comment(u, b + 1 if tk.texts[b + 1] == "," else b)
            if comment and not any(x not in gone and line_span(text, tk.starts[x], tk.starts[x])[0]
                                   == line_span(text, comment[0], comment[0])[0] for x, _ in declarators):
                self.keep_comment(u, [d for d in ds if d.at == a], comment, moved)
                edits.add(comment[0], comment[1], "")

    def drop_enumerators(self, u, edits, ds, moved):
        tk = u.tokens
        text = u.source
        scope = u.scopes[u.scope_at[ds[0].at]] if u.scopes[u.scope_at[ds[0].at]].kind == "enum" else None
        if scope is None:
            scope = next(x for x in u.scopes if x.kind == "enum" and x.open < ds[0].at < x.close)
        items = enum_items(u, scope)
        gone = {d.at for d in ds}
        keep = [(a, b) for a, b in items if a not in gone]
        if not keep:
            start = scope.open
            while start > 0 and tk.texts[start - 1] not in (";", "{", "}") and tk.kinds[start - 1] != "pp":
                start -= 1
            stop = scope.close + 1 if scope.close + 1 < tk.n and tk.texts[scope.close + 1] == ";" else scope.close
            for c in tk.comments:
                if tk.starts[start] < c[0] < tk.ends[stop]:
                    on = [d for d in ds if line_span(text, tk.starts[d.at], tk.starts[d.at])[0]
                          == line_span(text, c[0], c[0])[0]]
                    if on:
                        self.keep_comment(u, on, c, moved)
            a, b = line_span(text, tk.starts[start], tk.ends[stop])
            if text[a:tk.starts[start]].strip() == "" and text[tk.ends[stop]:b].strip() in ("",) or \
                    text[tk.ends[stop]:b].strip().startswith("//"):
                edits.add(a, b, "")
            else:
                edits.add(tk.starts[start], tk.ends[stop], "")
            return
        for k, (a, b) in enumerate(items):
            if a not in gone:
                continue
            comma = b + 1 if b + 1 < scope.close and tk.texts[b + 1] == "," else None
            if comma is not None:
                stop = tk.ends[comma]
                # the blanks up to the next item on the same line
                rest = text[stop:]
                m = re.match(r"[ \t]*", rest)
                if k + 1 < len(items) and "\n" not in text[stop:tk.starts[items[k + 1][0]]]:
                    stop += m.end()
                edits.add(tk.starts[a], stop, "")
            else:
                prev = items[k - 1][1] if k else scope.open
                edits.add(tk.ends[prev] if k else tk.starts[a], tk.ends[b], "")
            comment = self.trailing_comment(u, comma if comma is not None else b)
            if comment and not any(x not in gone and line_span(text, tk.starts[x], tk.starts[x])[0]
                                   == line_span(text, comment[0], comment[0])[0] for x, _ in items):
                self.keep_comment(u, [d for d in ds if d.at == a], comment, moved)
                edits.add(comment[0], comment[1], "")

    def add_include(self, u, edits):
        text = u.source
        line = f'#include "{INCLUDE}"\n'
        if INCLUDE in u.includes:
            return
        quoted = [m for m in re.finditer(r'(?m)^#include "([^"]+)"[^\n]*\n', text)]
        if quoted:
            # in order among the first block of quoted includes
            block = [quoted[0]]
            for m in quoted[1:]:
                if m.start() == block[-1].end():
                    block.append(m)
                else:
                    break
            for m in block:
                if m.group(1) > INCLUDE:
                    edits.add(m.start(), m.start(), line)
                    return
            edits.add(block[-1].end(), block[-1].end(), line)
            return
        system = [m for m in re.finditer(r'(?m)^#include <[^>]+>[^\n]*\n', text)]
        if system:
            edits.add(system[-1].end(), system[-1].end(), "\n" + line)
            return
        pragma = re.search(r"(?m)^#pragma once\n", text)
        at = pragma.end() if pragma else 0
        edits.add(at, at, "\n" + line)

    def tidy_lines(self, u, edits):
        """Lines the rewrite leaves blank go; then a comment block whose paragraph (the lines below
        it, up to a blank line or the next comment) went whole goes too, and a blank line the
        removals leave doubled, or at a scope's edge, goes."""
        deleted = edits.complete_lines()
        if not deleted:
            return
        lines = u.source.split("\n")

        def comment(k):
            return lines[k].strip().startswith("//")

        def blank(k):
            return lines[k].strip() == ""

        added = set()
        k = 0
        while k < len(lines):
            if comment(k) and k not in deleted:
                j = k
                while j < len(lines) and comment(j) and j not in deleted:
                    j += 1
                m = j
                while m < len(lines) and not blank(m) and not comment(m):
                    m += 1
                if m > j and all(x in deleted for x in range(j, m)):
                    added.update(range(k, j))
                k = j
            else:
                k += 1
        deleted |= added
        runs = []
        for k in sorted(deleted):
            if runs and runs[-1][1] == k - 1:
                runs[-1][1] = k
            else:
                runs.append([k, k])
        for a, b in runs:
            before, after = a - 1, b + 1
            if after < len(lines) and blank(after) and (before < 0 or blank(before)
                                                          or lines[before].rstrip().endswith("{")):
                added.add(after)
            elif before >= 0 and blank(before) and after < len(lines) and lines[after].strip().startswith("}"):
                added.add(before)
        for k in added:
            if k < len(lines) - 1 or lines[k] != "":
                edits.delete_line(k)


EMPTY_NAMESPACE = re.compile(r"(?m)^namespace \{\n(?:[ \t]*\n)*\}[ \t]*(?://[^\n]*)?\n")


def drop_empty_namespaces(old, new):
    """An anonymous namespace the rewrite left empty goes, with a blank line beside it."""
    if len(EMPTY_NAMESPACE.findall(new)) <= len(EMPTY_NAMESPACE.findall(old)):
        return new
    out = new
    for m in reversed(list(EMPTY_NAMESPACE.finditer(new))):
        a, b = m.start(), m.end()
        if out[b:b + 1] == "\n":
            b += 1
        elif a >= 2 and out[a - 2:a] == "\n\n":
            a -= 1
        out = out[:a] + out[b:]
    return out


def flow(prefix, parts, column, one_line):
    """A declaration `prefix part, part, ...;` laid out as the slices write them: on one line when
    it was on one, else lines of at most WIDTH columns continued under the first declarator."""
    if one_line:
        return prefix + ", ".join(parts) + ";"
    lines = []
    current = prefix + parts[0]
    indent = " " * (column + len(prefix))
    width = column
    for p in parts[1:]:
        if width + len(current) + len(", ") + len(p) + 1 <= WIDTH:
            current += ", " + p
        else:
            lines.append(current + ",")
            current = indent + p
            width = 0
    lines.append(current + ";")
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------
# Commands

def read_manifest(root):
    return guest_slices.read_manifest(os.path.join(root, "generated", "guest", "manifest.tsv"))


def analysed(root, files=None):
    manifest = read_manifest(root)
    tree = Tree(root, files if files is not None else tree_files(root))
    classify(tree, {r.address for r in manifest})
    return tree, manifest


def table_command(args):
    root = args.root
    tree, manifest = analysed(root)
    path = os.path.join(root, TABLE)
    rows = read_table(path)
    out = build_table(tree, rows, manifest)
    write_table(path, out)
    print(f"guest_names: {len(out)} rows in {TABLE} ({len(out) - len(rows)} new)")
    known = {r.address for r in rows}
    for r in out:
        why = None if r.address in known else vague(r.name, r.address)
        if why:
            print(f"guest_names: warning: 0x{r.address:08X} {r.name}: {why}; give it a name that says what "
                  f"it is (tools/guest_names.py rename)", file=sys.stderr)
    return 0


def header_command(args):
    root = args.root
    rows = read_table(os.path.join(root, TABLE))
    guest_slices.write(os.path.join(root, HEADER), header_text(rows))
    print(f"guest_names: {HEADER} holds {len(rows)} names")
    return 0


def apply_command(args):
    root = args.root
    rows = read_table(os.path.join(root, TABLE))
    tree, manifest = analysed(root)
    rewrite = Rewrite(tree, rows)
    changed = 0
    for rel, u in sorted(tree.units.items()):
        new = rewrite.edits_of(u)
        if new is not None:
            guest_slices.write(u.path, new)
            changed += 1
    for d, reasons in rewrite.left:
        print(f"{d.where}: {d.name} (0x{d.value:08X}, {NAMESPACE}::{d.address.name}) left: {'; '.join(reasons)}")
    doubtful = [lit for lit in rewrite.literals if lit.left and lit.kind is not None]
    for lit in doubtful:
        print(f"{lit.where}: 0x{lit.value:08X} ({NAMESPACE}::{rewrite.by_address[lit.value].name}) left: {lit.left}")
    named = sum(len(v) for v in rewrite.named_literals.values())
    unused = sum(1 for lit in rewrite.literals if lit.kind is None)
    print(f"guest_names: {len(rewrite.dropped)} definitions dropped, {named} numbers named, {changed} files "
          f"rewritten; {len(rewrite.left)} definitions and {len(doubtful)} numbers in an address's role left, "
          f"{unused} numbers in no address's role (values, sizes, tables, comparisons) left")
    return 0


def candidate_files(root, rows):
    """The files whose definitions the check reads (those that may define a table's address, and
    the files that include them, with their headers)."""
    values = {r.address for r in rows}
    literal = re.compile(r"\bk[A-Z0-9]\w*\s*[={(]\s*(0[xX][0-9A-Fa-f']+)")
    files = tree_files(root)
    texts = {}
    for rel in files:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            texts[rel] = f.read()
    includes = {rel: set(re.findall(r'(?m)^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', t)) for rel, t in texts.items()}
    chosen = set()
    for rel, t in texts.items():
        for m in literal.finditer(t):
            if integer(m.group(1)) in values:
                chosen.add(rel)
                break
    # the files that include a chosen header see its constants; and every file needs its headers
    grow = True
    while grow:
        grow = False
        for rel in files:
            if rel not in chosen and includes[rel] & chosen:
                chosen.add(rel)
                grow = True
    todo = list(chosen)
    while todo:
        rel = todo.pop()
        for x in includes[rel]:
            if x in texts and x not in chosen:
                chosen.add(x)
                todo.append(x)
    return [rel for rel in files if rel in chosen]


def check(root):
    """The problems: the header out of date with the table, and the slices' and tests' own
    constants for the table's addresses."""
    problems = []
    table, header = os.path.join(root, TABLE), os.path.join(root, HEADER)
    if not os.path.exists(table) and not os.path.exists(header):
        return problems  # a tree without shared names
    try:
        rows = read_table(table)
    except guest_slices.Problem as e:
        return [str(e)]
    have = None
    if os.path.exists(header):
        with open(header, encoding="utf-8") as f:
            have = f.read()
    if have != header_text(rows):
        problems.append(f"{HEADER}: not what {TABLE} makes (tools/guest_names.py header)")
    by_address = {r.address: r for r in rows}
    files = candidate_files(root, rows)
    if not files:
        return problems
    tree, _ = analysed(root, files)
    for u in tree.units.values():
        for d in u.definitions:
            if d.excluded is None and d.value in by_address:
                problems.append(f"{d.where}: {d.name} = 0x{d.value:08X} is the header's {NAMESPACE}::"
                                f"{by_address[d.value].name}: use that name (generated/guest/names.h)")
    return problems


def check_command(args):
    problems = check(args.root)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def report_command(args):
    root = args.root
    rows = read_table(os.path.join(root, TABLE))
    tree, manifest = analysed(root)
    defs = [d for u in tree.units.values() for d in u.definitions if LOW <= d.value < HIGH]
    excluded = collections.Counter(d.excluded for d in defs if d.excluded)
    by_address = {r.address for r in rows}
    named = [d for d in defs if d.excluded is None and d.value in by_address]
    print(f"rows: {len(rows)} ({', '.join(f'{g} {sum(1 for r in rows if r.group == g)}' for g in GROUPS)})")
    print(f"definitions of the rows' addresses: {len(named)} in {len({d.unit.rel for d in named})} files")
    for reason, n in excluded.most_common():
        print(f"excluded: {n} {reason}")
    literals = address_roles.literals(tree, rows)
    for what, mine in (("slices", [x for x in literals if x.unit.is_slice]),
                       ("tests", [x for x in literals if not x.unit.is_slice])):
        kinds = collections.Counter(x.kind for x in mine if x.kind)
        print(f"numbers of the rows' addresses in the {what}: {len(mine)}: call targets {kinds[address_roles.TARGET]}, "
              f"others {len(mine) - kinds[address_roles.TARGET]}")
        for kind in address_roles.KINDS:
            k = [x for x in mine if x.kind == kind]
            if k:
                print(f"  {kind}: {len(k)} ({sum(1 for x in k if x.left is None)} for apply to name)")
        for reason, n in collections.Counter(x.left for x in mine if x.left).most_common():
            print(f"  left: {n} {reason}")
    if args.verbose:
        for x in literals:
            if x.left:
                print(f"  {x.where}: 0x{x.value:08X}: {x.kind or 'no role'}: {x.left}")
    if args.verbose:
        for d in defs:
            if d.excluded and d.excluded not in ("outside the guest's RAM", "not written in hexadecimal"):
                print(f"  {d.where}: {d.name} = 0x{d.value:08X}: {d.excluded}")
    return 0


# The folders whose C++ files may use the header's names: all of the tree but these.
SKIPPED_FOLDERS = re.compile(r"\.|build")
CPP_FILES = (".cpp", ".cc", ".h", ".hpp", ".inc")


def cpp_files(root):
    """The tree's C++ files (relative paths, sorted), but the header the table makes."""
    out = []
    for base, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not SKIPPED_FOLDERS.match(d))
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")
            if name.endswith(CPP_FILES) and rel != HEADER.replace(os.sep, "/"):
                out.append(rel)
    return out


def read_pairs(path):
    """The (OLD, NEW) pairs of a file of lines "OLD NEW" (blank lines and # comments aside)."""
    pairs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            cells = line.split("#", 1)[0].split()
            if not cells:
                continue
            if len(cells) != 2:
                raise guest_slices.Problem(f"{path}:{number}: not a line of the form OLD NEW")
            pairs.append((cells[0], cells[1]))
    return pairs


def check_renames(rows, pairs, reserved):
    """The problems of renaming the table's rows by the (OLD, NEW) pairs: an OLD the table does not
    hold or that is given twice, a NEW that is no k-name (or kE, kEntry), or that another row holds
    (after the renames), or that the manifest holds for another address (reserved: address ->
    name)."""
    problems = []
    by_name = {r.name: r for r in rows}
    olds = [old for old, _ in pairs]
    new_names = {r.name for r in rows} - set(olds)
    for old, new in pairs:
        if old not in by_name:
            problems.append(f"{old}: no row of {TABLE} has that name")
            continue
        if olds.count(old) > 1:
            problems.append(f"{old}: renamed twice")
            continue
        if not re.fullmatch(r"k[A-Z0-9]\w*", new) or new in ROLE_NAMES:
            problems.append(f"{old} -> {new}: not a name for a row (k and CamelCase)")
        elif new in new_names:
            holder = next((o for o, n in pairs if n == new and o != old), None)
            what = f"{holder} is renamed to it too" if holder else "another row has that name"
            problems.append(f"{old} -> {new}: taken: {what}")
        elif any(name == new and address != by_name[old].address for address, name in reserved.items()):
            problems.append(f"{old} -> {new}: taken: the manifest's name for another routine")
        new_names.add(new)
    return problems


def rename(root, pairs):
    """Renames the table's rows by the (OLD, NEW) pairs: the table, the header and every use
    game::kOLD in the tree's C++ files. Returns the problems (and then changes nothing) and the
    files rewritten."""
    rows = read_table(os.path.join(root, TABLE))
    problems = check_renames(rows, pairs, manifest_names(read_manifest(root)))
    if problems:
        return problems, []
    new_of = dict(pairs)
    if not new_of:
        return [], []
    use = re.compile(r"(?<![\w:])(?:::)?" + NAMESPACE + r"::(" + "|".join(map(re.escape, new_of)) + r")\b")
    changed = []
    for rel in cpp_files(root):
        path = os.path.join(root, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = use.sub(lambda m: m.group(0)[:-len(m.group(1))] + new_of[m.group(1)], text)
        if new != text:
            guest_slices.write(path, new)
            changed.append(rel)
    for r in rows:
        r.name = new_of.get(r.name, r.name)
    write_table(os.path.join(root, TABLE), rows)
    guest_slices.write(os.path.join(root, HEADER), header_text(rows))
    return [], changed


def rename_command(args):
    pairs = read_pairs(args.pairs) if args.pairs else []
    if len(args.names) % 2:
        raise guest_slices.Problem("rename: the names come in pairs, OLD NEW")
    pairs += list(zip(args.names[0::2], args.names[1::2]))
    problems, changed = rename(args.root, pairs)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"guest_names: {len(pairs)} rows renamed, {len(changed)} files rewritten")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=ROOT)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("table").set_defaults(run=table_command)
    sub.add_parser("header").set_defaults(run=header_command)
    sub.add_parser("apply").set_defaults(run=apply_command)
    sub.add_parser("check").set_defaults(run=check_command)
    p = sub.add_parser("rename")
    p.add_argument("names", nargs="*", metavar="OLD NEW")
    p.add_argument("--pairs", help="a file of lines OLD NEW")
    p.set_defaults(run=rename_command)
    p = sub.add_parser("report")
    p.add_argument("--verbose", action="store_true")
    p.set_defaults(run=report_command)
    args = parser.parse_args()
    args.root = os.path.abspath(args.root)
    try:
        return args.run(args)
    except guest_slices.Problem as e:
        print(e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())

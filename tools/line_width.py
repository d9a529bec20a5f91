#!/usr/bin/env python3
"""The width of the code's lines: no line wider than the column limit of .clang-format (120) in
the C++, Python, shell, shader (GLSL) and CMake files under the given folders, but in C++ and GLSL
between `// clang-format off` and `// clang-format on`, where a table laid out by hand keeps its
layout. In a git checkout the files are those git tracks; a folder whose own .clang-format turns
formatting off (generated/vu, which its translator writes) is left out, with all below it.

A table here is a braced list (or an enum's body) whose first element begins a line below its
opening brace, with two elements or more: a test's cases one a line, a slice's kSliceRows. When
clang-format formats one line of a table it lays the whole statement out again, and it puts each
field of a row that it must break on a line of its own.

Commands:
  check FOLDER...  print every line over the limit in the code files under the folders, and exit 1
                   when there is one
  wrap FOLDER...   rewrap the C++ files' lines and print how many it rewrapped (the other kinds'
                   are rewrapped by hand): a line of a table is broken
                   after a comma of the outermost bracket at which it then fits, the rest under the
                   first element of that bracket (a comment that alone makes it too long goes on a
                   line of its own above it); any other line's statement, and nothing else, is
                   rewrapped by clang-format (clang-format --lines). The tables it broke, and those
                   whose rows clang-format would lay out otherwise, go between the two comments:
                   around the statement where its head and its closing `};` have lines of their
                   own, else around the rows.
"""
import argparse
import difflib
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cpp_reader import Tokens, Unit  # noqa: E402

LIMIT = 120
CPP_FILES = (".cpp", ".cc", ".h", ".hpp", ".inc")
SHADER_FILES = (".glsl", ".vert", ".frag", ".comp", ".geom", ".tesc", ".tese")
OTHER_CODE_FILES = (".py", ".sh", ".cmake")
# A script without an extension is code when its first line names one of these.
SHEBANG = re.compile(r"^#!\S*(?:/env\s+)?(?:\S*/)?(?:bash|sh|python3?)\b")
NOT_FORMATTED = re.compile(r"(?m)^\s*DisableFormat:\s*true\b")
OFF = re.compile(r"^\s*(?://|/\*)\s*clang-format off\b")
ON = re.compile(r"^\s*(?://|/\*)\s*clang-format on\b")


def long_lines(text, limit=LIMIT):
    """(line number, columns) of every line of text wider than limit, outside the regions from a
    `clang-format off` comment line (// or /*: C++ and GLSL) to the next `clang-format on` one. A
    column is a character."""
    out = []
    off = False
    for number, line in enumerate(text.split("\n"), 1):
        if OFF.match(line):
            off = True
        elif ON.match(line):
            off = False
        elif not off and len(line) > limit:
            out.append((number, len(line)))
    return out


def files_under(root, folders):
    """Every file under the folders (paths relative to root, sorted): those git tracks when root is
    a git checkout, else all; none below a folder whose .clang-format turns formatting off."""
    if os.path.exists(os.path.join(root, ".git")):
        listed = subprocess.run(["git", "ls-files", "-z", "--"] + list(folders), cwd=root, capture_output=True,
                                check=True)
        rels = [r for r in listed.stdout.decode("utf-8").split("\0") if r]
    else:
        rels = []
        for folder in folders:
            for base, dirs, names in os.walk(os.path.join(root, folder)):
                dirs.sort()
                rels += [os.path.relpath(os.path.join(base, n), root).replace(os.sep, "/") for n in names]
    off = {}

    def unformatted(folder):
        if folder not in off:
            style = os.path.join(root, folder, ".clang-format")
            here = os.path.isfile(style) and NOT_FORMATTED.search(open(style, encoding="utf-8").read()) is not None
            off[folder] = here or (folder != "" and unformatted(os.path.dirname(folder)))
        return off[folder]

    return sorted(r for r in set(rels) if os.path.isfile(os.path.join(root, r)) and not unformatted(os.path.dirname(r)))


def kind(root, rel):
    """What kind of code a file is: "c++", "shader", "code" (Python, shell, CMake), or None."""
    name = os.path.basename(rel)
    if name.endswith(CPP_FILES):
        return "c++"
    if name.endswith(SHADER_FILES):
        return "shader"
    if name.endswith(OTHER_CODE_FILES) or name == "CMakeLists.txt":
        return "code"
    if "." not in name:
        try:
            with open(os.path.join(root, rel), "rb") as f:
                first = f.readline(200)
        except OSError:
            return None
        if SHEBANG.match(first.decode("utf-8", "replace")):
            return "code"
    return None


def cpp_files(root, folders):
    """The C++ files under the folders (paths relative to root, sorted)."""
    return [rel for rel in files_under(root, folders) if kind(root, rel) == "c++"]


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return f.read()


def check(root, folders):
    problems = []
    for rel in files_under(root, folders):
        what = kind(root, rel)
        if what is None:
            continue
        for number, columns in long_lines(read(root, rel)):
            if what == "c++":
                how = (f"rewrap it: tools/dev.sh format --wrap {os.path.dirname(rel)}; a table laid out by hand goes "
                       "between // clang-format off and on")
            else:
                how = "rewrap it by hand"
            problems.append(f"{rel}:{number}: {columns} columns, over {LIMIT} ({how})")
    return problems


# ---------------------------------------------------------------------------------------------
# Tables of cases

OPENING = ("(", "[", "{")
CLOSING = (")", "]", "}")


def line_starts(text):
    return [0] + [m.end() for m in re.finditer("\n", text)]


def lists_of(text):
    """The tokens of a text and the braces that open a braced list or an enum's body (not a block,
    a function's or a class's body): {open brace token: its close}."""
    u = Unit.__new__(Unit)  # the scopes of the text, read as tools/cpp_reader.py reads a file's
    u.tokens, u.scopes, u.namespaces = Tokens(text), [], set()
    u.build_scopes()
    tk = u.tokens
    out = {}
    for scope in u.scopes[1:]:
        i = scope.open
        if scope.kind in ("init", "enum") or scope.kind == "block" and in_for_range(tk, i):
            out[i] = scope.close
    return tk, out, u.statement_starts()


def in_for_range(tk, i):
    """Whether the brace at token i opens the range of a range-for, for (x : {...})."""
    if i == 0 or tk.texts[i - 1] != ":":
        return False
    depth, j = 0, i - 1
    while j >= 0:
        if tk.texts[j] in CLOSING:
            depth += 1
        elif tk.texts[j] in OPENING:
            if depth == 0:
                return tk.texts[j] == "(" and j > 0 and tk.texts[j - 1] == "for"
            depth -= 1
        j -= 1
    return False


def elements(tk, open_):
    """The first token of each element of the braced list opening at token open_."""
    close = tk.match[open_]
    out, j, start = [], open_ + 1, open_ + 1
    while j < close:
        if tk.texts[j] in OPENING and tk.match[j] > 0:
            j = tk.match[j] + 1
            continue
        if tk.texts[j] == ",":
            if start < j:
                out.append(start)
            start = j + 1
        j += 1
    if start < close:
        out.append(start)
    return out


class Table:
    """A braced list (or an enum's body) laid out by hand: its first element begins a line below
    the opening brace, and it has two elements or more. first and last: the lines of its first
    element and of its last token before the closing brace (0-based); indent: its first
    element's. The fence goes around the statement (from the line of its head to the closing
    `};`) where the head and the brace are a line of their own, else around the elements."""

    def __init__(self, first, last, indent, fence_first, fence_last, fence_indent):
        self.first, self.last, self.indent = first, last, indent
        self.fence_first, self.fence_last, self.fence_indent = fence_first, fence_last, fence_indent


def tables_of(text, numbers):
    """The Tables that hold the lines of the given numbers (1-based), each once; a line of a table
    inside another table is the outer one's."""
    tk, lists, statements = lists_of(text)
    starts = line_starts(text)

    def line_of(offset):
        lo, hi = 0, len(starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if starts[mid] <= offset:
                lo = mid
            else:
                hi = mid - 1
        return lo

    token_line = [line_of(s) for s in tk.starts]
    first_on_line = {}
    for i, line in enumerate(token_line):
        first_on_line.setdefault(line, i)
    found = []
    for i in sorted(lists):
        heads = elements(tk, i)
        if len(heads) < 2 or token_line[heads[0]] == token_line[i]:
            continue
        if first_on_line.get(token_line[heads[0]]) == heads[0]:
            close = tk.match[i]
            last = token_line[close] if first_on_line.get(token_line[close]) != close else token_line[close] - 1
            first = token_line[heads[0]]
            indent = text[starts[first]:tk.starts[heads[0]]]
            table = Table(first, last, indent, first, last, indent)
            head = max((x for x in statements if x < i), default=None)
            if head is not None and token_line[head] == token_line[i] and first_on_line[token_line[head]] == head \
                    and first_on_line.get(token_line[close]) == close and close + 1 < tk.n \
                    and tk.texts[close + 1] == ";" and (close + 2 >= tk.n or token_line[close + 2] > token_line[close]):
                table.fence_first, table.fence_last = token_line[head], token_line[close]
                table.fence_indent = text[starts[token_line[head]]:tk.starts[head]]
            found.append((i, close, table))
    out = []
    for n in numbers:
        line = n - 1
        holders = [(i, close, t) for i, close, t in found if t.first <= line <= t.last]
        if not holders:
            continue
        outer = min(holders, key=lambda h: h[0])[2]
        if outer not in out:
            out.append(outer)
    return out


def break_point(lines, table, k, limit=LIMIT):
    """(where to break, the column the rest goes under) for line k of a table: after a comma
    inside a bracket of the table at which the line fits, the outermost such bracket's last one,
    the rest under the first element of that bracket (a row of the table under the rows); None
    where no such comma leaves the line within the limit."""
    before = "\n".join(lines[table.first:k])
    offset = len(before) + 1 if k > table.first else 0
    text = (before + "\n" if k > table.first else "") + lines[k]
    tk = Tokens(text)
    starts = line_starts(text)
    stack, best = [], None  # stack: the column after each open bracket (the table's: its rows')
    for i in range(tk.n):
        t = tk.texts[i]
        line_start = starts[text.count("\n", 0, tk.starts[i])]
        column = tk.starts[i] - line_start
        if t in OPENING:
            stack.append(column + 1)
        elif t in CLOSING and stack:
            stack.pop()
        elif t == "," and tk.starts[i] >= offset and column + 1 <= limit and i + 1 < tk.n \
                and tk.starts[i + 1] >= offset:
            depth = len(stack)
            under = stack[-1] if stack else len(table.indent)
            if best is None or depth <= best[0]:
                best = (depth, tk.ends[i] - offset, under)
    return None if best is None else best[1:]


def wrap_table_lines(lines, table, limit=LIMIT):
    """Breaks the long lines of a table (lines: the file's lines, changed in place); the number
    of lines the table gains."""
    gained = 0
    k = table.first
    while k <= table.last + gained:
        line = lines[k]
        if len(line) <= limit:
            k += 1
            continue
        tk = Tokens(line)
        comment = next((a for a, b in tk.comments if b == len(line) and line[a:a + 2] == "//"), None)
        code = line[:comment].rstrip() if comment is not None else line
        if comment is not None and code.strip() and len(code) <= limit:
            # the code fits: its comment goes on a line of its own above it
            indent = re.match(r"\s*", line).group(0)
            lines[k:k + 1] = [indent + line[comment:], code]
            gained += 1
            k += 1
            continue
        point = break_point(lines, table, k, limit)
        if point is None:
            k += 1
            continue
        at, column = point
        lines[k:k + 1] = [line[:at].rstrip(), " " * column + line[at:].lstrip()]
        gained += 1
        k += 1
    return gained


def fence(lines, table):
    """Puts a table's rows between `// clang-format off` and `// clang-format on` (lines changed in
    place)."""
    lines[table.fence_last + 1:table.fence_last + 1] = [table.fence_indent + "// clang-format on"]
    lines[table.fence_first:table.fence_first] = [table.fence_indent + "// clang-format off"]


def protect_tables(text, numbers):
    """The text with the long lines (numbers, 1-based) that lie in tables of cases broken by
    wrap_table_lines, and those tables fenced."""
    lines = text.split("\n")
    for table in sorted(tables_of(text, numbers), key=lambda t: -t.fence_first):
        gained = wrap_table_lines(lines, table)
        table.last += gained
        table.fence_last += gained
        fence(lines, table)
    return "\n".join(lines)


def fence_kept_layouts(text, formatted):
    """The text with every table whose rows clang-format would lay out otherwise (formatted: the
    whole text as clang-format makes it) fenced, outside the fenced regions."""
    lines, new = text.split("\n"), formatted.split("\n")
    changed = set()
    for tag, a, b, _, _ in difflib.SequenceMatcher(None, lines, new, autojunk=False).get_opcodes():
        if tag != "equal":
            changed.update(range(a, max(b, a + 1)))
    off = fenced_lines(lines)
    tables = [t for t in tables_of(text, range(1, len(lines) + 1))
              if not any(k in off for k in range(t.fence_first, t.fence_last + 1))]
    for table in sorted(tables, key=lambda t: -t.fence_first):
        if any(k in changed for k in range(table.first, table.last + 1)):
            fence(lines, table)
    return "\n".join(lines)


def fenced_lines(lines):
    """The numbers (0-based) of the lines from a `clang-format off` line to the next on line."""
    out, off = set(), False
    for k, line in enumerate(lines):
        if OFF.match(line):
            off = True
        elif ON.match(line):
            off = False
            out.add(k)
        if off:
            out.add(k)
    return out


def wrap(root, folders, clang_format="clang-format"):
    """Rewraps the long lines of the files under the folders in place, and fences the tables whose
    layout clang-format would not keep; the number of long lines it started from."""
    count = 0
    for rel in cpp_files(root, folders):
        path = os.path.join(root, rel)
        text = read(root, rel)
        found = long_lines(text)
        count += len(found)
        protected = protect_tables(text, [n for n, _ in found]) if found else text
        formatted = subprocess.run([clang_format, "--style=file", f"--assume-filename={path}"], input=protected,
                                   capture_output=True, text=True, check=True).stdout
        protected = fence_kept_layouts(protected, formatted)
        if protected != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(protected)
        rest = long_lines(protected)
        if rest:
            subprocess.run([clang_format, "-i", "--style=file"] + [f"--lines={n}:{n}" for n, _ in rest] + [path],
                           check=True)
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=ROOT)
    parser.add_argument("command", choices=("check", "wrap"))
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.command == "check":
        problems = check(root, args.folders)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            lines = "line" if len(problems) == 1 else "lines"
            print(f"line_width: {len(problems)} {lines} over {LIMIT} columns", file=sys.stderr)
            return 1
        print(f"line_width: no line over {LIMIT} columns in {', '.join(args.folders)}")
        return 0
    count = wrap(root, args.folders)
    left = check(root, args.folders)
    print(f"line_width: {count} lines over {LIMIT} columns rewrapped, {len(left)} still over")
    for p in left:
        print(p)
    return 0


if __name__ == "__main__":
    sys.exit(main())

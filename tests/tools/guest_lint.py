#!/usr/bin/env python3
"""Lints over the translated code under generated/ (see README.md, "Translated game code").

In every file under generated/:
- no TODO, FIXME, "stub", "placeholder" or "not implemented": translated code is finished code.

In the slice files under generated/guest/lifted_NNN/:
- the file reads as a slice (kSliceFinished, kSliceRows in the form tools/guest_slices.py takes);
- every function it defines, and every row it lists, belongs to this file in the manifest, and
  every function it defines has its row;
- no direct call of one translated function from another (F_XXXXXXXX(...)): guest calls go
  through zo2zori::Dispatch (or lifted::Call / lifted::TailCall);
- no throw, zo2zori::Unimplemented or lifted::Abort: a run ends through the runtime's
  primitives (lifted::Trap for a trap); the stops translated code makes itself are
  lifted::UnknownEntry, only in a function of the per-instruction form, and
  lifted::UnknownCase and lifted::UnenteredEntry (README.md, rule 7);
- no compiled-in game data: no array or braced list of more than 8 constants and no text of 4 or
  more characters outside kSliceRows (tables and texts are read from their guest address);
- no helper of its own that lifted/slice_helpers.h has: no function, class or struct of a name
  the header defines, and none under another name that does what one of its register,
  sign-extension or frame helpers does (a 32-bit register read or a sign-extended register
  write in one statement, a function that only reads a whole register (c.gpr[r] itself), a
  sign-extending byte or halfword load, a sign extension, a function that only moves sp, a class
  whose constructor moves sp and whose destructor gives it back), and no function whose body is a
  copy of one of the header's (a float comparison, the random draw, the GIF packet buffer's start,
  ...): the same once spaces, comments and qualifiers, the names of its parameters and locals,
  the slice's named constants, the header's game::kName (read as its address) and its own name
  for FloatValue are set aside, a comparison read either way round;
- no helper that another slice writes too: two slices' functions at namespace scope (their
  translated functions aside) of the same body in that sense, a call of a slice's own helper read
  as what that helper does, are a finding that names both (the helper goes into the header);
- no preamble: the one `using namespace lifted::slice;` brings every name a slice uses bare, so
  a slice writes no other `using` declaration or directive and no namespace alias, and declares
  no constant of a name the header brings (no copy of the register names, kA0 = lifted::kA0).

In the tests of the translated code under tests/lifted/ (test files and their folders' kits):
- no private copy of a kit helper: no function or class named Bits, Float, PutVec, GetVec, GetF32,
  PutF32, GetWords (tests/support/guest_fixtures.h), Rows (guest_kit.h), Call or Lo (guest_call.h),
  and none under another name that does what one of them does (a float's bit pattern or back in
  one statement, the four floats of a vector read or written, the float of a guest word or GetF32
  itself, a float stored at an address, the words from an address, a strict table of the game's
  rows its parameters name, a call on a fresh context of the routine and arguments it is given, a
  register's low word). Definitions at namespace scope and the members of test fixtures are read;
  another class's members are its own.

The words of the comments, texts and names, here and in every other tracked file, are held by
tests/tools/word_rule.py.

In every slice and every test of tests/lifted/ (tools/guest_names.py check):
- no constant of its own for an address that generated/guest/names.h names (k-name = the value,
  in any form: constexpr or const, alone or in a comma list, at namespace or function scope, or an
  enumerator of an anonymous enum): the file uses the header's game::kName; and the header is what
  generated/guest/names.tsv makes.

In every slice, the stops:
- no `default:` that stops the run (lifted::UnknownEntry or UnknownCase) in a switch whose cases
  already name every named address of the function it is in: the labels of a switch that answers
  true for its cases (or of a `return t == a || t == b ...`), in the function or in a predicate
  it names, the end it gives StretchEntry::Jump or NextNamed left out. No value reaches such a
  default: it is a check of the translation and ends in lifted::Unreachable.

Over the slices and README.md (check_stop_list):
- the list under "What the translated code does not do" names every routine that has a stop site
  (lifted::UnknownEntry, UnknownCase, UnenteredEntry) and no other, its entries in the order of the
  address each begins with. An entry is a line "- " and the lines indented under it; it begins
  with a routine's address (0x and the hex digits of a manifest row's entry), and every address of
  its text that is a row's entry names a listed routine. A site belongs to the translated function
  it is written in; one in a helper, to the routine its first argument names where that is an
  address, else to every translated function of the slice that calls the helper.

Exit status 1 with one "file:line: problem" line per fault.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import guest_names  # noqa: E402
import guest_slices  # noqa: E402

WORDS = re.compile(r"\b(TODO|FIXME|stubs?|stubbed|placeholders?|not implemented)\b", re.I)
DIRECT_CALL = re.compile(r"\bF_[0-9A-F]{8}\s*\(")
DEFINITION_OR_DECLARATION = re.compile(r"\bvoid\s+$")
STOPS = re.compile(r"\bthrow\b|\bUnimplemented\b|\bAbort\b")
UNKNOWN_ENTRY = re.compile(r"\blifted::UnknownEntry\s*\(")
NUMBER = re.compile(r"^[-+]?\s*(?:\([a-z0-9_:]+\)\s*)?(?:0[xX][0-9a-fA-F]+|[0-9]+\.?[0-9]*(?:[eE][-+]?[0-9]+)?)[uUlLfF]*$")
SOURCES = (".cpp", ".h", ".cc", ".inc")
HELPERS = os.path.join("host", "abi", "lifted", "slice_helpers.h")


def strip(text):
    """The text with comments and the insides of string and character literals blanked (newlines
    kept, so offsets and line numbers stay), and the literals found: (offset, text)."""
    out = list(text)
    literals = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                literals.append((i, text[i + 1:j]))
            for k in range(i + 1, min(j, n)):
                if out[k] != "\n":
                    out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out), literals


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def braced_lists(code):
    """(offset, items) for every innermost {...} of the code, items split at its top-level commas."""
    stack = []
    out = []
    for i, c in enumerate(code):
        if c == "{":
            stack.append((i, False))
        elif c == "}" and stack:
            start, has_inner = stack.pop()
            if stack:
                stack[-1] = (stack[-1][0], True)
            body = code[start + 1:i]
            items = [x.strip() for x in body.split(",")]
            if items and items[-1] == "":
                items.pop()
            out.append((start, items, has_inner))
    return out


def top_level_items(body):
    """The items of an initializer's body: its parts between the commas outside any bracket."""
    items, depth, start = [], 0, 0
    for i, c in enumerate(body):
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        elif c == "," and depth == 0:
            items.append(body[start:i])
            start = i + 1
    if body[start:].strip():
        items.append(body[start:])
    return items


def function_at(bodies, line):
    """The translated function whose body holds the line, or None."""
    for name, (first, body) in bodies.items():
        if first <= line <= first + body.count("\n"):
            return name
    return None


def lint_words(path, text, rel):
    problems = []
    for m in WORDS.finditer(text):
        problems.append(f"{rel}:{line_of(text, m.start())}: '{m.group(0)}' in translated code")
    return problems


def namespace_definitions(code):
    """(kind, name, offset, head, body) of every function ("function") and class or struct ("class")
    defined at namespace scope in the stripped code; body is the text between its braces."""
    code = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), code)  # directives: not C++
    out = []
    scopes = []  # "namespace" or "other", one per open brace
    boundary = 0  # where the text before the next brace starts
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in ";}":
            if c == "}" and scopes:
                scopes.pop()
            boundary = i + 1
        elif c == "{":
            head = code[boundary:i]
            at_namespace = all(s == "namespace" for s in scopes)
            flat = " ".join(head.split())
            if re.fullmatch(r"(?:inline\s+)?namespace(?:\s+[\w:]+)?", flat):
                scopes.append("namespace")
                boundary = i + 1
                i += 1
                continue
            end = guest_slices.matching_brace(code, i)
            if at_namespace and "=" not in re.sub(r"operator\s*==|=\s*default|=\s*delete", "", flat):
                m = re.match(r"^(?:template\s*<[^{]*>\s*)?(?:class|struct)\s+(\w+)", flat)
                f = re.search(r"(~?\w+)\s*\(", flat)
                if m:
                    out.append(("class", m.group(1), boundary + len(head) - len(head.lstrip()), flat, code[i + 1:end]))
                elif f and not flat.startswith(("enum", "union", "extern")):
                    out.append(("function", f.group(1), boundary + len(head) - len(head.lstrip()), flat,
                                code[i + 1:end]))
            # Skip the whole braced block (a body, a class, an initializer): nothing inside is at
            # namespace scope.
            i = end + 1
            boundary = i
            continue
        i += 1
    return out


def helper_names(root):
    """The names lifted/slice_helpers.h defines at namespace scope, and those it brings in with its
    using-declarations (the registers, the accessors, the float primitives)."""
    for base in (root, ROOT):
        path = os.path.join(base, HELPERS)
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                code, _ = strip(f.read())
            names = {name for _, name, _, _, _ in namespace_definitions(code)}
            for m in USING_DECLARATION.finditer(code):
                names.update(x.strip().split("::")[-1] for x in m.group(1).split(","))
            return names
    return set()


USING_DECLARATION = re.compile(r"\busing\s+(?!namespace\b)([\w:]+(?:\s*,\s*[\w:]+)*)\s*;")
USING_ANY = re.compile(r"\busing\s+(?:namespace\s+)?[\w:]+(?:\s*,\s*[\w:]+)*\s*;|\bnamespace\s+\w+\s*=\s*[\w:]+\s*;")
THE_USING = re.compile(r"using\s+namespace\s+lifted\s*::\s*slice\s*;")
CONSTANT = re.compile(r"\bconstexpr\b[^;{}()]*;")


def lint_preamble(rel, code, names):
    """The slice's own `using` lines and namespace aliases, and its constants of a name the header
    brings (lifted/slice_helpers.h brings them all with `using namespace lifted::slice;`)."""
    problems = []
    for m in USING_ANY.finditer(code):
        if THE_USING.fullmatch(m.group(0)):
            continue
        text = " ".join(m.group(0).split())
        problems.append(f"{rel}:{line_of(code, m.start())}: '{text}' is a preamble of its own: "
                        "`using namespace lifted::slice;` brings what a slice uses")
    for m in CONSTANT.finditer(code):
        for item in top_level_items(m.group(0)[:-1]):
            d = re.search(r"(\w+)\s*(?:\[[^\]]*\])?\s*=", item)
            if d and d.group(1) in names:
                problems.append(f"{rel}:{line_of(code, m.start())}: {d.group(1)} is declared here: "
                                "lifted/slice_helpers.h brings the one of host/abi")
    return problems


CAST = re.compile(r"static_cast<\s*([\w:]+)\s*>|\(\s*(u8|i8|u16|i16|u32|i32|u64|i64|s32|s64|int|unsigned)\s*\)")
WIDE = {"i64", "u64", "s64", "int64_t", "uint64_t", "std::int64_t", "std::uint64_t"}
NARROW = {"u8", "i8", "u16", "i16", "uint8_t", "int8_t", "uint16_t", "int16_t"}
THIRTY_TWO = {"u32", "i32", "s32", "uint32_t", "int32_t", "int", "unsigned"}
WRITES_SP = re.compile(r"gpr\s*\[\s*(?:lifted::)?kSp\s*\]\s*[-+]?=(?!=)|\b\w+\s*\(\s*\w+\s*,\s*(?:lifted::)?kSp\s*,|"
                       r"\b(?:OpenFrame|CloseFrame)\s*\(")
MEMORY_OR_CALL = re.compile(r"\b(?:Read\w*|Write\w*|[RW]S?\d+|Dispatch|Call\w*|TailCall|Syscall|LoopHead)\s*\(")


def uncast(expression):
    """The expression without its casts and parentheses, and the types it was cast to."""
    types = set()
    for m in CAST.finditer(expression):
        types.add(m.group(1) or m.group(2))
    bare = CAST.sub("", expression)
    return re.sub(r"[()\s]", "", bare), types


def statements(body):
    return [s.strip() for s in body.split(";") if s.strip()]


def own_helper(kind, head, body):
    """What a helper of the slice's own does that a slice helper does, or None."""
    if kind == "class":
        name = re.match(r"^(?:template\s*<[^{]*>\s*)?(?:class|struct)\s+(\w+)", head).group(1)
        if re.search(r"~\s*" + name + r"\s*\(", body) and WRITES_SP.search(body):
            return "a frame helper (Frame)"
        return None
    if re.search(r"\bF_[0-9A-F]{8}\b", head):
        return None
    parameters = head[head.find("(") + 1:head.rfind(")")]
    names = set(re.findall(r"(\w+)\s*(?:,|$)", parameters))
    returns = head[:head.find("(")].split()
    result = returns[-2] if len(returns) >= 2 else ""
    parts = statements(body)
    if len(parts) == 1 and parts[0].startswith("return "):
        bare, types = uncast(parts[0][len("return "):])
        if bare in names and "i32" in types and types & WIDE and not types & NARROW:
            return "a sign-extension helper (S32)"
        register = re.fullmatch(r"(\w+)\.gpr\[(\w+|(?:lifted::)?k\w+)\]|Lo\((\w+),(\w+|(?:lifted::)?k\w+)\)", bare)
        if register and result in THIRTY_TWO and not types & (NARROW | WIDE):
            return "a register helper (Lo, SLo, V0)"
        load = re.fullmatch(r"static_cast<\s*(i8|i16)\s*>\s*\(\s*(?:R8|R16|(?:generated::)?ReadU(?:8|16))\s*\(\s*(\w+)\s*\)\s*\)",
                            parts[0][len("return "):].strip())
        if load and result in ("i32", "int") and load.group(2) in names:
            return "a sign-extending load (RS8, RS16)"
        if (result in WIDE and not types and parts[0][len("return "):].strip() == bare
                and re.fullmatch(r"\w+\.gpr\[\w+\]", bare)):
            return "a whole-register read (c.gpr[r] itself)"
    if len(parts) == 1:
        m = re.fullmatch(r"(\w+)\.gpr\s*\[[^\]]+\]\s*=\s*(.+)", parts[0])
        if m:
            value = m.group(2)
            bare, types = uncast(value)
            if re.match(r"(?:S32|Sx)\(", value.replace(" ", "")) or ("i32" in types and types & WIDE):
                return "a register helper (Set, Site)"
        if re.fullmatch(r"(?:lifted::slice::)?(?:Set|Site)\s*\(.*\)", parts[0]):
            return "a register helper (Set, Site)"
    # Only moves sp: sp written, and nothing else but locals of sp and their return (no memory, no call).
    if (parts and WRITES_SP.search(body) and not MEMORY_OR_CALL.search(body)
            and all(WRITES_SP.search(s) or re.fullmatch(r"return\s+\w+", s)
                    or re.fullmatch(r"(?:const\s+)?\w+\s+\w+\s*=[^=].*\bkSp\b.*", s) for s in parts)):
        return "a frame helper (OpenFrame, CloseFrame)"
    return None


# ---- a helper's body, compared with the header's ----

QUALIFIERS = re.compile(r"\b(?:generated|lifted::slice|lifted|zo2zori)::")
SPECIFIERS = {"inline", "static", "constexpr", "consteval", "[[nodiscard]]", "[[maybe_unused]]"}
LOCAL = re.compile(r"\b(?:const\s+)?(?:bool|u8|u16|u32|u64|i8|i16|i32|i64|float|auto|unsigned)\s+(\w+)\s*=(?!=)")
INTEGER = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*(?![\w.])")
DECIMAL = re.compile(r"(?<![\w.])([0-9]+\.[0-9]*(?:[eE][-+]?[0-9]+)?)[fF]?(?![\w.])")
COMPARISON = re.compile(r"<=|>=|<|>")


def flip_comparison(expression):
    """A comparison a > b or a >= b written b < a, b <= a (one comparison at the top level, nothing
    else that decides): the same test whichever way round it is written."""
    if re.search(r"&&|\|\||\?|<<|>>|->|\w<", expression):
        return expression
    depth, found = 0, []
    i = 0
    while i < len(expression):
        c = expression[i]
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif depth == 0:
            m = COMPARISON.match(expression, i)
            if m:
                found.append(m)
                i = m.end()
                continue
        i += 1
    if len(found) != 1 or found[0].group(0) in ("<", "<="):
        return expression
    m = found[0]
    return expression[m.end():] + {">": "<", ">=": "<="}[m.group(0)] + expression[:m.start()]


def normal_form(head, body, constants=None, aliases=()):
    """What a function does, written one way: its result and parameter types, and its body without
    comments, spaces and qualifiers, its parameters and locals numbered, named constants and
    literals as their values, a comparison the one way round, calls of a slice's own name for
    FloatValue as FloatValue. Two functions of one normal form are copies of each other."""
    opening = head.find("(")
    result = [t for t in head[:opening].split()[:-1] if t not in SPECIFIERS]
    params = parameters(head)
    types = tuple(" ".join(QUALIFIERS.sub("", t).replace("const ", "").replace("&", " &").split()) for t, _ in params)
    text = QUALIFIERS.sub("", body)
    for alias in aliases:
        text = re.sub(r"\b" + alias + r"\s*\(", "FloatValue(", text)
    names = {n: f"$p{i}" for i, (_, n) in enumerate(params)}
    for n in LOCAL.findall(text):
        names.setdefault(n, f"$l{len(names) - len(params)}")
    text = re.sub(r"\b[A-Za-z_]\w*\b", lambda m: names.get(m.group(0), m.group(0)), text)
    if constants:
        text = re.sub(r"\bk\w+\b", lambda m: str(constants[m.group(0)]) if m.group(0) in constants else m.group(0), text)
    text = INTEGER.sub(lambda m: str(int(m.group(1), 0) if not re.fullmatch(r"0[0-7]+", m.group(1)) else int(m.group(1), 8)),
                       text)
    text = DECIMAL.sub(lambda m: repr(float(m.group(1))), text)
    text = re.sub(r"\s+", "", text)
    text = re.sub(r"\+0(?=[),;\]])", "", text)  # a + 0 is a
    if text.startswith("return") and text.endswith(";") and text.count(";") == 1:
        text = "return" + flip_comparison(text[len("return"):-1]) + ";"
    return " ".join(result), types, text


def float_aliases(definitions):
    """The names of a file's own functions that only give FloatValue of their one parameter."""
    return {name for kind, name, _, head, body in definitions
            if kind == "function" and normal_form(head, body)[1:] == (("u32",), "returnFloatValue($p0);")}


def helper_bodies(root):
    """The normal form of every function lifted/slice_helpers.h defines, and its name."""
    for base in (root, ROOT):
        path = os.path.join(base, HELPERS)
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                code, _ = strip(f.read())
            return {normal_form(head, body): name for kind, name, _, head, body in namespace_definitions(code)
                    if kind == "function"}
    return {}


def lint_helpers(rel, code, names, bodies=None, game_names=None):
    problems = []
    code = fold_game_names(code, game_names)
    definitions = namespace_definitions(code)
    constants = guest_slices.named_addresses(code)
    aliases = float_aliases(definitions)
    for kind, name, offset, head, body in definitions:
        line = line_of(code, offset)
        if name in names:
            problems.append(f"{rel}:{line}: {name} is defined here: the slices share the one of lifted/slice_helpers.h")
            continue
        what = own_helper(kind, head, body)
        if what:
            problems.append(f"{rel}:{line}: {name} is {what} of its own: use lifted/slice_helpers.h's")
            continue
        shared = (bodies or {}).get(normal_form(head, body, constants, aliases)) if kind == "function" else None
        if shared:
            problems.append(f"{rel}:{line}: {name} is a copy of lifted/slice_helpers.h's {shared}: use that one")
    return problems


# ---- helper bodies compared between slices ----

GAME_NAME = re.compile(r"\bgame::(k\w+)\b")
TRANSLATED = re.compile(r"F_[0-9A-F]{8}")


def fold_game_names(code, game_names):
    """The code with every game::kName that generated/guest/names.h gives written as its address
    (lines stay where they are), so that a helper written with the names reads as one written with
    the addresses."""
    if not game_names:
        return code
    return GAME_NAME.sub(lambda m: "0x%08X" % game_names[m.group(1)] if m.group(1) in game_names else m.group(0),
                         code)


def comparable_helpers(code, game_names):
    """(name, line, normal form, own form) of every function the stripped slice code defines at
    namespace scope but its translated functions (F_XXXXXXXX), with game::kName and the slice's
    named addresses read as their values; in the own form a call of another of the slice's helpers
    reads as what that helper does, not as its name."""
    code = fold_game_names(code, game_names)
    definitions = [d for d in namespace_definitions(code) if d[0] == "function" and not TRANSLATED.fullmatch(d[1])]
    constants = guest_slices.named_addresses(code)
    first = [normal_form(head, body, constants) for _, _, _, head, body in definitions]
    # The slice's own names for FloatValue (float_aliases), read off the forms already made.
    aliases = {d[1] for d, form in zip(definitions, first) if form[1:] == (("u32",), "returnFloatValue($p0);")}
    found = [(name, line_of(code, offset),
              normal_form(head, body, constants, aliases) if any(re.search(r"\b" + a + r"\s*\(", body) for a in aliases)
              else form)
             for (_, name, offset, head, body), form in zip(definitions, first)]
    forms = {name: form for name, _, form in found}

    def resolved(form):
        text = re.sub(r"(?<![\w$])([A-Za-z_]\w*)(?=\()",
                      lambda m: "@" + repr(forms[m.group(1)]) if m.group(1) in forms else m.group(0), form[2])
        return form[:2] + (text,)

    return [(name, line, form, resolved(form)) for name, line, form in found]


def check_shared_bodies(paths, names, bodies, game_names):
    """Helpers of one body in two or more slices: every copy after the first (by file and line) is
    a finding that names the first. A helper the header has is lint_helpers' finding already."""
    groups = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            code, _ = strip(f.read())
        rel = guest_slices.relative_name(path)
        for name, line, form, own in comparable_helpers(code, game_names):
            if name in names or form in (bodies or {}):
                continue
            groups.setdefault(own, []).append((rel, line, name))
    problems = []
    for where in groups.values():
        if len({rel for rel, _, _ in where}) < 2:
            continue
        first_rel, first_line, first_name = where[0]
        for rel, line, name in where[1:]:
            problems.append(f"{rel}:{line}: {name} does what {first_name} of {first_rel}:{first_line} does: a helper two "
                            "slices write goes into lifted/slice_helpers.h")
    return problems


def lint_slice(path, rel, manifest_rows, helpers=frozenset(), shared=None, game_names=None):
    problems = []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    problems += lint_words(path, text, rel)
    try:
        s = guest_slices.read_slice(path, rel)
    except guest_slices.Problem as e:
        return problems + str(e).split("\n")
    by_file = {}
    for r in manifest_rows:
        by_file.setdefault(r.file, {})[r.function] = r
    mine = by_file.get(s.relative, {})
    forms = {r.function: r.form for r in manifest_rows}
    listed = {function for _, function, _, _, _ in s.rows if function}
    for address, function, _, _, line in s.rows:
        name = "F_%08X" % address
        if name not in mine:
            owner = next((r.file for r in manifest_rows if r.address == address), None)
            problems.append(f"{rel}:{line}: the row of 0x{address:08X} belongs to "
                            + (owner if owner else "no file: it is no manifest row"))
        elif function is not None and function not in s.defined:
            problems.append(f"{rel}:{line}: {function} is listed but not defined in this file")
    for function, line in s.defined.items():
        if function not in mine:
            problems.append(f"{rel}:{line}: {function} is defined here but belongs to "
                            + next((r.file for r in manifest_rows if r.function == function), "no manifest row"))
        if function not in listed:
            problems.append(f"{rel}:{line}: {function} has no row in kSliceRows")

    code, literals = strip(text)
    rows_start = code.find("kSliceRows[]")
    rows_end = code.find("};", rows_start) if rows_start >= 0 else -1
    in_rows = (lambda off: rows_start <= off <= rows_end) if rows_start >= 0 else (lambda off: False)
    bodies = guest_slices.function_bodies(code)

    for m in DIRECT_CALL.finditer(code):
        before = code[max(0, m.start() - 16):m.start()]
        if DEFINITION_OR_DECLARATION.search(before):
            continue
        problems.append(f"{rel}:{line_of(code, m.start())}: a direct call of {m.group(0).rstrip('( ')}: "
                        "guest calls go through zo2zori::Dispatch")
    for m in STOPS.finditer(code):
        problems.append(f"{rel}:{line_of(code, m.start())}: '{m.group(0)}' in translated code: a run ends through the "
                        "runtime (lifted::Trap, or lifted::UnknownEntry in the per-instruction form)")
    for m in UNKNOWN_ENTRY.finditer(code):
        line = line_of(code, m.start())
        function = function_at(bodies, line)
        if function is None or forms.get(function) != "per-instruction":
            problems.append(f"{rel}:{line}: lifted::UnknownEntry outside a function of the per-instruction form")
    for offset, items, has_inner in braced_lists(code):
        if in_rows(offset) or has_inner:
            continue
        constants = [x for x in items if NUMBER.match(x)]
        if len(items) > 8 and len(constants) == len(items):
            problems.append(f"{rel}:{line_of(code, offset)}: a list of {len(items)} constants: game data is read "
                            "from its guest address, not compiled in")
    for m in re.finditer(r"\[\s*[^\]]*\]\s*=\s*\{", code):
        if in_rows(m.start()):
            continue
        end = guest_slices.matching_brace(code, m.end() - 1)
        items = len(top_level_items(code[m.end():end]))
        if items > 8:
            problems.append(f"{rel}:{line_of(code, m.start())}: an array of {items} elements: game data is read "
                            "from its guest address, not compiled in")
    problems += lint_helpers(rel, code, helpers, shared, game_names)
    problems += lint_preamble(rel, code, helpers)
    problems += lint_unreachable_defaults(rel, code, guest_slices.header_names(os.path.dirname(os.path.dirname(path))))
    for offset, literal in literals:
        line_start = text.rfind("\n", 0, offset) + 1
        if in_rows(offset) or len(literal) < 4 or text[line_start:offset].lstrip().startswith("#"):
            continue
        problems.append(f"{rel}:{line_of(text, offset)}: the text \"{literal[:24]}\": texts of the game are read from "
                        "their guest address")
    return problems


# ---- the stops: a default that no value reaches, and README.md's list of the stops ----

STOP_CALL = re.compile(r"\blifted::(UnknownEntry|UnknownCase|UnenteredEntry)\s*\(")
STOP_DEFAULT = re.compile(r"\bdefault\s*:\s*(?:\{\s*)?lifted::(UnknownEntry|UnknownCase)\s*\(")
SWITCH = re.compile(r"\bswitch\s*\(")
CASE_LABEL = re.compile(r"\bcase\s+((?:[^:;]|::)+?)\s*:(?!:)")
TOKEN = re.compile(r"0x[0-9A-Fa-f]+u?|(?:\w+::)*k\w+")
RETURN_TRUE_IF = re.compile(r"\bif\s*\(\s*\w+\s*==\s*([^()]+?)\s*\)\s*return\s+true\s*;")
EQUALITY_CHAIN = re.compile(r"\breturn\s+(\w+\s*==\s*[^|&;?]+?(?:\|\|\s*\w+\s*==\s*[^|&;?]+?)+)\s*;")


def matching_parenthesis(code, opening):
    """The index of the ) that closes the ( at opening (len(code) when none does)."""
    depth = 0
    for i in range(opening, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def call_arguments(code, opening):
    """The arguments of the call whose ( is at opening, split at its top-level commas."""
    return [x.strip() for x in top_level_items(code[opening + 1:matching_parenthesis(code, opening)])]


def switch_blocks(code, start=0, end=None):
    """(offset, opening brace, closing brace) of every switch in code[start:end]."""
    out = []
    for m in SWITCH.finditer(code, start, len(code) if end is None else end):
        opening = code.find("{", matching_parenthesis(code, m.end() - 1))
        out.append((m.start(), opening, guest_slices.matching_brace(code, opening)))
    return out


def switch_body(code, opening, closing):
    """A switch's body with the switches nested in it blanked: its own labels and default only."""
    body = list(code[opening + 1:closing])
    for _, inner_open, inner_close in switch_blocks(code, opening + 1, closing):
        for i in range(inner_open - opening - 1, inner_close - opening):
            if body[i] != "\n":
                body[i] = " "
    return "".join(body)


def label_key(label, constants, shared):
    """A case label or a compared value as one thing: its address where the file or the header
    fixes it, else its text without spaces."""
    label = " ".join(label.split())
    if TOKEN.fullmatch(label):
        value = guest_slices.call_target(label, constants, shared)
        if value is not None:
            return value
    return label.replace(" ", "")


def named_sets(text, predicate_function):
    """The sets of named addresses the text tells apart: the labels of every switch that answers
    true for its cases and something else by default, with the values an `if (t == x) return true;`
    of a predicate function adds, and every `return t == a || t == b ...`."""
    sets = []
    extra = RETURN_TRUE_IF.findall(text) if predicate_function else []
    for _, opening, closing in switch_blocks(text):
        body = switch_body(text, opening, closing)
        parts = re.split(r"\bdefault\s*:", body)
        if len(parts) != 2:
            continue
        labels = CASE_LABEL.findall(parts[0])
        if labels and re.fullmatch(r"(?:\s*return\s+true\s*;)+\s*", CASE_LABEL.sub(" ", parts[0])):
            sets.append(labels + extra)
    for m in EQUALITY_CHAIN.finditer(text):
        terms = [t.split("==") for t in m.group(1).split("||")]
        if len({left.strip() for left, _ in terms}) == 1:
            sets.append([right.strip() for _, right in terms])
    return sets


def definition_spans(code):
    """name -> [(start, end)] of every function and class the stripped code defines at namespace
    scope (a name defined twice, overloads, has both)."""
    spans = {}
    for _, name, offset, _, _ in namespace_definitions(code):
        spans.setdefault(name, []).append((offset, guest_slices.matching_brace(code, code.find("{", offset))))
    return spans


def lint_unreachable_defaults(rel, code, shared):
    """A switch whose default stops the run (lifted::UnknownEntry or UnknownCase) though its cases
    already name every named address of the function it is in (a set its stretches are cut by, told
    apart by a predicate the function has or names), the function's end left out: no value reaches
    that default, which is a check of the translation (lifted::Unreachable)."""
    problems = []
    constants = guest_slices.named_addresses(code)
    spans = definition_spans(code)
    own = {name: [s for start, end in places for s in named_sets(code[start:end + 1], not name.startswith("F_"))]
           for name, places in spans.items()}
    for name, places in spans.items():
        for start, end in places:
            text = code[start:end + 1]
            words = set(re.findall(r"\b\w+\b", text))
            sets = [s for s in named_sets(text, False)]
            sets += [s for other in words & set(own) if other != name for s in own[other]]
            ends = set()
            for m in re.finditer(r"\.Jump\s*\(|\bNextNamed\s*\(", text):
                args = call_arguments(text, m.end() - 1)
                position = 2 if m.group(0).startswith(".") else 1
                if len(args) > position:
                    ends.add(label_key(args[position], constants, shared))
            sets = [{label_key(x, constants, shared) for x in s} - ends for s in sets]
            for _, opening, closing in switch_blocks(code, start, end):
                body = switch_body(code, opening, closing)
                stop = STOP_DEFAULT.search(body)
                if not stop:
                    continue
                labels = {label_key(x, constants, shared) for x in CASE_LABEL.findall(body)}
                covered = [s for s in sets if len(s) >= 2 and s <= labels]
                if covered:
                    problems.append(f"{rel}:{line_of(code, opening + 1 + stop.start())}: a default that no value "
                                    f"reaches: the switch's cases name every one of the {len(max(covered, key=len))} "
                                    f"named addresses of {name}; it ends in lifted::Unreachable, not in the stop "
                                    f"lifted::{stop.group(1)}")
    return problems


def stop_sites(rel, code, shared):
    """(line, stop, routine) of every stop site of a slice, and the problems found: a site belongs
    to the translated function F_XXXXXXXX it is written in; a site in a helper of the slice, to the
    routine its first argument names where that is an address (a number, a constant of the file, a
    name of generated/guest/names.h), else to every translated function of the file that calls the
    helper, directly or through other helpers."""
    constants = guest_slices.named_addresses(code)
    spans = definition_spans(code)
    refs = {}
    for name, places in spans.items():
        for start, end in places:
            refs.setdefault(name, set()).update(w for w in re.findall(r"\b\w+\b", code[start:end + 1])
                                                if w in spans and w != name)
    reached = {}
    for name in spans:
        if FUNCTION_NAME.fullmatch(name):
            seen, todo = set(), [name]
            while todo:
                n = todo.pop()
                if n not in seen:
                    seen.add(n)
                    todo += refs.get(n, ())
            for n in seen:
                reached.setdefault(n, set()).add(int(name[2:], 16))
    sites, problems = [], []
    for m in STOP_CALL.finditer(code):
        line = line_of(code, m.start())
        owner = next((n for n, places in spans.items() for s, e in places if s <= m.start() <= e), None)
        if owner is None:
            problems.append(f"{rel}:{line}: lifted::{m.group(1)} outside any function of the slice")
            continue
        if FUNCTION_NAME.fullmatch(owner):
            sites.append((line, m.group(1), int(owner[2:], 16)))
            continue
        arguments = call_arguments(code, m.end() - 1)
        named = label_key(arguments[0], constants, shared) if arguments else None
        routines = {named} if isinstance(named, int) else reached.get(owner, set())
        if not routines:
            problems.append(f"{rel}:{line}: lifted::{m.group(1)} in {owner}, which no translated function of the "
                            "slice calls and whose first argument names no routine")
        sites += [(line, m.group(1), r) for r in sorted(routines)]
    return sites, problems


FUNCTION_NAME = re.compile(r"F_[0-9A-F]{8}")
STOP_LIST = "### What the translated code does not do"
LISTED_ADDRESS = re.compile(r"\b0x([0-9A-Fa-f]+)\b")


def read_stop_list(text):
    """The entries of README.md's list of stops, (first line, text) each in order; None without the
    section. The list is the section's bulleted entries: a line "- " begins one, the lines indented
    under it go on with it; the section's other paragraphs are not entries."""
    lines = text.split("\n")
    try:
        first = lines.index(STOP_LIST)
    except ValueError:
        return None
    entries = []
    for number in range(first + 1, len(lines)):
        line = lines[number]
        if line.startswith("#"):
            break
        if line.startswith("- "):
            entries.append([number + 1, line[2:]])
        elif line.startswith("  ") and line.strip() and entries and entries[-1] is not None:
            entries[-1][1] += " " + line.strip()
        elif entries and entries[-1] is not None:
            entries.append(None)  # a line that is no entry's ends the one before
    return [tuple(e) for e in entries if e is not None]


def check_stop_list(root):
    """README.md's list of stops against the slices: every routine with a stop site
    (lifted::UnknownEntry, UnknownCase or UnenteredEntry) is listed, and every routine the list
    names has one. An entry begins with the address of a routine (0x and hex digits, the entry of a
    manifest row); every address of an entry's text that is a routine's entry names a listed routine
    too, and other addresses (of tables, of instructions inside a routine) name none; the entries go
    by the address they begin with."""
    guest = os.path.join(root, "generated", "guest")
    try:
        manifest = guest_slices.read_manifest(os.path.join(guest, "manifest.tsv"))
    except (guest_slices.Problem, OSError) as e:
        return [str(e)]
    routines = {r.address for r in manifest}
    shared = guest_slices.header_names(guest)
    problems, stopping = [], {}
    for path in sorted(guest_slices.slice_files(guest)):
        with open(path, encoding="utf-8") as f:
            code, _ = strip(f.read())
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        sites, found = stop_sites(rel, code, shared)
        problems += found
        for line, stop, routine in sites:
            stopping.setdefault(routine, (rel, line, stop))
    readme = os.path.join(root, "README.md")
    entries = None
    if os.path.isfile(readme):
        with open(readme, encoding="utf-8") as f:
            entries = read_stop_list(f.read())
    if entries is None:
        return problems + [f"README.md: no section \"{STOP_LIST[4:]}\" with the list of stops"]
    listed, last = {}, -1
    for line, text in entries:
        begins = LISTED_ADDRESS.match(text)
        if not begins or int(begins.group(1), 16) not in routines:
            problems.append(f"README.md:{line}: an entry of the list of stops begins with the address of the routine "
                            "it lists")
        elif int(begins.group(1), 16) < last:
            problems.append(f"README.md:{line}: 0x{int(begins.group(1), 16):x} is out of order: the entries go by the "
                            "address they begin with")
        if begins:
            last = max(last, int(begins.group(1), 16))
        for m in LISTED_ADDRESS.finditer(text):
            if int(m.group(1), 16) in routines:
                listed.setdefault(int(m.group(1), 16), line)
    for routine, line in sorted(listed.items()):
        if routine not in stopping:
            problems.append(f"README.md:{line}: 0x{routine:x} is in the list of stops, but F_{routine:08X} has no "
                            "lifted::UnknownEntry, UnknownCase or UnenteredEntry site")
    for routine, (rel, line, stop) in sorted(stopping.items()):
        if routine not in listed:
            problems.append(f"{rel}:{line}: F_{routine:08X} stops the run (lifted::{stop}), but README.md's list of "
                            f"stops does not name 0x{routine:x}")
    return problems


def check(root):
    generated = os.path.join(root, "generated")
    guest = os.path.join(generated, "guest")
    problems = []
    try:
        manifest = guest_slices.read_manifest(os.path.join(guest, "manifest.tsv"))
    except (guest_slices.Problem, OSError) as e:
        return [str(e)]
    slices = set(os.path.normpath(p) for p in guest_slices.slice_files(guest))
    helpers = helper_names(root)
    shared = helper_bodies(root)
    game_names = guest_slices.header_names(guest)
    for base, _, names in os.walk(generated):
        for name in sorted(names):
            path = os.path.normpath(os.path.join(base, name))
            if not name.endswith(SOURCES):
                continue
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if path in slices:
                problems += lint_slice(path, guest_slices.relative_name(path), manifest, helpers, shared, game_names)
            else:
                with open(path, encoding="utf-8") as f:
                    problems += lint_words(path, f.read(), rel)
    problems += check_shared_bodies(sorted(slices), helpers, shared, game_names)
    problems += check_tests(root)
    problems += guest_names.check(root)
    return problems



# The tests of the translated code (tests/lifted/): the kit's own helpers, each once.
KIT_HELPERS = {
    "Bits": "tests/support/guest_fixtures.h",
    "Float": "tests/support/guest_fixtures.h",
    "PutVec": "tests/support/guest_fixtures.h",
    "GetVec": "tests/support/guest_fixtures.h",
    "GetF32": "tests/support/guest_fixtures.h",
    "PutF32": "tests/support/guest_fixtures.h",
    "GetWords": "tests/support/guest_fixtures.h",
    "Rows": "tests/support/guest_kit.h",
    "Call": "tests/support/guest_call.h",
    "Lo": "tests/support/guest_call.h",
}
FIXTURE = re.compile(r":\s*(?:public\s+)?(?:::)?testing::(?:Test|TestWithParam)\b")
TEST_MACRO = re.compile(r"^(?:TEST\w*|INSTANTIATE_\w+|TYPED_TEST\w*)$")


def helper_definitions(code):
    """(kind, name, offset, head, body) of every function ("function") and class or struct
    ("class") defined in the stripped code at namespace or class scope (fixture members too),
    and of every lambda kept in a named variable anywhere ("lambda")."""
    code = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), code)
    out = []
    scopes = []  # "namespace", "class" or "other", one per open brace
    classes = []  # the names of the open classes, innermost last
    boundary = 0
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in ";}":
            if c == "}" and scopes:
                if scopes.pop() == "class":
                    classes.pop()
            boundary = i + 1
        elif c == ":" and scopes and scopes[-1] == "class" and re.search(r"\b(?:public|protected|private)\s*$",
                                                                             code[boundary:i]):
            boundary = i + 1
        elif c == "{" and code[boundary:i].count("(") > code[boundary:i].count(")"):
            i = guest_slices.matching_brace(code, i) + 1  # a braced default inside a parameter list
            continue
        elif c == "{":
            head = code[boundary:i]
            flat = " ".join(head.split())
            start = boundary + len(head) - len(head.lstrip())
            outer = all(s in ("namespace", "class") for s in scopes)
            if re.fullmatch(r"(?:inline\s+)?namespace(?:\s+[\w:]+)?", flat) or flat.startswith('extern "'):
                scopes.append("namespace")
                boundary = i + 1
                i += 1
                continue
            cls = re.match(r"^(?:template\s*<[^{]*>\s*)?(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{]*)?$", flat)
            if outer and cls:
                end = guest_slices.matching_brace(code, i)
                out.append(("class", cls.group(1), start, flat, code[i + 1:end]))
                # A test fixture's members are the tests' helpers; another class's are its own.
                scopes.append("class" if FIXTURE.search(flat) else "other")
                if scopes[-1] == "class":
                    classes.append(cls.group(1))
                boundary = i + 1
                i += 1
                continue
            end = guest_slices.matching_brace(code, i)
            body = code[i + 1:end]
            f = re.search(r"(~?\w+)\s*\(", flat)
            at_top = re.sub(r"\([^()]*\)|\((?:[^()]|\([^()]*\))*\)|operator\s*==?", "", flat)
            if (outer and f and "=" not in at_top and not TEST_MACRO.match(f.group(1))
                    and not flat.startswith(("enum", "union", "return", "using"))
                    and f.group(1) not in ("if", "for", "while", "switch", "catch")
                    and f.group(1).lstrip("~") not in classes[-1:]):  # constructors and destructors
                out.append(("function", f.group(1), start, flat, body))
            for m in re.finditer(r"\bauto\s+(\w+)\s*=\s*\[", body):
                out.append(("lambda", m.group(1), i + 1 + m.start(), "", ""))
            i = end + 1
            boundary = i
            continue
        i += 1
    return out


def parameters(head):
    """(type, name) of each parameter of a function head, defaults dropped."""
    opening = head.find("(")
    depth, close = 0, len(head)
    for j in range(opening, len(head)):
        if head[j] == "(":
            depth += 1
        elif head[j] == ")":
            depth -= 1
            if depth == 0:
                close = j
                break
    out = []
    for part in top_level_items(head[opening + 1:close].replace("<", "(").replace(">", ")")):
        part = part.split("=")[0].strip()
        m = re.match(r"^(.*?)(\w+)$", part)
        if m and m.group(1).strip():
            out.append((" ".join(m.group(1).replace("(", "<").replace(")", ">").split()), m.group(2)))
    return out


FLOAT_TYPE = re.compile(r"^(?:const\s+)?float$")
WORD_TYPE = re.compile(r"^(?:const\s+)?(?:u32|u64|(?:std::)?uint(?:32|64)_t|unsigned)$")
BIT_CAST = r"(?:std::)?bit_cast\s*<\s*{to}\s*>\s*\(\s*(?:static_cast\s*<\s*[\w:]+\s*>\s*\(\s*)?{p}\s*\)"
KEYWORDS = {"for", "if", "while", "switch", "return", "sizeof", "static_assert"}
MEMCPY = r"(?:std::|__builtin_)?memcpy\s*\(\s*&\s*\w+\s*,\s*&\s*{p}\s*,"


def kit_equivalent(kind, head, body):
    """Which kit helper a definition of another name does, or None."""
    if kind == "class":
        if re.search(r"\bGuestTable\b", body) and re.search(r"\bAddGameRow\s*\(", body):
            ctor = re.match(r"^(?:class|struct)\s+(\w+)", head).group(1)
            for m in re.finditer(r"\b" + ctor + r"\s*\(([^)]*)\)[^{;]*\{", body):
                if re.search(r"initializer_list\s*<\s*(?:const\s+)?u32\s*>|\bu32\b", m.group(1)):
                    inner = body[m.end():guest_slices.matching_brace(body, m.end() - 1)]
                    if only_rows(inner, [n for _, n in parameters(ctor + "(" + m.group(1) + ")")]):
                        return "Rows"
        return None
    if kind != "function":
        return None
    params = parameters(head)
    names = [n for _, n in params]
    returns = head[:head.find("(")].split()[:-1]
    result = " ".join(returns[-1:])
    parts = statements(body)
    flat = " ".join(body.split())
    calls = set(re.findall(r"([\w:]+)\s*\(", flat)) - KEYWORDS
    if len(params) == 1 and len(parts) <= 4:
        t, p = params[0]
        if (FLOAT_TYPE.match(t) and result in ("u32", "uint32_t", "std::uint32_t")
                and (re.search(BIT_CAST.format(to=r"(?:std::)?u?int32_t|u32", p=p), flat)
                     or re.search(MEMCPY.format(p=p), flat))):
            return "Bits"
        if (WORD_TYPE.match(t) and result == "float"
                and (re.search(BIT_CAST.format(to="float", p=p), flat) or re.search(MEMCPY.format(p=p), flat))):
            return "Float"
        # The float of the guest word at an address (Get32, or the guest's own read).
        word = r"(?:Get32|(?:generated::)?ReadU32)\(P\)".replace("P", re.escape(p))
        as_float = (r"return(?:(?:std::)?bit_cast<float>|Float)\((?:static_cast<(?:u32|uint32_t)>\()?" + word
                    + r"\)?\);?")
        if WORD_TYPE.match(t) and result == "float" and re.fullmatch(as_float, re.sub(r"\s", "", flat)):
            return "GetF32"
        four_reads = r"return(?:[\w:<>]+)?\{GetF32\(P\),GetF32\(P\+4\),GetF32\(P\+8\),GetF32\(P\+12\)\};?"
        if (re.search(r"\bvector\s*<\s*float\s*>", head[:head.find("(")])
                and re.fullmatch(four_reads.replace("P", re.escape(p)), re.sub(r"\s", "", flat))):
            return "GetVec"
    # A general register's low word: the context and the register its parameters give.
    if (len(params) == 2 and re.search(r"\bContext\s*&$", params[0][0]) and result in ("u32", "uint32_t")
            and re.fullmatch(r"return(?:static_cast<(?:u32|uint32_t)>|\((?:u32|uint32_t)\))\(?" + params[0][1]
                             + r"\.gpr\[" + params[1][1] + r"\]\)?;?", re.sub(r"\s", "", flat))):
        return "Lo"
    # Floats written one after another from the address its first parameter gives.
    writes = {"PutF32", "Put32", "Bits", "generated::Write32"}
    if params and WORD_TYPE.match(params[0][0]) and calls and calls <= writes:
        a = params[0][1]
        rest = params[1:]
        four = len(rest) == 4 and all(FLOAT_TYPE.match(t) for t, _ in rest)
        listed = len(rest) == 1 and re.search(r"initializer_list\s*<\s*float\s*>", rest[0][0])
        if (four or listed) and re.search(r"\b" + a + r"\b", flat):
            return "PutVec"
    # A table of the rows its parameters name.
    lists = [n for t, n in params if re.search(r"initializer_list\s*<\s*(?:const\s+)?u32\s*>|\bu32\b", t)]
    if lists and "AddGameRow" in calls and only_rows(body, names):
        return "Rows"
    # A call on a fresh context of the routine and the arguments its parameters give.
    given = "|".join(map(re.escape, names)) or "$^"
    if ({"NewGuestContext", "CallGuest"} <= calls <= {"NewGuestContext", "SetArgs", "CallGuest", "static_cast"}
            and re.search(r"\bSetArgs\s*\(\s*\w+\s*,\s*(?:" + given + r")\s*\)", flat)
            and re.search(r"\bCallGuest\s*\(\s*\w+\s*,\s*(?:" + given + r")\s*[,)]", flat)):
        return "Call"
    return None


def kit_accessor(kind, head, body):
    """Which of the kit's guest memory accessors a definition of another name is: PutF32 (a float
    stored at an address), GetWords (count words from an address) or GetF32 itself under another
    name, or None."""
    if kind != "function":
        return None
    params = parameters(head)
    returns = head[:head.find("(")].split()[:-1]
    result = " ".join(returns[-1:])
    flat = re.sub(r"\s", "", body)
    if len(params) == 2 and WORD_TYPE.match(params[0][0]) and FLOAT_TYPE.match(params[1][0]) and result == "void":
        a, f = (re.escape(n) for _, n in params)
        if re.fullmatch(r"(?:Put32\(" + a + r",(?:Bits|(?:std::)?bit_cast<u32>)\(" + f + r"\)\)|PutF32\(" + a + ","
                        + f + r"\));?", flat):
            return "PutF32"
    if len(params) == 1 and WORD_TYPE.match(params[0][0]) and result == "float":
        if re.fullmatch(r"returnGetF32\(" + re.escape(params[0][1]) + r"\);?", flat):
            return "GetF32"
    if (len(params) == 2 and all(WORD_TYPE.match(t) for t, _ in params)
            and re.search(r"\bvector\s*<\s*u32\s*>", head[:head.find("(")])):
        a, n = (re.escape(x) for _, x in params)
        loop = re.search(r"for\((?:u32|unsigned|size_t|int)(\w+)=0;\1<" + n + r";(?:\+\+\1|\1\+\+)\)", flat)
        if loop and re.search(r"Get32\(" + a + r"\+4\*" + loop.group(1) + r"\)", flat) and \
                set(re.findall(r"([\w:]+)\(", flat)) - {"for"} <= {"Get32", "push_back", "w", "out", "words"}:
            return "GetWords"
    return None


def only_rows(body, names):
    """Whether the body only adds the game's rows its parameters name to a table and registers it."""
    flat = " ".join(body.split())
    calls = set(re.findall(r"([\w:]+)\s*\(", flat)) - KEYWORDS - {"AddGameRow", "Register"}
    if calls - {"GuestTable"} or not re.search(r"\bRegister\s*\(", flat):
        return False
    loops = re.findall(r"\bfor\s*\(\s*(?:const\s+)?[\w:]+\s+(\w+)\s*:\s*(\w+)\s*\)", flat)
    known = set(names) | {v for v, over in loops if over in names}
    if any(over not in names for _, over in loops):
        return False
    added = re.findall(r"\bAddGameRow\s*\(\s*\*?\s*\w+\s*,\s*([\w:]+)\s*\)", flat)
    return bool(added) and all(a in known for a in added)


# A number with digit separators (0x0000'1234): its quotes are no character literal.
DIGIT_SEPARATED = re.compile(r"\b[0-9][0-9A-Fa-fxX]*(?:'[0-9A-Fa-f]+)+")


def lint_test(rel, text):
    code, _ = strip(DIGIT_SEPARATED.sub(lambda m: m.group(0).replace("'", "_"), text))
    problems = []
    for kind, name, offset, head, body in helper_definitions(code):
        line = line_of(code, offset)
        if name in KIT_HELPERS:
            problems.append(f"{rel}:{line}: {name} is defined here: the tests share the one of {KIT_HELPERS[name]}")
            continue
        what = kit_equivalent(kind, head, body) or kit_accessor(kind, head, body)
        if what:
            problems.append(f"{rel}:{line}: {name} is a private copy of the kit's {what} "
                            f"({KIT_HELPERS[what]}): use that one")
    return problems


def check_tests(root):
    """The kit rule over every test file of tests/lifted/."""
    problems = []
    for base, _, names in os.walk(os.path.join(root, "tests", "lifted")):
        for name in sorted(names):
            if name.endswith(SOURCES):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    problems += lint_test(os.path.relpath(path, root).replace(os.sep, "/"), f.read())
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=ROOT)
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root)) + check_stop_list(os.path.abspath(args.root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("guest_lint: the translated code and its tests keep their rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())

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

In every slice, the call sites (SiteReader): a routine's CallSites object (or an object of a class
of the slice that holds one) hands out the sites of its calls in the order of its text, so
- Next() is drawn only at a straight-line place of the routine that owns the object: between the
  draw and the block the object is declared in stand only blocks, the condition of an if or a
  switch, the init-statement of a for and first operands of &&, || and ?:, never an if's body or
  else branch, a case, a loop's body, condition or increment, or a later operand; a draw in a
  lambda or in a helper of the slice (a function or member function that uses an object it is
  given or its class holds) counts where the lambda or helper is invoked, and such a lambda or
  helper is invoked from one place only; two draws from one object in one full-expression (but in
  two elements of one braced list) are unordered;
- an object uses Next() or At(n), not both; each n is an integer literal (an n a helper is given
  and passes on, a parameter plus a literal, is read where the helper is invoked), or literals, +
  and * by a literal over the counters of the for loops around it that the reader counts: a for
  whose counter runs from an integer literal or constexpr integer constant of the slice up by one
  (++k, k++, k += 1) while < or <= such a bound, and is not written in its body, or a range-for
  over a braced list of them. Such a loop stands for its passes written out one after another, so
  the n's of an object rise in the order of the text, each such loop's passes in turn (where its
  base is made of a name, as a stretch's address, each case of a switch on that name, and the body
  of an if on name == value against its else branch or what follows a body that leaves, counts
  from a base of its own); an n of another form is found with what it lacks;
- no class of the slice is a copy of CallSites (a member handed out and moved on by 8, or a member
  + 8 * n, passed to a call as its site).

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

Exit status 1 with one "file:line: problem" line per fault. With --sites-outside it lists instead,
for review and with exit status 0, the site objects whose base is a manifest row's entry + 8 and
whose last site (At(n)'s largest n, or one for each written draw) stands past the row's size.
"""
import argparse
import bisect
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import cpp_reader  # noqa: E402
import guest_names  # noqa: E402
import guest_slices  # noqa: E402

WORDS = re.compile(r"\b(TODO|FIXME|stubs?|stubbed|placeholders?|not implemented)\b", re.I)
DIRECT_CALL = re.compile(r"\bF_[0-9A-F]{8}\s*\(")
DEFINITION_OR_DECLARATION = re.compile(r"\bvoid\s+$")
STOPS = re.compile(r"\bthrow\b|\bUnimplemented\b|\bAbort\b")
UNKNOWN_ENTRY = re.compile(r"\blifted::UnknownEntry\s*\(")
NUMBER = re.compile(r"^[-+]?\s*(?:\([a-z0-9_:]+\)\s*)?"
                    r"(?:0[xX][0-9a-fA-F]+|[0-9]+\.?[0-9]*(?:[eE][-+]?[0-9]+)?)[uUlLfF]*$")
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
        load = re.fullmatch(r"static_cast<\s*(i8|i16)\s*>\s*\("
                            r"\s*(?:R8|R16|(?:generated::)?ReadU(?:8|16))\s*\(\s*(\w+)\s*\)\s*\)",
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
        text = re.sub(r"\bk\w+\b", lambda m: str(constants.get(m.group(0), m.group(0))), text)

    def value(m):
        return str(int(m.group(1), 8) if re.fullmatch(r"0[0-7]+", m.group(1)) else int(m.group(1), 0))

    text = INTEGER.sub(value, text)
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
        if kind == "class" and copies_call_sites(body, code):
            problems.append(f"{rel}:{line}: {name} is a call-site helper (CallSites) of its own: use "
                            "lifted/slice_helpers.h's")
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
            problems.append(f"{rel}:{line}: {name} does what {first_name} of {first_rel}:{first_line} does: "
                            "a helper two slices write goes into lifted/slice_helpers.h")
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
    problems += lint_call_sites(rel, text, code)
    for offset, literal in literals:
        line_start = text.rfind("\n", 0, offset) + 1
        if in_rows(offset) or len(literal) < 4 or text[line_start:offset].lstrip().startswith("#"):
            continue
        problems.append(f"{rel}:{line_of(text, offset)}: the text \"{literal[:24]}\": texts of the game are read from "
                        "their guest address")
    return problems


# ---- call sites: where a routine draws them ----

# How a class of lifted/slice_helpers.h's CallSites hands out its sites: Next() in the order asked,
# At(n) by the call's place in the text.
CALL_SITES = {"CallSites": {"Next": "next", "At": "at"}}
SITE_METHOD = re.compile(r"(~?\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?\{")
MOVES_ON_BY_8 = re.compile(r"\b\w+\s*\+=\s*8\s*;|\b(\w+)\s*=\s*\1\s*\+\s*8\s*;")
EIGHT_TIMES = re.compile(r"\breturn\s+\w+\s*\+\s*8\s*\*")


def site_methods(body):
    """method -> "next" or "at" for the member functions of a class body that hand out call sites
    as CallSites does: one without parameters that gives a member and moves it on by 8 (Next), one
    of a parameter that gives a member + 8 * n (At)."""
    out = {}
    for m in SITE_METHOD.finditer(body):
        inner = body[m.end():guest_slices.matching_brace(body, m.end() - 1)]
        if not m.group(2).strip() and MOVES_ON_BY_8.search(inner) and re.search(r"\breturn\b", inner):
            out[m.group(1)] = "next"
        elif m.group(2).strip() and EIGHT_TIMES.search(inner):
            out[m.group(1)] = "at"
    return out


def copies_call_sites(body, code):
    """Whether a class of the slice (its body) is a copy of CallSites: it hands out sites as
    CallSites does (site_methods), and the slice passes what it hands out to a call as its site,
    the argument after the context (Call(c, s.Next(), ...)): a cursor of 8-byte slots is none."""
    return any(re.search(r"\b\w+\s*\(\s*\w+\s*,\s*[\w.]+\s*(?:\.|->)\s*" + name + r"\s*\(", code)
               for name in site_methods(body))


class Callable:
    """A function, member function or lambda of a slice: its body's braces, its parameters' parentheses."""
    __slots__ = ("index", "name", "kind", "cls", "parent", "open", "close", "params", "var", "at", "passed", "iife")

    def __init__(self, index, name, kind, cls, parent, open_, close, params):
        self.index, self.name, self.kind, self.cls, self.parent = index, name, kind, cls, parent
        self.open, self.close, self.params = open_, close, params
        self.var = None      # the variable a lambda is kept in
        self.at = open_      # where a lambda is written
        self.passed = False  # a lambda handed to a function rather than kept or invoked at once
        self.iife = None     # the ( of a lambda invoked where it is written


class Event:
    """A use of a site object: a draw ("next"), an At(n) ("at"; n the literal or None), at token tok
    of a callable, direct or through a callee (via). An At(n) whose n is a parameter of its callable
    passes the n on (param, the parameter's position): the invocation's argument gives it. An n
    read from the counters of counted loops around it is n + factor * counter for each (loop's
    token, factor) of counters; an n not read says why."""
    __slots__ = ("tok", "key", "kind", "n", "what", "via", "given", "param", "numbered", "counters", "why")

    def __init__(self, tok, key, kind, n, what, via=None, given=None, param=None, numbered=True, counters=(),
                 why=None):
        self.tok, self.key, self.kind, self.n, self.what, self.via = tok, key, kind, n, what, via
        self.given = given  # the callee's parameter or member the invocation gives the object as
        self.param = param
        self.numbered = numbered  # an At(n) whose n is read here: written here, or given here
        self.counters, self.why = counters, why


IF_BODY, ELSE_BODY, CASE = "in the body of an if", "in an else branch", "in a case of a switch"


class Case(str):
    """The place "in a case of a switch", with the switch (its token), the group of labels the place
    stands under, and the variable the switch is on (None unless its condition is one name)."""

    def __new__(cls, switch, group, variable):
        place = super().__new__(cls, CASE)
        place.switch, place.group, place.variable = switch, group, variable
        return place


LOOP_BODY, LOOP_CONDITION, LOOP_STEP = "in a loop's body", "in a loop's condition", "in a loop's increment"


class Loop(str):
    """The place "in a loop's body" of a for (its token), with its counter (var) and the values the
    counter takes pass by pass where the loop is counted (values; else None, and why it is not), and
    the token after its body (end)."""

    def __new__(cls, token, var, values, why=None):
        place = super().__new__(cls, LOOP_BODY)
        place.token, place.var, place.values, place.why, place.end = token, var, values, why, token
        return place


class Unread(Exception):
    """An expression the site reader does not read as a number: what it is not."""


# What an At(n)'s n may be, and what a counted loop is, for the findings that refuse one.
N_FORMS = "not an integer literal, nor literals, + and * by a literal over the counters of counted for loops"
COUNTED = ("(a counted for steps its counter by one, ++k, k++ or k += 1, from an integer literal or constexpr "
           "constant of the slice while it is < or <= one, or runs it over a braced list of them)")
CONSTANT_FORM = "is no integer literal or constexpr constant of the slice"
INTEGER_WORDS = {"u8", "u16", "u32", "u64", "i8", "i16", "i32", "i64", "int", "unsigned", "signed", "short", "long",
                 "size_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t", "int8_t", "int16_t", "int32_t", "int64_t",
                 "std", "::", "auto", "static", "inline", "const"}
WRITES = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", "++", "--"}


class SiteReader:
    """Where the slice's routines draw their call sites. The reader reads the slice's functions,
    member functions and lambdas statement by statement, and gives each token the places between it
    and its function's body that are not straight-line (an if's body or else branch, a switch's
    cases, a loop's body, condition or increment, a later operand of &&, || or ?:) and its
    full-expression. The site objects are CallSites (and the slice's own copies of it) and the
    slice's classes that hold one; a use is o.Next() or o.At(n), and an invocation of a lambda or
    helper of the slice that uses an object it is given (a parameter, the class's own member) or
    one it captures counts as a use at the invocation."""

    def __init__(self, text, copies=None):
        self.tokens = tk = cpp_reader.Tokens(text)
        self.t, self.k, self.m, self.n = tk.texts, tk.kinds, tk.match, tk.n
        self.lines = [i for i, ch in enumerate(text) if ch == "\n"]
        self.up = [-1] * self.n  # the innermost bracket that holds each token
        stack = []
        for i in range(self.n):
            if stack:
                self.up[i] = stack[-1]
            if self.k[i] == "p" and self.t[i] in ("(", "[", "{"):
                stack.append(i)
            elif self.k[i] == "p" and self.t[i] in (")", "]", "}") and stack:
                stack.pop()
        self.owner = [-1] * self.n
        self.ctx = [()] * self.n
        self.fx = [-1] * self.n
        self.fx_count = 0
        self.callables = []
        self.classes = {}     # name -> [(member type, member name)]
        self.statements = []  # (first token, end, callable) of every simple statement
        self.lambdas = {}     # callable -> [(name, token, lambda)]
        self.regions = []     # (if token, name, "then" or "other", first, end): where an if on name == value decides
        self.loops = {}       # for token -> its body's Loop place
        self.constants = self.integer_constants()
        self.scope(0, self.n, None)
        self.types(copies)
        self.declarations()
        self.uses()

    def line(self, i):
        return bisect.bisect_left(self.lines, self.tokens.starts[i]) + 1

    # ---- the structure: scopes, statements, expressions

    def mark(self, i, c, ctx, fx=-1):
        self.owner[i], self.ctx[i], self.fx[i] = c, ctx, fx

    def split(self, a, b, separator):
        """The (first, end) of the parts of tokens a..b-1 between the separators outside brackets."""
        t, m = self.t, self.m
        out, start, i = [], a, a
        while i < b:
            if t[i] in ("(", "[", "{") and self.k[i] == "p" and m[i] > i:
                i = m[i] + 1
                continue
            if t[i] == separator and self.k[i] == "p":
                out.append((start, i))
                start = i + 1
            i += 1
        out.append((start, b))
        return out

    def semicolon(self, i, end):
        t, m = self.t, self.m
        while i < end:
            if t[i] in ("(", "[", "{") and self.k[i] == "p" and m[i] > i:
                i = m[i] + 1
                continue
            if t[i] == ";" and self.k[i] == "p":
                return i
            i += 1
        return end

    def scope(self, i, end, cls):
        """A namespace's or a class's declarations from token i to end."""
        t, k, m = self.t, self.k, self.m
        start = i
        while i < end:
            x = t[i]
            if k[i] == "pp":
                i += 1
                start = i
            elif k[i] != "p":
                i += 1
            elif x == ";":
                if cls is not None:
                    self.member(start, i, cls)
                i += 1
                start = i
            elif x == ":" and cls is not None and i > start and t[i - 1] in ("public", "private", "protected"):
                i += 1
                start = i
            elif x in ("(", "[") and m[i] > i:
                i = m[i] + 1
            elif x == "{" and m[i] > i:
                i = self.braced(start, i, m[i], cls)
                start = i
            else:
                i += 1

    def head_words(self, start, i):
        """The tokens of a declaration's head, its attributes, template head and specifiers left out."""
        t, m = self.t, self.m
        j = start
        while j < i:
            if t[j] == "[" and j + 1 < i and t[j + 1] == "[" and m[j] > j:
                j = m[j] + 1
            elif t[j] == "template" and j + 1 < i and t[j + 1] == "<":
                depth, j = 0, j + 1
                while j < i:
                    depth += {"<": 1, ">": -1}.get(t[j], 0)
                    j += 1
                    if depth == 0:
                        break
            elif t[j] in ("inline", "static", "constexpr", "consteval", "explicit", "virtual", "friend"):
                j += 1
            else:
                break
        return j

    def braced(self, start, i, close, cls):
        """The construct whose { is at i (its head from start): a namespace, a class, a function's
        body, or an initializer; the token after it."""
        t, k, m = self.t, self.k, self.m
        j = self.head_words(start, i)
        first = t[j] if j < i else ""
        if first in ("namespace", "extern"):
            self.scope(i + 1, close, None)
            return close + 1
        if first in ("class", "struct", "union"):
            name = t[j + 1] if j + 1 < i and k[j + 1] == "id" else None
            if name:
                self.classes.setdefault(name, [])
            self.scope(i + 1, close, name)
            return close + 1
        top = [x for x in range(j, i) if self.depth_zero(j, x)]
        if first == "enum" or any(t[x] == "=" and t[x - 1] != "operator" for x in top):
            return close + 1
        paren = next((x for x in top if t[x] == "(" and x > j and k[x - 1] == "id"), None)
        if paren is None:
            if cls is not None:
                self.member(start, i, cls)
            return close + 1
        if k[i - 1] == "id" and any(t[x] == ":" for x in top if x > m[paren]) and "->" not in [t[x] for x in top]:
            # a brace of a constructor's member initializers: the body follows them
            return m[i] + 1
        name, owner = t[paren - 1], cls
        if paren - 3 >= j and t[paren - 2] == "::" and k[paren - 3] == "id":
            owner = t[paren - 3]
        if paren - 2 >= j and t[paren - 2] == "~":
            name = "~" + name
        c = self.callable(name, "method" if owner else "function", owner, None, i, close, (paren, m[paren]))
        self.mark(i, c, ())
        self.block(i + 1, close, c, ())
        return close + 1

    def depth_zero(self, a, x):
        """Whether token x stands outside every bracket opened from token a on."""
        depth = 0
        for y in range(a, x):
            if self.k[y] == "p":
                if self.t[y] in ("(", "[", "{"):
                    depth += 1
                elif self.t[y] in (")", "]", "}"):
                    depth -= 1
        return depth == 0

    def member(self, start, end, cls):
        declared = self.declared(start, end, lambda type_: True)
        if declared:
            self.classes[cls].append((declared[0], self.t[declared[1]]))

    def callable(self, name, kind, cls, parent, open_, close, params):
        c = Callable(len(self.callables), name, kind, cls, parent, open_, close, params)
        self.callables.append(c)
        return c.index

    def block(self, a, b, c, ctx):
        i = a
        while i < b:
            i = self.statement(i, b, c, ctx)

    def statement(self, i, end, c, ctx):
        """One statement from token i; the token after it."""
        t, k, m = self.t, self.k, self.m
        while i < end and k[i] == "pp":
            i += 1
        if i >= end:
            return end
        x = t[i]
        if x == "{" and m[i] > i:
            self.mark(i, c, ctx)
            self.block(i + 1, m[i], c, ctx)
            return m[i] + 1
        if x == ";":
            return i + 1
        if k[i] == "id" and i + 1 < end:
            nxt = t[i + 1]
            if x == "if":
                j = i + 2 if nxt == "constexpr" else i + 1
                close = m[j]
                parts = self.split(j + 1, close, ";")
                for p, q in parts:
                    self.simple(p, q, c, ctx)
                p, q = parts[-1]
                variable = (t[p] if q - p >= 3 and k[p] == "id" and t[p + 1] == "==" else
                            t[q - 1] if q - p >= 3 and k[q - 1] == "id" and t[q - 2] == "==" else None)
                after = self.statement(close + 1, end, c, ctx + (IF_BODY,))
                if variable:
                    # an if on v == value: its body knows v, and so does what follows a body that leaves
                    self.regions.append((i, variable, "then", close + 1, after))
                if after < end and t[after] == "else":
                    other = self.statement(after + 1, end, c, ctx + (ELSE_BODY,))
                    if variable:
                        self.regions.append((i, variable, "other", after + 1, other))
                    return other
                if variable and self.jumps(close + 1):
                    self.regions.append((i, variable, "other", after, end))
                return after
            if x == "switch":
                close = m[i + 1]
                parts = self.split(i + 2, close, ";")
                for p, q in parts:
                    self.simple(p, q, c, ctx)
                p, q = parts[-1]
                variable = t[p] if q == p + 1 and k[p] == "id" else None
                if close + 1 < end and t[close + 1] == "{" and m[close + 1] > close + 1:
                    # the statements under each group of labels: a case of its own, but for one that
                    # the case before falls through into
                    j, group, labelled, last = close + 2, -1, False, None
                    while j < m[close + 1]:
                        if t[j] in ("case", "default"):
                            if not labelled and (last is None or self.jumps(last)):
                                group += 1
                            labelled = True
                            j = self.statement(j, m[close + 1], c, ctx)
                            continue
                        labelled, last = False, j
                        j = self.statement(j, m[close + 1], c, ctx + (Case(i, group, variable),))
                    return m[close + 1] + 1
                return self.statement(close + 1, end, c, ctx + (Case(i, 0, variable),))
            if x == "while":
                close = m[i + 1]
                self.simple(i + 2, close, c, ctx + (LOOP_CONDITION,))
                return self.statement(close + 1, end, c, ctx + (LOOP_BODY,))
            if x == "do":
                after = self.statement(i + 1, end, c, ctx + (LOOP_BODY,))
                if after + 1 < end and t[after] == "while":
                    close = m[after + 1]
                    self.simple(after + 2, close, c, ctx + (LOOP_CONDITION,))
                    return self.semicolon(close + 1, end) + 1
                return after
            if x == "for":
                close = m[i + 1]
                parts = self.split(i + 2, close, ";")
                if len(parts) == 3:
                    self.simple(*parts[0], c, ctx)
                    self.simple(*parts[1], c, ctx + (LOOP_CONDITION,))
                    self.simple(*parts[2], c, ctx + (LOOP_STEP,))
                    loop = self.counted(i, parts)
                else:
                    # for (declaration : range): the range is evaluated once, where the loop begins
                    colon = next((p for p, _ in self.split(i + 2, close, ":")[1:]), close + 1) - 1
                    self.simple(colon + 1, close, c, ctx)
                    loop = self.ranged(i, colon, close)
                loop.end = self.statement(close + 1, end, c, ctx + (loop,))
                if loop.values is not None and self.writes(loop.var, close + 1, loop.end):
                    loop.values, loop.why = None, f"{loop.var} is written in its body"
                self.loops[i] = loop
                return loop.end
            if x == "case":
                j = i + 1
                while j < end and not (t[j] == ":" and k[j] == "p"):
                    j = m[j] + 1 if t[j] in ("(", "[") and m[j] > j else j + 1
                return j + 1
            if x == "default" and nxt == ":":
                return i + 2
            if nxt == ":" and x not in cpp_reader.KEYWORDS:
                return i + 2  # a label
        s = self.semicolon(i, end)
        self.simple(i, s, c, ctx)
        return s + 1

    def jumps(self, first):
        """Whether the statement from token first leaves where it stands: a break, continue, return
        or goto, or a block whose last statement does."""
        t, m = self.t, self.m
        while t[first] == "{" and m[first] > first:
            x = m[first] - 1
            if x <= first or t[x] != ";":
                return False
            x -= 1
            # back to the end of the statement before the last one: a ; or a block's } of this block
            while x > first:
                if t[x] in (")", "]") and first < m[x] < x:
                    x = m[x] - 1
                elif t[x] == ";" or (t[x] == "}" and self.up[m[x]] == first):
                    break
                elif t[x] == "}" and first < m[x] < x:
                    x = m[x] - 1
                else:
                    x -= 1
            first = x + 1
        return t[first] in ("break", "continue", "return", "goto")

    # ---- the counted loops: their counters' values

    def source(self, a, b):
        """The text of tokens a..b-1 as the slice writes it."""
        return self.tokens.text[self.tokens.starts[a]:self.tokens.ends[b - 1]] if a < b else ""

    def affine(self, a, b, signs=("+",)):
        """Tokens a..b-1 read as integer literals and names joined by the operators of signs and by *,
        one side of each * a number, in parentheses as need be: (number, {name: factor}); else
        Unread, saying what it is not."""
        t, k, m = self.t, self.k, self.m

        def total(i, end):
            number, names, i = product(i, end)
            while i < end:
                if t[i] not in signs:
                    raise Unread(f"{t[i]} is not {' or '.join(signs)} or *")
                sign = -1 if t[i] == "-" else 1
                more, other, i = product(i + 1, end)
                number += sign * more
                for name, factor in other.items():
                    names[name] = names.get(name, 0) + sign * factor
            return number, names, i

        def product(i, end):
            number, names, i = factor(i, end)
            while i < end and t[i] == "*":
                more, other, i = factor(i + 1, end)
                if names and other:
                    raise Unread("a product of two names")
                if other:
                    number, names, more = more, other, number
                number, names = number * more, {name: f * more for name, f in names.items()}
            return number, names, i

        def factor(i, end):
            if i >= end:
                raise Unread("an operand is missing")
            if t[i] == "(" and i < m[i] < end:
                number, names, _ = total(i + 1, m[i])
                return number, names, m[i] + 1
            if k[i] == "num":
                if cpp_reader.integer(t[i]) is None:
                    raise Unread(f"{t[i]} is no integer literal")
                return cpp_reader.integer(t[i]), {}, i + 1
            if k[i] == "id" and t[i] not in cpp_reader.KEYWORDS:
                if i + 1 < end and t[i + 1] in ("(", "[", ".", "->", "::"):
                    tail = m[i + 1] + 1 if t[i + 1] in ("(", "[") and i + 1 < m[i + 1] < end else i + 3
                    raise Unread(f"{self.source(i, min(tail, end))} is no literal or name")
                return 0, {t[i]: 1}, i + 1
            raise Unread(f"{t[i]} is no literal or name")

        return total(a, b)[:2]

    def constant(self, a, b, constants=None):
        """The value of tokens a..b-1 made of integer literals and the slice's constexpr integer
        constants with +, - and *; else Unread."""
        constants = self.constants if constants is None else constants
        number, names = self.affine(a, b, ("+", "-"))
        for name, factor in names.items():
            if name not in constants:
                raise Unread(f"{name} is no constexpr integer constant of the slice")
            number += factor * constants[name]
        return number

    def integer_constants(self):
        """name -> value of the slice's constexpr integer constants (constexpr u32 kParts = 4;, at any
        scope) that have one value wherever they are defined, each read from integer literals and the
        constants defined before it."""
        t, k = self.t, self.k
        values = {}
        known = {}
        for i in range(self.n):
            if t[i] != "constexpr" or k[i] != "id" or (i + 1 < self.n and t[i + 1] == "("):
                continue
            head = True
            for p, q in self.split(i + 1, self.semicolon(i + 1, self.n), ","):
                eq = next((x for x in range(p, q) if t[x] == "="), None)
                if eq is None or eq == p or k[eq - 1] != "id" or any(t[x] in "([{" for x in range(p, eq)):
                    break
                if head and not all(t[x] in INTEGER_WORDS for x in range(p, eq - 1)):
                    break
                head = False
                try:
                    value = self.constant(eq + 1, q, known)
                except Unread:
                    continue
                name = t[eq - 1]
                values.setdefault(name, set()).add(value)
                if len(values[name]) == 1:
                    known[name] = value
                else:
                    known.pop(name, None)
        return known

    def counted(self, i, parts):
        """The Loop place of the body of the for (init; condition; step) at token i."""
        t, k = self.t, self.k
        (p0, q0), (p1, q1), (p2, q2) = parts
        p0, q0 = self.split(p0, q0, ",")[0]  # the counter's declarator: the others are the loop's own
        eq = next((x for x in range(p0, q0) if t[x] == "="), None)
        if eq is None or eq == p0 or k[eq - 1] != "id":
            return Loop(i, None, None, "it sets no counter")
        var = t[eq - 1]
        if not (q1 - p1 >= 3 and t[p1] == var and t[p1 + 1] in ("<", "<=")):
            return Loop(i, var, None, f"its condition {self.source(p1, q1)} is not {var} < or <= a bound")
        steps = [(p, q) for p, q in self.split(p2, q2, ",") if self.writes(var, p, q)]
        by_one = len(steps) == 1 and t[steps[0][0]:steps[0][1]] in (["++", var], [var, "++"])
        if len(steps) == 1 and t[steps[0][0]:steps[0][0] + 2] == [var, "+="]:
            try:
                by_one = self.constant(steps[0][0] + 2, steps[0][1]) == 1
            except Unread:
                pass
        if not by_one:
            return Loop(i, var, None, f"its step {self.source(p2, q2)} is not ++{var}, {var}++ or {var} += 1")
        try:
            start = self.constant(eq + 1, q0)
        except Unread:
            return Loop(i, var, None, f"its start {self.source(eq + 1, q0)} {CONSTANT_FORM}")
        try:
            bound = self.constant(p1 + 2, q1)
        except Unread:
            return Loop(i, var, None, f"its bound {self.source(p1 + 2, q1)} {CONSTANT_FORM}")
        return Loop(i, var, list(range(start, bound + (1 if t[p1 + 1] == "<=" else 0))))

    def ranged(self, i, colon, close):
        """The Loop place of the body of the range-for (declaration : range) at token i."""
        t, k, m = self.t, self.k, self.m
        var = t[colon - 1] if k[colon - 1] == "id" else None
        if var is None:
            return Loop(i, None, None, "it declares no counter")
        if not (t[colon + 1] == "{" and m[colon + 1] == close - 1):
            return Loop(i, var, None, f"its range {self.source(colon + 1, close)} is no braced list")
        values = []
        for p, q in self.split(colon + 2, close - 1, ","):
            try:
                values.append(self.constant(p, q))
            except Unread:
                return Loop(i, var, None, f"its element {self.source(p, q)} {CONSTANT_FORM}")
        return Loop(i, var, values)

    def writes(self, var, a, b):
        """Whether tokens a..b-1 write var (an assignment, ++ or --)."""
        t, k = self.t, self.k
        return any(t[x] == var and k[x] == "id" and t[x - 1] not in (".", "->", "::")
                   and ((x + 1 < self.n and t[x + 1] in WRITES) or t[x - 1] in ("++", "--")) for x in range(a, b))

    def simple(self, a, b, c, ctx):
        """A statement, condition or init-statement from a to b: its declarators and the operands
        of its comma operators are full-expressions of their own, each sequenced after the one
        before."""
        if a >= b:
            return
        self.statements.append((a, b, c))
        for p, q in self.split(a, b, ","):
            self.fx_count += 1
            self.expression(p, q, c, ctx, self.fx_count)

    def expression(self, a, b, c, ctx, fx):
        t, k, m = self.t, self.k, self.m
        later = None
        i = a
        while i < b:
            x = t[i]
            here = ctx + (later,) if later else ctx
            if k[i] == "p":
                if x == "[" and self.lambda_at(i, a):
                    i = self.lambda_(i, b, c, here, fx)
                    continue
                if x in ("(", "[", "{") and m[i] > i:
                    self.mark(i, c, here, fx)
                    self.mark(m[i], c, here, fx)
                    for p, q in self.split(i + 1, m[i], ","):
                        self.expression(p, q, c, here, fx)
                    i = m[i] + 1
                    continue
                if later is None:
                    if x == "&&" and not (i > a and t[i - 1] in ("auto", "const")):
                        later = "in a later operand of &&"
                    elif x == "||":
                        later = "in a later operand of ||"
                    elif x == "?":
                        later = "in a later operand of ?:"
            self.mark(i, c, here, fx)
            i += 1

    def lambda_at(self, i, a):
        t, k, m = self.t, self.k, self.m
        if i > a and ((k[i - 1] in ("id", "num", "str", "chr") and t[i - 1] not in cpp_reader.KEYWORDS)
                      or t[i - 1] in (")", "]")):
            return False
        if m[i] < i or m[i] + 1 >= self.n:
            return False
        return t[m[i] + 1] in ("(", "{", "mutable", "->", "constexpr", "noexcept")

    def lambda_(self, i, b, c, ctx, fx):
        """The lambda whose [ is at i; the token after its body."""
        t, k, m = self.t, self.k, self.m
        for j in range(i, m[i] + 1):
            self.mark(j, c, ctx, fx)
        j = m[i] + 1
        params = None
        if t[j] == "(":
            params = (j, m[j])
            for x in range(j, m[j] + 1):
                self.mark(x, c, ctx, fx)
            j = m[j] + 1
        while j < b and t[j] != "{":
            self.mark(j, c, ctx, fx)
            j += 1
        if j >= b or m[j] < j:
            return j
        var = t[i - 2] if i >= 2 and t[i - 1] == "=" and k[i - 2] == "id" else None
        lam = self.callable(var or "lambda", "lambda", None, c, j, m[j], params)
        f = self.callables[lam]
        f.var, f.at = var, i
        after = m[j] + 1
        if after < b and t[after] == "(":
            f.iife = after
        elif var:
            self.lambdas.setdefault(c, []).append((var, i, lam))
        else:
            f.passed = True
        self.mark(j, lam, ())
        self.block(j + 1, m[j], lam, ())
        return after

    # ---- the site objects

    def types(self, copies):
        """The site classes (CallSites and the slice's copies of it, with how each method hands out
        a site), the classes that hold one, and their methods that only forward a held object's
        Next()."""
        self.site_kinds = dict(CALL_SITES)
        self.site_kinds.update(copies or {})
        self.holders = set()
        while True:
            more = {name for name, members in self.classes.items() if name not in self.site_kinds
                    and any(type_ in self.site_kinds or type_ in self.holders for type_, _ in members)}
            if more <= self.holders:
                break
            self.holders |= more
        self.object_types = set(self.site_kinds) | self.holders
        self.methods = {}
        self.functions = {}
        self.forwarders = {}
        t = self.t
        for f in self.callables:
            if f.kind == "method" and f.cls in self.classes:
                self.methods.setdefault((f.cls, f.name), []).append(f.index)
                body = t[f.open + 1:f.close]
                members = dict((name, type_) for type_, name in self.classes[f.cls])
                if (len(body) == 7 and body[0] == "return" and body[2] == "." and body[1] in members
                        and self.site_kinds.get(members[body[1]], {}).get(body[3]) == "next"
                        and body[4:] == ["(", ")", ";"] and f.params and f.params[1] == f.params[0] + 1):
                    self.forwarders[(f.cls, f.name)] = body[1]
            elif f.kind == "function":
                self.functions.setdefault(f.name, []).append(f.index)

    def declared(self, s, end, wanted):
        """(type, name token) of a declaration at token s whose type wanted() takes, or None."""
        t, k = self.t, self.k
        i = s
        while i < end and t[i] in ("const", "static", "constexpr", "mutable", "volatile"):
            i += 1
        if i < end and t[i] == "::":
            i += 1
        if i >= end or k[i] != "id" or t[i] in cpp_reader.KEYWORDS:
            return None
        while i + 2 < end and t[i + 1] == "::" and k[i + 2] == "id":
            i += 2
        type_ = t[i]
        i += 1
        if not wanted(type_):
            return None
        while i < end and t[i] in ("const", "&", "*", "&&"):
            i += 1
        if i < end and k[i] == "id" and t[i] not in cpp_reader.KEYWORDS:
            if i + 1 >= end or t[i + 1] in ("(", "{", "=", ";", ",", "["):
                return type_, i
        return None

    def declarations(self):
        """The site objects each callable declares (key ("decl", callable, token)) or is given
        (("param", callable, position)); name -> [(token, key, type)]."""
        self.objects = {}
        self.names = {}
        self.site_params = {}
        wanted = self.object_types.__contains__
        for a, b, c in self.statements:
            d = self.declared(a, b, wanted)
            if d:
                key = ("decl", c, d[1])
                self.objects.setdefault(c, []).append((self.t[d[1]], d[1], key, d[0]))
                self.names[key] = self.t[d[1]]
        self.parameter_names = {}
        for f in self.callables:
            if not f.params:
                continue
            pieces = self.split(f.params[0] + 1, f.params[1], ",")
            names = []
            for p, q in pieces:
                ends = [x for x in range(p, q) if self.k[x] == "id" and (x + 1 == q or self.t[x + 1] in ("=", "["))]
                names.append(self.t[ends[0]] if ends else None)
            self.parameter_names[f.index] = names
            for position, (p, q) in enumerate(pieces):
                d = self.declared(p, q, wanted)
                if d:
                    key = ("param", f.index, position)
                    self.objects.setdefault(f.index, []).append((self.t[d[1]], d[1], key, d[0]))
                    self.names[key] = self.t[d[1]]
                    self.site_params.setdefault(f.index, []).append(position)

    def member_type(self, cls, name):
        for type_, member in self.classes.get(cls, ()):
            if member == name:
                return type_
        return None

    def resolve(self, name, at, c):
        """(base key, path, type) of the site object a name stands for at token at of callable c:
        one the callable declares before it or is given, a member of its class, else one of the
        callable a lambda is written in."""
        while c is not None and c >= 0:
            best = None
            for nm, tok, key, type_ in self.objects.get(c, ()):
                if nm == name and tok < at and (best is None or tok > best[0]):
                    best = (tok, key, type_)
            if best:
                return best[1], (), best[2]
            f = self.callables[c]
            if f.kind == "method":
                type_ = self.member_type(f.cls, name)
                if type_ in self.object_types:
                    return ("this", c), (name,), type_
            if f.kind != "lambda":
                return None
            at, c = f.at, f.parent
        return None

    def chain(self, chain, at, c):
        """The site object of a.b.c at token at of callable c: (key, type), or None."""
        found = self.resolve(chain[0], at, c)
        if not found:
            return None
        base, path, type_ = found
        for member in chain[1:]:
            type_ = self.member_type(type_, member)
            if type_ not in self.object_types:
                return None
            path += (member,)
        return (base, path), type_

    def display(self, key):
        base, path = key
        name = "this" if base[0] == "this" else self.names.get(base, "?")
        parts = ([] if base[0] == "this" else [name]) + list(path)
        return ".".join(parts) or name

    def enclosing_method(self, c):
        while c is not None and c >= 0:
            f = self.callables[c]
            if f.kind == "method":
                return c
            if f.kind != "lambda":
                return None
            c = f.parent
        return None

    def lambda_named(self, name, at, c):
        while c is not None and c >= 0:
            best = None
            for nm, tok, lam in self.lambdas.get(c, ()):
                if nm == name and tok < at and (best is None or tok > best[0]):
                    best = (tok, lam)
            if best:
                return best[1]
            f = self.callables[c]
            if f.kind != "lambda":
                return None
            at, c = f.at, f.parent
        return None

    def object_argument(self, p, q, c):
        """The site object an argument from token p to q names (a, a.b, *a), or None."""
        t, k = self.t, self.k
        if p < q and t[p] == "*":
            p += 1
        names = t[p:q:2]
        if q - p < 1 or (q - p) % 2 == 0 or any(k[x] != "id" for x in range(p, q, 2)) or any(
                t[x] != "." for x in range(p + 1, q, 2)):
            return None
        found = self.chain(names, p, c)
        return found[0] if found else None

    def uses(self):
        """Every callable's uses of site objects, direct and through the lambdas and helpers it
        invokes, and the invocations of each."""
        t, k, m = self.t, self.k, self.m
        self.direct = {f.index: [] for f in self.callables}
        self.calls = {f.index: [] for f in self.callables}  # (token, callee, slot -> key)
        self.invocations = {f.index: [] for f in self.callables}
        for i in range(self.n - 1):
            c = self.owner[i]
            if c < 0 or k[i] != "id":
                continue
            if t[i + 1] != "(" or m[i + 1] < 0:
                # a lambda named as a value, not invoked: handed to a function that invokes it
                lam = self.lambda_named(t[i], i, c) if t[i - 1] not in (".", "->", "::") else None
                if lam is not None and not cpp_reader.in_capture(self.tokens, i):
                    self.callables[lam].passed = True
                continue
            name = t[i]
            args = self.split(i + 2, m[i + 1], ",") if m[i + 1] > i + 2 else []
            prev = t[i - 1] if i else ""
            if prev in (".", "->"):
                chain, j = [], i - 1
                while j >= 1 and t[j] in (".", "->") and k[j - 1] == "id":
                    chain.insert(0, t[j - 1])
                    j -= 2
                if not chain or (j >= 0 and t[j] in ("::", ".", "->")):
                    continue
                found = self.chain(chain, j + 1, c)
                if not found:
                    continue
                key, type_ = found
                kind = self.site_kinds.get(type_, {}).get(name)
                what = ".".join(chain) + "." + name
                if kind == "next":
                    self.direct[c].append(Event(i, key, "next", None, what + "()"))
                elif kind == "at":
                    n, param, counters, why = self.site_number(args[0] if len(args) == 1 else None, c)
                    text = " ".join(t[args[0][0]:args[0][1]]) if args else ""
                    if param is not None and self.owns(c, key):
                        # an n given to the routine that owns the object is no literal
                        param, why = None, (f"{self.parameter_names[c][param[0]]} is a parameter of the routine "
                                            f"that declares {chain[0]}")
                    self.direct[c].append(Event(i, key, "at", n, f"{what}({text})", param=param,
                                                numbered=param is None, counters=counters, why=why))
                elif (type_, name) in self.forwarders:
                    member = self.forwarders[(type_, name)]
                    self.direct[c].append(Event(i, (key[0], key[1] + (member,)), "next", None, what + "()"))
                else:
                    for callee in self.methods.get((type_, name), ()):
                        self.invoke(c, i, callee, {"this": key}, args, what + "(...)")
                continue
            if prev == "::" or name in cpp_reader.KEYWORDS:
                continue
            lam = self.lambda_named(name, i, c)
            if lam is not None:
                self.invoke(c, i, lam, {}, args, name + "(...)")
                continue
            method = self.enclosing_method(c)
            if method is not None and (self.callables[method].cls, name) in self.methods:
                for callee in self.methods[(self.callables[method].cls, name)]:
                    self.invoke(c, i, callee, {"this": (("this", method), ())}, args, name + "(...)")
                continue
            for callee in self.functions.get(name, ()):
                self.invoke(c, i, callee, {}, args, name + "(...)")
        for f in self.callables:
            if f.iife is not None and m[f.iife] > f.iife:
                args = self.split(f.iife + 1, m[f.iife], ",") if m[f.iife] > f.iife + 1 else []
                self.invoke(self.owner[f.iife], f.iife, f.index, {}, args, "the lambda invoked here")
        self.effects()

    def site_number(self, arg, c):
        """How an At's argument (its tokens) gives n: (n, None, counters, None) for a sum of integer
        literals and of literal multiples of the counters of counted loops around it (counters: (the
        loop's token, factor) for each, n the literal part); (None, (position, k), (), None) for a
        parameter of callable c plus a literal k (or the parameter alone); else (None, None, (), why)."""
        if arg is None:
            return None, None, (), "At() is given no one n"
        try:
            number, names = self.affine(*arg)
        except Unread as e:
            return None, None, (), str(e)
        loops = [p for p in reversed(self.ctx[arg[0]]) if isinstance(p, Loop)]  # the innermost first
        counters, params = [], []
        for name, factor in names.items():
            if factor == 0:
                continue
            loop = next((p for p in loops if p.var == name), None)
            if loop is not None and loop.values is None:
                return None, None, (), f"the for of {name} is not counted: {loop.why} {COUNTED}"
            if loop is not None:
                counters.append((loop.token, factor))
            elif name in self.parameter_names.get(c, ()):
                params.append((name, factor))
            elif self.outer_counter(name, c):
                return None, None, (), f"{self.helper(c)} reads {name} of a for around it: give it its site"
            else:
                return None, None, (), f"{name} is no counter of a for around it"
        if params and (len(params) > 1 or params[0][1] != 1 or counters):
            return None, None, (), "a parameter is given on only plus integer literals"
        if params:
            return None, (self.parameter_names[c].index(params[0][0]), number), (), None
        return number, None, tuple(sorted(counters)), None

    def outer_counter(self, name, c):
        """Whether a for around the lambda c (or around a lambda it is written in) counts name."""
        while c is not None and c >= 0 and self.callables[c].kind == "lambda":
            f = self.callables[c]
            if any(isinstance(p, Loop) and p.var == name for p in self.ctx[f.at]):
                return True
            c = f.parent
        return False

    def invoke(self, c, i, callee, slots, args, what):
        slots = dict(slots)
        for position in self.site_params.get(callee, ()):
            if position < len(args):
                key = self.object_argument(args[position][0], args[position][1], c)
                if key:
                    slots[position] = key
        self.calls[c].append((i, callee, slots, what, args))
        self.invocations[callee].append(i)

    def owns(self, c, key):
        return key[0][0] == "decl" and key[0][1] == c

    def mapped(self, key, callee, slots):
        """A callee's object as the invocation gives it: a parameter's or its own members' the
        argument's, a captured one itself."""
        base, path = key
        if base == ("this", callee):
            given = slots.get("this")
        elif base[0] == "param" and base[1] == callee:
            given = slots.get(base[2])
        else:
            return key
        return (given[0], given[1] + path) if given else None

    def effects(self):
        """The events of every callable: its own uses, and one at each invocation for every object
        of the caller's the callee uses (until nothing changes: helpers invoke helpers)."""
        used = {f.index: set() for f in self.callables}  # (key, kind, the position an At's n comes from)
        changed = True
        while changed:
            changed = False
            for f in self.callables:
                c = f.index
                new = {(e.key, e.kind, e.param) for e in self.direct[c] if not self.owns(c, e.key)}
                for call in self.calls[c]:
                    for e in self.given(c, call, used[call[1]]):
                        if not self.owns(c, e.key):
                            new.add((e.key, e.kind, e.param))
                if not new <= used[c]:
                    used[c] |= new
                    changed = True
        self.events = {}
        for f in self.callables:
            c = f.index
            events = list(self.direct[c])
            for call in self.calls[c]:
                events += self.given(c, call, used[call[1]])
            self.events[c] = sorted(events, key=lambda e: e.tok)

    def given(self, c, call, effects):
        """The events an invocation in callable c makes of the callee's uses (key, kind, param): its
        object as the invocation gives it, an At's n as its argument gives it."""
        i, callee, slots, what, args = call
        out = []
        for key, kind, param in sorted(effects, key=repr):
            given = self.mapped(key, callee, slots)
            if not given:
                continue
            n = new_param = why = None
            counters = ()
            if param is not None:
                n, new_param, counters, why = self.site_number(args[param[0]] if param[0] < len(args) else None, c)
                if n is not None:
                    n += param[1]
                if new_param is not None and self.owns(c, given):
                    name = self.parameter_names[c][new_param[0]]
                    new_param, why = None, f"{name} is a parameter of the routine that declares {self.display(given)}"
                elif new_param is not None:
                    new_param = (new_param[0], new_param[1] + param[1])
            out.append(Event(i, given, kind, n, what, callee, key if given != key else None, new_param,
                             numbered=param is not None and new_param is None, counters=counters, why=why))
        return out

    # ---- the findings

    def routine(self, c):
        f = self.callables[c]
        if f.kind == "lambda":
            outer = f
            while outer.kind == "lambda" and outer.parent is not None:
                outer = self.callables[outer.parent]
            return f"{self.routine(outer.index)} (lambda {f.var or 'of line %d' % self.line(f.at)})"
        return f"{f.cls}::{f.name}" if f.kind == "method" else f.name

    def helper(self, c):
        f = self.callables[c]
        return f"lambda {f.var}" if f.kind == "lambda" and f.var else "the lambda" if f.kind == "lambda" else f.name

    def sequenced(self, a, b):
        """Whether C++ evaluates token a's expression before token b's in their one full-expression:
        so only where they stand in two elements of one braced list."""
        chain, x = {}, a
        while x >= 0:
            chain[x] = len(chain)
            x = self.up[x]
        y, child = b, b
        while y >= 0 and y not in chain:
            child, y = y, self.up[y]
        if y < 0 or self.t[y] != "{":
            return False
        first = [x for x, depth in chain.items() if depth == chain[y] - 1]
        start = first[0] if first else a
        return any(self.t[x] == "," and self.up[x] == y for x in range(start, child))

    def base_names(self, key):
        """The names a declared site object's base is written with (CallSites sites(at + 8): at)."""
        base = key[0]
        if base[0] != "decl" or key[1]:
            return set()
        tok = base[2]
        opening = tok + 1 if tok + 1 < self.n and self.t[tok + 1] in ("(", "{") else tok + 3
        if opening >= self.n or self.m[opening] < opening:
            return set()
        return {self.t[x] for x in range(opening + 1, self.m[opening]) if self.k[x] == "id"}

    def places(self, e, c):
        """The places that are not straight-line between a use and the block its object is declared
        in (all of them in a lambda, a helper or a member function, whose object is not its own)."""
        base = e.key[0]
        if base[0] == "decl" and base[1] == c and self.owner[base[2]] == c:
            return self.ctx[e.tok][len(self.ctx[base[2]]):]
        return self.ctx[e.tok]

    def passes(self, read, written_out, passes=()):
        """The uses of read ((event, callable, cases), in the order of the text) as if each loop of
        written_out (their tokens, the outer before the inner) were written out, pass by pass:
        (event, callable, cases, n, passes) for each, passes the (loop, counter's value) of those
        around it."""
        out, i, values = [], 0, dict(passes)
        while i < len(read):
            tok = read[i][0].tok
            loop = next((self.loops[x] for x in written_out if x not in values and x <= tok < self.loops[x].end), None)
            if loop is None:
                e = read[i][0]
                out.append(read[i] + (e.n + sum(f * values[x] for x, f in e.counters), passes))
                i += 1
                continue
            j = i
            while j < len(read) and read[j][0].tok < loop.end:
                j += 1
            for value in loop.values:
                out += self.passes(read[i:j], written_out, passes + ((loop.token, value),))
            i = j
        return out

    def largest(self, e):
        """The largest n of a numbered At(n) over the values of its counters (None for none)."""
        n = e.n
        for loop, factor in e.counters:
            values = self.loops[loop].values
            if not values:
                return None
            n += factor * (max(values) if factor > 0 else min(values))
        return n

    def findings(self, rel):
        out = []

        def say(tok, c, why):
            out.append((tok, f"{rel}:{self.line(tok)}: {self.routine(c)}: {why}"))

        def numbered(e, n, passes):
            text = e.what if e.via is None else f"{e.what}'s At({n})"
            inner = ([f"At({n})"] if e.via is None and e.counters else []) + [
                f"{self.loops[loop].var} = {value}" for loop, value in passes]
            return f"{text} ({', '.join(inner)})" if inner else text

        uses = {}
        for f in self.callables:
            c = f.index
            by_expression = {}
            for e in self.events[c]:
                uses.setdefault(e.key, []).append((e, c))
                if e.kind != "next":
                    continue
                drawn = e.what if e.via is None else f"{e.what}, which draws from {self.display(e.key)},"
                places = self.places(e, c)
                if places:
                    say(e.tok, c, f"{drawn} {places[0]}: Next() stands only where the routine's text runs "
                                  "straight (write At(n), or draw before it)")
                if not self.owns(c, e.key) and f.kind in ("lambda", "function", "method"):
                    invoked = len(self.invocations[c])
                    if f.passed:
                        say(e.tok, c, f"{drawn} in a lambda handed to another function: the places it runs at "
                                      "are not read (pass it its site)")
                    elif invoked > 1:
                        say(e.tok, c, f"{drawn} in {self.helper(c)}, invoked from {invoked} places: each "
                                      "invocation wants a site of its own (pass it in, At(n))")
                by_expression.setdefault((self.fx[e.tok], e.key), []).append(e)
            for (fx, key), events in by_expression.items():
                if fx < 0:
                    continue
                first = {}
                for e in events:
                    first.setdefault(e.tok, e)
                order = sorted(first)
                for e in [first[tok] for tok in order if any(not self.sequenced(a, tok) for a in order if a < tok)]:
                    say(e.tok, c, f"{e.what}: a second draw from {self.display(key)} in one full-expression, "
                                  "whose order C++ leaves open")
        for key, events in uses.items():
            events.sort(key=lambda x: (x[0].tok, x[0].n if x[0].n is not None else -1))
            kinds = [e.kind for e, _ in events]
            if "next" in kinds and "at" in kinds:
                first_next = next(e for e, _ in events if e.kind == "next")
                first_at = next((e, c) for e, c in events if e.kind == "at")
                say(first_at[0].tok, first_at[1],
                    f"{self.display(key)} draws with both Next() (line {self.line(first_next.tok)}) and At() "
                    f"(line {self.line(first_at[0].tok)}): an object uses one of them")
            names = self.base_names(key)
            read = []  # the numbered uses, with the cases they stand in
            for e, c in events:
                if e.kind != "at" or not e.numbered:
                    continue
                if e.n is None:
                    say(e.tok, c, f"{e.what}: n is {N_FORMS}: {e.why}" if e.via is None else
                        f"{e.what} gives {self.display(key)}.At() an n that is {N_FORMS}: {e.why}")
                    continue
                # In a switch on a name the object's base is made of, each case has a base of its own, as
                # has the body of an if on name == value against its else branch or what follows a body
                # that leaves.
                cases = {p.switch: p.group for p in self.ctx[e.tok] if isinstance(p, Case) and p.variable in names}
                cases.update({at: side for at, name, side, first, end in self.regions
                              if name in names and first <= e.tok < end})
                read.append((e, c, cases))
            # The loops whose counter an n reads stand for their passes written out one after another.
            written_out = sorted({loop for e, _, _ in read for loop, _ in e.counters})
            before, faulted = [], set()  # the uses so far (each pass's), and those found out of order
            for e, c, cases, n, passes in self.passes(read, written_out):
                higher = [(u, m, p) for u, m, p, where in before if m >= n
                          and all(where[x] == g for x, g in cases.items() if x in where)]
                if higher and id(e) not in faulted:
                    faulted.add(id(e))
                    last, m, p = higher[-1]
                    say(e.tok, c, f"{numbered(e, n, passes)} after {numbered(last, m, p)} of line "
                                  f"{self.line(last.tok)}: the n's rise in the order of the text, one for each "
                                  "written call")
                before.append((e, n, passes, cases))
        found, seen = [], set()
        for _, text in sorted(out):
            if text not in seen:  # one line for the draws of a line that break the rule alike
                seen.add(text)
                found.append(text)
        return found


def site_bases(reader, code, shared):
    """(key, name token, base) of every site object a callable declares with a base the file fixes:
    a sum of numbers, the file's named addresses and the header's game::kName."""
    t, k, m = reader.t, reader.k, reader.m
    constants = guest_slices.named_addresses(code)
    out = []
    for objects in reader.objects.values():
        for _, tok, key, type_ in objects:
            if key[0] != "decl" or type_ not in reader.site_kinds or tok + 1 >= reader.n:
                continue
            opening = tok + 1 if t[tok + 1] in ("(", "{") else tok + 3 if t[tok + 1] == "=" else -1
            if opening < 0 or opening >= reader.n or m[opening] < opening:
                continue
            total = 0
            for p, q in reader.split(opening + 1, m[opening], "+"):
                term = "".join(t[p:q])
                if q == p + 1 and k[p] == "num" and cpp_reader.integer(term) is not None:
                    total += cpp_reader.integer(term)
                elif term.startswith("game::") and term[6:] in shared:
                    total += shared[term[6:]]
                elif term in constants:
                    total += constants[term]
                else:
                    total = None
                    break
            if total is not None:
                out.append((key, tok, total))
    return out


def draw_count(reader, key, c=None, seen=()):
    """How many sites a site object's written calls take: a Next() one, an invocation of a lambda or
    helper as many as it draws from the object (each invocation its own, as the mend of a lambda
    invoked from several places numbers them)."""
    count = 0
    for f in reader.callables if c is None else [reader.callables[c]]:
        for e in reader.events[f.index]:
            if e.key != key or e.kind != "next":
                continue
            if e.via is None:
                if c is None and f.kind == "lambda" and not reader.owns(f.index, key):
                    continue  # counted at each invocation of the lambda
                count += 1
                continue
            inner = e.given if e.given is not None else key
            if (e.via, inner) not in seen:
                count += draw_count(reader, inner, e.via, seen + ((e.via, inner),))
    return count


def sites_outside(root):
    """The site objects whose last site stands past the end of their routine: a base of a row's entry
    + 8 (the manifest's rows), and At(n)'s largest n or the count of the draws past the row's size.
    For review: what it finds is no lint finding."""
    guest = os.path.join(root, "generated", "guest")
    rows = {r.address: r for r in guest_slices.read_manifest(os.path.join(guest, "manifest.tsv"))}
    shared = guest_slices.header_names(guest)
    out = []
    for path in guest_slices.slice_files(guest):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "Sites" not in text:
            continue
        code, _ = strip(text)
        copies = {name: site_methods(body) for kind, name, _, _, body in namespace_definitions(code)
                  if kind == "class" and copies_call_sites(body, code)}
        reader = SiteReader(text, copies)
        for key, tok, base in site_bases(reader, code, shared):
            row = rows.get(base - 8)
            if row is None:
                continue
            ns = [reader.largest(e) for events in reader.events.values() for e in events
                  if e.key == (key, ()) and e.kind == "at" and e.n is not None]
            ns = [n for n in ns if n is not None]
            count = max(max(ns) + 1 if ns else 0, draw_count(reader, (key, ())))
            last = base + 8 * (count - 1)
            taken = f"At({max(ns)})" if ns and count == max(ns) + 1 else f"{count} draws"
            if count and last >= row.address + row.size:
                out.append(f"{guest_slices.relative_name(path)}:{reader.line(tok)}: {reader.routine(key[1])}: the last "
                           f"site of {reader.t[tok]}, 0x{last:x} ({taken}), is past the end of {row.name} "
                           f"(0x{row.address + row.size:x})")
    return out


def lint_call_sites(rel, text, code):
    """The call-site findings of a slice (SiteReader), its own copies of CallSites read as CallSites."""
    copies = {name: site_methods(body) for kind, name, _, _, body in namespace_definitions(code)
              if kind == "class" and copies_call_sites(body, code)}
    return SiteReader(text, copies).findings(rel)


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
    parser.add_argument("--sites-outside", action="store_true",
                        help="list the site objects whose last site stands past their routine's end, for review")
    args = parser.parse_args()
    if args.sites_outside:
        print("\n".join(sites_outside(os.path.abspath(args.root))))
        return 0
    problems = check(os.path.abspath(args.root)) + check_stop_list(os.path.abspath(args.root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("guest_lint: the translated code and its tests keep their rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())

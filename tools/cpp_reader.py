#!/usr/bin/env python3
"""C++ source read as tools/guest_names.py's rewrite needs it: the tokens of a file (comments and
preprocessor lines apart), its scopes (namespaces, classes, enums, functions and their parameters,
blocks, initializers), the declarations in them (the constants given an integer literal, which it
can drop, and every other name that could hide one), the using-directives and -declarations and
namespace aliases, and, for a name at a place, the declaration it stands for by C++'s lookup:
blocks outwards with what is declared before the place, a class's members (a test fixture's too,
and its bases'), then the namespaces outwards with what using-directives bring, across the
files a file includes. Where the reader cannot be sure (a name captured by a lambda, a k-name
that looks declared where it reads no declaration), it marks the definitions it cannot drop."""
import collections
import os
import re

# ---------------------------------------------------------------------------------------------
# Tokens

TOKEN = re.compile(r"""
  (?P<ws>[ \t\r\f\v]+|\n)
| (?P<lc>//[^\n]*)
| (?P<bc>/\*.*?\*/)
| (?P<pp>\#(?:[^\n\\]|\\.|\\\n)*)
| (?P<str>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
| (?P<chr>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
| (?P<num>\.?[0-9](?:[eEpP][-+]|'(?=[0-9A-Za-z])|[0-9A-Za-z_.])*)
| (?P<id>[A-Za-z_][A-Za-z_0-9]*)
| (?P<p>::|->|\.\.\.|<<=|==|!=|<=|>=|&&|\|\||<<|\+\+|--|\+=|-=|\*=|/=|%=|&=|\|=|\^=|.)
""", re.X | re.S)

KEYWORDS = {
    "alignas", "alignof", "and", "asm", "break", "case", "catch", "class", "co_await", "co_return",
    "co_yield", "concept", "const_cast", "continue", "decltype", "default", "delete", "do",
    "dynamic_cast", "else", "enum", "explicit", "export", "false", "for", "friend", "goto", "if",
    "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected",
    "public", "reinterpret_cast", "requires", "return", "sizeof", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "using", "virtual", "while", "xor",
}
SPECIFIERS = {"static", "inline", "constexpr", "const", "constinit", "volatile", "extern", "thread_local",
              "mutable", "register"}
BUILTIN = {"unsigned", "signed", "short", "long", "int", "char", "bool", "float", "double", "void", "auto"}
# The integer types a constant may have, and the one it has for the rewrite (u32 needs no cast).
U32_TYPES = {"u32", "uint32_t", "std::uint32_t", "::u32", "unsigned", "unsigned int"}
INTEGER_TYPES = U32_TYPES | {
    "u64", "uint64_t", "std::uint64_t", "i32", "int32_t", "std::int32_t", "int", "signed", "signed int",
    "i64", "int64_t", "std::int64_t", "long", "long long", "unsigned long", "unsigned long long", "size_t",
    "std::size_t", "uintptr_t", "std::uintptr_t", "auto",
}
AFTER_PARAMETERS = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&"}
CONTROL = {"if", "for", "while", "switch", "catch"}
K_NAME = re.compile(r"k[A-Z0-9]")


class Tokens:
    """A file's tokens (kind, text, start, end), its comments and the matching brackets."""

    def __init__(self, text):
        self.text = text
        kinds, texts, starts, ends, comments = [], [], [], [], []
        line_blank = True
        for m in TOKEN.finditer(text):
            kind = m.lastgroup
            if kind == "delim":
                kind = "str"
            if kind == "ws":
                if m.group(0) == "\n":
                    line_blank = True
                continue
            if kind in ("lc", "bc"):
                comments.append((m.start(), m.end()))
                continue
            if kind == "pp" and not line_blank:
                kind = "p"
                s = m.start()
                kinds.append(kind), texts.append("#"), starts.append(s), ends.append(s + 1)
                # the rest of the text after a stray # is tokenized again
                for m2 in TOKEN.finditer(text, s + 1, m.end()):
                    if m2.lastgroup not in ("ws", "lc", "bc"):
                        kinds.append(m2.lastgroup if m2.lastgroup != "delim" else "str")
                        texts.append(m2.group(0)), starts.append(m2.start()), ends.append(m2.end())
                line_blank = False
                continue
            line_blank = False
            kinds.append(kind)
            texts.append(m.group(0))
            starts.append(m.start())
            ends.append(m.end())
        self.kinds, self.texts, self.starts, self.ends, self.comments = kinds, texts, starts, ends, comments
        n = len(texts)
        self.n = n
        match = [-1] * n
        stack = []
        for i in range(n):
            if kinds[i] != "p":
                continue
            t = texts[i]
            if t in "([{":
                stack.append(i)
            elif t in ")]}" and stack:
                j = stack.pop()
                match[i], match[j] = j, i
        self.match = match

    def line_of(self, i):
        return self.text.count("\n", 0, self.starts[i]) + 1


# ---------------------------------------------------------------------------------------------
# Scopes, declarations and names

class Scope:
    __slots__ = ("kind", "open", "close", "parent", "path", "params", "name", "enum_scoped", "enum_type",
                 "index", "bases", "owner")

    def __init__(self, kind, open_, close, parent, path, params=None, name=None):
        self.kind, self.open, self.close, self.parent, self.path = kind, open_, close, parent, path
        self.params, self.name = params, name
        self.enum_scoped, self.enum_type = False, None
        self.bases, self.owner = [], None


class Definition:
    """A constant of a file's own whose value is an integer literal: `constexpr u32 kName = 0x...`
    (one declarator of a declaration) or an enumerator `kName = 0x...` of an anonymous enum."""
    __slots__ = ("unit", "name", "at", "value", "literal", "type", "scope", "statement", "first", "last",
                 "form", "uses", "usings", "blocked", "address", "excluded")

    def __init__(self, unit, name, at, value, literal, type_, scope, statement, first, last, form):
        self.unit, self.name, self.at, self.value, self.literal = unit, name, at, value, literal
        self.type, self.scope, self.statement = type_, scope, statement
        self.first, self.last, self.form = first, last, form
        self.uses = []        # (unit, first token, last token) of every name that stands for it
        self.usings = []      # (unit, first token, last token) of the using-declarations that name it
        self.blocked = []     # why it cannot be rewritten
        self.address = None   # the table's row it is a copy of, once known
        self.excluded = None  # why it is not an address

    @property
    def where(self):
        return f"{self.unit.rel}:{self.unit.tokens.line_of(self.at)}"


def integer(literal):
    """The value of an integer literal, or None (floats, other literals)."""
    s = literal.replace("'", "").lower().rstrip("ul")
    try:
        if s.startswith("0x"):
            return int(s, 16)
        if s.startswith("0b"):
            return int(s, 2)
        if len(s) > 1 and s.startswith("0"):
            return int(s, 8)
        return int(s, 10)
    except ValueError:
        return None


def literal_type(literal):
    """The C++ type of a hexadecimal integer literal of a value below 2^31 (for `auto`)."""
    suffix = re.search(r"[uUlL]*$", literal).group(0).lower()
    return {"": "int", "u": "unsigned", "l": "long", "ul": "unsigned long", "lu": "unsigned long",
            "ll": "long long", "ull": "unsigned long long", "llu": "unsigned long long"}.get(suffix, "int")


class Unit:
    """One file: its scopes, its definitions, the other declarations of names, its using-directives."""

    def __init__(self, root, rel):
        self.rel = rel
        self.path = os.path.join(root, rel)
        self.is_slice = rel.startswith("generated/")
        with open(self.path, encoding="utf-8") as f:
            self.source = f.read()
        self.tokens = Tokens(self.source)
        self.includes = [m.group(1) for m in re.finditer(r'(?m)^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', self.source)]
        self.scopes = []
        self.scope_at = []
        self.definitions = []
        self.declarations = collections.defaultdict(list)   # name -> [(token, scope index, what)]
        self.namespace_declarations = collections.defaultdict(list)  # (path, name) -> [(token, what)]
        self.usings = []    # (token, scope index, qualifier tuple)
        self.declared_at = set()  # the tokens that declare a name
        self.aliases = {}   # namespace alias -> (scope index, qualifier tuple)
        self.namespaces = set()
        self.suspects = collections.defaultdict(list)  # name -> [token]: looks declared, not read as such
        self.build_scopes()
        self.read_declarations()

    # ---- scopes

    def build_scopes(self):
        tk = self.tokens
        texts, kinds, match = tk.texts, tk.kinds, tk.match
        n = tk.n
        self.scopes = [Scope("file", -1, n, None, ())]
        self.scopes[0].index = 0
        scope_at = [0] * n
        cur = 0
        boundary = 0
        for i in range(n):
            scope_at[i] = cur
            k, t = kinds[i], texts[i]
            if k == "pp":
                boundary = i + 1
                continue
            if k != "p":
                continue
            if t == "{":
                s = self.classify(i, boundary, cur)
                s.index = len(self.scopes)
                self.scopes.append(s)
                if s.kind == "namespace":
                    self.namespaces.add(s.path)
                cur = s.index
                boundary = i + 1
            elif t == "}":
                if cur:
                    scope_at[i] = self.scopes[cur].parent
                    cur = self.scopes[cur].parent
                boundary = i + 1
            elif t == ";":
                boundary = i + 1
            elif t == ":" and i and texts[i - 1] in ("public", "private", "protected"):
                boundary = i + 1
        self.scope_at = scope_at

    def classify(self, i, boundary, parent):
        tk = self.tokens
        texts, kinds, match = tk.texts, tk.kinds, tk.match
        up = self.scopes[parent]
        path = up.path
        head = list(range(boundary, i))
        # leading attributes and template heads
        h = 0
        while h < len(head):
            t = texts[head[h]]
            if t == "[" and h + 1 < len(head) and texts[head[h + 1]] == "[" and match[head[h]] > 0:
                end = match[head[h]]
                while h < len(head) and head[h] <= end:
                    h += 1
                continue
            if t == "template" and h + 1 < len(head) and texts[head[h + 1]] == "<":
                depth, h = 0, h + 1
                while h < len(head):
                    if texts[head[h]] == "<":
                        depth += 1
                    elif texts[head[h]] == ">":
                        depth -= 1
                        if depth == 0:
                            h += 1
                            break
                    h += 1
                continue
            if t in ("inline", "export", "typedef", "static", "constexpr", "const"):
                h += 1
                continue
            break
        rest = [texts[x] for x in head[h:]]
        prev = texts[i - 1] if i else ";"
        prev_kind = kinds[i - 1] if i else "p"
        if rest[:1] == ["namespace"]:
            names = tuple(x for x in rest[1:] if x not in ("::", "inline"))
            return Scope("namespace", i, match[i], parent, path + (names if names else ("<anon>",)))
        if len(rest) == 2 and rest[0] == "extern" and rest[1].startswith('"'):
            return Scope("namespace", i, match[i], parent, path)
        if rest[:1] == ["enum"]:
            s = Scope("enum", i, match[i], parent, path)
            words = rest[1:]
            if words[:1] in (["class"], ["struct"]):
                s.enum_scoped = True
                words = words[1:]
            if words and re.fullmatch(r"[A-Za-z_]\w*", words[0]) and words[0] not in KEYWORDS:
                s.name = words[0]
                words = words[1:]
            if words[:1] == [":"]:
                s.enum_type = " ".join(words[1:])
            return s
        if rest[:1] in (["struct"], ["class"], ["union"]) and prev != ")" and "=" not in rest:
            name = rest[1] if len(rest) > 1 and re.fullmatch(r"[A-Za-z_]\w*", rest[1]) else None
            s = Scope("class", i, match[i], parent, path, name=name)
            if ":" in rest:
                # the bases: the last name of each base before its template arguments
                depth, last = 0, None
                for t in rest[rest.index(":") + 1:] + [","]:
                    if t == "<":
                        depth += 1
                    elif t == ">":
                        depth -= 1
                    elif depth == 0 and t == ",":
                        if last:
                            s.bases.append(last)
                        last = None
                    elif depth == 0 and re.fullmatch(r"[A-Za-z_]\w*", t) and t not in ("public", "private",
                                                                                        "protected", "virtual"):
                        last = t
            return s
        # a function's body, a lambda's or a control statement's block
        k = i - 1
        while k >= boundary and texts[k] in AFTER_PARAMETERS:
            k -= 1
        if k >= boundary and texts[k] != ")":
            # a trailing return type: ) -> type {
            j = k
            while j > boundary and texts[j] != "->" and (kinds[j] == "id"
                                                         or texts[j] in ("::", "<", ">", "*", "&", ",")):
                j -= 1
            if texts[j] == "->" and j - 1 >= boundary:
                k = j - 1
                while k >= boundary and texts[k] in AFTER_PARAMETERS:
                    k -= 1
        if k >= boundary and texts[k] == ")" and match[k] >= 0:
            j = match[k]
            q = texts[j - 1] if j else ""
            if q in CONTROL or (q == "constexpr" and j >= 2 and texts[j - 2] == "if"):
                return Scope("block", i, match[i], parent, path, params=(j, k))
            if q == "decltype":
                return Scope("init", i, match[i], parent, path)
            s = Scope("function", i, match[i], parent, path, params=(j, k))
            # the class whose members the body sees: a test fixture's, or Owner::Name(...)'s
            if q in ("TEST_F", "TEST_P", "TYPED_TEST") and kinds[j + 1] == "id":
                s.owner = texts[j + 1]
            elif j >= 3 and texts[j - 2] == "::" and kinds[j - 3] == "id":
                s.owner = texts[j - 3]
            return s
        if prev == "]" and match[i - 1] >= 0:
            j = match[i - 1]
            before = texts[j - 1] if j else ";"
            if not (kinds[j - 1] in ("id", "num") and before not in KEYWORDS) and before not in (")", "]", ">"):
                return Scope("function", i, match[i], parent, path)
            if before == "return":
                return Scope("function", i, match[i], parent, path)
            return Scope("init", i, match[i], parent, path)
        if prev in ("else", "do", "try"):
            return Scope("block", i, match[i], parent, path)
        if prev in (";", "{", "}", ":") or prev_kind == "pp" or i == 0:
            return Scope("init" if up.kind in ("init", "enum") else "block", i, match[i], parent, path)
        return Scope("init", i, match[i], parent, path)

    def chain(self, i):
        """The scopes that hold token i, innermost first."""
        out = []
        s = self.scope_at[i]
        while s is not None:
            out.append(self.scopes[s])
            s = self.scopes[s].parent
        return out

    # ---- declarations

    def statement_starts(self):
        """Token indices that begin a statement or declaration directly in a brace scope."""
        tk = self.tokens
        texts, kinds = tk.texts, tk.kinds
        depth = []  # open brackets
        starts = []
        at_start = True
        for i in range(tk.n):
            k, t = kinds[i], texts[i]
            if k == "pp":
                at_start = True
                continue
            if at_start and (not depth or depth[-1] == "{"):
                starts.append(i)
            at_start = False
            if k == "p":
                if t in "([{":
                    depth.append(t)
                    at_start = t == "{"
                elif t in ")]}":
                    if depth:
                        depth.pop()
                    at_start = t == "}"
                elif t == ";":
                    at_start = True
                elif t == ":" and i and texts[i - 1] in ("public", "private", "protected"):
                    at_start = True
        return starts

    def parse_declaration(self, s):
        """(specifiers, type, declarators, end) of a simple declaration at token s, or None.
        declarators: (name token, pointer, array, init kind, init first, init last)."""
        tk = self.tokens
        texts, kinds, match = tk.texts, tk.kinds, tk.match
        n = tk.n
        i = s
        while i + 1 < n and texts[i] == "[" and texts[i + 1] == "[" and match[i] > 0:
            i = match[i] + 1
        specifiers = []
        while i < n and texts[i] in SPECIFIERS:
            specifiers.append(texts[i])
            i += 1
        type_start = i
        if i < n and texts[i] in BUILTIN:
            while i < n and texts[i] in BUILTIN:
                i += 1
        elif i < n and (texts[i] == "::" or (kinds[i] == "id" and texts[i] not in KEYWORDS)):
            if texts[i] == "::":
                i += 1
            while i < n and kinds[i] == "id" and texts[i] not in KEYWORDS:
                i += 1
                if i < n and texts[i] == "<":
                    depth = 0
                    while i < n:
                        if texts[i] == "<":
                            depth += 1
                        elif texts[i] == ">":
                            depth -= 1
                            if depth == 0:
                                i += 1
                                break
                        elif texts[i] in "([{" and match[i] > 0:
                            i = match[i]
                        elif texts[i] in (";", "{", "}"):
                            return None
                        i += 1
                if i < n and texts[i] == "::":
                    i += 1
                    continue
                break
        else:
            return None
        type_ = " ".join(texts[type_start:i])
        while i < n and texts[i] in ("const", "constexpr", "volatile"):
            specifiers.append(texts[i])
            i += 1
        declarators = []
        while i < n:
            pointer = False
            while i < n and texts[i] in ("*", "&", "&&", "const", "volatile"):
                pointer = pointer or texts[i] != "const"
                i += 1
            if i >= n or kinds[i] != "id" or texts[i] in KEYWORDS:
                return None
            name = i
            i += 1
            array = False
            if i < n and texts[i] == "(":
                close = match[i]
                if close < 0:
                    return None
                follow = texts[close + 1] if close + 1 < n else ""
                if follow not in (",", ";"):
                    return None  # a function's definition, or no declaration
                declarators.append((name, pointer, array, "(", i + 1, close - 1))
                i = close + 1
            else:
                while i < n and texts[i] == "[" and match[i] > 0:
                    array = True
                    i = match[i] + 1
                if i < n and texts[i] == "=":
                    j = i + 1
                    while j < n and texts[j] not in (",", ";"):
                        if texts[j] in "([{" and match[j] > 0:
                            j = match[j]
                        elif texts[j] in ("}", ")", "]"):
                            return None
                        j += 1
                    declarators.append((name, pointer, array, "=", i + 1, j - 1))
                    i = j
                elif i < n and texts[i] == "{" and match[i] > 0:
                    declarators.append((name, pointer, array, "{", i + 1, match[i] - 1))
                    i = match[i] + 1
                elif i < n and texts[i] == ":":
                    j = i + 1
                    while j < n and texts[j] not in (",", ";"):
                        j += 1
                    declarators.append((name, pointer, array, ":", i + 1, j - 1))
                    i = j
                else:
                    declarators.append((name, pointer, array, "", i, i - 1))
            if i < n and texts[i] == ",":
                i += 1
                continue
            if i < n and texts[i] == ";":
                return specifiers, type_, declarators, i
            return None
        return None

    def declare(self, name, at, scope, what):
        self.declarations[name].append((at, scope, what))
        self.declared_at.add(at)
        s = self.scopes[scope]
        if s.kind in ("file", "namespace"):
            self.namespace_declarations[(s.path, name)].append((at, what))

    def namespace_named_from(self, j):
        """The names of the namespace written from token j to the statement's ';' (a leading ''
        where it starts with ::)."""
        texts, kinds, n = self.tokens.texts, self.tokens.kinds, self.tokens.n
        q = []
        while j < n and texts[j] != ";":
            if kinds[j] == "id":
                q.append(texts[j])
            elif texts[j] == "::" and not q:
                q.append("")
            j += 1
        return tuple(q)

    def read_declarations(self):
        tk = self.tokens
        texts, kinds, match = tk.texts, tk.kinds, tk.match
        n = tk.n
        declared = set()
        for s in self.statement_starts():
            scope = self.scopes[self.scope_at[s]]
            if texts[s] == "using" and s + 1 < n and texts[s + 1] == "namespace":
                self.usings.append((s, scope.index, self.namespace_named_from(s + 2)))
                continue
            if texts[s] == "namespace" and s + 2 < n and kinds[s + 1] == "id" and texts[s + 2] == "=":
                # a namespace alias: namespace x = a::b;
                self.aliases[texts[s + 1]] = (scope.index, self.namespace_named_from(s + 3))
                continue
            if texts[s] == "using":
                # a using-declaration of a name: using a::b::kName;
                j, parts = s + 1, []
                while j < n and texts[j] != ";":
                    if kinds[j] == "id":
                        parts.append(texts[j])
                    elif texts[j] == "::" and not parts:
                        parts.append("")
                    elif texts[j] != "::":
                        break
                    j += 1
                if j < n and texts[j] == ";" and len(parts) >= 2:
                    self.declare(parts[-1], j - 1, scope.index, ("using", self, tuple(parts[:-1]), s, j))
                continue
            if scope.kind not in ("file", "namespace", "block", "function", "class"):
                continue
            parsed = self.parse_declaration(s)
            if parsed is None:
                continue
            specifiers, type_, declarators, end = parsed
            constant = "const" in specifiers or "constexpr" in specifiers
            for name, pointer, array, init, first, last in declarators:
                declared.add(name)
                if (constant and not pointer and K_NAME.match(texts[name]) and not array
                        and init in ("=", "{", "(") and first == last
                        and kinds[first] == "num" and scope.kind != "class" and type_ in INTEGER_TYPES):
                    value = integer(texts[first])
                    if value is not None:
                        t = literal_type(texts[first]) if type_ == "auto" else type_
                        d = Definition(self, texts[name], name, value, first, t, scope.index, (s, end),
                                       name, last + (1 if init in ("{", "(") else 0), "declaration")
                        self.definitions.append(d)
                        self.declare(texts[name], name, scope.index, d)
                        continue
                self.declare(texts[name], name, scope.index, "declaration")
        # enumerators
        for scope in self.scopes:
            if scope.kind != "enum":
                continue
            items = []
            j = scope.open + 1
            item_start = j
            while j < scope.close:
                if texts[j] in "([{" and match[j] > 0:
                    j = match[j] + 1
                    continue
                if texts[j] == ",":
                    items.append((item_start, j - 1))
                    item_start = j + 1
                j += 1
            if item_start < scope.close:
                items.append((item_start, scope.close - 1))
            target = scope.index if scope.enum_scoped else scope.parent
            for k, (a, b) in enumerate(items):
                if kinds[a] != "id":
                    continue
                declared.add(a)
                d = None
                if (b == a + 2 and texts[a + 1] == "=" and kinds[b] == "num" and not scope.enum_scoped
                        and K_NAME.match(texts[a])):
                    value = integer(texts[b])
                    later_given = k + 1 >= len(items) or (items[k + 1][0] + 1 <= items[k + 1][1]
                                                           and texts[items[k + 1][0] + 1] == "=")
                    if value is not None:
                        underlying = scope.enum_type or "int"
                        d = Definition(self, texts[a], a, value, b, underlying, target, (scope.open, scope.close),
                                       a, b, "enumerator")
                        if scope.name:
                            d.blocked.append(f"an enumerator of the named enum {scope.name}")
                        if not later_given:
                            d.blocked.append("the next enumerator's value follows from it")
                        if scope.enum_type is None:
                            d.blocked.append("an enum without a fixed underlying type")
                        self.definitions.append(d)
                self.declare(texts[a], a, target if d else (scope.index if scope.enum_scoped else target),
                             d if d else "enumerator")
        # parameters, the declarations of for, if, while and switch heads, template parameters
        for scope in self.scopes:
            if not scope.params:
                continue
            a, b = scope.params
            j, start = a + 1, a + 1
            pieces = []
            while j < b:
                if texts[j] in "([{" and match[j] > 0:
                    j = match[j] + 1
                    continue
                if texts[j] in (",", ";") or (texts[j] == ":" and scope.kind == "block"):
                    pieces.append((start, j - 1))
                    start = j + 1
                    if texts[j] in (";", ":") and scope.kind == "block":
                        break
                j += 1
            else:
                pieces.append((start, b - 1))
            control = texts[a - 1] if a else ""
            if scope.kind == "block" and control != "catch":
                # a control statement's head declares only in `T x = ...` or `T x : range`
                ranged = any(texts[x] == ":" for x in range(a + 1, b)) and control == "for"
                pieces = [(p, q) for p, q in pieces[:1] if ranged or any(texts[x] == "=" for x in range(p, q + 1))]
            for p, q in pieces:
                # the name: the last identifier before a default or the end
                e = q
                for x in range(p, q + 1):
                    if texts[x] == "=":
                        e = x - 1
                        break
                while e >= p and texts[e] == "]" and match[e] >= p:
                    e = match[e] - 1
                if e > p and kinds[e] == "id" and texts[e] not in KEYWORDS and (
                        kinds[e - 1] == "id" or texts[e - 1] in ("*", "&", "&&", ">", "]")):
                    declared.add(e)
                    self.declare(texts[e], e, scope.index, "parameter")
        # anything else that reads as a declaration of a k-name: a type's name before it
        for i in range(1, n):
            if kinds[i] == "id" and i not in declared and K_NAME.match(texts[i]):
                p = texts[i - 1]
                if (kinds[i - 1] == "id" and p not in KEYWORDS and p not in ("return", "case")) or (
                        p in ("*", "&") and i >= 2 and texts[i - 2] in ("const", "u32", "u64", "auto")):
                    if i + 1 < n and texts[i + 1] in ("=", ";", ",", "{", "(", "[", ")", ":"):
                        self.suspects[texts[i]].append(i)
        # template parameters <u32 kX>
        for i in range(n):
            if texts[i] == "template" and i + 1 < n and texts[i + 1] == "<":
                j, depth = i + 1, 0
                while j < n:
                    if texts[j] == "<":
                        depth += 1
                    elif texts[j] == ">":
                        depth -= 1
                        if depth == 0:
                            break
                    elif (kinds[j] == "id" and j + 1 < n and texts[j + 1] in (",", ">", "=") and kinds[j - 1] == "id"
                          and K_NAME.match(texts[j])):
                        self.suspects[texts[j]].append(j)
                    j += 1

    # ---- lookup

    def enclosing_path(self, scope):
        """The namespace path of the innermost namespace (or the file) that holds a scope."""
        s = self.scopes[scope]
        while s.kind not in ("file", "namespace"):
            s = self.scopes[s.parent]
        return s.path

    def visible_namespace_paths(self, path):
        """The paths a lookup at namespace path also reads: its anonymous namespaces."""
        out = [path]
        for p in self.all_namespaces:
            if len(p) > len(path) and p[:len(path)] == path and all(x == "<anon>" for x in p[len(path):]):
                out.append(p)
        return out

    def resolve_namespace(self, from_path, qualifier, directives=True):
        """The namespace path that qualifier (a tuple of names) names from a namespace path."""
        if qualifier and qualifier[0] in self.aliases:
            scope, target = self.aliases[qualifier[0]]
            return self.resolve_namespace(self.enclosing_path(scope), target) + tuple(qualifier[1:])
        if qualifier and qualifier[0] == "":
            q = tuple(qualifier[1:])
            return q
        for k in range(len(from_path), -1, -1):
            level = tuple(from_path[:k])
            for candidate in [level + tuple(qualifier)] + sorted(
                    p for p in self.all_namespaces if len(p) > k + len(qualifier) and p[:k] == level
                    and p[len(p) - len(qualifier):] == tuple(qualifier)
                    and all(x == "<anon>" for x in p[k:len(p) - len(qualifier)])):
                if candidate in self.all_namespaces:
                    return candidate
        # a namespace that a using-directive brings (using namespace zo2zori::testing; menu2d::kX)
        for _, scope, q in self.usings if directives else ():
            if q and q[0] not in self.aliases:
                candidate = self.resolve_namespace(self.enclosing_path(scope), q, False) + tuple(qualifier)
                if candidate in self.all_namespaces:
                    return candidate
        return tuple(qualifier)


# ---------------------------------------------------------------------------------------------
# A tree of files

class Tree:
    def __init__(self, root, files):
        self.root = root
        self.units = {}
        for rel in files:
            self.units[rel] = Unit(root, rel)
        # the headers each file sees (its includes among the tree's files, transitively)
        for u in self.units.values():
            seen, todo = [], [x for x in u.includes if x in self.units]
            while todo:
                x = todo.pop(0)
                if x in seen or x == u.rel:
                    continue
                seen.append(x)
                todo += [y for y in self.units[x].includes if y in self.units]
            u.headers = [self.units[x] for x in seen]
            u.all_namespaces = set(u.namespaces) | {()}
            for h in u.headers:
                u.all_namespaces |= h.namespaces
        self.resolve()

    def lookup(self, u, name, i):
        """What the unqualified name at token i of unit u stands for: a Definition, another
        declaration (a string), or None (nothing in the file or its headers declares it)."""
        chain = u.chain(i)
        inside = {s.index for s in chain}
        path = ()
        for s in chain:
            if s.kind in ("block", "function", "enum"):
                best = None
                for at, scope, what in u.declarations.get(name, ()):
                    if scope == s.index and at < i and (best is None or at > best[0]):
                        best = (at, what)
                if best:
                    return best[1]
                if s.owner and self.member(u, s.owner, name):
                    return "member"
            elif s.kind == "class":
                for at, scope, what in u.declarations.get(name, ()):
                    if scope == s.index:
                        return what
                if any(self.member(u, b, name) for b in s.bases):
                    return "member"
            elif s.kind in ("namespace", "file"):
                path = s.path
                break
        # The namespaces from the innermost out, with what the using-directives in force bring
        # to each (as if declared in the nearest namespace that holds the directive and theirs).
        landing = collections.defaultdict(list)
        for at, scope, q in u.usings:
            d_path = u.enclosing_path(scope)
            at_namespace = u.scopes[scope].kind in ("file", "namespace")
            # a directive of a namespace holds in every later part of it, one of a block in the block
            if at < i and (scope in inside or (at_namespace and path[:len(d_path)] == d_path)):
                q = u.resolve_namespace(d_path, q)
                landing[common_prefix(d_path, q)].append(q)
        for h in u.headers:
            for at, scope, q in h.usings:
                h_path = h.scopes[scope].path
                if h.scopes[scope].kind in ("file", "namespace") and path[:len(h_path)] == h_path:
                    q = u.resolve_namespace(h_path, q)
                    landing[common_prefix(h_path, q)].append(q)
        for k in range(len(path), -1, -1):
            level = path[:k]
            found = self.in_namespace(u, level, name, i)
            if found is not None:
                return found
            for q in landing.get(level, ()):
                found = self.search_namespace(u, q, name, i)
                if found is not None:
                    return found
        return None

    def search_namespace(self, u, path, name, i, seen=None):
        """The declaration of name in a namespace, else in those its using-directives nominate."""
        found = self.in_namespace(u, path, name, i)
        if found is not None:
            return found
        seen = seen or set()
        seen.add(path)
        for v in [u] + u.headers:
            for at, scope, q in v.usings:
                if v.scopes[scope].kind == "namespace" and v.scopes[scope].path == path and (v is not u or at < i):
                    q = v.resolve_namespace(path, q)
                    if q not in seen:
                        found = self.search_namespace(u, q, name, i, seen)
                        if found is not None:
                            return found
        return None

    def member(self, u, cls, name, depth=0):
        """Whether a class of that name (in the file or its headers), or one of its bases, has a
        member of that name."""
        if depth > 8:
            return False
        for v in [u] + u.headers:
            for s in v.scopes:
                if s.kind == "class" and s.name == cls:
                    if any(scope == s.index for _, scope, _ in v.declarations.get(name, ())):
                        return True
                    if any(self.member(u, b, name, depth + 1) for b in s.bases):
                        return True
        return False

    def in_namespace(self, u, path, name, i):
        """The declaration of name in the namespace path (or its anonymous namespaces) that the
        file gives before token i, else one its headers give."""
        best = None
        for p in u.visible_namespace_paths(path):
            for at, what in u.namespace_declarations.get((p, name), ()):
                if at < i and (best is None or at > best[0]):
                    best = (at, what)
        if best:
            return best[1]
        for h in u.headers:
            for p in h.visible_namespace_paths(path):
                for at, what in h.namespace_declarations.get((p, name), ()):
                    return what
        return None

    def through_using(self, what, name):
        """What a using-declaration's name stands for: the Definition it names (its statement is then
        dropped with the definition), or None."""
        _, v, qualifier, first, end = what
        path = v.resolve_namespace(v.enclosing_path(v.scope_at[first]), qualifier)
        found = self.search_namespace(v, path, name, first)
        if isinstance(found, tuple):
            found = self.through_using(found, name)
        if isinstance(found, Definition):
            if (v, first, end) not in found.usings:
                found.usings.append((v, first, end))
            return found
        return None

    def resolve(self):
        """Finds every name that stands for a definition, and what blocks a definition's rewrite."""
        names = collections.defaultdict(list)
        for u in self.units.values():
            for d in u.definitions:
                names[d.name].append(d)
        for u in self.units.values():
            tk = u.tokens
            texts, kinds = tk.texts, tk.kinds
            wanted = {d.name for d in u.definitions}
            for h in u.headers:
                wanted |= {d.name for d in h.definitions}
            if not wanted:
                continue
            defined_at = u.declared_at
            for i in range(tk.n):
                if kinds[i] != "id" or texts[i] not in wanted or i in defined_at:
                    continue
                name = texts[i]
                prev = texts[i - 1] if i else ""
                if prev in (".", "->"):
                    continue
                if prev == "::":
                    # a qualified name: Q1::Q2::name
                    j = i - 1
                    qualifier = []
                    while j >= 1 and texts[j] == "::" and kinds[j - 1] == "id":
                        qualifier.insert(0, texts[j - 1])
                        j -= 2
                    first = j + 1
                    if j >= 0 and texts[j] == "::":
                        qualifier.insert(0, "")
                        first = j
                    if not qualifier:
                        continue
                    scope = u.scopes[u.scope_at[i]]
                    path = u.resolve_namespace(scope.path, tuple(qualifier))
                    if path not in u.all_namespaces and qualifier != [""]:
                        continue  # a class's member or a name from elsewhere
                    if first and texts[first - 1] == "using":
                        continue  # a using-declaration: read with the names it declares
                    found = self.search_namespace(u, path, name, i)
                    if isinstance(found, Definition):
                        found.uses.append((u, first, i))
                    continue
                found = self.lookup(u, name, i)
                if isinstance(found, tuple):
                    found = self.through_using(found, name)
                if isinstance(found, Definition):
                    found.uses.append((u, i, i))
                    if in_capture(tk, i):
                        found.blocked.append(f"{u.rel}:{tk.line_of(i)}: captured by a lambda")
            for name, tokens in u.suspects.items():
                for i in tokens:
                    # a declaration the reader did not take as one: the definitions its name could
                    # stand for in this file are not rewritten
                    for d in names.get(name, ()):
                        if d.unit is u or d.unit in u.headers:
                            d.blocked.append(f"{u.rel}:{tk.line_of(i)}: {name} may be declared here too")


def common_prefix(a, b):
    out = []
    for x, y in zip(a, b):
        if x != y:
            break
        out.append(x)
    return tuple(out)


def in_capture(tk, i):
    """Whether token i stands in a lambda's capture list."""
    texts, match = tk.texts, tk.match
    j = i - 1
    while j >= 0 and texts[j] in ("&", "=", ",") or (j >= 0 and tk.kinds[j] == "id" and texts[j] != "return"):
        j -= 1
    if j >= 0 and texts[j] == "[" and match[j] > i:
        after = match[j] + 1
        return after < tk.n and texts[after] in ("(", "{", "mutable", "->")
    return False



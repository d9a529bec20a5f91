#!/usr/bin/env python3
"""Where a number written in a slice or a test stands for a game address: the role a literal
plays in the code around it, read from the tokens of tools/cpp_reader.py.

A literal stands for an address (role) when it is
  - an argument the runtime or the test kit takes as a game address (ARGUMENTS: the call target
    and call site of the guest call helpers, the loop heads and the routines the stops name, the
    address of a memory access, the stand-ins' and the table rows' addresses, ...), or an
    argument of a helper of the file (or of a kit it includes) that passes that parameter on to
    such an argument (a function, a lambda, a class's constructor through a member it
    initializes; followed through a range-for over a list parameter);
  - a case label (a dispatch on a code address);
  - a base an index is added to (`0x00441700 + 4 * i`, the index no number).
The literal must be the argument itself, or its first term with an offset after it
(`0x00114C50 + 8`), or a branch of a conditional that is the argument. Anything else, such as a
value written to memory or put in a register, a call's argument values, a bit pattern, a
variable's initial value, is no role: the same number there says nothing of an address.

Each role has a kind; its family says which rows of the names table it may name: the code
kinds (a call target, a call site or other place in a routine, a stand-in) name routines and
places inside them, the data kinds (a memory access, an indexed base) the game's data.
"""
import collections
import re

from cpp_reader import KEYWORDS, integer

TARGET, SITE, STAND_IN, MEMORY, BASE, CASE = "call target", "call site or code place", "stand-in", \
    "memory access", "indexed base", "case label"
KINDS = (TARGET, SITE, STAND_IN, MEMORY, BASE, CASE)
CODE_KINDS = {TARGET, SITE, STAND_IN, CASE}
FAMILY_GROUPS = {"code": {"routine", "code"}, "data": {"data"}}


def family(kind):
    return "code" if kind in CODE_KINDS else "data"


# A role of an argument: (shape, kind). shape "one": the argument is the address; "list": each
# element of a braced list is one; "pairs": the first of each braced pair of a list is one.
ONE, LIST, PAIRS = "one", "list", "pairs"


def one(kind):
    return (ONE, kind)


def listed(kind):
    return (LIST, kind)


# The functions of host/abi and tests/support that take a game address, by name (a qualified
# key, "StandIns::At", holds only where the call is written so), and which arguments.
ARGUMENTS = {
    # host/abi: the guest call helpers, the charges and the stops
    "CallFrom": {1: one(SITE), 2: one(TARGET)},
    "CallArgs": {1: one(SITE), 2: one(TARGET)},
    "CallFloats": {1: one(SITE), 2: one(TARGET)},
    "RandomDraw": {1: one(SITE)},
    "Site": {1: one(SITE)},
    "CallSites": {0: one(SITE)},
    "lifted::Call": {1: one(TARGET)},
    "TailCall": {1: one(TARGET)},
    "Dispatch": {1: one(TARGET)},
    "LoopHead": {1: one(SITE)},
    "BudgetSpent": {1: one(SITE)},
    "ChargeStretch": {1: one(SITE)},
    "WaitGifIdle": {1: one(SITE)},
    "WaitChannelIdle": {2: one(SITE)},
    "EntryIndex": {0: one(SITE), 1: one(SITE)},
    "UnknownEntry": {0: one(SITE), 1: one(SITE)},
    "UnknownCase": {0: one(SITE)},
    "UnenteredEntry": {0: one(SITE), 1: one(SITE)},
    "Unreachable": {0: one(SITE), 1: one(SITE)},
    "Trap": {0: one(SITE)},
    "Override": {0: one(STAND_IN)},
    "Overridden": {0: one(STAND_IN)},
    "FunctionName": {0: one(TARGET)},
    "LoadVf": {2: one(MEMORY)},
    "StoreVf": {2: one(MEMORY)},
    "BlockMove": {1: one(MEMORY), 2: one(MEMORY)},
    # tests/support: the stand-ins, the tables of rows, the calls, the loop heads, memory
    "Add": {0: one(STAND_IN), 1: one(STAND_IN)},  # StandIns and GuestTable: 0; GuestStandIns: 1
    "Capture": {0: one(STAND_IN)},
    "Calls": {0: one(STAND_IN)},
    "Act": {0: one(STAND_IN)},
    "CallsAre": {1: listed(STAND_IN)},
    "CallsInclude": {1: listed(STAND_IN)},
    "Strict": {0: listed(STAND_IN)},
    "Rows": {0: listed(STAND_IN)},
    "AddGameRow": {1: one(STAND_IN)},
    "GameFunction": {0: one(STAND_IN)},
    "Call": {0: one(TARGET)},
    "CallGuest": {1: one(TARGET)},
    "CallGuestChecked": {1: one(TARGET)},
    "CallGuestFrom": {1: one(TARGET), 2: one(SITE)},
    "Count": {0: one(SITE)},  # LoopHeads::Count(head)
    "SpentLoopHead": {1: one(SITE)},
    "BudgetSweep": {1: one(SITE), 2: one(SITE)},
    "StandIns::At": {0: one(MEMORY)},
    "MemorySnapshot": {0: (PAIRS, MEMORY)},
    "ChangesOutside": {0: (PAIRS, MEMORY)},
    "PutJumpTable": {0: one(MEMORY), 1: listed(SITE)},
    # host/abi: the per-instruction form's stretches
    "StretchStart": {0: one(SITE)},
    "NextNamed": {0: one(SITE), 1: one(SITE)},
    "Jump": {1: one(SITE), 2: one(SITE)},  # StretchEntry::Jump(t, start, end, named, at)
}
# The names ARGUMENTS holds only with their qualifier.
QUALIFIED_ONLY = {k.split("::")[-1] for k in ARGUMENTS if "::" in k} - {k for k in ARGUMENTS if "::" not in k}
# The memory accesses whose first argument is the address (the slices' accessors and the kit's).
ACCESS = re.compile(r"(?:R|W|RS)(?:8|16|32|64|128)|(?:Read|Write|Put|Get|Load|Store)\w*|Poison")

BITWISE = {"|", "^", "&", "~", "<<", ">>", "|=", "^=", "&=", ">>=", "<<="}
# What may stand before and after an argument's value (its first term, or a conditional's branch).
OPENERS = {"(", ",", "{", "?", ":"}
CLOSERS = {",", ")", "}", "?", ":", "+", "-"}
# The suffixes of a literal whose type a u32 name keeps: none (int) or unsigned.
SUFFIXES = {"", "u"}


class Callee:
    """The function a call's arguments go to: its name, the qualifier it is written with, whether
    it is a member call or a declaration's constructor, and the number of its arguments."""
    __slots__ = ("name", "qualifier", "count", "member", "at")

    def __init__(self, name, qualifier, count, member=False, at=-1):
        self.name, self.qualifier, self.count, self.member, self.at = name, qualifier, count, member, at


def argument_count(tk, open_):
    close = tk.match[open_]
    if close < 0:
        return 0
    if close == open_ + 1:
        return 0
    n, j = 1, open_ + 1
    while j < close:
        t = tk.texts[j]
        if t in ("(", "[", "{") and tk.match[j] > 0:
            j = tk.match[j] + 1
            continue
        if t == ",":
            n += 1
        j += 1
    return n


def callee_at(tk, open_):
    """The Callee of the call or construction whose argument list opens at token open_, or None."""
    texts, kinds = tk.texts, tk.kinds
    j = open_ - 1
    if j < 0 or kinds[j] != "id" or texts[j] in KEYWORDS:
        return None
    name = texts[j]
    # a declaration's constructor: Type name(...) or Type name{...}
    if j >= 1 and kinds[j - 1] == "id" and texts[j - 1] not in KEYWORDS:
        name, j = texts[j - 1], j - 1
    elif j >= 1 and texts[j - 1] == ">":
        return None  # Type<...> name(...): not read
    qualifier = []
    k = j - 1
    while k >= 1 and texts[k] == "::" and kinds[k - 1] == "id":
        qualifier.insert(0, texts[k - 1])
        k -= 2
    member = k >= 0 and texts[k] in (".", "->")
    return Callee(name, tuple(qualifier), argument_count(tk, open_), member, open_)


def context(tk, i, last=None):
    """(Callee, argument index, path in braced lists) of the argument whose value tokens i..last
    are (the value itself, its first term before an offset, or a conditional's branch), or None."""
    last = i if last is None else last
    texts, kinds, match = tk.texts, tk.kinds, tk.match
    before = texts[i - 1] if i else ""
    after = texts[last + 1] if last + 1 < tk.n else ""
    if before not in OPENERS or after not in CLOSERS:
        return None
    if before == ":" and i >= 2 and texts[i - 2] in ("public", "private", "protected", "default") or \
            after == ":" and before == "case":
        return None
    path = []
    index, j = 0, i - 1
    while j >= 0:
        t = texts[j]
        if t in (")", "]", "}") and match[j] >= 0:
            j = match[j] - 1
            continue
        if t == ",":
            index += 1
        elif t == "{":
            path.insert(0, index)
            index = 0
            if j > 0 and kinds[j - 1] == "id" and texts[j - 1] not in KEYWORDS:
                callee = callee_at(tk, j)
                return (callee, path.pop(0), path) if callee else None
            if j > 0 and texts[j - 1] in ("=", "return", ";", "{", "}", ")"):
                return None  # a variable's initial value, a returned list, a block
        elif t == "(":
            callee = callee_at(tk, j)
            return (callee, index, path) if callee else None
        elif t in (";", "[", "=", "return", "case") or kinds[j] == "pp" or t.endswith("="):
            if t not in ("==", "!=", "<=", ">="):
                return None
        j -= 1
    return None


def role_in(arguments, index, path):
    """The kind of an argument at (index, path) by a function's roles, or None."""
    role = arguments.get(index)
    if role is None:
        return None
    shape, kind = role
    if shape == ONE and not path or shape == LIST and len(path) == 1 or shape == PAIRS and len(path) == 2 \
            and path[1] == 0:
        return kind
    return None


# ---------------------------------------------------------------------------------------------
# The helpers of a file and what their parameters are

class Helper:
    """A function, lambda or constructor a file defines, with its parameters' names and roles."""
    __slots__ = ("unit", "name", "params", "lists", "least", "most", "body", "roles", "inits", "owner")

    def __init__(self, unit, name, params, lists, least, most, body, inits, owner):
        self.unit, self.name, self.params, self.lists, self.owner = unit, name, params, lists, owner
        self.least, self.most, self.body, self.inits = least, most, body, inits
        self.roles = {}  # parameter index -> role

    def admits(self, count):
        return self.least <= count <= self.most


def split_parameters(tk, a, b):
    """(first, last) token of each parameter between the parentheses a and b."""
    texts, match = tk.texts, tk.match
    out, j, start, angle = [], a + 1, a + 1, 0
    while j < b:
        t = texts[j]
        if t in ("(", "[", "{") and match[j] > 0:
            j = match[j] + 1
            continue
        if t == "<":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t == "," and not angle:
            out.append((start, j - 1))
            start = j + 1
        j += 1
    if start <= b - 1:
        out.append((start, b - 1))
    return out


def helper_name(u, a):
    """The name a function whose parameters open at token a is called by: a function's, a
    lambda's variable, or None."""
    tk = u.tokens
    texts, kinds = tk.texts, tk.kinds
    j = a - 1
    if j >= 0 and texts[j] == "]" and tk.match[j] >= 0:
        k = tk.match[j] - 1
        if k >= 1 and texts[k] == "=" and kinds[k - 1] == "id":
            return texts[k - 1]
        return None
    if j >= 0 and kinds[j] == "id" and texts[j] not in KEYWORDS and not texts[j].isupper():
        return texts[j]
    return None


def parameter_list(u, scope):
    """The parentheses (a, b) of a function scope's parameters: past the member initializers of
    a constructor (whose last one the scope's reader takes for them)."""
    tk = u.tokens
    texts, kinds, match = tk.texts, tk.kinds, tk.match
    a, b = scope.params
    j = a - 1
    while j >= 2 and kinds[j] == "id":
        if texts[j - 1] == ":" and texts[j - 2] == ")" and match[j - 2] >= 0:
            return match[j - 2], j - 2
        if texts[j - 1] == "," and texts[j - 2] in (")", "}") and match[j - 2] >= 1 and kinds[match[j - 2] - 1] == "id":
            j = match[j - 2] - 1
            continue
        break
    return a, b


def member_inits(u, scope, b):
    """(member name, open parenthesis) of each member initializer of a constructor whose
    parameters close at token b."""
    tk = u.tokens
    texts = tk.texts
    out = []
    j = b + 1
    if j < scope.open and texts[j] == ":":
        j += 1
        while j < scope.open:
            if tk.kinds[j] == "id" and j + 1 < scope.open and texts[j + 1] in ("(", "{") and tk.match[j + 1] > 0:
                out.append((texts[j], j + 1))
                j = tk.match[j + 1] + 1
                continue
            j += 1
    return out


def helpers_of(u):
    """The Helpers a unit defines."""
    tk = u.tokens
    texts, kinds = tk.texts, tk.kinds
    out = []
    for scope in u.scopes:
        if scope.kind != "function" or not scope.params:
            continue
        a, b = parameter_list(u, scope)
        name = helper_name(u, a)
        if name is None:
            continue
        params, lists, least, most = [], set(), 0, 0
        for p, q in split_parameters(tk, a, b):
            span = texts[p:q + 1]
            if span == ["..."] or span[-1:] == ["..."]:
                most = 1 << 20
                continue
            end = q
            for x in range(p, q + 1):
                if texts[x] == "=":
                    end = x - 1
                    break
            pname = texts[end] if kinds[end] == "id" and end > p else None
            has_default = end < q
            params.append(pname)
            if any(t in ("initializer_list", "vector") for t in span):
                lists.add(len(params) - 1)
            most += 1
            if not has_default:
                least = most
        if most < len(params):
            most = len(params)
        parent = u.scopes[scope.parent]
        owner = parent.index if parent.kind == "class" else None
        inits = member_inits(u, scope, b) if owner is not None else []
        out.append(Helper(u, name, params, lists, least, max(most, least), (scope.open, scope.close), inits, owner))
    return out


def member_types(u):
    """(class scope index, member name) -> the type's last name, for the members a class declares
    with a plain type (CallSites sites_;)."""
    tk = u.tokens
    texts, kinds = tk.texts, tk.kinds
    out = {}
    for i in range(2, tk.n):
        if texts[i] in (";", "{", "=") and kinds[i - 1] == "id" and kinds[i - 2] == "id" \
                and texts[i - 2] not in KEYWORDS and texts[i - 1] not in KEYWORDS:
            scope = u.scopes[u.scope_at[i - 1]]
            if scope.kind == "class":
                out[(scope.index, texts[i - 1])] = texts[i - 2]
    return out


class Roles:
    """The roles of the arguments of every function a tree's files call: ARGUMENTS, and the
    helpers each file defines (or sees in the kits it includes), worked out from their bodies."""

    def __init__(self, tree):
        self.tree = tree
        self.helpers = {}   # unit rel -> name -> [Helper]
        own = {rel: helpers_of(u) for rel, u in tree.units.items()}
        self.members = {rel: member_types(u) for rel, u in tree.units.items()}
        for rel, u in tree.units.items():
            seen = collections.defaultdict(list)
            for v in [u] + list(getattr(u, "headers", [])):
                for h in own[v.rel]:
                    seen[h.name].append(h)
            self.helpers[rel] = seen
        everyone = [h for hs in own.values() for h in hs]
        for _ in range(6):
            changed = False
            for h in everyone:
                roles = self.parameter_roles(h)
                if roles != h.roles:
                    h.roles = roles
                    changed = True
            if not changed:
                break

    def arguments(self, u, callee, inside=None):
        """The roles of a call's arguments (index -> role), or {}: the file's helpers of the name
        that take that many arguments, when they agree, else ARGUMENTS. A member call reads the
        members of that name (of any class); a call in a helper's body does not read that helper."""
        mine = [h for h in self.helpers[u.rel].get(callee.name, ())
                if h.admits(callee.count) and h is not inside and (not callee.member or h.owner is not None)]
        if mine:
            out = dict(mine[0].roles)
            for h in mine[1:]:
                out = {k: v for k, v in out.items() if h.roles.get(k) == v}
            return out
        if any(h is not inside for h in self.helpers[u.rel].get(callee.name, ())):
            return {}  # the file's own, of another number of arguments
        key = "::".join(callee.qualifier[-1:] + (callee.name,))
        if key in ARGUMENTS:
            return ARGUMENTS[key]
        if callee.name in ARGUMENTS:
            return ARGUMENTS[callee.name]
        if callee.name in QUALIFIED_ONLY:
            return {}
        if ACCESS.fullmatch(callee.name):
            return {0: one(MEMORY)}
        return {}

    def kind_of_argument(self, u, i, last=None):
        """The kind of the argument whose value is tokens i..last, or None."""
        found = context(u.tokens, i, last)
        if found is None:
            return None
        callee, index, path = found
        return role_in(self.arguments(u, callee), index, path)

    def uses(self, u, name, first, last, inside=None):
        """The roles of the uses of a name between tokens first and last (in the body of the helper
        inside): [role or None]."""
        tk = u.tokens
        texts = tk.texts
        out = []
        for j in range(first, last + 1):
            if texts[j] != name or tk.kinds[j] != "id":
                continue
            before = texts[j - 1] if j else ""
            after = texts[j + 1] if j + 1 < tk.n else ""
            if before in (".", "->", "::") or after == "::":
                continue
            if before in BITWISE or after in BITWISE:
                out.append("bits")
                continue
            loop = self.range_for(u, j)
            if loop is not None:
                variable, a, b = loop
                inner = [r for r in self.uses(u, variable, a, b, inside) if r]
                kinds = {r[1] for r in inner if r != "bits" and r[0] == ONE}
                if "bits" not in inner and len({family(k) for k in kinds}) == 1:
                    out.append((LIST, preferred(kinds)))
                else:
                    out.append(None)
                continue
            found = context(tk, j)
            if found is None:
                if after == "+" and j + 2 < tk.n and tk.kinds[j + 2] != "num" and (
                        before in OPENERS or before in ("=", "return", "[")):
                    out.append(one(BASE))  # a base an index is added to
                else:
                    out.append(None)
                continue
            callee, index, path = found
            arguments = self.arguments(u, callee, inside)
            kind = role_in(arguments, index, path)
            if kind is not None:
                out.append(one(kind))
            elif not path and index in arguments and arguments[index][0] != ONE:
                out.append(arguments[index])  # a list passed on whole
            else:
                out.append(None)
        return out

    def kind_in_loop_range(self, u, i):
        """The kind of the literal at token i, an element of the braced list a range-for walks
        (for (u32 a : {0x..., ...}) W32(a, 0);), by what the loop does with its variable."""
        tk = u.tokens
        texts = tk.texts
        if i < 1 or texts[i - 1] not in ("{", ",") or i + 1 >= tk.n or texts[i + 1] not in (",", "}"):
            return None
        j = i - 1
        while j >= 0 and texts[j] != "{":
            if texts[j] not in (",", "::") and tk.kinds[j] not in ("num", "id"):
                return None  # a list of plain numbers and names only
            j -= 1
        close = tk.match[j] if j >= 0 else -1
        if close < 0 or close + 1 >= tk.n or texts[close + 1] != ")":
            return None
        loop = self.range_for(u, j, close)
        if loop is None:
            return None
        variable, a, b = loop
        found = [r for r in self.uses(u, variable, a, b) if r]
        kinds = {r[1] for r in found if r != "bits" and r[0] == ONE}
        if "bits" in found or len({family(k) for k in kinds}) != 1:
            return None
        return preferred(kinds)

    def range_for(self, u, j, end=None):
        """(the loop variable, first and last token of the loop's statement) where tokens j..end
        are the range of a range-for (for (const u32 a : name) ...), else None."""
        tk = u.tokens
        texts = tk.texts
        end = j if end is None else end
        if j < 2 or texts[j - 1] != ":" or end + 1 >= tk.n or texts[end + 1] != ")":
            return None
        close = end + 1
        open_ = tk.match[close]
        if open_ < 1 or texts[open_ - 1] != "for" or tk.kinds[j - 2] != "id":
            return None
        start = close + 1
        if start < tk.n and texts[start] == "{" and tk.match[start] > 0:
            return texts[j - 2], start, tk.match[start]
        k = start
        while k < tk.n and texts[k] != ";":
            if texts[k] in ("(", "[", "{") and tk.match[k] > 0:
                k = tk.match[k]
            k += 1
        return texts[j - 2], start, k

    def parameter_roles(self, h):
        """A helper's parameters' roles from its body: a parameter whose uses pass it on as one
        kind of address (and never as a bit pattern) has that role."""
        u = h.unit
        out = {}
        a, b = h.body
        for k, name in enumerate(h.params):
            if not name:
                continue
            found = [r for r in self.uses(u, name, a, b, h) if r]
            for member, open_ in h.inits:
                # a member initialized from the parameter: the member's type's constructor
                type_ = self.members[u.rel].get((h.owner, member))
                if type_ is None:
                    continue
                for j in range(open_ + 1, u.tokens.match[open_]):
                    if u.tokens.texts[j] == name:
                        ctx = context(u.tokens, j)
                        if ctx:
                            callee = Callee(type_, (), ctx[0].count)
                            role = self.arguments(u, callee, h).get(ctx[1])
                            if role and not ctx[2]:
                                found.append(role)
            if "bits" in found or not found:
                continue
            shapes = {r[0] for r in found}
            kinds = {r[1] for r in found}
            if len(shapes) == 1 and len({family(x) for x in kinds}) == 1:
                out[k] = (shapes.pop(), preferred(kinds))
        return out


def preferred(kinds):
    """The kind a parameter of several uses is counted as: a call target over a stand-in over a
    place; a memory access over an indexed base."""
    for kind in (TARGET, STAND_IN, SITE, CASE, MEMORY, BASE):
        if kind in kinds:
            return kind
    return next(iter(kinds))


# ---------------------------------------------------------------------------------------------
# The literals

def literal_suffix(text):
    return re.search(r"[uUlL]*$", text).group(0).lower()


class Literal:
    """A hexadecimal literal of a value in the table: where it is, its kind (None: no role), and
    why it stays as it is (None: it is renamed)."""
    __slots__ = ("unit", "token", "value", "kind", "left")

    def __init__(self, unit, token, value, kind, left):
        self.unit, self.token, self.value, self.kind, self.left = unit, token, value, kind, left

    @property
    def where(self):
        return f"{self.unit.rel}:{self.unit.tokens.line_of(self.token)}"


def rows_block(u):
    """The token range of the slice's kSliceRows block, (a, b), or None."""
    tk = u.tokens
    for i in range(tk.n):
        if tk.texts[i] == "kSliceRows":
            j = i
            while j < tk.n and tk.texts[j] != "{":
                j += 1
            if j < tk.n and tk.match[j] > 0:
                return i, tk.match[j]
    return None


def literal_kind(roles, u, i):
    """The kind of the literal at token i, or None."""
    tk = u.tokens
    texts, kinds = tk.texts, tk.kinds
    before = texts[i - 1] if i else ""
    after = texts[i + 1] if i + 1 < tk.n else ""
    if before in BITWISE or after in BITWISE:
        return None
    if before == "case" and after == ":":
        return CASE
    kind = roles.kind_of_argument(u, i)
    if kind is not None:
        return kind
    kind = roles.kind_in_loop_range(u, i)
    if kind is not None:
        return kind
    if after == "+" and i + 2 < tk.n and kinds[i + 2] != "num" and texts[i + 2] not in ("+", "-"):
        if before in OPENERS or before in ("=", "return", "["):
            return BASE
    return None


def literals(tree, rows, fixture_alignment=0x10000):
    """The Literals of the tree's files (hexadecimal literals of the rows' addresses, in code,
    outside a slice's rows block), with their kinds and what stays."""
    by_address = {r.address: r for r in rows}
    roles = Roles(tree)
    out = []
    for rel in sorted(tree.units):
        u = tree.units[rel]
        tk = u.tokens
        block = rows_block(u) if u.is_slice else None
        for i in range(tk.n):
            if tk.kinds[i] != "num" or not tk.texts[i][:2].lower() == "0x":
                continue
            value = integer(tk.texts[i])
            row = by_address.get(value)
            if row is None or block and block[0] <= i <= block[1]:
                continue
            kind = literal_kind(roles, u, i)
            left = None
            if kind is None:
                left = "no address role"
            elif row.group not in FAMILY_GROUPS[family(kind)]:
                left = f"{kind} at a {row.group} row"
            elif literal_suffix(tk.texts[i]) not in SUFFIXES:
                left = "a literal of another type"
            elif not u.is_slice and value % fixture_alignment == 0:
                left = "a test's fixture base (a 64 KiB boundary)"
            out.append(Literal(u, i, value, kind, left))
    return out

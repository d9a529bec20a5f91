#!/usr/bin/env python3
"""Independent model of the keyed text file reader, for 00269478_keyed_test.cpp, written from the
text format as the reader's routines state it: a buffered stream whose refills read a fixed
byte count and whose rewind seeks the file back without dropping the bytes still buffered; lines
that end at a line feed, with a byte of the top bit set taking the next byte unexamined and the
end mark 0x1a ending the data only at the start of a line; blanks skipped; a '#' or two slashes
cutting the text; key lines matched over the key's length; one "%d" value per line after the key.

The first input line is "file HEXBYTES SIZE LIMIT" (the file's bytes, the refill size and the
line limit). Then one command per line, one line of hex words out:
  line                 the next line's text: 1 and its bytes, or 0 at the end
  raw LIMIT            one line read as it is, with the terminator: 1 and its bytes, or 0
  find KEY             1 when a key line was found, else 0
  values KEY COUNT     the number stored, then the four destination words (0xdeadbeef unset)
KEY is the key's bytes in hex, "none" for no key and "empty" for an empty one.
"""

import sys

END = 0x1A


class Stream:
    def __init__(self, data, size):
        self.data, self.size, self.pos, self.buffered = data, size, 0, []

    def char(self):
        if not self.buffered:
            chunk = self.data[self.pos:self.pos + self.size]
            self.pos += len(chunk)
            if not chunk:
                return END
            self.buffered = list(chunk)
        return self.buffered.pop(0)

    def rewind(self):
        self.pos = 0  # the bytes still buffered are read first


def read_line(stream, limit):
    """The bytes stored up to the terminator (inclusive), or None."""
    if limit < 1:
        return None
    out = []
    i = 0
    while i < limit:
        c = stream.char()
        if c == 0x0A:
            break
        if c == END and i == 0:
            return None
        out.append(c)
        if c & 0x80:
            out.append(stream.char())
            i += 1
        i += 1
    return out[:i] + [0]


def text_of(raw):
    """Blanks skipped, the comment cut, up to the first zero."""
    s = raw[:raw.index(0)]
    k = 0
    while k < len(s) and s[k] in (0x20, 0x09):
        k += 1
    s = s[k:]
    for j, c in enumerate(s):
        if c == ord("#") or (c == ord("/") and j + 1 < len(s) and s[j + 1] == ord("/")):
            return s[:j]
    return s


def next_text(stream, limit):
    raw = read_line(stream, limit)
    return None if raw is None else text_of(raw)


def find(stream, key, limit):
    if key is None or len(key) == 0:
        return 0
    while True:
        s = next_text(stream, limit)
        if s is None:
            return 0
        # The bounded compare over the key's length: a shorter line meets its terminator first.
        if len(s) >= len(key) and s[:len(key)] == key:
            return 1


def scan_int(s):
    """sscanf "%d": blanks, a sign, digits; (1, value) or (0, None)."""
    k = 0
    while k < len(s) and s[k] in b" \t\n\v\f\r":
        k += 1
    sign = 1
    if k < len(s) and s[k] in b"+-":
        sign = -1 if s[k] == ord("-") else 1
        k += 1
    digits = 0
    v = 0
    while k < len(s) and ord("0") <= s[k] <= ord("9"):
        v = v * 10 + s[k] - ord("0")
        k += 1
        digits += 1
    return (1, (sign * v) & 0xFFFFFFFF) if digits else (0, None)


def values(stream, key, count, limit):
    dest = [0xDEADBEEF] * 4
    if key is not None and len(key) > 0:
        stream.rewind()
        if not find(stream, key, limit):
            return [0] + dest
    s = next_text(stream, limit)
    if s is None:
        return [0] + dest
    n, v = scan_int(s)
    if n:
        dest[0] = v
    stored = 1 if n == 1 else 0
    while stored < count:
        s = next_text(stream, limit)
        if s is None:
            break
        n, v = scan_int(s)
        if n == 1:
            dest[stored] = v
            stored += 1
    return [stored] + dest


def key_of(token):
    if token == "none":
        return None
    if token == "empty":
        return []
    return list(bytes.fromhex(token))


def main():
    lines = sys.stdin.read().split("\n")
    _, data, size, limit = lines[0].split()
    stream = Stream(bytes.fromhex(data), int(size))
    limit = int(limit)
    for line in lines[1:]:
        w = line.split()
        if not w:
            continue
        if w[0] == "line":
            s = next_text(stream, limit)
            out = [0] if s is None else [1] + list(s)
        elif w[0] == "raw":
            raw = read_line(stream, int(w[1]))
            out = [0] if raw is None else [1] + raw
        elif w[0] == "find":
            out = [find(stream, key_of(w[1]), limit)]
        elif w[0] == "values":
            out = values(stream, key_of(w[1]), int(w[2]), limit)
        else:
            raise SystemExit("unknown command " + w[0])
        print(" ".join("%x" % x for x in out))


main()

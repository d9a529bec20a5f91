#!/usr/bin/env python3
"""Independent parser of the menu text data files, for 001ec3a0_text_files_test.cpp, written from
the format's rules: the cursor stands only where a token may begin; the end word E, N, D ends the
parse wherever the cursor meets it (inside a comment and at the start of a longer token too); ';'
opens a comment up to and including the next line end; line ends and blanks are skipped one byte
at a time; '@' is a record marker in every file but the bare word file; any other byte begins a
token: a line (up to the next line end), a word (up to the next blank or line end, each caret
stored as a blank) or a signed decimal number (32-bit, wrapping).

Input, one command a line: KIND SIZE PATH, KIND one of
  lines    records of SIZE bytes with 32-byte line slots from +4 and the record index at +0; the
           32nd marker ends the parse
  words    one record of SIZE bytes a word: the marker count at +0, the text from +4
  bare     one record of SIZE bytes a word, the text from +0, no markers
  numbers  one record of SIZE bytes a number: the value at +0, the marker count at +4
The buffer holds the file and zero bytes after it.

Output, one line of hex words for each event, in the order of the loader's work:
  0 CURSOR                  a tokenizer call at that buffer offset
  1 OFFSET N B0 ... BN-1    N bytes written at that offset of the table
and the line "3" after the events of each command.
"""

import sys

M32 = 0xFFFFFFFF
PAD = 4096


def word32(v):
    v &= M32
    return [v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24]


def until(buf, at, stops):
    end = at
    while buf[end] not in stops:
        end += 1
        if end >= len(buf):
            sys.exit("a token runs past the end of the buffer at offset %d" % at)
    return end


def number(buf, at):
    p = at
    negative = False
    if buf[p] in (0x2B, 0x2D):
        negative = buf[p] == 0x2D
        p += 1
    value = 0
    while 0x30 <= buf[p] <= 0x39:
        value = (value * 10 + buf[p] - 0x30) & M32
        p += 1
    if p == at:
        sys.exit("no number at offset %d" % at)
    return ((-value) & M32 if negative else value), p - at


def parse(kind, size, data):
    buf = data + bytes(PAD)
    out = []

    def write(offset, values):
        out.append([1, offset, len(values)] + list(values))

    cursor, comment = 0, False
    record = line = markers = entries = 0
    while True:
        if buf[cursor:cursor + 3] == b"END":
            break
        c = buf[cursor]
        if c == 0x3B:
            comment = True
            cursor += 1
        elif comment:
            if c == 0x0A:
                comment = False
            cursor += 1
        elif c in (0x0A, 0x20):
            cursor += 1
        elif c == 0x40 and kind != "bare":
            cursor += 1
            if kind == "lines":
                record += 1
                if record > 31:
                    break
                line = 0
            else:
                markers += 1
        else:
            out.append([0, cursor])
            if kind == "lines":
                end = until(buf, cursor, (0x0A,))
                write(4 + record * size + line * 32, buf[cursor:end] + b"\0")
                write(record * size, word32(record))
                line += 1
                cursor = end + 1
            elif kind in ("words", "bare"):
                end = until(buf, cursor, (0x0A, 0x20))
                text = bytes(0x20 if b == 0x5E else b for b in buf[cursor:end]) + b"\0"
                if kind == "words":
                    write(entries * size + 4, text)
                    write(entries * size, word32(markers))
                else:
                    write(entries * size, text)
                entries += 1
                cursor = end + 1
            elif kind == "numbers":
                value, step = number(buf, cursor)
                write(entries * size, word32(value))
                write(entries * size + 4, word32(markers))
                entries += 1
                cursor += step
            else:
                sys.exit("unknown kind " + kind)
    return out


def main():
    for command in sys.stdin.read().splitlines():
        if not command.strip():
            continue
        kind, size, path = command.split()
        with open(path, "rb") as f:
            data = f.read()
        for row in parse(kind, int(size), data):
            print(" ".join("%x" % w for w in row))
        print("3")


if __name__ == "__main__":
    main()

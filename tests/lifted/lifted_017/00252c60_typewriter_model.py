"""Independent model of the typewriter drawing of a paged text box's shown page: which glyphs are
drawn, where, with which colour record and depth.

Input, one frame a line: text (hex bytes joined by ','), page start offset, typing kind (0: in
the main text, 1: in the record's inserted-string buffer), typing offset, the record's resume
offset (-1 for none), characters revealed, the inserted string for every digit (hex bytes joined by
',', or '-'), then the fixture's constants: colour words r0w0 r0w1 r0w2 r1w0 r1w1 r1w2, opacity (an
integer), the six depth words, the insert and main width kinds ('I'..'t' as 44 digits 0/1/2 for
6.0/10.0/12.0, given as one string each).

Output, one line a frame: per picture drawn, 9 hex words: a0 code (text offset, or 0x1000 + offset
in the frame's buffer), a2, the colour record's four words, pen x bits, pen y bits, depth bits.
"""
import struct
import sys

LEFT, TOP = 100.0, 50.0


def bits(f):
    return struct.unpack('<I', struct.pack('<f', f))[0]


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def draw(line):
    f = line.split()
    text = [int(b, 16) for b in f[0].split(',')] + [0]
    page, kind, typing, rec_resume, revealed = int(f[1]), int(f[2]), int(f[3]), int(f[4]), int(f[5])
    insert = [] if f[6] == '-' else [int(b, 16) for b in f[6].split(',')]
    c0 = [int(w, 16) for w in f[7:10]]
    c1 = [int(w, 16) for w in f[10:13]]
    opacity = int(f[13])
    depth = [int(w, 16) for w in f[14:20]]  # insert full, faded, double full, faded, single full, faded
    widths = {'insert': f[20], 'main': f[21]}
    colours = [c0 + [opacity], c1 + [opacity]]
    buf = insert + [0]
    out = []
    x, y = LEFT, TOP
    idx, drawn = 0, 0
    src, pos = 'text', page  # where the cursor is
    resume = None  # text offset to resume at

    def at_end():
        if resume is None:
            return kind == 0 and pos == typing  # a typing position in the record's buffer is never met here
        if rec_resume < 0 or resume < rec_resume:
            return False
        return kind == 1 and src == 'buf' and pos == typing

    def byte():
        return text[pos] if src == 'text' else buf[pos]

    def advance(kind_digit):
        return [6.0, 10.0, 12.0][kind_digit]

    while not at_end():
        b = byte()
        code = pos if src == 'text' else 0x1000 + pos
        if b == 0x40:
            pos += 1
            d = byte()
            if d in (0x67, 0x77):
                pos += 2
            elif d == 0x63:
                idx = (text[pos + 1] if src == 'text' else buf[pos + 1]) - 0x30
                pos += 2
            elif d == 0x2F:
                x, y = LEFT, y + 24.0
                pos += 1
            elif d == 0x2A:
                pos += 1
            elif d == 0x78:
                resume = pos + 2
                src, pos = 'buf', 0
            continue
        if b == 0:
            if resume is not None:
                src, pos, resume = 'text', resume, None
                continue
            raise SystemExit('zero before the typing position')
        n = revealed - drawn
        colour = colours[idx]
        if resume is not None:
            if n >= 6:
                rec, dep = colour, depth[0]
            else:
                rec, dep = colour[:3] + [trunc_div(colour[3] * n, 6) & 0xFFFFFFFF], depth[1]
            out.append([code, 1] + rec + [bits(x), bits(y), dep])
            drawn += 1
            i = b - 0x49
            x += advance(int(widths['insert'][i])) if 0 <= i < 44 else 12.0
            pos += 1
            continue
        if 0x80 <= b <= 0xA0 or b >= 0xE0:
            if n >= 7:
                rec, dep = colour, depth[2]
            else:
                rec, dep = colour[:3] + [trunc_div(colour[3] * n, 6) & 0xFFFFFFFF], depth[3]
            out.append([code, 0] + rec + [bits(x), bits(y), dep])
            drawn += 1
            x += 24.0
            pos += 2
        elif b == 0x20:
            drawn += 1
            x += 12.0
            pos += 1
        elif b < 0x20:
            pos += 1
        else:
            if n >= 7:
                rec, dep = colour, depth[4]
            else:
                rec, dep = colour[:3] + [trunc_div(colour[3] * n, 6) & 0xFFFFFFFF], depth[5]
            out.append([code, 0] + rec + [bits(x), bits(y), dep])
            drawn += 1
            i = b - 0x49
            x += advance(int(widths['main'][i])) if 0 <= i < 44 else 12.0
            pos += 1
    return out


for line in sys.stdin:
    if line.strip():
        print(' '.join('%x' % w for call in draw(line) for w in call))

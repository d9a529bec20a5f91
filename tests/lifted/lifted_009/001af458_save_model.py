#!/usr/bin/env python3
"""An independent model of a save's icon header and of a kind E save's icon texture, written from
the published memory-card icon header layout and the texel rule of the save layer, over the
fixture game data that the tests of generated/guest/lifted_009/001af458.cpp lay out.

  header KIND N COUNT   the 964 header bytes (KIND s or e, save number N, kind S count COUNT) in hex
  texture               the 16384 texels of the fixture picture, little-endian, in hex
  checked               the main data file of the fixture kind E main data in the card layer's
                        checked layout (length word, checked chunks, end marker, padding), in hex
  iconmodel             the fixture kind E icon model file once its texture is the picture's, in hex

The fixture data (the same rules are in 001af458_kit.h):
  lighting block  byte i = (37 i + 11) mod 256, 176 bytes
  kind S title    byte i = (5 i + 0x40) mod 256, 61 bytes; kind E title byte i = (3 i + 0x21) mod 256, 33 bytes
  icon file names "ICONSAVS" and "ICONSAVE", each with its terminator
  magic           "PS2D", then the byte 0x5A
  picture         byte i = (131 i + 17 (i >> 7)) mod 256; palette slot s = (2654435761 s) mod 2^32
  main data       header byte i = 3 i mod 256 (32 bytes), then the picture and the palette
  icon model      0x9240 bytes, byte i = (13 i + 5) mod 256, with S = 2 at +4, V = 3 at +16, K = 2
                  frames of 1 and 3 keys after the vertex area
"""
import struct
import sys


def lighting():
    return bytes((37 * i + 11) % 256 for i in range(176))


def header(kind, n, count):
    h = bytearray(964)
    h[0:4] = b"PS2D"
    h[4] = 0x5A
    h[5] = 0
    struct.pack_into("<H", h, 6, 18 if kind == "s" else 0)
    struct.pack_into("<I", h, 0x0C, 0x40)
    h[0x10:0xC0] = lighting()
    if kind == "s":
        title = bytearray((5 * i + 0x40) % 256 for i in range(61))
        v = min(count, 999)
        # digits by truncating division, added to the second byte of each two-byte character
        def trunc_div(a, b):
            q = abs(a) // b
            return q if a >= 0 else -q

        def trunc_mod(a, b):
            return a - b * trunc_div(a, b)

        title[15] = (title[15] + trunc_mod(n, 10)) % 256
        title[33] = (title[33] + trunc_div(v, 100)) % 256
        title[35] = (title[35] + trunc_div(trunc_mod(v, 100), 10)) % 256
        title[37] = (title[37] + trunc_mod(v, 10)) % 256
        title[38] = 0
        name = b"ICONSAVS\0"
    else:
        title = bytearray((3 * i + 0x21) % 256 for i in range(33))
        title[31] = (title[31] + n % 10) % 256
        name = b"ICONSAVE\0"
    h[0xC0:0xC0 + len(title)] = title
    for field in (0x104, 0x144, 0x184):
        h[field:field + 9] = name
    return bytes(h)


def texture():
    picture = [(131 * i + 17 * (i >> 7)) % 256 for i in range(16384)]
    palette = [(2654435761 * s) % (1 << 32) for s in range(256)]
    out = bytearray()
    for x in picture:
        b3, b4 = (x >> 3) & 1, (x >> 4) & 1
        slot = (x & ~0x18) | (b3 << 4) | (b4 << 3)
        c = palette[slot]
        r, g, b, a = c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24
        t = (r >> 3) | (g >> 3) << 5 | (b >> 3) << 10
        if a != 0:
            t |= 0x1000
        out += struct.pack("<H", t)
    return bytes(out)


def main_data():
    picture = bytes((131 * i + 17 * (i >> 7)) % 256 for i in range(16384))
    palette = b"".join(struct.pack("<I", (2654435761 * s) % (1 << 32)) for s in range(256))
    return bytes(3 * i % 256 for i in range(32)) + picture + palette


def checked(data):
    out = bytearray(struct.pack("<I", len(data)))
    pos, first = 0, True
    while True:
        limit = 1019 if first else 1023
        chunk = data[pos:pos + limit]
        out += chunk
        out.append(sum(255 - b for b in chunk) % 256)
        pos += len(chunk)
        first = False
        if len(chunk) < limit:
            break
    out.append(1)
    while len(out) % 32:
        out.append(0)
    return bytes(out)


def icon_model():
    m = bytearray((13 * i + 5) % 256 for i in range(0x9240))
    struct.pack_into("<I", m, 4, 2)
    struct.pack_into("<I", m, 16, 3)
    a = 20 + 4 * 3 * (2 * 2 + 4)
    struct.pack_into("<I", m, a + 16, 2)
    p = a + 20
    for q in (1, 3):
        struct.pack_into("<I", m, p + 4, q)
        p += 8 + 8 * q
    m[p:p + 32768] = texture()
    return bytes(m)


def main():
    if sys.argv[1] == "header":
        print(header(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])).hex())
    elif sys.argv[1] == "texture":
        print(texture().hex())
    elif sys.argv[1] == "checked":
        print(checked(main_data()).hex())
    elif sys.argv[1] == "iconmodel":
        print(icon_model().hex())
    else:
        sys.exit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()

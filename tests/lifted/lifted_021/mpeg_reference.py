#!/usr/bin/env python3
"""Reference results for the tests of the movie library's demultiplexer and header parsers,
computed from the stream syntax of ISO/IEC 13818-1 (program streams) and ISO/IEC 13818-2 (video),
independently of the translated code.

  mpeg_reference.py demux --stream FILE --size N [--entry KEY/MASK ...] [--decline K ...]
      What one call of the library's demultiplexer over the first N bytes of FILE delivers: the
      entries are the stream-callback table in order (keys and masks in hex); the K-th delivery
      of the call (1 = the first) is declined by its callback, every other one taken. Prints one
      line per delivery, "deliver ENTRY PACKET PAYLOAD LENGTH PTS DTS" (ENTRY the table index or
      "default" for the entry of key 0xbdff000000 that takes what no entry matches; PACKET and
      PAYLOAD byte offsets in FILE; PTS and DTS in hex, all ones when absent), then
      "result BYTES", the bytes the call finishes with.

  mpeg_reference.py headers --stream FILE --pictures K
      The header fields of a video elementary stream as the library keeps them (one word per
      field, right-aligned, a field a header does not carry keeping its last value), after each
      of its first K pictures' headers: "picture N" then "0xADDRESS VALUE" lines, with the
      picture size words derived from them.
"""
import argparse
import sys

ALL_ONES = (1 << 64) - 1
DEFAULT_KEY = 0xBDFF000000
# Stream ids without the optional PES header.
PLAIN_IDS = {0xBC, 0xBE, 0xBF, 0xF0, 0xF1, 0xF2, 0xF8, 0xFF}


# ---- program streams ----

def u(data, at, n):
    """n bytes at `at` as a big-endian number; bytes past the data read as zero."""
    v = 0
    for i in range(n):
        v = v << 8 | (data[at + i] if 0 <= at + i < len(data) else 0)
    return v


def time_stamp(data, at):
    """The 33-bit PTS or DTS of the five bytes at `at`."""
    b = [u(data, at + i, 1) for i in range(5)]
    return ((b[0] >> 1) & 7) << 30 | b[1] << 22 | (b[2] >> 1) << 15 | b[3] << 7 | b[4] >> 1


def pack_end(data, at):
    """Past an MPEG-2 pack header and the system header after it, if any."""
    end = at + 14 + (u(data, at + 13, 1) & 7)
    if u(data, end, 4) == 0x1BB:
        end += 6 + u(data, end + 4, 2)
    return end


def pes(data, at):
    """One PES packet at `at`: (end, key, payload offset, payload length, PTS, DTS)."""
    sid = u(data, at + 3, 1)
    length = u(data, at + 4, 2)
    end = at + 6 + length
    key = sid << 32
    if sid in PLAIN_IDS:
        if sid == 0xBF:
            key |= u(data, at + 6, 4)
        return end, key, None, None, ALL_ONES, ALL_ONES
    flags = u(data, at + 7, 1) >> 6
    header = u(data, at + 8, 1)
    pts = time_stamp(data, at + 9) if flags & 2 else ALL_ONES
    dts = time_stamp(data, at + 14) if flags == 3 else ALL_ONES
    payload = at + 9 + header
    if sid == 0xBD:
        key |= u(data, payload, 4)
    return end, key, payload, length - header - 3, pts, dts


def demux(args):
    data = open(args.stream, "rb").read()
    entries = [tuple(int(x, 16) for x in e.split("/")) for e in args.entry]
    default = next((i for i, (k, _) in enumerate(entries) if k == DEFAULT_KEY), None)
    size = args.size
    pos, finished, go, deliveries = 0, 0, True, 0
    while True:
        if u(data, pos, 4) == 0x1BA:
            pos = pack_end(data, pos)
        while (u(data, pos, 3) == 1 and u(data, pos, 4) not in (0x1BA, 0x1B9) and pos < size and go):
            start = pos
            pos, key, payload, length, pts, dts = pes(data, start)
            if pos > size:
                continue
            match = next((i for i, (k, m) in enumerate(entries) if k == key & m), None)
            who = match if match is not None else default
            if who is None:
                taken = True
            else:
                deliveries += 1
                taken = deliveries not in args.decline
                print(f"deliver {'default' if match is None else who} {start} {payload} {length} "
                      f"{pts:x} {dts:x}")
            if taken:
                finished = pos
            go = taken
        if pos > size or u(data, pos, 4) != 0x1BA:
            break
    print(f"result {finished}")


# ---- video headers ----

class Bits:
    def __init__(self, data, at):
        self.data, self.bit = data, at * 8

    def get(self, n):
        v = 0
        for _ in range(n):
            byte = self.data[self.bit >> 3] if (self.bit >> 3) < len(self.data) else 0
            v = v << 1 | (byte >> (7 - (self.bit & 7))) & 1
            self.bit += 1
        return v


def start_codes(data):
    i = 0
    while True:
        i = data.find(b"\x00\x00\x01", i)
        if i < 0 or i + 3 >= len(data):
            return
        yield i, data[i + 3]
        i += 3


# The library's header words.
W = dict(horizontal=0x42FE20, vertical=0x42FE24, mb_width=0x42FE28, mb_height=0x42FE2C, aspect=0x42FE30,
         frame_rate=0x42FE34, bit_rate=0x42FE38, vbv=0x42FE3C, constrained=0x42FE40, profile=0x42FE44,
         progressive_sequence=0x42FE48, chroma=0x42FE4C, low_delay=0x42FE50, rate_n=0x42FE54, rate_d=0x42FE58,
         video_format=0x42FE5C, colour=0x42FE60, primaries=0x42FE64, transfer=0x42FE68, matrix=0x42FE6C,
         display_w=0x42FE70, display_h=0x42FE74, temporal=0x42FE78, type=0x42FE7C, vbv_delay=0x42FE80,
         full_pel_f=0x42FE84, code_f=0x42FE88, full_pel_b=0x42FE8C, code_b=0x42FE90, f00=0x42FE98, f01=0x42FE9C,
         f10=0x42FEA0, f11=0x42FEA4, dc=0x42FEA8, structure=0x42FEAC, tff=0x42FEB0, fpfd=0x42FEB4,
         concealment=0x42FEB8, q_scale=0x4305B4, vlc=0x42FEBC, scan=0x4305B8, rff=0x42FEC0, c420=0x42FEC4,
         progressive_frame=0x42FEC8, composite=0x42FECC, load_intra=0x4305A0, load_non_intra=0x4305A4,
         width=0x42FE0C, height=0x42FE10, mpeg2=0x4305B0)


def headers(args):
    data = open(args.stream, "rb").read()
    f = {}
    pictures = 0
    pending = None  # a picture whose header and extensions are being read
    for at, code in start_codes(data):
        if pending is not None and code not in (0xB5, 0xB2):
            show(f, pending)
            pending = None
            if pictures == args.pictures:
                return
        b = Bits(data, at + 4)
        if code == 0xB3:
            f["horizontal"], f["vertical"] = b.get(12), b.get(12)
            f["aspect"], f["frame_rate"] = b.get(4), b.get(4)
            f["bit_rate"] = b.get(18)
            b.get(1)
            f["vbv"], f["constrained"] = b.get(10), b.get(1)
            f["load_intra"] = b.get(1)
            if f["load_intra"]:
                b.get(512)
            f["load_non_intra"] = b.get(1)
        elif code == 0xB5:
            ident = b.get(4)
            if ident == 1:
                f["mpeg2"] = 1
                f["profile"], f["progressive_sequence"], f["chroma"] = b.get(8), b.get(1), b.get(2)
                f["horizontal"] |= b.get(2) << 12
                f["vertical"] |= b.get(2) << 12
                f["bit_rate"] += b.get(12) << 18
                b.get(1)
                f["vbv"] += b.get(8) << 10
                f["low_delay"], f["rate_n"], f["rate_d"] = b.get(1), b.get(2), b.get(5)
            elif ident == 2:
                f["video_format"], f["colour"] = b.get(3), b.get(1)
                if f["colour"]:
                    f["primaries"], f["transfer"], f["matrix"] = b.get(8), b.get(8), b.get(8)
                f["display_w"] = b.get(14)
                b.get(1)
                f["display_h"] = b.get(14)
            elif ident == 8:
                f["f00"], f["f01"], f["f10"], f["f11"] = b.get(4), b.get(4), b.get(4), b.get(4)
                f["dc"], f["structure"] = b.get(2), b.get(2)
                for name in ("tff", "fpfd", "concealment", "q_scale", "vlc", "scan", "rff", "c420",
                             "progressive_frame", "composite"):
                    f[name] = b.get(1)
        elif code == 0x00:
            f["temporal"], f["type"], f["vbv_delay"] = b.get(10), b.get(3), b.get(16)
            if f["type"] in (2, 3):
                f["full_pel_f"], f["code_f"] = b.get(1), b.get(3)
            if f["type"] == 3:
                f["full_pel_b"], f["code_b"] = b.get(1), b.get(3)
            pending = pictures
            pictures += 1
    if pending is not None:
        show(f, pending)


def show(fields, n):
    """The words after picture n's headers, with what the frame-buffer set-up derives: an MPEG-1
    stream's implied picture fields, the macroblock counts and the aligned size."""
    f = dict(fields)
    if not f.get("mpeg2"):
        f.update(structure=3, fpfd=1, matrix=5, progressive_sequence=1, chroma=1, progressive_frame=1)
    f["mb_width"] = (f["horizontal"] + 15) >> 4
    if f.get("mpeg2") and f["progressive_sequence"] == 0:
        f["mb_height"] = ((f["vertical"] + 31) >> 5) * 2
    else:
        f["mb_height"] = (f["vertical"] + 15) >> 4
    f["width"], f["height"] = f["mb_width"] * 16, f["mb_height"] * 16
    f["mpeg2"] = f.get("mpeg2", 0)
    print(f"picture {n}")
    for name, value in sorted(f.items(), key=lambda kv: W[kv[0]]):
        print(f"0x{W[name]:08X} {value}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("demux")
    p.add_argument("--stream", required=True)
    p.add_argument("--size", type=int, required=True)
    p.add_argument("--entry", action="append", default=[])
    p.add_argument("--decline", type=int, action="append", default=[])
    p.set_defaults(run=demux)
    p = sub.add_parser("headers")
    p.add_argument("--stream", required=True)
    p.add_argument("--pictures", type=int, required=True)
    p.set_defaults(run=headers)
    args = parser.parse_args()
    args.run(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())

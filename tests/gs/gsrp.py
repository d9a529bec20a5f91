"""GS stream records ("GSRP1") and GIF packets built from the GS's register layouts, for the
oracle scripts that replay them with `kv2 --gs-replay` and read the pictures back.

A stream is the magic, 4 MiB of GS memory and records: 'R' register, 'P' privileged write,
'W' GIF words of a path, 'N' native packet, 'M' native mesh, 'V' frame end (little-endian).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

MEMORY_BYTES = 4 * 1024 * 1024
HEADER_BYTES = 5 + MEMORY_BYTES

# General registers.
PRIM, RGBAQ, ST, UV, XYZF2, XYZ2, TEX0_1, CLAMP_1, FOG = 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x0A
TEX1_1, XYOFFSET_1, PRMODECONT, TEXA, FOGCOL, SCISSOR_1, ALPHA_1 = 0x14, 0x18, 0x1A, 0x3B, 0x3D, 0x40, 0x42
COLCLAMP, TEST_1, PABE, FBA_1, FRAME_1, ZBUF_1 = 0x46, 0x47, 0x49, 0x4A, 0x4C, 0x4E
BITBLTBUF, TRXPOS, TRXREG, TRXDIR = 0x50, 0x51, 0x52, 0x53
# Privileged registers.
PMODE, DISPFB1, DISPLAY1 = 0x12000000, 0x12000070, 0x12000080


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def skip(name, why):
    if required():
        print(f"{name}: {why}", file=sys.stderr)
        sys.exit(1)
    print(f"{name}: skipped: {why}")
    sys.exit(77)


def options(*extra):
    """The command line of a check: --kv2 and --out, then the check's own (flag, keyword arguments)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv2", required=True)
    parser.add_argument("--out", required=True)
    for flag, kwargs in extra:
        parser.add_argument(flag, **kwargs)
    return parser.parse_args()


def cmp_tool(name):
    """The path of cmp (diffutils); skips the check without it."""
    cmp = shutil.which("cmp")
    if cmp is None:
        skip(name, "cmp (diffutils) is not installed")
    return cmp


def fresh(folder):
    """An empty folder at folder (anything there before is removed)."""
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)


def differ(cmp, a, b):
    """cmp's complaint about files a and b, or "" when they are byte-identical."""
    result = subprocess.run([cmp, a, b], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
    if result.returncode == 0:
        return ""
    return (result.stdout + result.stderr).strip() or f"cmp exited {result.returncode}"


def f32(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


class Stream:
    def __init__(self, memory=None):
        self.data = bytearray(b"GSRP1")
        self.data += memory if memory is not None else bytes(MEMORY_BYTES)
        assert len(self.data) == HEADER_BYTES

    def reg(self, reg, value):
        self.data += struct.pack("<BIQ", ord("R"), reg, value & 0xFFFFFFFFFFFFFFFF)
        return self

    def priv(self, address, value):
        self.data += struct.pack("<BIQ", ord("P"), address, value)
        return self

    def words(self, path, words):
        self.data += struct.pack("<BBI", ord("W"), path, 4 * len(words))
        self.data += struct.pack(f"<{len(words)}I", *words)
        return self

    def native(self, words):
        self.data += struct.pack("<BI", ord("N"), len(words))
        self.data += struct.pack(f"<{len(words)}I", *words)
        return self

    def mesh(self, key, words):
        self.data += struct.pack("<BQI", ord("M"), key, len(words))
        self.data += struct.pack(f"<{len(words)}I", *words)
        return self

    def frame(self):
        self.data += b"V"
        return self

    def write(self, path):
        with open(path, "wb") as f:
            f.write(self.data)


def qword(low, high):
    return [low & 0xFFFFFFFF, (low >> 32) & 0xFFFFFFFF, high & 0xFFFFFFFF, (high >> 32) & 0xFFFFFFFF]


def tag(nloop, flg, nreg, regs, eop=True):
    low = (nloop & 0x7FFF) | (int(eop) << 15) | ((flg & 3) << 58) | ((nreg & 15) << 60)
    return qword(low, regs)


def ad(writes):
    """A+D packet: one (register, value) pair a quadword."""
    out = tag(len(writes), 0, 1, 0xE)
    for reg, value in writes:
        out += qword(value, reg)
    return out


def image(data):
    """IMAGE packet for host-to-local data (bytes, padded to quadwords)."""
    data = bytes(data) + bytes((-len(data)) % 16)
    out = tag(len(data) // 16, 2, 1, 0)
    out += list(struct.unpack(f"<{len(data) // 4}I", data))
    return out


def prim(kind, iip=0, tme=0, fge=0, abe=0, fst=0, ctxt=0):
    return kind | iip << 3 | tme << 4 | fge << 5 | abe << 6 | fst << 8 | ctxt << 9


def rgbaq(r, g, b, a, q=1.0):
    return r | g << 8 | b << 16 | a << 24 | f32(q) << 32


def xyz(x16, y16, z=0):
    return (x16 & 0xFFFF) | (y16 & 0xFFFF) << 16 | (z & 0xFFFFFFFF) << 32


def uv(u16, v16):
    return (u16 & 0x3FFF) | (v16 & 0x3FFF) << 16


def frame_reg(fbp, fbw, psm=0, fbmsk=0):
    return fbp | fbw << 16 | psm << 24 | fbmsk << 32


def scissor(x0, x1, y0, y1):
    return x0 | x1 << 16 | y0 << 32 | y1 << 48


def alpha_reg(a, b, c, d, fix=0):
    return a | b << 2 | c << 4 | d << 6 | fix << 32


def tex0(tbp, tbw, psm, tw, th, tcc=0, tfx=0):
    return tbp | tbw << 14 | psm << 20 | tw << 26 | th << 30 | tcc << 34 | tfx << 35


def display(width, height):
    """The display circuit 1 registers for a width x height CT32 picture of the frame at page 0."""
    fbw = (width + 63) // 64
    return [(PMODE, 1), (DISPFB1, 0 | fbw << 9), (DISPLAY1, (width - 1) << 32 | (height - 1) << 44)]


def replay(kv2, stream_path, out, env=None):
    """Runs `kv2 --gs-replay`; returns the completed process."""
    if os.path.isdir(out):
        shutil.rmtree(out)
    e = dict(os.environ)
    for name in list(e):
        if name.startswith("ZO2ZORI_REPLAY") or name == "ZO2ZORI_GS_SPLIT":
            del e[name]
    e.update(env or {})
    return subprocess.run([kv2, "--gs-replay", stream_path, out], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=600, env=e)

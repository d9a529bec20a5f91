#!/usr/bin/env python3
"""`kv2 --gs-replay` of a two-frame stream with ZO2ZORI_REPLAY_BLEND set, as the program's own exit
status, error output and pictures:

  replay_blend.py --kv2 KV2 --out FOLDER

The stream draws a red sprite on black at x 100-140 in frame 0 and at x 200-240 in frame 1 (a
PACKED packet of RGBAQ, XYZ2, XYZ2 behind an A+D packet that clears the frame). With the variable
empty (t = 0.5) and at 0.25 the replay must exit 0, print the blend's statistics line in its
format with the counts of this stream, and write three pictures: frame 0, the picture between
(the sprite at 150-190, or 125-165 at 0.25) and frame 1, read back with PIL.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gsrp  # noqa: E402

NAME = "replay_blend"
W, H = 256, 128
OFFSET = 0x6000
TOP, BOTTOM = 40, 80
RED, BLACK = (255, 0, 0), (0, 0, 0)

LINE = re.compile(
    r"gs-replay: picture 1 made between: (\d+) packets, (\d+) matched \((\d+) jumped\), (\d+) of (\d+) vertices "
    r"blended \((\d+) still, (\d+) jumped; (\d+) packets carried, (\d+) loose, (\d+) added, (\d+) vertices "
    r"snapped\), \d+\.\d\d ms \(copy \d+\.\d\d, align \d+\.\d\d, blend \d+\.\d\d: packets \d+\.\d\d, "
    r"snap \d+\.\d\d, carry \d+\.\d\d, add \d+\.\d\d\)\n")
# packets, matched, jumped, blended, vertices, still, jumped vertices, carried, loose, added, snapped:
# b's two packets (the clear and the sprite) both pair, and the sprite's two vertices blend.
COUNTS = (2, 2, 0, 2, 2, 0, 0, 0, 0, 0, 0)


def xyz(x, y):
    return gsrp.xyz(OFFSET + x * 16, OFFSET + y * 16)


def sprite(left):
    """The sprite as one PACKED packet with PRIM in its tag: RGBAQ, XYZ2, XYZ2."""
    low_regs = gsrp.RGBAQ | gsrp.XYZ2 << 4 | gsrp.XYZ2 << 8
    words = gsrp.tag(1, 0, 3, low_regs)
    words[1] |= 1 << (46 - 32) | gsrp.prim(6) << (47 - 32)
    words += gsrp.qword(RED[0] | RED[1] << 32, RED[2] | 0x80 << 32)
    for x, y in ((left, TOP), (left + 40, BOTTOM)):
        words += gsrp.qword((OFFSET + x * 16) | (OFFSET + y * 16) << 32, 0)  # X in word 0, Y in word 1
    return words


def stream():
    s = gsrp.Stream()
    s.reg(gsrp.XYOFFSET_1, OFFSET | OFFSET << 32)
    s.words(3, gsrp.ad([(gsrp.FRAME_1, gsrp.frame_reg(0, W // 64)), (gsrp.SCISSOR_1, gsrp.scissor(0, W - 1, 0, H - 1)),
                        (gsrp.TEST_1, 0)]))
    for address, value in gsrp.display(W, H):
        s.priv(address, value)
    clear = [(gsrp.PRIM, gsrp.prim(6)), (gsrp.RGBAQ, gsrp.rgbaq(*BLACK, 0x80)), (gsrp.XYZ2, xyz(0, 0)),
             (gsrp.XYZ2, xyz(W, H))]
    for left in (100, 200):
        s.words(3, gsrp.ad(clear))
        s.words(3, sprite(left)).frame()
    return s


def red_columns(image):
    """The columns of the sprite's middle row that are red; a complaint when a pixel is neither."""
    row = (TOP + BOTTOM) // 2
    red, other = [], []
    for x in range(W):
        pixel = image.getpixel((x, row))[:3]
        if pixel == RED:
            red.append(x)
        elif pixel != BLACK:
            other.append((x, pixel))
    return red, other


def main():
    options = gsrp.options()
    try:
        from PIL import Image
    except ImportError as e:
        gsrp.skip(NAME, f"{e.name} is not installed (python3-pil)")
    gsrp.fresh(options.out)
    record = os.path.join(options.out, "two_frames.gsrp")
    stream().write(record)
    failures = []
    for weight, middle in (("", 150), ("0.25", 125)):
        what = f"ZO2ZORI_REPLAY_BLEND={weight!r}"
        pictures = os.path.join(options.out, f"replay_{weight or 'empty'}")
        run = gsrp.replay(options.kv2, record, pictures, {"ZO2ZORI_REPLAY_BLEND": weight})
        if run.returncode != 0:
            failures.append(f"{what}: exit {run.returncode}: {run.stderr!r}")
            continue
        lines = [line + "\n" for line in run.stderr.splitlines() if line.startswith("gs-replay: picture")]
        match = LINE.fullmatch(lines[0]) if len(lines) == 1 else None
        if match is None:
            failures.append(f"{what}: not one statistics line in its format: {run.stderr!r}")
        elif tuple(int(v) for v in match.groups()) != COUNTS:
            failures.append(f"{what}: the counts {match.groups()} are not {COUNTS}")
        if run.stdout != f"gs-replay: 3 pictures to {pictures}\n":
            failures.append(f"{what}: the replay says {run.stdout!r}")
            continue
        for n, left in enumerate((100, middle, 200)):
            with Image.open(os.path.join(pictures, f"replay_{n}.bmp")) as image:
                red, other = red_columns(image.convert("RGB"))
            if red != list(range(left, left + 40)) or other:
                failures.append(f"{what}: picture {n}: red at {red[:1]}..{red[-1:]} and {other[:4]}, "
                                f"not {left}-{left + 40}")

    for failure in failures:
        print(f"{NAME}: {failure}", file=sys.stderr)
    print(f"{NAME}: two weights over a two-frame stream; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

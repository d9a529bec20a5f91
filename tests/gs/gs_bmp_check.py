#!/usr/bin/env python3
"""The GS's BMP files opened by programs we did not write: Python PIL and ImageMagick's identify
must see a 640x448 picture, top row first, with the source's pixels, in a file of 1146934 bytes.

  gs_bmp_check.py --tool GS_BMP_SAMPLE --out FOLDER

Exits 77 (skipped) when PIL or identify is missing, unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.
"""
import argparse
import os
import shutil
import subprocess
import sys


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def skip(why):
    if required():
        print(f"gs_bmp_check: {why}", file=sys.stderr)
        sys.exit(1)
    print(f"gs_bmp_check: skipped: {why}")
    sys.exit(77)


def gradient(x, y):  # as gs_bmp_sample draws it (R, G, B)
    return (x & 0xFF, 255 - (y & 0xFF), 0x33)


def pattern(x, y):  # CT16 0x7FFF and 0x001F read out as 8-bit colour
    return (0xF8, 0, 0) if (x // 8 + y // 8) & 1 else (0xF8, 0xF8, 0xF8)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    try:
        from PIL import Image
    except ImportError:
        skip("Python PIL (python3-pil) is not installed")
    identify = shutil.which("identify")
    if identify is None:
        skip("ImageMagick's identify (imagemagick) is not installed")

    os.makedirs(options.out, exist_ok=True)
    for name in ("ct32.bmp", "ct16.bmp"):
        path = os.path.join(options.out, name)
        if os.path.exists(path):
            os.remove(path)
    subprocess.run([options.tool, options.out], check=True, timeout=60)

    failures = []
    for name, source in (("ct32.bmp", gradient), ("ct16.bmp", pattern)):
        path = os.path.join(options.out, name)
        length = os.path.getsize(path)
        if length != 1146934:
            failures.append(f"{name}: {length} bytes, not 1146934")
        with Image.open(path) as image:
            if image.format != "BMP" or image.size != (640, 448):
                failures.append(f"{name}: PIL sees {image.format} {image.size}")
            rgb = image.convert("RGB")
            # The top-left pixel, the other corners and one inside: rows run top to bottom.
            for x, y in ((0, 0), (639, 0), (0, 447), (639, 447), (100, 201)):
                got = rgb.getpixel((x, y))
                if got != source(x, y):
                    failures.append(f"{name}: PIL pixel ({x}, {y}) is {got}, the source's is {source(x, y)}")
        size = subprocess.run([identify, "-format", "%w %h", path], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60)
        if size.returncode != 0 or size.stdout.strip() != "640 448":
            failures.append(f"{name}: identify says {size.stdout.strip()!r} {size.stderr.strip()!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("gs_bmp_check: both pictures agree with PIL and identify")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

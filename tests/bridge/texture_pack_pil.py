#!/usr/bin/env python3
"""The texture-pack tests' reference decoder: PIL opens a file (PNG, DDS with DXT1/3/5 or DX10
BC7), and its first level's RGBA bytes go to the output file; the size is printed as "W H".

    texture_pack_pil.py <picture> <output>
"""
import sys

from PIL import Image


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with Image.open(sys.argv[1]) as picture:
        picture.load()
        rgba = picture.convert("RGBA")
    with open(sys.argv[2], "wb") as out:
        out.write(rgba.tobytes())
    print(rgba.size[0], rgba.size[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the program links no MPEG decoder library of others: none of libavcodec, libavformat,
libavutil or libmpeg2 among its needed libraries (readelf -d), in its link line (the Ninja build
file), or among its symbols (avcodec_*, mpeg2_* C entry points of those libraries)."""
import re
import subprocess
import sys

FORBIDDEN = re.compile(r"lib(avcodec|avformat|avutil|mpeg2|mpeg2convert)\b")


def main():
    program, ninja = sys.argv[1], sys.argv[2]
    problems = []
    dynamic = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=True).stdout
    for line in dynamic.splitlines():
        if "(NEEDED)" in line and FORBIDDEN.search(line):
            problems.append("needed library: " + line.strip())
    with open(ninja, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for block in re.finditer(r"^build kv2: .*?(?=^build |\Z)", text, re.S | re.M):
        for word in block.group(0).split():
            if FORBIDDEN.search(word) or word in ("-lavcodec", "-lmpeg2"):
                problems.append("link line: " + word)
    symbols = subprocess.run(["nm", "-C", program], capture_output=True, text=True, check=True).stdout
    for line in symbols.splitlines():
        name = line.split()[-1] if line.split() else ""
        if name.startswith(("avcodec_", "mpeg2_init", "mpeg2_parse", "mpeg2_info")):
            problems.append("symbol: " + name)
    if problems:
        for p in problems:
            print("[movie] kv2 links another decoder: " + p)
        return 1
    print("[movie] kv2 links no libavcodec or libmpeg2")
    return 0


if __name__ == "__main__":
    sys.exit(main())

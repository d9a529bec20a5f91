#!/usr/bin/env python3
"""A sequential read of a CD CHD by zo2zori-disc against chdman extractcd on the same file.

  chd_speed.py --tool ZO2ZORI_DISC [--megabytes 200] [--runs 3] [--work DIR]

Makes an ISO of about MEGABYTES (compressible, not trivially so) with genisoimage, a CD CHD of it
with chdman createcd (default codecs), then times `zo2zori-disc dump` into /dev/null and
`chdman extractcd` into the work folder, best of RUNS each, and prints both and their ratio (the
aim: zo2zori-disc within 1.5 times chdman). The dump's digest is checked against the ISO's; the
timings are never a failure.
"""
import argparse
import hashlib
import os
import random
import shutil
import subprocess
import sys
import time


def best_of(runs, command, **kwargs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, **kwargs)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--megabytes", type=int, default=200)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--work", default="chd_speed")
    options = parser.parse_args()
    chdman = shutil.which("chdman")
    genisoimage = shutil.which("genisoimage")
    if not chdman or not genisoimage:
        print("chdman and genisoimage are needed")
        return 1

    work = os.path.abspath(options.work)
    root = os.path.join(work, "root")
    iso = os.path.join(work, "big.iso")
    chd = os.path.join(work, "big.chd")
    stamp = os.path.join(work, "made-%d" % options.megabytes)
    if not os.path.exists(stamp):
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(root)
        rng = random.Random(200)
        words = [bytes(rng.getrandbits(8) for _ in range(rng.randint(3, 12))) for _ in range(4096)]
        with open(os.path.join(root, "BIG.DAT"), "wb") as f:
            left = options.megabytes << 20
            while left > 0:
                chunk = b"".join(rng.choice(words) for _ in range(8192))[:left]
                f.write(chunk)
                left -= len(chunk)
        subprocess.run([genisoimage, "-quiet", "-o", iso, root], check=True)
        with open(os.path.join(work, "big.cue"), "w") as f:
            f.write('FILE "big.iso" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n')
        subprocess.run([chdman, "createcd", "-f", "-i", os.path.join(work, "big.cue"), "-o", chd], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        open(stamp, "w").close()

    digest = hashlib.sha256()
    with subprocess.Popen([options.tool, "dump", chd], stdout=subprocess.PIPE) as dump:
        for block in iter(lambda: dump.stdout.read(1 << 20), b""):
            digest.update(block)
    with open(iso, "rb") as f:
        expected = hashlib.sha256()
        for block in iter(lambda: f.read(1 << 20), b""):
            expected.update(block)
    if digest.hexdigest() != expected.hexdigest():
        print("zo2zori-disc dump of %s differs from %s" % (chd, iso))
        return 1

    with open(os.devnull, "wb") as null:
        ours = best_of(options.runs, [options.tool, "dump", chd], stdout=null)
    theirs = best_of(options.runs, [chdman, "extractcd", "-f", "-i", chd, "-o", os.path.join(work, "out.cue"),
                                    "-ob", os.path.join(work, "out.bin")],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    size = os.path.getsize(chd)
    print("CD CHD of %d MB (%d bytes): zo2zori-disc dump %.3f s, chdman extractcd %.3f s, ratio %.2f (aim <= 1.5)" %
          (options.megabytes, size, ours, theirs, ours / theirs))
    return 0


if __name__ == "__main__":
    sys.exit(main())

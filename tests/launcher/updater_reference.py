#!/usr/bin/env python3
"""The updater's SHA-256 and JSON reader against references we did not write.

  --tool PATH    tests/launcher/updater_tool.cpp's program
  sha            random files of 0 B to 5 MB fed in random chunks: the streaming hash and
                 zo2zori::Sha256Hex against sha256sum and python's hashlib
  sha-large      about 1 GiB through a pipe, against sha256sum and hashlib on the same bytes
  json           random documents written by python's json.dumps: the reader's values against
                 python's json.loads of the same text

Ends with a line "N passed, N failed".
"""
import argparse
import hashlib
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile


class Tally:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED: " + what)


def sha256sum():
    path = shutil.which("sha256sum")
    if path is None:
        sys.exit("sha256sum (coreutils) is missing")
    return path


def run_sha_files(tool, folder, rnd, tally):
    sizes = [0, 1, 55, 56, 63, 64, 65, 127, 128, 4095, 65535, 65536, 65537, 1 << 20, 5000000]
    sizes += [rnd.randrange(0, 5000000) for _ in range(8)]
    for i, size in enumerate(sizes):
        path = os.path.join(folder, "file%d" % i)
        data = rnd.randbytes(size)
        with open(path, "wb") as f:
            f.write(data)
        expected = hashlib.sha256(data).hexdigest()
        summed = subprocess.run([sha256sum(), path], capture_output=True, text=True, check=True).stdout.split()[0]
        tally.check(summed == expected, "sha256sum and hashlib disagree on %d bytes" % size)
        seed = rnd.randrange(1 << 31)
        out = subprocess.run([tool, "sha", path, str(seed)], capture_output=True, text=True, check=True).stdout
        lines = dict(line.split(" ", 1) for line in out.split("\n") if line)
        tally.check(lines.get("streaming") == expected, "streaming hash of %d bytes (seed %d): %s, expected %s"
                    % (size, seed, lines.get("streaming"), expected))
        tally.check(lines.get("whole") == expected, "Sha256Hex of %d bytes: %s" % (size, lines.get("whole")))
        os.remove(path)


def run_sha_large(tool, rnd, tally):
    size = (1 << 30) - 13
    seed = rnd.randrange(1 << 31)
    ours = subprocess.Popen([tool, "sha", "-", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    theirs = subprocess.Popen([sha256sum()], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    reference = hashlib.sha256()
    left = size
    block = rnd.randbytes(1 << 22)
    while left > 0:
        # Fresh bytes for every block: a 4 MiB random block with its position mixed in.
        piece = block[: min(left, len(block))]
        piece = (left.to_bytes(8, "little") + piece[8:]) if len(piece) > 8 else piece
        reference.update(piece)
        ours.stdin.write(piece)
        theirs.stdin.write(piece)
        left -= len(piece)
    ours.stdin.close()
    theirs.stdin.close()
    streaming = ours.stdout.read().decode().split()
    summed = theirs.stdout.read().decode().split()[0]
    ours.wait()
    theirs.wait()
    expected = reference.hexdigest()
    tally.check(summed == expected, "sha256sum and hashlib disagree on %d bytes" % size)
    tally.check(streaming[:2] == ["streaming", expected], "streaming hash of %d bytes: %s" % (size, streaming))


ALPHABET = (
    [chr(c) for c in range(0x20, 0x7F)] * 4
    + [chr(c) for c in range(0x00, 0x20)]
    + ["\u00e9", "\u07ff", "\u0800", "\u4e2d", "\uffff", "\U0001F600", "\U0010FFFF"]
    + [chr(c) for c in (0xD800, 0xDBFF, 0xDC00, 0xDFFF)]  # surrogates, alone or by chance in pairs
)


def random_string(rnd, surrogates=True):
    letters = ALPHABET if surrogates else [c for c in ALPHABET if not 0xD800 <= ord(c) <= 0xDFFF]
    return "".join(rnd.choice(letters) for _ in range(rnd.randrange(0, 24)))


def random_number(rnd):
    kind = rnd.randrange(4)
    if kind == 0:
        return rnd.randrange(-(1 << 53), 1 << 53)
    if kind == 1:
        return rnd.randrange(-1000, 1000)
    if kind == 2:
        return rnd.uniform(-1, 1) * 10.0 ** rnd.randrange(-300, 300)
    return rnd.choice([0.0, -0.0, 0.5, 1e-7, 123456789.125])


def random_value(rnd, depth, surrogates):
    kind = rnd.randrange(7 if depth < 10 else 4)
    if kind == 0:
        return rnd.choice([None, True, False])
    if kind == 1:
        return random_number(rnd)
    if kind in (2, 3):
        return random_string(rnd, surrogates)
    if kind in (4, 5):
        return [random_value(rnd, depth + 1, surrogates) for _ in range(rnd.randrange(0, 6))]
    return {random_string(rnd, surrogates): random_value(rnd, depth + 1, surrogates)
            for _ in range(rnd.randrange(0, 6))}


class Members(list):
    """An object's members in document order, as json.loads gives them to object_pairs_hook."""


def tagged(value):
    """A value of json.loads(..., object_pairs_hook=Members) in the tool's form."""
    if isinstance(value, str):
        return {"s": value.encode("utf-8", "surrogatepass").hex()}
    if isinstance(value, Members):
        return {"o": [[k.encode("utf-8", "surrogatepass").hex(), tagged(v)] for k, v in value]}
    if isinstance(value, list):
        return {"a": [tagged(v) for v in value]}
    return value


def same(expected, got):
    if expected is None or isinstance(expected, bool):
        return expected is got
    if isinstance(expected, (int, float)):
        return (isinstance(got, float) and float(expected) == got
                and math.copysign(1, float(expected)) == math.copysign(1, got))
    if isinstance(expected, dict):
        return (isinstance(got, dict) and expected.keys() == got.keys()
                and all(same(expected[k], got[k]) for k in expected))
    if isinstance(expected, list):
        return isinstance(got, list) and len(expected) == len(got) and all(same(x, y) for x, y in zip(expected, got))
    return expected == got


def run_json(tool, folder, rnd, tally):
    documents = []
    for i in range(400):
        surrogates = i % 4 != 3
        value = random_value(rnd, 0, surrogates)
        style = rnd.randrange(3)
        if not surrogates:
            text = json.dumps(value, ensure_ascii=False, indent=rnd.choice([None, 1]))
        elif style == 0:
            text = json.dumps(value, ensure_ascii=True)
        elif style == 1:
            text = json.dumps(value, ensure_ascii=True, indent=2)
        else:
            text = json.dumps(value, ensure_ascii=True, separators=(",", ":"))
        path = os.path.join(folder, "doc%d.json" % i)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        documents.append((path, text))
    out = subprocess.run([tool, "json"] + [p for p, _ in documents], capture_output=True, text=True, check=True)
    lines = out.stdout.split("\n")
    for (path, text), line in zip(documents, lines):
        expected = tagged(json.loads(text, object_pairs_hook=Members))
        if line == "ERR":
            tally.check(False, "the reader failed on %s: %s" % (path, text[:200]))
            continue
        got = json.loads(line)
        tally.check(same(expected, got), "%s: %s\n  python: %s\n  ours:   %s"
                    % (path, text[:200], json.dumps(expected)[:300], line[:300]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--seed", type=int, default=20250611)
    parser.add_argument("what", nargs="+", choices=["sha", "sha-large", "json"])
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    tally = Tally()
    with tempfile.TemporaryDirectory(prefix="updater_reference_") as folder:
        for what in args.what:
            if what == "sha":
                run_sha_files(args.tool, folder, rnd, tally)
            elif what == "sha-large":
                run_sha_large(args.tool, rnd, tally)
            else:
                run_json(args.tool, folder, rnd, tally)
    print("%d passed, %d failed" % (tally.passed, tally.failed))
    return 1 if tally.failed else 0


if __name__ == "__main__":
    sys.exit(main())

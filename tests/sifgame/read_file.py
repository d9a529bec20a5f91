#!/usr/bin/env python3
"""The SIF black-box game reads DATA/FILE.BIN of its disc through the file I/O server; the run's
--dump-ram file, cut with dd at the destination, has the sha256sum of isoinfo's extract.

  read_file.py --game PROGRAM --disc IMAGE --iso ISO [--at HEX] [--size N]
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile


def sha256(command):
    out = subprocess.run(command + " | sha256sum", shell=True, check=True, capture_output=True, text=True).stdout
    return out.split()[0]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--disc", required=True)
    p.add_argument("--iso", required=True)
    p.add_argument("--at", default="0x500000")
    p.add_argument("--size", type=int, default=5000)
    a = p.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        dump = os.path.join(folder, "ram.bin")
        run = subprocess.run([a.game, "--disc", a.disc, "--dump-ram", dump, "--virtual-time", "--timeout", "30"],
                             capture_output=True, text=True, timeout=90)
        if run.returncode != 0 or "the guest exited with code 0" not in run.stdout:
            sys.stdout.write(run.stdout)
            sys.stderr.write(run.stderr)
            print("read_file: the run ended with status %d" % run.returncode)
            return 1
        got = sha256("dd if=%s bs=1 skip=%d count=%d status=none" % (shlex.quote(dump), int(a.at, 16), a.size))
        want = sha256("isoinfo -i %s -x '/DATA/FILE.BIN;1'" % shlex.quote(a.iso))
        if got != want:
            sys.stderr.write(run.stderr)
            print("read_file: the destination has sha256 %s, isoinfo's extract %s" % (got, want))
            return 1
    print("read_file: %s read DATA/FILE.BIN as isoinfo extracts it" % a.disc)
    return 0


if __name__ == "__main__":
    sys.exit(main())

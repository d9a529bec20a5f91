#!/usr/bin/env python3
"""Every form of the test disc, read through zo2zori-disc, against references we did not write:
sha256sum of the ISO the form was made from, isoinfo's extract of a file, and sha256sum of the
boot executable.

  image_forms.py --tool ZO2ZORI_DISC --fixtures FIXTURE_DIR

Exits 77 (skipped) when a fixture is missing, unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.
"""
import argparse
import hashlib
import os
import subprocess
import sys

# (image relative to the disc fixtures, the ISO it was made from)
FORMS = [
    ("test.iso", "test.iso"),
    ("test_x.iso", "test_x.iso"),
    ("cd2048.chd", "test.iso"),
    ("raw1.bin", "test.iso"),
    ("raw2.bin", "test.iso"),
    ("raw1.cue", "test.iso"),
    ("raw2.cue", "test.iso"),
    ("sub/space.cue", "test.iso"),
    ("raw1.chd", "test.iso"),
    ("raw2_default.chd", "test.iso"),
    ("raw2_cdzl.chd", "test.iso"),
    ("raw2_cdlz.chd", "test.iso"),
    ("raw2_cdfl.chd", "test.iso"),
    ("raw2_none.chd", "test.iso"),
    ("dvd_default.chd", "test.iso"),
    ("dvd_zlib.chd", "test.iso"),
    ("dvd_lzma.chd", "test.iso"),
    ("dvd_huff.chd", "test.iso"),
    ("dvd_flac.chd", "test.iso"),
    ("dvd_none.chd", "test.iso"),
    ("pg.chd", "test.iso"),
    ("pg_nodata.chd", "test.iso"),
    ("x.cue", "test.iso"),
    ("x.bin", "test.iso"),
]


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def run(tool, args, pass_fds=()):
    return subprocess.run([tool] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, pass_fds=pass_fds,
                          timeout=120)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--fixtures", required=True)
    options = parser.parse_args()
    disc = os.path.join(options.fixtures, "disc")

    needed = [f for f, _ in FORMS] + ["test.iso.sha256", "test_x.iso.sha256", "FILE.BIN.isoinfo"]
    missing = [f for f in needed if not os.path.isfile(os.path.join(disc, f))]
    boot_digest_file = os.path.join(options.fixtures, "boot", "KRVX_319.07.sha256")
    if not os.path.isfile(boot_digest_file):
        missing.append(boot_digest_file)
    if missing:
        print("missing fixtures: " + " ".join(missing))
        return 1 if required() else 77

    def digest_of(name):
        with open(os.path.join(disc, name)) as f:
            return f.read().split()[0]

    with open(boot_digest_file) as f:
        boot_digest = f.read().split()[0]
    with open(os.path.join(disc, "FILE.BIN.isoinfo"), "rb") as f:
        file_bin = f.read()

    failures = []

    def check(form, args, expect, pass_fds=()):
        result = run(options.tool, args, pass_fds)
        got = result.stdout
        ok = result.returncode == 0 and expect(got)
        if not ok:
            failures.append("%s: zo2zori-disc %s -> status %d, stderr %r" %
                            (form, " ".join(args[:1] + args[2:]), result.returncode, result.stderr[-300:]))
        return ok

    def check_form(form, image, iso, pass_fds=()):
        iso_digest = digest_of(iso + ".sha256")
        check(form, ["dump", image], lambda out: hashlib.sha256(out).hexdigest() == iso_digest, pass_fds)
        check(form, ["cat", image, "/DATA/FILE.BIN"], lambda out: out == file_bin, pass_fds)
        check(form, ["boot", image], lambda out: out == b"\\KRVX_319.07;1\n", pass_fds)
        check(form, ["verify", image, "KRVX_319.07", boot_digest], lambda out: out == b"ok\n", pass_fds)

    for form, iso in FORMS:
        check_form(form, os.path.join(disc, form), iso)

    # A descriptor the caller opened: "fd:7".
    fd = os.open(os.path.join(disc, "test.iso"), os.O_RDONLY)
    try:
        os.dup2(fd, 7)
        check_form("fd:7", "fd:7", "test.iso", pass_fds=(7,))
    finally:
        os.close(7)
        os.close(fd)

    # The tool's refusals.
    result = run(options.tool, ["verify", os.path.join(disc, "other.iso"), "KRVX_319.07", boot_digest])
    if result.returncode != 1 or result.stderr != b"zo2zori-disc: boots OTHER_000.00 instead of KRVX_319.07\n":
        failures.append("other.iso: verify gave status %d, stderr %r" % (result.returncode, result.stderr))
    result = run(options.tool, ["dump", os.path.join(disc, "no such image.iso")])
    if result.returncode != 1 or result.stdout:
        failures.append("a missing image: dump gave status %d" % result.returncode)

    for line in failures:
        print(line)
    print("%d image forms, %d failures" % (len(FORMS) + 1, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""The callgrind runner of the instruction-count checks (tests/perf/check_counts.py and the
tests/*_perf_check.py scripts).

A count program takes one scenario name, turns callgrind's collection on around exactly the
measured part and prints one line:

    <scenario> operations <n> allocations <operator new calls inside the measured part>

count() runs one scenario under `valgrind --tool=callgrind --collect-atstart=no` and returns
the instructions callgrind counted with the two figures; main() is the command line of every
check script. Without valgrind a check is skipped (exit 77) unless CI=true or
ZO2ZORI_REQUIRE_FIXTURES=1, where it fails.
"""

import argparse
import os
import re
import shutil
import subprocess
import tempfile

SKIP = 77


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def count(valgrind, program, scenario):
    """(Ir of the measured loop, operations, allocations) of one scenario."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        result = subprocess.run(
            [valgrind, "--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + out,
             program, scenario],
            capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            raise RuntimeError("%s %s under callgrind: status %d\n%s%s" % (
                program, scenario, result.returncode, result.stdout, result.stderr))
        match = re.search(r"^%s operations (\d+) allocations (\d+)$" % re.escape(scenario),
                          result.stdout, re.M)
        if not match:
            raise RuntimeError("%s %s printed no figures:\n%s" % (program, scenario, result.stdout))
        with open(out) as f:
            text = f.read()
        totals = re.search(r"^(?:totals|summary): (\d+)", text, re.M)
        if not totals:
            raise RuntimeError("no totals in the callgrind output of " + scenario)
        return int(totals.group(1)), int(match.group(1)), int(match.group(2))


def main(argv, checks, usage):
    """Runs the named checks (or all of them); checks maps a name to check(valgrind, program),
    which prints its figures and returns (passed, the text of the failure)."""
    parser = argparse.ArgumentParser(description=usage, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--valgrind", default="")
    parser.add_argument("checks", nargs="+", choices=sorted(checks) + ["all"])
    args = parser.parse_args(argv)
    valgrind = args.valgrind or shutil.which("valgrind")
    if not valgrind or not os.path.exists(valgrind):
        if required():
            print("valgrind is missing: the instruction counts cannot be checked")
            return 1
        print("skipped: valgrind is missing (install it with: apt-get install valgrind)")
        return SKIP
    names = sorted(checks) if "all" in args.checks else args.checks
    failures = []
    for name in names:
        ok, text = checks[name](valgrind, args.program)
        if not ok:
            failures.append(text)
    for text in failures:
        print("FAILED: " + text)
    return 1 if failures else 0

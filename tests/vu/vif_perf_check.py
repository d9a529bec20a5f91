#!/usr/bin/env python3
"""Instruction counts of UNPACK under callgrind: the bulk path against the word-by-word path.

    vif_perf_check.py --program VIF_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is plain-v4-32, decoded, masked (or all). It runs tests/vu/vif_perf_counts.cpp's scenarios
under callgrind (tests/perf/callgrind.py), and skips (77) without valgrind unless CI=true or
ZO2ZORI_REQUIRE_FIXTURES=1.

The limits stand for the speed asked of the bulk path, in instructions per element of a
256-element UNPACK (CL = WL = 4, MODE 0) fed as one Words run, against the same words fed one by
one through Word:
- unmasked V4-32 at least 10 times cheaper (whole quadwords copied);
- every other unmasked format at least 4 times cheaper (one decode loop per format);
- masked (MASK 0xE4E4E4E4: data, ROW, COL, unchanged) at least 2 times cheaper.
No allocation in either path.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

DECODED = ["V4-16", "V4-8", "V4-5", "V3-32", "V3-16", "V3-8", "V2-32", "V2-16", "V2-8", "S-32", "S-16", "S-8"]
MASKED = ["V4-32", "V3-32", "V4-8", "S-16"]


def ratios(valgrind, program, names, prefix, limit):
    failures = []
    for name in names:
        bulk_ir, bulk_n, bulk_alloc = callgrind.count(valgrind, program, "bulk-%s%s" % (prefix, name))
        word_ir, word_n, word_alloc = callgrind.count(valgrind, program, "word-%s%s" % (prefix, name))
        bulk = bulk_ir / bulk_n
        word = word_ir / word_n
        ratio = word / bulk
        print("%s%s: bulk %.1f, word by word %.1f instructions per element: %.1fx (limit %.1fx), %d+%d allocations"
              % (prefix, name, bulk, word, ratio, limit, bulk_alloc, word_alloc))
        if ratio < limit or bulk_alloc != 0 or word_alloc != 0:
            failures.append("%s%s: %.1fx (limit %.1fx), %d+%d allocations"
                            % (prefix, name, ratio, limit, bulk_alloc, word_alloc))
    return not failures, "; ".join(failures)


CHECKS = {
    "plain-v4-32": lambda valgrind, program: ratios(valgrind, program, ["V4-32"], "", 10.0),
    "decoded": lambda valgrind, program: ratios(valgrind, program, DECODED, "", 4.0),
    "masked": lambda valgrind, program: ratios(valgrind, program, MASKED, "masked-", 2.0),
}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

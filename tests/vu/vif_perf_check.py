#!/usr/bin/env python3
"""Instruction counts of UNPACK under callgrind: the bulk path against the word-by-word path.

    vif_perf_check.py --program VIF_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is plain-v4-32, decoded, masked (or all). It runs tests/vu/vif_perf_counts.cpp's scenarios
under callgrind (tests/perf/callgrind.py), and skips (77) without valgrind unless CI=true or
ZO2ZORI_REQUIRE_FIXTURES=1.

The limits stand for the speed asked of the bulk path, in instructions per element of a
256-element UNPACK (CL = WL = 4, MODE 0) fed as one Words run: about 1.3 times what each format
measures, so that a slower bulk path fails (its ratio to the same words fed one by one through
Word is printed beside it). Unmasked V4-32 copies whole quadwords; every other unmasked format
has one decode loop; masked runs (MASK 0xE4E4E4E4: data, ROW, COL, unchanged) go through the
masked loop. No allocation in either path.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

# Instructions per element of the bulk path at most: about 1.3 times the measured count.
PLAIN = {"V4-32": 4.2}
DECODED = {"V4-16": 17.1, "V4-8": 17.1, "V4-5": 36.7, "V3-32": 22.3, "V3-16": 23.6, "V3-8": 27.6, "V2-32": 18.4,
           "V2-16": 19.7, "V2-8": 21.0, "S-32": 18.4, "S-16": 19.7, "S-8": 19.8}
MASKED = {"V4-32": 104.2, "V3-32": 110.7, "V4-8": 104.2, "S-16": 106.8}


def per_element(valgrind, program, limits, prefix):
    failures = []
    for name, limit in limits.items():
        bulk_ir, bulk_n, bulk_alloc = callgrind.count(valgrind, program, "bulk-%s%s" % (prefix, name))
        word_ir, word_n, word_alloc = callgrind.count(valgrind, program, "word-%s%s" % (prefix, name))
        bulk = bulk_ir / bulk_n
        word = word_ir / word_n
        print("%s%s: bulk %.1f instructions per element (limit %.1f), word by word %.1f: %.1fx, %d+%d allocations"
              % (prefix, name, bulk, limit, word, word / bulk, bulk_alloc, word_alloc))
        if bulk > limit or bulk_alloc != 0 or word_alloc != 0:
            failures.append("%s%s: %.1f instructions per element (limit %.1f), %d+%d allocations"
                            % (prefix, name, bulk, limit, bulk_alloc, word_alloc))
    return not failures, "; ".join(failures)


CHECKS = {
    "plain-v4-32": lambda valgrind, program: per_element(valgrind, program, PLAIN, ""),
    "decoded": lambda valgrind, program: per_element(valgrind, program, DECODED, ""),
    "masked": lambda valgrind, program: per_element(valgrind, program, MASKED, "masked-"),
}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

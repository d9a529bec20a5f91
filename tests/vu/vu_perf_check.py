#!/usr/bin/env python3
"""Instruction counts of the block runner and the DMA walkers under callgrind, checked against their limits.

    vu_perf_check.py --program VU_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is run-compiled, dma-walkers (or all). It runs tests/vu/vu_perf_counts.cpp's scenarios under
callgrind (tests/perf/callgrind.py), and skips (77) without valgrind unless CI=true or
ZO2ZORI_REQUIRE_FIXTURES=1.

The limits stand for the speed asked: entering translated code from the per-pc cache within
about 30 ns, and a fast DMA walker at least three times the reference walker (with one sink call
per tag, which vu_perf_counts itself checks). At 2-3 host instructions a cycle on a 3 GHz core,
30 ns are some 180 instructions; the limit of 150 for a whole run of a one-block program (the
caller's loop and the block included; about 128 measured) leaves room for the slower machine.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

RUN_COMPILED_LIMIT = 150  # host instructions per cached run of a one-block program, the block included
DMA_RATIO_LIMIT = 3.0     # reference walker instructions over fast walker instructions


def check_run_compiled(valgrind, program):
    ir, runs, allocations = callgrind.count(valgrind, program, "run-compiled")
    per = ir / runs
    print("run-compiled: %.1f instructions per cached run, %d allocations (limits %d and 0)"
          % (per, allocations, RUN_COMPILED_LIMIT))
    return (per <= RUN_COMPILED_LIMIT and allocations == 0,
            "Vu::RunCompiled from the cache: %.1f instructions (limit %d), %d allocations"
            % (per, RUN_COMPILED_LIMIT, allocations))


def check_dma_walkers(valgrind, program):
    fast_ir, fast_tags, fast_allocations = callgrind.count(valgrind, program, "dma-fast")
    ref_ir, ref_tags, _ = callgrind.count(valgrind, program, "dma-reference")
    fast = fast_ir / fast_tags
    reference = ref_ir / ref_tags
    ratio = reference / fast
    print("dma-walkers: fast %.1f, reference %.1f instructions per tag: %.2fx, %d allocations (limits %.1fx and 0)"
          % (fast, reference, ratio, fast_allocations, DMA_RATIO_LIMIT))
    return (ratio >= DMA_RATIO_LIMIT and fast_allocations == 0,
            "the fast DMA walker is %.2fx the reference walker (limit %.1fx), %d allocations"
            % (ratio, DMA_RATIO_LIMIT, fast_allocations))


CHECKS = {"run-compiled": check_run_compiled, "dma-walkers": check_dma_walkers}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

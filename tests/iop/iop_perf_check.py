#!/usr/bin/env python3
"""Instruction counts of the IOP model's hot paths under callgrind, checked against their limits.

    iop_perf_check.py --program IOP_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is interpret, quiet-run or idle-pass (or all). It runs tests/iop/iop_perf_counts.cpp's
scenarios under callgrind (tests/perf/callgrind.py), and skips (77) without valgrind unless
CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.

The limits stand for the speed asked of the model: at least 200 million IOP instructions a second
on one core, and an idle iop::Run within about 200 ns. The interpreter measures about 29 host
instructions per IOP instruction on this loop (the limit is about 1.2 times that); Google
Benchmark's BM_IopInterpret, which prints its rate against qemu-mipsel's on the same code, showed
400-500 million a second on a loaded machine. A pass that finds nothing to do measures about 350
instructions (40-60 ns); an unused model about 54 (6-10 ns).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

INTERPRET_LIMIT = 35.0   # host instructions per IOP instruction
QUIET_RUN_LIMIT = 60     # host instructions per iop::Run of an unused model
# Host instructions per iop::Run that makes one idle pass, the sound clock's check included (about
# 1.2x measured).
IDLE_PASS_LIMIT = 420


def check_interpret(valgrind, program):
    ir, instructions, allocations = callgrind.count(valgrind, program, "iop-interpret")
    per = ir / instructions
    print("interpret: %.2f host instructions per IOP instruction over %d, %d allocations (limits %.1f and 0)"
          % (per, instructions, allocations, INTERPRET_LIMIT))
    return (per <= INTERPRET_LIMIT and allocations == 0,
            "the interpreter takes %.2f host instructions per IOP instruction (limit %.1f), %d allocations"
            % (per, INTERPRET_LIMIT, allocations))


def check_quiet_run(valgrind, program):
    ir, runs, allocations = callgrind.count(valgrind, program, "iop-quiet-run")
    per = ir / runs
    print("quiet-run: %.1f instructions per iop::Run of an unused model, %d allocations (limits %d and 0)"
          % (per, allocations, QUIET_RUN_LIMIT))
    return (per <= QUIET_RUN_LIMIT and allocations == 0,
            "iop::Run of an unused model: %.1f instructions (limit %d), %d allocations"
            % (per, QUIET_RUN_LIMIT, allocations))


def check_idle_pass(valgrind, program):
    ir, runs, allocations = callgrind.count(valgrind, program, "iop-idle-pass")
    per = ir / runs
    print("idle-pass: %.1f instructions per iop::Run with nothing to run, %d allocations (limits %d and 0)"
          % (per, allocations, IDLE_PASS_LIMIT))
    return (per <= IDLE_PASS_LIMIT and allocations == 0,
            "an idle iop::Run: %.1f instructions (limit %d), %d allocations" % (per, IDLE_PASS_LIMIT, allocations))


CHECKS = {"interpret": check_interpret, "quiet-run": check_quiet_run, "idle-pass": check_idle_pass}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

#!/usr/bin/env python3
"""Instruction counts of the runtime's hot paths under callgrind, checked against their limits.

    check_counts.py --program PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is one of: dispatch, read-u32, device-read, fiber-switch, thread-switch, loop-head (or
all). Each runs tests/perf/perf_counts.cpp's scenarios under `valgrind --tool=callgrind
--collect-atstart=no`, so that only the measured loop is counted, and prints the figures.

Without valgrind the check is skipped (exit 77) unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1,
where it fails.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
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


def check_dispatch(valgrind, program):
    ir, calls, _ = count(valgrind, program, "dispatch")
    direct_ir, direct_calls, _ = count(valgrind, program, "direct")
    per_call = ir / calls
    direct = direct_ir / direct_calls
    print("dispatch: %.2f instructions per call through zo2zori::Dispatch, %.2f through a function "
          "pointer: %.2f more (limit 40 per call)" % (per_call, direct, per_call - direct))
    return per_call <= 40, "zo2zori::Dispatch takes %.2f instructions per call (limit 40)" % per_call


# The raw loop is six instructions per word; the accessor's fast path adds exactly its range
# compare and branch (eight per word, 1.333x). Anything above that is a regression.
READ_U32_LIMIT = 1.34


def check_read_u32(valgrind, program):
    ir, words, _ = count(valgrind, program, "read-u32")
    raw_ir, raw_words, _ = count(valgrind, program, "read-raw")
    ratio = ir / raw_ir
    print("read-u32: %.2f instructions per word through generated::ReadU32, %.2f through a host "
          "pointer: %.3fx (limit %.2fx)" % (ir / words, raw_ir / raw_words, ratio, READ_U32_LIMIT))
    return (ratio <= READ_U32_LIMIT,
            "the generated::ReadU32 loop costs %.3fx the raw loop (limit %.2fx)" % (ratio, READ_U32_LIMIT))


def check_device_read(valgrind, program):
    ir, reads, allocations = count(valgrind, program, "device-read")
    per_read = ir / reads
    print("device-read: %.2f instructions per zo2zori::Memory::Read of a device register, "
          "%d allocations (limits 60 and 0)" % (per_read, allocations))
    return (per_read <= 60 and allocations == 0,
            "Memory::Read of a device register: %.2f instructions (limit 60), %d allocations (limit 0)"
            % (per_read, allocations))


def check_fiber_switch(valgrind, program):
    ir, switches, allocations = count(valgrind, program, "fiber-switch")
    per_switch = ir / switches
    print("fiber-switch: %.2f instructions per zo2zori::SwitchToFiber, loop included, %d allocations "
          "(limits 30 and 0)" % (per_switch, allocations))
    return (per_switch <= 30 and allocations == 0,
            "SwitchToFiber: %.2f instructions (limit 30), %d allocations (limit 0)" % (per_switch, allocations))


# A guest thread switch here is two fiber switches, a scheduler pass and the two kernel calls
# (SignalSema, WaitSema) that cause it. The limit keeps what it costs now from growing.
THREAD_SWITCH_LIMIT = 1100


def check_thread_switch(valgrind, program):
    ir, switches, allocations = count(valgrind, program, "thread-switch")
    per_switch = ir / switches
    print("thread-switch: %.1f instructions per guest thread switch (semaphore ping-pong, two kernel "
          "calls and two fiber switches each), %d allocations (limits %d and 0)"
          % (per_switch, allocations, THREAD_SWITCH_LIMIT))
    return (per_switch <= THREAD_SWITCH_LIMIT and allocations == 0,
            "guest thread switch: %.1f instructions (limit %d), %d allocations (limit 0)"
            % (per_switch, THREAD_SWITCH_LIMIT, allocations))


# The check itself: load the budget, store it less one, test it, test the preempt word (8
# instructions). Adding at most 15% to a loop needs a loop body of more than about 53
# instructions; the word sum here has 14 (21 with its write-back), so its ratios are printed and
# the limit holds the check's own cost.
LOOP_HEAD_LIMIT = 8


def check_loop_head(valgrind, program):
    plain_ir, words, _ = count(valgrind, program, "loop")
    spilled_ir, _, _ = count(valgrind, program, "loop-spilled")
    checked_ir, _, allocations = count(valgrind, program, "loop-head")
    plain, spilled, checked = plain_ir / words, spilled_ir / words, checked_ir / words
    print("loop-head: a word-sum loop takes %.2f instructions per iteration, %.2f with its registers "
          "written back at the head, %.2f with lifted::LoopHead as well: the check adds %.2f per "
          "arrival (limit %d), %.3fx the written-back loop and %.3fx the plain one (the 15%% goal holds "
          "only for loops of more than %d instructions)"
          % (plain, spilled, checked, checked - spilled, LOOP_HEAD_LIMIT, checked / spilled, checked / plain,
             int((checked - spilled) / 0.15)))
    return (checked - spilled <= LOOP_HEAD_LIMIT + 0.01 and allocations == 0,
            "the loop-head check adds %.2f instructions per arrival (limit %d)" % (checked - spilled, LOOP_HEAD_LIMIT))


CHECKS = {"dispatch": check_dispatch, "read-u32": check_read_u32, "device-read": check_device_read,
          "fiber-switch": check_fiber_switch, "thread-switch": check_thread_switch, "loop-head": check_loop_head}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--valgrind", default="")
    parser.add_argument("checks", nargs="+", choices=sorted(CHECKS) + ["all"])
    args = parser.parse_args(argv)
    valgrind = args.valgrind or shutil.which("valgrind")
    if not valgrind or not os.path.exists(valgrind):
        if required():
            print("valgrind is missing: the instruction counts cannot be checked")
            return 1
        print("skipped: valgrind is missing (install it with: apt-get install valgrind)")
        return SKIP
    names = sorted(CHECKS) if "all" in args.checks else args.checks
    failures = []
    for name in names:
        ok, text = CHECKS[name](valgrind, args.program)
        if not ok:
            failures.append(text)
    for text in failures:
        print("FAILED: " + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

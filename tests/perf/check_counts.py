#!/usr/bin/env python3
"""Instruction counts of the runtime's hot paths under callgrind, checked against their limits.

    check_counts.py --program PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is one of: dispatch, read-u32, device-read, fiber-switch, thread-switch, loop-head (or
all). Each runs tests/perf/perf_counts.cpp's scenarios under `valgrind --tool=callgrind
--collect-atstart=no` (tests/perf/callgrind.py), so that only the measured loop is counted, and prints
the figures.

Without valgrind the check is skipped (exit 77) unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1,
where it fails.
"""

import sys

sys.dont_write_bytecode = True
import callgrind  # noqa: E402  (the callgrind runner, beside this file)


def check_dispatch(valgrind, program):
    ir, calls, _ = callgrind.count(valgrind, program, "dispatch")
    direct_ir, direct_calls, _ = callgrind.count(valgrind, program, "direct")
    per_call = ir / calls
    direct = direct_ir / direct_calls
    print("dispatch: %.2f instructions per call through zo2zori::Dispatch, %.2f through a function "
          "pointer: %.2f more (limit 40 per call)" % (per_call, direct, per_call - direct))
    return per_call <= 40, "zo2zori::Dispatch takes %.2f instructions per call (limit 40)" % per_call


# The raw loop is six instructions per word; the accessor's fast path adds exactly its range
# compare and branch (eight per word, 1.333x). Anything above that is a regression.
READ_U32_LIMIT = 1.34


def check_read_u32(valgrind, program):
    ir, words, _ = callgrind.count(valgrind, program, "read-u32")
    raw_ir, raw_words, _ = callgrind.count(valgrind, program, "read-raw")
    ratio = ir / raw_ir
    print("read-u32: %.2f instructions per word through generated::ReadU32, %.2f through a host "
          "pointer: %.3fx (limit %.2fx)" % (ir / words, raw_ir / raw_words, ratio, READ_U32_LIMIT))
    return (ratio <= READ_U32_LIMIT,
            "the generated::ReadU32 loop costs %.3fx the raw loop (limit %.2fx)" % (ratio, READ_U32_LIMIT))


# Memory::Read of a device register measures 39 instructions: about 1.2 times that.
DEVICE_READ_LIMIT = 47


def check_device_read(valgrind, program):
    ir, reads, allocations = callgrind.count(valgrind, program, "device-read")
    per_read = ir / reads
    print("device-read: %.2f instructions per zo2zori::Memory::Read of a device register, "
          "%d allocations (limits %d and 0)" % (per_read, allocations, DEVICE_READ_LIMIT))
    return (per_read <= DEVICE_READ_LIMIT and allocations == 0,
            "Memory::Read of a device register: %.2f instructions (limit %d), %d allocations (limit 0)"
            % (per_read, DEVICE_READ_LIMIT, allocations))


def check_fiber_switch(valgrind, program):
    ir, switches, allocations = callgrind.count(valgrind, program, "fiber-switch")
    per_switch = ir / switches
    print("fiber-switch: %.2f instructions per zo2zori::SwitchToFiber, loop included, %d allocations "
          "(limits 30 and 0)" % (per_switch, allocations))
    return (per_switch <= 30 and allocations == 0,
            "SwitchToFiber: %.2f instructions (limit 30), %d allocations (limit 0)" % (per_switch, allocations))


# A guest thread switch here is two fiber switches, a scheduler pass and the two kernel calls
# (SignalSema, WaitSema) that cause it. The limit keeps what it costs now from growing.
THREAD_SWITCH_LIMIT = 1100


def check_thread_switch(valgrind, program):
    ir, switches, allocations = callgrind.count(valgrind, program, "thread-switch")
    per_switch = ir / switches
    print("thread-switch: %.1f instructions per guest thread switch (semaphore ping-pong, two kernel "
          "calls and two fiber switches each), %d allocations (limits %d and 0)"
          % (per_switch, allocations, THREAD_SWITCH_LIMIT))
    return (per_switch <= THREAD_SWITCH_LIMIT and allocations == 0,
            "guest thread switch: %.1f instructions (limit %d), %d allocations (limit 0)"
            % (per_switch, THREAD_SWITCH_LIMIT, allocations))


# The check itself: load the budget, store it less one, test it, test the preempt word (measured
# at 5 instructions per arrival). Adding at most 15% to a loop needs a loop body of more than about
# 33 instructions; the word sum here has 14 (21 with its write-back), so its ratios are printed and
# the limit holds the check's own cost, about 1.2 times what it measures.
LOOP_HEAD_LIMIT = 6


def check_loop_head(valgrind, program):
    plain_ir, words, _ = callgrind.count(valgrind, program, "loop")
    spilled_ir, _, _ = callgrind.count(valgrind, program, "loop-spilled")
    checked_ir, _, allocations = callgrind.count(valgrind, program, "loop-head")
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


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

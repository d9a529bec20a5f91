#!/usr/bin/env python3
"""Instruction counts and allocations of the VIF1 worker's queue and of DMA channel starts under
callgrind, checked against their limits.

    devices_perf_check.py --program DEVICES_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is vif1-run, join-empty, channel-start (or all). It runs tests/kernel/devices_perf_counts.cpp's
scenarios under callgrind (tests/perf/callgrind.py), and skips (77) without valgrind unless
CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.

The limits stand for the speed asked:
- at least 1,000,000 empty jobs a second through Vif1Run: a job may cost 1 us of both threads'
  time together; at 2-3 host instructions a cycle on a 3 GHz core that is some 6000 instructions,
  and the queue takes about 160 (both sides, counted together). The limit of 400 keeps the queue
  at a lock per job on the producer's side and a lock per batch on the worker's.
- a join with nothing queued takes no lock: an uncontended lock and unlock alone cost some 65
  instructions under callgrind; the join's quick path (with the caller's loop) about 37.
- no allocation per channel start after warm-up, with the worker (chain copies from the pool,
  the job stored in the queue's reused storage) and without it.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

VIF1_RUN_LIMIT = 400   # instructions per empty job, producer and worker together
JOIN_EMPTY_LIMIT = 45  # instructions per join with nothing queued, the caller's loop included


def check_vif1_run(valgrind, program):
    ir, jobs, _ = callgrind.count(valgrind, program, "vif1-run")
    per = ir / jobs
    print("vif1-run: %.1f instructions per empty job through Vif1Run (limit %d)" % (per, VIF1_RUN_LIMIT))
    return per <= VIF1_RUN_LIMIT, "an empty job costs %.1f instructions (limit %d)" % (per, VIF1_RUN_LIMIT)


def check_join_empty(valgrind, program):
    ir, joins, allocations = callgrind.count(valgrind, program, "join-empty")
    per = ir / joins
    print("join-empty: %.1f instructions per JoinVif1 with nothing queued, %d allocations (limits %d and 0)"
          % (per, allocations, JOIN_EMPTY_LIMIT))
    return (per <= JOIN_EMPTY_LIMIT and allocations == 0,
            "a join with nothing queued costs %.1f instructions (limit %d), %d allocations"
            % (per, JOIN_EMPTY_LIMIT, allocations))


def check_channel_start(valgrind, program):
    ok = True
    texts = []
    for scenario in ("gif-start", "gif-start-sync"):
        ir, starts, allocations = callgrind.count(valgrind, program, scenario)
        print("%s: %.1f instructions per GIF channel start, %d allocations (limit 0)" % (scenario, ir / starts, allocations))
        if allocations != 0:
            ok = False
            texts.append("%s: %d allocations in %d channel starts (limit 0)" % (scenario, allocations, starts))
    return ok, "; ".join(texts)


CHECKS = {"vif1-run": check_vif1_run, "join-empty": check_join_empty, "channel-start": check_channel_start}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

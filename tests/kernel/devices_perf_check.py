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
  and the queue takes about 150-165 (both sides, counted together, with the worker's batches as
  the threads met) on an idle machine, up to 220 in a CI run at a load of 45, where the worker
  wakes for smaller batches. The limit of 265 (1.2 times that) keeps the queue at a lock per job
  on the producer's side and well under a lock and a wake-up per job on the worker's.
- a join with nothing queued takes no lock: an uncontended lock and unlock alone cost some 65
  instructions under callgrind; the join's quick path (with the caller's loop) about 37.
- no allocation per channel start after warm-up, with the worker (chain copies from the pool,
  the job stored in the queue's reused storage) and without it; without the worker no more than
  about 1.2 times the 1370 instructions a start measures; with it, where the worker's waits count
  as well and grow with how the two threads meet (1550 on an idle machine, up to some 2100 under
  a full test run), no more than twice the idle figure.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

VIF1_RUN_LIMIT = 265   # instructions per empty job, producer and worker together
# Instructions per GIF channel start, with the worker and without it.
CHANNEL_START_LIMITS = {"gif-start": 3100, "gif-start-sync": 1650}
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
    for scenario, limit in CHANNEL_START_LIMITS.items():
        ir, starts, allocations = callgrind.count(valgrind, program, scenario)
        per = ir / starts
        print("%s: %.1f instructions per GIF channel start, %d allocations (limits %d and 0)"
              % (scenario, per, allocations, limit))
        if per > limit or allocations != 0:
            ok = False
            texts.append("%s: %.1f instructions (limit %d), %d allocations in %d channel starts (limit 0)"
                         % (scenario, per, limit, allocations, starts))
    return ok, "; ".join(texts)


CHECKS = {"vif1-run": check_vif1_run, "join-empty": check_join_empty, "channel-start": check_channel_start}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

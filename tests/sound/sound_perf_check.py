#!/usr/bin/env python3
"""Instruction counts of the sound's hot paths under callgrind, checked against their limits.

    sound_perf_check.py --program SOUND_PERF_COUNTS [--valgrind VALGRIND] CHECK...

CHECK is spu2-worst, spu2-typical, mixer-worst, mixer-typical, mixer-decode, syn-tick,
driver-tick, audio-render or audio-frames (or all). It runs
tests/sound/sound_perf_counts.cpp's scenarios under callgrind (tests/perf/callgrind.py), and
skips (77) without valgrind unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1.

The limits hold the measured counts with about 15% to spare, for the speed asked of the sound:
- Spu2::Advance at 10 times real time or more with 48 voices and the reverb in both cores, and 40
  times with 16 voices. The counts are per voice-frame (the reverbs and the per-frame mixing
  shared out): 282 and 402 instructions, which BM_Spu2Worst and BM_Spu2Typical run at 15-20
  and 33-48 times real time on a shared 15-core machine (the best runs are the quiet ones).
- HostAudioMixer::Advance at 20 times real time or more with 48 voices and the reverb in both
  cores, and 80 times with 16 voices: 183 and 244 instructions a voice-frame, which
  BM_HostMixerWorst and BM_HostMixerTypical run at 36-44 and 95-98 times real time;
- a key-on's whole-sample decode at 100 million samples a second or more: 37 instructions a
  sample, 245-257 million a second by BM_HostMixerKeyOnDecode (the decoded vectors grow as they
  go: allocations are allowed here);
- the synthesizer's part of a driver tick (input parse and voice pass, 48 voices held, four ports
  each with a bend, an expression change and a note-off and note-on a tick) well inside the whole
  driver tick's 50 us, allocating nothing: about 40,800 instructions, 2.8 us by BM_SynTick;
- the whole driver tick (the sequencer's four players, each with 12 notes held and a bend, an
  expression change and a note-off and note-on every tick, then the synthesizer's part and the
  loop counts) within 50 us, allocating nothing: about 48,600 instructions (the limit 1.2 times
  that), 5-6 us by BM_DriverTick;
- the device callback (256 frames) within 20 us, allocating nothing: about 20,000 instructions,
  2-3 us;
- the producer's batch of 1024 frames within 10 us, allocating nothing: about 16,500
  instructions, under 2 us.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "perf"))
import callgrind  # noqa: E402  (the callgrind runner of tests/perf)

SPU2_WORST_LIMIT = 320.0    # instructions per voice-frame, 48 voices and two reverbs
SPU2_TYPICAL_LIMIT = 460.0  # 16 voices: the reverbs and the idle voices weigh more per voice
MIXER_WORST_LIMIT = 215.0   # instructions per voice-frame, 48 voices and two reverbs
MIXER_TYPICAL_LIMIT = 285.0
DECODE_LIMIT = 45.0         # instructions per decoded sample
SYN_TICK_LIMIT = 49000      # instructions per synthesizer tick, 48 voices
DRIVER_TICK_LIMIT = 58000   # instructions per driver tick, four players and 48 voices
RENDER_LIMIT = 24000        # instructions per 256-frame callback
FRAMES_LIMIT = 20000        # instructions per 1024-frame batch


def per_operation(valgrind, program, scenario, limit, unit, allocating=False):
    ir, operations, allocations = callgrind.count(valgrind, program, scenario)
    per = ir / operations
    print("%s: %.1f instructions per %s over %d, %d allocations (limits %s and %s)"
          % (scenario, per, unit, operations, allocations, limit, "any" if allocating else "0"))
    return (per <= limit and (allocating or allocations == 0),
            "%s takes %.1f instructions per %s (limit %s), %d allocations" % (scenario, per, unit, limit, allocations))


CHECKS = {
    "spu2-worst": lambda v, p: per_operation(v, p, "spu2-worst", SPU2_WORST_LIMIT, "voice-frame"),
    "spu2-typical": lambda v, p: per_operation(v, p, "spu2-typical", SPU2_TYPICAL_LIMIT, "voice-frame"),
    "mixer-worst": lambda v, p: per_operation(v, p, "mixer-worst", MIXER_WORST_LIMIT, "voice-frame"),
    "mixer-typical": lambda v, p: per_operation(v, p, "mixer-typical", MIXER_TYPICAL_LIMIT, "voice-frame"),
    "mixer-decode": lambda v, p: per_operation(v, p, "mixer-decode", DECODE_LIMIT, "sample", allocating=True),
    "syn-tick": lambda v, p: per_operation(v, p, "syn-tick", SYN_TICK_LIMIT, "tick"),
    "driver-tick": lambda v, p: per_operation(v, p, "driver-tick", DRIVER_TICK_LIMIT, "tick"),
    "audio-render": lambda v, p: per_operation(v, p, "audio-render", RENDER_LIMIT, "callback of 256 frames"),
    "audio-frames": lambda v, p: per_operation(v, p, "audio-frames", FRAMES_LIMIT, "batch of 1024 frames"),
}


if __name__ == "__main__":
    sys.exit(callgrind.main(sys.argv[1:], CHECKS, __doc__))

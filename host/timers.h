// Guest time, and the EE timers T0-T3 computed from it.
#pragma once

#include <atomic>

#include "zo2zori/types.h"

namespace zo2zori {

// Guest time in nanoseconds: the virtual counter, or the host's monotonic clock less the offset
// taken when the run left virtual time.
u64 ClockNs();
// Guest time starts at one second; the mode is the run's --virtual-time option.
void SetVirtualClock(bool virtual_mode);
bool VirtualClock();
// Only the scheduler advances the clock; in real mode this has no visible effect.
void AdvanceClock(u64 ns);
// Once: real time continues from the current guest time without a jump.
void LeaveVirtualClock();
// The host's monotonic clock in nanoseconds.
u64 HostNs();

// Nanoseconds of guest time until the next timer interrupt can become due; -1 for none.
i64 NanosToNextTimerEvent();
// Raises the interrupts of the timers that reached a compare match or overflow since last time.
void DeliverTimers();

extern std::atomic<u8> g_virtual_clock;
extern std::atomic<u64> g_clock_ns;
extern std::atomic<i64> g_real_offset_ns;

}  // namespace zo2zori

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

// The EE timers T0-T3. Nothing ticks: each timer keeps its count and the guest time of its last
// rebase, and every register read, every question for the next event and every delivery pass
// derives the count from the guest time elapsed since.

// The register handlers of COUNT, MODE and COMP of the four timers (the device set-up installs
// them; HOLD and the other timer addresses stay plain register memory).
void InstallTimers();
// Nanoseconds of guest time until the next timer interrupt can become due; -1 for none.
i64 NanosToNextTimerEvent();
// Raises the interrupt (INTC causes 9-12) of each timer that reached a compare match or an
// overflow since it was last examined.
void DeliverTimers();

extern std::atomic<u8> g_virtual_clock;
extern std::atomic<u64> g_clock_ns;
extern std::atomic<i64> g_real_offset_ns;

}  // namespace zo2zori

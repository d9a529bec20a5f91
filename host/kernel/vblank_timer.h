// The vertical-blank timer of a real-time run: a host thread that raises the blanks on the
// monotonic clock, locked to the display's refresh when it can be, and tells the EE thread of
// blanks and timer events. StartRealTimeThreads (threads.h) starts it once per process; it stops
// at process exit or when the run's stop is requested.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// Where the timer learns the screen's refresh: a function the window registers when it opens
// (WindowRefreshTiming, host/window/window.h). Called from the timer's thread once per blank: true,
// storing the refresh period in nanoseconds and the host time of one refresh, while the display
// knows both; false, storing nothing, otherwise. Without one the blanks run on the processor's clock.
using RefreshTimingSource = bool (*)(double* period_ns, u64* anchor_ns);
void SetRefreshTimingSource(RefreshTimingSource source);

}  // namespace zo2zori

namespace zo2zori::testing {

// Whether the timer thread runs.
bool BlankTimerRunning();
// Stops and joins the timer thread so that a later start makes a new one (the runtime reset does
// this first of all).
void StopBlankTimer();
// One step of the refresh lock for a blank of nominal period `period` whose deadline `next` has
// just been reached, as the timer takes it; the time to the following blank. `unlocked`: blanks
// are unlocked.
double RefreshLockStep(double period, i64 next, bool unlocked = false);
// The lock's state: 0 the processor's clock, 1 pulling in, 2 locked, 3 the refresh follows the
// pictures.
int RefreshLockState();
// The timer's raise of one blank at a deadline.
void RaiseBlank();

}  // namespace zo2zori::testing

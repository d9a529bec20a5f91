// Pacing of the vertical blank: the settings the command line, the run and the high-frame-rate
// layer set, what the GS feed, the GPU bridge and the window read back, and the state the
// vertical-blank timer (vblank_timer.cpp) shares with the EE thread.
#pragma once

#include <atomic>

#include "zo2zori/types.h"

namespace zo2zori {

// ---- the run's settings ----
// Vertical blanks come `factor` times faster until that frame (--fast-until); factor 0 is 1.
void SetFastUntil(u64 frame, u32 factor);
// A virtual-time run switches to real time at that frame (--real-time-from; 0: never).
void SetRealTimeFrom(u64 frame);
// Frames of a virtual-time run follow the host clock (--paced).
void SetPaced(bool on);

// ---- the high-frame-rate layer ----
// Blanks come `factor` times faster (0 is 1); the previous factor. Back to 1 from 2 or more in
// real time, the GS output is drained first.
u32 SetFastForward(u32 factor);
// Unlocked blanks are taken as soon as the GS can take another frame. Locking them again in
// real time drains the GS output.
void SetBlankUnlocked(bool on);
// The blank period for this rate; 1 Hz or less restores the default.
void SetBlankRate(double hz);
// Wakes the vertical-blank timer and the threads that wait for a blank.
void WakeBlankTimer();

// ---- queries ----
bool BlankUnlocked();
// 16683000 / the fast-forward factor when it is 2 or more; else the rate's period; else 16683000.
i64 BlankPeriodNs();
// The frames delivered so far.
u64 FrameNumber();
// While the blanks are locked to the display's refresh: its period and one refresh's time.
bool RefreshLocked(double* period_ns, u64* anchor_ns);
// Monotonic time of the last blank the timer raised or the EE took early; 0 before the first.
u64 LastVblankNs();
// How far ahead of a refresh the window wants pictures ready.
void SetRefreshLead(u64 ns);
// Blanks dropped because three were already owed.
u64 LostVblanks();
// Host time the EE thread spent waiting idly.
u64 IdleNanoseconds();

// Whether the machine has processors to spare for threads that spin (ZO2ZORI_SPIN: "1" yes,
// anything else no; otherwise 4 or more usable CPUs, looked at again every 64th call).
bool SpareCores();
// With processors to spare, raises the calling thread's priority to nice -4 (refusal ignored).
void FastThread();

// ---- shared with the vertical-blank timer and the scheduler ----
extern std::atomic<bool> g_blank_unlocked;
extern std::atomic<u32> g_fast_forward;
extern std::atomic<u64> g_fast_until;
extern std::atomic<u32> g_fast_until_factor;
extern std::atomic<i64> g_blank_period_ns;
extern std::atomic<u64> g_last_vblank_ns;
extern std::atomic<u64> g_lost_vblanks;
extern std::atomic<u64> g_idle_ns;
extern std::atomic<u64> g_refresh_lead;
extern std::atomic<bool> g_refresh_locked;
extern std::atomic<double> g_locked_period;
extern std::atomic<u64> g_locked_anchor;
extern std::atomic<u64> g_blank_due_ns;   // guest time the pending blank was raised (hitch reports)
extern std::atomic<u64> g_frame_count;    // the scheduler's frame count, for other threads
extern bool g_hitch_blanks;               // ZO2ZORI_HITCH is set
extern bool g_vif1_worker_wanted;         // the real-time threads start the VIF1 worker

inline constexpr i64 kBlankPeriodNs = 16683000;  // the timer's default blank period (host time)

// Adds an idle wait that began at `start` (monotonic ns) to the idle time, and to the timeline
// as an "idle" span.
void RecordIdle(u64 start);

}  // namespace zo2zori

// The run timeline: what every host thread did, in host time, written at the end of the run as a
// trace-event JSON file that trace viewers open, with a frame-pacing report on standard error.
// It is on only when ZO2ZORI_PROFILE names the file; otherwise every entry point returns at once.
// All times are steady-clock nanoseconds (Now()), not guest time.
#pragma once

#include <atomic>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori::timeline {

extern std::atomic<bool> g_on;

// Whether recording is on: from the first frame at or after ZO2ZORI_PROFILE_FROM until Finish.
inline bool On() { return g_on.load(std::memory_order_relaxed); }
// The steady clock in nanoseconds.
u64 Now();

// Names the calling thread's lane (made on first use); nothing without ZO2ZORI_PROFILE.
void NameThread(const char* name);
// A named stretch of time on the caller's lane. A span that follows the lane's last span of the
// same name pointer within 20 us extends it instead. Names are texts of static lifetime.
void Span(const char* name, u64 start, u64 end);
// A named point with a number on the caller's lane.
void Instant(const char* name, u64 time, u64 value);

// Once per vertical blank from the frame end: switches recording on (see above) and records it.
void Frame(u64 frame);
// The vertical-blank timer dropped a blank the EE had no time to take.
void BlankLost();
// The window's presentation: a picture due at `due` shown at `shown`, or dropped unshown.
void Presented(u64 due, u64 shown);
void Dropped(u64 due);

// Once, at the end of the run: writes the file and prints the frame-pacing report.
void Finish();

// Empty: there is no per-thread CPU summary to append to frame summaries.
std::string ThreadCpu();

namespace testing {
// Frame's recording of a blank, at a given time instead of now.
void FrameAt(u64 frame, u64 time);
}  // namespace testing

}  // namespace zo2zori::timeline

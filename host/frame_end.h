// The frame end: what the host does once per guest frame, and the run's settings for it.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Ends guest frame `frame` (the blank count after it advanced) for the host.
void FrameDone(u64 frame);

// The run's settings, stored before the first frame.
void SetFrameDumps(const std::string& folder, i32 every, i32 limit, u64 from);  // --frames
void SetGsTraceFrame(i64 frame);                                                  // -1: none
void SetGsDumpFrame(i64 frame);                                                   // -1: none
void SetUntilFrame(u64 frame);                                                    // 0: none
void SetFrameTimes(u32 interval);                                                 // 0: none
// Whether the run was stopped by the until frame.
bool UntilFrameReached();

}  // namespace zo2zori

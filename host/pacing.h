// Real-time pacing of the vertical blank, as the command line and the run set it.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// Vertical blanks come `factor` times faster until that frame (--fast-until).
void SetFastUntil(u64 frame, u32 factor);
// A virtual-time run switches to real time at that frame (--real-time-from).
void SetRealTimeFrom(u64 frame);
// The EE waits for each blank's real time before it runs the frame (--paced).
void SetPaced(bool on);

}  // namespace zo2zori

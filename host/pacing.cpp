// Real-time pacing. Stand-in until the vertical-blank timer and frame pacing are built: every
// switch that asks for them says it is not built, and the run goes on without it.
#include "host/pacing.h"

#include "host/host.h"

namespace zo2zori {

void SetFastUntil(u64, u32) {
  Note("fast until stand-in", "faster vertical blanks are not built yet: --fast-until has no effect");
}

void SetRealTimeFrom(u64) {
  Note("real time from stand-in", "switching to real time during a run is not built yet: --real-time-from has no effect");
}

void SetPaced(bool on) {
  if (on) Note("paced stand-in", "paced real time is not built yet: --paced has no effect");
}

}  // namespace zo2zori

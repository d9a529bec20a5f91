// Real-time pacing. The faster blanks of --fast-until wait for the vertical-blank timer, and say
// so; --paced and --real-time-from are carried out by the frame delivery (threads.cpp).
#include "host/pacing.h"

#include "host/host.h"
#include "host/threads.h"

namespace zo2zori {

void SetFastUntil(u64, u32) {
  Note("fast until stand-in", "faster vertical blanks are not built yet: --fast-until has no effect");
}

void SetRealTimeFrom(u64 frame) { g_real_time_from.store(frame); }

void SetPaced(bool on) { g_paced = on; }

}  // namespace zo2zori

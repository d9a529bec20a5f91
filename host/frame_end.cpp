// The frame end. Only the until-frame stop is built; frame dumps, GS traces and dumps, the
// frame-times line, captures and presenting are not, and a run that asks for one says so.
#include "host/frame_end.h"

#include "host/host.h"
#include "host/reset.h"
#include "host/threads.h"
#include "lifted/context.h"

namespace zo2zori {
namespace {

u64 g_until_frame = 0;
bool g_until_reached = false;

void ResetFrameEnd() {
  g_until_frame = 0;
  g_until_reached = false;
}

const testing::ResetHook kReset("frame end", 10, ResetFrameEnd);

void GiveUpBudget(lifted::Context& c) { lifted::ExchangeBudget(c, -1); }

}  // namespace

void FrameDone(u64 frame) {
  if (g_until_frame != 0 && frame >= g_until_frame && !g_until_reached) {
    // Guest code gives up the processor at its next budget check and the scheduler ends the run.
    g_until_reached = true;
    StopRequested()->fetch_or(1);
    ForEachContext(GiveUpBudget);
  }
}

void SetFrameDumps(const std::string& folder, i32, i32, u64) {
  Note("frames stand-in", "frame dumps are not built yet: nothing is written to " + folder);
}

void SetGsTraceFrame(i64 frame) {
  if (frame >= 0) Note("gs trace frame stand-in", "GS traces of a frame are not built yet: --gs-trace-frame traces nothing");
}

void SetGsDumpFrame(i64 frame) {
  if (frame >= 0) Note("gs dump frame stand-in", "GS memory dumps are not built yet: --gs-dump-frame writes nothing");
}

void SetUntilFrame(u64 frame) {
  g_until_frame = frame;
  g_until_reached = false;
}

void SetFrameTimes(u32 interval) {
  if (interval != 0) Note("frame times stand-in", "the frame-times line is not built yet: --frame-times prints nothing");
}

bool UntilFrameReached() { return g_until_reached; }

}  // namespace zo2zori

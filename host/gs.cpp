// The software GS. Stand-in until the GS is built: no thread runs, nothing is drawn, the report
// shows a GS that received nothing, and the replay tool ends at once with a non-zero status.
#include "host/gs.h"

#include <cstdio>

#include "host/host.h"

namespace zo2zori {

void StartGsThread() {}
void StopGsThread() {}

int GsReplay(const std::string&, const std::string&) {
  std::fputs("--gs-replay: the GS is not built yet: nothing to replay\n", stderr);
  return 2;
}

namespace gs {

void SetTrace(bool on) {
  if (on) Note("gs trace stand-in", "the GS is not built yet: --gs-trace traces nothing");
}

u64 Primitives() { return 0; }
u64 PixelsWritten() { return 0; }
void FinishJobs() {}

// What the GS prints when it received nothing.
std::string Summary() { return "GIF tags: PATH1 0, PATH2 0, PATH3 0; image 0 quadwords; register writes:"; }

}  // namespace gs
}  // namespace zo2zori

// The software GS, its thread and the GS stream replay tool, as the run uses them.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Starts the GS consumer thread (not with --gs-inline); stops and joins it after the run. The
// stop may throw Unimplemented.
void StartGsThread();
void StopGsThread();

// The --gs-replay tool: replays a recorded GS stream into folder; the process exit status.
int GsReplay(const std::string& record, const std::string& folder);

namespace gs {
// The GS trace switch (--gs-trace).
void SetTrace(bool on);
// The host report's counters: primitives drawn and pixels written so far.
u64 Primitives();
u64 PixelsWritten();
// Runs all queued rasteriser work, so that GS memory and the counters are current.
void FinishJobs();
// The GS statistics line of the host report.
std::string Summary();
}  // namespace gs

}  // namespace zo2zori

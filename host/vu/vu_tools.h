// The VU snapshot and recording files, the VU benchmark and the VU reports, as the run uses them.
#pragma once

#include <cstdio>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// --vu-snapshot: the open file, the first frame and how many snapshots are wanted.
void SetVuSnapshots(std::FILE* file, u64 from, u32 count);
// --vu-record: the file (open for appending) that receives the VU recordings.
void SetVuRecording(std::FILE* file);
// The --vu-bench tool: replays the snapshots in path `passes` times; the process exit status.
int VuBench(const std::string& path, int passes, bool fast);
// The host report's VU parts, printed by each (to standard error) or nothing.
void VuProfileReport();
void VuNativeReport();
void VifNativeReport();

}  // namespace zo2zori

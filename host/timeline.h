// The run timeline (a trace-event file named by ZO2ZORI_PROFILE), as the run uses it.
#pragma once

#include <string>

namespace zo2zori::timeline {

// Names the calling thread's lane.
void NameThread(const std::string& name);
// Writes the timeline file when one is being recorded.
void Finish();

}  // namespace zo2zori::timeline

// Profile sections and sampling, as the run configures and reports them.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Sampling from this frame on (--sample, --sample-from).
void SetSampleFrom(u64 frame);
// Which host thread sampling follows besides the EE thread (at most one).
void SetSampleGsThread(bool on);
void SetSampleVif1Thread(bool on);
void SetSampleRendererThread(bool on);

// The profile line of the host report: "time: %.1f s; GS drawing %.1f%%, ...".
std::string ProfileSummary();

}  // namespace zo2zori

// The GS-to-GPU bridge, as the run uses it.
#pragma once

#include <string>

namespace zo2zori {

enum GpuMode : int {
  kGpuShadow = 0,         // beside the software GS
  kGpuShadowTargets = 1,  // the same, with render targets as textures
  kGpuPrimary = 2,        // the full GPU renderer
};

// Starts the GPU renderer; on false, error says why and the run goes on with the software GS.
bool StartGpuRenderer(std::string* error, GpuMode mode, bool show);
// The GPU and shadow-comparison lines of the host report; empty when there is nothing to say.
std::string GpuShadowSummary();

}  // namespace zo2zori

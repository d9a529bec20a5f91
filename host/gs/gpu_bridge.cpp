// The GS-to-GPU bridge. Stand-in until the GPU renderer is built: it cannot start, and says why.
#include "host/gs/gpu_bridge.h"

namespace zo2zori {

bool StartGpuRenderer(std::string* error, GpuMode, bool) {
  *error = "the GPU renderer is not built yet";
  return false;
}

std::string GpuShadowSummary() { return {}; }

}  // namespace zo2zori

// The GS-to-GPU bridge. Stand-in until the GPU renderer is built: it cannot start, and says why.
#include "host/gs/gpu_bridge.h"

#include "gpu/gpu.h"
#include "gpu/gs_renderer.h"
#include "host/base/reset.h"

namespace zo2zori {

namespace testing {

GpuFactories& GpuFactoriesInUse() {
  static GpuFactories factories;
  return factories;
}

namespace {
const ResetHook kReset("gpu factories", 30, [] { GpuFactoriesInUse() = GpuFactories{}; });
}  // namespace

}  // namespace testing

bool StartGpuRenderer(std::string* error, GpuMode, bool) {
  *error = "the GPU renderer is not built yet";
  return false;
}

std::string GpuShadowSummary() { return {}; }

}  // namespace zo2zori

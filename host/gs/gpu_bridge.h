// The GS-to-GPU bridge, as the run uses it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ps2gpu {
class Gpu;
class GsRenderer;
}  // namespace ps2gpu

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

namespace testing {

// The test seam of StartGpuRenderer: while a member is set, the bridge makes its GPU device or
// its renderer with it instead of the GPU layer's factories (ps2gpu::CreateGpu,
// ps2gpu::CreateGsRenderer). Only the test support sets them (tests/support/gpu_doubles.h); the
// runtime's reset empties them.
struct GpuFactories {
  std::function<std::unique_ptr<ps2gpu::Gpu>(std::string* why)> gpu;
  std::function<std::unique_ptr<ps2gpu::GsRenderer>(ps2gpu::Gpu& gpu, std::string* why)> renderer;
};
GpuFactories& GpuFactoriesInUse();

}  // namespace testing
}  // namespace zo2zori

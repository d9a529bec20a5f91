// Stand-ins of GPU-layer functions that are not built yet (weak: the real definitions replace
// them). Each says plainly what is missing.
#include <string>

#include "gpu/device/gpu.h"
#include "gpu/renderer/gs_renderer.h"

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace ps2gpu {

// No Vulkan GS renderer yet: the factory says so (a Direct3D 11 device gets its own answer).
ZO2ZORI_STAND_IN std::unique_ptr<GsRenderer> CreateGsRenderer(Gpu& gpu, std::string* why) {
  if (gpu.api() == kGpuD3D11) return CreateD3D11GsRenderer(gpu, why);
  if (why != nullptr) *why = "the GPU renderer is not built yet";
  return nullptr;
}

}  // namespace ps2gpu

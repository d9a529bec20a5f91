// The Direct3D 11 factories: this build has no Direct3D 11, so both always fail with their text.
#include "gpu/device/gpu.h"
#include "gpu/renderer/gs_renderer.h"

namespace ps2gpu {

std::unique_ptr<Gpu> CreateD3D11Gpu(std::string* why) {
  if (why != nullptr) *why = "no Direct3D 11 in this build";
  return nullptr;
}

std::unique_ptr<GsRenderer> CreateD3D11GsRenderer(Gpu&, std::string* why) {
  if (why != nullptr) *why = "no Direct3D 11 GS renderer in this build";
  return nullptr;
}

}  // namespace ps2gpu

// Stand-ins of GPU-layer functions that are not built yet (weak: the real definitions replace
// them). Each says plainly what is missing.
#include <mutex>
#include <string>

#include "gpu/gpu.h"
#include "gpu/gs_renderer.h"

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace ps2gpu {

// No Vulkan GS renderer yet: the factory says so (a Direct3D 11 device gets its own answer).
ZO2ZORI_STAND_IN std::unique_ptr<GsRenderer> CreateGsRenderer(Gpu& gpu, std::string* why) {
  if (gpu.api() == kGpuD3D11) return CreateD3D11GsRenderer(gpu, why);
  if (why != nullptr) *why = "the GPU renderer is not built yet";
  return nullptr;
}

// The pipeline settings the bridge hands the GPU layer, kept for whoever reads them until the
// renderer's pipeline cache exists.
namespace {
std::mutex g_stand_in_mutex;
std::string g_pipeline_cache_dir;
}  // namespace
ZO2ZORI_STAND_IN void SetPipelineHints(const u32*, std::size_t) {}
ZO2ZORI_STAND_IN void SetPipelineCacheDir(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_stand_in_mutex);
  g_pipeline_cache_dir = folder;
}
ZO2ZORI_STAND_IN std::string PipelineCacheDir() {
  std::lock_guard<std::mutex> lock(g_stand_in_mutex);
  return g_pipeline_cache_dir;
}

}  // namespace ps2gpu

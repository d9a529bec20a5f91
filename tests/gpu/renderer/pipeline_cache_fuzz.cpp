// libFuzzer target: any bytes as the renderer's three pipeline cache files in its cache folder
// (gpu_pipeline_cache.bin, handed to the driver when its header is this device's;
// gpu_pipelines.txt and gpu_pipelines_baked.txt, the keys the warm-up compiles), read by a new
// renderer's start on Mesa's lavapipe (the test's VK_ICD_FILENAMES), whose warm-up then runs to
// its end. Input: a flags byte (bit 0: the cache file's header is made this device's, so that
// its damaged body reaches the driver, as a file of an earlier run would), the 16-bit
// little-endian sizes of the first two files, then the three files. Every outcome is fine (a
// renderer, warmed or not) except a crash, a hang, a leak or a sanitizer report.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/gs_renderer.h"
#include "tests/support/fuzz_folder.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

struct Device {
  std::unique_ptr<ps2gpu::Gpu> gpu;
  VkPhysicalDeviceProperties properties{};
  std::string folder;
};

Device& TheDevice() {
  static Device* device = [] {
    auto* d = new Device;  // lives to the end of the process, as the program's device does
    std::string why;
    d->gpu = ps2gpu::CreateGpu(&why);
    auto* vulkan = dynamic_cast<ps2gpu::VulkanGpu*>(d->gpu.get());
    if (vulkan == nullptr) {
      std::fprintf(stderr, "pipeline-cache-fuzz: no Vulkan device (%s)\n", why.c_str());
      std::abort();
    }
    vkGetPhysicalDeviceProperties(vulkan->physical_device, &d->properties);
    d->folder = zo2zori::testing::MakeFuzzFolder("zo2zori-pipeline-cache-fuzz");
    ps2gpu::SetPipelineCacheDir(d->folder);
    return d;
  }();
  return *device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Device& device = TheDevice();
  if (size < 5) return 0;
  const uint8_t flags = data[0];
  const size_t rest = size - 5;
  const size_t bin = std::min<size_t>(data[1] | data[2] << 8, rest);
  const size_t keys = std::min<size_t>(data[3] | data[4] << 8, rest - bin);
  std::vector<uint8_t> cache(data + 5, data + 5 + bin);
  if ((flags & 1) != 0 && cache.size() >= 32) {
    const u32 header[4] = {32, VK_PIPELINE_CACHE_HEADER_VERSION_ONE, device.properties.vendorID,
                           device.properties.deviceID};
    std::memcpy(cache.data(), header, sizeof header);
    std::memcpy(cache.data() + 16, device.properties.pipelineCacheUUID, VK_UUID_SIZE);
  }
  WriteFile(device.folder + "/gpu_pipeline_cache.bin", cache.data(), cache.size());
  WriteFile(device.folder + "/gpu_pipelines.txt", data + 5 + bin, keys);
  WriteFile(device.folder + "/gpu_pipelines_baked.txt", data + 5 + bin + keys, rest - bin - keys);
  std::string why;
  std::unique_ptr<ps2gpu::GsRenderer> renderer = ps2gpu::CreateGsRenderer(*device.gpu, &why);
  if (renderer == nullptr) {
    std::fprintf(stderr, "pipeline-cache-fuzz: no renderer (%s)\n", why.c_str());
    std::abort();
  }
  u64 made = 0, total = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (ps2gpu::PipelineWarmProgress(&made, &total) && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 0;
}

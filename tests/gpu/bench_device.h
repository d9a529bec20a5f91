// The one stand-alone GPU device of a GPU benchmark program, made on first use (no validation:
// the figures are the driver's own), and the skip of a benchmark without one.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gpu/vulkan_gpu.h"

namespace ps2gpu::testing {

struct BenchDevice {
  std::unique_ptr<Gpu> owned;
  VulkanGpu* gpu = nullptr;
  std::string why;
  BenchDevice() {
    owned = CreateGpu(&why);
    gpu = dynamic_cast<VulkanGpu*>(owned.get());
  }
};

// The program's device, or null after skipping the benchmark with the reason.
inline VulkanGpu* BenchGpu(benchmark::State& state) {
  static BenchDevice device;
  if (device.gpu == nullptr) state.SkipWithError(("no Vulkan device: " + device.why).c_str());
  return device.gpu;
}

}  // namespace ps2gpu::testing

// The one stand-alone GPU device of a GPU benchmark program, made on first use (no validation:
// the figures are the driver's own), the skip of a benchmark without one, and a renderer on it.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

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

// A renderer made through CreateGsRenderer (Init run); null after skipping the benchmark.
inline std::unique_ptr<GsRenderer> BenchRenderer(benchmark::State& state, VulkanGsRenderer** r) {
  VulkanGpu* gpu = BenchGpu(state);
  if (gpu == nullptr) return nullptr;
  std::string error;
  std::unique_ptr<GsRenderer> made = CreateGsRenderer(*gpu, &error);
  *r = dynamic_cast<VulkanGsRenderer*>(made.get());
  if (*r == nullptr) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return made;
}

}  // namespace ps2gpu::testing

// The harness of the tests that run on a real Vulkan driver (Mesa's lavapipe in CI) with the
// Khronos validation layer and its synchronisation validation on.
//
//   class MyTest : public ps2gpu::testing::GpuTest {};
//   TEST_F(MyTest, Something) { ps2gpu::VulkanGpu& gpu = Gpu(); ... }
//
// GpuTest::SetUp switches validation on from the environment when the caller has not (so a test
// program run by hand validates too), makes a stand-alone device, and proves once per process
// that the layer is loaded with synchronisation validation by planting a hazard and seeing it
// reported. Without a driver the test is skipped with the reason; under CI=true or
// ZO2ZORI_REQUIRE_FIXTURES=1 it fails instead. TearDown destroys the device and fails the test
// on any "[vulkan] error" line written since SetUp.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu::testing {

// Sets VK_INSTANCE_LAYERS, VK_LAYER_ENABLES and ZO2ZORI_VK_LABELS for validation unless set.
void UseValidation();
// Whether a missing driver fails the test rather than skipping it.
bool DriverRequired();
// Plants a write-after-write hazard on the device (recorded, never submitted): true when the
// messenger reported it as an error.
bool PlantedHazardReported(VulkanGpu& gpu);

class GpuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The fixture's device (made by SetUp).
  VulkanGpu& Gpu() { return *gpu_; }
  // Destroys the fixture's device early (a test that rebuilds devices).
  void DropGpu() { gpu_.reset(); }
  // A further stand-alone device, or a failed assertion (call through ASSERT_NO_FATAL_FAILURE).
  std::unique_ptr<VulkanGpu> MakeGpu();

  // The validation errors written since SetUp.
  u64 NewErrors() const;
  // A test that plants errors on purpose lets that many go.
  void ForgiveErrors(u64 count) { errors_ += count; }

 private:
  std::unique_ptr<VulkanGpu> gpu_;
  u64 errors_ = 0;
};

// Holds the GPU back: work recorded after Hold waits on a host-set event until Open. The gate
// must outlive the work that waits on it (drain the device before it goes).
class GpuGate {
 public:
  explicit GpuGate(VulkanGpu& gpu);
  ~GpuGate();  // opens the gate first
  GpuGate(const GpuGate&) = delete;
  GpuGate& operator=(const GpuGate&) = delete;

  void Hold(VkCommandBuffer cmd);
  void Open();

 private:
  VkDevice device_;
  VkEvent event_ = VK_NULL_HANDLE;
};

// Sets (or, with null, unsets) an environment variable for the object's life: the device
// selection's switches are read when a device is made.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Replaces one of the loader's function pointers (volk's globals) for the object's life.
template <typename Pointer>
class ScopedFunction {
 public:
  ScopedFunction(Pointer& slot, Pointer replacement) : slot_(slot), saved_(slot) { slot_ = replacement; }
  ~ScopedFunction() { slot_ = saved_; }
  ScopedFunction(const ScopedFunction&) = delete;
  ScopedFunction& operator=(const ScopedFunction&) = delete;
  Pointer original() const { return saved_; }

 private:
  Pointer& slot_;
  Pointer saved_;
};

}  // namespace ps2gpu::testing

// The Vulkan test harness: validation from the environment, the device per test, the planted
// hazard that proves the layer works, and the GPU gate (see vulkan_harness.h).
#include "tests/support/vulkan_harness.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"

namespace ps2gpu::testing {

namespace {

constexpr const char* kLayer = "VK_LAYER_KHRONOS_validation";

bool LayerListed() {
  u32 count = 0;
  if (vkEnumerateInstanceLayerProperties == nullptr ||
      vkEnumerateInstanceLayerProperties(&count, nullptr) != VK_SUCCESS) {
    return false;
  }
  std::vector<VkLayerProperties> layers(count);
  if (vkEnumerateInstanceLayerProperties(&count, layers.data()) < 0) return false;
  for (u32 i = 0; i < count; ++i) {
    if (std::strcmp(layers[i].layerName, kLayer) == 0) return true;
  }
  return false;
}

bool EnvHas(const char* name, const char* part) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strstr(value, part) != nullptr;
}

}  // namespace

// Two fills of one buffer without a barrier: synchronisation validation reports the
// write-after-write hazard while the buffer is recorded (nothing is submitted).
bool PlantedHazardReported(VulkanGpu& gpu) {
  VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  info.size = 256;
  info.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  VkBuffer buffer = VK_NULL_HANDLE;
  if (vkCreateBuffer(gpu.device, &info, nullptr, &buffer) != VK_SUCCESS) return false;
  VkMemoryRequirements req{};
  vkGetBufferMemoryRequirements(gpu.device, buffer, &req);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = gpu.FindMemory(req.memoryTypeBits, 0);
  VkDeviceMemory memory = VK_NULL_HANDLE;
  vkAllocateMemory(gpu.device, &alloc, nullptr, &memory);
  vkBindBufferMemory(gpu.device, buffer, memory, 0);
  VkCommandBufferAllocateInfo cb_info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  cb_info.commandPool = gpu.command_pool;
  cb_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  cb_info.commandBufferCount = 1;
  VkCommandBuffer cb = VK_NULL_HANDLE;
  vkAllocateCommandBuffers(gpu.device, &cb_info, &cb);
  const u64 before = VkDebugErrors();
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  vkBeginCommandBuffer(cb, &begin);
  vkCmdFillBuffer(cb, buffer, 0, 256, 1);
  vkCmdFillBuffer(cb, buffer, 0, 256, 2);
  vkEndCommandBuffer(cb);
  const bool reported = VkDebugErrors() > before;
  vkFreeCommandBuffers(gpu.device, gpu.command_pool, 1, &cb);
  vkDestroyBuffer(gpu.device, buffer, nullptr);
  vkFreeMemory(gpu.device, memory, nullptr);
  return reported;
}

namespace {

// The "library_path" of a loader manifest (an ICD's or a layer's JSON file), or empty.
std::string ManifestLibrary(const std::string& manifest) {
  std::ifstream in(manifest);
  std::stringstream text;
  text << in.rdbuf();
  const std::string json = text.str();
  const size_t key = json.find("\"library_path\"");
  if (key == std::string::npos) return "";
  const size_t open = json.find('"', json.find(':', key) + 1);
  const size_t close = open == std::string::npos ? open : json.find('"', open + 1);
  return close == std::string::npos ? "" : json.substr(open + 1, close - open - 1);
}

// The loader unloads the driver and the layer with the instance; kept loaded, their leaks are
// still theirs by name when LeakSanitizer reports at exit (and the suppressions below apply).
void KeepLoaded(const std::string& library) {
  if (!library.empty()) dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace

void UseValidation() {
#ifdef ZO2ZORI_LAVAPIPE_ICD
  if (std::getenv("VK_ICD_FILENAMES") == nullptr && std::getenv("VK_DRIVER_FILES") == nullptr) {
    setenv("VK_ICD_FILENAMES", ZO2ZORI_LAVAPIPE_ICD, 0);
  }
#endif
  setenv("VK_INSTANCE_LAYERS", kLayer, 0);
  setenv("VK_LAYER_ENABLES", "VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT", 0);
  setenv("ZO2ZORI_VK_LABELS", "1", 0);
  static const bool kept = [] {
    if (const char* icd = std::getenv("VK_ICD_FILENAMES")) {
      const std::string first(icd, std::strcspn(icd, ":"));
      KeepLoaded(ManifestLibrary(first));
    }
    KeepLoaded("libVkLayer_khronos_validation.so");
    return true;
  }();
  (void)kept;
}

bool DriverRequired() { return zo2zori::testing::FixturesRequired(); }

std::unique_ptr<VulkanGpu> GpuTest::MakeGpu() {
  auto gpu = std::make_unique<VulkanGpu>();
  std::string why;
  if (!gpu->Init(&why)) {
    ADD_FAILURE() << "no Vulkan device: " << why;
    return nullptr;
  }
  return gpu;
}

void GpuTest::SetUp() {
  UseValidation();
  DeviceMadeAgain();
  g_fence_timeout_ns.store(kFenceTimeoutNs);
  SetGpuWaitObserver(nullptr);

  auto gpu = std::make_unique<VulkanGpu>();
  std::string why;
  if (!gpu->Init(&why)) {
    if (DriverRequired()) GTEST_FAIL() << "no Vulkan device: " << why << " (a driver is required under CI)";
    GTEST_SKIP() << "no Vulkan device: " << why;
  }
  ASSERT_TRUE(LayerListed()) << kLayer << " is not installed (vulkan-validationlayers)";
  ASSERT_TRUE(EnvHas("VK_INSTANCE_LAYERS", kLayer)) << "VK_INSTANCE_LAYERS does not name " << kLayer;
  ASSERT_TRUE(EnvHas("VK_LAYER_ENABLES", "SYNCHRONIZATION_VALIDATION"))
      << "VK_LAYER_ENABLES does not turn on synchronisation validation";
  ASSERT_TRUE(g_vk_labels) << "no messenger: ZO2ZORI_VK_LABELS is not 1";
  static bool proven = false;
  if (!proven) {
    bool reported;
    {
      zo2zori::testing::OutputCapture quiet;  // the planted hazard's lines are expected
      reported = PlantedHazardReported(*gpu);
    }
    ASSERT_TRUE(reported) << "a planted write-after-write hazard was not reported: the validation layer is not "
                             "loaded or synchronisation validation is off";
    proven = true;
  }
  gpu_ = std::move(gpu);
  errors_ = VkDebugErrors();
}

void GpuTest::TearDown() {
  gpu_.reset();
  g_fence_timeout_ns.store(kFenceTimeoutNs);
  SetGpuWaitObserver(nullptr);
  DeviceMadeAgain();
  EXPECT_EQ(NewErrors(), 0u) << "the validation layer reported errors (the [vulkan] error lines above)";
}

u64 GpuTest::NewErrors() const { return VkDebugErrors() - errors_; }

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    setenv(name_, saved_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

GpuGate::GpuGate(VulkanGpu& gpu) : device_(gpu.device) {
  VkEventCreateInfo info{VK_STRUCTURE_TYPE_EVENT_CREATE_INFO};
  vkCreateEvent(device_, &info, nullptr, &event_);
}

GpuGate::~GpuGate() {
  Open();
  vkDestroyEvent(device_, event_, nullptr);
}

void GpuGate::Hold(VkCommandBuffer cmd) {
  VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  barrier.srcAccessMask = VK_ACCESS_HOST_WRITE_BIT;
  barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
  vkCmdWaitEvents(cmd, 1, &event_, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 1, &barrier, 0,
                  nullptr, 0, nullptr);
}

void GpuGate::Open() { vkSetEvent(device_, event_); }

}  // namespace ps2gpu::testing

// Leaks that LeakSanitizer finds inside the Vulkan driver (Mesa's lavapipe and its LLVM), the
// loader and the validation layer are none of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvulkan_lvp.so\nleak:libLLVM\nleak:libvulkan.so\nleak:libVkLayer_khronos_validation.so\n";
}

// Races that ThreadSanitizer sees between lavapipe's own threads (its queue and rasteriser
// threads synchronise through code built without the sanitizer) are none of ours either.
extern "C" const char* __tsan_default_suppressions() { return "race:libvulkan_lvp.so\n"; }

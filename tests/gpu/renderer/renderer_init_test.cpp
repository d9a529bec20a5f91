// Renderer creation on the driver: CreateGsRenderer along every path and state mode with a
// teardown that leaves nothing behind, each Init failure text when its object fails, the
// pipeline cache file checked before the driver sees it, the samplers, and what a renderer whose
// later parts are missing answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "gpu/shaders.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuTest;
using testing::ScopedEnv;
using testing::ScopedFunction;
using zo2zori::testing::OutputCapture;


// ---- fault injection: the n-th call of an entry point fails ----

int g_fail_at = -1;  // counts down; the call that brings it to 0 fails
// Each call spends one count and tells whether it is the one to fail. Starting from 2, the first
// two calls return false and leave 1 and then 0; the third finds 0, returns true and leaves -1. At
// -1 the first test stops the decrement, so later calls pass, and a test can read -1 as proof that
// the failure happened.
template <typename Result>
bool FailNow() {
  return g_fail_at >= 0 && g_fail_at-- == 0;
}

// The real entry points are kept beside their wrappers and filled in SetUp. A wrapper has to
// forward through the saved pointer: while it is installed, the global Vulkan name leads back to
// the wrapper itself.
PFN_vkCreateRenderPass g_create_render_pass;
VKAPI_ATTR VkResult VKAPI_CALL FailRenderPass(VkDevice d, const VkRenderPassCreateInfo* i,
                                              const VkAllocationCallbacks* a, VkRenderPass* p) {
  if (FailNow<VkResult>()) return VK_ERROR_OUT_OF_HOST_MEMORY;
  return g_create_render_pass(d, i, a, p);
}
PFN_vkCreateShaderModule g_create_module;
VKAPI_ATTR VkResult VKAPI_CALL FailModule(VkDevice d, const VkShaderModuleCreateInfo* i, const VkAllocationCallbacks* a,
                                          VkShaderModule* m) {
  if (FailNow<VkResult>()) return VK_ERROR_OUT_OF_HOST_MEMORY;
  return g_create_module(d, i, a, m);
}
PFN_vkCreateGraphicsPipelines g_create_pipelines;
VKAPI_ATTR VkResult VKAPI_CALL FailPipelines(VkDevice d, VkPipelineCache c, u32 n,
                                             const VkGraphicsPipelineCreateInfo* i, const VkAllocationCallbacks* a,
                                             VkPipeline* p) {
  if (FailNow<VkResult>()) {
    // A failed batch must leave no handle that looks usable, so all n outputs are nulled, as a
    // driver does for the pipelines it could not make.
    for (u32 k = 0; k < n; ++k) p[k] = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_HOST_MEMORY;
  }
  return g_create_pipelines(d, c, n, i, a, p);
}
PFN_vkCreatePipelineLayout g_create_layout;
VKAPI_ATTR VkResult VKAPI_CALL FailLayout(VkDevice d, const VkPipelineLayoutCreateInfo* i,
                                          const VkAllocationCallbacks* a, VkPipelineLayout* l) {
  if (FailNow<VkResult>()) return VK_ERROR_OUT_OF_HOST_MEMORY;
  return g_create_layout(d, i, a, l);
}
PFN_vkCreateImage g_create_image;
VKAPI_ATTR VkResult VKAPI_CALL FailImage(VkDevice d, const VkImageCreateInfo* i, const VkAllocationCallbacks* a,
                                         VkImage* image) {
  if (FailNow<VkResult>()) return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  return g_create_image(d, i, a, image);
}
// The module of one built-in shader fails (and marks the failure reached); other calls pass.
const char* g_fail_module = nullptr;
// The shader is recognised by the address of its code, not by its contents, so this works only
// while the renderer passes the words of the built-in table directly. A name that FindShader does
// not know lets every module through, and g_fail_at then stays at 0, which the test reports as a
// failure that was not reached.
VKAPI_ATTR VkResult VKAPI_CALL FailNamedModule(VkDevice d, const VkShaderModuleCreateInfo* i,
                                               const VkAllocationCallbacks* a, VkShaderModule* m) {
  const ShaderCode* code = g_fail_module != nullptr ? FindShader(g_fail_module) : nullptr;
  if (code != nullptr && i->pCode == code->words) {
    // Here g_fail_at is only a marker and counts nothing. The match goes by g_fail_module, so the
    // same shader fails again if it is asked for again.
    g_fail_at = -1;
    return VK_ERROR_OUT_OF_HOST_MEMORY;
  }
  return g_create_module(d, i, a, m);
}
// The CLUT's device buffer (the only one of 1 KiB) fails.
PFN_vkCreateBuffer g_create_buffer;
VKAPI_ATTR VkResult VKAPI_CALL FailClutBuffer(VkDevice d, const VkBufferCreateInfo* i, const VkAllocationCallbacks* a,
                                              VkBuffer* b) {
  // The size picks the buffer and g_fail_at == 0 arms the failure, so buffers of other sizes pass
  // without using up the count. Setting -1 below makes it fail once only.
  if (i->size == 1024 && g_fail_at == 0) {
    g_fail_at = -1;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  return g_create_buffer(d, i, a, b);
}
PFN_vkAllocateDescriptorSets g_allocate_sets;
VKAPI_ATTR VkResult VKAPI_CALL FailSets(VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* s) {
  if (FailNow<VkResult>()) return VK_ERROR_OUT_OF_POOL_MEMORY;
  return g_allocate_sets(d, i, s);
}
// The initial data the driver was handed for a pipeline cache.
std::vector<u64> g_cache_data_sizes;
PFN_vkCreatePipelineCache g_create_cache;
VKAPI_ATTR VkResult VKAPI_CALL SeeCache(VkDevice d, const VkPipelineCacheCreateInfo* i, const VkAllocationCallbacks* a,
                                        VkPipelineCache* c) {
  // The size is noted before the call is forwarded, and the driver still makes a real cache, so
  // Init runs on as usual while the test learns how many bytes were handed over. Zero means that
  // the cache started empty.
  g_cache_data_sizes.push_back(i->initialDataSize);
  return g_create_cache(d, i, a, c);
}

// The wrappers work on globals, so the fixture puts the counter, the saved entry points and the
// recorded sizes into a known state before each test.
class RendererInitTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    g_fail_at = -1;
    // The pointers are read while no wrapper is installed. Read later, after a ScopedFunction took
    // a slot, they would hold the wrapper and forwarding would never end.
    g_create_render_pass = vkCreateRenderPass;
    g_create_module = vkCreateShaderModule;
    g_create_pipelines = vkCreateGraphicsPipelines;
    g_create_layout = vkCreatePipelineLayout;
    g_create_image = vkCreateImage;
    g_create_buffer = vkCreateBuffer;
    g_allocate_sets = vkAllocateDescriptorSets;
    g_create_cache = vkCreatePipelineCache;
    g_cache_data_sizes.clear();
  }
  void TearDown() override {
    // The folder is a setting outside the fixture. Without this, the test folder chosen by one
    // test would still be in force for the next.
    SetPipelineCacheDir("");
    GpuTest::TearDown();
  }
  // Uses the fixture's own device. Tests that change the environment make a device themselves and
  // call CreateGsRenderer directly.
  std::unique_ptr<GsRenderer> Make(std::string* error) { return CreateGsRenderer(Gpu(), error); }
};

// Runs the six combinations of the two variables, each with a fresh device, and checks three
// stages: what creation reports, which objects the renderer holds, and what is left after it is
// gone.
TEST_F(RendererInitTest, EveryPathAndStateModeMakesARendererAndItsTeardownLeavesNothing) {
  DropGpu();
  const struct {
    const char* legacy;
    const char* baked;
  } rows[] = {{nullptr, nullptr}, {nullptr, "1"}, {"1", nullptr}, {"1", "1"}, {"2", nullptr}, {"2", "1"}};
  for (const auto& row : rows) {
    // Both variables are set before MakeGpu, and they stay set until the row ends, so the device
    // and the renderer are made under the same settings.
    ScopedEnv legacy("ZO2ZORI_VK_LEGACY", row.legacy);
    ScopedEnv baked("ZO2ZORI_VK_BAKED", row.baked);
    std::unique_ptr<VulkanGpu> gpu = MakeGpu();
    ASSERT_NE(gpu, nullptr);
    SCOPED_TRACE(gpu->Describe());
    // A text that is no real message shows whether success writes to the error string; an empty
    // start could not tell "not written" from "cleared".
    std::string error = "untouched";
    std::string printed;
    std::unique_ptr<GsRenderer> renderer;
    {
      // The capture ends with this block, before the checks, so that what a failing check prints
      // is not swallowed with the renderer's own output.
      OutputCapture errors;
      renderer = CreateGsRenderer(*gpu, &error);
      printed = errors.Text();
    }
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(error, "untouched");
    // The expectation follows the path the device really took, not the one the row asked for,
    // because the driver has a say in which path is possible.
    const bool passes = g_vk_path == VkPath::Vulkan11Passes;
    EXPECT_EQ(printed, passes ? "[ps2gpu] drawing with render passes (Vulkan 1.2 without dynamic rendering)\n" : "");
    auto* vulkan = dynamic_cast<VulkanGsRenderer*>(renderer.get());
    ASSERT_NE(vulkan, nullptr);
    EXPECT_EQ(vulkan->depth_pass != VK_NULL_HANDLE, passes);
    EXPECT_EQ(vulkan->colour_depth_pass != VK_NULL_HANDLE, passes);
    EXPECT_NE(vulkan->pipeline_cache, VK_NULL_HANDLE);
    EXPECT_NE(vulkan->date_pipeline, VK_NULL_HANDLE);
    EXPECT_NE(vulkan->blank.image.view, VK_NULL_HANDLE);
    // The first pipeline: key 0, baked with states 0 when states are in pipelines.
    if (g_vk_baked_states) {
      // The two maps exclude each other: the pipeline made during Init lands in the one that fits
      // the state mode, and the other one stays empty.
      EXPECT_EQ(vulkan->baked_pipelines.count(BakedKey(0, 0)), 1u);
      EXPECT_TRUE(vulkan->made_pipelines.empty());
    } else {
      EXPECT_EQ(vulkan->made_pipelines.count(0), 1u);
      EXPECT_TRUE(vulkan->baked_pipelines.empty());
    }
    EXPECT_TRUE(static_cast<bool>(gpu->hook));
    // These globals must describe the device in use. Since each row makes a new device, values
    // left from an earlier one would show here.
    EXPECT_EQ(g_dual_source_blend, gpu->dual_source_blend);
    EXPECT_EQ(g_masks_in_shader, !gpu->logic_op);
    for (VkSampler s : vulkan->samplers) EXPECT_NE(s, VK_NULL_HANDLE);
    for (VkSampler s : vulkan->mip_samplers) EXPECT_NE(s, VK_NULL_HANDLE);
    // The renderer goes first because it was made on this device. The hook is checked in between,
    // while the device still exists: it was set during creation and must not outlive the renderer
    // it serves.
    renderer.reset();
    EXPECT_FALSE(static_cast<bool>(gpu->hook));
    gpu.reset();  // the layer reports every object left behind here
  }
}

// Every row breaks one step of Init and expects its text. The number in g_fail_at is how many
// calls of that entry point succeed first: FailModule with 2 lets two modules load and fails the
// third, and FailPipelines with 1 lets the first pipeline through and fails the DATE one. A change
// in the order or number of objects Init makes therefore shifts these numbers.
TEST_F(RendererInitTest, EachInitFailureHasItsText) {
  struct Row {
    const char* what;
    std::function<void()> arm;  // installs the failing entry point
    const char* message;
    // Set for rows that fail vkCreateRenderPass. On the other paths that call is not expected, so
    // the row's count would never be spent.
    bool passes_only;
  };
  // Empty until a row's arm() emplaces one, which swaps the wrapper in; reset() puts the old entry
  // point back. They live outside the loops because the lambdas in the table hold references to
  // them.
  std::optional<ScopedFunction<PFN_vkCreateRenderPass>> pass;
  std::optional<ScopedFunction<PFN_vkCreateShaderModule>> module;
  std::optional<ScopedFunction<PFN_vkCreateGraphicsPipelines>> pipelines;
  std::optional<ScopedFunction<PFN_vkCreatePipelineLayout>> layout;
  std::optional<ScopedFunction<PFN_vkCreateImage>> image;
  std::optional<ScopedFunction<PFN_vkCreateBuffer>> buffer;
  std::optional<ScopedFunction<PFN_vkAllocateDescriptorSets>> sets;
  // Arms a failure by shader name instead of by count, so these rows do not depend on how many
  // modules are loaded before the one they mean.
  const auto named = [&](const char* name) {
    module.emplace(vkCreateShaderModule, FailNamedModule);
    g_fail_module = name;
    g_fail_at = 0;
  };
  // clang-format off
  const Row rows[] = {
      {"the GS vertex shader", [&] { module.emplace(vkCreateShaderModule, FailModule); g_fail_at = 0; },
       "the GS shaders did not load", false},
      {"a GS fragment shader", [&] { module.emplace(vkCreateShaderModule, FailModule); g_fail_at = 2; },
       "the GS shaders did not load", false},
      {"the first pipeline", [&] { pipelines.emplace(vkCreateGraphicsPipelines, FailPipelines); g_fail_at = 0; },
       "vkCreateGraphicsPipelines failed", false},
      {"the DATE pipeline", [&] { pipelines.emplace(vkCreateGraphicsPipelines, FailPipelines); g_fail_at = 1; },
       "vkCreateGraphicsPipelines failed", false},
      {"the DATE shaders", [&] { module.emplace(vkCreateShaderModule, FailModule); g_fail_at = 4; },
       "vkCreateGraphicsPipelines failed", false},
      // Without the draw pipeline layout no pipeline is made (no null layout reaches Vulkan).
      {"the draw pipeline layout", [&] { layout.emplace(vkCreatePipelineLayout, FailLayout); g_fail_at = 0; },
       "vkCreateGraphicsPipelines failed", false},
      {"the blank texture", [&] { image.emplace(vkCreateImage, FailImage); g_fail_at = 0; },
       "no image for the blank texture", false},
      {"the depth-only render pass", [&] { pass.emplace(vkCreateRenderPass, FailRenderPass); g_fail_at = 0; },
       "vkCreateRenderPass failed", true},
      {"the colour-and-depth render pass", [&] { pass.emplace(vkCreateRenderPass, FailRenderPass); g_fail_at = 1; },
       "vkCreateRenderPass failed", true},
      {"the CLUT's device buffer", [&] { buffer.emplace(vkCreateBuffer, FailClutBuffer); g_fail_at = 0; },
       "no GPU memory for GS local memory", false},
      // The device's fma check (before the mirror's steps) takes the first set of Init.
      {"the CLUT set", [&] { sets.emplace(vkAllocateDescriptorSets, FailSets); g_fail_at = 1; },
       "no descriptor set for the CLUT", false},
      {"the GS-memory set", [&] { sets.emplace(vkAllocateDescriptorSets, FailSets); g_fail_at = 2; },
       "no descriptor set for GS local memory", false},
      {"the swizzle shader", [&] { named("swizzle_comp"); }, "the swizzle shader did not load", false},
      {"the swizzle shader of images", [&] { named("swizzle_image_comp"); },
       "the swizzle shader (images) did not load", false},
      {"the depth swizzle shader", [&] { named("swizzle_depth_comp"); }, "the depth buffer shaders did not load",
       false},
      {"the depth load shader", [&] { named("depth_load_frag"); }, "the depth buffer shaders did not load", false},
      {"the memory patch shader", [&] { named("patch_comp"); }, "the memory patch shader did not load", false},
      {"the texture decode shader", [&] { named("decode_comp"); }, "the texture decode shader did not load", false},
  };
  // clang-format on
  for (const char* legacy : {static_cast<const char*>(nullptr), "2"}) {
    ScopedEnv forced("ZO2ZORI_VK_LEGACY", legacy);
    DropGpu();
    // One device serves all rows of a path, so each failed Init must also leave it fit for the
    // next attempt.
    std::unique_ptr<VulkanGpu> gpu = MakeGpu();
    ASSERT_NE(gpu, nullptr);
    const bool passes = g_vk_path == VkPath::Vulkan11Passes;
    for (const Row& row : rows) {
      if (row.passes_only && !passes) continue;
      SCOPED_TRACE(std::string(row.what) + " on " + gpu->Describe());
      row.arm();
      std::string error;
      std::unique_ptr<GsRenderer> renderer;
      {
        OutputCapture quiet;
        renderer = CreateGsRenderer(*gpu, &error);
      }
      EXPECT_EQ(renderer, nullptr);
      EXPECT_EQ(error, row.message);
      // The message alone is not enough, since several steps share a text. A count still at 0 or
      // above means that Init ended before the chosen call was made: with 2 set and only one
      // descriptor set allocated, 1 would remain.
      EXPECT_EQ(g_fail_at, -1) << "the failure was not reached";
      // All wrappers come off before the next row. A FailModule left installed would spend the
      // count meant for another entry point: the 0 of the first pipeline row would fail a shader
      // module instead.
      pass.reset();
      module.reset();
      pipelines.reset();
      layout.reset();
      image.reset();
      buffer.reset();
      sets.reset();
      g_fail_module = nullptr;
      g_fail_at = -1;
      // An Init that stops halfway has to take its hook off the device as well, because the device
      // lives on while the renderer does not.
      EXPECT_FALSE(static_cast<bool>(gpu->hook));
    }
    // Nothing failing: a renderer again, and no error pointer needed.
    EXPECT_NE(CreateGsRenderer(*gpu, nullptr), nullptr);
  }
}

TEST_F(RendererInitTest, OtherDevicesGetTheirOwnAnswers) {
  // A device that is no VulkanGpu but can claim any kind. Claiming kGpuVulkan shows that creation
  // does not rely on api() alone before it treats the object as a Vulkan device.
  class NotVulkan : public ps2gpu::Gpu {
   public:
    explicit NotVulkan(int kind) : kind_(kind) {}
    std::string Describe() const override { return "none"; }
    int api() const override { return kind_; }

   private:
    int kind_;
  };
  std::string error;
  NotVulkan d3d11(kGpuD3D11), other(kGpuVulkan);
  EXPECT_EQ(CreateGsRenderer(d3d11, &error), nullptr);
  EXPECT_EQ(error, "no Direct3D 11 GS renderer in this build");
  EXPECT_EQ(CreateGsRenderer(other, &error), nullptr);
  EXPECT_EQ(error, "the GPU device is not a Vulkan device");
}

// ---- the pipeline cache file ----

std::vector<u8> CacheHeader(const VkPhysicalDeviceProperties& p) {
  // The header is 32 bytes: four u32 words in bytes 0 to 15, then the 16-byte cache UUID in bytes
  // 16 to 31. The first word is the header's own length, hence the 32 again.
  std::vector<u8> data(32);
  const u32 words[4] = {32, VK_PIPELINE_CACHE_HEADER_VERSION_ONE, p.vendorID, p.deviceID};
  std::memcpy(data.data(), words, 16);
  std::memcpy(data.data() + 16, p.pipelineCacheUUID, VK_UUID_SIZE);
  return data;
}

// Starts from a header that fits and spoils one thing per row, so each refusal can be put down to
// a single field. Offsets 0, 4, 8 and 12 are the low bytes of the four words; 16 and 31 are the
// two ends of the UUID.
TEST_F(RendererInitTest, CacheDataFitsOnlyThisDevicesHeader) {
  VkPhysicalDeviceProperties p{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &p);
  const std::vector<u8> good = CacheHeader(p);
  EXPECT_TRUE(PipelineCacheDataFits(good, p));
  const struct {
    const char* what;
    size_t offset;  // byte changed (or the size cut to it when cut)
    bool cut;
  } rows[] = {{"shorter than a header", 31, true}, {"empty", 0, true},         {"header size", 0, false},
              {"header version", 4, false},         {"vendor", 8, false},        {"device", 12, false},
              {"cache UUID first byte", 16, false}, {"cache UUID last byte", 31, false}};
  for (const auto& row : rows) {
    std::vector<u8> bad = good;
    if (row.cut) {
      // A length of 31 is one byte short of a header and 0 is an empty file; neither may be read
      // as if the fields were there.
      bad.resize(row.offset);
    } else {
      // Flipping a bit changes the byte whatever this device's values are, where writing a
      // constant might happen to match. The header length 32 becomes 96, and version 1 becomes 65.
      bad[row.offset] ^= 0x40;
    }
    EXPECT_FALSE(PipelineCacheDataFits(bad, p)) << row.what;
  }
  std::vector<u8> body = good;
  body.resize(4096, 0x5A);  // the body is the driver's business
  EXPECT_TRUE(PipelineCacheDataFits(body, p));
}

TEST_F(RendererInitTest, ABadCacheFileGivesAnEmptyCacheAndInitGoesOn) {
  const std::filesystem::path folder = zo2zori::testing::FreshTestFolder("pipeline_cache");
  // The folder has to be set before a renderer is made, since the cache file is looked for during
  // Init.
  SetPipelineCacheDir(folder.string());
  ScopedFunction see(vkCreatePipelineCache, SeeCache);
  VkPhysicalDeviceProperties p{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &p);
  const auto write = [&](const std::vector<u8>& bytes) {
    // Truncating matters because the rows differ in length: the tail of a longer file must not
    // remain behind shorter data.
    std::ofstream out(folder / "gpu_pipeline_cache.bin", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // A real cache of this device: handed over whole.
  std::vector<u8> real;
  {
    std::unique_ptr<GsRenderer> first = Make(nullptr);
    ASSERT_NE(first, nullptr);
    VkPipelineCache cache = dynamic_cast<VulkanGsRenderer&>(*first).pipeline_cache;
    size_t size = 0;
    // The first call, without a buffer, only asks for the size; the second fills the buffer made
    // to fit. The renderer must still be alive here because it owns the cache handle.
    ASSERT_EQ(vkGetPipelineCacheData(Gpu().device, cache, &size, nullptr), VK_SUCCESS);
    real.resize(size);
    ASSERT_EQ(vkGetPipelineCacheData(Gpu().device, cache, &size, real.data()), VK_SUCCESS);
  }
  // The copies below change bytes 4 and 16 and take the first 20 bytes, so the data must hold at
  // least a full header.
  ASSERT_GE(real.size(), 32u);
  std::vector<u8> foreign = real;
  // Byte 16 is the first of the UUID, right after the four words. Inverting it gives a value that
  // is surely not this device's.
  foreign[16] ^= 0xFF;  // another driver's cache UUID
  // Twenty bytes hold the four words and only 4 of the 16 UUID bytes, so every field that can be
  // compared is right and only the length gives the file away.
  std::vector<u8> truncated(real.begin(), real.begin() + 20);
  std::vector<u8> wrong_version = real;
  wrong_version[4] = 7;
  const struct {
    const char* what;
    const std::vector<u8>* bytes;
    // The number of bytes the driver should be given: the whole file when it fits, and 0 when it
    // is refused or absent.
    u64 handed;
  } rows[] = {{"this device's cache", &real, real.size()}, {"a foreign cache", &foreign, 0},
              {"a truncated file", &truncated, 0},          {"another header version", &wrong_version, 0},
              {"no file", nullptr, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Removed for every row, so the last one really runs without a file instead of finding what
    // was there before.
    std::filesystem::remove(folder / "gpu_pipeline_cache.bin");
    if (row.bytes != nullptr) write(*row.bytes);
    // Drops the sizes seen so far, so the count of 1 below speaks for this renderer alone: one
    // cache is made, with no second attempt after a refusal.
    g_cache_data_sizes.clear();
    std::string error;
    std::unique_ptr<GsRenderer> renderer = Make(&error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_EQ(g_cache_data_sizes.size(), 1u);
    EXPECT_EQ(g_cache_data_sizes[0], row.handed);
    EXPECT_NE(dynamic_cast<VulkanGsRenderer&>(*renderer).pipeline_cache, VK_NULL_HANDLE);
  }
  // A file too large to be a cache is not read at all.
  {
    std::ofstream out(folder / "gpu_pipeline_cache.bin", std::ios::binary | std::ios::trunc);
    // The file starts with good data, so its header would pass. Growing it to one byte over the
    // limit leaves the size as the only reason to refuse it. The inner block closes the stream
    // first, so that no buffered bytes are written after the resize.
    out.write(reinterpret_cast<const char*>(real.data()), static_cast<std::streamsize>(real.size()));
  }
  std::filesystem::resize_file(folder / "gpu_pipeline_cache.bin", kPipelineCacheMaxBytes + 1);
  g_cache_data_sizes.clear();
  EXPECT_NE(Make(nullptr), nullptr);
  ASSERT_EQ(g_cache_data_sizes.size(), 1u);
  EXPECT_EQ(g_cache_data_sizes[0], 0u);
  zo2zori::testing::RemoveTestFolder(folder);
}

// Asks each optional part whether it is there and captures what is printed meanwhile. A part that
// answers no fails its own check, and the text check also catches a "not built yet" notice printed
// beside a yes.
TEST_F(RendererInitTest, EveryOptionalPartIsMadeOnTheDriver) {
  std::unique_ptr<GsRenderer> renderer = Make(nullptr);
  ASSERT_NE(renderer, nullptr);
  std::string printed;
  {
    OutputCapture errors;
    EXPECT_TRUE(renderer->CanShuffle());
    EXPECT_TRUE(renderer->CanLocalCopy());
    EXPECT_TRUE(renderer->CanUpscaleTextures());
    EXPECT_TRUE(renderer->MakesTextureLevels());
    EXPECT_TRUE(renderer->CanRunEffects());
    printed = errors.Text();
  }
  EXPECT_EQ(printed.find("not built yet"), std::string::npos) << printed;
  EXPECT_EQ(renderer->Scale(), 1u);
}

}  // namespace
}  // namespace ps2gpu

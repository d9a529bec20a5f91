// Native meshes: the CPU model of the VU arithmetic against the host FPU rounding toward zero; the
// shaders' VU arithmetic and the room and generic mesh programs on lavapipe (test builds that
// write their outputs to a storage buffer) against the model bit for bit, with and without fma;
// the module choice by device features with its lines; the renderer's uploads, draws, descriptor
// sets, block retirement and drawability; and a mesh draw's picture against the same triangles
// drawn through DrawTriangles from the model's vertices.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gpu/vulkan_gs_renderer.h"
#include "tests/gpu/renderer_kit.h"
#include "tests/gpu/vu_model.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu::testing {
namespace {

namespace vu = ps2gpu::testing::vu;

// The two counting functions in SteadyFramesAllocateNoSetsAndNoBlocks are lambdas without
// captures, so the real entry points they forward to have to live at namespace scope.
PFN_vkAllocateDescriptorSets g_saved_allocate_sets = nullptr;
PFN_vkAllocateMemory g_saved_allocate_memory = nullptr;
// Counts kept by those lambdas. The test sets both to zero after its warm-up frames, so only the
// steady frames are counted.
u64 sets = 0, memories = 0;

// Results are compared as bit patterns because == takes 0.0f and -0.0f as equal and a NaN as
// different from itself.
u32 Bits(float f) { return std::bit_cast<u32>(f); }
float FromBits(u32 b) { return std::bit_cast<float>(b); }

// Random floats of every significand over a range of exponents (no denormals), either sign.
float RandomFloat(std::mt19937& rng, int min_exp, int max_exp) {
  std::uniform_int_distribution<u32> mantissa(0, 0x7FFFFF), sign(0, 1);
  std::uniform_int_distribution<int> exponent(min_exp, max_exp);
  // Adding 127 gives the stored exponent, which must stay within 1 to 254 for a normal number, so
  // callers keep exponents from -126 to 127. Sign 1, exponent 0 and mantissa 0 give 0xBF800000,
  // which is -1.0f.
  return FromBits(sign(rng) << 31 | static_cast<u32>(exponent(rng) + 127) << 23 | mantissa(rng));
}

// ---- the CPU model ----

TEST(VuModel, MulAndAddRoundAsTheHostFpuTowardZero) {
  std::mt19937 rng(53);
  // The rounding mode belongs to the whole thread, so the mode found here is put back after each
  // pair of host operations.
  const int saved = std::fegetround();
  for (int i = 0; i < 20000; ++i) {
    // volatile makes the compiler do the product and the sum at run time, between the two mode
    // changes, instead of folding or moving them. Exponents within 20 of zero keep the products
    // far from overflow and denormals.
    volatile float a = RandomFloat(rng, -20, 20), b = RandomFloat(rng, -20, 20);
    // Every fourth b is a times the float just above 1. With i % 8 == 0 the sign is flipped as
    // well, so a + b loses nearly all its leading bits; with i % 8 == 4 the sum is close to 2a.
    if (i % 4 == 0) b = FromBits(Bits(a) ^ (i % 8 == 0 ? 0x80000000u : 0u)) * 1.0000001f;  // near cancellation
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    volatile float product = a * b;
    volatile float sum = a + b;
    // The mode is restored before the model runs and before the assertions, which leave the test
    // when they fail: the model has to truncate by its own arithmetic, and later tests must not
    // inherit the mode.
    std::fesetround(saved);
    ASSERT_EQ(Bits(vu::Mul(a, b)), Bits(product)) << a << " * " << b;
    ASSERT_EQ(Bits(vu::Add(a, b)), Bits(sum)) << a << " + " << b;
  }
}

TEST(VuModel, TheEdgesOfTheOtherOperations) {
  const float big = std::numeric_limits<float>::max();
  // Division by zero saturates at the largest finite float with the zero's sign, where IEEE
  // division would give an infinity.
  EXPECT_EQ(Bits(vu::Recip(0.0f)), Bits(big));
  EXPECT_EQ(Bits(vu::Recip(-0.0f)), Bits(-big));
  EXPECT_EQ(vu::Recip(4.0f), 0.25f);
  EXPECT_EQ(vu::Recip(-2.0f), -0.5f);
  // 1/3 rounds down already; 1/10's nearest float is above a tenth, so the VU's is one below.
  EXPECT_EQ(Bits(vu::Recip(10.0f)), Bits(0.1f) - 1);
  // The reciprocal root of zero saturates in the same way as the reciprocal.
  EXPECT_EQ(Bits(vu::Rsqrt(0.0f)), Bits(big));
  EXPECT_EQ(vu::Rsqrt(4.0f), 0.5f);
  EXPECT_EQ(vu::Ftoi(3.99f), 3);
  EXPECT_EQ(vu::Ftoi(-3.99f), -3);
  // 3e9 is above 2147483647, so the conversion clamps to the largest integer; the next line checks
  // the negative end.
  EXPECT_EQ(vu::Ftoi(3e9f), 0x7FFFFFFF);
  EXPECT_EQ(vu::Ftoi(-3e9f), std::numeric_limits<i32>::min());
  // 2^24 + 1 needs 25 significant bits and a float holds 24, so the last bit is dropped toward
  // zero.
  EXPECT_EQ(vu::ItofTZ(16777217), 16777216.0f);
  // Floats of this size step by 2. -16777219 lies between -16777220 and -16777218, and truncation
  // takes the one nearer zero.
  EXPECT_EQ(vu::ItofTZ(-16777219), -16777218.0f);
  // Truncation gives 2^31 - 128, the largest float below 2^31; rounding to nearest would have
  // given 2^31 itself.
  EXPECT_EQ(vu::ItofTZ(0x7FFFFFFF), 2147483520.0f);
  EXPECT_EQ(vu::ItofTZ(std::numeric_limits<i32>::min()), -2147483648.0f);
  EXPECT_EQ(vu::SqrtTZ(0.0f), 0.0f);
  EXPECT_EQ(vu::SqrtTZ(16.0f), 4.0f);
  const float root2 = vu::SqrtTZ(2.0f);
  // The square of a 24-bit significand fits a double exactly, so these two checks have no rounding
  // of their own. Together they say that root2 is the largest float whose square does not exceed
  // 2.
  EXPECT_LE(double(root2) * root2, 2.0);
  EXPECT_GT(double(FromBits(Bits(root2) + 1)) * FromBits(Bits(root2) + 1), 2.0);
  // Zeros of either sign are equal in the VU's order: the first operand stands.
  EXPECT_EQ(Bits(vu::VuMax(-0.0f, 0.0f)), Bits(-0.0f));
  EXPECT_EQ(Bits(vu::VuMin(0.0f, -0.0f)), Bits(0.0f));
  EXPECT_EQ(vu::VuMin(-1.0f, 2.0f), -1.0f);
  EXPECT_EQ(vu::VuMax(-1.0f, -2.0f), -1.0f);
}

// ---- the module choice ----

TEST(MeshModules, TheChoiceByDeviceFeaturesAndOptionsWithItsLines) {
  struct Case {
    // What the device offers and what the options ask for; the fields from room on are the
    // expected choice.
    bool cull, clip, no_fma, guard_clip;
    const char* which;
    // A null name means that no module is chosen, so meshes of that kind cannot be drawn.
    const char* room;
    const char* rw;
    // Stands for two results at once, the enhanced room module and the lit fragment module. In
    // this table it is true only in rows with clip distances and without no_fma.
    bool enhanced;
    std::vector<std::string> lines;
  };
  // The messages are compared whole, including the variable in brackets and the newline, so a
  // change of wording in the renderer has to be made here too.
  const std::string guard = "[gpu] native meshes: the guard band by clip distances (ZO2ZORI_MESH_GUARD)\n";
  const std::string no_cull = "[gpu] native meshes: the guard band by clip distances (no cull distances)\n";
  const std::string no_fma = "[gpu] native meshes: the rounding without fused multiply-adds (ZO2ZORI_MESH_NO_FMA)\n";
  const std::string absent = "[gpu] native meshes: the generated functions are not available (ZO2ZORI_MESH_GENERATED)\n";
  // The clip rows expect the rw module without fma even though fma is allowed, and the row with
  // neither cull nor clip distances expects no modules and no message at all.
  const Case cases[] = {
      {true, true, false, false, "", "gs_mesh_vert", "gs_mesh_rw_vert", true, {}},
      {true, false, false, false, "", "gs_mesh_vert", "gs_mesh_rw_vert", false, {}},
      {true, true, false, true, "", "gs_mesh_clip_vert", "gs_mesh_rw_nofma_vert", true, {guard}},
      {false, true, false, false, "", "gs_mesh_clip_vert", "gs_mesh_rw_nofma_vert", true, {no_cull}},
      {true, true, true, false, "", "gs_mesh_nofma_vert", "gs_mesh_rw_nofma_vert", false, {no_fma}},
      {false, false, true, false, "", nullptr, nullptr, false, {}},
      // The generated variants do not exist: asked for, the line says so and nothing changes.
      {true, true, false, false, "1", "gs_mesh_vert", "gs_mesh_rw_vert", true, {absent}},
      {true, true, true, false, "chars", "gs_mesh_nofma_vert", "gs_mesh_rw_nofma_vert", false, {no_fma, absent}},
      {true, true, false, false, "other", "gs_mesh_vert", "gs_mesh_rw_vert", true, {}},
  };
  for (const Case& c : cases) {
    MeshOptions options;
    options.guard_clip = c.guard_clip;
    options.generated_which = c.which;
    // The three switches are worked out from the word here, because the options are built by hand
    // and not read from the environment. "1" turns on all three, "chars" only the second, and
    // "other" none, which is why that row expects no message.
    options.generated = options.generated_which == "1" || options.generated_which == "room";
    options.generated_chars = options.generated_which == "1" || options.generated_which == "chars";
    options.generated_rw = options.generated_which == "1" || options.generated_which == "rw";
    // The fourth argument is the no_fma option and the fifth tells whether the device's fma is
    // fused; it stays true here so that a choice without fma comes from the options or the guard
    // band alone.
    const MeshModuleChoice got = ChooseMeshModules(c.cull, c.clip, true, c.no_fma, true, options);
    SCOPED_TRACE(std::string("cull ") + (c.cull ? "1" : "0") + " clip " + (c.clip ? "1" : "0") + " which " + c.which);
    // Null on either side becomes an empty string, so "no module" compares equal to "no module".
    EXPECT_STREQ(got.room ? got.room : "", c.room ? c.room : "");
    EXPECT_STREQ(got.rw ? got.rw : "", c.rw ? c.rw : "");
    EXPECT_EQ(got.room_enhanced != nullptr, c.enhanced);
    EXPECT_EQ(got.lit_frag != nullptr, c.enhanced);
    // The whole list is compared, so order and number count too: the "chars" row needs the fma
    // message before the one about the generated functions.
    EXPECT_EQ(got.lines, c.lines);
  }
  MeshOptions plain;
  // With the third argument false the lit fragment module is the single variant.
  EXPECT_STREQ(ChooseMeshModules(true, true, false, false, true, plain).lit_frag, "gs_frag_single_lit");
  // A device whose fma is not fused takes the modules without fma wherever the fused ones would be.
  const MeshModuleChoice unfused = ChooseMeshModules(true, true, true, false, false, plain);
  EXPECT_STREQ(unfused.room, "gs_mesh_nofma_vert");
  EXPECT_STREQ(unfused.rw, "gs_mesh_rw_nofma_vert");
  // The no_fma option announces itself with a line, whereas a device without fused fma changes the
  // choice silently.
  EXPECT_TRUE(unfused.lines.empty());
  MeshOptions clip_guard;
  clip_guard.guard_clip = true;
  // Both conditions combine: the clip guard picks the clip module and the unfused device its
  // version without fma. The next line reaches the same module through missing cull distances.
  EXPECT_STREQ(ChooseMeshModules(true, true, true, false, false, clip_guard).room, "gs_mesh_clip_nofma_vert");
  EXPECT_STREQ(ChooseMeshModules(false, true, true, false, false, plain).room, "gs_mesh_clip_nofma_vert");
}

// ---- the shaders on the driver ----

std::vector<u32> LoadSpirv(const std::string& name) {
  // A file that cannot be opened leaves the vector empty, which Run reports as missing SPIR-V.
  std::ifstream file(std::string(ZO2ZORI_TEST_SHADER_DIR) + "/" + name + ".spv", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<u32> words(bytes.size() / 4);
  // Copying into 32-bit words gives the alignment that pCode needs, which a buffer of chars does
  // not promise.
  if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// Host-visible storage buffers and one compute dispatch of a test shader over them.
class ComputeRun {
 public:
  // Keeps only a reference, so the renderer must outlive the run, whose destructor still uses the
  // device.
  explicit ComputeRun(VulkanGsRenderer& r) : r_(r) {}
  // Frees the buffers together with their mappings, so pointers handed out by Add end here.
  // Results must be read while the run is still in scope.
  ~ComputeRun() {
    for (auto& b : buffers_) {
      vkDestroyBuffer(r_.device, b.buffer, nullptr);
      vkFreeMemory(r_.device, b.memory, nullptr);
    }
  }
  // The order of the calls fixes the shader's bindings: the first buffer is binding 0, the second
  // binding 1. The returned pointer is the mapped memory itself, used both to fill inputs and to
  // read results, and it stays valid when more buffers are added.
  void* Add(u64 bytes) {
    Buf b;
    // Vulkan does not allow a buffer of size zero, so an empty input still gets 16 bytes.
    b.size = std::max<u64>(bytes, 16);
    EXPECT_TRUE(r_.Buffer(b.size, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, &b.buffer, &b.memory, &b.mapped));
    // Zeroed so that an output the shader never writes reads as 0 and not as leftover memory.
    std::memset(b.mapped, 0, b.size);
    buffers_.push_back(b);
    return b.mapped;
  }
  // Runs `groups` invocations of the shader with the buffers at bindings 0, 1, ... of set 0.
  bool Run(const std::string& shader, u32 groups, const float* push = nullptr) {
    const std::vector<u32> words = LoadSpirv(shader);
    // Without this check a missing shader build would reach vkCreateShaderModule with a code size
    // of zero.
    if (words.empty()) {
      ADD_FAILURE() << "no SPIR-V for " << shader;
      return false;
    }
    VkDevice d = r_.device;
    VkShaderModuleCreateInfo module_info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    module_info.codeSize = words.size() * 4;
    module_info.pCode = words.data();
    VkShaderModule module;
    EXPECT_EQ(vkCreateShaderModule(d, &module_info, nullptr, &module), VK_SUCCESS);
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (u32 i = 0; i < buffers_.size(); ++i) {
      bindings.push_back({i, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr});
    }
    VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    set_info.bindingCount = static_cast<u32>(bindings.size());
    set_info.pBindings = bindings.data();
    VkDescriptorSetLayout set_layout;
    vkCreateDescriptorSetLayout(d, &set_info, nullptr, &set_layout);
    // Eight bytes hold two floats: the target's width and height for the capture shaders.
    const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, 8};
    VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layout_info.setLayoutCount = 1;
    layout_info.pSetLayouts = &set_layout;
    layout_info.pushConstantRangeCount = 1;
    layout_info.pPushConstantRanges = &range;
    VkPipelineLayout layout;
    vkCreatePipelineLayout(d, &layout_info, nullptr, &layout);
    VkComputePipelineCreateInfo pipe_info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    pipe_info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    pipe_info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    pipe_info.stage.module = module;
    pipe_info.stage.pName = "main";
    pipe_info.layout = layout;
    VkPipeline pipeline;
    EXPECT_EQ(vkCreateComputePipelines(d, VK_NULL_HANDLE, 1, &pipe_info, nullptr, &pipeline), VK_SUCCESS);
    // The pool holds exactly the one set with one descriptor for each buffer added, so nothing can
    // be allocated from it a second time.
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, static_cast<u32>(buffers_.size())};
    VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool_info.maxSets = 1;
    pool_info.poolSizeCount = 1;
    pool_info.pPoolSizes = &size;
    VkDescriptorPool pool;
    vkCreateDescriptorPool(d, &pool_info, nullptr, &pool);
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &set_layout;
    VkDescriptorSet set;
    vkAllocateDescriptorSets(d, &alloc, &set);
    std::vector<VkDescriptorBufferInfo> infos;
    // The list is completed before the next loop takes addresses into it; growing it while the
    // writes are built would leave their pointers dangling.
    for (auto& b : buffers_) infos.push_back({b.buffer, 0, b.size});
    std::vector<VkWriteDescriptorSet> writes;
    for (u32 i = 0; i < buffers_.size(); ++i) {
      VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
      w.dstSet = set;
      w.dstBinding = i;
      w.descriptorCount = 1;
      w.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
      w.pBufferInfo = &infos[i];
      writes.push_back(w);
    }
    vkUpdateDescriptorSets(d, static_cast<u32>(writes.size()), writes.data(), 0, nullptr);
    // Pushed when the caller gives no values, so the declared range is always filled.
    const float zero[2] = {0, 0};
    const auto start = std::chrono::steady_clock::now();
    r_.gpu.Record([&](VkCommandBuffer cmd) {
      vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
      vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, layout, 0, 1, &set, 0, nullptr);
      vkCmdPushConstants(cmd, layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, 8, push != nullptr ? push : zero);
      // One workgroup for each case or index. Vulkan guarantees only 65535 groups in a dimension,
      // so longer lists would have to be split.
      vkCmdDispatch(cmd, groups, 1, 1);
      // Makes the shader's writes available to the host; without it the CPU could read stale
      // values from the mapped buffers even after the work has finished.
      VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
      barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
      barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
      vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0,
                           nullptr, 0, nullptr);
    });
    // Destroying the pipeline just below, and reading the results in the caller, both rely on
    // Submit returning only once the GPU is done.
    const bool done = r_.gpu.Submit("other");
    std::printf("[ run ] %s: %.0f ms\n", shader.c_str(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    vkDestroyPipeline(d, pipeline, nullptr);
    vkDestroyDescriptorPool(d, pool, nullptr);
    vkDestroyPipelineLayout(d, layout, nullptr);
    vkDestroyDescriptorSetLayout(d, set_layout, nullptr);
    vkDestroyShaderModule(d, module, nullptr);
    return done;
  }

 private:
  struct Buf {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* mapped = nullptr;
    u64 size = 0;
  };
  // Borrowed, whereas the buffers and memories listed below belong to this object.
  VulkanGsRenderer& r_;
  std::vector<Buf> buffers_;
};

class NativeMeshShaderTest : public RendererTest {};

// Four 32-bit words, copied byte for byte into the storage buffer, so the field order must match
// the shader's. The shader writes result in place, and a and b hold raw bits whatever the
// operation takes.
struct ArithCase {
  u32 op, a, b, result;
};

// The model's answer for one case.
u32 ModelOf(const ArithCase& c) {
  const float a = FromBits(c.a), b = FromBits(c.b);
  // The numbers are shared with the test shader: an operation added or renumbered in one must
  // change in the other.
  switch (c.op) {
    case 0: return Bits(vu::Mul(a, b));
    case 1: return Bits(vu::Add(a, b));
    case 2: return Bits(vu::Recip(a));
    case 3: return Bits(vu::Rsqrt(a));
    case 4: return static_cast<u32>(vu::Ftoi(a));
    // For this operation a is the integer itself and not the bits of a float.
    case 5: return Bits(vu::ItofTZ(static_cast<i32>(c.a)));
    case 6: return Bits(vu::SqrtTZ(a));
    case 7: return Bits(vu::VuMax(a, b));
    case 8: return Bits(vu::VuMin(a, b));
  }
  // Reached only for a number outside 0 to 8. The fma self-test uses 100 and works out its
  // expected value itself.
  return 0;
}

TEST_F(NativeMeshShaderTest, TheShadersVuArithmeticEqualsTheModelWithAndWithoutFma) {
  std::mt19937 rng(1953);
  std::vector<ArithCase> cases;
  for (u32 op = 0; op <= 8; ++op) {
    for (int i = 0; i < 600; ++i) {
      ArithCase c{op, Bits(RandomFloat(rng, -30, 30)), Bits(RandomFloat(rng, -30, 30)), 0};
      // A third of the additions get b close to -a, where most leading bits cancel and a wrongly
      // rounded sum shows.
      if (op == 1 && i % 3 == 0) c.b = Bits(-FromBits(c.a) * 1.0001f);
      // The two root operations are tested on positive inputs only.
      if (op == 3 || op == 6) c.a &= 0x7FFFFFFFu;
      // Exponents from -4 to 33 cover values that truncate to zero, ordinary integers, and values
      // beyond 2^31 that must clamp.
      if (op == 4) c.a = Bits(RandomFloat(rng, -4, 33));
      // Any 32-bit pattern is a valid integer input, including those with more than 24 significant
      // bits, which have to be truncated.
      if (op == 5) c.a = static_cast<u32>(rng());
      cases.push_back(c);
    }
  }
  // Random floats are never zero and the integer extremes would hardly come up by chance, so these
  // edges are added by hand.
  cases.push_back({2, Bits(0.0f), 0, 0});
  cases.push_back({2, Bits(-0.0f), 0, 0});
  cases.push_back({3, Bits(0.0f), 0, 0});
  cases.push_back({5, 0x80000000u, 0, 0});
  cases.push_back({5, 0x7FFFFFFFu, 0, 0});
  // The build with fma is exact only where the device fuses fma (lavapipe does not).
  const bool fused = R().FmaFused();
  for (const char* shader : {"vu_arith_check", "vu_arith_check_nofma"}) {
    // Skipped rather than failed: the renderer does not choose that build on such a device.
    if (!fused && std::strcmp(shader, "vu_arith_check") == 0) continue;
    SCOPED_TRACE(shader);
    ComputeRun run(R());
    auto* at = static_cast<ArithCase*>(run.Add(cases.size() * sizeof(ArithCase)));
    std::memcpy(at, cases.data(), cases.size() * sizeof(ArithCase));
    ASSERT_TRUE(run.Run(shader, static_cast<u32>(cases.size())));
    int wrong = 0;
    for (u64 i = 0; i < cases.size(); ++i) {
      // The model reads the CPU's own copy of the inputs, so a shader that overwrote them could
      // not change the expected answer.
      const u32 want = ModelOf(cases[i]);
      // The count rises only on a mismatch, since && stops before it otherwise. The first five are
      // described and the check after the loop covers the rest.
      if (at[i].result != want && ++wrong <= 5) {
        ADD_FAILURE() << "op " << cases[i].op << " of " << std::hex << cases[i].a << ", " << cases[i].b << ": "
                      << at[i].result << " against the model's " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The device self-test of fma: fma(a, b, -a*b) against std::fma on inputs whose product is not
// exact. A driver whose answers differ does not fuse and needs the modules without fma.
TEST_F(NativeMeshShaderTest, TheDevicesFmaIsFusedOrNot) {
  std::mt19937 rng(7);
  std::vector<ArithCase> cases;
  for (int i = 0; i < 64; ++i) cases.push_back({100, Bits(RandomFloat(rng, -4, 4)), Bits(RandomFloat(rng, -4, 4)), 0});
  ComputeRun run(R());
  auto* at = static_cast<ArithCase*>(run.Add(cases.size() * sizeof(ArithCase)));
  std::memcpy(at, cases.data(), cases.size() * sizeof(ArithCase));
  ASSERT_TRUE(run.Run("vu_arith_check", static_cast<u32>(cases.size())));
  int fused = 0, nonzero = 0;
  for (u64 i = 0; i < cases.size(); ++i) {
    const float a = FromBits(cases[i].a), b = FromBits(cases[i].b);
    // With a fused operation the result is the rounding error of a * b, usually a small nonzero
    // number. An unfused one rounds the product first and subtracts the same value, which gives 0.
    const float want = std::fma(a, b, -(a * b));
    fused += at[i].result == Bits(want) ? 1 : 0;
    nonzero += want != 0.0f ? 1 : 0;
  }
  // Inputs whose product is exact give 0 either way and tell nothing, so more than half of the 64
  // must have a rounding error.
  ASSERT_GT(nonzero, 32);
  // A single different answer is enough to need the other modules, since the bit-for-bit checks
  // allow no error.
  const bool needs_no_fma = fused != static_cast<int>(cases.size());
  std::printf("[ fma ] %s: fma fused in %d of %zu cases; the modules without fma are %s\n", Gpu().description.c_str(),
              fused, cases.size(), needs_no_fma ? "needed" : "not needed");
  RecordProperty("fma_fused", fused);
  // Either way the answer is all or nothing, and the renderer's own check agrees.
  EXPECT_TRUE(fused == 0 || fused == static_cast<int>(cases.size())) << fused;
  EXPECT_EQ(R().FmaFused(), !needs_no_fma);
}

// ---- mesh fixtures ----

constexpr float kSize = 64.0f;  // the target, in GS pixels

// A room header: a perspective transform onto a 64 x 64 window around GS (2048, 2048), a guard
// band a little wider, a point light, fog, a texture transform; odd fractions everywhere so that
// products and sums round.
std::vector<float> RoomHeader(std::mt19937& rng, bool replay) {
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
  // 200 floats make 50 rows of four, the unit the shader addresses; set below writes one row.
  std::vector<float> h(200, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    h[4 * r] = x, h[4 * r + 1] = y, h[4 * r + 2] = z, h[4 * r + 3] = w;
  };
  set(0, 0.31f + jitter(rng), 0.27f, 0.29f, 0.0f);  // emissive factor
  set(1, 1.003f, 0.997f, 1.01f, 0.991f);            // material scale
  // cp = (2048 w + 27 x, 2048 w + 25 y, 9e6 w + 1e5 z, z + 4)
  set(3, 27.0f + jitter(rng), 0.1f + jitter(rng), 0.0f, 0.0f);
  set(4, 0.2f + jitter(rng), 25.0f + jitter(rng), 0.0f, 0.0f);
  set(5, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 9e6f + 1e5f, 1.0f + jitter(rng));
  set(6, 8192.0f + jitter(rng), 8192.0f + jitter(rng), 3.6e7f, 4.0f);
  set(7, 0.3f + jitter(rng), 0.0f, 0.0f, 0.0f);  // guard: g = (0.3 x, 0.3 y, 0.2 z, 1)
  set(8, 0.0f, 0.3f + jitter(rng), 0.0f, 0.0f);
  set(9, 0.0f, 0.0f, 0.2f + jitter(rng), 0.0f);
  set(10, 0.0f, 0.0f, 0.0f, 1.0f);
  set(15, 1.0f + jitter(rng), 0.1f, 0.0f, 0.0f);
  set(16, 0.05f, 1.0f + jitter(rng), 0.0f, 0.0f);
  set(17, 0.01f, 0.02f, 0.0f, 0.0f);
  // Rows 24 to 30 hold the fog and light values. The light's position takes three rows, with one
  // coordinate in the first component of each.
  const int k = 24;
  set(k + 0, 6.0f + jitter(rng), 0.37f, 0, 0);        // fog: (far - w) * scale * 255
  set(k + 1, 1.7f + jitter(rng), 0, 0, 0);            // attenuation scale
  set(k + 2, 80.3f, 70.7f, 60.1f, 0);                 // light colour
  set(k + 3, 0.41f, 0.43f, 0.47f, 0);                 // ambient factor
  set(k + 4, 1.3f + jitter(rng), 0, 0, 0);            // light position x, y, z
  set(k + 5, -0.7f + jitter(rng), 0, 0, 0);
  set(k + 6, -2.1f + jitter(rng), 0, 0, 0);
  set(31, (2048.0f - 32.0f) * 16.0f, (2048.0f - 32.0f) * 16.0f, replay ? 1.0f : 0.0f, 0.0f);
  // Two kept vertices: STQ, RGBAQ words, XYZF words.
  const u32 words[2][8] = {{10, 20, 30, 40, (2048 - 32 + 3) * 16 + 5, (2048 - 32 + 60) * 16, 0x123450, 0x7F0},
                           {200, 100, 50, 255, (2048 - 32 + 40) * 16, (2048 - 32 + 2) * 16 + 8, 0xABCDE0, 0x10}};
  // Each kept vertex takes three rows, 32 to 34 and 35 to 37: one of texture floats and two of
  // integer words.
  for (int i = 0; i < 2; ++i) {
    set(32 + 3 * i, 0.25f + i, 0.5f, 1.0f, 0.0f);
    // The words are copied as bits because set would convert them to float values. In the first
    // vertex, x = (2048 - 32 + 3) * 16 + 5 lies 3 5/16 pixels right of the window origin held in
    // row 31.
    std::memcpy(&h[4 * (33 + 3 * i)], words[i], 32);
  }
  return h;
}

// Four quads for each vertex, in the order position, normal, colour, texture, so vertex v starts
// at quad 4v. The same layout feeds the capture shader, the model and UploadMesh.
std::vector<vu::Vec4> RoomMesh(std::mt19937& rng, u32 vertices) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), byte(0.0f, 255.0f), tex(0.0f, 1.0f);
  std::vector<vu::Vec4> quads;
  for (u32 v = 0; v < vertices; ++v) {
    const float nx = unit(rng), ny = unit(rng), nz = unit(rng);
    // The small addition keeps the division defined when all three components are near zero; the
    // normals come out slightly shorter than 1.
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz) + 1e-3f;
    quads.push_back({{unit(rng), unit(rng), unit(rng), 1.0f}});
    quads.push_back({{nx / len, ny / len, nz / len, 0.0f}});
    quads.push_back({{byte(rng), byte(rng), byte(rng), byte(rng) * 0.5f}});
    quads.push_back({{tex(rng), tex(rng), 1.0f, 0.0f}});
  }
  return quads;
}

// One shader output record of 24 floats, 96 bytes, whose order must match the capture shaders.
// Generic meshes are checked on the first four distances and room meshes on the first six.
struct Captured {
  float position[4], shade[4], coordinate_fog[4], range[4], distance[8];
};

// Runs a capture build over the index list and checks every output against the model.
void CheckCapture(VulkanGsRenderer& r, const char* shader, const std::vector<vu::Vec4>& mesh,
                  const std::vector<float>& header, const std::vector<u32>& indices, bool room) {
  SCOPED_TRACE(shader);
  ComputeRun run(r);
  // The buffers are added in the order of the shader's bindings: mesh, header, outputs, indices.
  std::memcpy(run.Add(mesh.size() * 16), mesh.data(), mesh.size() * 16);
  std::memcpy(run.Add(header.size() * 4), header.data(), header.size() * 4);
  auto* out = static_cast<Captured*>(run.Add(indices.size() * sizeof(Captured)));
  std::memcpy(run.Add(indices.size() * 4), indices.data(), indices.size() * 4);
  // The model calls below get the same size, since the conversion from window to clip coordinates
  // depends on it.
  const float size[2] = {kSize, kSize};
  ASSERT_TRUE(run.Run(shader, static_cast<u32>(indices.size()), size));
  int wrong = 0;
  for (u64 i = 0; i < indices.size(); ++i) {
    const vu::MeshOut want = room ? vu::RoomVertex(mesh, header.data(), indices[i], kSize, kSize)
                                  : vu::GenericVertex(mesh, header.data(), indices[i], kSize, kSize);
    // Listed in the order of Captured's fields, because the loop compares by position: entry 11,
    // for example, is the fog, stored as the fourth component of coordinate_fog.
    const float expected[20] = {want.position[0], want.position[1], want.position[2], want.position[3],
                                want.shade[0],    want.shade[1],    want.shade[2],    want.shade[3],
                                want.coordinate[0], want.coordinate[1], want.coordinate[2], want.fog,
                                want.range[0],    want.range[1],    want.range[2],    want.range[3],
                                want.distance[0], want.distance[1], want.distance[2], want.distance[3]};
    const float* got = out[i].position;
    for (int f = 0; f < 20; ++f) {
      // A total for all records, of which the first eight are described, so one systematic error
      // does not flood the log.
      if (Bits(got[f]) != Bits(expected[f]) && ++wrong <= 8) {
        ADD_FAILURE() << "index " << indices[i] << " output " << f << ": " << got[f] << " against the model's "
                      << expected[f];
      }
    }
    // Room vertices have two more distances than the 20 values above.
    if (room) {
      for (int f = 4; f < 6; ++f) {
        if (Bits(out[i].distance[f]) != Bits(want.distance[f]) && ++wrong <= 8) {
          ADD_FAILURE() << "index " << indices[i] << " distance " << f;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(NativeMeshShaderTest, RoomVerticesEqualTheModelBitForBitWithAndWithoutFma) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(2026);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 300);
  std::vector<u32> indices;
  for (u32 i = 0; i < 300; ++i) indices.push_back(i);
  indices.push_back(300);        // past the mesh: the last quads, nothing outside
  indices.push_back(0xFFFFFFFF);
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replaying the kept vertices" : "computing every vertex");
    // Made anew for each pass, so the two passes also differ in their jittered values.
    const std::vector<float> header = RoomHeader(rng, replay);
    // The build with fma can match the model only where fma is fused; the other build is checked
    // on any device.
    if (fused) CheckCapture(R(), "mesh_capture_room", mesh, header, indices, true);
    CheckCapture(R(), "mesh_capture_room_nofma", mesh, header, indices, true);
  }
}

TEST_F(NativeMeshShaderTest, GenericVerticesEqualTheModelForEveryFlag) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), byte(0.0f, 255.0f);
  std::vector<vu::Vec4> mesh;
  for (int v = 0; v < 64; ++v) {
    mesh.push_back({{unit(rng) * 3, unit(rng) * 3, unit(rng) * 3, 1.0f}});
    mesh.push_back({{unit(rng), unit(rng), unit(rng), byte(rng)}});
    mesh.push_back({{unit(rng), unit(rng), 0, 0}});
    mesh.push_back({{byte(rng), byte(rng), byte(rng), byte(rng)}});
  }
  std::vector<u32> indices;
  for (u32 i = 0; i < 64; ++i) indices.push_back(i);
  // Far past the 64 vertices, to check that shader and model treat an index out of range alike.
  indices.push_back(1000);
  // No flags, single flags, combinations, and all five bits together, since one flag may change
  // what another does.
  for (u32 flags : {0x0u, 0x1u, 0x2u | 0x4u, 0x1u | 0x10u, 0x8u, 0x1Fu}) {
    SCOPED_TRACE(flags);
    std::vector<float> h(64, 0.0f);
    h[0] = 100.0f, h[1] = 60.0f;
    // The flags are an integer in a float slot, so their bits are copied; assigning them would
    // store a converted number.
    std::memcpy(&h[2], &flags, 4);
    const float m[16] = {12.1f, 0.3f, 0.01f, 0.02f, -0.2f, 11.7f, 0.03f, 0.01f, 0.1f, 0.2f, 1.1f, 0.9f, 0.5f, 0.4f, 7.0f, 1.5f};
    std::memcpy(&h[4], m, sizeof m);
    const float rest[] = {16.3f, 15.9f, 400.0f, 380.0f,   // viewport
                          1000.5f, 2000.25f, 30.7f, 40.1f,  // depth and fog
                          0.6f, 0.0f, 0.8f, 0,  0, 1, 0, 0,  -0.6f, 0.0f, 0.8f, 0,  // lights
                          40.5f, 30.2f, 20.1f, 0,  10.5f, 60.2f, 5.1f, 0,  7.7f, 8.8f, 9.9f, 0,  // colours
                          20.3f, 21.7f, 22.9f, 0.97f,  // ambient, alpha scale
                          1.01f, 0.99f, 1.02f, 1.003f,  // material
                          2.5f, 3.5f, 0.125f, 0.25f};  // texture transform
    // The 44 values start at row 5, after the matrix in rows 1 to 4, and fill the 64 floats
    // exactly. A row added to the list needs a larger header.
    std::memcpy(&h[20], rest, sizeof rest);
    CheckCapture(R(), "mesh_capture_generic", mesh, h, indices, false);
  }
}

// ---- the renderer ----

GsRenderer::MeshCall Call(u32 kind, const float* constants, u64 count, const u32* indices, u64 index_count) {
  // Only the pointers are stored, so the header and the index list must live until DrawMeshWith
  // has been called with the result.
  GsRenderer::MeshCall call;
  call.kind = kind;
  call.constants = constants;
  call.constant_count = count;
  call.indices = indices;
  call.index_count = index_count;
  return call;
}

class NativeMeshTest : public RendererTest {
 protected:
  // A 64 x 64 PSMCT32 target at page 0 (fbw 1).
  GsDrawState State() {
    GsDrawState s = TargetState(0, 1);
    // The scissor's far edges are inclusive, so 63 covers the full 64 pixels.
    s.scissor_x1 = 63, s.scissor_y1 = 63;
    return s;
  }
  void UploadRoom(u64 key, const std::vector<vu::Vec4>& mesh, const std::vector<u32>& indices) {
    // The mesh size is given in quads of 16 bytes, not in vertices. An empty index list leaves the
    // mesh without a list of its own, and each draw must then bring one.
    R().UploadMesh(key, mesh.data(), mesh.size(), indices.data(), indices.size());
  }
};

TEST_F(NativeMeshTest, TheDeviceDrawsMeshesAndTheQueriesFollowTheState) {
  ASSERT_TRUE(R().DrawsMeshes());
  EXPECT_FALSE(R().DrawsEnhancedMeshes());  // the enhanced and lit modules are not in this build
  GsDrawState s = State();
  // The plain state has to be drawable first; each state below changes it in one respect, so a
  // refusal can be put down to that change.
  EXPECT_TRUE(R().MeshDrawable(s));
  GsDrawState blended = s;
  blended.blend = 1, blended.blend_a = 0, blended.blend_b = 1, blended.blend_c = 1, blended.blend_d = 1;
  blended.fbmsk = 0x00FF00FFu;  // a partial write mask is done in the shader, against a copy
  // Confirms that this state really needs blending in the shader; otherwise the refusal below
  // could have another cause.
  ASSERT_TRUE(ShaderBlend(blended));
  EXPECT_FALSE(R().MeshDrawable(blended));
  GsDrawState sprite = s;
  sprite.upscaled_sprite = 1;
  EXPECT_FALSE(R().MeshDrawable(sprite));
  GsDrawState two_pass = s;
  two_pass.alpha_test = 1, two_pass.atst = 2, two_pass.afail = 3;
  EXPECT_FALSE(R().MeshDrawable(two_pass));
  GsDrawState feedback = s;
  // The texture is the very target being drawn to.
  feedback.textured = 1, feedback.from_target = 1, feedback.source_fbp = s.fbp, feedback.source_fbw = s.fbw;
  EXPECT_FALSE(R().MeshDrawable(feedback));
}

TEST_F(NativeMeshTest, AMeshDrawPaintsWhatTheModelsTrianglesPaint) {
  std::mt19937 rng(5);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  const std::vector<float> header = RoomHeader(rng, false);
  std::vector<u32> indices;
  for (u32 i = 0; i < 60; ++i) indices.push_back(i);
  // The list is stored with the mesh, which lets the draw below pass a null list and still paint
  // all 20 triangles.
  UploadRoom(1, mesh, indices);
  // The same triangles as GS vertices, from the model's outputs.
  std::vector<GsVertex> triangles;
  for (u32 i : indices) {
    const vu::MeshOut o = vu::RoomVertex(mesh, header.data(), i, kSize, kSize);
    GsVertex v{};
    // Turns the model's clip coordinate back into a window pixel: 0 gives (0 + 1) * 0.5 * 64 - 0.5
    // = 31.5, and -1 gives -0.5.
    v.x = (o.position[0] + 1.0f) * 0.5f * kSize - 0.5f;
    v.y = (o.position[1] + 1.0f) * 0.5f * kSize - 0.5f;
    // Depth is scaled by 2^33 in double, where multiplying by a power of two loses nothing: 2^-9
    // becomes 2^24. The result fits 32 bits only while position[2] is below 0.5.
    v.z = static_cast<u32>(std::lround(static_cast<double>(o.position[2]) * std::ldexp(1.0, 33)));
    u32 rgba = 0;
    // Each channel returns from the 0 to 1 range to a byte, red lowest. The cast comes before the
    // shift so that an alpha of 128 or more does not overflow a signed integer.
    for (int c = 0; c < 4; ++c) rgba |= static_cast<u32>(std::lround(o.shade[c] * 255.0f)) << (8 * c);
    v.rgba = rgba;
    v.s = o.coordinate[0], v.t = o.coordinate[1], v.q = o.coordinate[2];
    v.fog = static_cast<u8>(std::lround(o.fog * 255.0f));
    triangles.push_back(v);
  }
  GsDrawState s = State();
  std::vector<u32> mesh_picture, triangle_picture;
  u32 w = 0, h = 0;
  R().DrawMeshWith(s, 1, Call(0, header.data(), 200, nullptr, 0));
  ASSERT_TRUE(R().ReadTarget(s.fbp, s.fbw, s.psm, &mesh_picture, &w, &h));
  GsDrawState other = s;
  // A 64 x 64 picture in this format covers two pages of 64 x 32 pixels, so a target at page 8
  // does not overlap the first one.
  other.fbp = 8;
  R().DrawTriangles(other, triangles.data(), triangles.size());
  ASSERT_TRUE(R().ReadTarget(other.fbp, other.fbw, other.psm, &triangle_picture, &w, &h));
  u64 painted = 0;
  for (u32 p : mesh_picture) painted += p != 0 ? 1 : 0;
  // Two empty pictures would also be equal, so the mesh must have painted something.
  EXPECT_GT(painted, 100u);
  const PixelDiff diff = ComparePixels(mesh_picture, triangle_picture);
  EXPECT_EQ(diff.mismatched, 0u) << "worst " << diff.worst << " first at " << diff.first;
}

TEST_F(NativeMeshTest, SkippedDrawsAndBlocksComeBackOnlyAfterTheGpu) {
  std::mt19937 rng(11);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 6);
  const std::vector<float> header = RoomHeader(rng, false);
  const std::vector<u32> indices = {0, 1, 2, 3, 4, 5};
  const GsDrawState s = State();
  const Counters before = Counters::Now();
  // Nothing stored, a null block, an empty list, a kind without its shader (characters, rw), a
  // kind out of range: no draw.
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, nullptr, 0));
  // Stored with an empty list, so the next draw, which brings none either, has nothing to draw.
  UploadRoom(7, mesh, {});
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, nullptr, 0));      // no index list of its own
  R().DrawMeshWith(s, 7, Call(0, nullptr, 200, indices.data(), 6));
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, indices.data(), 0));
  R().DrawMeshWith(s, 7, Call(1, header.data(), 4272, indices.data(), 6));
  R().DrawMeshWith(s, 7, Call(2, header.data(), 201, indices.data(), 6));
  R().DrawMeshWith(s, 7, Call(9, header.data(), 200, indices.data(), 6));
  // Sends whatever is still batched, so a draw that was wrongly accepted would show in the
  // counter.
  R().Flush();
  EXPECT_EQ((Counters::Now() - before).draws, 0u);
  // A draw with its own list, then the mesh replaced: the first copy stays counted in its block
  // until the GPU has finished.
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, indices.data(), 6));
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  // The draw made one descriptor set, for the current ring slot only; the next slot has none until
  // a draw uses it.
  ASSERT_EQ(R().meshes.at(7).sets[0].size(), 1u);
  EXPECT_TRUE(R().meshes.at(7).sets[1].empty());
  // A shared pointer of the test's own, so the count can still be read whatever the renderer does
  // with its list.
  const std::shared_ptr<MeshBlock> block = R().mesh_blocks.back();
  EXPECT_EQ(block->capacity, kMeshBlockBytes);
  UploadRoom(7, mesh, indices);
  // The replaced copy and the new one both count, because the recorded draw may still read the old
  // one.
  EXPECT_EQ(block->meshes, 2u);
  ASSERT_TRUE(R().gpu.Submit("other"));
  // The finished submission gives back the old copy, leaving the new one.
  EXPECT_EQ(block->meshes, 1u);
  // Releasing the only mesh of the newest block keeps the block for the next uploads.
  R().ReleaseMesh(7);
  ASSERT_TRUE(R().gpu.Submit("other"));
  EXPECT_EQ(block->meshes, 0u);
  ASSERT_EQ(R().mesh_blocks.size(), 1u);
  // The same block and not a fresh one of equal size; the upload after it then lands there without
  // a new allocation.
  EXPECT_EQ(R().mesh_blocks.back(), block);
  UploadRoom(8, mesh, indices);
  EXPECT_EQ(R().meshes.at(8).block, block);
}

TEST_F(NativeMeshTest, ABlockTooSmallStartsAnotherAndAnEmptiedOldBlockGoes) {
  // A mesh larger than 32 MiB gets a block of its own size; the next mesh starts a new block.
  const u64 quads = (kMeshBlockBytes / 16) + 64;
  std::vector<vu::Vec4> big(quads, vu::Vec4{{0, 0, 0, 1}});
  // Uploaded without indices, since only the storage matters here and nothing is drawn.
  R().UploadMesh(1, big.data(), quads, nullptr, 0);
  ASSERT_EQ(R().mesh_blocks.size(), 1u);
  // The size is rounded up to a multiple of 256 bytes. Here it is 32 MiB + 1024 bytes, already a
  // multiple, so the block is exactly full and the next upload cannot fit.
  EXPECT_EQ(R().mesh_blocks[0]->capacity, (quads * 16 + 255) / 256 * 256);
  const std::vector<vu::Vec4> small(4, vu::Vec4{{0, 0, 0, 1}});
  R().UploadMesh(2, small.data(), small.size(), nullptr, 0);
  ASSERT_EQ(R().mesh_blocks.size(), 2u);
  R().ReleaseMesh(1);
  EXPECT_EQ(R().mesh_blocks.size(), 2u);  // not before the GPU is done
  ASSERT_TRUE(R().gpu.Submit("other"));
  // The emptied block goes because a newer one exists; in the test above the emptied block was the
  // newest and stayed.
  EXPECT_EQ(R().mesh_blocks.size(), 1u);
  EXPECT_EQ(R().meshes.at(2).block, R().mesh_blocks[0]);
}

TEST_F(NativeMeshTest, SteadyFramesAllocateNoSetsAndNoBlocks) {
  std::mt19937 rng(3);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 30);
  const std::vector<float> header = RoomHeader(rng, false);
  std::vector<u32> indices(30);
  for (u32 i = 0; i < 30; ++i) indices[i] = i;
  UploadRoom(1, mesh, indices);
  const GsDrawState s = State();
  // One frame: eight draws of the same mesh, then Kick to send them off and move on.
  const auto frame = [&] {
    for (int d = 0; d < 8; ++d) R().DrawMeshWith(s, 1, Call(0, header.data(), 200, nullptr, 0));
    R().Kick();
  };
  for (int f = 0; f < 4; ++f) frame();  // every ring slot has its set
  // Waits for the warm-up frames, so that none of their work falls into the counted part.
  ASSERT_TRUE(R().gpu.Submit("other"));
  sets = memories = 0;
  {
    // The inner braces limit the replacement of the Vulkan entry points to the counted frames.
    ScopedFunction<PFN_vkAllocateDescriptorSets> count_sets(
        vkAllocateDescriptorSets, [](VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* s) {
          ++sets;
          return g_saved_allocate_sets(d, i, s);
        });
    // Must be set before the first counted frame, since the lambda calls through it and would
    // otherwise jump to null. The same holds for the memory function below.
    g_saved_allocate_sets = count_sets.original();
    ScopedFunction<PFN_vkAllocateMemory> count_memory(
        vkAllocateMemory, [](VkDevice d, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks* a, VkDeviceMemory* m) {
          ++memories;
          return g_saved_allocate_memory(d, i, a, m);
        });
    g_saved_allocate_memory = count_memory.original();
    // More frames than in the warm-up, so slots come round again while counting.
    for (int f = 0; f < 6; ++f) frame();
    // Submitted inside the braces, so an allocation made at submission is counted too.
    ASSERT_TRUE(R().gpu.Submit("other"));
  }
  std::printf("[ steady ] descriptor sets %llu, memory allocations %llu over 6 frames of 8 mesh draws\n",
              static_cast<unsigned long long>(sets), static_cast<unsigned long long>(memories));
  EXPECT_EQ(sets, 0u);
  EXPECT_EQ(memories, 0u);
}

// Run with ZO2ZORI_MESH_GENERATED=1 (the options are read once per process), and with
// ZO2ZORI_MESH_PIPELINE_TEST set: Init says the generated functions are not available, chooses as without the
// variable, and makes the room mesh's pipeline for its test line.
class NativeMeshInitTest : public GpuTest {};

TEST_F(NativeMeshInitTest, EnvInitSaysTheGeneratedFunctionsAreMissingAndMakesTheTestPipeline) {
  // Set before MakeRenderer because Init reads it, and the capture starts before it too, or the
  // lines printed during Init would be lost.
  ScopedEnv test_line("ZO2ZORI_MESH_PIPELINE_TEST", "1");
  zo2zori::testing::OutputCapture capture;
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  // Checked before the text, since without a renderer the missing lines would only hide the real
  // failure.
  ASSERT_NE(r, nullptr);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("[gpu] native meshes: the generated functions are not available (ZO2ZORI_MESH_GENERATED)\n"),
            std::string::npos)
      << text;
  // The opposite message must not appear: asking for the generated functions must not make the
  // renderer report that it uses them.
  EXPECT_EQ(text.find("values by the generated functions"), std::string::npos) << text;
  EXPECT_NE(text.find("[gpu] a mesh draw's pipeline: made\n"), std::string::npos) << text;
  // The unavailable variant must not cost the ordinary mesh path.
  EXPECT_TRUE(r->DrawsMeshes());
}

}  // namespace
}  // namespace ps2gpu::testing

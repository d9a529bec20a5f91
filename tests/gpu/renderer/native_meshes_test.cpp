// Native meshes: the CPU model of the VU arithmetic against the host FPU rounding toward zero; the
// shaders' VU arithmetic and the room (plain, clip-distance, enhanced), characters (rigid and
// skinned, plain and enhanced), RenderWare (its three programs and their mode bits) and generic
// mesh programs on lavapipe (test builds that write their outputs to a storage buffer) against
// the model bit for bit, with and without fma, and their translated forms against the model and
// their hand-written twins word for word; the lit fragment shaders' LitShade against the
// model's; the module choice by device features with its lines; the renderer's uploads, draws,
// block sizes, descriptor sets, block retirement and drawability; mesh draws' pictures against
// the same triangles drawn through DrawTriangles from the model's vertices, a lit draw, a lit draw
// with its picture's material, and the guard band cut by clip distances; under
// ZO2ZORI_MESH_GENERATED Init's lines, the translated modules' draws, and translated modules that
// do not build.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "gpu/shaders.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gpu/renderer/rw_mesh_kit.h"
#include "tests/gpu/renderer/vu_model.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu::testing {
namespace {

namespace vu = ps2gpu::testing::vu;

PFN_vkAllocateDescriptorSets g_saved_allocate_sets = nullptr;
PFN_vkAllocateMemory g_saved_allocate_memory = nullptr;
u64 sets = 0, memories = 0;

u32 Bits(float f) { return std::bit_cast<u32>(f); }
float FromBits(u32 b) { return std::bit_cast<float>(b); }

// Random floats of every significand over a range of exponents (no denormals), either sign.
float RandomFloat(std::mt19937& rng, int min_exp, int max_exp) {
  std::uniform_int_distribution<u32> mantissa(0, 0x7FFFFF), sign(0, 1);
  std::uniform_int_distribution<int> exponent(min_exp, max_exp);
  return FromBits(sign(rng) << 31 | static_cast<u32>(exponent(rng) + 127) << 23 | mantissa(rng));
}

// The indices 0 .. count - 1, then the given ones (past the mesh, or the end word 0xFFFFFFFF).
std::vector<u32> Indices(u32 count, std::initializer_list<u32> after = {}) {
  std::vector<u32> indices;
  for (u32 i = 0; i < count; ++i) indices.push_back(i);
  indices.insert(indices.end(), after.begin(), after.end());
  return indices;
}

// ---- the CPU model ----

TEST(VuModel, MulAndAddRoundAsTheHostFpuTowardZero) {
  std::mt19937 rng(53);
  const int saved = std::fegetround();
  for (int i = 0; i < 20000; ++i) {
    volatile float a = RandomFloat(rng, -20, 20), b = RandomFloat(rng, -20, 20);
    if (i % 4 == 0) b = FromBits(Bits(a) ^ (i % 8 == 0 ? 0x80000000u : 0u)) * 1.0000001f;  // near cancellation
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    volatile float product = a * b;
    volatile float sum = a + b;
    std::fesetround(saved);
    ASSERT_EQ(Bits(vu::Mul(a, b)), Bits(product)) << a << " * " << b;
    ASSERT_EQ(Bits(vu::Add(a, b)), Bits(sum)) << a << " + " << b;
  }
}

TEST(VuModel, TheEdgesOfTheOtherOperations) {
  const float big = std::numeric_limits<float>::max();
  EXPECT_EQ(Bits(vu::Recip(0.0f)), Bits(big));
  EXPECT_EQ(Bits(vu::Recip(-0.0f)), Bits(-big));
  EXPECT_EQ(vu::Recip(4.0f), 0.25f);
  EXPECT_EQ(vu::Recip(-2.0f), -0.5f);
  // 1/3 rounds down already; 1/10's nearest float is above a tenth, so the VU's is one below.
  EXPECT_EQ(Bits(vu::Recip(10.0f)), Bits(0.1f) - 1);
  EXPECT_EQ(Bits(vu::Rsqrt(0.0f)), Bits(big));
  EXPECT_EQ(vu::Rsqrt(4.0f), 0.5f);
  EXPECT_EQ(vu::Ftoi(3.99f), 3);
  EXPECT_EQ(vu::Ftoi(-3.99f), -3);
  EXPECT_EQ(vu::Ftoi(3e9f), 0x7FFFFFFF);
  EXPECT_EQ(vu::Ftoi(-3e9f), std::numeric_limits<i32>::min());
  EXPECT_EQ(vu::ItofTZ(16777217), 16777216.0f);
  EXPECT_EQ(vu::ItofTZ(-16777219), -16777218.0f);
  EXPECT_EQ(vu::ItofTZ(0x7FFFFFFF), 2147483520.0f);
  EXPECT_EQ(vu::ItofTZ(std::numeric_limits<i32>::min()), -2147483648.0f);
  EXPECT_EQ(vu::SqrtTZ(0.0f), 0.0f);
  EXPECT_EQ(vu::SqrtTZ(16.0f), 4.0f);
  const float root2 = vu::SqrtTZ(2.0f);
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
    bool cull, clip, no_fma, guard_clip;
    const char* which;
    const char* room;
    const char* rw;
    bool enhanced;
    std::vector<std::string> lines;
  };
  const std::string guard = "[gpu] native meshes: the guard band by clip distances (ZO2ZORI_MESH_GUARD)\n";
  const std::string no_cull = "[gpu] native meshes: the guard band by clip distances (no cull distances)\n";
  const std::string no_fma = "[gpu] native meshes: the rounding without fused multiply-adds (ZO2ZORI_MESH_NO_FMA)\n";
  const std::string both =
      "[gpu] native meshes: the room's and the characters' rigid values by the generated functions "
      "(ZO2ZORI_MESH_GENERATED)\n";
  const std::string room =
      "[gpu] native meshes: the room's values by the generated functions (ZO2ZORI_MESH_GENERATED)\n";
  const std::string chars =
      "[gpu] native meshes: the characters' rigid values by the generated functions (ZO2ZORI_MESH_GENERATED)\n";
  const std::string rw =
      "[gpu] native meshes: RenderWare's instanced strips', world's and cars' values by the generated "
      "functions (ZO2ZORI_MESH_GENERATED)\n";
  const Case cases[] = {
      {true, true, false, false, "", "gs_mesh_vert", "gs_mesh_rw_vert", true, {}},
      {true, false, false, false, "", "gs_mesh_vert", "gs_mesh_rw_vert", false, {}},
      {true, true, false, true, "", "gs_mesh_clip_vert", "gs_mesh_rw_nofma_vert", true, {guard}},
      {false, true, false, false, "", "gs_mesh_clip_vert", "gs_mesh_rw_nofma_vert", true, {no_cull}},
      {true, true, true, false, "", "gs_mesh_nofma_vert", "gs_mesh_rw_nofma_vert", false, {no_fma}},
      {false, false, true, false, "", nullptr, nullptr, false, {}},
      // The translated forms per kind, in each case of the device, with their lines after the case's.
      {true, true, false, false, "1", "gs_mesh_gen_vert", "gs_mesh_rw_gen_vert", true, {both, rw}},
      {true, false, false, false, "room", "gs_mesh_gen_vert", "gs_mesh_rw_vert", false, {room}},
      {true, true, false, true, "room", "gs_mesh_gen_clip_vert", "gs_mesh_rw_nofma_vert", true, {guard, room}},
      {false, true, false, false, "1", "gs_mesh_gen_clip_vert", "gs_mesh_rw_gen_nofma_vert", true, {no_cull, both, rw}},
      {true, true, true, false, "1", "gs_mesh_gen_nofma_vert", "gs_mesh_rw_gen_nofma_vert", false, {no_fma, both, rw}},
      {true, true, true, false, "chars", "gs_mesh_nofma_vert", "gs_mesh_rw_nofma_vert", false, {no_fma, chars}},
      {true, true, false, false, "rw", "gs_mesh_vert", "gs_mesh_rw_gen_vert", true, {rw}},
      {false, false, false, false, "1", nullptr, nullptr, false, {both, rw}},
      {true, true, false, false, "other", "gs_mesh_vert", "gs_mesh_rw_vert", true, {}},
  };
  for (const Case& c : cases) {
    MeshOptions options;
    options.guard_clip = c.guard_clip;
    options.generated_which = c.which;
    options.generated = options.generated_which == "1" || options.generated_which == "room";
    options.generated_chars = options.generated_which == "1" || options.generated_which == "chars";
    options.generated_rw = options.generated_which == "1" || options.generated_which == "rw";
    const MeshModuleChoice got = ChooseMeshModules(c.cull, c.clip, true, c.no_fma, true, options);
    SCOPED_TRACE(std::string("cull ") + (c.cull ? "1" : "0") + " clip " + (c.clip ? "1" : "0") + " which " + c.which);
    EXPECT_STREQ(got.room ? got.room : "", c.room ? c.room : "");
    EXPECT_STREQ(got.rw ? got.rw : "", c.rw ? c.rw : "");
    EXPECT_EQ(got.room_enhanced != nullptr, c.enhanced);
    EXPECT_EQ(got.lit_frag != nullptr, c.enhanced);
    EXPECT_EQ(got.lines, c.lines);
  }
  MeshOptions plain;
  const MeshModuleChoice fused = ChooseMeshModules(true, true, true, false, true, plain);
  EXPECT_STREQ(fused.chars, "gs_mesh_chars_vert");
  EXPECT_STREQ(fused.room_enhanced, "gs_mesh_enh_vert");
  EXPECT_STREQ(fused.chars_enhanced, "gs_mesh_chars_enh_vert");
  EXPECT_STREQ(fused.lit_frag, "gs_frag_lit");
  EXPECT_STREQ(fused.lit_frag_blend, "gs_frag_blend_lit");
  EXPECT_STREQ(ChooseMeshModules(true, true, false, false, true, plain).lit_frag, "gs_frag_single_lit");
  EXPECT_STREQ(ChooseMeshModules(true, true, true, true, true, plain).chars, "gs_mesh_chars_nofma_vert");
  // A device whose fma is not fused takes the modules without fma wherever the fused ones would
  // be, the enhanced ones included, and says nothing.
  const MeshModuleChoice unfused = ChooseMeshModules(true, true, true, false, false, plain);
  EXPECT_STREQ(unfused.room, "gs_mesh_nofma_vert");
  EXPECT_STREQ(unfused.chars, "gs_mesh_chars_nofma_vert");
  EXPECT_STREQ(unfused.rw, "gs_mesh_rw_nofma_vert");
  EXPECT_STREQ(unfused.room_enhanced, "gs_mesh_enh_nofma_vert");
  EXPECT_STREQ(unfused.chars_enhanced, "gs_mesh_chars_enh_nofma_vert");
  EXPECT_STREQ(unfused.lit_frag, "gs_frag_lit");
  EXPECT_TRUE(unfused.lines.empty());
  MeshOptions clip_guard;
  clip_guard.guard_clip = true;
  const MeshModuleChoice clip_unfused = ChooseMeshModules(true, true, true, false, false, clip_guard);
  EXPECT_STREQ(clip_unfused.room, "gs_mesh_clip_nofma_vert");
  EXPECT_STREQ(clip_unfused.chars, "gs_mesh_chars_nofma_vert");
  EXPECT_STREQ(clip_unfused.room_enhanced, "gs_mesh_enh_nofma_vert");
  EXPECT_STREQ(ChooseMeshModules(false, true, true, false, false, plain).room, "gs_mesh_clip_nofma_vert");
  // The characters' translated form, and the translated forms where fma is not fused.
  MeshOptions all;
  all.generated_which = "1";
  all.generated = all.generated_chars = all.generated_rw = true;
  EXPECT_STREQ(ChooseMeshModules(true, true, true, false, true, all).chars, "gs_mesh_chars_gen_vert");
  EXPECT_STREQ(ChooseMeshModules(false, true, true, false, true, all).chars, "gs_mesh_chars_gen_vert");
  EXPECT_STREQ(ChooseMeshModules(true, true, true, true, true, all).chars, "gs_mesh_chars_gen_nofma_vert");
  const MeshModuleChoice all_unfused = ChooseMeshModules(true, true, true, false, false, all);
  EXPECT_STREQ(all_unfused.room, "gs_mesh_gen_nofma_vert");
  EXPECT_STREQ(all_unfused.chars, "gs_mesh_chars_gen_nofma_vert");
  EXPECT_STREQ(all_unfused.rw, "gs_mesh_rw_gen_nofma_vert");
  EXPECT_STREQ(all_unfused.room_enhanced, "gs_mesh_enh_nofma_vert");
  const MeshModuleChoice clip_all_unfused = ChooseMeshModules(false, true, true, false, false, all);
  EXPECT_STREQ(clip_all_unfused.room, "gs_mesh_gen_clip_nofma_vert");
  EXPECT_STREQ(clip_all_unfused.chars, "gs_mesh_chars_gen_nofma_vert");
  // Every module the choice can name is built into the program.
  for (bool cull : {false, true}) {
    for (bool clip : {false, true}) {
      for (bool no_fma : {false, true}) {
        for (bool fused_fma : {false, true}) {
          for (const MeshOptions* o : {&plain, &all, &clip_guard}) {
            const MeshModuleChoice got = ChooseMeshModules(cull, clip, true, no_fma, fused_fma, *o);
            for (const char* name : {got.room, got.chars, got.rw, got.room_enhanced, got.chars_enhanced}) {
              if (name != nullptr) {
                EXPECT_NE(FindShader(name), nullptr) << name;
              }
            }
          }
        }
      }
    }
  }
}

// ---- the shaders on the driver ----

std::vector<u32> LoadSpirv(const std::string& name) {
  std::ifstream file(std::string(ZO2ZORI_TEST_SHADER_DIR) + "/" + name + ".spv", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<u32> words(bytes.size() / 4);
  if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// Host-visible storage buffers and one compute dispatch of a test shader over them.
class ComputeRun {
 public:
  explicit ComputeRun(VulkanGsRenderer& r) : r_(r) {}
  ~ComputeRun() {
    for (auto& b : buffers_) {
      vkDestroyBuffer(r_.device, b.buffer, nullptr);
      vkFreeMemory(r_.device, b.memory, nullptr);
    }
  }
  void* Add(u64 bytes) {
    Buf b;
    b.size = std::max<u64>(bytes, 16);
    EXPECT_TRUE(r_.Buffer(b.size, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, &b.buffer, &b.memory, &b.mapped));
    std::memset(b.mapped, 0, b.size);
    buffers_.push_back(b);
    return b.mapped;
  }
  // Runs `groups` invocations of the shader with the buffers at bindings 0, 1, ... of set 0.
  bool Run(const std::string& shader, u32 groups, const float* push = nullptr) {
    const std::vector<u32> words = LoadSpirv(shader);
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
    const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, 16};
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
    // The target block: the span is the target itself (start -1).
    const float block[4] = {push != nullptr ? push[0] : 0.0f, push != nullptr ? push[1] : 0.0f, 0.0f, -1.0f};
    const auto start = std::chrono::steady_clock::now();
    r_.gpu.Record([&](VkCommandBuffer cmd) {
      vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
      vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, layout, 0, 1, &set, 0, nullptr);
      vkCmdPushConstants(cmd, layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, 16, block);
      vkCmdDispatch(cmd, groups, 1, 1);
      VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
      barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
      barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
      vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0,
                           nullptr, 0, nullptr);
    });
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
  VulkanGsRenderer& r_;
  std::vector<Buf> buffers_;
};

class NativeMeshShaderTest : public RendererTest {};

struct ArithCase {
  u32 op, a, b, result;
};

// The model's answer for one case.
u32 ModelOf(const ArithCase& c) {
  const float a = FromBits(c.a), b = FromBits(c.b);
  switch (c.op) {
    case 0: return Bits(vu::Mul(a, b));
    case 1: return Bits(vu::Add(a, b));
    case 2: return Bits(vu::Recip(a));
    case 3: return Bits(vu::Rsqrt(a));
    case 4: return static_cast<u32>(vu::Ftoi(a));
    case 5: return Bits(vu::ItofTZ(static_cast<i32>(c.a)));
    case 6: return Bits(vu::SqrtTZ(a));
    case 7: return Bits(vu::VuMax(a, b));
    case 8: return Bits(vu::VuMin(a, b));
  }
  return 0;
}

TEST_F(NativeMeshShaderTest, TheShadersVuArithmeticEqualsTheModelWithAndWithoutFma) {
  std::mt19937 rng(1953);
  std::vector<ArithCase> cases;
  for (u32 op = 0; op <= 8; ++op) {
    for (int i = 0; i < 600; ++i) {
      ArithCase c{op, Bits(RandomFloat(rng, -30, 30)), Bits(RandomFloat(rng, -30, 30)), 0};
      if (op == 1 && i % 3 == 0) c.b = Bits(-FromBits(c.a) * 1.0001f);
      if (op == 3 || op == 6) c.a &= 0x7FFFFFFFu;
      if (op == 4) c.a = Bits(RandomFloat(rng, -4, 33));
      if (op == 5) c.a = static_cast<u32>(rng());
      cases.push_back(c);
    }
  }
  cases.push_back({2, Bits(0.0f), 0, 0});
  cases.push_back({2, Bits(-0.0f), 0, 0});
  cases.push_back({3, Bits(0.0f), 0, 0});
  cases.push_back({5, 0x80000000u, 0, 0});
  cases.push_back({5, 0x7FFFFFFFu, 0, 0});
  // The build with fma is exact only where the device fuses fma (lavapipe does not).
  const bool fused = R().FmaFused();
  for (const char* shader : {"vu_arith_check", "vu_arith_check_nofma"}) {
    if (!fused && std::strcmp(shader, "vu_arith_check") == 0) continue;
    SCOPED_TRACE(shader);
    ComputeRun run(R());
    auto* at = static_cast<ArithCase*>(run.Add(cases.size() * sizeof(ArithCase)));
    std::memcpy(at, cases.data(), cases.size() * sizeof(ArithCase));
    ASSERT_TRUE(run.Run(shader, static_cast<u32>(cases.size())));
    int wrong = 0;
    for (u64 i = 0; i < cases.size(); ++i) {
      const u32 want = ModelOf(cases[i]);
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
    const float want = std::fma(a, b, -(a * b));
    fused += at[i].result == Bits(want) ? 1 : 0;
    nonzero += want != 0.0f ? 1 : 0;
  }
  ASSERT_GT(nonzero, 32);
  const bool needs_no_fma = fused != static_cast<int>(cases.size());
  std::printf("[ fma ] %s: fma fused in %d of %zu cases; the modules without fma are %s\n", Gpu().summary.c_str(),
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
  for (int i = 0; i < 2; ++i) {
    set(32 + 3 * i, 0.25f + i, 0.5f, 1.0f, 0.0f);
    std::memcpy(&h[4 * (33 + 3 * i)], words[i], 32);
  }
  return h;
}

std::vector<vu::Vec4> RoomMesh(std::mt19937& rng, u32 vertices) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), byte(0.0f, 255.0f), tex(0.0f, 1.0f);
  std::vector<vu::Vec4> quads;
  for (u32 v = 0; v < vertices; ++v) {
    const float nx = unit(rng), ny = unit(rng), nz = unit(rng);
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz) + 1e-3f;
    quads.push_back({{unit(rng), unit(rng), unit(rng), 1.0f}});
    quads.push_back({{nx / len, ny / len, nz / len, 0.0f}});
    quads.push_back({{byte(rng), byte(rng), byte(rng), byte(rng) * 0.5f}});
    quads.push_back({{tex(rng), tex(rng), 1.0f, 0.0f}});
  }
  return quads;
}

struct Captured {
  float position[4], shade[4], coordinate_fog[4], range[4], distance[8];
  float lit_place[4], lit_normal_on[4], lit_colour[4], lit_eye_program[4];
};

// What the capture compares: the outputs of the VU arithmetic and the placing bit for bit, the
// six distances where the program has them, the lighting outputs (plain float, so the shaders'
// length may differ from the model's in the last bits) to a relative 1e-5, the eye (a float
// solve of a badly conditioned system against the model's in double) to 1e-3.
struct CaptureCheck {
  bool distances = false;
  bool lit = false;
};

bool Near(float got, float want, double tolerance = 1e-5) {
  return std::fabs(static_cast<double>(got) - want) <= tolerance * std::max(1.0, std::fabs(static_cast<double>(want)));
}

// Runs a capture build over the index list and checks every output against the model's vertex.
void CheckCapture(VulkanGsRenderer& r, const char* shader, const void* mesh, u64 mesh_bytes,
                  const std::vector<float>& header, const std::vector<u32>& indices, CaptureCheck check,
                  const std::function<vu::MeshOut(u32)>& model) {
  SCOPED_TRACE(shader);
  ComputeRun run(r);
  std::memcpy(run.Add(mesh_bytes), mesh, mesh_bytes);
  std::memcpy(run.Add(header.size() * 4), header.data(), header.size() * 4);
  auto* out = static_cast<Captured*>(run.Add(indices.size() * sizeof(Captured)));
  std::memcpy(run.Add(indices.size() * 4), indices.data(), indices.size() * 4);
  const float size[2] = {kSize, kSize};
  ASSERT_TRUE(run.Run(shader, static_cast<u32>(indices.size()), size));
  int wrong = 0;
  const auto fail = [&](u32 index, const char* what, int f, float got, float want) {
    if (++wrong <= 8) {
      ADD_FAILURE() << "index " << index << " " << what << " " << f << ": " << got << " (0x" << std::hex << Bits(got)
                    << ") against the model's " << want << " (0x" << Bits(want) << ")";
    }
  };
  for (u64 i = 0; i < indices.size(); ++i) {
    const vu::MeshOut want = model(indices[i]);
    const float expected[16] = {want.position[0], want.position[1], want.position[2], want.position[3],
                                want.shade[0],    want.shade[1],    want.shade[2],    want.shade[3],
                                want.coordinate[0], want.coordinate[1], want.coordinate[2], want.fog,
                                want.range[0],    want.range[1],    want.range[2],    want.range[3]};
    const float* got = out[i].position;
    for (int f = 0; f < 16; ++f) {
      if (Bits(got[f]) != Bits(expected[f])) fail(indices[i], "output", f, got[f], expected[f]);
    }
    if (check.distances) {
      for (int f = 0; f < 6; ++f) {
        if (Bits(out[i].distance[f]) != Bits(want.distance[f])) {
          fail(indices[i], "distance", f, out[i].distance[f], want.distance[f]);
        }
      }
    }
    if (check.lit) {
      const float lit_want[16] = {want.lit_place[0], want.lit_place[1], want.lit_place[2], want.lit_place[3],
                                  want.lit_normal[0], want.lit_normal[1], want.lit_normal[2], want.lit_on,
                                  want.lit_colour[0], want.lit_colour[1], want.lit_colour[2], want.lit_colour[3],
                                  want.lit_eye[0], want.lit_eye[1], want.lit_eye[2], 0.0f};
      const float* lit_got = out[i].lit_place;
      for (int f = 0; f < 15; ++f) {
        if (!Near(lit_got[f], lit_want[f], f >= 12 ? 1e-3 : 1e-5))
          fail(indices[i], "lighting output", f, lit_got[f], lit_want[f]);
      }
      if (Bits(out[i].lit_eye_program[3]) != want.lit_program) {
        fail(indices[i], "lit_program", 0, FromBits(Bits(out[i].lit_eye_program[3])), FromBits(want.lit_program));
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The raw outputs of a capture build over the index list.
std::vector<Captured> CaptureOf(VulkanGsRenderer& r, const char* shader, const void* mesh, u64 mesh_bytes,
                                const std::vector<float>& header, const std::vector<u32>& indices) {
  ComputeRun run(r);
  std::memcpy(run.Add(mesh_bytes), mesh, mesh_bytes);
  std::memcpy(run.Add(header.size() * 4), header.data(), header.size() * 4);
  auto* out = static_cast<Captured*>(run.Add(indices.size() * sizeof(Captured)));
  std::memcpy(run.Add(indices.size() * 4), indices.data(), indices.size() * 4);
  const float size[2] = {kSize, kSize};
  EXPECT_TRUE(run.Run(shader, static_cast<u32>(indices.size()), size));
  return std::vector<Captured>(out, out + indices.size());
}

// A translated form's outputs are the hand-written twin's, every word of every vertex.
void ExpectSameOutputs(VulkanGsRenderer& r, const char* translated, const char* hand_written, const void* mesh,
                       u64 mesh_bytes, const std::vector<float>& header, const std::vector<u32>& indices) {
  SCOPED_TRACE(::testing::Message() << translated << " against " << hand_written);
  const std::vector<Captured> a = CaptureOf(r, translated, mesh, mesh_bytes, header, indices);
  const std::vector<Captured> b = CaptureOf(r, hand_written, mesh, mesh_bytes, header, indices);
  ASSERT_EQ(a.size(), b.size());
  int wrong = 0;
  for (u64 i = 0; i < a.size(); ++i) {
    const u32* x = reinterpret_cast<const u32*>(&a[i]);
    const u32* y = reinterpret_cast<const u32*>(&b[i]);
    for (u64 f = 0; f < sizeof(Captured) / 4; ++f) {
      if (x[f] != y[f] && ++wrong <= 8) {
        ADD_FAILURE() << "index " << indices[i] << " word " << f << ": 0x" << std::hex << x[f] << " against 0x" << y[f];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

void CheckRoom(VulkanGsRenderer& r, const char* shader, const std::vector<vu::Vec4>& mesh,
               const std::vector<float>& header, const std::vector<u32>& indices, bool enhanced = false) {
  CheckCapture(r, shader, mesh.data(), mesh.size() * 16, header, indices, {true, enhanced},
               [&](u32 i) { return vu::RoomVertex(mesh, header.data(), i, kSize, kSize, enhanced); });
}

TEST_F(NativeMeshShaderTest, RoomVerticesEqualTheModelBitForBitWithAndWithoutFma) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(2026);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 300);
  const std::vector<u32> indices = Indices(300, {300, 0xFFFFFFFF});  // past the mesh: the last quads, nothing outside
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replaying the kept vertices" : "computing every vertex");
    const std::vector<float> header = RoomHeader(rng, replay);
    if (fused) CheckRoom(R(), "mesh_capture_room", mesh, header, indices);
    CheckRoom(R(), "mesh_capture_room_nofma", mesh, header, indices);
    // The guard band as clip distances gives the same distances.
    CheckRoom(R(), "mesh_capture_room_clip_nofma", mesh, header, indices);
  }
}

// The translated room program in each of its forms: the model's vertices bit for bit and the
// hand-written twin's outputs word for word, kept vertices replayed or not, indices past the mesh.
TEST_F(NativeMeshShaderTest, TranslatedRoomVerticesEqualTheHandWrittenTwinsAndTheModel) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(2027);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 300);
  const std::vector<u32> indices = Indices(300, {300, 0xFFFFFFFF});
  struct Form {
    const char* translated;
    const char* hand_written;
    bool needs_fma;
  };
  const Form forms[] = {{"mesh_capture_room_gen", "mesh_capture_room", true},
                        {"mesh_capture_room_gen_clip", "mesh_capture_room_clip", true},
                        {"mesh_capture_room_gen_nofma", "mesh_capture_room_nofma", false},
                        {"mesh_capture_room_gen_clip_nofma", "mesh_capture_room_clip_nofma", false}};
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replaying the kept vertices" : "computing every vertex");
    std::vector<float> header = RoomHeader(rng, replay);
    // A light behind some of the faces and a fog reaching past both ends: the MAX and MINI steps
    // take both sides.
    header[4 * 24] = 4.5f, header[4 * 24 + 1] = 2.0f;
    for (const Form& f : forms) {
      if (f.needs_fma && !fused) continue;
      CheckRoom(R(), f.translated, mesh, header, indices);
      ExpectSameOutputs(R(), f.translated, f.hand_written, mesh.data(), mesh.size() * 16, header, indices);
    }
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
  const std::vector<u32> indices = Indices(64, {1000});
  for (u32 flags : {0x0u, 0x1u, 0x2u | 0x4u, 0x1u | 0x10u, 0x8u, 0x1Fu}) {
    SCOPED_TRACE(flags);
    std::vector<float> h(64, 0.0f);
    h[0] = 100.0f, h[1] = 60.0f;
    std::memcpy(&h[2], &flags, 4);
    const float m[16] = {12.1f, 0.3f, 0.01f, 0.02f, -0.2f, 11.7f, 0.03f, 0.01f,
                         0.1f,  0.2f, 1.1f,  0.9f,  0.5f,  0.4f,  7.0f,  1.5f};
    std::memcpy(&h[4], m, sizeof m);
    const float rest[] = {16.3f, 15.9f, 400.0f, 380.0f,   // viewport
                          1000.5f, 2000.25f, 30.7f, 40.1f,  // depth and fog
                          0.6f, 0.0f, 0.8f, 0,  0, 1, 0, 0,  -0.6f, 0.0f, 0.8f, 0,  // lights
                          40.5f, 30.2f, 20.1f, 0,  10.5f, 60.2f, 5.1f, 0,  7.7f, 8.8f, 9.9f, 0,  // colours
                          20.3f, 21.7f, 22.9f, 0.97f,  // ambient, alpha scale
                          1.01f, 0.99f, 1.02f, 1.003f,  // material
                          2.5f, 3.5f, 0.125f, 0.25f};  // texture transform
    std::memcpy(&h[20], rest, sizeof rest);
    CheckCapture(R(), "mesh_capture_generic", mesh.data(), mesh.size() * 16, h, indices, {},
                 [&](u32 i) { return vu::GenericVertex(mesh, h.data(), i, kSize, kSize); });
  }
}

// The enhancement data of a room or characters header whose ext rows start at float `ext`: the
// bits, and for each kept vertex its guard vector, clip position, lighting position and normal
// (and colour).
void SetEnhancement(std::vector<float>& h, u32 ext, u32 bits, u32 kept_bits) {
  std::memcpy(&h[ext], &kept_bits, 4);
  std::memcpy(&h[ext + 1], &bits, 4);
  const float rows[2][20] = {{0.2f, 0.1f, 0.3f, 1.0f, 32900.0f, 33100.0f, 4.1e7f, 4.5f, 0.3f, -0.2f, 0.7f, 0,
                              0.1f, 0.9f, -0.2f, 0, 100.0f, 50.0f, 25.0f, 64.0f},
                             {1.7f, 0.1f, 0.3f, 1.0f, 32000.0f, 32500.0f, 3.9e7f, 3.5f, -0.5f, 0.4f, 0.1f, 0,
                              0.6f, 0.0f, 0.8f, 0, 10.0f, 200.0f, 30.0f, 32.0f}};
  for (int i = 0; i < 2; ++i) std::memcpy(&h[ext + 4 + 20 * i], rows[i], sizeof rows[i]);
}

TEST_F(NativeMeshShaderTest, EnhancedRoomVerticesAddTheLightingAndPlaceWithTheirOwnW) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(4);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 100);
  const std::vector<u32> indices = Indices(100, {0xFFFFFFFF});
  // bits: lighting on, positions unsnapped; kept vertex 0's data given (inside the guard band),
  // vertex 1's too (outside it: its exact projection).
  for (u32 bits : {0u, 1u, 3u}) {
    for (bool replay : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "bits " << bits << (replay ? ", replaying" : ""));
      std::vector<float> header = RoomHeader(rng, replay);
      header[4 * 7] = 1.5f;  // a narrower guard band in x: some vertices lie outside it
      SetEnhancement(header, 152, bits, replay ? 3u : 0u);
      if (fused) CheckRoom(R(), "mesh_capture_room_enh", mesh, header, indices, true);
      CheckRoom(R(), "mesh_capture_room_enh_nofma", mesh, header, indices, true);
    }
  }
}

// ---- the characters ----

constexpr u32 kCharsFloats = 17088 / 4;
constexpr u32 kBoneBase = 0x180;  // the VU address of the first bone row

// A characters header (17088 bytes): the room's projection onto the 64 x 64 window, fog, a
// directional and two point lights with their colours, the texture transform, misc (offset, base,
// skinned, alpha), two kept vertices, and 64 bone matrices of four rows from kBoneBase on.
std::vector<float> CharsHeader(std::mt19937& rng, bool skinned) {
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f), unit(-1.0f, 1.0f), colour(0.0f, 60.0f);
  std::vector<float> h(kCharsFloats, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    h[4 * r] = x, h[4 * r + 1] = y, h[4 * r + 2] = z, h[4 * r + 3] = w;
  };
  set(1, 27.0f + jitter(rng), 0.1f + jitter(rng), 0.0f, 0.0f);
  set(2, 0.2f + jitter(rng), 25.0f + jitter(rng), 0.0f, 0.0f);
  set(3, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 9e6f + 1e5f, 1.0f + jitter(rng));
  set(4, 8192.0f + jitter(rng), 8192.0f + jitter(rng), 3.6e7f, 4.0f);
  set(9, 1.003f, 0.997f, 1.01f, 1.0f);
  set(10, 5.3f, 0.31f, 0, 0);
  // Light 0's direction in lane 0, lights 1 and 2 at points in lanes 1 and 2.
  set(11, 0.3f + jitter(rng), 1.3f, -0.8f, 0);
  set(12, -0.5f, 0.4f + jitter(rng), 1.1f, 0);
  set(13, 0.8f, -1.7f, 0.9f + jitter(rng), 0);
  set(14, 0, 0.71f + jitter(rng), 1.9f, 0);
  for (int r = 15; r <= 21; ++r) set(r, colour(rng), colour(rng), colour(rng), 0);
  set(22, 1.0f + jitter(rng), 0.1f, 0, 0);
  set(23, 0.05f, 0.9f + jitter(rng), 0, 0);
  set(24, 0.125f, 0.25f + jitter(rng), 0, 0);
  const u32 z = kBoneBase | (skinned ? 0x10000u : 0u), alpha = 0x1A5;  // only the low byte counts
  set(25, (2048.0f - 32.0f) * 16.0f, (2048.0f - 32.0f) * 16.0f, 0, 0);
  std::memcpy(&h[4 * 25 + 2], &z, 4);
  std::memcpy(&h[4 * 25 + 3], &alpha, 4);
  const u32 words[2][8] = {{10, 20, 30, 40, (2048 - 32 + 3) * 16 + 5, (2048 - 32 + 60) * 16, 0x123450, 0x7F0},
                           {200, 100, 50, 255, (2048 - 32 + 40) * 16, (2048 - 32 + 2) * 16 + 8, 0xABCDE0, 0x10}};
  for (int i = 0; i < 2; ++i) {
    set(26 + 3 * i, 0.25f + i, 0.5f, 1.0f, 0.0f);
    std::memcpy(&h[4 * (27 + 3 * i)], words[i], 32);
  }
  // Bone matrices: near the identity, a small translation in the last row.
  for (int b = 0; b < 64; ++b) {
    const int r = 44 + 4 * b;
    set(r, 0.9f + 0.1f * unit(rng), 0.1f * unit(rng), 0.1f * unit(rng), 0.01f * unit(rng));
    set(r + 1, 0.1f * unit(rng), 0.9f + 0.1f * unit(rng), 0.1f * unit(rng), 0.01f * unit(rng));
    set(r + 2, 0.1f * unit(rng), 0.1f * unit(rng), 0.9f + 0.1f * unit(rng), 0.01f * unit(rng));
    set(r + 3, 0.2f * unit(rng), 0.2f * unit(rng), 0.2f * unit(rng), 1.0f);
  }
  return h;
}

// Characters vertices: position, normal, texture, bone addresses (some outside the rows: clamped),
// weights.
std::vector<vu::Vec4> CharsMesh(std::mt19937& rng, u32 vertices) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), tex(0.0f, 1.0f), weight(0.0f, 1.0f);
  std::uniform_int_distribution<u32> bone(0, 63);
  std::vector<vu::Vec4> quads;
  for (u32 v = 0; v < vertices; ++v) {
    quads.push_back({{0.7f * unit(rng), 0.7f * unit(rng), 0.7f * unit(rng), 1.0f}});
    quads.push_back({{unit(rng), unit(rng), unit(rng), 0.0f}});
    quads.push_back({{tex(rng), tex(rng), 1.0f, 0.0f}});
    u32 address[4];
    for (u32& a : address) a = kBoneBase + 4 * bone(rng);
    if (v % 17 == 5) address[0] = 0xFFFF;     // past the rows
    if (v % 19 == 7) address[1] = 0x20000;    // above 16 bits: only the low 16 count (below the base)
    vu::Vec4 q;
    std::memcpy(q.v, address, 16);
    quads.push_back(q);
    float w[4] = {weight(rng), weight(rng), weight(rng), weight(rng)};
    const float sum = w[0] + w[1] + w[2] + w[3];
    for (float& x : w) x /= sum;
    quads.push_back({{w[0], w[1], w[2], w[3]}});
  }
  return quads;
}

TEST_F(NativeMeshShaderTest, CharactersVerticesEqualTheModelRigidAndSkinnedPlainAndEnhanced) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(1968);
  std::vector<vu::Vec4> mesh = CharsMesh(rng, 120);
  // Vertices 0 and 1 always replay the kept vertices: their mesh data is never read.
  for (int q = 0; q < 10; ++q) mesh[q] = {{std::nanf(""), std::nanf(""), std::nanf(""), std::nanf("")}};
  const std::vector<u32> indices = Indices(120, {500, 0xFFFFFFFF});  // past the mesh: its last five quads
  for (bool skinned : {false, true}) {
    std::vector<float> header = CharsHeader(rng, skinned);
    for (u32 bits : {0u, 1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << (skinned ? "skinned" : "rigid") << ", bits " << bits);
      SetEnhancement(header, 128, bits, bits == 0 ? 0u : 2u);
      for (bool enhanced : {false, true}) {
        if (!enhanced && bits != 0) continue;
        const auto model = [&](u32 i) {
          return vu::CharsVertex(mesh, header.data(), header.size(), i, kSize, kSize, enhanced);
        };
        const char* plain = enhanced ? "mesh_capture_chars_enh" : "mesh_capture_chars";
        const char* no_fma = enhanced ? "mesh_capture_chars_enh_nofma" : "mesh_capture_chars_nofma";
        if (fused) CheckCapture(R(), plain, mesh.data(), mesh.size() * 16, header, indices, {false, enhanced}, model);
        CheckCapture(R(), no_fma, mesh.data(), mesh.size() * 16, header, indices, {false, enhanced}, model);
      }
    }
  }
  // A vertex that is not skinned takes the position matrix at bone address x and the normal
  // matrix at y, and its normal stays as the matrix leaves it.
  std::vector<float> header = CharsHeader(rng, false);
  const vu::MeshOut lit = vu::CharsVertex(mesh, header.data(), header.size(), 2, kSize, kSize, true);
  const double length =
      std::sqrt(double{lit.lit_normal[0]} * lit.lit_normal[0] + double{lit.lit_normal[1]} * lit.lit_normal[1] +
                double{lit.lit_normal[2]} * lit.lit_normal[2]);
  EXPECT_GT(std::fabs(length - 1.0), 1e-3);
}

// The characters' translated program in both forms: a rigid vertex from the translation, a skinned
// one as the hand-written program has it; the model's vertices bit for bit and the hand-written
// twin's outputs word for word, the kept vertices and indices past the mesh included.
TEST_F(NativeMeshShaderTest, TranslatedCharactersVerticesEqualTheHandWrittenTwinsAndTheModel) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(1969);
  const std::vector<vu::Vec4> mesh = CharsMesh(rng, 120);
  const std::vector<u32> indices = Indices(120, {500, 0xFFFFFFFF});
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "rigid");
    std::vector<float> header = CharsHeader(rng, skinned);
    // Fog past both ends: the MAX and MINI steps take both sides.
    header[4 * 10] = 4.3f, header[4 * 10 + 1] *= 8.0f;
    const auto model = [&](u32 i) { return vu::CharsVertex(mesh, header.data(), header.size(), i, kSize, kSize); };
    for (const auto& [translated, hand_written, needs_fma] :
         {std::tuple{"mesh_capture_chars_gen", "mesh_capture_chars", true},
          std::tuple{"mesh_capture_chars_gen_nofma", "mesh_capture_chars_nofma", false}}) {
      if (needs_fma && !fused) continue;
      CheckCapture(R(), translated, mesh.data(), mesh.size() * 16, header, indices, {}, model);
      ExpectSameOutputs(R(), translated, hand_written, mesh.data(), mesh.size() * 16, header, indices);
    }
  }
}

// ---- RenderWare ----

TEST_F(NativeMeshShaderTest, RenderWareVerticesEqualTheModelForItsProgramsAndModeBits) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(1999);
  const std::vector<u32> words = RwMesh(rng);
  // The instanced strips read their texture coordinates as floats (integers read as floats would
  // be denormals, which devices may flush).
  const std::vector<u32> float_uv = WithFloatUv(words);
  // The world: face culling, judgement, specular alpha, alpha 0, depth fog; the instanced strips:
  // wide positions, lit colour; the cars: reflection map, second projection, two-bone blend.
  const u32 modes[] = {0x200, 0x203, 0x204, 0x208, 0x214, 0x100, 0x101, 0x102, 0x000, 0x001, 0x006};
  for (u32 mode : modes) {
    SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << mode);
    const std::vector<u32>& mesh = (mode & 0x300) == 0x100 ? float_uv : words;
    const std::vector<float> header = RwHeader(rng, mode);
    const u32 count = (mode & 0x200) != 0 ? 3 * (kRwVertices - 2) : kRwVertices;
    const std::vector<u32> indices = Indices(count, {count + 400, 0xFFFFFFFF});  // past the mesh
    const auto model = [&](u32 i) { return vu::RwVertex(mesh, header.data(), header.size(), i, kSize, kSize); };
    if (fused) CheckCapture(R(), "mesh_capture_rw", mesh.data(), mesh.size() * 4, header, indices, {}, model);
    CheckCapture(R(), "mesh_capture_rw_nofma", mesh.data(), mesh.size() * 4, header, indices, {}, model);
    if (mode == 0x203) {
      // Face culling and judgement drop some triangles of the fixture, not all.
      u32 dropped = 0;
      for (u32 i = 0; i < count; ++i) dropped += model(i).position[0] == -2.0f ? 1 : 0;
      EXPECT_GT(dropped, count / 8);
      EXPECT_LT(dropped, count - count / 8);
    }
    if (mode == 0x208 || mode == 0x200) {
      // A triangle whose third strip vertex ends no triangle is dropped; with bit 3 every alpha is 0.
      const vu::MeshOut dropped = model(3 * (3 - 2));  // triangle 1 ends at vertex 3
      EXPECT_EQ(dropped.position[0], -2.0f);
      if (mode == 0x208) {
        EXPECT_EQ(model(0).shade[3], 0.0f);
      }
    }
  }
  // The cars' palette rows of an 800-byte block lie past it: the header reads are clamped.
  std::vector<float> small = RwHeader(rng, 0x004);
  small.resize(200);
  const std::vector<u32> indices = Indices(kRwVertices);
  CheckCapture(R(), "mesh_capture_rw_nofma", words.data(), words.size() * 4, small, indices, {},
               [&](u32 i) { return vu::RwVertex(words, small.data(), small.size(), i, kSize, kSize); });
}

// RenderWare's translated programs in both forms, for every program and mode bit of the
// hand-written test: the model's vertices bit for bit and the hand-written twin's outputs word for
// word, indices past the mesh and the clamped palette rows of an 800-byte block included.
TEST_F(NativeMeshShaderTest, TranslatedRenderWareVerticesEqualTheHandWrittenTwinsAndTheModel) {
  const bool fused = R().FmaFused();
  std::mt19937 rng(2000);
  const std::vector<u32> words = RwMesh(rng);
  const std::vector<u32> float_uv = WithFloatUv(words);
  const u32 modes[] = {0x200, 0x201, 0x202, 0x203, 0x204, 0x208, 0x214, 0x100, 0x101, 0x102, 0x000, 0x001, 0x002,
                       0x004, 0x006, 0x007};
  for (u32 mode : modes) {
    SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << mode);
    const std::vector<u32>& mesh = (mode & 0x300) == 0x100 ? float_uv : words;
    const std::vector<float> header = RwHeader(rng, mode);
    const u32 count = (mode & 0x200) != 0 ? 3 * (kRwVertices - 2) : kRwVertices;
    const std::vector<u32> indices = Indices(count, {count + 400, 0xFFFFFFFF});
    const auto model = [&](u32 i) { return vu::RwVertex(mesh, header.data(), header.size(), i, kSize, kSize); };
    for (const auto& [translated, hand_written, needs_fma] :
         {std::tuple{"mesh_capture_rw_gen", "mesh_capture_rw", true},
          std::tuple{"mesh_capture_rw_gen_nofma", "mesh_capture_rw_nofma", false}}) {
      if (needs_fma && !fused) continue;
      CheckCapture(R(), translated, mesh.data(), mesh.size() * 4, header, indices, {}, model);
      ExpectSameOutputs(R(), translated, hand_written, mesh.data(), mesh.size() * 4, header, indices);
    }
  }
  std::vector<float> small = RwHeader(rng, 0x004);
  small.resize(200);
  const std::vector<u32> indices = Indices(kRwVertices);
  CheckCapture(R(), "mesh_capture_rw_gen_nofma", words.data(), words.size() * 4, small, indices, {},
               [&](u32 i) { return vu::RwVertex(words, small.data(), small.size(), i, kSize, kSize); });
  ExpectSameOutputs(R(), "mesh_capture_rw_gen_nofma", "mesh_capture_rw_nofma", words.data(), words.size() * 4, small,
                    indices);
}

// ---- the lit fragment shaders' lighting ----

struct LitCase {
  float shade[4], place[4], normal[4], colour[4], eye[4], detail[4], dp1[4], dp2[4], duv[4], result[4];
};

TEST_F(NativeMeshShaderTest, LitShadeEqualsTheCpuModelForBothProgramsWithAndWithoutAMaterial) {
  std::mt19937 rng(808);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), positive(0.0f, 1.0f), colour(0.0f, 200.0f);
  std::vector<float> header(kCharsFloats, 0.0f);
  for (float& f : header) f = positive(rng);
  // Colours and scales of a useful size: the room's light colour rows 26-27, emissive 0, scale 1;
  // the characters' light colours 15-21 and scale 9; the point lights a little away.
  for (int r : {0, 26, 27, 15, 16, 17, 18, 19, 20, 21}) {
    for (int l = 0; l < 3; ++l) header[4 * r + l] = colour(rng) / (r == 0 ? 200.0f : 4.0f);
  }
  for (int r : {1, 9}) {
    for (int l = 0; l < 3; ++l) header[4 * r + l] = 0.9f + 0.2f * positive(rng);
  }
  for (int r : {28, 29, 30, 11, 12, 13}) {
    for (int l = 0; l < 3; ++l) header[4 * r + l] = 3.0f * unit(rng);
  }
  header[4 * 25] = 2.5f;
  header[4 * 14 + 1] = 1.5f, header[4 * 14 + 2] = 3.0f;
  std::vector<LitCase> cases;
  for (int i = 0; i < 400; ++i) {
    LitCase c{};
    for (float& f : c.shade) f = positive(rng);
    for (int l = 0; l < 3; ++l) c.place[l] = unit(rng), c.normal[l] = unit(rng), c.eye[l] = 5.0f * unit(rng);
    c.place[3] = 0.5f + positive(rng);
    c.normal[3] = i % 10 == 0 ? 0.998f : 1.0f;  // just below the threshold: the vertex colour stands
    for (int l = 0; l < 4; ++l) c.colour[l] = colour(rng);
    const u32 program = i % 2;
    std::memcpy(&c.eye[3], &program, 4);
    const bool material = i % 4 >= 2;
    for (int l = 0; l < 4; ++l) c.detail[l] = positive(rng);
    if (i % 8 == 2) c.detail[3] = 0.0f;  // no shine
    for (int l = 0; l < 3; ++l) c.dp1[l] = 0.05f * unit(rng), c.dp2[l] = 0.05f * unit(rng);
    c.dp1[3] = material ? 1.0f : 0.0f;
    for (float& f : c.duv) f = 0.02f * unit(rng);
    cases.push_back(c);
  }
  ComputeRun run(R());
  std::memcpy(run.Add(header.size() * 4), header.data(), header.size() * 4);
  auto* at = static_cast<LitCase*>(run.Add(cases.size() * sizeof(LitCase)));
  std::memcpy(at, cases.data(), cases.size() * sizeof(LitCase));
  ASSERT_TRUE(run.Run("lit_check", static_cast<u32>(cases.size())));
  // The shaders' pow, inversesqrt and normalize are not exact: a byte may round the other way where
  // the lit value lies next to an integer, never by more.
  int off_by_one = 0, wrong = 0, lit = 0;
  for (u64 i = 0; i < cases.size(); ++i) {
    const LitCase& c = cases[i];
    vu::LitInputs in{};
    std::memcpy(in.shade, c.shade, 16);
    std::memcpy(in.place, c.place, 16);
    std::memcpy(in.normal, c.normal, 12);
    std::memcpy(in.colour, c.colour, 16);
    in.on = c.normal[3];
    std::memcpy(&in.program, &c.eye[3], 4);
    std::memcpy(in.eye, c.eye, 12);
    in.material = c.dp1[3] != 0.0f;
    std::memcpy(in.detail, c.detail, 16);
    std::memcpy(in.dp1, c.dp1, 12);
    std::memcpy(in.dp2, c.dp2, 12);
    in.duv1[0] = c.duv[0], in.duv1[1] = c.duv[1], in.duv2[0] = c.duv[2], in.duv2[1] = c.duv[3];
    const vu::Vec4 want = vu::LitShade(in, header.data());
    if (in.on < 0.999f) {
      for (int l = 0; l < 4; ++l) EXPECT_EQ(Bits(at[i].result[l]), Bits(c.shade[l])) << "case " << i;
      continue;
    }
    EXPECT_EQ(Bits(at[i].result[3]), Bits(c.shade[3])) << "case " << i;
    for (int l = 0; l < 3; ++l) {
      const long got = std::lround(at[i].result[l] * 255.0f), expected = std::lround(want[l] * 255.0f);
      lit += expected > 0 ? 1 : 0;
      if (got == expected) continue;
      if (std::labs(got - expected) == 1) {
        ++off_by_one;
      } else if (++wrong <= 8) {
        ADD_FAILURE() << "case " << i << " channel " << l << ": " << got << " against the model's " << expected;
      }
    }
  }
  std::printf("[ lit ] %d of %zu channels a byte off\n", off_by_one, 3 * cases.size());
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(off_by_one, 12);
  EXPECT_GT(lit, 600);  // the fixture lights most channels
}

// ---- the renderer ----

GsRenderer::MeshCall Call(u32 kind, const float* constants, u64 count, const u32* indices, u64 index_count) {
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
    s.scissor_x1 = 63, s.scissor_y1 = 63;
    return s;
  }
  void UploadRoom(u64 key, const std::vector<vu::Vec4>& mesh, const std::vector<u32>& indices) {
    R().UploadMesh(key, mesh.data(), mesh.size(), indices.data(), indices.size());
  }
};

TEST_F(NativeMeshTest, TheDeviceDrawsMeshesAndTheQueriesFollowTheState) {
  ASSERT_TRUE(R().DrawsMeshes());
  // lavapipe has cull and clip distances: the enhanced and lit modules are made (without fma).
  EXPECT_TRUE(R().DrawsEnhancedMeshes());
  GsDrawState s = State();
  EXPECT_TRUE(R().MeshDrawable(s));
  GsDrawState blended = s;
  blended.blend = 1, blended.blend_a = 0, blended.blend_b = 1, blended.blend_c = 1, blended.blend_d = 1;
  blended.fbmsk = 0x00FF00FFu;  // a partial write mask is done in the shader, against a copy
  ASSERT_TRUE(ShaderBlend(blended));
  EXPECT_FALSE(R().MeshDrawable(blended));
  GsDrawState sprite = s;
  sprite.upscaled_sprite = 1;
  EXPECT_FALSE(R().MeshDrawable(sprite));
  GsDrawState two_pass = s;
  two_pass.alpha_test = 1, two_pass.atst = 2, two_pass.afail = 3;
  EXPECT_FALSE(R().MeshDrawable(two_pass));
  GsDrawState feedback = s;
  feedback.textured = 1, feedback.from_target = 1, feedback.source_fbp = s.fbp, feedback.source_fbw = s.fbw;
  EXPECT_FALSE(R().MeshDrawable(feedback));
}

// The model's vertices as the GS vertices DrawTriangles takes.
std::vector<GsVertex> TrianglesOf(const std::vector<vu::MeshOut>& outs) {
  std::vector<GsVertex> triangles;
  for (const vu::MeshOut& o : outs) {
    GsVertex v{};
    v.x = (o.position[0] + 1.0f) * 0.5f * kSize - 0.5f;
    v.y = (o.position[1] + 1.0f) * 0.5f * kSize - 0.5f;
    v.z = static_cast<u32>(std::lround(static_cast<double>(o.position[2]) * std::ldexp(1.0, 33)));
    u32 rgba = 0;
    for (int c = 0; c < 4; ++c) rgba |= static_cast<u32>(std::lround(o.shade[c] * 255.0f)) << (8 * c);
    v.rgba = rgba;
    v.s = o.coordinate[0], v.t = o.coordinate[1], v.q = o.coordinate[2];
    v.fog = static_cast<u8>(std::lround(o.fog * 255.0f));
    triangles.push_back(v);
  }
  return triangles;
}

u64 Painted(const std::vector<u32>& picture) {
  u64 painted = 0;
  for (u32 p : picture) painted += p != 0 ? 1 : 0;
  return painted;
}

// Draws the mesh call on a 64 x 64 target at fbp and the model's triangles on the one at fbp + 8;
// both pictures must be equal and paint something.
void ExpectModelPictureOn(VulkanGsRenderer& r, u32 fbp, u64 key, const GsRenderer::MeshCall& call,
                          const std::vector<vu::MeshOut>& model) {
  GsDrawState s = TargetState(fbp, 1);
  s.scissor_x1 = 63, s.scissor_y1 = 63;
  std::vector<u32> mesh_picture, triangle_picture;
  u32 w = 0, h = 0;
  r.DrawMeshWith(s, key, call);
  ASSERT_TRUE(r.ReadTarget(s.fbp, s.fbw, s.psm, &mesh_picture, &w, &h));
  GsDrawState other = s;
  other.fbp = s.fbp + 8;
  const std::vector<GsVertex> triangles = TrianglesOf(model);
  r.DrawTriangles(other, triangles.data(), triangles.size());
  ASSERT_TRUE(r.ReadTarget(other.fbp, other.fbw, other.psm, &triangle_picture, &w, &h));
  EXPECT_GT(Painted(mesh_picture), 40u);
  const PixelDiff diff = ComparePixels(mesh_picture, triangle_picture);
  EXPECT_EQ(diff.mismatched, 0u) << "worst " << diff.worst << " first at " << diff.first;
}

class NativeMeshPictureTest : public NativeMeshTest {
 protected:
  // Draws the mesh call on one target and the model's triangles on another; both pictures must
  // be equal and paint something.
  void ExpectModelPicture(u64 key, const GsRenderer::MeshCall& call, const std::vector<vu::MeshOut>& model) {
    ExpectModelPictureOn(R(), next_fbp_, key, call, model);
    next_fbp_ += 16;
  }
  // Uploads the room mesh with the index list of all its vertices; returns the model's vertices.
  std::vector<vu::MeshOut> UploadRoomForModel(u64 key, const std::vector<vu::Vec4>& mesh,
                                              const std::vector<float>& header) {
    std::vector<u32> indices;
    std::vector<vu::MeshOut> model;
    for (u32 i = 0; i < mesh.size() / 4; ++i) {
      indices.push_back(i);
      model.push_back(vu::RoomVertex(mesh, header.data(), i, kSize, kSize));
    }
    UploadRoom(key, mesh, indices);
    return model;
  }
  // Draws the mesh 1 call; every pixel it paints (more than 100) must be `want`.
  void ExpectEvenPicture(const GsDrawState& s, const GsRenderer::MeshCall& call, u32 want) {
    R().DrawMeshWith(s, 1, call);
    std::vector<u32> picture;
    u32 w = 0, h = 0;
    ASSERT_TRUE(R().ReadTarget(s.fbp, s.fbw, s.psm, &picture, &w, &h));
    u64 painted = 0, other = 0;
    for (u32 p : picture) {
      if (p == 0) continue;
      ++painted;
      other += p != want ? 1 : 0;
    }
    EXPECT_GT(painted, 100u);
    EXPECT_EQ(other, 0u) << std::hex << "want " << want;
  }
  u32 next_fbp_ = 0;
};

TEST_F(NativeMeshPictureTest, AMeshDrawPaintsWhatTheModelsTrianglesPaint) {
  std::mt19937 rng(5);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  const std::vector<float> header = RoomHeader(rng, false);
  const std::vector<vu::MeshOut> model = UploadRoomForModel(1, mesh, header);
  ExpectModelPicture(1, Call(0, header.data(), 200, nullptr, 0), model);
}

TEST_F(NativeMeshPictureTest, CharactersAndRenderWareDrawWithTheirBlockSizes) {
  ASSERT_TRUE(R().DrawsMeshes());
  std::mt19937 rng(17);
  // The characters: the whole 17088-byte block (skinned), drawn with the mesh's own index list.
  const std::vector<vu::Vec4> chars = CharsMesh(rng, 92);
  const std::vector<float> chars_header = CharsHeader(rng, true);
  std::vector<u32> indices;
  std::vector<vu::MeshOut> model;
  for (u32 i = 2; i < 92; ++i) {
    indices.push_back(i);
    model.push_back(vu::CharsVertex(chars, chars_header.data(), chars_header.size(), i, kSize, kSize));
  }
  R().UploadMesh(1, chars.data(), chars.size(), indices.data(), indices.size());
  ExpectModelPicture(1, Call(1, chars_header.data(), chars_header.size(), nullptr, 0), model);
  EXPECT_TRUE(R().meshes.at(1).sets[0].empty());
  EXPECT_EQ(R().meshes.at(1).sets[1].size(), 1u);
  // 150 floats still take a 17088-byte block (the kept vertices lie in them; the rest of the block
  // is undefined, so only they are drawn).
  const Counters before = Counters::Now();
  const u32 kept_only[3] = {0, 1, 0};
  R().DrawMeshWith(State(), 1, Call(1, chars_header.data(), 150, kept_only, 3));
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  EXPECT_TRUE(R().meshes.at(1).sets[0].empty());

  // RenderWare's cars: 200 floats take an 800-byte block, 201 a 17088-byte one. The enhancement
  // word (float 153 of a small block, 129 of a large one) is ignored: a lit pipeline would take
  // another vertex shader and paint another picture.
  const std::vector<u32> rw = RwMesh(rng);
  std::vector<float> rw_header = RwHeader(rng, 0x000);
  const u32 lit_on = 1;
  std::memcpy(&rw_header[153], &lit_on, 4);
  std::memcpy(&rw_header[129], &lit_on, 4);
  std::vector<u32> rw_indices;
  std::vector<vu::MeshOut> rw_model;
  for (u32 i = 0; i < kRwVertices; ++i) {
    rw_indices.push_back(i);
    rw_model.push_back(vu::RwVertex(rw, rw_header.data(), rw_header.size(), i, kSize, kSize));
  }
  R().UploadMesh(2, rw.data(), rw.size() / 4, rw_indices.data(), rw_indices.size());
  ExpectModelPicture(2, Call(2, rw_header.data(), 200, nullptr, 0), rw_model);
  EXPECT_EQ(R().meshes.at(2).sets[0].size(), 1u);
  EXPECT_TRUE(R().meshes.at(2).sets[1].empty());
  ExpectModelPicture(2, Call(2, rw_header.data(), 201, nullptr, 0), rw_model);
  EXPECT_EQ(R().meshes.at(2).sets[1].size(), 1u);
}

TEST_F(NativeMeshPictureTest, AnEnhancedRoomDrawIsLitPerPixel) {
  ASSERT_TRUE(R().DrawsEnhancedMeshes());
  std::mt19937 rng(23);
  std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  // (Between integers after the lighting, so that the interpolation's last bits do not matter.)
  for (u32 v = 0; v < 60; ++v) mesh[4 * v + 2] = {{100.4f, 50.4f, 20.4f, 64.0f}};
  std::vector<float> header = RoomHeader(rng, false);
  // Lighting without the light's colour (k[2] = 0), no attenuation (k[1].x large), ambient k[3]
  // 0.5, emissive row 0 0.25 and scale row 1 one: every lit pixel is the colour x 0.75 floored.
  for (int l = 0; l < 4; ++l) {
    header[4 * 26 + l] = 0.0f, header[4 * 27 + l] = 0.5f, header[4 * 0 + l] = 0.25f, header[4 * 1 + l] = 1.0f;
  }
  header[4 * 25] = 1e6f;
  const std::vector<vu::MeshOut> model = UploadRoomForModel(1, mesh, header);
  // Enhancement word 0: the plain pipeline, the VU's colours.
  ExpectModelPicture(1, Call(0, header.data(), 200, nullptr, 0), model);
  // Lit: the model's LitShade of the interpolated inputs, the same everywhere here.
  SetEnhancement(header, 152, 1u, 0u);
  vu::LitInputs in{};
  in.shade[3] = 64.0f / 255.0f;
  in.on = 1.0f;
  in.place[3] = 1.0f;
  in.normal[2] = 1.0f;
  in.colour[0] = 100.4f, in.colour[1] = 50.4f, in.colour[2] = 20.4f;
  in.eye[2] = 10.0f;
  const vu::Vec4 lit = vu::LitShade(in, header.data());
  u32 want = 0;
  for (int c = 0; c < 4; ++c) want |= static_cast<u32>(std::lround(lit[c] * 255.0f)) << (8 * c);
  EXPECT_EQ(want, 75u | 37u << 8 | 15u << 16 | 64u << 24);
  GsDrawState s = State();
  s.fbp = 200;
  ExpectEvenPicture(s, Call(0, header.data(), 200, nullptr, 0), want);
}

// A lit room draw whose texture samples a replacement picture with a material: the material's
// detail (flat here, so every pixel is lit alike) tilts the normal and gives the shine; without a
// material link, or with one to a picture that is not there, the draw is lit unmaterialled.
TEST_F(NativeMeshPictureTest, ALitDrawSamplesItsPicturesMaterial) {
  ASSERT_TRUE(R().DrawsEnhancedMeshes());
  std::mt19937 rng(31);
  std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  for (u32 v = 0; v < 60; ++v) {
    mesh[4 * v + 1] = {{0.0f, 0.0f, -1.0f, 0.0f}};  // facing the eye
    mesh[4 * v + 2] = {{100.4f, 50.4f, 20.4f, 64.0f}};
  }
  std::vector<float> header = RoomHeader(rng, false);
  const auto set = [&](int r, float x, float y, float z, float w) {
    header[4 * r] = x, header[4 * r + 1] = y, header[4 * r + 2] = z, header[4 * r + 3] = w;
  };
  // A weak perspective: cp = (2048 w + 27 x, 2048 w + 25 y, 9e6 w + 1e5 z, 0.001 z + 1), the eye at
  // z = -1000, and the light far behind it, so that the view and light directions are alike at
  // every pixel.
  set(3, 27.0f, 0.1f, 0.0f, 0.0f);
  set(4, 0.2f, 25.0f, 0.0f, 0.0f);
  set(5, 2.048f, 2.048f, 1.09e5f, 0.001f);
  set(6, 2048.0f, 2048.0f, 9e6f, 1.0f);
  for (int l = 0; l < 4; ++l) header[4 * 0 + l] = 0.25f, header[4 * 1 + l] = 1.0f, header[4 * 27 + l] = 0.3f;
  set(26, 10.3f, 20.8f, 30.3f, 0.0f);  // light colour
  header[4 * 25] = 1e9f;               // no attenuation
  header[4 * 28] = 0.0f, header[4 * 29] = 0.0f, header[4 * 30] = -1e6f;
  SetEnhancement(header, 152, 1u, 0u);
  const std::vector<u32> indices = Indices(60);
  UploadRoom(1, mesh, indices);

  // The texture samples the white picture 7; modulating with 255 doubles the lit colour.
  const std::vector<u32> white(16, 0xFFFFFFFFu);
  ASSERT_TRUE(R().UploadReplacement(7, 0, 4, 4, 1, reinterpret_cast<const u8*>(white.data()), 64));
  R().UseReplacement(3, 7);
  GsDrawState s = State();
  s.textured = 1, s.texture = 3, s.tfx = 0, s.tcc = 0, s.tw = 2, s.th = 2, s.tex_format = 0;
  // What the model lights one pixel with: flat material bytes (or none), the eye's view.
  const auto want = [&](const u8* detail) {
    vu::LitInputs in{};
    in.shade[3] = 64.0f / 255.0f;
    in.on = 1.0f;
    in.place[3] = 1.0f;
    in.normal[2] = -1.0f;
    in.colour[0] = 100.4f, in.colour[1] = 50.4f, in.colour[2] = 20.4f;
    in.eye[2] = -1000.0f;
    in.material = detail != nullptr;
    if (detail != nullptr) {
      for (int c = 0; c < 4; ++c) in.detail[c] = detail[c] / 255.0f;
      in.dp1[0] = 1.0f, in.dp2[1] = 1.0f, in.duv1[0] = 1.0f, in.duv2[1] = 1.0f;
    }
    const vu::Vec4 lit = vu::LitShade(in, header.data());
    u32 rgba = 64u << 24;
    for (int c = 0; c < 3; ++c) rgba |= static_cast<u32>(std::lround(lit[c] * 255.0f) * 255 / 128) << (8 * c);
    return rgba;
  };
  u32 fbp = 300;
  const auto expect_draw = [&](u32 expected, const char* what) {
    SCOPED_TRACE(what);
    GsDrawState d = s;
    d.fbp = fbp;
    fbp += 8;
    ExpectEvenPicture(d, Call(0, header.data(), 200, nullptr, 0), expected);
  };
  const u32 plain = want(nullptr);
  // The colour of 10.3 + 0.55 x 100.4 and so on, doubled by the texture.
  EXPECT_EQ(plain, 129u | 95u << 8 | 81u << 16 | 64u << 24);
  expect_draw(plain, "no material");

  // Flat detail pictures: the un-tilted normal with full and half shine, and a normal turned away
  // from the light (no light, no shine).
  const u8 shiny[4] = {128, 128, 255, 255}, half[4] = {128, 128, 255, 128}, away[4] = {128, 128, 0, 0};
  const auto upload = [&](u64 key, const u8* detail) {
    std::vector<u8> bytes(64);
    for (u32 i = 0; i < 64; ++i) bytes[i] = detail[i % 4];
    ASSERT_TRUE(R().UploadReplacement(key, 0, 4, 4, 1, bytes.data(), bytes.size()));
  };
  upload(8, shiny);
  upload(9, half);
  upload(10, away);
  EXPECT_NE(want(shiny), plain);
  EXPECT_NE(want(half), want(shiny));
  EXPECT_EQ(want(away), 109u | 53u << 8 | 21u << 16 | 64u << 24);
  R().UseMaterial(7, 8);
  R().Kick();
  expect_draw(want(shiny), "full shine");
  EXPECT_EQ(R().replacements.at(8).stamp, R().frame_stamp);
  R().UseMaterial(7, 9);
  expect_draw(want(half), "half shine");
  R().UseMaterial(7, 10);
  expect_draw(want(away), "turned away");
  // A link to a picture that is not there, and the link removed: unmaterialled again.
  R().UseMaterial(7, 11);
  expect_draw(plain, "missing material");
  R().UseMaterial(7, 0);
  expect_draw(plain, "link removed");
}

TEST_F(NativeMeshTest, SkippedDrawsAndBlocksComeBackOnlyAfterTheGpu) {
  std::mt19937 rng(11);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 6);
  const std::vector<float> header = RoomHeader(rng, false);
  const std::vector<u32> indices = {0, 1, 2, 3, 4, 5};
  const GsDrawState s = State();
  const Counters before = Counters::Now();
  // Nothing stored, a null block, an empty list, a kind out of range: no draw.
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, nullptr, 0));
  UploadRoom(7, mesh, {});
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, nullptr, 0));      // no index list of its own
  R().DrawMeshWith(s, 7, Call(0, nullptr, 200, indices.data(), 6));
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, indices.data(), 0));
  R().DrawMeshWith(s, 7, Call(9, header.data(), 200, indices.data(), 6));
  // A kind whose vertex shader is missing.
  const VkShaderModule chars = R().chars_module;
  R().chars_module = VK_NULL_HANDLE;
  R().DrawMeshWith(s, 7, Call(1, header.data(), 200, indices.data(), 6));
  R().chars_module = chars;
  R().Flush();
  EXPECT_EQ((Counters::Now() - before).draws, 0u);
  // A draw with its own list, then the mesh replaced: the first copy stays counted in its block
  // until the GPU has finished.
  R().DrawMeshWith(s, 7, Call(0, header.data(), 200, indices.data(), 6));
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  ASSERT_EQ(R().meshes.at(7).sets[0].size(), 1u);
  EXPECT_TRUE(R().meshes.at(7).sets[1].empty());
  const std::shared_ptr<MeshBlock> block = R().mesh_blocks.back();
  EXPECT_EQ(block->capacity, kMeshBlockBytes);
  UploadRoom(7, mesh, indices);
  EXPECT_EQ(block->meshes, 2u);
  ASSERT_TRUE(R().gpu.Submit("other"));
  EXPECT_EQ(block->meshes, 1u);
  // Releasing the only mesh of the newest block keeps the block for the next uploads.
  R().ReleaseMesh(7);
  ASSERT_TRUE(R().gpu.Submit("other"));
  EXPECT_EQ(block->meshes, 0u);
  ASSERT_EQ(R().mesh_blocks.size(), 1u);
  EXPECT_EQ(R().mesh_blocks.back(), block);
  UploadRoom(8, mesh, indices);
  EXPECT_EQ(R().meshes.at(8).block, block);
}

TEST_F(NativeMeshTest, ABlockTooSmallStartsAnotherAndAnEmptiedOldBlockGoes) {
  // A mesh larger than 32 MiB gets a block of its own size; the next mesh starts a new block.
  const u64 quads = (kMeshBlockBytes / 16) + 64;
  std::vector<vu::Vec4> big(quads, vu::Vec4{{0, 0, 0, 1}});
  R().UploadMesh(1, big.data(), quads, nullptr, 0);
  ASSERT_EQ(R().mesh_blocks.size(), 1u);
  EXPECT_EQ(R().mesh_blocks[0]->capacity, (quads * 16 + 255) / 256 * 256);
  const std::vector<vu::Vec4> small(4, vu::Vec4{{0, 0, 0, 1}});
  R().UploadMesh(2, small.data(), small.size(), nullptr, 0);
  ASSERT_EQ(R().mesh_blocks.size(), 2u);
  R().ReleaseMesh(1);
  EXPECT_EQ(R().mesh_blocks.size(), 2u);  // not before the GPU is done
  ASSERT_TRUE(R().gpu.Submit("other"));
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
  const auto frame = [&] {
    for (int d = 0; d < 8; ++d) R().DrawMeshWith(s, 1, Call(0, header.data(), 200, nullptr, 0));
    R().Kick();
  };
  for (int f = 0; f < 4; ++f) frame();  // every ring slot has its set
  ASSERT_TRUE(R().gpu.Submit("other"));
  sets = memories = 0;
  {
    ScopedFunction<PFN_vkAllocateDescriptorSets> count_sets(
        vkAllocateDescriptorSets, [](VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* s) {
          ++sets;
          return g_saved_allocate_sets(d, i, s);
        });
    g_saved_allocate_sets = count_sets.original();
    ScopedFunction<PFN_vkAllocateMemory> count_memory(vkAllocateMemory,
                                                      [](VkDevice d, const VkMemoryAllocateInfo* i,
                                                         const VkAllocationCallbacks* a, VkDeviceMemory* m) {
                                                        ++memories;
                                                        return g_saved_allocate_memory(d, i, a, m);
                                                      });
    g_saved_allocate_memory = count_memory.original();
    for (int f = 0; f < 6; ++f) frame();
    ASSERT_TRUE(R().gpu.Submit("other"));
  }
  std::printf("[ steady ] descriptor sets %llu, memory allocations %llu over 6 frames of 8 mesh draws\n",
              static_cast<unsigned long long>(sets), static_cast<unsigned long long>(memories));
  EXPECT_EQ(sets, 0u);
  EXPECT_EQ(memories, 0u);
}

// Run with ZO2ZORI_MESH_GENERATED=1 (the options are read once per process), and with
// ZO2ZORI_MESH_PIPELINE_TEST set: Init says which values the generated functions give, makes the
// room mesh's pipeline with the translated module for its test line, and the translated modules'
// draws paint what the model's triangles paint.
class NativeMeshInitTest : public GpuTest {};

TEST_F(NativeMeshInitTest, EnvGeneratedInitSaysWhatTheGeneratedFunctionsGiveAndTheirDrawsPaintTheModel) {
  ScopedEnv test_line("ZO2ZORI_MESH_PIPELINE_TEST", "1");
  zo2zori::testing::OutputCapture capture;
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("[gpu] native meshes: the room's and the characters' rigid values by the generated functions "
                      "(ZO2ZORI_MESH_GENERATED)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[gpu] native meshes: RenderWare's instanced strips', world's and cars' values by the generated "
                      "functions (ZO2ZORI_MESH_GENERATED)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("not available"), std::string::npos) << text;
  EXPECT_NE(text.find("[gpu] a mesh draw's pipeline: made\n"), std::string::npos) << text;
  ASSERT_TRUE(r->DrawsMeshes());
  EXPECT_TRUE(r->DrawsEnhancedMeshes());
  // A room draw through the translated module.
  std::mt19937 rng(55);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  const std::vector<float> header = RoomHeader(rng, false);
  std::vector<u32> indices;
  std::vector<vu::MeshOut> model;
  for (u32 i = 0; i < 60; ++i) {
    indices.push_back(i);
    model.push_back(vu::RoomVertex(mesh, header.data(), i, kSize, kSize));
  }
  r->UploadMesh(1, mesh.data(), mesh.size(), indices.data(), indices.size());
  ExpectModelPictureOn(*r, 0, 1, Call(0, header.data(), 200, nullptr, 0), model);
  // Characters, rigid (the translation's) and skinned, with the mesh's own index list.
  const std::vector<vu::Vec4> chars = CharsMesh(rng, 92);
  u32 fbp = 16;
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "rigid");
    const std::vector<float> chars_header = CharsHeader(rng, skinned);
    std::vector<u32> chars_indices;
    std::vector<vu::MeshOut> chars_model;
    for (u32 i = 2; i < 92; ++i) {
      chars_indices.push_back(i);
      chars_model.push_back(vu::CharsVertex(chars, chars_header.data(), chars_header.size(), i, kSize, kSize));
    }
    r->UploadMesh(2, chars.data(), chars.size(), chars_indices.data(), chars_indices.size());
    ExpectModelPictureOn(*r, fbp, 2, Call(1, chars_header.data(), chars_header.size(), nullptr, 0), chars_model);
    fbp += 16;
  }
  // (RenderWare's translated draws against the CPU's triangles: native_cpu_meshes_test's .generated entry.)
}

// The translated modules fail to build (every vkCreateShaderModule of a `_gen_` module): the
// renderer is still made, without an error text, the mesh queries stay (the generic module and the
// enhanced ones are made), and the kinds the failed modules serve draw nothing.
PFN_vkCreateShaderModule g_saved_create_module = nullptr;
int g_translated_refused = 0;
VKAPI_ATTR VkResult VKAPI_CALL RefuseTranslated(VkDevice d, const VkShaderModuleCreateInfo* i,
                                                const VkAllocationCallbacks* a, VkShaderModule* m) {
  for (const char* name : {"gs_mesh_gen_vert", "gs_mesh_gen_clip_vert", "gs_mesh_gen_nofma_vert",
                           "gs_mesh_gen_clip_nofma_vert", "gs_mesh_chars_gen_vert", "gs_mesh_chars_gen_nofma_vert",
                           "gs_mesh_rw_gen_vert", "gs_mesh_rw_gen_nofma_vert"}) {
    const ShaderCode* code = FindShader(name);
    if (code != nullptr && i->pCode == code->words) {
      ++g_translated_refused;
      return VK_ERROR_OUT_OF_HOST_MEMORY;
    }
  }
  return g_saved_create_module(d, i, a, m);
}

TEST_F(NativeMeshInitTest, EnvGeneratedTranslatedModulesThatDoNotBuildLeaveTheirKindsUndrawn) {
  ScopedFunction<PFN_vkCreateShaderModule> refuse(vkCreateShaderModule, RefuseTranslated);
  g_saved_create_module = refuse.original();
  g_translated_refused = 0;
  std::string error;
  std::unique_ptr<GsRenderer> made;
  {
    zo2zori::testing::OutputCapture quiet;
    made = CreateGsRenderer(Gpu(), &error);
  }
  ASSERT_NE(made, nullptr) << error;
  EXPECT_EQ(error, "");
  EXPECT_GE(g_translated_refused, 1);
  auto* r = static_cast<VulkanGsRenderer*>(made.get());
  // The generic module stays: the renderer draws meshes, the enhanced ones too.
  EXPECT_TRUE(r->DrawsMeshes());
  EXPECT_TRUE(r->DrawsEnhancedMeshes());
  std::mt19937 rng(56);
  const std::vector<vu::Vec4> mesh = RoomMesh(rng, 60);
  const std::vector<float> header = RoomHeader(rng, false);
  const std::vector<u32> indices = Indices(60);
  r->UploadMesh(1, mesh.data(), mesh.size(), indices.data(), indices.size());
  GsDrawState s = TargetState(0, 1);
  s.scissor_x1 = 63, s.scissor_y1 = 63;
  const GsVertex point[3] = {};
  r->DrawTriangles(s, point, 3);  // the target made, nothing painted
  r->DrawMeshWith(s, 1, Call(0, header.data(), 200, nullptr, 0));
  std::vector<u32> picture;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r->ReadTarget(s.fbp, s.fbw, s.psm, &picture, &w, &h));
  EXPECT_EQ(Painted(picture), 0u);
  // An enhanced room draw too: the kind's own slot decides, whatever the enhanced module.
  std::vector<float> lit = header;
  u32 on = 1;
  std::memcpy(&lit[153], &on, 4);
  r->DrawMeshWith(s, 1, Call(0, lit.data(), 200, nullptr, 0));
  ASSERT_TRUE(r->ReadTarget(s.fbp, s.fbw, s.psm, &picture, &w, &h));
  EXPECT_EQ(Painted(picture), 0u);
}

// Run with ZO2ZORI_MESH_GUARD=clip: Init takes the room module with the guard band as clip
// distances (without fma on a device whose fma is not fused) and says so; a triangle crossing the
// guard band is cut at it, where cull distances would draw it whole.
TEST_F(NativeMeshInitTest, EnvGuardClipDistancesCutATriangleAtTheGuardBand) {
  zo2zori::testing::OutputCapture capture;
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("[gpu] native meshes: the guard band by clip distances (ZO2ZORI_MESH_GUARD)\n"),
            std::string::npos)
      << text;
  ASSERT_TRUE(r->DrawsMeshes());
  EXPECT_TRUE(r->DrawsEnhancedMeshes());
  // One wide triangle, x from -0.9 to 0.9 in the mesh's space, white.
  std::vector<vu::Vec4> mesh;
  for (const float x : {-0.9f, 0.9f, 0.0f}) {
    mesh.push_back({{x, x == 0.0f ? 0.9f : -0.9f, 0.0f, 1.0f}});
    mesh.push_back({{0, 0, 1, 0}});
    mesh.push_back({{128, 128, 128, 128}});
    mesh.push_back({{0, 0, 1, 0}});
  }
  const std::vector<u32> indices = {0, 1, 2};
  r->UploadMesh(1, mesh.data(), mesh.size(), indices.data(), indices.size());
  std::mt19937 rng(1);
  std::vector<float> header = RoomHeader(rng, false);
  const auto columns = [&](float guard_x, u32 fbp) {
    header[4 * 7] = guard_x;  // g.x = guard_x * x: the band is |x| <= 1 / guard_x
    GsDrawState s = TargetState(fbp, 1);
    s.scissor_x1 = 63, s.scissor_y1 = 63;
    r->DrawMesh(s, 1, header.data());
    std::vector<u32> picture;
    u32 w = 0, h = 0;
    EXPECT_TRUE(r->ReadTarget(s.fbp, s.fbw, s.psm, &picture, &w, &h));
    int left = 64, right = -1;
    for (u32 y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (picture[y * w + x] != 0) left = std::min(left, x), right = std::max(right, x);
      }
    }
    return std::pair<int, int>(left, right);
  };
  const auto whole = columns(0.3f, 0);  // the whole triangle inside the band
  const auto cut = columns(2.0f, 8);    // |x| <= 0.5 of the mesh
  std::printf("[ guard ] whole columns %d-%d, cut at the band %d-%d\n", whole.first, whole.second, cut.first,
              cut.second);
  ASSERT_LE(whole.first, whole.second);
  ASSERT_LE(cut.first, cut.second);
  EXPECT_GT(cut.first, whole.first + 1);
  EXPECT_LT(cut.second, whole.second - 1);
}

}  // namespace
}  // namespace ps2gpu::testing

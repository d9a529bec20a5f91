// The native mesh vertex modules on the device: each translated module's time per 10,000 vertices
// against its hand-written twin (figures, not limits). Each module runs in a pipeline of its own
// with the renderer's draw layout and the rasteriser discarding, so that the figure is the vertex
// program's: ten non-indexed draws of 10,000 vertices per submission, the wait included, over a
// mesh and a constant block of the kind (room: computed vertices; characters: rigid or skinned;
// RenderWare: the cars, the instanced strips and the world with face culling and judgement).
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gpu/device/vk_device.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "gpu/shaders.h"
#include "tests/gpu/renderer/bench_device.h"

namespace ps2gpu {
namespace {

// Both the number of vertex records each kind builds and the count given to each draw, so a draw
// reads the whole mesh once and no further. As a triangle list that is 3,333 triangles and one
// vertex over. The counter's label says 10k, so it must change with this value.
constexpr u32 kVertices = 10000;
// Ten draws share one submission, which spreads the cost of submitting and waiting over 100,000
// vertices. The counter multiplies by this too.
constexpr u32 kDraws = 10;

u32 Bits(float f) { return std::bit_cast<u32>(f); }

// One mesh kind's data: the vertex quads and the constant block.
struct MeshData {
  // Raw words, because some kinds mix floats with integers. A vertex takes 4 quads in Room, 5 in
  // Chars and 3 in Rw.
  std::vector<u32> quads;  // 4 words a quad
  // Held as floats but uploaded byte for byte; Chars and Rw place integer bit patterns in a few
  // lanes.
  std::vector<float> header;
};

// The seed is fixed, so both modules of a pair run over the same mesh within a build.
MeshData Room() {
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), byte(0.0f, 255.0f);
  MeshData d;
  for (u32 v = 0; v < kVertices; ++v) {
    // The values come from a braced list, which is evaluated left to right, so the order of the
    // random draws is fixed.
    for (float f : {unit(rng), unit(rng), unit(rng), 1.0f, unit(rng), unit(rng), unit(rng), 0.0f, byte(rng), byte(rng),
                    byte(rng), byte(rng), unit(rng), unit(rng), 1.0f, 0.0f}) {
      d.quads.push_back(Bits(f));
    }
  }
  // 50 vectors of four floats. The highest one set below is 31 (floats 124-127); the rest stay
  // zero.
  d.header.assign(200, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    d.header[4 * r] = x, d.header[4 * r + 1] = y, d.header[4 * r + 2] = z, d.header[4 * r + 3] = w;
  };
  set(0, 0.3f, 0.3f, 0.3f, 0), set(1, 1, 1, 1, 1);
  set(3, 27, 0.1f, 0, 0), set(4, 0.2f, 25, 0, 0), set(5, 2048, 2048, 9e6f, 1), set(6, 8192, 8192, 3.6e7f, 4);
  set(7, 0.3f, 0, 0, 0), set(8, 0, 0.3f, 0, 0), set(9, 0, 0, 0.2f, 0), set(10, 0, 0, 0, 1);
  set(15, 1, 0.1f, 0, 0), set(16, 0.05f, 1, 0, 0), set(17, 0.01f, 0.02f, 0, 0);
  set(24, 4.5f, 2.0f, 0, 0), set(25, 1.7f, 0, 0, 0), set(26, 80, 70, 60, 0), set(27, 0.4f, 0.4f, 0.5f, 0);
  set(28, 1.3f, 0, 0, 0), set(29, -0.7f, 0, 0, 0), set(30, -2.1f, 0, 0, 0);
  set(31, 2016 * 16, 2016 * 16, 0, 0);
  return d;
}

// The flag changes one bit of the header and no random draw, so the rigid and skinned runs share
// the same vertices, weights and matrices.
MeshData Chars(bool skinned) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), weight(0.0f, 0.5f);
  // Both ends are included: 0 to 63 matches the 64 matrices written at the end.
  std::uniform_int_distribution<u32> bone(0, 63);
  constexpr u32 kBase = 0x180;
  MeshData d;
  for (u32 v = 0; v < kVertices; ++v) {
    for (float f : {unit(rng), unit(rng), unit(rng), 1.0f, unit(rng), unit(rng), unit(rng), 0.0f, unit(rng), unit(rng),
                    1.0f, 0.0f}) {
      d.quads.push_back(Bits(f));
    }
    // Joint addresses are stored as integers, not float bits. A joint has four rows, so bone 5
    // gives 0x180 + 20 = 0x194.
    for (int k = 0; k < 4; ++k) d.quads.push_back(kBase + 4 * bone(rng));
    // The weights are not normalised: four values below 0.5 sum to about 1 on average, but a
    // single vertex can be well off it.
    for (int k = 0; k < 4; ++k) d.quads.push_back(Bits(weight(rng)));
  }
  // 17,088 bytes, or 1,068 vectors. The matrices end at vector 299 and what follows stays zero.
  d.header.assign(17088 / 4, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    d.header[4 * r] = x, d.header[4 * r + 1] = y, d.header[4 * r + 2] = z, d.header[4 * r + 3] = w;
  };
  set(1, 27, 0.1f, 0, 0), set(2, 0.2f, 25, 0, 0), set(3, 2048, 2048, 9e6f, 1), set(4, 8192, 8192, 3.6e7f, 4);
  set(9, 1, 1, 1, 1), set(10, 5.3f, 0.3f, 0, 0), set(11, 0.3f, 1.3f, -0.8f, 0), set(12, -0.5f, 0.4f, 1.1f, 0);
  set(13, 0.8f, -1.7f, 0.9f, 0), set(14, 0, 0.7f, 1.9f, 0);
  for (int r = 15; r <= 21; ++r) set(r, 20, 30, 40, 0);
  set(22, 1, 0.1f, 0, 0), set(23, 0.05f, 0.9f, 0, 0), set(24, 0.1f, 0.2f, 0, 0), set(25, 2016 * 16, 2016 * 16, 0, 0);
  // The joint base sits in the low bits and the skinning flag in bit 16, so a skinned header
  // carries 0x10180 here.
  const u32 z = kBase | (skinned ? 0x10000u : 0u), alpha = 0x80;
  // Copied as bits, since assigning would convert 0x180 to 384.0f. This has to follow the set of
  // vector 25, which writes zeros to these two lanes.
  std::memcpy(&d.header[4 * 25 + 2], &z, 4);
  std::memcpy(&d.header[4 * 25 + 3], &alpha, 4);
  for (int b = 0; b < 64; ++b) {
    // Matrices start at vector 44, four rows each: bone 0 fills 44-47 and bone 63 fills 296-299.
    const int r = 44 + 4 * b;
    set(r, 0.9f, 0.1f * unit(rng), 0.1f * unit(rng), 0), set(r + 1, 0.1f * unit(rng), 0.9f, 0.1f * unit(rng), 0);
    set(r + 2, 0.1f * unit(rng), 0.1f * unit(rng), 0.9f, 0), set(r + 3, 0.2f * unit(rng), 0.2f * unit(rng), 0.2f, 1);
  }
  return d;
}

MeshData Rw(u32 mode) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<u32> fixed(0, 4096);
  MeshData d;
  for (u32 v = 0; v < kVertices; ++v) {
    // The fourth word is a flag word, not a float: 0x8000 on vertices 6, 13, 20 and so on, zero on
    // the others.
    d.quads.insert(d.quads.end(), {Bits(unit(rng)), Bits(unit(rng)), Bits(unit(rng)), v % 7 == 6 ? 0x8000u : 0u});
    // Plain integers from 0 to 4096, stored without conversion to float bits.
    d.quads.insert(d.quads.end(), {fixed(rng), fixed(rng), fixed(rng), fixed(rng)});
    d.quads.insert(d.quads.end(), {Bits(unit(rng)), Bits(unit(rng)), Bits(unit(rng)), 0x80});
  }
  d.header.assign(17088 / 4, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    d.header[4 * r] = x, d.header[4 * r + 1] = y, d.header[4 * r + 2] = z, d.header[4 * r + 3] = w;
  };
  set(0, 2016 * 16, 2016 * 16, 0, 0);
  // The mode goes as raw bits into the third lane of vector 0, after the set above has put a zero
  // there.
  std::memcpy(&d.header[2], &mode, 4);
  set(1, 27, 0.1f, 0, 0), set(2, 0.2f, 25, 0, 0), set(3, 0, 0, 1e5f, 1), set(4, 0.1f, 0.1f, 9e6f, 4);
  set(5, 2048, 2048, 1, 0), set(6, 2048, 2048, 0.5f, 3), set(7, 0.3f, 0.3f, 0.3f, 2), set(8, 1, 0.9f, 0.2f, 0);
  set(9, 0, 1.1f, 0.3f, 0), set(10, 0.2f, 0.3f, 0.4f, 0.5f), set(11, 0.5f, 0.1f, 0.2f, 1), set(12, 0.1f, 0.6f, 0.1f, 2);
  set(13, 0.2f, 0.1f, 0.7f, 3), set(14, 0, 20, 0, 0), set(15, 200, 150, 100, 128), set(16, 1, 2, 3, 4);
  set(17, 1, 0, 0, 0), set(18, 1, 0, 0, 0);
  // The limit of 1024 ends this loop, as the header has 1,068 vectors; the size test matters only
  // if the header is made shorter than that.
  for (int r = 19; r < 1024 && 4 * r + 3 < static_cast<int>(d.header.size()); ++r) {
    set(r, 1.0f + 0.01f * unit(rng), 0.01f * unit(rng), 0.01f * unit(rng), 0.01f * unit(rng));
  }
  return d;
}

// A vertex-only pipeline of one module with the renderer's draw layout and rasteriser discard.
VkPipeline VertexPipeline(VulkanGsRenderer& r, VkShaderModule module) {
  VkPipelineShaderStageCreateInfo stage{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  stage.stage = VK_SHADER_STAGE_VERTEX_BIT;
  stage.module = module;
  stage.pName = "main";
  // Left empty: there are no vertex attributes, and the mesh reaches the module through storage
  // buffers.
  VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
  VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
  assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
  // With discard on, Vulkan ignores the viewport, multisample, depth and blend states, which is
  // why they can stay null.
  raster.rasterizerDiscardEnable = VK_TRUE;
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  raster.lineWidth = 1.0f;
  // No attachment formats are named, which matches the rendering without attachments that the
  // benchmark begins.
  VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
  VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
  info.pNext = &rendering;
  info.stageCount = 1;
  info.pStages = &stage;
  info.pVertexInputState = &input;
  info.pInputAssemblyState = &assembly;
  info.pRasterizationState = &raster;
  info.layout = r.draw_layout;
  VkPipeline pipeline = VK_NULL_HANDLE;
  // The caller owns the pipeline and destroys it; null tells it to skip the run.
  if (vkCreateGraphicsPipelines(r.device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
    return VK_NULL_HANDLE;
  }
  return pipeline;
}

// Args: the module pair's index, 0 the hand-written module, 1 the translated one.
struct Pair {
  const char* hand_written;
  const char* translated;
  const char* kind;
  // A plain function pointer, so only functions and lambdas without captures fit. It is called
  // once per run, before timing starts.
  MeshData (*data)();
};
// The position in this table is the benchmark's first argument. A new row is picked up by the
// registration below, but one put in the middle renumbers those after it.
const Pair kPairs[] = {
    {"gs_mesh_vert", "gs_mesh_gen_vert", "room", Room},
    {"gs_mesh_clip_vert", "gs_mesh_gen_clip_vert", "room", Room},
    {"gs_mesh_nofma_vert", "gs_mesh_gen_nofma_vert", "room", Room},
    {"gs_mesh_clip_nofma_vert", "gs_mesh_gen_clip_nofma_vert", "room", Room},
    {"gs_mesh_chars_vert", "gs_mesh_chars_gen_vert", "characters rigid", [] { return Chars(false); }},
    {"gs_mesh_chars_nofma_vert", "gs_mesh_chars_gen_nofma_vert", "characters rigid", [] { return Chars(false); }},
    {"gs_mesh_chars_nofma_vert", "gs_mesh_chars_gen_nofma_vert", "characters skinned", [] { return Chars(true); }},
    {"gs_mesh_rw_vert", "gs_mesh_rw_gen_vert", "rw cars", [] { return Rw(0x006); }},
    {"gs_mesh_rw_nofma_vert", "gs_mesh_rw_gen_nofma_vert", "rw cars", [] { return Rw(0x006); }},
    {"gs_mesh_rw_nofma_vert", "gs_mesh_rw_gen_nofma_vert", "rw cars reflection", [] { return Rw(0x001); }},
    {"gs_mesh_rw_nofma_vert", "gs_mesh_rw_gen_nofma_vert", "rw instanced", [] { return Rw(0x102); }},
    {"gs_mesh_rw_nofma_vert", "gs_mesh_rw_gen_nofma_vert", "rw world", [] { return Rw(0x217); }},
};

void BM_MeshModule(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
  if (owned == nullptr) return;
  const Pair& pair = kPairs[state.range(0)];
  const char* name = state.range(1) == 1 ? pair.translated : pair.hand_written;
  state.SetLabel(std::string(name) + " (" + pair.kind + ")");
  // The draws use vkCmdBeginRendering and bind the mesh set, so neither can be missing.
  if (g_vk_path == VkPath::Vulkan11Passes || r->mesh_set_layout == VK_NULL_HANDLE) {
    state.SkipWithError("no dynamic rendering or no mesh set layout");
    return;
  }
  const VkShaderModule module = ShaderModule(r->device, name);
  const VkPipeline pipeline = module != VK_NULL_HANDLE ? VertexPipeline(*r, module) : VK_NULL_HANDLE;
  if (pipeline == VK_NULL_HANDLE) {
    // Two failures end here; the module exists only in the second, where its pipeline was refused.
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(r->device, module, nullptr);
    state.SkipWithError("the module's pipeline was not made (the device's distances?)");
    return;
  }
  const MeshData data = pair.data();
  VkBuffer buffers[2];
  VkDeviceMemory memories[2];
  void* mapped[2];
  // Sizes in bytes, at four bytes an element: 640,000 for the room's vertices and 800 for its
  // header.
  const u64 sizes[2] = {data.quads.size() * 4, data.header.size() * 4};
  for (int b = 0; b < 2; ++b) {
    if (!r->Buffer(sizes[b], VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, &buffers[b], &memories[b], &mapped[b])) {
      state.SkipWithError("no buffer");
      return;
    }
  }
  std::memcpy(mapped[0], data.quads.data(), sizes[0]);
  std::memcpy(mapped[1], data.header.data(), sizes[1]);
  VkDescriptorPool pool = VK_NULL_HANDLE;
  // The pool the set came from is handed back as well, because freeing the set at the end needs
  // it.
  const VkDescriptorSet set = r->MeshSet(&pool);
  const VkDescriptorBufferInfo infos[2] = {{buffers[0], 0, sizes[0]}, {buffers[1], 0, sizes[1]}};
  VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}, {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
  for (int b = 0; b < 2; ++b) {
    writes[b].dstSet = set;
    writes[b].dstBinding = b;
    writes[b].descriptorCount = 1;
    // The constant block's binding is dynamic, so binding the set must supply exactly one offset,
    // which is zero here.
    writes[b].descriptorType = b == 0 ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC;
    writes[b].pBufferInfo = &infos[b];
  }
  vkUpdateDescriptorSets(r->device, 2, writes, 0, nullptr);
  const float target[4] = {64.0f, 64.0f, 0.0f, -1.0f};
  for (auto _ : state) {
    // Commands are recorded anew in each iteration, so recording time is part of the figure.
    r->gpu.Record([&](VkCommandBuffer cmd) {
      VkRenderingInfo rendering{VK_STRUCTURE_TYPE_RENDERING_INFO};
      rendering.renderArea = {{0, 0}, {64, 64}};
      rendering.layerCount = 1;
      vkCmdBeginRendering(cmd, &rendering);
      vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
      const u32 offset = 0;
      vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, r->draw_layout, 3, 1, &set, 1, &offset);
      vkCmdPushConstants(cmd, r->draw_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, target);
      for (u32 d = 0; d < kDraws; ++d) vkCmdDraw(cmd, kVertices, 1, 0, 0);
      vkCmdEndRendering(cmd);
    });
    // After SkipWithError the loop has to be left by hand; the break still reaches the clean-up
    // below.
    if (!r->gpu.Submit("other")) {
      state.SkipWithError("the submission failed");
      break;
    }
  }
  // The rate divides by elapsed time and the inversion turns it over, giving microseconds per
  // draw. For 100 iterations in 0.5 s: 100 * 10 * 1e-6 = 0.001, and 0.5 / 0.001 = 500.
  state.counters["us/10k vertices"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDraws * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The submissions waited: nothing is in use any more.
  vkFreeDescriptorSets(r->device, pool, 1, &set);
  for (int b = 0; b < 2; ++b) {
    vkUnmapMemory(r->device, memories[b]);
    vkDestroyBuffer(r->device, buffers[b], nullptr);
    vkFreeMemory(r->device, memories[b], nullptr);
  }
  vkDestroyPipeline(r->device, pipeline, nullptr);
  vkDestroyShaderModule(r->device, module, nullptr);
}
// The dense range includes its upper end, hence the - 1: 12 pairs by 2 modules make 24 runs. Real
// time is used because the CPU may be idle while it waits for the GPU.
BENCHMARK(BM_MeshModule)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kPairs)) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();

// Native meshes: the mesh modules Init chooses by the device's distances, its fma and the options
// (hand-written or translated per kind), the meshes' host-visible blocks, their descriptor sets per
// (mesh, vertex ring buffer, constant block size), the mesh draw (constants in the vertex ring at a
// dynamic offset, one indexed draw as a batch of its own) and the retirement of released meshes
// once the GPU is done with them.
//
// Mesh vertices, indices and constants come from the guest: every size and offset here is
// computed in 64 bits, and the shaders clamp their fetches to the buffers they are given.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>

#include "gpu/shaders.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Integer arithmetic, so 0 stays 0, 1 and 256 both give 256, and 257 gives 512. The sum wraps
// within 255 of the top of the range, so callers bound their sizes first.
u64 RoundUp256(u64 bytes) { return (bytes + 255) / 256 * 256; }

// A bounded message: at most five times in the program's life.
void MeshComplaint(std::atomic<int>& said, const char* format, size_t count) {
  // fetch_add returns the value before the addition, so the calls that see 0 to 4 print. The
  // format must take exactly one %zu.
  if (said.fetch_add(1) < 5) std::fprintf(stderr, format, count);
}
// One counter per message, so that a run of one failure doesn't use up the lines of the other.
std::atomic<int> g_mesh_memory_said{0};
std::atomic<int> g_mesh_set_said{0};

// The index of the enhancement word in a constant block of that size, in floats.
u64 EnhancementIndex(u64 block) { return block == kMeshLargeBlock ? 129 : 153; }

}  // namespace

// The environment is read once, at the first call; later changes to it have no effect, and the
// returned reference stays valid for the rest of the program.
const MeshOptions& TheMeshOptions() {
  static const MeshOptions options = [] {
    MeshOptions o;
    const char* guard = std::getenv("ZO2ZORI_MESH_GUARD");
    o.guard_clip = guard != nullptr && std::strcmp(guard, "clip") == 0;
    const char* which = std::getenv("ZO2ZORI_MESH_GENERATED");
    o.generated_which = which != nullptr ? which : "";
    // The value "1" turns on all three kinds, while "room", "chars" and "rw" turn on one each. The
    // comparisons are exact, so a list such as "room,chars" turns on none.
    o.generated = o.generated_which == "1" || o.generated_which == "room";
    o.generated_chars = o.generated_which == "1" || o.generated_which == "chars";
    o.generated_rw = o.generated_which == "1" || o.generated_which == "rw";
    return o;
  }();
  return options;
}

// Per kind the translated form (the microprogram's instructions translated line by line) when the
// options ask for it, else the hand-written one. On a device whose fma is not fused every module
// with fma is replaced by its form without fma (without a line; the enhanced modules too, so that
// the enhanced draws stay).
MeshModuleChoice ChooseMeshModules(bool cull, bool clip, bool dual_source, bool no_fma, bool fma_fused,
                                   const MeshOptions& options) {
  // A name that no branch below sets keeps its default. With neither cull nor clip distances no
  // branch is taken at all.
  MeshModuleChoice c;
  const auto pick = [](bool generated, const char* translated, const char* hand_written) {
    return generated ? translated : hand_written;
  };
  const bool room = options.generated, chars = options.generated_chars, rw = options.generated_rw;
  // The vertex modules follow fma and the fragment one follows dual-source blending; the blend
  // variant is the same on every device. Branches that don't call this leave the enhanced names
  // alone, which in turn keeps enhanced draws off.
  const auto enhanced = [&] {
    c.room_enhanced = fma_fused ? "gs_mesh_enh_vert" : "gs_mesh_enh_nofma_vert";
    c.chars_enhanced = fma_fused ? "gs_mesh_chars_enh_vert" : "gs_mesh_chars_enh_nofma_vert";
    c.lit_frag = dual_source ? "gs_frag_lit" : "gs_frag_single_lit";
    c.lit_frag_blend = "gs_frag_blend_lit";
  };
  const auto without_fma = [&] {
    c.room = pick(room, "gs_mesh_gen_nofma_vert", "gs_mesh_nofma_vert");
    c.chars = pick(chars, "gs_mesh_chars_gen_nofma_vert", "gs_mesh_chars_nofma_vert");
    c.rw = pick(rw, "gs_mesh_rw_gen_nofma_vert", "gs_mesh_rw_nofma_vert");
  };
  // Clip distances serve as the guard band when there are no cull distances, or when the option
  // asks for them. If the option is set but the device has no clip distances, the cull branches
  // below are taken instead.
  if ((cull && options.guard_clip && clip) || (!cull && clip)) {
    c.room = fma_fused ? pick(room, "gs_mesh_gen_clip_vert", "gs_mesh_clip_vert")
                       : pick(room, "gs_mesh_gen_clip_nofma_vert", "gs_mesh_clip_nofma_vert");
    c.chars = fma_fused ? pick(chars, "gs_mesh_chars_gen_vert", "gs_mesh_chars_vert")
                        : pick(chars, "gs_mesh_chars_gen_nofma_vert", "gs_mesh_chars_nofma_vert");
    c.rw = pick(rw, "gs_mesh_rw_gen_nofma_vert", "gs_mesh_rw_nofma_vert");
    enhanced();
    c.lines.push_back(std::string("[gpu] native meshes: the guard band by clip distances (") +
                      (cull ? "ZO2ZORI_MESH_GUARD" : "no cull distances") + ")\n");
  } else if (cull && no_fma) {
    // The option wins even on a device whose fma is fused. No enhanced modules are chosen here,
    // which is why MakeMeshModules can skip the fma check for this case.
    without_fma();
    c.lines.push_back("[gpu] native meshes: the rounding without fused multiply-adds (ZO2ZORI_MESH_NO_FMA)\n");
  } else if (cull) {
    if (fma_fused) {
      c.room = pick(room, "gs_mesh_gen_vert", "gs_mesh_vert");
      c.chars = pick(chars, "gs_mesh_chars_gen_vert", "gs_mesh_chars_vert");
      c.rw = pick(rw, "gs_mesh_rw_gen_vert", "gs_mesh_rw_vert");
    } else {
      without_fma();
    }
    // The enhanced modules need clip distances besides the cull distances that brought us here.
    if (clip) enhanced();
  }
  if (room || chars) {
    c.lines.push_back(
        std::string("[gpu] native meshes: ") +
        (room ? (chars ? "the room's and the characters' rigid" : "the room's") : "the characters' rigid") +
        " values by the generated functions (ZO2ZORI_MESH_GENERATED)\n");
  }
  if (rw) {
    c.lines.push_back(
        "[gpu] native meshes: RenderWare's instanced strips', world's and cars' values by the generated functions "
        "(ZO2ZORI_MESH_GENERATED)\n");
  }
  return c;
}

// Runs a small compute shader over the four input pairs and compares its results bit for bit with
// the CPU's std::fma. Any failure on the way returns false, which leads to the modules without
// fma. It submits work and waits for it, so it belongs in start-up, not in a frame.
bool VulkanGsRenderer::FmaFused() {
  // Products whose exact error is not zero: a fused fma returns that error, an unfused one 0.
  static constexpr float kInputs[4][2] = {{1.0000001f, 1.0000001f}, {3.1415927f, 2.7182817f},
                                          {-0.3333333f, 1.4142135f}, {123.456f, 0.0078125003f}};
  const VkShaderModule module = ShaderModule(device, "fma_check_comp");
  VkDescriptorSetLayout set_layout = MakeSetLayout(
      device, {{0, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr}});
  // Every handle starts null, so the clean-up at the end can test each one whichever step failed.
  VkPipelineLayout layout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  bool fused = false;
  if (module != VK_NULL_HANDLE && set_layout != VK_NULL_HANDLE) {
    VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layout_info.setLayoutCount = 1;
    layout_info.pSetLayouts = &set_layout;
    // A failed create call may leave its output undefined, so the handle is put back to null for
    // the tests that follow.
    if (vkCreatePipelineLayout(device, &layout_info, nullptr, &layout) != VK_SUCCESS) layout = VK_NULL_HANDLE;
  }
  if (layout != VK_NULL_HANDLE) {
    VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    info.stage.module = module;
    info.stage.pName = "main";
    info.layout = layout;
    if (vkCreateComputePipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
      pipeline = VK_NULL_HANDLE;
    }
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1};
    VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool_info.maxSets = 1;
    pool_info.poolSizeCount = 1;
    pool_info.pPoolSizes = &size;
    if (vkCreateDescriptorPool(device, &pool_info, nullptr, &pool) != VK_SUCCESS) pool = VK_NULL_HANDLE;
  }
  // Sixteen floats are four cases of four: the two inputs, the result and one spare. Buffer comes
  // last in the condition, so nothing is allocated when the pipeline or the pool is missing.
  if (pipeline != VK_NULL_HANDLE && pool != VK_NULL_HANDLE &&
      Buffer(sizeof(float) * 16, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, &buffer, &memory, &mapped)) {
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &set_layout;
    if (vkAllocateDescriptorSets(device, &alloc, &set) == VK_SUCCESS) {
      float* cases = static_cast<float*>(mapped);
      // The result slot starts at 0, which is also the unfused answer, so a dispatch that wrote
      // nothing counts as not fused.
      for (int i = 0; i < 4; ++i) cases[4 * i] = kInputs[i][0], cases[4 * i + 1] = kInputs[i][1], cases[4 * i + 2] = 0;
      const VkDescriptorBufferInfo whole{buffer, 0, VK_WHOLE_SIZE};
      VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
      write.dstSet = set;
      write.descriptorCount = 1;
      write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
      write.pBufferInfo = &whole;
      vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
      gpu.Record([&](VkCommandBuffer cmd) {
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
        vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, layout, 0, 1, &set, 0, nullptr);
        vkCmdDispatch(cmd, 4, 1, 1);
        VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
        barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        // Waiting for the GPU does not by itself make shader writes visible to the host; without
        // this barrier the comparison below could read old contents.
        vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0,
                             nullptr, 0, nullptr);
      });
      // A failed submission leaves fused false.
      if (gpu.Submit("other")) {
        fused = true;
        for (int i = 0; i < 4; ++i) {
          const float a = kInputs[i][0], b = kInputs[i][1];
          // The exact product minus the rounded one is the rounding error. For the first pair both
          // inputs are 1 + 2^-23: the exact product is 1 + 2^-22 + 2^-46, the float product drops
          // the last term, and a fused fma returns 2^-46.
          const float want = std::fma(a, b, -(a * b));
          fused = fused && std::memcmp(&cases[4 * i + 2], &want, 4) == 0;
        }
      }
    }
  }
  // Submit waited for the GPU: nothing here is in use any more.
  if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  // The descriptor set goes with its pool, so it is not freed on its own.
  if (pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, pool, nullptr);
  if (layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, layout, nullptr);
  if (set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, set_layout, nullptr);
  if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device, module, nullptr);
  if (buffer != VK_NULL_HANDLE) {
    vkUnmapMemory(device, memory);
    vkDestroyBuffer(device, buffer, nullptr);
    vkFreeMemory(device, memory, nullptr);
  }
  return fused;
}

void VulkanGsRenderer::MakeMeshModules() {
  // Only the presence of the variable counts, not its value.
  const bool no_fma = std::getenv("ZO2ZORI_MESH_NO_FMA") != nullptr;
  // The fused modules are right only where fma is fused; the check is run only when they would
  // be chosen.
  const bool fma_fused = (!gpu.cull_distance && !gpu.clip_distance) ||
                         (gpu.cull_distance && no_fma && !TheMeshOptions().guard_clip) || FmaFused();
  const MeshModuleChoice c = ChooseMeshModules(gpu.cull_distance, gpu.clip_distance, gpu.dual_source_blend, no_fma,
                                               fma_fused, TheMeshOptions());
  // A kind without a module name gets a null handle, and DrawMeshWith drops the draws of a kind
  // whose handle is null.
  const auto make = [this](const char* name) { return name != nullptr ? ShaderModule(device, name) : VK_NULL_HANDLE; };
  room_module = make(c.room);
  chars_module = make(c.chars);
  rw_module = make(c.rw);
  room_enhanced_module = make(c.room_enhanced);
  chars_enhanced_module = make(c.chars_enhanced);
  lit_frag_module = make(c.lit_frag);
  lit_frag_blend_module = make(c.lit_frag_blend);
  for (const std::string& line : c.lines) std::fputs(line.c_str(), stderr);
  // Made whatever the distances and fma are, so DrawsMeshes can hold through this module alone
  // when the room's is null.
  generic_module = make("gs_mesh_generic_vert");
}

// A diagnostic that builds one mesh pipeline, reports the outcome and destroys it again; the
// pipeline does not enter the tables.
void VulkanGsRenderer::MeshPipelineTest() {
  if (std::getenv("ZO2ZORI_MESH_PIPELINE_TEST") == nullptr) return;
  const char* what = "no shaderCullDistance";
  if (room_module != VK_NULL_HANDLE) {
    const VkPipeline pipeline = MakePipeline(0x10000000u, kDynamicStates);
    what = pipeline != VK_NULL_HANDLE ? "made" : "not made";
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  std::fprintf(stderr, "[gpu] a mesh draw's pipeline: %s\n", what);
}

// Each mesh set holds one plain and one dynamic storage buffer, so the pool has as many
// descriptors of either type as it has sets.
VkDescriptorPool VulkanGsRenderer::MakeMeshPool() {
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, kMeshPoolSets},
                                         {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, kMeshPoolSets}};
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  // RetireMesh frees sets one by one, which Vulkan allows only for pools made with this flag.
  info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  info.maxSets = kMeshPoolSets;
  info.poolSizeCount = 2;
  info.pPoolSizes = sizes;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  if (vkCreateDescriptorPool(device, &info, nullptr, &pool) != VK_SUCCESS) return VK_NULL_HANDLE;
  return pool;
}

// Allocates one set, trying the newest pool first and then the older ones, which regain room as
// retired meshes free their sets. The pool used is handed back through the pointer because freeing
// a set needs it.
VkDescriptorSet VulkanGsRenderer::MeshSet(VkDescriptorPool* from) {
  if (mesh_set_layout == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &mesh_set_layout;
  VkDescriptorSet set = VK_NULL_HANDLE;
  for (auto pool = mesh_pools.rbegin(); pool != mesh_pools.rend(); ++pool) {
    alloc.descriptorPool = *pool;
    // A failure here usually means that this pool is full, so it is not reported and the next one
    // is tried.
    if (vkAllocateDescriptorSets(device, &alloc, &set) == VK_SUCCESS) {
      *from = *pool;
      return set;
    }
  }
  const VkDescriptorPool pool = MakeMeshPool();
  if (pool == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  // Added before the allocation, so the pool is owned by the list and destroyed by DestroyMeshes
  // even if the allocation fails.
  mesh_pools.push_back(pool);
  alloc.descriptorPool = pool;
  if (vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
  *from = pool;
  return set;
}

// DrawMeshWith tests this before it calls MeshSet, so the first pool has to be in the list
// beforehand; MeshSet only adds further ones on that path.
bool VulkanGsRenderer::DrawsMeshes() const {
  return (room_module != VK_NULL_HANDLE || generic_module != VK_NULL_HANDLE) && !mesh_pools.empty();
}

// All four modules are needed together; if one is missing, DrawMeshWith clears the enhancement
// word and the mesh is drawn plainly.
bool VulkanGsRenderer::DrawsEnhancedMeshes() const {
  return DrawsMeshes() && room_enhanced_module != VK_NULL_HANDLE && chars_enhanced_module != VK_NULL_HANDLE &&
         lit_frag_module != VK_NULL_HANDLE && lit_frag_blend_module != VK_NULL_HANDLE;
}

// The caller's test of the draw state. DrawMeshWith itself repeats only the DrawsMeshes part, so a
// state refused here must not be passed to it.
bool VulkanGsRenderer::MeshDrawable(const GsDrawState& state) const {
  return DrawsMeshes() && !FeedsBack(state) && !TwoPass(state) && !ShaderBlend(state) && state.upscaled_sprite == 0;
}

// Copies vertices (16 bytes per unit of quad_count) and indices into the newest shared block, so
// the caller's arrays may go once it returns. Bad arguments leave an existing mesh in place, but a
// failure after the release leaves the key with no mesh at all.
void VulkanGsRenderer::UploadMesh(u64 key, const void* vertices, u64 quad_count, const u32* words, u64 word_count) {
  // 1.
  if (!DrawsMeshes() || quad_count == 0 || vertices == nullptr) return;
  // A mesh without indices of its own can still be drawn by a call that brings its own list.
  if (words == nullptr) word_count = 0;
  // 2.
  ReleaseMesh(key);
  // 3. Sizes in 64 bits, refused when they could not be represented.
  if (quad_count > (~0ull >> 8) || word_count > (~0ull >> 8)) return;
  // The bounds above keep these products and their sum well inside 64 bits. For example 20 vertex
  // units are 320 bytes, so the indices start at 512; 30 indices add 120 bytes, and 632 rounds up
  // to a total of 768.
  const u64 v = RoundUp256(quad_count * 16);
  const u64 total = RoundUp256(v + word_count * 4);
  // 4.
  if (mesh_blocks.empty() || mesh_blocks.back()->used + total > mesh_blocks.back()->capacity) {
    // Only the last block is filled; what is left at the end of the one before it stays unused.
    auto block = std::make_shared<MeshBlock>();
    // A mesh larger than the usual block size gets a block just big enough for it.
    block->capacity = std::max(kMeshBlockBytes, total);
    // One buffer serves as storage for the vertices, which the shader fetches itself, and as the
    // index buffer.
    if (!Buffer(block->capacity, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_INDEX_BUFFER_BIT, &block->buffer,
                &block->memory, &block->mapped)) {
      MeshComplaint(g_mesh_memory_said, "[ps2gpu] a mesh not uploaded: no mesh memory (%zu meshes)\n", meshes.size());
      return;
    }
    mesh_blocks.push_back(std::move(block));
  }
  // 5.
  Mesh mesh;
  mesh.block = mesh_blocks.back();
  MeshBlock& block = *mesh.block;
  // Totals are multiples of 256, so used is one too, and this offset meets the largest storage
  // buffer alignment Vulkan lets a device require.
  mesh.vertex_offset = block.used;
  // The unrounded size, so that the descriptor's range ends at the last vertex and not in the
  // padding.
  mesh.vertex_bytes = quad_count * 16;
  mesh.index_offset = block.used + v;
  mesh.index_count = word_count;
  block.used += total;
  // Counts the meshes that still hold space here; RetireMesh takes it down again and frees the
  // block by it.
  block.meshes += 1;
  // 6. (The blocks' memory is host-coherent: nothing to flush.)
  u8* at = static_cast<u8*>(block.mapped) + mesh.vertex_offset;
  std::memcpy(at, vertices, mesh.vertex_bytes);
  if (word_count != 0) std::memcpy(at + v, words, word_count * 4);
  // 7.
  meshes.emplace(key, std::move(mesh));
}

// Takes the mesh out of the table at once but leaves its memory and sets to RetireMesh, so the key
// can be uploaded again while the GPU still reads the old data. An unknown key does nothing.
void VulkanGsRenderer::ReleaseMesh(u64 key) {
  auto found = meshes.find(key);
  if (found == meshes.end()) return;
  // Draws already batched go out before the mesh is retired, so the retirement comes after them.
  Flush();
  Mesh mesh = std::move(found->second);
  meshes.erase(found);
  RetireMesh(std::move(mesh));
}

void VulkanGsRenderer::RetireMesh(Mesh mesh) {
  // The callback owns the mesh, and through it a share of the block, but it uses the renderer by
  // pointer, so the renderer must outlive it.
  gpu.pending_callbacks.push_back([this, mesh = std::move(mesh)]() mutable {
    for (auto& list : mesh.sets) {
      // Each set goes back to the pool it came from, which is why the entry records it.
      for (MeshSetEntry& entry : list) vkFreeDescriptorSets(device, entry.pool, 1, &entry.set);
    }
    MeshBlock* block = mesh.block.get();
    block->meshes -= 1;
    // The last block is kept even when empty, because UploadMesh still fills it.
    if (block->meshes == 0 && !mesh_blocks.empty() && mesh_blocks.back().get() != block) {
      for (auto it = mesh_blocks.begin(); it != mesh_blocks.end(); ++it) {
        if (it->get() != block) continue;
        vkUnmapMemory(device, block->memory);
        vkDestroyBuffer(device, block->buffer, nullptr);
        vkFreeMemory(device, block->memory, nullptr);
        // The block's record outlives this erase, since the mesh held by the callback shares it.
        // The iterator does not, hence the break.
        mesh_blocks.erase(it);
        break;
      }
    }
  });
}

// Destroys everything at once, so the GPU must be done with the meshes and the retirement
// callbacks must have run: a later one would free sets into pools destroyed here.
void VulkanGsRenderer::DestroyMeshes() {
  meshes.clear();
  for (auto& block : mesh_blocks) {
    if (block->memory != VK_NULL_HANDLE) vkUnmapMemory(device, block->memory);
    vkDestroyBuffer(device, block->buffer, nullptr);
    vkFreeMemory(device, block->memory, nullptr);
  }
  mesh_blocks.clear();
  // Destroying a pool frees its sets, so those of the meshes cleared above need no freeing one by
  // one.
  for (VkDescriptorPool pool : mesh_pools) vkDestroyDescriptorPool(device, pool, nullptr);
  mesh_pools.clear();
}

// The short form for the first kind; constants must point to at least 200 floats.
void VulkanGsRenderer::DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) {
  MeshCall call;
  call.kind = 0;
  call.constants = constants;
  call.constant_count = 200;
  DrawMeshWith(state, mesh, call);
}

// Puts the constants in the vertex ring, finds or makes the mesh's descriptor set, chooses the
// index list and flushes one draw. Each failure drops the draw and returns nothing to the caller.
void VulkanGsRenderer::DrawMeshWith(const GsDrawState& state, u64 key, const MeshCall& call) {
  // 1.
  auto found = meshes.find(key);
  if (found == meshes.end() || !DrawsMeshes() || call.constants == nullptr) return;
  // The order matches the values of call.kind.
  const VkShaderModule kinds[4] = {room_module, chars_module, rw_module, generic_module};
  if (call.kind > 3 || kinds[call.kind] == VK_NULL_HANDLE) return;
  // An index list that is given but empty draws nothing; it does not fall back on the mesh's own.
  if (call.indices != nullptr && call.index_count == 0) return;
  if (call.indices == nullptr && found->second.index_count == 0) return;
  // 2. A mesh draw is a batch of its own.
  Flush();
  Mesh& mesh = found->second;
  // 3. The constants into the vertex ring.
  const bool large = call.kind == 1 || (call.kind == 2 && call.constant_count > 200);
  const u64 block = large ? kMeshLargeBlock : kMeshSmallBlock;
  VkBuffer ring = VK_NULL_HANDLE;
  u64 offset = 0;
  // The ring may hand out a different buffer from one draw to the next, so the descriptor set is
  // looked up by the buffer returned here.
  void* at = RingAlloc(vertex_rings, 0xE0, block, &ring, &offset);
  if (at == nullptr) return;
  // Constants beyond the block are cut off; with fewer, the rest of the block is not written here.
  const u64 floats = std::min<u64>(call.constant_count, block / 4);
  std::memcpy(at, call.constants, floats * 4);
  // 4. The enhancement word.
  u32 enhanced = 0;
  const u64 word = EnhancementIndex(block);
  // The word is copied as raw bits, not converted from a float, and only when the caller passed
  // enough constants to contain it: at least 154 for the small block, 130 for the large.
  if (call.constant_count > word) std::memcpy(&enhanced, call.constants + word, 4);
  if (!DrawsEnhancedMeshes() || call.kind >= 2) enhanced = 0;
  // 5. The set for this ring buffer and block size.
  std::vector<MeshSetEntry>& list = mesh.sets[large ? 1 : 0];
  VkDescriptorSet set = VK_NULL_HANDLE;
  for (const MeshSetEntry& entry : list) {
    if (entry.ring == ring) set = entry.set;
  }
  // Made at the first draw with this ring buffer and size, then reused until the mesh is retired;
  // between draws only the dynamic offset changes.
  if (set == VK_NULL_HANDLE) {
    VkDescriptorPool pool = VK_NULL_HANDLE;
    set = MeshSet(&pool);
    if (set == VK_NULL_HANDLE) {
      MeshComplaint(g_mesh_set_said, "[ps2gpu] a mesh draw dropped: no descriptor set (%zu meshes)\n", meshes.size());
      return;
    }
    // The ring is bound from 0 with a range of one block, and the dynamic offset given at the draw
    // moves that window to this draw's constants.
    const VkDescriptorBufferInfo buffers[2] = {{mesh.block->buffer, mesh.vertex_offset, mesh.vertex_bytes},
                                               {ring, 0, block}};
    VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET},
                                      {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
    for (u32 i = 0; i < 2; ++i) {
      writes[i].dstSet = set;
      writes[i].dstBinding = i;
      writes[i].descriptorCount = 1;
      writes[i].descriptorType = i == 0 ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC;
      writes[i].pBufferInfo = &buffers[i];
    }
    vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);
    // Stored before the index checks below, so the set stays with the mesh even if this draw is
    // then dropped.
    list.push_back({ring, set, pool});
  }
  // 6. The index list: this draw's own in the ring, else the mesh's.
  PendingMesh pending;
  if (call.indices != nullptr) {
    // Keeps the multiplication by 4 below from overflowing.
    if (call.index_count > (~0ull >> 3)) return;
    // This may land in another ring buffer than the constants did, which does no harm: indices are
    // bound by buffer and offset, not through the set.
    void* indices = RingAlloc(vertex_rings, 0xE0, call.index_count * 4, &pending.index_buffer, &pending.index_offset);
    if (indices == nullptr) return;
    std::memcpy(indices, call.indices, call.index_count * 4);
    pending.index_count = call.index_count;
  } else {
    pending.index_buffer = mesh.block->buffer;
    pending.index_offset = mesh.index_offset;
    pending.index_count = mesh.index_count;
  }
  // Vulkan takes the index count of a draw as 32 bits, so a larger one is dropped rather than
  // truncated.
  if (pending.index_count > 0xFFFFFFFFull) return;
  // 7. One indexed draw, flushed at once.
  pending.active = true;
  pending.set = set;
  pending.dynamic_offset = static_cast<u32>(offset);
  pending.kind = call.kind;
  pending.lit = enhanced != 0;
  // The batch state and the pending mesh must both be in place before the Flush below, which turns
  // them into the draw.
  batch = state;
  pending_mesh = pending;
  Flush();
  // Cleared at once, or a later Flush would still find this mesh pending.
  pending_mesh = PendingMesh{};
}

}  // namespace ps2gpu

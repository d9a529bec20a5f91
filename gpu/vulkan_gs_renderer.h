// The Vulkan GS renderer: the GsRenderer contract drawn with Vulkan on a VulkanGpu.
//
// This header holds the renderer's object with the records it keeps its GPU images in (`Image`,
// `Texture`), the pooled image memory, the host-visible rings, the texture, target and depth
// stores, the pipeline tables and what Init makes. Each concern lives in its own source:
// renderer_images.cpp (images, memory, rings, textures and their retirement), pipelines.cpp
// (pipeline keys, making and lookup, the depth pipelines), render_passes.cpp (the render passes of
// the render-pass path), renderer_init.cpp (CreateGsRenderer, Init and the teardown of what it
// made), gs_renderer.cpp (construction, teardown and the contract's operations).
//
// Everything here runs on the thread that drives the renderer (the "GPU renderer" thread when the
// threaded renderer is in use); nothing locks except around the queue. GPU objects that recorded
// or submitted work may still use are never destroyed directly: they go to the GPU device's
// pending callbacks, which run once that work has finished.
#pragma once

#include <volk.h>

#include <cstdint>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gpu/gs_renderer.h"
#include "gpu/shaders.h"
#include "gpu/vulkan_gpu.h"
#include "zo2zori/types.h"

namespace ps2gpu {

// One GPU image with its views and tracked state. A copy shares the handles (exactly one copy is
// ever destroyed); `twin` is owned by the image it hangs on.
struct Image {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;  // the pooled block, or the image's own allocation
  u64 offset = 0;                          // in `memory` (0 for an own allocation)
  u32 slot_class = 0;                      // log2 of the pool slot (16 to 24); 0: own allocation
  u32 memory_type = 0;
  VkImageView view = VK_NULL_HANDLE;       // the whole image
  VkImageView uint_view = VK_NULL_HANDLE;  // R32_UINT view of a sampled RGBA8 image
  u32 width = 0;                           // GS pixels (unscaled)
  u32 height = 0;
  u32 scale = 1;                           // the Vulkan image is (width, height) x scale
  u32 levels = 1;
  u32 layout = VK_IMAGE_LAYOUT_UNDEFINED;  // at the end of the commands recorded so far
  u32 stages = VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT;  // of the uses since the last barrier
  u32 access = 0;                          // of those uses
  u32 usage = 0;
  u32 aspect = VK_IMAGE_ASPECT_COLOR_BIT;
  VkDescriptorSet sampled_set = VK_NULL_HANDLE;  // sampling set, made on demand
  VkDescriptorSet storage_set = VK_NULL_HANDLE;  // compute shaders write the image through it
  VkImageView depth_view = VK_NULL_HANDLE;       // depth aspect of a sampled D32S8 image
  VkImageView stencil_view = VK_NULL_HANDLE;     // its stencil aspect
  VkDescriptorSet read_set = VK_NULL_HANDLE;     // compute shaders read a depth image through it
  Image* twin = nullptr;                         // the multisampled twin
  u8 twin_stale = 1;                             // the image is newer than its twin
  u8 no_twin = 0;                                // making a twin failed once
};

// The number of texture sampling sets (one per sampler index).
inline constexpr int kTextureSets = 28;

// One texture the GS samples.
struct Texture {
  Image image;
  VkDescriptorSet sets[kTextureSets] = {};
  u64 replacement = 0;  // a replacement texture's key sampled instead; 0 none
  u32 mip_info = 0;     // 0 for one level; else bit 8 and levels - 1 from bit 9 up
  u64 stamp = 0;        // replacement textures: the frame stamp of the last use
  u64 bytes = 0;        // replacement textures: the GPU size counted against the budget
};

// A growable ring of host-visible buffers for one GPU ring slot.
struct VertexRing {
  struct Chunk {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* mapped = nullptr;  // persistently mapped
    u64 size = 0;
  };
  std::vector<Chunk> chunks;
  u64 current = 0;   // the chunk in use
  u64 used = 0;      // bytes used in it
  u8 registered = 0; // the rewind callback of this slot's submission is queued
};

// A pooled block's slot key and the slots handed out of it.
struct BlockUse {
  u64 key = 0;
  u32 users = 0;
};

// A framebuffer of the render-pass path by its attachments and size.
struct FramebufferKey {
  VkImageView colour = VK_NULL_HANDLE;  // may be null
  VkImageView depth = VK_NULL_HANDLE;
  u32 width = 0;
  u32 height = 0;
  bool operator==(const FramebufferKey&) const = default;
};
struct FramebufferKeyHash {
  size_t operator()(const FramebufferKey& k) const {
    return reinterpret_cast<uintptr_t>(k.depth) ^ (reinterpret_cast<uintptr_t>(k.colour) * 31) ^
           (static_cast<uintptr_t>(k.height) | static_cast<uintptr_t>(k.width) << 20);
  }
};

// Pool and ring sizes.
inline constexpr u64 kPoolBlockBytes = 64ull << 20;
inline constexpr u32 kSmallestSlotClass = 16;   // 64 KiB
inline constexpr u32 kLargestSlotClass = 24;    // 16 MiB; more gets its own allocation
inline constexpr u64 kRingChunkBytes = 8ull << 20;
inline constexpr u64 kRingAlign = 256;
inline constexpr u64 kMaxSpareTextures = 1024;

// Raised by the MSAA code while it moves images itself, so that Transition leaves `twin_stale`.
extern bool g_msaa_quiet;
// Set by each Init: the device blends with two sources; frame-buffer masks are applied in the
// shader (no logicOp, or ZO2ZORI_GPU_NO_LOGIC_OP).
extern bool g_dual_source_blend;
extern bool g_masks_in_shader;

// ---- pipeline keys ----
// Bits of the 32-bit key: 0 blend, 1-2 A, 3-4 B, 5-6 C, 7-8 D, 9-12 channels off (R, G, B, A),
// 13-14 logic (0 none, 1 AND, 2-3 OR), 15 shader blend, 16-27 features off, 28-30 vertex kind, 31
// multisampled. The baked key is ((states + 1) << 32) | key; states 0xFFFFFFFF: dynamic states.
inline constexpr u32 kKeyShaderBlend = 1u << 15;
inline constexpr u32 kKeyFeaturesOff = 0x0FFF0000u;
inline constexpr u32 kKeyMultisampled = 1u << 31;
inline constexpr u32 kGroupMask = 0xFFFF8000u;
inline constexpr u32 kDynamicStates = 0xFFFFFFFFu;
// The states byte of baked keys: 0 depth test, 1 depth write, 2-3 ZTST, 4-5 stencil mode, 6 the
// second vertex stream per vertex.
inline u64 BakedKey(u32 key, u32 states) { return (static_cast<u64>(states) + 1) << 32 | key; }
// The fragment stage's kFeatures of a key.
inline u32 KeyFeatures(u32 key) { return ~(key >> 16); }
// The colour blend attachment state of a key (GS blend (A - B) x C + D term by term, the write
// mask, the logic operation aside): what MakePipeline uses.
VkPipelineColorBlendAttachmentState BlendAttachment(u32 key, bool dual_source);

// The process-wide pipeline cache folder ("" disables the cache files).
void SetPipelineCacheDir(const std::string& folder);
std::string PipelineCacheDir();
// Whether bytes read from "gpu_pipeline_cache.bin" may be handed to the driver: a Vulkan cache
// header of version one for this very device (vendor, device, cache UUID), at most 256 MiB.
bool PipelineCacheDataFits(const std::vector<u8>& data, const VkPhysicalDeviceProperties& properties);
inline constexpr u64 kPipelineCacheMaxBytes = 256ull << 20;

// Records the barrier that makes img usable in `layout` by `access` at `stages`, or merges the
// use into the image's recorded uses when it is in that layout already.
void Transition(VkCommandBuffer cmd, Image& img, VkImageLayout layout, u32 access, u32 stages);
// The spare-pool key of a texture's size: height | width << 24 | levels << 48.
inline u64 SpareKey(u32 width, u32 height, u32 levels) {
  return static_cast<u64>(height) | static_cast<u64>(width) << 24 | static_cast<u64>(levels) << 48;
}

class VulkanGsRenderer final : public GsRenderer {
 public:
  explicit VulkanGsRenderer(VulkanGpu& gpu);
  ~VulkanGsRenderer() override;
  VulkanGsRenderer(const VulkanGsRenderer&) = delete;
  VulkanGsRenderer& operator=(const VulkanGsRenderer&) = delete;

  // ---- the contract, in its slot order ----
  u32 Scale() const override;
  void SetScale(u32 factor) override;
  void SetScaleRule(u32 first_page, u32 end_page, u32 width_units) override;
  void UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) override;
  bool UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data, u64 size) override;
  bool HasReplacement(u64 key) const override;
  void UseReplacement(u64 texture, u64 key) override;
  void UseMaterial(u64 picture, u64 material) override;
  bool BlockCompression() const override;
  void UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) override;
  void UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) override;
  void ReleaseTexture(u64 texture) override;
  bool HasTarget(u32 fbp, u32 fbw, u32 psm) const override;
  void DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) override;
  void DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group, u64 groups) override;
  bool DrawsMeshes() const override;
  bool MakesTextureLevels() const override;
  bool CanUpscaleTextures() const override;
  u64 TextureBudget() const override;
  bool DrawsEnhancedMeshes() const override;
  bool MeshDrawable(const GsDrawState& state) const override;
  void UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) override;
  void ReleaseMesh(u64 mesh) override;
  void DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) override;
  void DrawMeshWith(const GsDrawState& state, u64 mesh, const MeshCall& call) override;
  void Flush() override;
  void Kick() override;
  void MemoryWrite(u32 first_block, u32 end_block, const u8* data) override;
  void MemoryRead(u32 first_block, u32 end_block, u8* out) override;
  void MemoryPatch(const u32* entries, u64 count) override;
  bool TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) override;
  void TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) override;
  bool DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end, u32 y_begin,
                     u32 x_begin) override;
  void DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) override;
  void TextureFromMemory(u64 texture, const GsTextureDecode& decode) override;
  void ClutFromMemory(const GsClutLoad& load) override;
  void ClutRows(const u32* clut, u32 row_mask) override;
  bool CanShuffle() const override;
  void ChannelShuffle(const GsShuffle& shuffle) override;
  bool CanLocalCopy() const override;
  void LocalCopy(const GsLocalCopy& copy) override;
  bool CanRunEffects() const override;
  void RunEffect(const GsEffect& effect) override;
  bool ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) override;
  bool ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) override;
  void ReloadKeepsColour(bool keep) override;
  void TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row, u32 row_count,
                            u32 first_col, u32 end_col) override;
  void DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                           u32 row_count) override;
  bool DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) override;
  bool ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;
  bool ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;

  // ---- images, memory and retirement ----
  // Makes img (blank) as a width x height (x scale) image; false on any failure, img blank again.
  bool MakeImage(Image& img, u32 width, u32 height, u32 usage, VkFormat format, u32 scale, u32 levels,
                 VkSampleCountFlagBits samples);
  // Destroys everything img owns at once and makes it blank. Its descriptor sets must be freed
  // and the GPU done with it.
  void DestroyImage(Image& img);
  // Places img in pool memory (or its own allocation above 16 MiB).
  bool TryImageMemory(const VkMemoryRequirements& req, u32 memory_type, Image& img);
  // Gives a slot back (or frees an own allocation); an emptied block goes when its key has another.
  void FreeImageMemory(VkDeviceMemory memory, u64 offset, u32 slot_class, u32 memory_type);
  // A host-visible, host-coherent buffer bound at 0 and mapped whole; on failure nothing is left.
  bool Buffer(u64 size, u32 usage, VkBuffer* buffer, VkDeviceMemory* memory, void** mapped);
  // A device-local transfer and storage buffer; on failure what was made stays for the caller.
  bool DeviceBuffer(u64 size, u32 ignored, VkBuffer* buffer, VkDeviceMemory* memory);
  // Bytes of the current slot's ring, valid until the current submission has finished; null when
  // no chunk could be made.
  void* RingAlloc(VertexRing* rings, u32 usage, u64 bytes, VkBuffer* buffer, u64* offset);
  // The texture of the key, made or remade to that size; null when no image could be made.
  Texture* TextureImage(u64 key, u32 width, u32 height, u32 levels);
  // Uploads width x height texels into level 0 and leaves the texture ready for sampling.
  void Fill(Texture& tex, const u32* pixels);
  // Hands a texture pending work may still read to the spare pool (or to destruction) once the
  // GPU has finished that work.
  void RetireTexture(Texture tex);
  // Queues the texture's destruction behind the work recorded so far.
  void DestroyTexture(Texture tex);
  // Makes (or confirms) the multisampled twins of a target and its depth buffer.
  bool Twins(Image& target, Image& depth);
  // Waits for the GPU and destroys every target, depth buffer and feedback image.
  void DropImages();

  // ---- creation ----
  // Makes everything the renderer needs before the first draw, in order; false with the message
  // in *error (the destructor releases what was made).
  bool Init(std::string* error);

  // ---- pipelines ----
  VkPipeline PipelineFor(u32 key);
  VkPipeline BakedPipelineFor(u32 key, u32 states);
  // One graphics pipeline for the key (states kDynamicStates: dynamic depth and stencil); null on
  // any failure. Any thread.
  VkPipeline MakePipeline(u32 key, u32 states);
  // MakePipeline, one member of a group at a time in the whole renderer.
  VkPipeline MakeGrouped(u64 key);
  void KeepPipeline(u32 key, VkPipeline pipeline, double milliseconds);
  void KeepBaked(u64 key, VkPipeline pipeline);
  bool MakeDepthPipelines();
  // A pipeline that draws one triangle over the whole target (no vertex input, no colour
  // attachment, dynamic viewport and scissor) with that depth and stencil state.
  VkPipeline MakeWholeTargetPipeline(VkShaderModule vertex, VkShaderModule fragment,
                                     const VkPipelineDepthStencilStateCreateInfo& depth, VkPipelineLayout layout);
  // The compile workers' side (not built yet: nothing is ever asked of a worker).
  void TakeMadePipelines();
  void AskWorker(u64 key, bool urgent);

  // ---- passes ----
  // The render pass of the render-pass path with colour (or depth only) and the ops word; cached.
  VkRenderPass RenderPass(bool colour, u32 ops);
  // Ends the open pass, if any (why: 0 alpha test, 1 own copy, 2 a source, 3 target, 4 depth, 5
  // other work).
  void EndPass(VkCommandBuffer cmd, u32 why);

  // ---- what the renderer is made on and with ----
  VulkanGpu& gpu;
  VkDevice device;
  // Descriptor pools: texture sets (and sampling sets), storage sets of targets and depth buffers,
  // storage sets of textures decoded into images, MSAA expansion sets.
  VkDescriptorPool texture_pool = VK_NULL_HANDLE;
  VkDescriptorPool storage_set_pool = VK_NULL_HANDLE;
  VkDescriptorPool decode_set_pool = VK_NULL_HANDLE;
  VkDescriptorPool expand_pool = VK_NULL_HANDLE;
  // Textures are decoded straight into their images (made with storage usage) when it exists.
  VkPipeline decode_image_pipeline = VK_NULL_HANDLE;
  // The MSAA sample count of the targets' twins.
  VkSampleCountFlagBits msaa_samples = VK_SAMPLE_COUNT_1_BIT;
  u32 scale = 1;

  // ---- the image and memory stores ----
  std::map<u64, std::vector<std::pair<VkDeviceMemory, u64>>> free_slots;  // by memory_type << 32 | slot_class
  std::vector<VkDeviceMemory> blocks;
  std::unordered_map<VkDeviceMemory, BlockUse> block_use;
  std::map<u64, u32> block_counts;
  std::unordered_map<VkImageView, VkExtent2D> extents;  // pixel size of every attachment view
  std::map<u64, Texture> textures;
  std::unordered_map<u64, Texture> replacements;
  std::map<std::tuple<u32, u32, u32>, Image> targets;
  std::map<std::tuple<u32, u32, u32>, Image> depths;
  std::map<std::pair<u32, u32>, Image> feedback_images;
  std::unordered_map<u64, std::vector<Texture>> spare_textures;
  u64 spare_count = 0;
  std::map<std::pair<VkImageView, VkImageView>, VkDescriptorSet> expand_sets;
  std::unordered_map<FramebufferKey, VkFramebuffer, FramebufferKeyHash> framebuffers;
  VertexRing vertex_rings[3];
  VertexRing upload_rings[3];

  // ---- what Init makes ----
  bool defer_passes = false;
  VkPipelineCache pipeline_cache = VK_NULL_HANDLE;
  u64 last_cache_save_ns = 0;
  std::unordered_map<u32, VkRenderPass> render_passes;  // by colour + ops * 2
  VkRenderPass depth_pass = VK_NULL_HANDLE;             // the compatible passes of the path
  VkRenderPass colour_depth_pass = VK_NULL_HANDLE;
  // Shader module slots (empty when the device or the build lacks one).
  VkShaderModule gs_vert_module = VK_NULL_HANDLE;
  VkShaderModule gs_frag_module = VK_NULL_HANDLE;
  VkShaderModule gs_frag_blend_module = VK_NULL_HANDLE;
  VkShaderModule lit_frag_module = VK_NULL_HANDLE;
  VkShaderModule lit_frag_blend_module = VK_NULL_HANDLE;
  VkShaderModule room_module = VK_NULL_HANDLE;
  VkShaderModule chars_module = VK_NULL_HANDLE;
  VkShaderModule rw_module = VK_NULL_HANDLE;
  VkShaderModule generic_module = VK_NULL_HANDLE;
  VkShaderModule room_enhanced_module = VK_NULL_HANDLE;
  VkShaderModule chars_enhanced_module = VK_NULL_HANDLE;
  VkDescriptorSetLayout texture_set_layout = VK_NULL_HANDLE;
  VkDescriptorSetLayout clut_set_layout = VK_NULL_HANDLE;
  VkDescriptorSetLayout mesh_set_layout = VK_NULL_HANDLE;
  // Plain samplers by 4 x linear + 2 x (U clamps) + (V clamps); mipmapped by 5 x wrap + level.
  VkSampler samplers[8] = {};
  VkSampler mip_samplers[20] = {};
  std::vector<VkDescriptorPool> mesh_pools;
  VkPipelineLayout draw_layout = VK_NULL_HANDLE;
  VkPipeline date_pipeline = VK_NULL_HANDLE;
  Texture blank;  // 1 x 1, 0xFFFFFFFF
  // The GS-memory set layout (the mirror's; null until it is made).
  VkDescriptorSetLayout memory_set_layout = VK_NULL_HANDLE;
  // The depth pipelines: swizzle_depth_comp (compute) and date_vert + depth_load_frag.
  VkShaderModule depth_swizzle_module = VK_NULL_HANDLE;
  VkShaderModule depth_vert_module = VK_NULL_HANDLE;
  VkShaderModule depth_load_module = VK_NULL_HANDLE;
  VkDescriptorSetLayout depth_read_layout = VK_NULL_HANDLE;
  VkPipelineLayout depth_swizzle_layout = VK_NULL_HANDLE;
  VkPipeline depth_swizzle_pipeline = VK_NULL_HANDLE;
  VkPipelineLayout depth_load_layout = VK_NULL_HANDLE;
  VkPipeline depth_load_pipeline = VK_NULL_HANDLE;

  // ---- pipeline tables ----
  std::map<u32, VkPipeline> made_pipelines;
  std::unordered_map<u64, VkPipeline> baked_pipelines;
  std::set<u32> known_keys;
  std::set<u64> known_baked_keys;
  bool pipelines_dirty = false;
  u32 last_key = 0xFFFFFFFFu;
  VkPipeline last_pipeline = VK_NULL_HANDLE;
  u64 last_baked_key = ~0ull;
  VkPipeline last_baked_pipeline = VK_NULL_HANDLE;
  std::unordered_set<u32> groups_in_progress;
  std::mutex pipeline_mutex;
  std::condition_variable pipeline_cv;
  // The compile workers' side: results waiting, asynchronous fall-back on, keys asked.
  std::atomic<bool> made_waiting{false};
  bool asynchronous = false;
  std::set<u64> asked;

  // ---- state of the batch flush and the passes that dropping images forgets ----
  Image* feedback_image = nullptr;  // the current feedback copy
  Image* pass_target = nullptr;     // the open pass's attachments
  Image* pass_depth = nullptr;

 private:
  // The memory step of MakeImage, with the test switches and the shortage recovery.
  bool ImageMemory(const VkMemoryRequirements& req, u32 memory_type, Image& img);
  // Frees a texture's sampling sets and storage set to their pools.
  void FreeTextureSets(Texture& tex);
  // The compute effects' caches: forget one view / every image.
  void ForgetEffectView(VkImageView view);
  void ForgetEffects();
  // Forgets the batch flush's bound-state cache.
  void ResetBoundState();
  // Destroys what Init made (the teardown's second half).
  void DestroyMade();
};

}  // namespace ps2gpu

// The Vulkan GS renderer: the GsRenderer contract drawn with Vulkan on a VulkanGpu.
//
// This header holds the renderer's object with the records it keeps its GPU images in (`Image`,
// `Texture`), the pooled image memory, the host-visible rings, the texture, target and depth
// stores, the pipeline tables, the draw batch, the open pass and what Init makes. Each concern
// lives in its own source: renderer_images.cpp (images, memory, rings, textures and their
// retirement), pipelines.cpp (pipeline keys, making and lookup, the depth pipelines),
// draw_batching.cpp (draws gathered into the batch, texture ranges at raised resolutions, the
// scale), batch_flush.cpp (a batch recorded into its pass with its pipelines, sets and push
// constants), render_passes.cpp (passes begun and ended on the three paths, deferred passes, MSAA
// twins, the DATE set-up), render_targets.cpp (targets and depth buffers, the frame's kick),
// target_transfers.cpp (target and depth uploads, read-backs, the displayed target),
// memory_mirror.cpp (the GS-memory mirror and the moves of targets and depth buffers through it),
// texture_decode.cpp (textures and CLUTs decoded from the mirror), replacements.cpp (replacement
// pictures, the capability queries, the budget), upscaler.cpp (textures upscaled while decoded),
// shuffle_copy.cpp (channel shuffles and local copies), effects.cpp (RunEffect on the compute
// effects of effects.h), pipeline_workers.cpp (the compile workers, the warm-up and the pipeline
// cache files),
// renderer_init.cpp (CreateGsRenderer, Init and the teardown of what it made), gs_renderer.cpp
// (construction and teardown).
//
// Everything here runs on the thread that drives the renderer (the "GPU renderer" thread when the
// threaded renderer is in use); nothing locks except around the queue. GPU objects that recorded
// or submitted work may still use are never destroyed directly: they go to the GPU device's
// pending callbacks, which run once that work has finished.
#pragma once

#include <volk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gpu/renderer/effects.h"
#include "gpu/renderer/gs_renderer.h"
#include "gpu/shaders.h"
#include "gpu/device/vulkan_gpu.h"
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
  u8 upscaled = 0;      // decoded at a raised resolution by the upscaler
  u8 upscale_refused = 0;  // the upscaler declined it; not asked again for these texels
};

// A GS vertex as the draw pipelines read it (vertex binding 0): position, colour, s t q, z, fog.
struct GpuVertex {
  float x, y;
  u32 rgba;
  float s, t, q;
  u32 z;
  u8 fog;
  u8 pad[3];
};
static_assert(sizeof(GpuVertex) == 32);

// The texture rectangle one vertex's fragments may sample (vertex binding 1), normalised.
struct TexRange {
  float s0, t0, s1, t1;
};
// No clamp: (-1e9, -1e9, 1e9, 1e9).
inline constexpr TexRange kNoRange{-1e9f, -1e9f, 1e9f, 1e9f};

// A growable host array of plain records whose growth leaves new entries uninitialised.
template <typename T>
struct Staged {
  std::unique_ptr<T[]> data;
  u64 count = 0;
  u64 capacity = 0;
  // Room for `need` entries: the larger of twice the capacity and the need, at least 4096.
  void Reserve(u64 need) {
    if (need <= capacity) return;
    const u64 grown = std::max<u64>({capacity * 2, need, 4096});
    std::unique_ptr<T[]> bigger(new T[grown]);
    if (count != 0) std::memcpy(bigger.get(), data.get(), count * sizeof(T));
    data = std::move(bigger);
    capacity = grown;
  }
};

// One upscaled sprite of the batch: its edges, its s and t at them (divided by q), and the index
// of its first GPU vertex.
struct SpriteRecord {
  float left, right, top, bottom;
  float sl, sr, tt, tb;
  u64 first;
};

// A pair of flat textured triangles drawn as one quad: the held triangle's three vertices and the
// partner's fourth, where both start in the batch, the texture box (min s, min t, max s, max t
// over q) and the range both triangles sample.
struct FlatQuad {
  GsVertex v[4];
  u64 held_first;
  u64 partner_first;
  float box[4];
  TexRange range;
};

// What the batch flush last bound or set in the command buffer being recorded; a field at its
// "unset" value is set again before use.
struct BoundState {
  u64 begun = ~0ull;  // the GPU's begun-buffer count it belongs to
  VkPipeline pipeline = VK_NULL_HANDLE;
  VkDescriptorSet sets[2] = {};  // sets 0 and 1
  VkDescriptorSet extra = VK_NULL_HANDLE;  // set 2
  i32 depth_test = -1;
  i32 stencil = -1;
  i32 compare = -1;
  i32 depth_write = -1;
  VkViewport viewport{-1, -1, -1, -1, -1, -1};
  VkRect2D scissor{{-1, -1}, {0, 0}};
  float target[4] = {-1, -1, -1, -1};
  VkBuffer buffers[2] = {};
};

// The reasons a pass ends (the report's words): alpha test, own copy, a source, target, depth,
// other work.
enum PassEnd : u32 {
  kEndAlphaTest = 0,
  kEndOwnCopy = 1,
  kEndSource = 2,
  kEndTarget = 3,
  kEndDepth = 4,
  kEndOtherWork = 5,
};

// Where a draw into a target of width x height GS pixels at scale k lands: the viewport and the
// vertex stage's block (the clip span in GS pixels, the edge reach, the ndc of GS position -0.5).
// The span is the largest power of two the device's viewport takes at that scale, centred on the
// target's corner, when the target fits in its lower right quarter; else the target itself. The
// edge reach is 0.5 at a scale above 1 with edge_reach (the device's switch) on, else 0.
struct DrawPlacement {
  VkViewport viewport;
  float block[4];
};
DrawPlacement PlacementFor(u32 width, u32 height, u32 k, u32 span_limit, bool edge_reach);
// The largest power of two a viewport side may be, centred on the origin, on a device.
u32 ClipSpanLimit(const VkPhysicalDeviceLimits& limits);

// The draw's source alpha may exceed 0x80 where its blend takes it as the factor (ALPHA.C is As):
// its vertices' alpha, and its texture's where TCC takes that in. The renderer stores the answer
// in the batch's `alpha_high`.
u8 SourceAlphaHigh(const GsDrawState& state, const GsVertex* vertices, u64 count);

// Equal draw states for batching: the whole record, else every field that means something.
bool SameBatch(const GsDrawState& a, const GsDrawState& b);
// The blend or the write mask of the state is done in the fragment shader, against a copy of the
// target.
bool ShaderBlend(const GsDrawState& state);
// The draw samples the target it draws into.
inline bool FeedsBack(const GsDrawState& s) {
  return s.textured && s.from_target && s.source_fbp == s.fbp && s.source_fbw == s.fbw;
}
// The draw's alpha test needs a second pass for the pixels that fail it.
inline bool TwoPass(const GsDrawState& s) {
  return s.alpha_test == 1 && s.atst != 1 &&
         (s.afail == 3 || ((s.afail == 1 || s.afail == 2) && s.depth_test == 1 && s.depth_write == 1));
}
// The parameters of one move between an image and GS memory (the swizzle shaders' push
// constants, 48 bytes; the depth load reads the first 40).
struct SwizzleParams {
  u32 bp = 0;          // base in blocks
  u32 bw = 0;          // width in 64-pixel units (0 counts as 1)
  u32 psm = 0;
  u32 cols = 0;        // end column, exclusive, in GS pixels
  u32 rows = 0;        // rows from row0 on
  u32 stride = 0;      // image row pitch in host pixels
  u32 to_memory = 0;   // 1 image to memory, 0 memory to image
  u32 depth = 0;       // the image side holds float depth
  u32 row0 = 0;
  u32 scale = 1;
  u32 keep_colour = 0; // a reload keeps the image's colour where memory still matches it
  u32 col0 = 0;
};
static_assert(sizeof(SwizzleParams) == 48);
// The colour formats the specialised swizzle pipelines fix, by format slot.
inline constexpr u32 kSpecialisedFormats[4] = {0, 1, 2, 10};
inline constexpr u32 kMemoryBlocks = 16384;  // GS memory in 256-byte blocks
inline bool Sixteen(u32 psm) { return psm == 0x02 || psm == 0x0A || psm == 0x32 || psm == 0x3A; }
// GS Z and the float depth of a depth image, computed in double precision: to the float as the
// shaders' DepthOfZ does, back to Z rounding to nearest in the lower range.
float DepthOfZ(u32 z);
u32 ZOfDepth(float d);
// Writes bindings 0 and 1 of a set as combined image samplers.
void WriteImagePair(VkDevice device, VkDescriptorSet set, const VkDescriptorImageInfo (&images)[2]);
// Reorders a key list so that the first key of every group comes first, both parts in list order.
template <typename Key>
void FirstOfEachGroup(std::vector<Key>& keys) {
  std::unordered_set<u32> seen;
  std::vector<Key> first, rest;
  for (Key key : keys) (seen.insert(static_cast<u32>(key) & 0xFFFF8000u).second ? first : rest).push_back(key);
  first.insert(first.end(), rest.begin(), rest.end());
  keys.swap(first);
}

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

// A descriptor set layout of those bindings; null when it cannot be made.
VkDescriptorSetLayout MakeSetLayout(VkDevice device, const std::vector<VkDescriptorSetLayoutBinding>& bindings);

// The process-wide pipeline cache folder ("" disables the cache files).
void SetPipelineCacheDir(const std::string& folder);
std::string PipelineCacheDir();
// Whether bytes read from "gpu_pipeline_cache.bin" may be handed to the driver: a Vulkan cache
// header of version one for this very device (vendor, device, cache UUID), at most 256 MiB.
bool PipelineCacheDataFits(const std::vector<u8>& data, const VkPhysicalDeviceProperties& properties);
inline constexpr u64 kPipelineCacheMaxBytes = 256ull << 20;
// The compile workers: how many run for ZO2ZORI_PIPELINE_WORKERS (null when unset) on a machine
// of `hardware` threads.
u32 PipelineWorkerCount(const char* value, u32 hardware);
// ZO2ZORI_PIPELINE_LOG is set (read once): each pipeline made is logged.
bool PipelineLog();
// The warm-up's progress: pipelines queued at its start, and made by any worker since.
extern std::atomic<u64> g_warm_total;
extern std::atomic<u64> g_warm_made;
// Writes one cache file through a fresh file of its own beside it (path + ".new." and six
// random characters, made exclusively: nothing already under a name is opened or followed),
// flushed to the disk and renamed over the old one; false, the old file kept and the fresh one
// removed, when it cannot be written.
bool WriteCacheFile(const std::string& path, const void* data, u64 size);
// What a key list may hold. A key is one combination of the draw state the game draws with
// (blend equation, channel and logic masks, shader features, vertex kind; on the baked path also
// the depth and stencil states), and the game's draws use a small share of them: how many a whole
// play-through makes is not measured, but from the states the draw path composes it is some
// hundreds, more on the baked path. Each key warmed costs a compile at the start and the driver's
// memory for its pipeline (on lavapipe about 4 MB and some milliseconds each), so a list of
// millions kept a start busy for minutes and filled memory; a key left out costs only its warm-up
// (it is compiled when first drawn, the all-features variant drawing meanwhile). 2048 keys is
// several times a long run's list, and a list at the cap costs a few GB on lavapipe, far less on
// a GPU; 128 KiB holds 2048 of the longest lines ("%016llX\n", 17 bytes) more than three times.
inline constexpr u32 kKeyListMaxKeys = 2048;
inline constexpr u64 kKeyListMaxBytes = 128ull << 10;
// A key list as read: its keys and, when the file held more than a list may, the line that says
// where it was cut (empty when it was read whole).
struct KeyList {
  std::vector<u64> keys;
  std::string cut;
};
// The whitespace-separated hexadecimal tokens of a key list (a token that is no number gives 0;
// a token of more than `digits` characters is longer than any key and is left out; a missing
// file, or a FIFO, a device or a folder under the name, gives none, at once). Read a piece at a
// time, at most kKeyListMaxBytes of it and kKeyListMaxKeys keys: what lies past either is left
// out, and the unfinished token at a cut byte count with it.
KeyList ReadKeyList(const std::string& path, u32 digits = 16);
// Whether a key from a list names a pipeline that can exist: not a lit fragment shader over GS
// vertices (vertex kind 4, which has no pipeline), and for a baked key (above 0xFFFFFFFF) states
// within the seven bits a draw composes. Such keys are never made, so a list's are dropped.
bool ListedKeyCanBeMade(u64 key);

// Records the barrier that makes img usable in `layout` by `access` at `stages`, or merges the
// use into the image's recorded uses when it is in that layout already.
void Transition(VkCommandBuffer cmd, Image& img, VkImageLayout layout, u32 access, u32 stages);
// The spare-pool key of a texture's size: height | width << 24 | levels << 48.
inline u64 SpareKey(u32 width, u32 height, u32 levels) {
  return static_cast<u64>(height) | static_cast<u64>(width) << 24 | static_cast<u64>(levels) << 48;
}

// Native meshes: a host-visible block the meshes' vertices and index lists live in.
struct MeshBlock {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  u64 capacity = 0;
  u64 used = 0;
  u64 meshes = 0;
};
inline constexpr u64 kMeshBlockBytes = 0x2000000;  // 32 MiB
inline constexpr u64 kMeshSmallBlock = 800;        // constant block bytes: room, rw, generic
inline constexpr u64 kMeshLargeBlock = 17088;      // characters, and rw above 200 floats
inline constexpr u32 kMeshPoolSets = 4096;
// A mesh descriptor set written for one vertex ring buffer and its pool.
struct MeshSetEntry {
  VkBuffer ring = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  VkDescriptorPool pool = VK_NULL_HANDLE;
};
// One uploaded mesh.
struct Mesh {
  std::shared_ptr<MeshBlock> block;
  u64 vertex_offset = 0;
  u64 vertex_bytes = 0;
  u64 index_offset = 0;
  u64 index_count = 0;
  std::vector<MeshSetEntry> sets[2];  // for 800- and 17088-byte constant blocks
};
// The mesh draw the batch holds while DrawMeshWith flushes it.
struct PendingMesh {
  bool active = false;
  VkDescriptorSet set = VK_NULL_HANDLE;
  u32 dynamic_offset = 0;
  u32 kind = 0;
  VkBuffer index_buffer = VK_NULL_HANDLE;  // the draw's own list, or the mesh's block
  u64 index_offset = 0;
  u64 index_count = 0;
  bool lit = false;
};
// The mesh options read by the first Init of the process: the guard band by clip distances
// (ZO2ZORI_MESH_GUARD "clip") and the generated variants asked for (ZO2ZORI_MESH_GENERATED).
struct MeshOptions {
  bool guard_clip = false;
  std::string generated_which;
  bool generated = false, generated_chars = false, generated_rw = false;
};
const MeshOptions& TheMeshOptions();
// The device features the mesh modules are chosen by, and the modules chosen (empty: none).
struct MeshModuleChoice {
  const char* room = nullptr;
  const char* chars = nullptr;
  const char* rw = nullptr;
  const char* room_enhanced = nullptr;
  const char* chars_enhanced = nullptr;
  const char* lit_frag = nullptr;
  const char* lit_frag_blend = nullptr;
  std::vector<std::string> lines;  // what Init prints, in order
};
// fma_fused: the device's fma check found a fused fma; without it the modules without fma are
// taken wherever the fused ones would be.
MeshModuleChoice ChooseMeshModules(bool cull_distance, bool clip_distance, bool dual_source, bool no_fma,
                                   bool fma_fused, const MeshOptions& options);

// The texture decoders' push constants (64 bytes): a decode request's first fourteen fields, the
// mode and the level's first image row; LevelParams gives those of level i of a request (level 0
// takes tbp and tbw unchanged).
struct DecodeParams {
  u32 tbp, tbw, psm, tw, th, wms, wmt, minu, maxu, minv, maxv, texa_lo, ta1, csa, mode, row0;
};
static_assert(sizeof(DecodeParams) == 64);
DecodeParams LevelParams(const GsTextureDecode& d, u32 i, u32 row0);

// One level of a replacement picture in the uploaded data: where it starts and its size.
struct ReplacementLevel {
  u64 offset = 0;
  u32 width = 0;
  u32 height = 0;
};
// The VkFormat of a replacement format (0 RGBA8, 1 BC1, 2 BC2, 3 BC3, 4 BC7); UNDEFINED above 4.
VkFormat ReplacementFormat(u32 format);
// The levels of a width x height picture (levels 0 counts as 1, at most 8) that lie whole in size
// bytes, back to back from level 0, with the end of the last one in *total; false when the format
// is above 4, a side is 0, not even level 0 fits, or a size cannot be counted in 64 bits.
bool ReplacementLevels(u32 format, u32 width, u32 height, u32 levels, u64 size, std::vector<ReplacementLevel>* out,
                       u64* total);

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
  // A texture pool: 8196 sets, 16384 image samplers, 4 storage buffers; null when not made.
  VkDescriptorPool MakeTexturePool();
  // A set of the layout from the texture pool, or from a further pool of the same size when the
  // ones made so far are full; null when none can be had.
  VkDescriptorSet AllocateTextureSet(VkDescriptorSetLayout layout);
  // Gives a set back to the texture pool it came from.
  void FreeTextureSet(VkDescriptorSet set);

  // ---- native meshes ----
  // Init's mesh steps: the modules by the device's distances and the options, with their lines.
  void MakeMeshModules();
  // The device's fma check: true when fma(a, b, -a * b) gives std::fma's answer on known inputs.
  bool FmaFused();
  // Init's mesh pipeline test line (ZO2ZORI_MESH_PIPELINE_TEST).
  void MeshPipelineTest();
  // A mesh descriptor set from the newest pool back to the oldest, a new pool when all are full.
  VkDescriptorSet MeshSet(VkDescriptorPool* from);
  VkDescriptorPool MakeMeshPool();
  // Hands the mesh's sets and its share of its block to the retirement behind the GPU's work.
  void RetireMesh(Mesh mesh);
  // Every mesh, block and pool goes (the teardown, the GPU idle).
  void DestroyMeshes();

  // ---- creation ----
  // Makes everything the renderer needs before the first draw, in order; false with the message
  // in *error (the destructor releases what was made).
  bool Init(std::string* error);

  // ---- pipelines ----
  VkPipeline PipelineFor(u32 key);
  VkPipeline BakedPipelineFor(u32 key, u32 states);
  // One graphics pipeline for the key (states kDynamicStates: dynamic depth and stencil); null on
  // any failure. Any thread.
  // `made_for`, when given, receives the sample count the pipeline was made for (1 for one that
  // does not multisample), read under the pipeline mutex with the count in use.
  VkPipeline MakePipeline(u32 key, u32 states, VkSampleCountFlagBits* made_for = nullptr);
  // MakePipeline, one member of a group at a time in the whole renderer.
  VkPipeline MakeGrouped(u64 key);
  void KeepPipeline(u32 key, VkPipeline pipeline, double milliseconds);
  void KeepBaked(u64 key, VkPipeline pipeline);
  bool MakeDepthPipelines();
  // A pipeline that draws one triangle over the whole target (no vertex input, dynamic viewport
  // and scissor) with that depth and stencil state and those samples; without a fragment module,
  // one of the vertex stage alone. Without `colour` it has no colour attachment (and on the
  // render-pass path it is made for the depth-only pass); with it, one RGBA8 attachment written
  // as `colour` says, for dynamic rendering.
  VkPipeline MakeWholeTargetPipeline(VkShaderModule vertex, VkShaderModule fragment,
                                     const VkPipelineDepthStencilStateCreateInfo& depth, VkPipelineLayout layout,
                                     VkSampleCountFlagBits samples = VK_SAMPLE_COUNT_1_BIT,
                                     const VkPipelineColorBlendAttachmentState* colour = nullptr);
  // ---- compile workers, warm-up and the cache files (pipeline_workers.cpp) ----
  // Moves the workers' finished pipelines into the tables (draw thread).
  void TakeMadePipelines();
  // Queues a key (plain, or baked) for the workers, at the front when urgent; starts them first.
  void AskWorker(u64 key, bool urgent);
  // Init's warm-up: the asynchronous fall-back on, the last runs' keys and the hints queued.
  void WarmPipelines();
  // Writes the cache files in the background when due (the end of every kick).
  void SavePipelineCache();
  // The teardown's first steps: workers stopped and joined, their results entered, the saver
  // waited for.
  void StopPipelineWorkers();
  // The path of a file of the pipeline cache folder.
  static std::string CacheFile(const char* name);

  // ---- draw batching ----
  // The factor an image of base page `page` and pixel width `width` is made at (the scale rule).
  u32 ScaleFor(u32 page, u32 width) const;
  // Stages the whole triangles of n vertices with one range (the range array starts, pads and
  // fills as the batch needs it).
  void Append(const GsDrawState& state, const GsVertex* vertices, u64 n, const TexRange& range);
  // The range of an upscaled sprite, with its neighbours' shared edges opened.
  TexRange SpriteRange(const GsDrawState& state, const GsVertex* vertices, u64 n);
  // A draw at a raised scale: a flat textured triangle is held, or paired with the held one into a
  // quad whose range it gets in *range; any other draw drops the held triangle.
  void PairFlat(const GsDrawState& state, const GsVertex* vertices, u64 count, TexRange* range);
  TexRange FlatQuadRange(FlatQuad& quad, const GsDrawState& state);
  // The sampled texture's size in texels (tw and th, 2048 for 0, or its loaded replacement's), and
  // whether it counts as replaced (a loaded replacement, or upscaled).
  bool TextureSize(const GsDrawState& state, float* width, float* height) const;
  // Records a channel shuffle that was asked for and not recorded yet.
  void RecordShuffle();

  // ---- the batch flush ----
  // The texture's set for one of the 28 sampler indices (made on first use); null when the
  // texture has no view, the sampler or set layout is missing, or no set can be had.
  VkDescriptorSet SetFor(Texture& tex, i32 sampler);
  // The image's sampling set (sampler 3), made on first use; null as for SetFor.
  VkDescriptorSet SampledSet(Image& img);
  // The set showing the effects' scene-depth image; null without one.
  VkDescriptorSet SceneDepthSet();
  i32 ReplacementSampler(const GsDrawState& state) const;
  // The feedback image of the target's scaled size, made on first use; null when it cannot be.
  Image* FeedbackFor(const Image& target);
  // Forgets the bound-state cache.
  void ResetBoundState();
  // "[ps2gpu] a batch was dropped: ..." within the flush's limit of 5.
  void Complain(const char* text);

  // ---- passes ----
  // The render pass of the render-pass path with colour (or depth only) and the ops word; cached.
  VkRenderPass RenderPass(bool colour, u32 ops);
  // Begins a pass on any path from a dynamic-rendering VkRenderingInfo; its clamped area becomes the
  // pass area. False when the render-pass path has no render pass or framebuffer for it.
  bool BeginRendering(VkCommandBuffer cmd, const VkRenderingInfo& info, VkExtent2D extent);
  // The area asked for, clamped to the smallest attachment.
  VkRect2D Within(const VkRenderingInfo& info) const;
  // Ends the open pass, if any (why: a PassEnd).
  void EndPass(VkCommandBuffer cmd, u32 why);
  // Opens the main pass on the target and depth buffer (multisampled through their twins when
  // msaa); false when it could not be begun. The command buffer for the batch is then `secondary`
  // when the pass is deferred, else the primary.
  bool OpenPass(VkCommandBuffer primary, Image& target, Image& depth, bool msaa);
  // Refreshes stale twins from the single-sample images in one full-screen draw.
  void ExpandTwins(VkCommandBuffer cmd, Image& target, Image& depth);
  // Marks in stencil bit 0 the pixels of the batch's scissor whose destination alpha passes DATE.
  void DateSetup(VkCommandBuffer cmd, Image& target, Image& depth, const GsDrawState& state);
  // Makes the MSAA expansion's layout, pool, sampler and three pipelines for the count in use.
  bool MakeExpansion();

  // ---- targets, depth buffers and the kick ----
  // The colour target of the state's key, made (cleared) with its size when missing.
  Image* TargetFor(const GsDrawState& state);
  // The depth buffer of the key, made (cleared) when missing.
  Image* DepthFor(u32 key, u32 width, u32 height);
  // The MSAA count changed: every twin, expand set and multisampled pipeline goes.
  void ChangeMsaa(u32 count);
  // Evicts replacement textures not used in the last two frames while above the budget.
  void KeepReplacementBudget();

  // ---- replacement pictures and the texture upscaler ----
  // The upscaling branch of TextureFromMemory (after its Flush): false when the request is not
  // taken (the plain decode follows).
  bool UpscaleTexture(u64 texture, const GsTextureDecode& d);
  // The scratch images for a W x H result, grown when smaller; false when they cannot be had.
  bool UpscaleScratch(u32 width, u32 height);
  // Init's upscaler step: layouts, modules, pipelines, the pool and its two sets.
  void MakeUpscaler();
  // The texture of the handle at that size and levels, given a new image when a pending deferred
  // pass samples the old one (*renamed then true); null when no image can be had.
  Texture* TextureForDecode(u64 texture, u32 width, u32 height, u32 levels, bool* renamed);
  // Whether the pending deferred pass samples the texture's image.
  bool SampledByPass(const Texture& tex) const;

  // ---- channel shuffles and local copies ----
  void MakeShufflePipeline();
  void MakeLocalCopyPipeline();
  // The depth image's read set (its depth view with the nearest clamping sampler), made on first
  // use; null when it cannot be.
  VkDescriptorSet DepthReadSet(Image& img);

  // ---- compute effects ----
  // Init's effects step: the effects object made and its Init run (a failure leaves it not ready).
  void MakeEffects();
  // What the effects are recorded on: the target's view and device size, the depth buffer's views.
  static GsEffects::Target EffectTarget(const Image& target, const Image* depth);

  // ---- the GS-memory mirror ----
  // Init's steps for the mirror's set, layouts and compute pipelines (the swizzles, the patch, the
  // decoders and mip generation) and the recording that clears the mirror and fills the tables;
  // false with Init's message.
  bool MakeMemoryPipelines(std::string* error);
  bool MakeDecodePipelines(std::string* error);
  void InitMemory();
  // The command buffer for work outside a pass, begun when needed: the hook ends the open pass,
  // unless `beside` (the work goes beside a pending deferred pass, counted); null when the device
  // counts as lost with no spare buffer.
  VkCommandBuffer MemoryCommands(bool beside = false);
  // One vkCmdPipelineBarrier from all commands' memory writes to all commands' reads and writes.
  void FullBarrier(VkCommandBuffer cmd);
  // One swizzle_image_comp dispatch between a colour image and the mirror; false when nothing
  // could be recorded.
  bool SwizzleImage(VkCommandBuffer cmd, const SwizzleParams& p, Image& image);
  // One draw that loads a depth image from the mirror.
  void DepthIn(VkCommandBuffer cmd, const SwizzleParams& p, Image& image);
  // A compute pipeline of the module with the layout (and specialisation); null on failure.
  VkPipeline ComputePipeline(VkShaderModule module, VkPipelineLayout layout,
                             const VkSpecializationInfo* specialisation = nullptr);
  // A storage-image set of the layout from the pool, binding 0 the view in GENERAL; null on failure.
  VkDescriptorSet StorageSet(VkDescriptorPool pool, VkImageView view);

  // ---- read-backs ----
  // Copies level 0 of the image (colour or depth aspect) into a host buffer, waits for the GPU
  // and hands out its words; false when no host buffer can be had or nothing could be recorded.
  bool ReadImage(Image& img, VkImageAspectFlags aspect, const char* reason, std::vector<u32>* words);
  // After a Flush, every pixel of the target's scaled image into words: the target, or null
  // when there is none or it could not be read.
  Image* ReadWholeTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* words);

  // ---- what the renderer is made on and with ----
  VulkanGpu& gpu;
  VkDevice device;
  // Descriptor pools: texture sets (and sampling sets), storage sets of targets and depth buffers,
  // storage sets of textures decoded into images, MSAA expansion sets.
  VkDescriptorPool texture_pool = VK_NULL_HANDLE;
  std::vector<VkDescriptorPool> more_texture_pools;  // made when the texture pool is full
  std::unordered_map<VkDescriptorSet, VkDescriptorPool> set_pools;  // sets of those further pools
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
  // The largest viewport side the device takes (in framebuffer pixels) centred on the origin: a
  // draw's clip span, so that the driver never clips a GS primitive at the target's edges (a clip
  // moves the edges off the GS's sample points; the scissor keeps the draw inside the target).
  u32 clip_span_limit = 4096;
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

  // The GS-memory set with its pool, the memory, image and patch pipeline layouts, the image set
  // layout, and the compute pipelines on the mirror (the specialised swizzles by format slot x 8 +
  // direction x 4 + scale - 1; null where making one failed).
  VkDescriptorPool memory_pool = VK_NULL_HANDLE;
  VkDescriptorSet memory_set = VK_NULL_HANDLE;
  VkPipelineLayout memory_layout = VK_NULL_HANDLE;
  VkDescriptorSetLayout image_set_layout = VK_NULL_HANDLE;
  VkPipelineLayout image_layout = VK_NULL_HANDLE;
  VkPipelineLayout patch_layout = VK_NULL_HANDLE;
  VkShaderModule swizzle_module = VK_NULL_HANDLE, swizzle_image_module = VK_NULL_HANDLE,
                 patch_module = VK_NULL_HANDLE, decode_module = VK_NULL_HANDLE,
                 decode_image_module = VK_NULL_HANDLE, mipgen_module = VK_NULL_HANDLE;
  VkPipeline swizzle_pipeline = VK_NULL_HANDLE;
  VkPipeline swizzle_image_pipeline = VK_NULL_HANDLE;
  VkPipeline specialised_swizzles[32] = {};
  VkPipeline patch_pipeline = VK_NULL_HANDLE;
  VkPipeline decode_pipeline = VK_NULL_HANDLE;
  VkPipeline mipgen_pipeline = VK_NULL_HANDLE;
  // The host buffer of memory read-backs, kept for the next one and grown when too small.
  VkBuffer readback_buffer = VK_NULL_HANDLE;
  VkDeviceMemory readback_memory = VK_NULL_HANDLE;
  void* readback_mapped = nullptr;
  u64 readback_size = 0;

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
  // The compile workers' side: results waiting, asynchronous fall-back on, keys asked (draw
  // thread); under pipeline_mutex the queue, the results not taken yet and the stop flag.
  std::atomic<bool> made_waiting{false};
  bool asynchronous = false;
  std::set<u64> asked;
  std::deque<u64> worker_queue;
  std::vector<std::pair<u64, VkPipeline>> made_list;
  std::vector<std::thread> workers;
  bool workers_stop = false;
  // Keys of the lists that the warm-up queued and whose result has not been taken (draw thread):
  // one whose compile gives no pipeline leaves the known keys, so it is not written back.
  std::set<u64> listed;
  // Worker results still to be taken from the warm-up, and when it began (draw thread).
  u64 warm_count = 0;
  std::chrono::steady_clock::time_point warm_start{};
  // A cache saver thread runs.
  std::atomic<bool> saving{false};

  // ---- the draw batch ----
  GsDrawState batch;
  Staged<GpuVertex> staged;
  Staged<TexRange> ranges;  // empty, or one per staged vertex
  // Inclusive pixel rectangles (x0, y0, x1, y1): what the batch's feedback, shader-blended and
  // two-pass draws drew, and what its feedback and shader-blended draws read.
  bool drawn_set = false;
  i32 drawn[4] = {};
  bool read_set = false;
  bool reads_outside = false;  // a feedback draw's wrapped coordinates can reach any texel
  i32 read[4] = {};
  bool held = false;  // the last flat textured triangle without a partner yet
  GsVertex held_v[3] = {};
  u64 held_first = 0;
  std::vector<SpriteRecord> sprites;
  std::vector<FlatQuad> quads;
  u32 scale_rule[3] = {};  // first page, end page, width in 64-pixel units

  // ---- native meshes ----
  std::unordered_map<u64, Mesh> meshes;
  std::vector<std::shared_ptr<MeshBlock>> mesh_blocks;  // in the order made; new meshes go last
  PendingMesh pending_mesh;

  // ---- the batch flush ----
  BoundState bound;
  VkBuffer no_range = VK_NULL_HANDLE;  // 16 bytes holding kNoRange
  VkDeviceMemory no_range_memory = VK_NULL_HANDLE;
  int complaints = 0;
  bool stencil_marks = false;  // a batch with options bit 3 was seen
  // The compute effects (null until Init makes them).
  std::unique_ptr<GsEffects> effects;
  // The effects' scene-depth image (none until the effects make one) and the set showing it.
  VkImageView scene_depth_view = VK_NULL_HANDLE;
  VkImageView scene_depth_set_view = VK_NULL_HANDLE;
  VkDescriptorSet scene_depth_set = VK_NULL_HANDLE;
  // The device buffers: GS local memory, linear scratch, CLUT and layout tables; the CLUT set.
  VkBuffer mirror_buffer = VK_NULL_HANDLE, linear_buffer = VK_NULL_HANDLE, clut_buffer = VK_NULL_HANDLE,
           tables_buffer = VK_NULL_HANDLE;
  VkDeviceMemory mirror_memory = VK_NULL_HANDLE, linear_memory = VK_NULL_HANDLE, clut_memory = VK_NULL_HANDLE,
                 tables_memory = VK_NULL_HANDLE;
  VkDescriptorSet clut_set = VK_NULL_HANDLE;
  // A pipeline that clears stencil bit 0 over the whole attachment before the DATE marks.
  VkPipeline date_clear_pipeline = VK_NULL_HANDLE;

  // ---- state of the batch flush and the passes that dropping images forgets ----
  Image* feedback_image = nullptr;  // the current feedback copy
  Image* pass_target = nullptr;     // the open pass's attachments (both null: no pass)
  Image* pass_depth = nullptr;
  bool pass_msaa = false;
  VkRect2D pass_area{};
  // A deferred pass: its secondary buffer (null when the pass is direct), the attachments and
  // area it was begun with, what its draws covered and did with depth, and what they sampled.
  VkCommandBuffer secondary = VK_NULL_HANDLE;
  VkRenderingAttachmentInfo deferred_colour{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  VkRenderingAttachmentInfo deferred_depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  VkRect2D deferred_area{};
  VkExtent2D deferred_extent{};
  i32 deferred_bounds[4] = {};
  u8 deferred_drawn = 0, deferred_depth_read = 0, deferred_depth_written = 0;
  std::vector<const Image*> deferred_sampled;

  // ---- MSAA ----
  u32 msaa_read = 1;  // the last GpuMsaa() seen by Kick
  VkDescriptorSetLayout expand_set_layout = VK_NULL_HANDLE;
  VkSampler expand_sampler = VK_NULL_HANDLE;
  VkPipelineLayout expand_layout = VK_NULL_HANDLE;
  VkPipeline expand_pipelines[3] = {};  // colour and depth, colour only, depth only

  // ---- the kick's replacement budget and the reloads' keep-colour flag ----
  u64 frame_stamp = 0;
  u64 replacement_bytes = 0;
  mutable std::mutex replacement_lock;  // guards known_replacements only
  std::unordered_set<u64> known_replacements;
  bool keep_colour = false;

  // ---- replacement pictures, the texture upscaler, channel shuffles and local copies ----
  // Replacement key sampled as a replacement picture's material picture, by the picture's key.
  std::unordered_map<u64, u64> materials;
  u32 max_image_side = 0;  // the device's maxImageDimension2D, read on the first upload
  // The upscaler's set layout (binding 0 sampled, binding 1 storage), layout, modules, pipelines,
  // pool and its two sets (AB samples A and writes B, BA the other way), the scratch images and
  // A's storage set for decode_image_comp.
  VkDescriptorSetLayout upscale_set_layout = VK_NULL_HANDLE;
  VkPipelineLayout upscale_layout = VK_NULL_HANDLE;
  VkShaderModule upscale_module = VK_NULL_HANDLE, upscale_mip_module = VK_NULL_HANDLE;
  VkPipeline upscale_pipeline = VK_NULL_HANDLE, upscale_mip_pipeline = VK_NULL_HANDLE;
  VkDescriptorPool upscale_pool = VK_NULL_HANDLE;
  VkDescriptorSet upscale_ab = VK_NULL_HANDLE, upscale_ba = VK_NULL_HANDLE;
  Image upscale_a, upscale_b;
  VkDescriptorSet upscale_a_storage = VK_NULL_HANDLE;
  // The pending channel shuffle (a run of equal strips merged: count and column stride).
  bool shuffle_pending = false;
  GsShuffle pending_shuffle;
  u32 shuffle_count = 0;
  i32 shuffle_stride = 0;
  VkShaderModule shuffle_module = VK_NULL_HANDLE, local_copy_module = VK_NULL_HANDLE;
  VkPipelineLayout shuffle_layout = VK_NULL_HANDLE;
  VkPipeline shuffle_pipeline = VK_NULL_HANDLE, local_copy_pipeline = VK_NULL_HANDLE;

 private:
  // The memory step of MakeImage, with the test switches and the shortage recovery.
  bool ImageMemory(const VkMemoryRequirements& req, u32 memory_type, Image& img);
  // Frees a texture's sampling sets and storage set to their pools.
  void FreeTextureSets(Texture& tex);
  // The compute effects' caches: forget one view / every image.
  void ForgetEffectView(VkImageView view);
  void ForgetEffects();
  // Destroys what Init made (the teardown's second half).
  void DestroyMade();
  // Its part for the shuffle, local-copy and upscaler pipelines with their layouts and modules.
  void DestroyUpscalerAndCopies();
};

}  // namespace ps2gpu

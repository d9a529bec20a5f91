// The batch flush: the pending batch turned into commands. It finds the batch's colour target and
// depth buffer, its texture (or the target it samples) with the descriptor set for its sampler
// and, for a lit mesh draw, its picture's material, copies what a draw reads of its own target,
// decides on multisampling, keeps or ends the open pass, sets the dynamic state that differs from
// what is bound, and records one draw per alpha-test pass, per-pixel-blend stage and logic-op draw
// with its pipeline key and push constants. Afterwards the batch is empty, whatever happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Indexed by ztst & 3, so the order of the entries matters. Only entries 2 and 3 compare with the
// stored depth, which is why step 28 counts just those as depth reads.
constexpr VkCompareOp kCompare[4] = {VK_COMPARE_OP_NEVER, VK_COMPARE_OP_ALWAYS, VK_COMPARE_OP_GREATER_OR_EQUAL,
                                     VK_COMPARE_OP_GREATER};

// The fragment push block (bytes 16-123 of the draw layout), in the shaders' order.
struct DrawParams {
  u32 textured, tfx, tcc, atst, aref, fix_factor, fix, afail, fge, fogcol, pabe, bilinear, wms, wmt, minu, maxu, minv,
      maxv, tw, th, tex_format, texa, image_size, logic, keep, scale, blend_ops;
};
// 27 words of 4 bytes. The block is pushed whole at offset 16, behind the vertex stage's four
// floats, so a field that is added, dropped or moved needs the same change in the shaders.
static_assert(sizeof(DrawParams) == 108);

// One alpha-test pass of a batch: the pixels it draws (0 those passing the test, 1 those failing
// it, 2 all), whether it writes depth, and its colour channels (bit 0 R to bit 3 A).
struct Pass {
  u32 kind;
  u8 depth_write;
  u32 colour_mask;
};

// Read once, at the first call; a variable that is set but empty also counts as on. With it on,
// pipeline keys carry no feature bits, so batches that differ only in features share a pipeline.
bool Ubershader() {
  static const bool on = std::getenv("ZO2ZORI_GPU_UBERSHADER") != nullptr;
  return on;
}

// Only the draw calls themselves are skipped: passes, copies, bindings and push constants are
// still recorded.
bool NoDraw() {
  static const bool on = std::getenv("ZO2ZORI_GPU_NO_DRAW") != nullptr;
  return on;
}

// True when byte i (0 to 3) masks some of its bits but not all. 0x07 is partial; 0x00 and 0xFF are
// not, because a colour write mask alone can express those.
bool PartialByte(u32 word, u32 i) {
  const u32 byte = (word >> (8 * i)) & 0xFF;
  return byte != 0 && byte != 0xFF;
}

// The 16-bit blend mode of a batch with blending on (1: the source side alone, the blender adds
// the destination; 2 and 3: the shader's two rounded forms; 0: the blender as usual).
u32 SixteenBitMode(const GsDrawState& s) {
  // The GS blends as (A - B) * C + D. In a, b and d, 0 is the source colour, 1 the destination
  // colour and 2 zero; in c, 0 is source alpha, 1 destination alpha and 2 the fixed factor, where
  // 128 means one.
  const u32 a = s.blend_a, b = s.blend_b, c = s.blend_c, d = s.blend_d;
  if (c == 1) return 0;
  if (c == 2) {
    if (a == 1) {
      // The destination can only be A when it is multiplied by exactly one, and then must not
      // appear a second time. Zero B and source D (a 1, b 2, d 0) give mode 2; source B and zero D
      // (a 1, b 0, d 2) subtract the source from the destination and give mode 3.
      if (s.fix != 128 || b == 1 || d == 1) return 0;
      return b == 0 && d == 2 ? 3 : 2;
    }
    // (Cs - Cd) * 1 + Cd is just Cs: the destination cancels out, so the source alone is enough.
    // With any other factor it does not cancel, and the ordinary blender takes over.
    if (b == 1) return s.fix == 128 && d == 1 ? 1 : 0;
    if (d != 1) return 1;
    return a == 2 && b == 0 ? 3 : 2;
  }
  if (a == 1 || b == 1) return 0;
  if (d != 1) return 1;
  return a == 2 && b == 0 ? 3 : 2;
}

// Takes exclusive ends and works in 64 bits, so scaled GS coordinates cannot overflow before they
// are clipped. An empty result becomes a zero rectangle, because the unsigned extents would wrap
// if the ends had crossed.
VkRect2D Intersect(i64 x0, i64 y0, i64 x1, i64 y1, const VkRect2D& area) {
  x0 = std::max<i64>(x0, area.offset.x);
  y0 = std::max<i64>(y0, area.offset.y);
  x1 = std::min<i64>(x1, i64{area.offset.x} + area.extent.width);
  y1 = std::min<i64>(y1, i64{area.offset.y} + area.extent.height);
  if (x1 <= x0 || y1 <= y0) return VkRect2D{{0, 0}, {0, 0}};
  return VkRect2D{{static_cast<i32>(x0), static_cast<i32>(y0)}, {static_cast<u32>(x1 - x0), static_cast<u32>(y1 - y0)}};
}

bool SameRect(const VkRect2D& a, const VkRect2D& b) {
  return a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.extent.width == b.extent.width &&
         a.extent.height == b.extent.height;
}

bool SameViewport(const VkViewport& a, const VkViewport& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.minDepth == b.minDepth &&
         a.maxDepth == b.maxDepth;
}

// 3000 gives 2048, and 0 gives 1. The first loop condition stops p at 0x80000000, since one more
// doubling would wrap it to 0 and the loop would not end.
u32 PowerOfTwoAtMost(u64 n) {
  u32 p = 1;
  while (p <= 0x40000000u && u64{p} * 2 <= n) p *= 2;
  return p;
}

}  // namespace

// The widest power-of-two viewport side, in host pixels, that PlacementFor may centre on the
// origin. It respects both the largest viewport size and the bounds on each side of zero.
u32 ClipSpanLimit(const VkPhysicalDeviceLimits& limits) {
  u64 side = std::min(limits.maxViewportDimensions[0], limits.maxViewportDimensions[1]);
  // Centred on the origin, the viewport reaches half its side either way.
  const double low = -static_cast<double>(limits.viewportBoundsRange[0]), high = limits.viewportBoundsRange[1];
  // With sides up to 16384 and bounds of -32768 to 32767, the nearer bound allows 32767 * 2 =
  // 65534, so the side stays 16384. A bound on the wrong side of zero counts as 0, and the result
  // is then 1.
  side = std::min<u64>(side, static_cast<u64>(std::max(0.0, std::min(low, high))) * 2);
  return PowerOfTwoAtMost(std::max<u64>(side, 1));
}

// Chooses the viewport and the vertex block that belongs to it; the two must be used together. A
// scale of 0 is treated as 1, and the half-pixel edge value applies only when upscaling.
DrawPlacement PlacementFor(u32 width, u32 height, u32 k, u32 span_limit, bool edge_reach) {
  k = std::max(k, 1u);
  const float edge = edge_reach && k > 1 ? 0.5f : 0.0f;
  const u32 span = PowerOfTwoAtMost(span_limit / k);
  // Centred on the origin, only the positive half of the viewport covers the target, so half the
  // span must reach its longer side. A 640x448 target at scale 2 with a limit of 16384 gets a span
  // of 8192 GS pixels and a viewport from -8192 to 8192. The block's last value is the clip
  // coordinate of the target's origin: 0 here, -1 in the plain form below.
  if (span / 2 >= std::max(width, height)) {
    const float side = static_cast<float>(span * k), half = side / 2;
    return DrawPlacement{{-half, -half, side, side, 0, 1},
                         {static_cast<float>(span), static_cast<float>(span), edge, 0.0f}};
  }
  return DrawPlacement{{0, 0, static_cast<float>(width * k), static_cast<float>(height * k), 0, 1},
                       {static_cast<float>(width), static_cast<float>(height), edge, -1.0f}};
}

// Forgets every cached binding, so the next batch sets all its state again. begun is kept because
// Flush compares it with gpu.begun to tell whether the cache belongs to the current command
// buffer.
void VulkanGsRenderer::ResetBoundState() {
  const u64 begun = bound.begun;
  bound = BoundState{};
  bound.begun = begun;
}

// The limit of five messages is shared by all callers and texts, so a failure repeated in every
// batch cannot flood stderr.
void VulkanGsRenderer::Complain(const char* text) {
  if (complaints >= 5) return;
  ++complaints;
  std::fputs(text, stderr);
}

// The array index is also the binding number. Vulkan does not let a set be updated this way while
// submitted commands still use it, so callers write only newly allocated sets.
void WriteImagePair(VkDevice device, VkDescriptorSet set, const VkDescriptorImageInfo (&images)[2]) {
  VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}, {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
  for (u32 i = 0; i < 2; ++i) {
    writes[i].dstSet = set;
    writes[i].dstBinding = i;
    writes[i].descriptorCount = 1;
    writes[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    writes[i].pImageInfo = &images[i];
  }
  vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);
}

namespace {

// Writes a texture set: binding 0 the image with the sampler, binding 1 its word view (or the
// blank texture's) with the nearest clamping sampler.
void WriteTextureSet(VkDevice device, VkDescriptorSet set, VkSampler sampler, VkImageView view,
                     VkImageLayout layout, VkSampler word_sampler, VkImageView words) {
  WriteImagePair(device, set,
                 {{sampler, view, layout}, {word_sampler, words, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL}});
}

}  // namespace

// Indices 0 to 7 are the plain samplers and those from 8 on the mip samplers. Each texture keeps
// one set per sampler, written once and then reused. A failure is not cached, so the next batch
// tries again.
VkDescriptorSet VulkanGsRenderer::SetFor(Texture& tex, i32 sampler) {
  if (sampler < 0 || sampler >= kTextureSets) return VK_NULL_HANDLE;
  if (tex.sets[sampler] != VK_NULL_HANDLE) return tex.sets[sampler];
  const VkSampler s = sampler < 8 ? samplers[sampler] : mip_samplers[sampler - 8];
  const VkImageView words = tex.image.uint_view != VK_NULL_HANDLE ? tex.image.uint_view : blank.image.uint_view;
  if (tex.image.view == VK_NULL_HANDLE || s == VK_NULL_HANDLE || samplers[3] == VK_NULL_HANDLE ||
      words == VK_NULL_HANDLE) {
    return VK_NULL_HANDLE;
  }
  const VkDescriptorSet set = AllocateTextureSet(texture_set_layout);
  if (set == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  WriteTextureSet(device, set, s, tex.image.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, samplers[3], words);
  tex.sets[sampler] = set;
  return set;
}

// Like SetFor but for a target or copy, with a single set per image that uses the nearest clamping
// sampler for both bindings. The set names the image's views, so it is usable only while those
// views exist.
VkDescriptorSet VulkanGsRenderer::SampledSet(Image& img) {
  if (img.sampled_set != VK_NULL_HANDLE) return img.sampled_set;
  const VkImageView words = img.uint_view != VK_NULL_HANDLE ? img.uint_view : blank.image.uint_view;
  if (img.view == VK_NULL_HANDLE || samplers[3] == VK_NULL_HANDLE || words == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  const VkDescriptorSet set = AllocateTextureSet(texture_set_layout);
  if (set == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  WriteTextureSet(device, set, samplers[3], img.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, samplers[3], words);
  img.sampled_set = set;
  return set;
}

// The depth is sampled in the general layout, unlike the other texture sets. The cached set is
// valid only for the view it was written with, so a changed view gets a new set; if that
// allocation fails, the old set and its view stay recorded as a pair.
VkDescriptorSet VulkanGsRenderer::SceneDepthSet() {
  if (scene_depth_view == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  if (scene_depth_set != VK_NULL_HANDLE && scene_depth_set_view == scene_depth_view) return scene_depth_set;
  if (samplers[3] == VK_NULL_HANDLE || blank.image.uint_view == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  const VkDescriptorSet set = AllocateTextureSet(texture_set_layout);
  if (set == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  WriteTextureSet(device, set, samplers[3], scene_depth_view, VK_IMAGE_LAYOUT_GENERAL, samplers[3],
                  blank.image.uint_view);
  // Submitted draws may still read the old set: it is freed once they are done, never rewritten.
  if (scene_depth_set != VK_NULL_HANDLE) {
    // The handle is captured by value because the member is overwritten just below.
    gpu.pending_callbacks.push_back([this, old = scene_depth_set] { FreeTextureSet(old); });
  }
  scene_depth_set = set;
  scene_depth_set_view = scene_depth_view;
  return set;
}

namespace {

// The anisotropy step of the GS-controlled samplers from the options.
i32 AnisotropyLevel(u32 options) {
  // With both bits set, bits 8 to 10 give the step, capped at 4; with neither, the step is 4; with
  // only one, it is 0. Options 0x1A00 set both bits and hold 2 in the step field, so the result is
  // 2.
  const bool forced_nearest = (options >> 11) & 1, forced_bilinear = (options >> 12) & 1;
  if (forced_nearest && forced_bilinear) return std::min<i32>((options >> 8) & 7, 4);
  if (!forced_nearest && !forced_bilinear) return 4;
  return 0;
}

}  // namespace

// The mip samplers lie in four groups of five: the wrap pair picks the group, the anisotropy step
// the entry. wms 1, wmt 0 and step 4 give 8 + 5 * 2 + 4 = 22; the highest index is 27. Only the
// low bit of each wrap mode counts, so modes 2 and 3 fold onto 0 and 1.
i32 VulkanGsRenderer::ReplacementSampler(const GsDrawState& s) const {
  return 8 + 5 * static_cast<i32>(2 * (s.wms & 1) + (s.wmt & 1)) + AnisotropyLevel(s.options);
}

// Copies are shared by size in host pixels: 640x448 at scale 2 and 1280x896 at scale 1 use the
// same image. Its own width and scale may therefore differ from the target's, and its contents
// last only until another batch copies into it.
Image* VulkanGsRenderer::FeedbackFor(const Image& target) {
  const auto key = std::make_pair(target.width * target.scale, target.height * target.scale);
  Image& img = feedback_images[key];
  if (img.image != VK_NULL_HANDLE) return &img;
  if (MakeImage(img, target.width, target.height, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                VK_FORMAT_R8G8B8A8_UNORM, target.scale, 1, VK_SAMPLE_COUNT_1_BIT)) {
    return &img;
  }
  // The lookup above has already inserted an entry, so a failed creation must remove it again.
  feedback_images.erase(key);
  return nullptr;
}

// Resources are looked up first, so most failures drop the batch before anything is bound for it.
// Then the open pass is ended if need be, copies and layout changes are recorded while none is
// open, and only then do the draws follow. A dropped batch is not retried.
void VulkanGsRenderer::Flush() {
  // 1. The batch's scratch state goes whatever happens below.
  RecordShuffle();
  drawn_set = false;
  held = false;
  sprites.clear();
  quads.clear();
  // The read rectangle is saved before its flags are reset, because the copy in step 21 needs it
  // long after.
  const bool read_known = read_set;
  const bool read_whole = reads_outside;
  const i32 read_rect[4] = {read[0], read[1], read[2], read[3]};
  read_set = false;
  reads_outside = false;
  const auto empty = [this] {
    staged.count = 0;
    ranges.count = 0;
  };
  // 2.
  const PendingMesh mesh = pending_mesh;
  if (staged.count == 0 && !mesh.active) {
    empty();
    return;
  }
  const GsDrawState& s = batch;
  const u64 count = mesh.active ? mesh.index_count : staged.count;

  // 3. The vertices into this slot's ring (a mesh's are in its block already).
  VkBuffer vertex_buffer = VK_NULL_HANDLE;
  u64 vertex_offset = 0;
  if (!mesh.active) {
    void* at = RingAlloc(vertex_rings, 0xE0, count * sizeof(GpuVertex), &vertex_buffer, &vertex_offset);
    if (at == nullptr) return empty();
    std::memcpy(at, staged.data.get(), count * sizeof(GpuVertex));
  }

  // 4. The target.
  Image* target = TargetFor(s);
  if (target == nullptr) return empty();

  // 5. The range stream.
  VkBuffer range_buffer = vertex_buffer;
  // Without ranges the second stream still needs a valid buffer, so it starts out as the vertex
  // buffer. A mesh binds neither stream.
  u64 range_offset = 0;
  bool ranges_present = false;
  if (!mesh.active && s.textured == 1 && target->scale >= 2) {
    // The stream is per vertex, so it is used only when there is exactly one range for each staged
    // vertex.
    if (ranges.count != 0 && ranges.count == count) {
      void* r = RingAlloc(vertex_rings, 0xE0, count * sizeof(TexRange), &range_buffer, &range_offset);
      if (r == nullptr) return empty();
      std::memcpy(r, ranges.data.get(), count * sizeof(TexRange));
      ranges_present = true;
    } else {
      // A single shared record, created on first use. It is bound with stride 0, so every vertex
      // reads the same one; if it cannot be made, the vertex buffer stands in to keep the binding
      // valid.
      if (no_range == VK_NULL_HANDLE) {
        void* mapped = nullptr;
        if (Buffer(sizeof(TexRange), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, &no_range, &no_range_memory, &mapped)) {
          std::memcpy(mapped, &kNoRange, sizeof kNoRange);
        }
      }
      range_buffer = no_range != VK_NULL_HANDLE ? no_range : vertex_buffer;
    }
  }

  // 6. The depth buffer: the one the batch tests, or the target's own that no GS page can name.
  Image* depth = s.depth_test == 1 ? DepthFor(s.zbp, target->width, std::min(target->height, 512u))
                                   : DepthFor(s.fbp + 0x10000, target->width, target->height);
  if (depth == nullptr) return empty();

  // 7. The texture (or the blank one) and its set.
  Texture* tex = &blank;
  u64 picture = 0;
  if (s.textured == 1) {
    if (auto found = textures.find(s.texture); found != textures.end()) tex = &found->second;
    // The replacement takes the texture's place only if it is in the map, while picture is set
    // from the link alone. Its stamp records that it was used in this frame.
    if (tex != &blank && tex->replacement != 0) {
      picture = tex->replacement;
      if (auto r = replacements.find(tex->replacement); r != replacements.end()) {
        tex = &r->second;
        tex->stamp = frame_stamp;
      }
    }
  }
  const bool texture_found = tex != &blank;
  const i32 m = AnisotropyLevel(s.options);
  // The mip samplers are used only when both wrap modes are below 2 and bit 8 of mip_info is set.
  // Otherwise bit 1 of the options chooses between plain samplers 7 and 3.
  const i32 sampler = s.wms < 2 && s.wmt < 2 && (tex->mip_info & 0x100) != 0
                          ? 8 + 5 * static_cast<i32>(2 * s.wms + s.wmt) + m
                          : ((s.options & 2) != 0 ? 7 : 3);
  VkDescriptorSet texture_set = SetFor(*tex, sampler);
  // 8. A lit mesh draw whose texture samples a replacement samples that picture's material too.
  VkDescriptorSet material_set = VK_NULL_HANDLE;
  if (mesh.active && mesh.lit && picture != 0) {
    if (auto link = materials.find(picture); link != materials.end()) {
      if (auto r = replacements.find(link->second); r != replacements.end()) {
        r->second.stamp = frame_stamp;
        material_set = SetFor(r->second, ReplacementSampler(s));
      }
    }
  }
  // 9. A texture read from a target.
  Image* source = nullptr;
  Image* feedback = nullptr;
  bool copy = false;
  bool own_target = false;
  if (s.textured == 1 && s.from_target == 1) {
    if (auto found = targets.find({s.source_fbp, s.source_fbw, s.source_psm});
        found != targets.end() && found->second.image != VK_NULL_HANDLE) {
      source = &found->second;
      // An image cannot be sampled in the ordinary way while it is being drawn to, so a batch that
      // reads its own target samples a copy. Without a copy the set is null, and step 16 drops the
      // batch.
      if (source == target) {
        own_target = true;
        copy = true;
        feedback = FeedbackFor(*target);
        texture_set = feedback != nullptr ? SampledSet(*feedback) : VK_NULL_HANDLE;
      } else {
        texture_set = SampledSet(*source);
      }
    }
  }
  // 10. Blending in the shader reads a copy of the target.
  const bool blended = ShaderBlend(s);
  VkDescriptorSet extra = VK_NULL_HANDLE;
  if (blended) {
    // A batch that already reads its own target uses that one copy for both purposes, so sets 0
    // and 2 are then the same. No copy is requested for a batch that already lacks its texture
    // set.
    if (texture_set != VK_NULL_HANDLE && !copy) {
      feedback = FeedbackFor(*target);
      copy = true;
    }
    extra = feedback != nullptr ? SampledSet(*feedback) : VK_NULL_HANDLE;
    // Clearing the texture set lets the single check in step 16 catch this failure too.
    if (extra == VK_NULL_HANDLE) texture_set = VK_NULL_HANDLE;
  }

  // 11. The push constants, the write mask and the profile label.
  const bool sixteen = Sixteen(s.psm);
  const bool twentyfour = s.psm == 0x01 || s.psm == 0x31;
  // A set bit keeps the target's bit. The 16-bit formats store five bits per colour and one of
  // alpha, so the low 3 and low 7 bits count as masked; the 24-bit formats have no alpha to write.
  const u32 write_mask = s.fbmsk | (sixteen ? 0x7F070707u : twentyfour ? 0xFF000000u : 0u);
  const Image* sampled = source != nullptr ? (own_target ? feedback : source) : &tex->image;
  DrawParams p{};
  p.textured = s.textured == 1 && (texture_found || source != nullptr) ? 1 : 0;
  p.tfx = s.tfx;
  p.tcc = s.tcc;
  // An alpha test that is off becomes test 1, which passes every pixel.
  p.atst = s.alpha_test ? s.atst : 1;
  p.aref = s.aref;
  p.fix_factor = s.blend_c == 2 ? 1 : 0;
  p.fix = blended && s.blend != 1 ? 128 : s.fix;
  p.fge = s.fog;
  p.fogcol = s.fogcol;
  p.bilinear = s.bilinear | (source == nullptr ? s.mip : 0u);
  p.wms = s.wms, p.wmt = s.wmt, p.minu = s.minu, p.maxu = s.maxu;
  p.minv = s.minv, p.maxv = s.maxv, p.tw = s.tw, p.th = s.th;
  p.tex_format = source != nullptr ? s.tex_format : tex->mip_info;
  // ta0 in bits 0 to 7, ta1 in bits 8 to 15 and aem in bit 16: values 0, 0x80 and 1 give 0x18000.
  p.texa = (s.ta0 & 0xFF) + ((s.ta1 << 8) & 0xFF00) + (u32{s.aem} << 16);
  if (sampled != nullptr) {
    // Host pixels, with height in the upper half and width in the lower: 1280x896 gives
    // 0x03800500.
    p.image_size = ((sampled->height * sampled->scale) << 16) + ((sampled->width * sampled->scale) & 0xFFFF);
  }
  // For a batch's own target the scale comes from the target, not the copy, as a shared copy may
  // have been made for another scale.
  p.scale = source != nullptr ? (own_target ? target->scale : source->scale) : 1;
  // The selectors fill bits 0 to 7, the target's scale 8 to 15, the 16-bit flag 16, the 16-bit
  // mode 17 and 18, then option bits and flags up to 28. The feature tests in step 32 read these
  // same positions.
  u32 ops = s.blend_a | s.blend_b << 2 | s.blend_c << 4 | s.blend_d << 6;
  // The shader may have to blend although GS blending is off. 0xA8 is a 0, b 2, c 2, d 2, and with
  // the factor of 128 set above, (Cs - 0) * 1 + 0 leaves the source unchanged.
  if (blended && s.blend != 1) ops = 0xA8;
  if (s.textured == 1 && target->scale >= 2) ops |= (target->scale & 0xFF) << 8;
  if (sixteen) ops |= 1u << 16;
  u32 mode = 0;
  if (g_dual_source_blend && s.blend == 1 && sixteen) mode = SixteenBitMode(s);
  ops |= mode << 17;
  ops |= (s.options & 3) << 19;
  // Scene depth goes in set 2, which the shader's blending copy needs for itself, so a blended
  // batch does without it.
  const VkDescriptorSet scene = (s.options & 4) != 0 && !blended ? SceneDepthSet() : VK_NULL_HANDLE;
  if (scene != VK_NULL_HANDLE) ops |= 1u << 21;
  ops |= ((s.options >> 8) & 31) << 22;
  // The blending copy takes set 2 before the material does.
  if (extra == VK_NULL_HANDLE && material_set != VK_NULL_HANDLE) ops |= 1u << 27;
  // COLCLAMP off: the shader's blend keeps the low 8 bits of its results.
  if (blended && s.blend == 1 && s.colclamp == 0) ops |= 1u << 28;
  p.blend_ops = ops;
  // Bits 20 to 28 hold the target's page, 14 to 19 its format, 13 the shader blend, 12 a texture
  // read from a target (whose page is in the low 9 bits) and 11 a texture from memory.
  u32 label = (s.fbp & 0x1FF) << 20 | (s.psm & 0x3F) << 14 | (blended ? 1u << 13 : 0u);
  if (s.textured == 1) label |= s.from_target == 1 ? 1u << 12 | (s.source_fbp & 0x1FF) : 1u << 11;

  // 12. The alpha-test passes.
  const u8 depth_write = s.depth_write == 1 && s.depth_test == 1 ? 1 : 0;
  // A channel is switched off only when all 8 of its bits are masked. For alpha, being below
  // 0xFF000000 means that the top byte is not all ones.
  u32 colour_mask = 0;
  for (u32 i = 0; i < 3; ++i) colour_mask |= ((write_mask >> (8 * i)) & 0xFF) != 0xFF ? 1u << i : 0u;
  if (write_mask < 0xFF000000u) colour_mask |= 8;
  Pass passes[2];
  int pass_count = 1;
  passes[0] = {2, depth_write, colour_mask};
  // Test 1 passes everything, so it needs no split. Otherwise afail decides what failing pixels
  // may still write, and a second pass is added only where they differ from the passing ones.
  if (s.alpha_test == 1 && s.atst != 1) {
    switch (s.afail) {
      case 0:
        passes[0] = {0, depth_write, colour_mask};
        break;
      case 1:
        // Failing pixels write colour but not depth. If the batch writes no depth anyway, passing
        // and failing pixels are treated alike and one pass draws them all.
        if (depth_write) {
          passes[0] = {0, 1, colour_mask};
          passes[1] = {1, 0, colour_mask};
          pass_count = 2;
        } else {
          passes[0] = {2, 0, colour_mask};
        }
        break;
      case 2:
        passes[0] = {0, depth_write, colour_mask};
        // Failing pixels write depth only, so without depth writes there is nothing left for them
        // to do.
        if (depth_write) {
          passes[1] = {1, 1, 0};
          pass_count = 2;
        }
        break;
      default:
        passes[0] = {0, depth_write, colour_mask};
        // Failing pixels write red, green and blue but neither alpha nor depth.
        passes[1] = {1, 0, colour_mask & 7u};
        pass_count = 2;
        break;
    }
  }
  // 13. Partial write masks without masks in the shader: each pass twice, AND then OR.
  bool partial = false;
  for (u32 i = 0; i < 4; ++i) partial = partial || PartialByte(write_mask, i);
  // Vulkan turns blending off while a logic op is active, so the two draws work only if the
  // blended result is the source itself: no blending, (X - X) * C + Cs, or (Cs - 0) * 1 + 0 with a
  // fixed factor of 128.
  const bool plain_source = s.blend != 1 || (s.blend_a == s.blend_b && s.blend_d == 0) ||
                            (s.blend_a == 0 && s.blend_b == 2 && s.blend_c == 2 && s.fix == 128 && s.blend_d == 2);
  const bool logic_draws = !g_masks_in_shader && partial && plain_source;

  // 16. Without a set nothing can be drawn.
  if (texture_set == VK_NULL_HANDLE) {
    Complain("[ps2gpu] a batch was dropped: no descriptor set\n");
    return empty();
  }
  // 17. The GPU's current command buffer, without the hook (which would end the open pass).
  if (!gpu.BeginRecording()) return empty();
  const VkCommandBuffer cmd = gpu.cmd;
  // A new command buffer starts with nothing bound. If the cache were kept, the comparisons below
  // would skip commands that the new buffer needs.
  if (bound.begun != gpu.begun) {
    ResetBoundState();
    bound.begun = gpu.begun;
  }
  // Once one batch asks for marks, later batches without destination alpha testing also write the
  // mark bit, either setting or clearing it.
  if ((s.options & 8) != 0) stencil_marks = true;
  // 18. Multisampling.
  const bool msaa = msaa_samples > 1 && !defer_passes && g_vk_path != VkPath::Vulkan11Passes && s.date != 1 &&
                    !blended && !copy && !own_target && Twins(*target, *depth);
  // 19. Keep or end the open pass.
  if (pass_target != nullptr || pass_depth != nullptr) {
    // The first matching reason is the one passed on, and -1 keeps the pass open. A copy or a
    // layout change of a sampled image may not be recorded inside the pass, while a source already
    // in its read layout can be sampled without ending it.
    int why = -1;
    if (s.date == 1) {
      why = kEndAlphaTest;
    } else if (copy) {
      why = kEndOwnCopy;
    } else if (source != nullptr && !own_target && source->layout != VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL) {
      why = kEndSource;
    } else if (pass_target != target) {
      why = kEndTarget;
    } else if (pass_depth != depth || pass_msaa != msaa) {
      why = kEndDepth;
    }
    if (why >= 0) EndPass(cmd, static_cast<u32>(why));
  }
  // 20.
  if (s.date == 1) DateSetup(cmd, *target, *depth, s);
  // 21. The feedback copy: the read rectangle and one pixel around it, or the whole target.
  if (copy && feedback != nullptr) {
    Count(g_feedback);
    if (blended && !own_target) Count(g_feedback_blend);
    Transition(cmd, *target, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    Transition(cmd, *feedback, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    const i64 w = target->width, h = target->height, k = target->scale;
    // The known read bounds are inclusive. At width 640, reading columns 100 to 199 gives x0 99
    // and x1 201, so columns 99 to 200 are copied; reading 0 to 639 stays at 0 to 640. The spare
    // pixel covers filtering at the edges.
    i64 x0 = 0, y0 = 0, x1 = w, y1 = h;  // exclusive ends, GS pixels
    if (read_known && !read_whole) {
      x0 = std::min<i64>(std::max<i64>(read_rect[0], 1), w) - 1;
      x1 = std::min<i64>(std::max<i64>(read_rect[2], -1) + 1, w - 1) + 1;
      y0 = std::min<i64>(std::max<i64>(read_rect[1], 1), h) - 1;
      y1 = std::min<i64>(std::max<i64>(read_rect[3], -1) + 1, h - 1) + 1;
    }
    // Scaled to host pixels and clipped to the copy's size. At scale 2, the columns 99 to 201
    // become 198 to 402.
    x0 = std::max<i64>(x0 * k, 0), y0 = std::max<i64>(y0 * k, 0);
    x1 = std::min<i64>(x1 * k, i64{feedback->width} * feedback->scale);
    y1 = std::min<i64>(y1 * k, i64{feedback->height} * feedback->scale);
    // Vulkan requires a nonzero copy extent, so an empty rectangle records no copy.
    if (x1 > x0 && y1 > y0) {
      VkImageCopy region{};
      region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
      region.dstSubresource = region.srcSubresource;
      region.srcOffset = region.dstOffset = {static_cast<i32>(x0), static_cast<i32>(y0), 0};
      region.extent = {static_cast<u32>(x1 - x0), static_cast<u32>(y1 - y0), 1};
      vkCmdCopyImage(cmd, target->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, feedback->image,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    }
    gpu.Mark(cmd, 5);
    Transition(cmd, *feedback, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    feedback_image = feedback;
  }
  // 22. Another target sampled.
  if (source != nullptr && !own_target) {
    // If the layout really changes here, step 19 has already ended the pass.
    Transition(cmd, *source, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  }
  // 23. The main pass.
  if (pass_target == nullptr && pass_depth == nullptr && !OpenPass(cmd, *target, *depth, msaa)) {
    Complain("[ps2gpu] a batch was dropped: no render pass\n");
    return empty();
  }
  // A deferred pass records its draws in a secondary buffer, while the copies and transitions
  // above went into the primary one.
  const VkCommandBuffer draw = secondary != VK_NULL_HANDLE ? secondary : cmd;
  // 24. Stencil mode and depth compare.
  const i32 stencil = s.date == 1 ? 1 : stencil_marks ? ((s.options & 1) != 0 ? 2 : 3) : 0;
  // Stencil mode 0 is off, 1 tests destination alpha, 2 sets the mark and 3 clears it.
  const i32 compare = static_cast<i32>(s.ztst & 3);
  // 25. Dynamic depth and stencil state.
  if (!g_vk_baked_states) {
    // These states are set only where they differ from the cache. With baked states they are part
    // of the pipeline key instead, so nothing is recorded here.
    if (bound.depth_test != s.depth_test) {
      vkCmdSetDepthTestEnable(draw, s.depth_test == 1 ? VK_TRUE : VK_FALSE);
      bound.depth_test = s.depth_test;
    }
    if (bound.stencil != stencil) {
      vkCmdSetStencilTestEnable(draw, stencil != 0 ? VK_TRUE : VK_FALSE);
      const VkStencilFaceFlags faces = VK_STENCIL_FACE_FRONT_AND_BACK;
      if (stencil == 1) {
        // Pixels are drawn only where stencil bit 0 is 1, and the zero write mask leaves the
        // stencil unchanged.
        vkCmdSetStencilOp(draw, faces, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_EQUAL);
        vkCmdSetStencilCompareMask(draw, faces, 1);
        vkCmdSetStencilWriteMask(draw, faces, 0);
        vkCmdSetStencilReference(draw, faces, 1);
      } else {
        // The comparison always passes, so the mark in bit 1 is replaced wherever the depth test
        // passes and kept elsewhere. A write mask of 2 protects bit 0.
        vkCmdSetStencilOp(draw, faces, VK_STENCIL_OP_KEEP, stencil != 0 ? VK_STENCIL_OP_REPLACE : VK_STENCIL_OP_KEEP,
                          VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS);
        vkCmdSetStencilCompareMask(draw, faces, 0);
        vkCmdSetStencilWriteMask(draw, faces, stencil != 0 ? 2 : 0);
        vkCmdSetStencilReference(draw, faces, stencil == 2 ? 2 : 0);
      }
      bound.stencil = stencil;
    }
    if (bound.compare != compare) {
      vkCmdSetDepthCompareOp(draw, kCompare[compare]);
      bound.compare = compare;
    }
  }
  // 26. Sets: texture and CLUT, then the extra image.
  if (bound.sets[0] != texture_set || bound.sets[1] != clut_set) {
    const VkDescriptorSet sets[2] = {texture_set, clut_set};
    vkCmdBindDescriptorSets(draw, VK_PIPELINE_BIND_POINT_GRAPHICS, draw_layout, 0, 2, sets, 0, nullptr);
    bound.sets[0] = texture_set;
    bound.sets[1] = clut_set;
  }
  // Set 2 has one place for several uses: first the blending copy, then the material, then scene
  // depth. The blank image fills it otherwise, so that a valid set is bound.
  VkDescriptorSet set2 = extra != VK_NULL_HANDLE ? extra : material_set;
  if (set2 == VK_NULL_HANDLE) set2 = scene != VK_NULL_HANDLE ? scene : SampledSet(blank.image);
  if (bound.extra != set2) {
    vkCmdBindDescriptorSets(draw, VK_PIPELINE_BIND_POINT_GRAPHICS, draw_layout, 2, 1, &set2, 0, nullptr);
    bound.extra = set2;
  }
  // 27. Viewport and scissor.
  const u32 k = target->scale;
  const DrawPlacement place = PlacementFor(target->width, target->height, k, clip_span_limit, GpuEdgeReach());
  const VkViewport& viewport = place.viewport;
  if (!SameViewport(bound.viewport, viewport)) {
    vkCmdSetViewport(draw, 0, 1, &viewport);
    bound.viewport = viewport;
  }
  // The depth buffer may have fewer rows than the target, and drawing must stay inside both. The
  // scissor's ends are inclusive, hence the + 1: columns 0 to 639 at scale 2 become 0 to 1280.
  const i64 rows = std::min(depth->height, target->height);
  const VkRect2D scissor = Intersect(i64{s.scissor_x0} * k, i64{s.scissor_y0} * k,
                                     (std::min<i64>(s.scissor_x1, i64{target->width} - 1) + 1) * k,
                                     (std::min<i64>(s.scissor_y1, rows - 1) + 1) * k, pass_area);
  if (!SameRect(bound.scissor, scissor)) {
    vkCmdSetScissor(draw, 0, 1, &scissor);
    bound.scissor = scissor;
  }
  // 28. What a deferred pass's draws cover, sample and do with depth.
  if (secondary != VK_NULL_HANDLE && scissor.extent.width != 0 && scissor.extent.height != 0) {
    // A batch with an empty scissor touches no pixels and so leaves these records alone. The
    // bounds only grow, as exclusive ends in host pixels.
    deferred_drawn = 1;
    deferred_bounds[0] = std::min(deferred_bounds[0], scissor.offset.x);
    deferred_bounds[1] = std::min(deferred_bounds[1], scissor.offset.y);
    deferred_bounds[2] = std::max(deferred_bounds[2], scissor.offset.x + static_cast<i32>(scissor.extent.width));
    deferred_bounds[3] = std::max(deferred_bounds[3], scissor.offset.y + static_cast<i32>(scissor.extent.height));
    if (sampled != nullptr &&
        std::find(deferred_sampled.begin(), deferred_sampled.end(), sampled) == deferred_sampled.end()) {
      deferred_sampled.push_back(sampled);
    }
    if ((s.depth_test == 1 && (s.ztst == 2 || s.ztst == 3)) || stencil == 1) deferred_depth_read = 1;
    // Modes 2 and 3 write the stencil, which counts as writing the depth attachment. Depth writes
    // are also recorded per draw in step 32.
    if (depth_write || stencil >= 2) deferred_depth_written = 1;
  }
  // 29. The vertex stage's block.
  const float(&block)[4] = place.block;
  if (std::memcmp(block, bound.target, sizeof block) != 0) {
    vkCmdPushConstants(draw, draw_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof block, block);
    std::memcpy(bound.target, block, sizeof block);
  }
  // 30. The vertex streams: a mesh binds its set and index list instead.
  u32 first_vertex = 0;
  if (mesh.active) {
    vkCmdBindDescriptorSets(draw, VK_PIPELINE_BIND_POINT_GRAPHICS, draw_layout, 3, 1, &mesh.set, 1,
                            &mesh.dynamic_offset);
    vkCmdBindIndexBuffer(draw, mesh.index_buffer, mesh.index_offset, VK_INDEX_TYPE_UINT32);
  } else {
    const VkBuffer buffers[2] = {vertex_buffer, range_buffer};
    VkDeviceSize offsets[2] = {0, 0};
    VkDeviceSize strides[2] = {sizeof(GpuVertex), 0};
    bool bind = true;
    if (ranges_present) {
      offsets[0] = vertex_offset;
      offsets[1] = range_offset;
      strides[1] = sizeof(TexRange);
      // This binding uses offsets and a range stride that the cache does not record, so the cache
      // is cleared to make the next batch without ranges bind again.
      bound.buffers[0] = bound.buffers[1] = VK_NULL_HANDLE;
    } else {
      // The buffer is bound from its start and the batch is reached through the first vertex, so
      // batches in the same ring buffer need no new binding. This relies on the offset being a
      // multiple of the vertex size.
      first_vertex = static_cast<u32>(vertex_offset / sizeof(GpuVertex));
      bind = bound.buffers[0] != vertex_buffer || bound.buffers[1] != range_buffer;
      if (bind) bound.buffers[0] = vertex_buffer, bound.buffers[1] = range_buffer;
    }
    if (bind) {
      if (g_vk_baked_states) {
        // This call takes no strides, so the pipeline must hold them; bit 6 of its state bits
        // tells whether ranges are present.
        vkCmdBindVertexBuffers(draw, 0, 2, buffers, offsets);
      } else {
        vkCmdBindVertexBuffers2(draw, 0, 2, buffers, offsets, nullptr, strides);
      }
    }
  }
  // 31.
  if (g_vk_labels && vkCmdBeginDebugUtilsLabelEXT != nullptr) {
    char text[200];
    const char* what = s.textured != 1 ? "none" : s.from_target == 1 ? "a target" : "memory";
    const u64 which = s.textured != 1 ? 0 : s.from_target == 1 ? s.source_fbp : s.texture;
    std::snprintf(text, sizeof text, "batch: FBP %X PSM %X into %p; texture %s %llX; DATE %d, shader blend %d, copy %d",
                  s.fbp, s.psm, static_cast<void*>(target->image), what, static_cast<unsigned long long>(which),
                  s.date, blended ? 1 : 0, copy ? 1 : 0);
    VkDebugUtilsLabelEXT debug{VK_STRUCTURE_TYPE_DEBUG_UTILS_LABEL_EXT};
    debug.pLabelName = text;
    vkCmdBeginDebugUtilsLabelEXT(draw, &debug);
  }
  // 32. The draws.
  const bool pabe = s.pabe == 1 && s.blend == 1;
  bool masks_partial_in_shader = false;
  if (g_masks_in_shader) {
    if (sixteen) {
      // The five stored bits of each colour. A mask of 0xF0 is partial for red, while 0xF8 masks
      // the channel entirely and is left to the colour write mask.
      for (u32 group : {0xF8u, 0xF800u, 0xF80000u}) {
        const u32 bits = s.fbmsk & group;
        masks_partial_in_shader = masks_partial_in_shader || (bits != 0 && bits != group);
      }
    } else {
      // Alpha counts as fully masked here, so a partial alpha mask in fbmsk does not force shader
      // blending for a 24-bit target.
      const u32 mask = twentyfour ? s.fbmsk | 0xFF000000u : s.fbmsk;
      for (u32 i = 0; i < 4; ++i) masks_partial_in_shader = masks_partial_in_shader || PartialByte(mask, i);
    }
  }
  for (int pi = 0; pi < pass_count; ++pi) {
    const Pass& pass = passes[pi];
    p.afail = pass.kind;
    // Adds the whole byte of each channel this pass does not write. A failing pass without alpha
    // has channels 7 and so also keeps 0xFF000000.
    const u32 keep = write_mask | ((pass.colour_mask & 1) ? 0 : 0xFFu) | ((pass.colour_mask & 2) ? 0 : 0xFF00u) |
                     ((pass.colour_mask & 4) ? 0 : 0xFF0000u) | ((pass.colour_mask & 8) ? 0 : 0xFF000000u);
    p.keep = keep;
    // With per-pixel blending the batch is drawn twice, as stage 1 with its blend and stage 2
    // without; otherwise stage 0 runs once.
    for (u32 stage = pabe ? 1 : 0; stage <= (pabe ? 2u : 0u); ++stage) {
      p.pabe = stage;
      for (u32 logic = logic_draws ? 1 : 0; logic <= (logic_draws ? 2u : 0u); ++logic) {
        p.logic = logic;
        u32 blend_bits = 0;
        if (logic != 0) {
          blend_bits = logic << 13;
        } else if (stage == 2) {
          blend_bits = 0;
        } else if (masks_partial_in_shader) {
          blend_bits = (s.blend == 1 ? 1u : 0u) | kKeyShaderBlend;
        } else if (s.blend == 1) {
          if (mode == 1) {
            blend_bits = 0;
          } else if (mode == 2) {
            // In the key layout below, 1 + (2 << 3) + (2 << 5) + (1 << 7) = 209: a 0, b 2, c 2, d
            // 1, which adds the source to the destination.
            blend_bits = 209;
          } else if (mode == 3) {
            // Likewise 1 + (2 << 1) + (2 << 5) + (1 << 7) = 197: a 2, b 0, c 2, d 1, which
            // subtracts the source from the destination.
            blend_bits = 197;
          } else {
            blend_bits = 1u | s.blend_a << 1 | s.blend_b << 3 | s.blend_c << 5 | s.blend_d << 7 |
                         (blended ? kKeyShaderBlend : 0u);
          }
        }
        u32 features = 0;
        if (!Ubershader()) {
          if (p.textured == 1) {
            features |= (p.bilinear & 2) != 0 ? 13u : 1u;
            if (p.tex_format & 0x100) features |= 2;
            if (p.bilinear & 1) features |= 8;
            if (p.tex_format & 0xFF) features |= 16;
            if (p.scale >= 2) features |= 0x20;
            if (p.blend_ops & 0xFE00) features |= 0x40;
          }
          if (p.fge) features |= 0x80;
          // The pass for failing pixels needs the test code as well, since the shader decides
          // which pixels failed.
          if (p.atst != 1 || pass.kind == 1) features |= 0x100;
          if (stage != 0) features |= 0x200;
          if (logic != 0) features |= 0x400;
          if (p.blend_ops & 0x10000) features |= 0x800;
        }
        static constexpr u32 kMeshKinds[4] = {1, 2, 3, 7};
        const u32 vertex_kind = mesh.active ? (kMeshKinds[mesh.kind & 3] | (mesh.lit ? 4u : 0u)) << 28 : 0u;
        // The channels are stored inverted, so writing all four adds no bits, while channels 7
        // give 0xE00 ^ 0x1E00 = 0x1000. Anything that changes the pipeline must be in this key, or
        // two different draws would share one.
        const u32 key = blend_bits | ((pass.colour_mask << 9) ^ 0x1E00u) |
                        (Ubershader() ? 0u : ((features << 16) ^ kKeyFeaturesOff)) | vertex_kind |
                        (msaa ? kKeyMultisampled : 0u);
        // The AND draw leaves depth alone. If it wrote depth, the OR draw of the same pixels would
        // fail a "greater" comparison against it.
        const u8 writes = logic == 1 ? 0 : pass.depth_write;
        VkPipeline pipeline;
        if (g_vk_baked_states) {
          // Depth test in bit 0, depth write in bit 1, comparison in bits 2 and 3, stencil mode in
          // bits 4 and 5: a tested and written batch with ztst 2 and no stencil gives 1 + 2 + 8 =
          // 11.
          const u32 states = u32{s.depth_test} | u32{writes} << 1 | (s.ztst & 3) << 2 | static_cast<u32>(stencil) << 4 |
                             (ranges_present ? 1u << 6 : 0u);
          pipeline = BakedPipelineFor(key, states);
        } else {
          pipeline = PipelineFor(key);
        }
        if (pipeline == VK_NULL_HANDLE) {
          Complain("[ps2gpu] a batch was dropped: no pipeline\n");
          // Only this draw is skipped; the batch's other passes and stages are still recorded.
          continue;
        }
        if (bound.pipeline != pipeline) {
          vkCmdBindPipeline(draw, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
          bound.pipeline = pipeline;
        }
        if (writes && secondary != VK_NULL_HANDLE) deferred_depth_written = 1;
        if (!g_vk_baked_states && bound.depth_write != writes) {
          vkCmdSetDepthWriteEnable(draw, writes ? VK_TRUE : VK_FALSE);
          bound.depth_write = writes;
        }
        // Pushed for every draw, because the pass kind, kept bits, stage and logic op change
        // between the draws of one batch.
        vkCmdPushConstants(draw, draw_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 16, sizeof p, &p);
        Count(g_draws);
        if (!NoDraw()) {
          if (mesh.active) {
            vkCmdDrawIndexed(draw, static_cast<u32>(count), 1, 0, 0, 0);
          } else {
            vkCmdDraw(draw, static_cast<u32>(count), 1, first_vertex, 0);
          }
        }
        gpu.Mark(draw, 1, label);
      }
    }
  }
  // 33.
  if (g_vk_labels && vkCmdEndDebugUtilsLabelEXT != nullptr) vkCmdEndDebugUtilsLabelEXT(draw);
  empty();
}

}  // namespace ps2gpu

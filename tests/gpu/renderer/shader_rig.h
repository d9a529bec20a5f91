// A test-only rig for the GS draw shaders: the renderer's real pipelines (PipelineFor), draw
// layout, samplers and push blocks, with the draws recorded by the rig itself. Each draw covers
// the target with one triangle (or draws a triangle of its own) and is cut by its scissor to the
// pixels it is about; a list of draws is recorded in one pass and submitted once, and the target
// (and its depth and stencil) read back. The vertex attributes are linear in the GS pixel
// position, so a pixel at (x, y) (its centre is GS position (x, y)) sees exactly the values the
// draw's functions give there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "zo2zori/types.h"

namespace ps2gpu::testing {

// The fragment push block (bytes 16-123), in the shaders' order.
struct RigParams {
  u32 textured = 0, tfx = 0, tcc = 0, atst = 1, aref = 0, fix_factor = 0, fix = 128, afail = 0, fge = 0, fogcol = 0,
      pabe = 0, bilinear = 0, wms = 0, wmt = 0, minu = 0, maxu = 0, minv = 0, maxv = 0, tw = 0, th = 0, tex_format = 0,
      texa = 0, image_size = 0, logic = 0, keep = 0, scale = 1, blend_ops = 0;
};
static_assert(sizeof(RigParams) == 108);

// A texture of the rig: RGBA8 words, width x height, with Vulkan mip levels when asked (each
// level's words after the previous level's).
struct RigTexture {
  Texture* texture = nullptr;
  u32 width = 0, height = 0;
  VkDescriptorSet sets[8] = {};  // by plain sampler index
  VkDescriptorSet mip_sets[20] = {};
};

struct RigDraw {
  u32 key = 0;                 // the pipeline key (blend and write bits are the caller's)
  RigParams params;
  // The vertex colour, GS depth and fog coefficient, the same everywhere.
  u32 rgba = 0x80808080u;
  u32 z = 0;
  u8 fog = 255;
  // s, t and q at GS position (x, y): s0 + sx x + sy y and so on.
  float s0 = 0, sx = 0, sy = 0, t0 = 0, tx = 0, ty = 0, q = 1;
  float range[4] = {0, 0, 1, 1};  // the texture range of binding 1
  const RigTexture* texture = nullptr;  // null: the blank texture
  int sampler = 3;                      // plain sampler index; >= 8: mipmapped sampler index + 8
  const RigTexture* set2 = nullptr;     // the destination (shader blend) or scene depth; null: blank
  // The pixels the draw covers: x0, y0, width, height (0 width: the whole target).
  i32 x = 0, y = 0;
  u32 w = 0, h = 0;
  bool write_depth = false;  // depth test ALWAYS and written
  bool date = false;         // the destination-alpha-test pipeline instead (set 0 = texture)
  // The triangle's three GS positions in place of the one that covers the target (with
  // `placed`), and the vertex stage's edge reach.
  bool placed = false;
  float corners[3][2] = {};
  float edge = 0;
};

class ShaderRig {
 public:
  // A width x height target (scale 1) on a renderer that has been Init-ed.
  ShaderRig(VulkanGsRenderer& renderer, u32 width, u32 height);
  ~ShaderRig();
  ShaderRig(const ShaderRig&) = delete;
  ShaderRig& operator=(const ShaderRig&) = delete;

  const RigTexture& MakeTexture(u32 width, u32 height, const std::vector<u32>& words, u32 levels = 1);
  // The CLUT buffer's 256 entries.
  void SetClut(const std::vector<u32>& entries);
  // Records the draws in one pass over a target holding `initial` (width x height words; empty:
  // zeros) and returns the target's words; depth (floats) and stencil bytes when asked.
  std::vector<u32> Run(const std::vector<RigDraw>& draws, const std::vector<u32>& initial = {},
                       std::vector<float>* depth = nullptr, std::vector<u8>* stencil = nullptr);

  VulkanGsRenderer& renderer() { return r_; }

 private:
  VkDescriptorSet SetFor(const RigTexture& tex, int sampler);

  VulkanGsRenderer& r_;
  u32 width_, height_;
  Image target_, depth_;
  std::vector<std::unique_ptr<RigTexture>> textures_;
  std::vector<std::unique_ptr<Texture>> owned_;
  u64 next_key_ = 0x7000000000000000ull;
  VkBuffer clut_ = VK_NULL_HANDLE;
  VkDeviceMemory clut_memory_ = VK_NULL_HANDLE;
  void* clut_mapped_ = nullptr;
  VkDescriptorPool clut_pool_ = VK_NULL_HANDLE;
  VkDescriptorSet clut_set_ = VK_NULL_HANDLE;
  RigTexture blank_;
};

}  // namespace ps2gpu::testing

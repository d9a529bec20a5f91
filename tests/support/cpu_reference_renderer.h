// A complete GS renderer on the CPU, built on the software GS's own code, for testing the bridge
// on any machine: its own 4 MiB copy of GS memory, colour targets and depth buffers held apart
// from it in linear layout (so a missing write-back or reload shows as a wrong picture), texture
// decodes and CLUT loads by the software GS's texel and CLUT rules, local copies with the GS's
// semantics, and draws through the software GS's rasteriser and pixel pipeline.
//
// Colour crosses the interface as RGBA8 words, as with every renderer: a 16-bit target holds its
// pixels widened (5-bit channels shifted up, alpha 0x80 or 0), a 24-bit target with alpha 0, and a
// depth buffer holds GS Z values exactly. Pixels are drawn at the GS's resolution whatever the
// scale; the scaled read-outs repeat each pixel. It answers the capability queries it cannot serve
// (meshes, shuffles, effects, upscaling, block compression, its own mip levels) with false.
//
// How a draw is drawn: the software GS draws into a private scratch GS memory, into which the
// draw's target rows, its depth rows and its texture are copied first and from which the changed
// pixels are copied back; a sprite, sent as two triangles, is drawn as the GS sprite it was, and
// UV-addressed vertices (q 1, s and t on sixteenths of a texel) as the GS's UV primitives. A draw
// that would not fit the scratch memory (a texture of more than about 3 MiB) ends the test program
// with a message.
//
// Test support only, never a product renderer. One thread at a time, like every renderer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "zo2zori/types.h"

namespace zo2zori::gs {
class Gs;
}

namespace zo2zori::testing {

class CpuReferenceRenderer : public ps2gpu::GsRenderer {
 public:
  CpuReferenceRenderer();
  ~CpuReferenceRenderer() override;

  // The renderer's copy of GS memory.
  const u8* Memory() const;
  // Draw calls drawn so far (DrawTriangles, DrawTrianglesAgain, each group of DrawTriangleRun).
  u64 Draws() const { return draws_; }

  u32 Scale() const override { return scale_; }
  void SetScale(u32 factor) override;
  void SetScaleRule(u32 first_page, u32 end_page, u32 width_units) override;
  void UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) override;
  bool UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data, u64 size) override;
  bool HasReplacement(u64 key) const override { return replacements_.count(key) != 0; }
  void UseReplacement(u64 texture, u64 key) override;
  void UseMaterial(u64 picture, u64 material) override;
  bool BlockCompression() const override { return false; }
  void UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) override;
  void UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) override;
  void ReleaseTexture(u64 texture) override { textures_.erase(texture); }
  bool HasTarget(u32 fbp, u32 fbw, u32 psm) const override;
  void DrawTriangles(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 count) override;
  void DrawTriangleRun(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 per_group,
                       u64 groups) override;
  bool DrawsMeshes() const override { return false; }
  bool MakesTextureLevels() const override { return false; }
  bool CanUpscaleTextures() const override { return false; }
  u64 TextureBudget() const override;
  bool DrawsEnhancedMeshes() const override { return false; }
  bool MeshDrawable(const ps2gpu::GsDrawState& state) const override { return false; }
  // Without native meshes these keep nothing and draw nothing, as the contract says.
  void UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) override {}
  void ReleaseMesh(u64 mesh) override {}
  void DrawMesh(const ps2gpu::GsDrawState& state, u64 mesh, const float* constants) override {}
  void DrawMeshWith(const ps2gpu::GsDrawState& state, u64 mesh, const MeshCall& call) override {}
  void Flush() override {}
  void Kick() override { ++kicks_; }
  void MemoryWrite(u32 first_block, u32 end_block, const u8* data) override;
  void MemoryRead(u32 first_block, u32 end_block, u8* out) override;
  void MemoryPatch(const u32* entries, u64 count) override;
  bool TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) override;
  void TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) override;
  bool DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end, u32 y_begin,
                     u32 x_begin) override;
  void DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) override;
  void TextureFromMemory(u64 texture, const ps2gpu::GsTextureDecode& decode) override;
  void ClutFromMemory(const ps2gpu::GsClutLoad& load) override;
  void ClutRows(const u32* clut, u32 row_mask) override;
  // Without a shuffle or effects these do nothing, as the contract says.
  bool CanShuffle() const override { return false; }
  void ChannelShuffle(const ps2gpu::GsShuffle& shuffle) override {}
  bool CanLocalCopy() const override { return true; }
  void LocalCopy(const ps2gpu::GsLocalCopy& copy) override;
  bool CanRunEffects() const override { return false; }
  void RunEffect(const ps2gpu::GsEffect& effect) override {}
  bool ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) override;
  bool ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) override;
  void ReloadKeepsColour(bool keep) override { keep_colour_ = keep; }
  void TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row, u32 row_count,
                            u32 first_col, u32 end_col) override;
  void DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                           u32 row_count) override;
  // The image handed out is the target's own number (1 up), layout 1; false for a target made but
  // never drawn, loaded or uploaded.
  bool DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) override;
  bool ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;
  bool ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;

  // The target DisplayTarget handed out as image; false when there is none.
  bool ReadImage(u64 image, std::vector<u32>* out, u32* width, u32* height) const;
  u64 Kicks() const { return kicks_; }
  // The CLUT buffer's 256 entries.
  const std::vector<u32>& Clut() const { return clut_; }

 private:
  using Key = std::tuple<u32, u32, u32>;
  struct Target {
    u32 width = 0, height = 0;
    std::vector<u32> pixels;  // RGBA8, row after row
    bool written = false;     // drawn, loaded or uploaded at least once
    u64 image = 0;
    u64 version = 0;          // changes whenever its pixels may have
  };
  struct Depth {
    u32 width = 0, height = 0;
    std::vector<u32> z;
  };
  struct Texture {
    u32 width = 0, height = 0;  // the image: levels stacked below each other
    u32 th = 0;                 // level-0 height
    u32 levels = 1;
    std::vector<u32> texels;
    u64 replacement = 0;
    u64 version = 0;
  };
  struct Replacement {
    u32 format = 0, width = 0, height = 0, levels = 1;
    std::vector<u8> data;
  };
  // What the scratch memory holds in its texture area, so that a texture used by consecutive
  // draws is copied once.
  struct Placed {
    u64 source = ~0ull;  // texture handle, or target image | 1 << 63
    u64 version = 0;
    u32 format = 0, width = 0, height = 0, levels = 0, base = 0;
  };

  Target& TargetFor(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height);
  Depth& DepthFor(u32 zbp, u32 width, u32 height);
  void LoadTarget(Target& t, u32 fbp, u32 fbw, u32 psm, u32 first_row, u32 end_row, u32 first_col, u32 end_col);
  void LoadDepth(Depth& d, u32 zbp, u32 zbw, u32 zpsm, u32 first_row, u32 end_row);
  void DrawGroup(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 count);
  u64 Version() { return ++version_; }

  std::unique_ptr<gs::Gs> mirror_;   // its memory is the renderer's copy of GS memory
  std::unique_ptr<gs::Gs> scratch_;  // the software GS that draws
  std::map<Key, Target> targets_;
  std::map<Key, Depth> depths_;
  std::unordered_map<u64, Texture> textures_;
  std::unordered_map<u64, Replacement> replacements_;
  std::unordered_map<u64, u64> materials_;
  std::vector<u32> clut_;
  Placed placed_;
  u32 scale_ = 1;
  u32 rule_[3] = {0, 0, 0};
  bool keep_colour_ = false;
  u64 next_image_ = 1;
  u64 version_ = 0;
  u64 draws_ = 0;
  u64 kicks_ = 0;
};

}  // namespace zo2zori::testing

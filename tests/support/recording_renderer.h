// A GS renderer that logs every call with its arguments, for tests that check what the bridge
// asks of a renderer and in which order (reloads before draws, write-backs before read-backs, a
// DrawTrianglesAgain after its twin, one DrawTriangleRun per run, no TextureFromMemory on a cache
// hit). Everything a pointer argument points at is copied when the call is made.
//
// Alone it answers from `answers`; given an inner renderer it passes every call on (the
// CPU reference renderer, so that a test sees both the calls and the pictures).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "tests/support/record_list.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

class RecordingRenderer : public ps2gpu::GsRenderer {
 public:
  // The operations, in the contract's slot order.
  enum class Op {
    kScale, kSetScale, kSetScaleRule, kUploadTexture, kUploadReplacement, kHasReplacement, kUseReplacement,
    kUseMaterial, kBlockCompression, kUploadDepth, kUploadTarget, kReleaseTexture, kHasTarget, kDrawTriangles,
    kDrawTrianglesAgain, kDrawTriangleRun, kDrawsMeshes, kMakesTextureLevels, kCanUpscaleTextures,
    kTextureBudget, kDrawsEnhancedMeshes, kMeshDrawable, kUploadMesh, kReleaseMesh, kDrawMesh, kDrawMeshWith,
    kFlush, kKick, kMemoryWrite, kMemoryRead, kMemoryPatch, kTargetToMemory, kTargetFromMemory,
    kDepthToMemory, kDepthFromMemory, kTextureFromMemory, kClutFromMemory, kClutRows, kCanShuffle,
    kChannelShuffle, kCanLocalCopy, kLocalCopy, kCanRunEffects, kRunEffect, kReadDepth, kReadTexture,
    kReloadKeepsColour, kTargetRowsFromMemory, kDepthRowsFromMemory, kDisplayTarget, kReadTarget,
    kReadTargetFull,
  };
  static const char* Name(Op op);
  // Whether the operation only asks (a const query: Scale, HasTarget, CanLocalCopy, ...).
  static bool Query(Op op);

  // One call. `args` holds the scalar arguments in order (booleans as 0 or 1); the records and
  // the copied pointer data are filled where the operation has them.
  struct Call {
    Op op;
    std::vector<u64> args;
    ps2gpu::GsDrawState state;            // draws and mesh draws, MeshDrawable
    std::vector<ps2gpu::GsVertex> vertices;
    std::vector<u8> bytes;                // MemoryWrite blocks, UploadReplacement data, UploadMesh vertices
    std::vector<u32> words;               // pixels, depths, patch entries, CLUT rows, a decode's CLUT, mesh words
    std::vector<float> floats;            // mesh constants
    ps2gpu::GsTextureDecode decode;       // its clut pointer cleared (the entries are in words)
    ps2gpu::GsClutLoad clut_load;
    ps2gpu::GsShuffle shuffle;
    ps2gpu::GsLocalCopy copy;
    ps2gpu::GsEffect effect;
    ps2gpu::GsRenderer::MeshCall mesh;    // its pointers cleared (the data are in floats and words)
  };

  // What the renderer answers without an inner renderer.
  struct Answers {
    bool has_replacement = false;
    bool block_compression = false;
    bool has_target = false;
    bool draws_meshes = false;
    bool makes_texture_levels = false;
    bool can_upscale_textures = false;
    u64 texture_budget = 256ull << 20;
    bool draws_enhanced_meshes = false;
    bool mesh_drawable = false;
    bool can_shuffle = false;
    bool can_local_copy = true;
    bool can_run_effects = false;
    bool to_memory = true;   // TargetToMemory, DepthToMemory
    bool read_backs = false; // ReadDepth, ReadTexture, DisplayTarget, ReadTarget, ReadTargetFull
  };

  explicit RecordingRenderer(std::unique_ptr<ps2gpu::GsRenderer> inner = nullptr);

  // The calls so far (a copy), their names in order, and how many of one operation.
  RecordList<Call> Calls() const;
  std::vector<std::string> Names(bool queries = true) const;
  u64 Count(Op op) const;
  void Clear();
  ps2gpu::GsRenderer* Inner() { return inner_.get(); }

  Answers answers;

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
  void DrawTriangles(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 count) override;
  void DrawTrianglesAgain(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 count) override;
  void DrawTriangleRun(const ps2gpu::GsDrawState& state, const ps2gpu::GsVertex* vertices, u64 per_group,
                       u64 groups) override;
  bool DrawsMeshes() const override;
  bool MakesTextureLevels() const override;
  bool CanUpscaleTextures() const override;
  u64 TextureBudget() const override;
  bool DrawsEnhancedMeshes() const override;
  bool MeshDrawable(const ps2gpu::GsDrawState& state) const override;
  void UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) override;
  void ReleaseMesh(u64 mesh) override;
  void DrawMesh(const ps2gpu::GsDrawState& state, u64 mesh, const float* constants) override;
  void DrawMeshWith(const ps2gpu::GsDrawState& state, u64 mesh, const MeshCall& call) override;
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
  void TextureFromMemory(u64 texture, const ps2gpu::GsTextureDecode& decode) override;
  void ClutFromMemory(const ps2gpu::GsClutLoad& load) override;
  void ClutRows(const u32* clut, u32 row_mask) override;
  bool CanShuffle() const override;
  void ChannelShuffle(const ps2gpu::GsShuffle& shuffle) override;
  bool CanLocalCopy() const override;
  void LocalCopy(const ps2gpu::GsLocalCopy& copy) override;
  bool CanRunEffects() const override;
  void RunEffect(const ps2gpu::GsEffect& effect) override;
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

 private:
  static Call Make(Op op, std::initializer_list<u64> args);
  void Log(Call call) const;

  std::unique_ptr<ps2gpu::GsRenderer> inner_;
  mutable std::mutex mutex_;
  mutable RecordList<Call> calls_;
  u32 scale_ = 1;
};

}  // namespace zo2zori::testing

// The GS renderer contract: the backend-neutral interface through which the GS-to-GPU bridge
// draws what the emulated GS is asked to draw and moves pixels between the renderer's targets and
// its copy of GS memory, with the plain records every call carries (one draw's GS state and its
// vertices, texture decodes, CLUT loads, channel shuffles, local copies, post effects and native
// mesh draws).
//
// Every renderer implements it: the Vulkan renderer (CreateGsRenderer), the threaded renderer
// that runs another renderer on a thread of its own (MakeThreadedGsRenderer), and the test
// doubles. The records are plain data whose layout is fixed: the threaded renderer copies them
// byte for byte, and equal draw states are equal byte for byte (their padding is named and zero).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

class Gpu;

// Units: a block is 256 bytes (16384 in GS memory), a page 32 blocks (the unit of FBP and ZBP).
inline constexpr u32 kGsBlocks = 16384;
inline constexpr u32 kGsBlockBytes = 256;
inline constexpr u32 kGsPageBlocks = 32;

// The GS state of one draw. Every state starts value-initialised with the defaults below; the
// fields after `textured` mean nothing unless their switch is on (see each comment).
struct GsDrawState {
  u32 fbp = 0;           // colour target base page (FRAME.FBP, or the containing target's)
  u32 fbw = 1;           // width in 64-pixel units (never 0)
  u32 psm = 0;           // target pixel format
  u32 fbmsk = 0;         // frame-buffer write mask: a set bit is not written
  u32 width = 640;       // target width in pixels: min(fbw * 64, 2048)
  u32 height = 448;      // target height: 1024 rows for the 16-bit formats, 512 for the others
  u32 scissor_x0 = 0;    // scissor rectangle, inclusive
  u32 scissor_y0 = 0;
  u32 scissor_x1 = 639;
  u32 scissor_y1 = 447;
  u8 gouraud = 1;          // 1: each vertex keeps its colour; 0: a triangle's third vertex colours it
  u8 upscaled_sprite = 0;  // a GS sprite drawn while the scale is above 1
  u8 sprite = 0;           // the primitive was a GS sprite, sent as two triangles
  u8 textured = 0;         // PRIM.TME
  u8 pad0[4] = {};
  // ---- texture (only when textured) ----
  u64 texture = 0;       // handle of the texture sampled (UploadTexture, TextureFromMemory)
  u32 tfx = 0;           // TEX0.TFX: 0 MODULATE, 1 DECAL, 2 HIGHLIGHT, 3 HIGHLIGHT2
  u8 tcc = 1;            // TEX0.TCC
  u8 bilinear = 0;       // bilinear filtering as TEX1 asks for it
  u8 pad1[2] = {};
  u32 mip = 0;           // 0: not mipmapped; else bit 1, MXL 2-4, MMIN 5-7, MMAG 8, LCM 9, L 10-11, K 16-27
  u32 wms = 0;           // CLAMP.WMS: 0 REPEAT, 1 CLAMP, 2 REGION_CLAMP, 3 REGION_REPEAT
  u32 wmt = 0;           // CLAMP.WMT
  u32 minu = 0;          // CLAMP.MINU
  u32 maxu = 0;          // CLAMP.MAXU
  u32 minv = 0;          // CLAMP.MINV, plus the texture's row offset in its target under REGION_CLAMP
  u32 maxv = 0;          // CLAMP.MAXV, likewise
  u32 tw = 0;            // texture width in texels: 1 << min(TEX0.TW, 10)
  u32 th = 0;            // texture height in texels
  u8 from_target = 0;    // the texture is a colour target the renderer holds
  u8 pad2[3] = {};
  u32 source_fbp = 0;    // that target's key
  u32 source_fbw = 0;
  u32 source_psm = 0;
  u32 tex_format = 0;    // 0 PSMCT32, 1 PSMCT24, 2 PSMCT16(S), 3 decoded to RGBA, 4 PSMT8H read from a target
  u32 ta0 = 0;           // TEXA.TA0
  u32 ta1 = 128;         // TEXA.TA1
  u8 aem = 0;            // TEXA.AEM
  // ---- alpha test (only when alpha_test) ----
  u8 alpha_test = 0;     // TEST.ATE
  u8 pad3[2] = {};
  u32 atst = 1;          // 0 NEVER, 1 ALWAYS, 2 LESS, 3 LEQUAL, 4 EQUAL, 5 GEQUAL, 6 GREATER, 7 NOTEQUAL
  u32 aref = 0;
  u32 afail = 0;         // 0 KEEP, 1 FB_ONLY, 2 ZB_ONLY, 3 RGB_ONLY
  // ---- destination alpha test (datm only when date) ----
  u8 date = 0;           // TEST.DATE, 0 on PSMCT24 targets
  u8 pad4[3] = {};
  u32 datm = 0;
  // ---- blending (only when blend) ----
  u8 blend = 0;          // PRIM.ABE
  u8 colclamp = 1;       // COLCLAMP.CLAMP: 1 blend results clamp to 0-255, 0 they keep their low 8 bits
  u8 alpha_high = 0;     // set by the renderer: the source alpha may exceed 0x80 (a factor above 1.0)
  u8 pad5[1] = {};
  u32 blend_a = 0;       // ALPHA.A: 0 Cs, 1 Cd, 2 zero (3 is sent as 2)
  u32 blend_b = 1;       // ALPHA.B
  u32 blend_d = 1;       // ALPHA.D
  u32 blend_c = 0;       // ALPHA.C: 0 As, 1 Ad, 2 FIX
  u32 fix = 128;         // ALPHA.FIX, 128 is 1.0
  u8 pabe = 0;           // blend only pixels whose source alpha has bit 7 set
  // ---- fog (fogcol only when fog) ----
  u8 fog = 0;            // PRIM.FGE
  u8 pad6[2] = {};
  u32 fogcol = 0;        // FOGCOL, 24-bit RGB
  // ---- depth (zbp, ztst and depth_write only when depth_test) ----
  u8 depth_test = 0;     // TEST.ZTE; 0 when ZTST is ALWAYS and nothing is written
  u8 pad7[3] = {};
  u32 zbp = 0;           // depth buffer base page
  u32 ztst = 1;          // 0 NEVER, 1 ALWAYS, 2 GEQUAL, 3 GREATER
  u8 depth_write = 1;    // ZBUF.ZMSK clear and the alpha test can let depth through
  u8 pad8[3] = {};
  // Renderer options: bit 0 reflective surface, 1 modern sampling of mipmapped textures, 2 soft
  // blending against the scene depth, 3 stencil marks, 8-10 log2 of the modern anisotropy, 11-12
  // the forced filter of replacement pictures and upscaled textures.
  u32 options = 0;
  u8 pad9[4] = {};
};

static_assert(sizeof(GsDrawState) == 208, "the threaded renderer's queue carries the state whole");
static_assert(offsetof(GsDrawState, gouraud) == 40 && offsetof(GsDrawState, texture) == 48 &&
                  offsetof(GsDrawState, mip) == 64 && offsetof(GsDrawState, from_target) == 100 &&
                  offsetof(GsDrawState, tex_format) == 116 && offsetof(GsDrawState, aem) == 128 &&
                  offsetof(GsDrawState, atst) == 132 && offsetof(GsDrawState, date) == 144 &&
                  offsetof(GsDrawState, blend) == 152 && offsetof(GsDrawState, blend_d) == 164 &&
                  offsetof(GsDrawState, blend_c) == 168 && offsetof(GsDrawState, pabe) == 176 &&
                  offsetof(GsDrawState, fogcol) == 180 && offsetof(GsDrawState, depth_test) == 184 &&
                  offsetof(GsDrawState, depth_write) == 196 && offsetof(GsDrawState, options) == 200,
              "each field at its natural alignment, in the contract's order");

// One vertex. Every three consecutive vertices of a draw form one triangle.
struct GsVertex {
  float x = 0;      // target pixels relative to the target's top-left corner (GS units, unscaled)
  float y = 0;
  u32 z = 0;        // GS depth, the full 32-bit range
  u32 rgba = 0;     // R, G, B, A from the least significant byte up; 128 is 1.0
  float s = 0;      // normalised texture coordinates (1.0 is the texture's width or height)
  float t = 0;
  float q = 0;      // perspective divisor; the sample is at (s/q, t/q); 0 is read as 1
  u8 fog = 0;       // GS fog coefficient (255: no fog)
  u8 pad[3] = {};
};

static_assert(sizeof(GsVertex) == 32);
static_assert(offsetof(GsVertex, z) == 8 && offsetof(GsVertex, rgba) == 12 && offsetof(GsVertex, s) == 16 &&
              offsetof(GsVertex, q) == 24 && offsetof(GsVertex, fog) == 28);

// A texture decode request: the texture in GS memory as TEX0, CLAMP and TEXA describe it, with
// its mip levels. The first fourteen fields are the decode shaders' push constants, in order.
struct GsTextureDecode {
  u32 tbp = 0;            // level-0 base in blocks
  u32 tbw = 1;            // level-0 buffer width in 64-texel units
  u32 psm = 0;
  u32 tw = 1;             // width in texels
  u32 th = 1;             // height in texels
  u32 wms = 0;
  u32 wmt = 0;
  u32 minu = 0;
  u32 maxu = 0;
  u32 minv = 0;
  u32 maxv = 0;
  u32 texa_lo = 0;        // TEXA & 0x80FF: TA0 in bits 0-7, AEM in bit 15
  u32 ta1 = 0;
  u32 csa = 0;            // CLUT entry offset in 16-entry units
  u32 levels = 1;         // GS mip levels to decode, 1 to 7 (0 counts as 1, above 7 as 7)
  u32 level_tbp[7] = {};  // base of level i at index i (index 0 unused)
  u32 level_tbw[7] = {};  // buffer width of level i (0 counts as 1; index 0 unused)
  u32 gen_levels = 1;     // levels the renderer makes itself when levels is 1 (0 counts as 1)
  u32 upscale = 1;        // 1: none; 2 and above ask for upscaling
  u32 pad0 = 0;
  const u32* clut = nullptr;  // null, or 256 RGBA8 entries loaded into the CLUT before decoding
};

static_assert(sizeof(GsTextureDecode) == 136 && offsetof(GsTextureDecode, levels) == 56 &&
              offsetof(GsTextureDecode, level_tbp) == 60 && offsetof(GsTextureDecode, level_tbw) == 88 &&
              offsetof(GsTextureDecode, gen_levels) == 116 && offsetof(GsTextureDecode, clut) == 128);

// A CLUT load from GS memory in the CSM1 arrangement.
struct GsClutLoad {
  u32 cbp = 0;        // CLUT base in blocks
  u32 cpsm = 0;       // 0 PSMCT32, 2 PSMCT16, 10 PSMCT16S
  u32 csa = 0;
  u8 eight_bit = 0;   // 1: 256 entries (PSMT8, PSMT8H); 0: 16 entries at csa * 16
  u8 pad0[3] = {};
  u32 texa_lo = 0;    // TEXA & 0x80FF
  u32 ta1 = 0;
};

static_assert(sizeof(GsClutLoad) == 24 && offsetof(GsClutLoad, texa_lo) == 16);

// A channel shuffle: a sprite into a 16-bit view of a 32-bit target, textured from a 16-bit view
// of a depth buffer at a constant offset.
struct GsShuffle {
  u32 dst_fbp = 0;   // the 32-bit colour target that holds the view
  u32 dst_fbw = 0;
  u32 view_fbp = 0;  // the 16-bit view the draw writes
  u32 dst_view = 0;  // its PSM
  i32 qx0 = 0;       // drawn rectangle in view pixels, right and bottom exclusive
  i32 qy0 = 0;
  i32 qx1 = 0;
  i32 qy1 = 0;
  i32 du = 0;        // texel minus pixel
  i32 dv = 0;
  u32 src_bp = 0;    // texture base in blocks, width, PSM
  u32 src_bw = 0;
  u32 src_view = 0;
  u32 zbp = 0;       // the depth buffer the texture lies on: base page, width, height
  u32 img_w = 0;
  u32 img_h = 0;
  u32 write16 = 0;   // the bits of each view pixel that are written
  u32 ta0 = 0;
  u32 ta1 = 0;
  u8 aem = 0;
  u8 fba = 0;
  u8 pad0[2] = {};
};

static_assert(sizeof(GsShuffle) == 80 && offsetof(GsShuffle, aem) == 76);

// A GS local-to-local transfer: BITBLTBUF, TRXPOS and TRXREG.
struct GsLocalCopy {
  u32 sbp = 0;  // source base in blocks, width in 64-pixel units, PSM, corner
  u32 sbw = 0;
  u32 spsm = 0;
  u32 sx = 0;
  u32 sy = 0;
  u32 dbp = 0;  // destination
  u32 dbw = 0;
  u32 dpsm = 0;
  u32 dx = 0;
  u32 dy = 0;
  u32 w = 0;    // size in pixels
  u32 h = 0;
};

static_assert(sizeof(GsLocalCopy) == 48);

// One post effect on a colour target, from the program's effect registers.
struct GsEffect {
  u32 type = 0;          // 1 to 7 or 240; any other value does nothing
  u32 trigger_high = 0;  // the trigger value shifted right by 8 (carried, not read)
  u32 target_base = 0;   // colour target base page, width in 64-pixel units, PSM
  u32 target_width = 0;
  u32 target_format = 0;
  u8 has_depth = 0;      // a depth buffer goes with the request
  u8 pad0[3] = {};
  u32 depth_base = 0;    // depth buffer base page, width and height in pixels
  u32 depth_width = 0;
  u32 depth_height = 0;
  i32 x0 = 0;            // rectangle in the target's GS pixels, right and bottom exclusive
  i32 y0 = 0;
  i32 x1 = 0;
  i32 y1 = 0;
  float p[22] = {};      // the effect's parameters
};

static_assert(sizeof(GsEffect) == 140 && offsetof(GsEffect, depth_base) == 24 && offsetof(GsEffect, p) == 52);

// The renderer. One caller thread at a time; every pointer passed in is read during the call
// only. Calling order: a texture handle is made before a draw names it, a mesh is uploaded before
// it is drawn, CLUT loads precede the draws that sample them, and every operation that returns
// data sees every draw issued before it.
//
// The operations are declared in the contract's slot order (both the Vulkan and the threaded
// renderer declare them in it); the order is part of the contract.
class GsRenderer {
 public:
  // The per-draw record of a native mesh draw.
  struct MeshCall {
    u32 kind = 0;                    // 0 room, 1 characters, 2 rw, 3 generic
    u32 pad0 = 0;
    const float* constants = nullptr;  // the per-draw constant block; never null
    u64 constant_count = 0;          // floats in it
    const u32* indices = nullptr;    // this draw's index list, or null for the mesh's own
    u64 index_count = 0;
  };

  // Destroying a renderer waits for the GPU to finish with everything it made.
  virtual ~GsRenderer() = default;

  // The upscaling factor, 1 to 8.
  virtual u32 Scale() const = 0;
  // 0 counts as 1 and values above 8 as 8; a change discards every colour target and depth
  // buffer (textures stay).
  virtual void SetScale(u32 factor) = 0;
  // Which targets besides the 321-to-1023-pixel-wide ones are upscaled; a change discards every
  // colour target and depth buffer.
  virtual void SetScaleRule(u32 first_page, u32 end_page, u32 width_units) = 0;
  // The handle samples these width x height RGBA8 texels.
  virtual void UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) = 0;
  // Stores a replacement picture (format 0 RGBA8, 1-4 block-compressed) with its levels under the
  // key; false when refused.
  virtual bool UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data,
                                 u64 size) = 0;
  virtual bool HasReplacement(u64 key) const = 0;
  // The texture samples the replacement under the key instead of its own texels (key 0 ends it).
  virtual void UseReplacement(u64 texture, u64 key) = 0;
  // Links a replacement picture to the replacement that is its material (0 removes the link).
  virtual void UseMaterial(u64 picture, u64 material) = 0;
  // The GPU samples block-compressed replacements.
  virtual bool BlockCompression() const = 0;
  // The depth buffer (zbp, width, height), made when missing, takes these GS depths at its
  // top-left corner.
  virtual void UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) = 0;
  // The colour target (fbp, fbw, psm), made when missing, takes these pixels at its top-left.
  virtual void UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) = 0;
  // Forgets the handle; its image is freed once the GPU no longer uses it.
  virtual void ReleaseTexture(u64 texture) = 0;
  // The renderer holds a colour target with exactly this key (makes nothing).
  virtual bool HasTarget(u32 fbp, u32 fbw, u32 psm) const = 0;
  // Draws count / 3 triangles with the state, in call order with every other drawing operation.
  virtual void DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) = 0;
  // As DrawTriangles; the state equals the previous draw call's except perhaps `gouraud`.
  virtual void DrawTrianglesAgain(const GsDrawState& state, const GsVertex* vertices, u64 count) {
    DrawTriangles(state, vertices, count);
  }
  // The same as `groups` DrawTriangles of `per_group` vertices each, one after another.
  virtual void DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group,
                               u64 groups) = 0;
  virtual bool DrawsMeshes() const = 0;
  // The renderer builds mip levels for textures itself.
  virtual bool MakesTextureLevels() const = 0;
  virtual bool CanUpscaleTextures() const = 0;
  // Bytes of GPU memory the bridge may fill with textures (TextureBudgetFor).
  virtual u64 TextureBudget() const = 0;
  virtual bool DrawsEnhancedMeshes() const = 0;
  // A native mesh may be drawn with this state (else the bridge draws its triangles).
  virtual bool MeshDrawable(const GsDrawState& state) const = 0;
  // Stores (or replaces) a mesh: quad_count 16-byte vertex records and its own index list.
  virtual void UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) = 0;
  virtual void ReleaseMesh(u64 mesh) = 0;
  // DrawMeshWith with {kind 0, constants, 200 floats, no indices}.
  virtual void DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) = 0;
  virtual void DrawMeshWith(const GsDrawState& state, u64 mesh, const MeshCall& call) = 0;
  // Everything drawn so far is recorded for the GPU in call order.
  virtual void Flush() = 0;
  // The pending batch is flushed and all recorded work submitted.
  virtual void Kick() = 0;
  // Blocks [first_block, min(end_block, 16384)) of the renderer's GS memory take data.
  virtual void MemoryWrite(u32 first_block, u32 end_block, const u8* data) = 0;
  // out receives those blocks; blocks at or past 16384 read as zeros.
  virtual void MemoryRead(u32 first_block, u32 end_block, u8* out) = 0;
  // count entries (word index, value, mask): the masked bits of the word take the value's bits;
  // an index past 0xFFFFF changes nothing.
  virtual void MemoryPatch(const u32* entries, u64 count) = 0;
  // Writes columns [x_begin, x_end) of rows [y_begin, y_end) of the colour target into GS memory
  // in its layout; false when there is no such target.
  virtual bool TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) = 0;
  // The colour target of that size, made when missing, is reloaded whole from GS memory.
  virtual void TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) = 0;
  // The depth buffer (zbp, width, height) into GS memory at zbp, zbw, zpsm; false when missing.
  virtual bool DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end,
                             u32 y_begin, u32 x_begin) = 0;
  // The depth buffer (zbp, width, height), made when missing, reloaded whole from zbp, zbw, zpsm.
  virtual void DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) = 0;
  // The handle samples what the request describes, decoded from the renderer's GS memory.
  virtual void TextureFromMemory(u64 texture, const GsTextureDecode& decode) = 0;
  // Loads the CLUT from the renderer's GS memory.
  virtual void ClutFromMemory(const GsClutLoad& load) = 0;
  // CLUT rows (16 entries each) whose bits are set in row_mask take those rows of clut (256).
  virtual void ClutRows(const u32* clut, u32 row_mask) = 0;
  virtual bool CanShuffle() const = 0;
  virtual void ChannelShuffle(const GsShuffle& shuffle) = 0;
  virtual bool CanLocalCopy() const = 0;
  // A GS local-to-local transfer within the renderer's GS memory.
  virtual void LocalCopy(const GsLocalCopy& copy) = 0;
  virtual bool CanRunEffects() const = 0;
  virtual void RunEffect(const GsEffect& effect) = 0;
  // out receives the width x height GS depths, row after row; false when there is none.
  virtual bool ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) = 0;
  // out receives the texture's RGBA8 texels (all stacked levels) and its size.
  virtual bool ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) = 0;
  // Whether reloading a target from GS memory keeps the colour already drawn (scale above 1).
  virtual void ReloadKeepsColour(bool keep) = 0;
  // Reloads that band of an existing colour target; a missing one is made and reloaded whole.
  virtual void TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row,
                                    u32 row_count, u32 first_col, u32 end_col) = 0;
  // Reloads those rows of an existing depth buffer; a missing one is made and reloaded whole.
  virtual void DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                                   u32 row_count) = 0;
  // Submits pending work and hands out the target's image, the layout Display::PresentImage takes
  // with it and its size in host pixels; false when there is no such target.
  virtual bool DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) = 0;
  // out receives the target's pixels at GS resolution (RGBA8 words) and its size.
  virtual bool ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) = 0;
  // The same at the current scale.
  virtual bool ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) = 0;
};

// The number of operations after the destructor.
inline constexpr int kGsRendererOperations = 52;

static_assert(sizeof(GsRenderer::MeshCall) == 40);

// The texture budget of a device whose largest device-local heap holds heap_bytes (0: it reports
// none), with budget_mb the value of ZO2ZORI_TEXTURE_BUDGET_MB (null when unset): that many MiB
// (0 for a value that is not a decimal number); else a quarter of the heap, at least 256 MiB and
// at most 2 GiB; 256 MiB without a heap.
u64 TextureBudgetFor(u64 heap_bytes, const char* budget_mb);

// The pipeline keys to prepare ahead of use, read by the next renderer's start; and the folder of
// the pipeline cache files (empty: no cache files), set before the renderer is made.
void SetPipelineHints(const u32* keys, std::size_t count);
void SetPipelineCacheDir(const std::string& folder);
std::string PipelineCacheDir();
// How many of the pipelines queued by the warm-up are made (at most the total) and how many there
// are; true while some are still outstanding.
bool PipelineWarmProgress(u64* made, u64* total);

// Makes a GS renderer on the device; empty, with *error saying why, when it cannot.
std::unique_ptr<GsRenderer> CreateGsRenderer(Gpu& gpu, std::string* error);
// Wraps a renderer so that its work runs on a "GPU renderer" thread of its own; an empty pointer
// comes back empty.
std::unique_ptr<GsRenderer> MakeThreadedGsRenderer(std::unique_ptr<GsRenderer> inner);

}  // namespace ps2gpu

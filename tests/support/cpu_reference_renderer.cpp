// The CPU reference renderer: GS memory, targets and depth buffers, texture decodes and CLUTs on
// the software GS's memory and texel code, and draws through the software GS's rasteriser and
// pixel pipeline in a scratch GS memory.
#include "tests/support/cpu_reference_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "host/gs/gs_memory.h"

namespace zo2zori::testing {

using ps2gpu::GsDrawState;
using ps2gpu::GsVertex;

namespace {

constexpr u32 kBlocks = gs::kBlocks;

// Ends the test program. what is a printf format that takes exactly two u32 values.
[[noreturn]] void Fail(const char* what, u32 a, u32 b) {
  std::fprintf(stderr, "[cpu reference renderer] ");
  std::fprintf(stderr, what, a, b);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Two colour and two depth layouts hold 16-bit pixels.
bool Is16(u32 psm) { return psm == 0x02 || psm == 0x0A || psm == 0x32 || psm == 0x3A; }
bool Is24(u32 psm) { return psm == 0x01 || psm == 0x31; }
// A buffer format the renderer moves: its own code when memory has a layout for it as a colour or
// depth buffer, else PSMCT32's.
u32 BufferPsm(u32 psm) {
  switch (psm) {
    case 0x00: case 0x01: case 0x02: case 0x0A: case 0x30: case 0x31: case 0x32: case 0x3A:
      return psm;
    default:
      return 0x00;
  }
}

// An RGBA8 colour as a 16-bit pixel and back.
u32 To16(u32 c) { return ((c >> 3) & 31) | ((c >> 11) & 31) << 5 | ((c >> 19) & 31) << 10 | (c >> 31) << 15; }
// The five bits return to the top of each byte with zeros below, so 31 becomes 248, and the alpha
// bit becomes 0x80 or 0. A 16-bit pixel survives the way out and back unchanged; an RGBA8 colour
// loses its low bits.
u32 From16(u32 h) {
  return (h & 31) << 3 | ((h >> 5) & 31) << 11 | ((h >> 10) & 31) << 19 | ((h & 0x8000) ? 0x80000000u : 0u);
}
// A target pixel as memory holds it, and memory's bits as a target pixel.
u32 ToMemory(u32 psm, u32 c) { return Is16(psm) ? To16(c) : c; }
// A 24-bit pixel comes back with alpha 0, whatever memory holds in the top byte.
u32 FromMemory(u32 psm, u32 raw) { return Is16(psm) ? From16(raw) : Is24(psm) ? raw & 0xFFFFFF : raw; }

// Rounds up, so 640 gives 10; it stops at 11, and sizes 0 and 1 give 0.
u32 Log2(u32 size) {
  u32 bits = 0;
  while ((1u << bits) < size && bits < 11) ++bits;
  return bits;
}

// The result is in blocks, though it is rounded up to whole pages 64 pixels wide: 100x40 with
// 32-row pages takes 2 * 2 pages.
u32 PagesFor(u32 width, u32 height, u32 page_height) {
  return ((width + 63) / 64) * ((height + page_height - 1) / page_height) * gs::kPageBlocks;
}

}  // namespace

// mirror_ holds the renderer's GS memory and decodes textures from it. scratch_ is the workspace
// of draws, so drawing leaves the renderer's memory as it was until a target or depth buffer is
// stored there.
CpuReferenceRenderer::CpuReferenceRenderer()
    : mirror_(std::make_unique<gs::Gs>()), scratch_(std::make_unique<gs::Gs>()), clut_(256, 0) {}

CpuReferenceRenderer::~CpuReferenceRenderer() = default;

const u8* CpuReferenceRenderer::Memory() const { return mirror_->memory.Data(); }

// ---- scale ----

void CpuReferenceRenderer::SetScale(u32 factor) {
  factor = std::clamp<u32>(factor, 1, 8);
  // Setting the same factor again must keep the targets, since a change throws their contents
  // away.
  if (factor == scale_) return;
  scale_ = factor;
  // Pixels not yet written to memory are lost here. The buffers themselves stay at native size;
  // the factor shows in the sizes DisplayTarget reports and in ReadTargetFull.
  targets_.clear();
  depths_.clear();
}

void CpuReferenceRenderer::SetScaleRule(u32 first_page, u32 end_page, u32 width_units) {
  // As with the factor, repeating the current rule keeps the targets and depth buffers, and a new
  // one drops them.
  if (rule_[0] == first_page && rule_[1] == end_page && rule_[2] == width_units) return;
  rule_[0] = first_page, rule_[1] = end_page, rule_[2] = width_units;
  targets_.clear();
  depths_.clear();
}

// ---- textures and replacements ----

void CpuReferenceRenderer::UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) {
  // An empty picture is ignored, and a texture already under this handle stays.
  if (width == 0 || height == 0) return;
  Texture& t = textures_[texture];
  // Clears what an earlier texture under the same handle left, such as its replacement and its mip
  // levels.
  t = Texture{};
  t.width = width;
  t.height = height;
  t.th = height;
  t.texels.assign(rgba, rgba + static_cast<size_t>(width) * height);
  // A new version tells DrawGroup that a copy of this texture in the scratch memory is out of
  // date.
  t.version = Version();
}

bool CpuReferenceRenderer::UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels,
                                             const u8* data, u64 size) {
  // Formats 1 to 4 need block compression, format 0 does not. A refused upload leaves an earlier
  // replacement under the key in place.
  if (format > 4 || width == 0 || height == 0 || (format != 0 && !BlockCompression())) return false;
  Replacement& r = replacements_[key];
  r.format = format;
  r.width = width;
  r.height = height;
  r.levels = std::clamp<u32>(levels, 1, 8);
  r.data.assign(data, data + size);
  return true;
}

// The key may name a replacement that is uploaded later, because DrawGroup looks it up at each
// draw. Key 0 returns to the texture's own texels. An unknown texture is ignored.
void CpuReferenceRenderer::UseReplacement(u64 texture, u64 key) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  it->second.replacement = key;
  it->second.version = Version();
}

void CpuReferenceRenderer::UseMaterial(u64 picture, u64 material) {
  // Material 0 removes the link instead of storing it.
  if (material == 0) {
    materials_.erase(picture);
  } else {
    materials_[picture] = material;
  }
}

u64 CpuReferenceRenderer::TextureBudget() const {
  // The environment is read on the first call; a later change of the variable has no effect.
  static const u64 budget = ps2gpu::TextureBudgetFor(0, std::getenv("ZO2ZORI_TEXTURE_BUDGET_MB"));
  return budget;
}

// Decodes the levels into one picture tw wide, stacked from top to bottom: 64x64 with three levels
// gives 64 + 32 + 16 = 112 rows. DrawGroup finds the levels again by the same sums, so the two
// must agree on this layout.
void CpuReferenceRenderer::TextureFromMemory(u64 texture, const ps2gpu::GsTextureDecode& d) {
  // A table passed in stays in clut_ for later decodes and draws, too; without one the current
  // table is used.
  if (d.clut != nullptr) clut_.assign(d.clut, d.clut + 256);
  const u32 levels = std::clamp<u32>(d.levels, 1, 7);
  const u32 tw = std::max<u32>(d.tw, 1), th = std::max<u32>(d.th, 1);
  u32 height = 0;
  for (u32 i = 0; i < levels; ++i) height += std::max<u32>(th >> i, 1);
  Texture t;
  t.width = tw;
  t.height = height;
  t.th = th;
  t.levels = levels;
  t.texels.assign(static_cast<size_t>(tw) * height, 0);
  t.version = Version();

  // Each level as the software GS reads a level-0 texture: TEX0, CLAMP and TEXA in context 0 of
  // the Gs that holds the renderer's memory, and its texel rule (wrap, address, CLUT, TEXA).
  gs::Gs& g = *mirror_;
  // Primitive attributes come from PRIM, and the level loop works in context 0.
  g.prim = 0;
  g.prmodecont = 1;
  // The mask keeps TA0 in bits 0-7 and AEM in bit 15; TA1 goes to bit 32.
  g.texa = (d.texa_lo & 0x80FF) | static_cast<u64>(d.ta1 & 0xFF) << 32;
  auto clut = std::make_shared<gs::ClutTable>();
  std::copy(clut_.begin(), clut_.end(), clut->begin());
  g.clut_buffer = clut;
  u32 row = 0;
  for (u32 i = 0; i < levels; ++i) {
    // Level 0 has its own base and width fields; the arrays are read from index 1 on.
    const u32 tbp = i == 0 ? d.tbp : d.level_tbp[i];
    const u32 tbw = i == 0 ? d.tbw : std::max<u32>(d.level_tbw[i], 1);
    const u32 w = std::max<u32>(tw >> i, 1), h = std::max<u32>(th >> i, 1);
    gs::Context& c = g.contexts[0];
    // TW and TH are left out because the sizes are written into the setup after Prepare.
    c.tex0 = (tbp & 0x3FFF) | static_cast<u64>(tbw & 0x3F) << 14 | static_cast<u64>(d.psm & 0x3F) << 20 |
             static_cast<u64>(d.csa & 31) << 56;
    c.clamp = (d.wms & 3) | (d.wmt & 3) << 2;
    c.tex1 = 0;
    // Prepare builds the setup from the registers, so it must run before the fields below are
    // overridden.
    g.Prepare();
    gs::Gs::Setup& s = *g.setup;
    s.width = w;
    s.height = h;
    s.width_mask = w - 1;
    s.height_mask = h - 1;
    // The region bounds shrink with the level: minu 32 at level 0 is 16 at level 1.
    s.minu = d.minu >> i;
    s.maxu = d.maxu >> i;
    s.minv = d.minv >> i;
    s.maxv = d.maxv >> i;
    for (u32 v = 0; v < h; ++v) {
      // A level narrower than tw fills the left of its rows; the rest stays 0.
      u32* out = t.texels.data() + static_cast<size_t>(row + v) * tw;
      for (u32 u = 0; u < w; ++u) out[u] = g.TexelAt(s, static_cast<i32>(u), static_cast<i32>(v), 0);
    }
    row += h;
  }
  // The setup was edited by hand and no longer matches the registers, so it must be built again
  // before its next use.
  g.setup_stale = true;
  // Takes the place of the whole old entry, its choice of replacement included.
  textures_[texture] = std::move(t);
}

// Packs the request into a TEX0 value, with the load command 1 at bit 61, and passes the current
// table along with it. The table that comes back replaces all 256 entries of clut_.
void CpuReferenceRenderer::ClutFromMemory(const ps2gpu::GsClutLoad& load) {
  // The software GS's CSM1 load, from the renderer's memory.
  const u64 tex0 = static_cast<u64>(load.eight_bit ? gs::kPsmT8 : gs::kPsmT4) << 20 |
                   static_cast<u64>(load.cbp & 0x3FFF) << 37 | static_cast<u64>(load.cpsm & 15) << 51 |
                   static_cast<u64>(load.csa & 31) << 56 | 1ull << 61;
  const u64 texa = (load.texa_lo & 0x80FF) | static_cast<u64>(load.ta1 & 0xFF) << 32;
  gs::ClutTable current;
  std::copy(clut_.begin(), clut_.end(), current.begin());
  const auto loaded = gs::LoadClut(mirror_->memory, tex0, 0, texa, current);
  std::copy(loaded->begin(), loaded->end(), clut_.begin());
}

// clut is laid out as the full table, even when few rows are taken: bit 2 of row_mask copies
// entries 32-47 to the same place.
void CpuReferenceRenderer::ClutRows(const u32* clut, u32 row_mask) {
  for (u32 r = 0; r < 16; ++r) {
    if ((row_mask >> r) & 1) std::copy(clut + 16 * r, clut + 16 * r + 16, clut_.begin() + 16 * r);
  }
}

// For a texture decoded from memory the height counts the stacked levels, not level 0 alone. When
// the texture is unknown the outputs are left untouched.
bool CpuReferenceRenderer::ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  *width = it->second.width;
  *height = it->second.height;
  *out = it->second.texels;
  return true;
}

// ---- GS memory ----

void CpuReferenceRenderer::MemoryWrite(u32 first_block, u32 end_block, const u8* data) {
  // end_block is exclusive. Blocks past the end of memory are dropped, so data is read for the
  // part that fits.
  end_block = std::min(end_block, kBlocks);
  if (first_block >= end_block) return;
  std::memcpy(mirror_->memory.Data() + static_cast<size_t>(first_block) * gs::kBlockBytes, data,
              static_cast<size_t>(end_block - first_block) * gs::kBlockBytes);
}

void CpuReferenceRenderer::MemoryRead(u32 first_block, u32 end_block, u8* out) {
  // Blocks past the end of memory read as zeros, so the caller's whole range is filled. Asking for
  // kBlocks - 1 up to kBlocks + 2 gives one real block and two of zeros.
  if (end_block > kBlocks) {
    // A range wholly past the end starts at first_block, so the offset into out does not go below
    // zero.
    const u32 from = std::max(first_block, kBlocks);
    if (end_block > from) {
      std::memset(out + static_cast<size_t>(from - first_block) * gs::kBlockBytes, 0,
                  static_cast<size_t>(end_block - from) * gs::kBlockBytes);
    }
    end_block = kBlocks;
  }
  if (first_block >= end_block) return;
  std::memcpy(out, mirror_->memory.Data() + static_cast<size_t>(first_block) * gs::kBlockBytes,
              static_cast<size_t>(end_block - first_block) * gs::kBlockBytes);
}

// Entries are triples of word index, value and mask. They apply in order, so a later entry sees
// what an earlier one wrote to the same word.
void CpuReferenceRenderer::MemoryPatch(const u32* entries, u64 count) {
  u8* m = mirror_->memory.Data();
  for (u64 i = 0; i < count; ++i) {
    const u32 index = entries[3 * i], value = entries[3 * i + 1], mask = entries[3 * i + 2];
    // 0xFFFFF is the last 32-bit word of 4 MB; an entry beyond it is skipped and the rest go on.
    if (index > 0xFFFFF) continue;
    u32 word;
    std::memcpy(&word, m + 4ull * index, 4);
    // Bits outside the mask keep their old value: word 0x1234 with value 0xFF and mask 0x0F
    // becomes 0x123F.
    word = (word & ~mask) | (value & mask);
    std::memcpy(m + 4ull * index, &word, 4);
  }
}

void CpuReferenceRenderer::LocalCopy(const ps2gpu::GsLocalCopy& c) {
  // Empty copies are ignored, and so are those above 2097152 pixels; 1024x2048 is just allowed.
  if (c.w == 0 || c.h == 0 || static_cast<u64>(c.w) * c.h > 0x200000) return;
  gs::TransferRect r{};
  r.sbp = c.sbp, r.sbw = c.sbw, r.spsm = c.spsm, r.ssax = c.sx, r.ssay = c.sy;
  r.dbp = c.dbp, r.dbw = c.dbw, r.dpsm = c.dpsm, r.dsax = c.dx, r.dsay = c.dy;
  r.rrw = c.w, r.rrh = c.h;
  gs::LocalToLocal(mirror_->memory, r);
}

// ---- targets and depth buffers ----

CpuReferenceRenderer::Target& CpuReferenceRenderer::TargetFor(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) {
  // The size is not part of the key and counts at creation alone. A target that exists keeps its
  // first size, so callers must clip to t.width and t.height rather than to what they asked for.
  auto [it, made] = targets_.try_emplace(Key{fbp, fbw, psm});
  Target& t = it->second;
  if (made) {
    t.width = width;
    t.height = height;
    t.pixels.assign(static_cast<size_t>(width) * height, 0);  // transparent black
    // The number identifies the target to ReadImage and, in DrawGroup, as the source of a texture.
    t.image = next_image_++;
    t.version = Version();
  }
  return t;
}

CpuReferenceRenderer::Depth& CpuReferenceRenderer::DepthFor(u32 zbp, u32 width, u32 height) {
  // Unlike targets, depth buffers have their size in the key: another width or height at the same
  // zbp is a separate buffer, which starts at 0.
  auto [it, made] = depths_.try_emplace(Key{zbp, width, height});
  if (made) {
    it->second.width = width;
    it->second.height = height;
    it->second.z.assign(static_cast<size_t>(width) * height, 0);
  }
  return it->second;
}

bool CpuReferenceRenderer::HasTarget(u32 fbp, u32 fbw, u32 psm) const {
  return targets_.count(Key{fbp, fbw, psm}) != 0;
}

// Ends are exclusive and are clipped to the target. Loading counts as writing, so the target can
// be displayed afterwards.
void CpuReferenceRenderer::LoadTarget(Target& t, u32 fbp, u32 fbw, u32 psm, u32 first_row, u32 end_row,
                                      u32 first_col, u32 end_col) {
  const u32 layout = BufferPsm(psm);
  end_row = std::min(end_row, t.height);
  end_col = std::min(end_col, t.width);
  if (first_col < end_col) {
    for (u32 y = first_row; y < end_row; ++y) {
      u32* row = t.pixels.data() + static_cast<size_t>(y) * t.width;
      // fbp counts pages, and ReadRun takes blocks, 32 to a page. The raw pixels land in the
      // target's own row and are converted in place below.
      mirror_->memory.ReadRun(fbp * 32, fbw, first_col, y, layout, row + first_col, end_col - first_col);
      for (u32 x = first_col; x < end_col; ++x) row[x] = FromMemory(layout, row[x]);
    }
  }
  t.written = true;
  t.version = Version();
}

// Depth values need no conversion and zpsm is passed on as it is, whereas colours go through
// BufferPsm.
void CpuReferenceRenderer::LoadDepth(Depth& d, u32 zbp, u32 zbw, u32 zpsm, u32 first_row, u32 end_row) {
  end_row = std::min(end_row, d.height);
  for (u32 y = first_row; y < end_row; ++y) {
    mirror_->memory.ReadRun(zbp * 32, zbw, 0, y, zpsm, d.z.data() + static_cast<size_t>(y) * d.width, d.width);
  }
}

// False means that there is no such target. A rectangle that clips to nothing is still a success.
bool CpuReferenceRenderer::TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin,
                                          u32 x_begin) {
  auto it = targets_.find(Key{fbp, fbw, psm});
  if (it == targets_.end()) return false;
  const Target& t = it->second;
  const u32 layout = BufferPsm(psm);
  const u32 cols = std::min(x_end, t.width), last = std::min(y_end, t.height);
  if (last <= y_begin || cols <= x_begin) return true;
  // Converted in a separate row, so the target keeps its RGBA8 pixels, including bits a 16-bit
  // layout cannot hold.
  std::vector<u32> row(cols - x_begin);
  for (u32 y = y_begin; y < last; ++y) {
    const u32* from = t.pixels.data() + static_cast<size_t>(y) * t.width + x_begin;
    for (u32 x = 0; x < row.size(); ++x) row[x] = ToMemory(layout, from[x]);
    // The 24-bit formats keep bits 24-31 of memory (the memory's own rule for their writes).
    mirror_->memory.WriteRun(fbp * 32, fbw, x_begin, y, layout, row.data(), static_cast<u32>(row.size()));
  }
  return true;
}

void CpuReferenceRenderer::TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) {
  Target& t = TargetFor(fbp, fbw, psm, width, height);
  // Loads the target's own size, which can differ from the width and height given here if it
  // existed before.
  LoadTarget(t, fbp, fbw, psm, 0, t.height, 0, t.width);
}

void CpuReferenceRenderer::TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row,
                                                u32 row_count, u32 first_col, u32 end_col) {
  // A target made just now would be black outside the requested rows, so it is loaded whole.
  if (!HasTarget(fbp, fbw, psm)) {
    TargetFromMemory(fbp, fbw, psm, width, height);
    return;
  }
  Target& t = targets_[Key{fbp, fbw, psm}];
  if (first_row >= t.height) return;
  const u32 cols = std::min(t.width, end_col);
  // Limited by subtraction, so a huge row_count cannot overflow the sum passed to LoadTarget.
  const u32 rows = std::min(t.height - first_row, row_count);
  if (cols <= first_col) return;
  LoadTarget(t, fbp, fbw, psm, first_row, first_row + rows, first_col, cols);
}

void CpuReferenceRenderer::UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) {
  Target& t = TargetFor(fbp, fbw, psm, width, height);
  // A target that exists may have another size; the overlap is copied, while the source keeps its
  // own pitch of width.
  const u32 cw = std::min(t.width, width), ch = std::min(t.height, height);
  for (u32 y = 0; y < ch; ++y) {
    std::copy(pixels + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y) * width + cw,
              t.pixels.data() + static_cast<size_t>(y) * t.width);
  }
  t.written = true;
  t.version = Version();
}

// Returns false for an unknown buffer and true for an empty rectangle, as TargetToMemory does, but
// writes straight from the buffer because nothing is converted.
bool CpuReferenceRenderer::DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end,
                                         u32 y_begin, u32 x_begin) {
  auto it = depths_.find(Key{zbp, width, height});
  if (it == depths_.end()) return false;
  const Depth& d = it->second;
  const u32 last = std::min(y_end, d.height), cols = std::min(x_end, d.width);
  if (last <= y_begin || cols <= x_begin) return true;
  for (u32 y = y_begin; y < last; ++y) {
    mirror_->memory.WriteRun(zbp * 32, zbw, x_begin, y, zpsm, d.z.data() + static_cast<size_t>(y) * d.width + x_begin,
                             cols - x_begin);
  }
  return true;
}

void CpuReferenceRenderer::DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) {
  Depth& d = DepthFor(zbp, width, height);
  LoadDepth(d, zbp, zbw, zpsm, 0, d.height);
}

void CpuReferenceRenderer::DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                                               u32 row_count) {
  auto it = depths_.find(Key{zbp, width, height});
  // As with targets, a missing buffer is loaded whole and not just in the requested rows.
  if (it == depths_.end()) {
    DepthFromMemory(zbp, width, height, zbw, zpsm);
    return;
  }
  Depth& d = it->second;
  if (first_row >= d.height) return;
  LoadDepth(d, zbp, zbw, zpsm, first_row, first_row + std::min(d.height - first_row, row_count));
}

void CpuReferenceRenderer::UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) {
  Depth& d = DepthFor(zbp, width, height);
  // The size is in the key, so the buffer has exactly width * height values.
  std::copy(z, z + static_cast<size_t>(width) * height, d.z.begin());
}

bool CpuReferenceRenderer::ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) {
  auto it = depths_.find(Key{zbp, width, height});
  if (it == depths_.end()) return false;
  *out = it->second.z;
  return true;
}

bool CpuReferenceRenderer::DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width,
                                         u32* height) {
  auto it = targets_.find(Key{fbp, fbw, psm});
  // A target that exists but has not been loaded, uploaded or drawn to is not shown.
  if (it == targets_.end() || !it->second.written) return false;
  // Called before the image is handed out. The size reported below is scaled, while ReadImage
  // returns the native pixels.
  Kick();
  *image = it->second.image;
  *layout = 1;
  *width = it->second.width * scale_;
  *height = it->second.height * scale_;
  return true;
}

bool CpuReferenceRenderer::ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  auto it = targets_.find(Key{fbp, fbw, psm});
  if (it == targets_.end()) return false;
  *out = it->second.pixels;
  *width = it->second.width;
  *height = it->second.height;
  return true;
}

// Enlarges by repeating pixels: at scale 2, output pixel (5, 3) comes from (2, 1).
bool CpuReferenceRenderer::ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width,
                                          u32* height) {
  auto it = targets_.find(Key{fbp, fbw, psm});
  if (it == targets_.end()) return false;
  const Target& t = it->second;
  const u32 s = scale_, w = t.width * s, h = t.height * s;
  out->assign(static_cast<size_t>(w) * h, 0);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x)
      (*out)[static_cast<size_t>(y) * w + x] = t.pixels[static_cast<size_t>(y / s) * t.width + x / s];
  }
  *width = w;
  *height = h;
  return true;
}

// Searches by image number. A number is not found any more once a scale change has dropped its
// target.
bool CpuReferenceRenderer::ReadImage(u64 image, std::vector<u32>* out, u32* width, u32* height) const {
  for (const auto& [key, t] : targets_) {
    if (t.image != image) continue;
    *out = t.pixels;
    *width = t.width;
    *height = t.height;
    return true;
  }
  return false;
}

// ---- draws ----

void CpuReferenceRenderer::DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  ++draws_;
  DrawGroup(state, vertices, count);
}

void CpuReferenceRenderer::DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group,
                                           u64 groups) {
  // A run counts as groups draws, even when it is drawn in one call.
  draws_ += groups;
  // Groups of whole triangles can be joined. With 4 vertices a group, joining would mix leftovers
  // into the next group's triangles; drawn separately, each group drops its fourth vertex.
  if (per_group % 3 == 0) {
    DrawGroup(state, vertices, per_group * groups);  // the same triangles in the same order
    return;
  }
  for (u64 g = 0; g < groups; ++g) DrawGroup(state, vertices + g * per_group, per_group);
}

namespace {

// One GS primitive of a draw: a triangle, or a sprite rebuilt from its two triangles.
struct Primitive {
  // A sprite uses v[0] and v[1], two opposite corners; a triangle uses all three.
  bool sprite = false;
  bool uv = false;  // drawn as a UV-addressed (FST) primitive
  gs::Vertex v[3];
};

gs::Vertex ToGs(const GsVertex& g) {
  gs::Vertex v;
  v.x = g.x;
  v.y = g.y;
  v.z = g.z;
  // Red is the lowest byte of rgba and alpha the highest.
  v.r = static_cast<u8>(g.rgba), v.g = static_cast<u8>(g.rgba >> 8);
  v.b = static_cast<u8>(g.rgba >> 16), v.a = static_cast<u8>(g.rgba >> 24);
  v.s = g.s;
  v.t = g.t;
  v.q = g.q;
  v.fog = g.fog;
  return v;
}

// A UV-addressed primitive reaches the renderer as s = U / (16 * width) with q = 1: such
// vertices get their U and V back, so that the software GS draws them as it draws UV primitives.
bool AsUv(gs::Vertex* v, u32 count, u32 tex_w, u32 tex_h) {
  // With tex_w 256, s = 40 / 4096 gives U = 40, in sixteenths of a texel. One vertex that fails a
  // test rejects the primitive, and u and v are not written until all have passed.
  u32 u[3], w[3];
  for (u32 i = 0; i < count; ++i) {
    if (v[i].q != 1.0f) return false;
    const float fu = v[i].s * 16.0f * static_cast<float>(tex_w), fv = v[i].t * 16.0f * static_cast<float>(tex_h);
    // Written as a negated range so that NaN fails too. 16383 is the largest 14-bit value.
    if (!(fu >= 0.0f && fu <= 16383.0f && fv >= 0.0f && fv <= 16383.0f)) return false;
    u[i] = static_cast<u32>(fu);
    w[i] = static_cast<u32>(fv);
    // A fraction shows that s or t did not come from whole UV units.
    if (static_cast<float>(u[i]) != fu || static_cast<float>(w[i]) != fv) return false;
  }
  for (u32 i = 0; i < count; ++i) {
    v[i].u = u[i];
    v[i].v = w[i];
  }
  return true;
}

}  // namespace

// Draws by copying the touched rows of the target and depth buffer into the scratch memory,
// running the software GS there, and copying the result back. The texture goes at the top end and
// the rows below it, in several bands if they do not fit at once.
void CpuReferenceRenderer::DrawGroup(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  count -= count % 3;
  if (count == 0) return;
  // The target is created even if the draw turns out to touch no pixel.
  Target& target = TargetFor(state.fbp, state.fbw, state.psm, state.width, state.height);
  // The depth buffer follows the target's actual width and has at most 512 rows; max_y below keeps
  // a depth-tested draw inside them.
  Depth* depth = state.depth_test ? &DepthFor(state.zbp, target.width, std::min<u32>(target.height, 512)) : nullptr;
  const bool textured = state.textured != 0;
  // Size 0 stands for the full 2048.
  const u32 tex_w = state.tw != 0 ? std::min<u32>(state.tw, 2048) : 2048;
  const u32 tex_h = state.th != 0 ? std::min<u32>(state.th, 2048) : 2048;

  // ---- the primitives and the rectangle they can touch ----
  std::vector<Primitive> prims;
  prims.reserve(count / 3);
  double lo_x = 1e30, hi_x = -1e30, lo_y = 1e30, hi_y = -1e30;
  auto extend = [&](const gs::Vertex& v) {
    // A coordinate that is not finite gives no usable bound, so the rectangle opens fully and the
    // scissor and target size limit it.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      lo_x = lo_y = -1e30;
      hi_x = hi_y = 1e30;
      return;
    }
    lo_x = std::min<double>(lo_x, v.x), hi_x = std::max<double>(hi_x, v.x);
    lo_y = std::min<double>(lo_y, v.y), hi_y = std::max<double>(hi_y, v.y);
  };
  for (u64 i = 0; i < count;) {
    Primitive p;
    // Fewer than six vertices left are drawn as triangles even in a sprite draw.
    if (state.sprite && count - i >= 6) {
      // (x0,y0)(x1,y0)(x0,y1), (x1,y0)(x1,y1)(x0,y1): the first corner and the fifth vertex are
      // the sprite's two vertices.
      p.sprite = true;
      p.v[0] = ToGs(vertices[i]);
      p.v[1] = ToGs(vertices[i + 4]);
      p.uv = textured && AsUv(p.v, 2, tex_w, tex_h);
      extend(p.v[0]);
      extend(p.v[1]);
      i += 6;
    } else {
      for (u32 k = 0; k < 3; ++k) {
        p.v[k] = ToGs(vertices[i + k]);
        extend(p.v[k]);
      }
      p.uv = textured && AsUv(p.v, 3, tex_w, tex_h);
      i += 3;
    }
    prims.push_back(p);
  }
  // Clamped while still a double, since the 1e30 bounds do not fit an i64.
  auto clamp_to = [](double v, i64 lo, i64 hi) { return static_cast<i64>(std::clamp<double>(v, lo, hi)); };
  // These limits are inclusive, like the scissor.
  const i64 max_x = std::min<i64>({static_cast<i64>(state.scissor_x1), i64{target.width} - 1, 2047});
  i64 max_y = std::min<i64>({static_cast<i64>(state.scissor_y1), i64{target.height} - 1, 2047});
  if (depth != nullptr) max_y = std::min<i64>(max_y, i64{depth->height} - 1);
  // The rectangle is one pixel wider on each side than the rounded bounds: hi_x = 100.2 gives 102.
  const i64 x0 = std::max<i64>(clamp_to(std::floor(lo_x) - 1, -1, 4096), state.scissor_x0);
  const i64 x1 = std::min<i64>(clamp_to(std::ceil(hi_x) + 1, -1, 4096), max_x);
  const i64 y0 = std::max<i64>(clamp_to(std::floor(lo_y) - 1, -1, 4096), state.scissor_y0);
  const i64 y1 = std::min<i64>(clamp_to(std::ceil(hi_y) + 1, -1, 4096), max_y);
  if (x0 > x1 || y0 > y1) return;

  gs::Gs& g = *scratch_;
  gs::Context& c = g.contexts[0];
  // Starts from a clean context, so no register of the previous draw remains; the |= on the mip
  // registers below depends on it.
  c = gs::Context{};
  g.texa = state.ta0 | static_cast<u64>(state.aem & 1) << 15 | static_cast<u64>(state.ta1 & 0xFF) << 32;
  g.fogcol = state.fogcol & 0xFFFFFF;
  g.pabe = state.pabe & 1;
  g.colclamp = 1;
  g.dthe = 0;
  g.prmodecont = 1;

  // ---- the texture, at the top of the scratch memory ----
  u32 free_end = kBlocks;
  u32 tex_psm = gs::kPsmCt32;
  if (textured) {
    // The level-0 picture the draw samples (RGBA8), and the stacked levels of a decoded texture.
    const std::vector<u32>* image = nullptr;
    // If no source is found, image stays null and the texture is filled with zeros.
    u32 iw = 0, ih = 0;
    const Texture* decoded = nullptr;
    std::vector<u32> replaced;
    u64 source = 0, version = 0;
    if (state.from_target) {
      auto it = targets_.find(Key{state.source_fbp, state.source_fbw, state.source_psm});
      if (it != targets_.end()) {
        image = &it->second.pixels, iw = it->second.width, ih = it->second.height;
        // Bit 63 keeps a target's image number apart from a texture handle of the same value.
        source = it->second.image | 1ull << 63, version = it->second.version;
      }
    } else {
      auto it = textures_.find(state.texture);
      if (it != textures_.end()) {
        const Texture& t = it->second;
        source = state.texture, version = t.version;
        auto r = t.replacement != 0 ? replacements_.find(t.replacement) : replacements_.end();
        // A replacement in another format, or with too little data for its size, is passed over
        // and the texture's own texels are used.
        if (r != replacements_.end() && r->second.format == 0 &&
            r->second.data.size() >= 4ull * r->second.width * r->second.height) {
          // A replacement picture at the texture's size, by nearest texel.
          replaced.resize(static_cast<size_t>(tex_w) * tex_h);
          const u32* p = reinterpret_cast<const u32*>(r->second.data.data());
          // With 64 texture columns and 256 in the replacement, u = 5 reads column 20.
          for (u32 v = 0; v < tex_h; ++v) {
            for (u32 u = 0; u < tex_w; ++u) {
              replaced[static_cast<size_t>(v) * tex_w + u] =
                  p[static_cast<size_t>(v * r->second.height / tex_h) * r->second.width + u * r->second.width / tex_w];
            }
          }
          image = &replaced, iw = tex_w, ih = tex_h;
        } else {
          // Takes th rather than the full height, so that the rows are those of level 0; the other
          // levels are placed through decoded.
          image = &t.texels, iw = t.width, ih = t.th;
          decoded = &t;
        }
      }
    }
    // How the shader reads texels, as a GS format whose texel rule is the same: 16-bit texels
    // with their alpha bit and TEXA, 24-bit ones with TEXA, an index in the alpha byte. That is
    // for a source target only: a texture's texels are decoded already (TEXA and CLUT applied),
    // whatever the draw's tex_format says of its GS format.
    const u32 format = state.from_target ? state.tex_format : 3;
    const bool sixteen = format == 2;
    // The 24-bit and alpha-index formats share the addresses of 32-bit pixels, so the texels are
    // written as 32-bit words and read under this code.
    tex_psm = format == 1 ? gs::kPsmCt24 : sixteen ? gs::kPsmCt16 : format == 4 ? gs::kPsmT8H : gs::kPsmCt32;
    const u32 page_height = sixteen ? 64 : 32;
    // Columns and rows the wrap modes can name; past the picture they repeat its edge.
    auto reach = [](u32 mode, u32 size, u32 lo, u32 hi) -> u32 {
      // Region clamp can reach the larger bound. Region repeat combines mask and offset: 31 with
      // 64 reaches column 95, so 96 columns are needed.
      if (mode == 2) return std::min<u32>(std::max(lo, hi) + 1, 2048);
      if (mode == 3) return ((lo | hi) & 0x7FF) + 1;
      return size;
    };
    const u32 bw = std::max<u32>(reach(state.wms, tex_w, state.minu, state.maxu), 1);
    const u32 bh = std::max<u32>(reach(state.wmt, tex_h, state.minv, state.maxv), 1);
    // mxl has to stay within 0-6, the indexes of level_blocks, bases and widths.
    const u32 mxl = state.mip != 0 ? (state.mip >> 2) & 7 : 0;
    u32 blocks = PagesFor(bw, bh, page_height);
    u32 level_blocks[7] = {};
    for (u32 l = 1; l <= mxl; ++l) {
      level_blocks[l] = PagesFor(std::max<u32>(tex_w >> l, 1), std::max<u32>(tex_h >> l, 1), page_height);
      blocks += level_blocks[l];
    }
    // Keeps at least 1024 blocks for the frame and depth rows.
    if (blocks + 1024 > kBlocks) Fail("a %ux%u texture leaves no room to draw in the scratch memory", bw, bh);
    free_end = kBlocks - blocks;
    const u32 tbw = (bw + 63) / 64;
    u32 bases[7] = {free_end}, widths[7] = {tbw};
    // Level 1 follows level 0 directly. The step adds the current level's blocks before l moves
    // on; the other order would add the next level's.
    for (u32 l = 1, at = free_end + PagesFor(bw, bh, page_height); l <= mxl; at += level_blocks[l], ++l) {
      bases[l] = at;
      widths[l] = (std::max<u32>(tex_w >> l, 1) + 63) / 64;
    }
    // Describes the layout about to be used. A difference in source, version, format, size, levels
    // or base brings a fresh copy, as does a scaled replacement, which carries no version of its
    // own here.
    const Placed wanted{source, version, tex_psm, bw, bh, mxl, free_end};
    const bool same = image != nullptr && replaced.empty() && wanted.source == placed_.source &&
                      wanted.version == placed_.version && wanted.format == placed_.format &&
                      wanted.width == placed_.width && wanted.height == placed_.height &&
                      wanted.levels == placed_.levels && wanted.base == placed_.base;
    if (!same) {
      placed_ = image != nullptr && replaced.empty() ? wanted : Placed{};
      std::vector<u32> row;
      // Fills w x h texels from a pw x ph picture whose rows are pitch apart, repeating the last
      // column and row: a picture 64 wide placed 96 wide has column 63 in columns 64-95. Without a
      // picture it writes zeros.
      auto place = [&](u32 base, u32 width, const u32* pixels, u32 pw, u32 ph, u32 pitch, u32 w, u32 h) {
        row.resize(w);
        for (u32 y = 0; y < h; ++y) {
          for (u32 x = 0; x < w; ++x) {
            const u32 texel = pixels != nullptr && pw != 0 && ph != 0
                                  ? pixels[static_cast<size_t>(std::min(y, ph - 1)) * pitch + std::min(x, pw - 1)]
                                  : 0;
            row[x] = sixteen ? To16(texel) : texel;
          }
          g.memory.WriteRun(base, width, 0, y, sixteen ? gs::kPsmCt16 : gs::kPsmCt32, row.data(), w);
        }
      };
      place(bases[0], tbw, image != nullptr ? image->data() : nullptr, iw, ih, iw, bw, bh);
      // The stacked levels begin right below level 0's ih rows.
      u32 level_row = ih;
      for (u32 l = 1; l <= mxl; ++l) {
        const u32 w = std::max<u32>(tex_w >> l, 1), h = std::max<u32>(tex_h >> l, 1);
        // Levels that the draw may use but the texture does not have are filled with zeros.
        const bool have = decoded != nullptr && l < decoded->levels;
        const u32 lh = have ? std::max<u32>(decoded->th >> l, 1) : 0;
        place(bases[l], widths[l],
              have ? decoded->texels.data() + static_cast<size_t>(level_row) * decoded->width : nullptr,
              have ? std::max<u32>(decoded->width >> l, 1) : 0, lh, have ? decoded->width : 0, w, h);
        level_row += lh;
      }
    }
    // The size fields hold powers of two up to 1024, so the logarithm is rounded up and capped;
    // the exact size goes into the setup after Prepare.
    c.tex0 = bases[0] | static_cast<u64>(tbw) << 14 | static_cast<u64>(tex_psm) << 20 |
             static_cast<u64>(std::min<u32>(Log2(tex_w), 10)) << 26 |
             static_cast<u64>(std::min<u32>(Log2(tex_h), 10)) << 30 | static_cast<u64>(state.tcc & 1) << 34 |
             static_cast<u64>(state.tfx & 3) << 35;
    c.clamp = (state.wms & 3) | (state.wmt & 3) << 2;
    if (state.mip != 0) {
      const u64 m = state.mip;
      // Moves the packed mip fields to their places in TEX1, for instance the highest level from
      // bits 2-4 to bits 2-4 and K from bits 16-27 to bits 32-43.
      c.tex1 = ((m >> 9) & 1) | ((m >> 2) & 7) << 2 | ((m >> 8) & 1) << 5 | ((m >> 5) & 7) << 6 |
               ((m >> 10) & 3) << 19 | ((m >> 16) & 0xFFF) << 32;
      // A level takes 20 bits, 14 of base and 6 of width; levels 1-3 go into the first register
      // and 4-6 into the second.
      for (u32 l = 1; l <= 3; ++l) c.miptbp1 |= (bases[l] | static_cast<u64>(widths[l]) << 14) << (20 * (l - 1));
      for (u32 l = 4; l <= 6; ++l) c.miptbp2 |= (bases[l] | static_cast<u64>(widths[l]) << 14) << (20 * (l - 4));
    } else {
      c.tex1 = state.bilinear ? (1u << 5 | 1u << 6) : 0;  // MMAG and MMIN linear, K 0
    }
    auto clut = std::make_shared<gs::ClutTable>();
    // A copy, so later changes to clut_ do not reach this table.
    std::copy(clut_.begin(), clut_.end(), clut->begin());
    g.clut_buffer = clut;
  }

  // ---- the frame and depth rows, in bands below the texture ----
  const u32 frame_psm = Is16(state.psm) ? gs::kPsmCt16 : Is24(state.psm) ? gs::kPsmCt24 : gs::kPsmCt32;
  const u32 frame_page = Is16(state.psm) ? 64 : 32;
  // Counted from column 0, not from x0, so pixels keep their x coordinates: x1 = 639 needs 10
  // pages.
  const u32 pages_across = static_cast<u32>(x1 / 64 + 1);
  const u32 row_blocks = pages_across * gs::kPageBlocks;
  // Blocks for 64 rows, a height that is whole pages in both layouts: one page row of a 16-bit
  // frame or two of a 32-bit one, plus two of depth.
  const u32 per64 = (64 / frame_page) * row_blocks + (depth != nullptr ? 2 * row_blocks : 0);
  // Rows per pass, in steps of 64. With free_end 14000, 10 pages across, a 32-bit frame and depth,
  // per64 is 1280 and the band is 640 rows.
  const u32 band = free_end / per64 * 64;
  // The 1024 blocks kept free above may be too few for a wide target: 32 pages across need 4096
  // for 64 rows with depth.
  if (band == 0)
    Fail("a target %u pages across leaves no room to draw in the scratch memory beside %u blocks of texture",
         pages_across, kBlocks - free_end);
  // Depth rows begin where the frame rows of a full band end.
  const u32 frame_band = band / frame_page * row_blocks;
  const u64 prim_bits = static_cast<u64>(state.gouraud & 1) << 3 | static_cast<u64>(textured) << 4 |
                        static_cast<u64>(state.fog & 1) << 5 | static_cast<u64>(state.blend & 1) << 6;
  c.alpha = (state.blend_a & 3) | (state.blend_b & 3) << 2 | (state.blend_c & 3) << 4 | (state.blend_d & 3) << 6 |
            static_cast<u64>(state.fix & 0xFF) << 32;
  c.test = (state.alpha_test & 1) | (state.atst & 7) << 1 | (state.aref & 0xFF) << 4 | (state.afail & 3) << 12 |
           (state.date & 1) << 14 | (state.datm & 1) << 15 | static_cast<u64>(depth != nullptr) << 16 |
           (state.ztst & 3) << 17;
  // The attribute bits must be in PRIM before Prepare; the type and the UV bit are set for each
  // primitive later.
  g.prim = 3 | prim_bits;

  std::vector<u32> in, out;
  const u32 cols = static_cast<u32>(x1 - x0 + 1);
  // Rounded down to a multiple of 64 and stepped by one, so a band begins on a page boundary in
  // both layouts: y0 = 100 starts at 64.
  for (i64 band_top = y0 & ~i64{63}; band_top <= y1; band_top += band) {
    const u32 top = static_cast<u32>(std::max<i64>(y0, band_top));
    const u32 bottom = static_cast<u32>(std::min<i64>(y1, band_top + band - 1));
    const u32 shift = static_cast<u32>(band_top);
    // Moves the base back by the rows above the band, modulo the memory size, so that row y keeps
    // its own coordinate and the vertices need no shift. At band_top 640 with 320 blocks a page
    // row, the base lies 6400 blocks before the end, and row 640 lands on block 0.
    const u32 frame_base = (kBlocks - (shift / frame_page) * row_blocks % kBlocks) % kBlocks;
    // The same shift for depth, always with 32-row pages, placing the band's first row at
    // frame_band.
    const u32 depth_base = (frame_band + kBlocks - (shift / 32) * row_blocks % kBlocks) % kBlocks;
    c.frame = frame_base / 32 | static_cast<u64>(pages_across) << 16 | static_cast<u64>(frame_psm) << 24 |
              static_cast<u64>(state.fbmsk) << 32;
    // Bit 32 masks depth writes.
    c.zbuf = depth_base / 32 | static_cast<u64>(state.depth_write ? 0 : 1) << 32;
    // Keeps the draw to the rectangle copied in below; pixels outside it would not be copied back.
    c.scissor = static_cast<u64>(x0) | static_cast<u64>(x1) << 16 | static_cast<u64>(top) << 32 |
                static_cast<u64>(bottom) << 48;
    // The rows in, as memory holds them.
    in.resize(cols);
    // The old pixels and depths are needed for blending, the frame mask and the alpha and depth
    // tests, and by the copy back, which compares against them.
    for (u32 y = top; y <= bottom; ++y) {
      const u32* row = target.pixels.data() + static_cast<size_t>(y) * target.width + x0;
      for (u32 x = 0; x < cols; ++x) in[x] = ToMemory(frame_psm, row[x]);
      g.memory.WriteRun(frame_base, pages_across, static_cast<u32>(x0), y, frame_psm, in.data(), cols);
      if (depth != nullptr) {
        g.memory.WriteRun(depth_base, pages_across, static_cast<u32>(x0), y, gs::kPsmZ32,
                          depth->z.data() + static_cast<size_t>(y) * depth->width + x0, cols);
      }
    }
    // Frame, depth and scissor registers differ from band to band, so the setup is prepared for
    // each one.
    g.Prepare();
    gs::Gs::Setup& s = *g.setup;
    if (textured) {
      // Overrides what Prepare took from TEX0 and CLAMP, whose fields cannot hold sizes such as
      // 640 or 2048. Must come after Prepare.
      s.width = tex_w, s.height = tex_h;
      s.width_mask = tex_w - 1, s.height_mask = tex_h - 1;
      s.minu = state.minu, s.maxu = state.maxu, s.minv = state.minv, s.maxv = state.maxv;
    }
    for (const Primitive& p : prims) {
      // 6 is a sprite and 3 a triangle; bit 8 selects UV coordinates over s, t and q.
      s.prim = (p.sprite ? 6 : 3) | prim_bits | static_cast<u64>(p.uv) << 8;
      const u32 n = p.sprite ? 2 : 3;
      // Queued in the order of the draw, which overlapping and blended primitives depend on.
      std::copy(p.v, p.v + n, g.vertices);
      g.vertex_count = n;
      g.QueueJob();
    }
    // The queued work must be finished before its pixels are read.
    g.FinishJobs();
    // The changed pixels out.
    out.resize(cols);
    for (u32 y = top; y <= bottom; ++y) {
      u32* row = target.pixels.data() + static_cast<size_t>(y) * target.width + x0;
      g.memory.ReadRun(frame_base, pages_across, static_cast<u32>(x0), y, frame_psm, out.data(), cols);
      for (u32 x = 0; x < cols; ++x) {
        // Unchanged pixels keep their RGBA8 value. In a 16-bit target a red of 255 would otherwise
        // return as 248 without being drawn to, and a 24-bit one would lose its alpha.
        if (out[x] != (ToMemory(frame_psm, row[x]) & (frame_psm == gs::kPsmCt24 ? 0xFFFFFFu : ~0u))) {
          row[x] = FromMemory(frame_psm, out[x]);
        }
      }
      // Depth is 32-bit on both sides, so the rows come back whole without loss.
      if (depth != nullptr) {
        g.memory.ReadRun(depth_base, pages_across, static_cast<u32>(x0), y, gs::kPsmZ32,
                         depth->z.data() + static_cast<size_t>(y) * depth->width + x0, cols);
      }
    }
  }
  // The last setup holds sizes and a primitive type put in by hand, so it must not be reused.
  g.setup_stale = true;
  target.written = true;
  // Makes a later draw that samples this target copy it to the scratch memory again.
  target.version = Version();
}

}  // namespace zo2zori::testing

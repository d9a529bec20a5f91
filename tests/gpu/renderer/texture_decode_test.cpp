// Texture decode and the CLUT on the driver against the software GS: every texture format with
// TEXA and AEM, wrap modes and CLUTs loaded from memory in 32 and 16 bits, on the direct path and
// the buffer path; stacked GS levels with a request's own CLUT; generated levels; CLUT loads and
// CLUT rows into the CLUT buffer; a texture a pending deferred pass samples gets a new image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "host/gs/gs.h"
#include "host/gs/gs_memory.h"
#include "tests/gpu/renderer/memory_kit.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gs/draw_kit.h"

namespace ps2gpu {
namespace {

namespace gs = zo2zori::gs;
using zo2zori::testing::draw_kit::G;
using zo2zori::testing::draw_kit::Regs;

class TextureDecodeTest : public testing::RendererTest {
 protected:
  // The same bytes in the software GS's memory and in the mirror.
  void SameMemory(u64 seed) {
    const std::vector<u8> bytes = testing::RandomBytes(seed, gs::kMemoryBytes);
    std::memcpy(G().memory.Data(), bytes.data(), gs::kMemoryBytes);
    R().MemoryWrite(0, gs::kBlocks, bytes.data());
  }
};

bool Indexed(u32 psm) {
  return psm == gs::kPsmT8 || psm == gs::kPsmT4 || psm == gs::kPsmT8H || psm == gs::kPsmT4HL || psm == gs::kPsmT4HH;
}

TEST_F(TextureDecodeTest, EveryTextureFormatDecodesAsTheSoftwareGsDecodesIt) {
  VulkanGsRenderer& r = R();
  SameMemory(25);
  const u32 kFormats[] = {gs::kPsmCt32, gs::kPsmCt24, gs::kPsmCt16, gs::kPsmCt16S, gs::kPsmT8,
                          gs::kPsmT4,   gs::kPsmT8H,  gs::kPsmT4HL, gs::kPsmT4HH,  gs::kPsmZ32,
                          gs::kPsmZ24,  gs::kPsmZ16,  gs::kPsmZ16S};
  // TEXA with AEM off and on, alphas both sides of 0x80; CLUTs in 32 and 16 bits; plain repeat,
  // and region repeat on u with region clamp on v.
  const u64 kTexa[] = {0x0000008000000040ull, 0x000000FF00008020ull};
  const u32 kCpsm[] = {gs::kPsmCt32, gs::kPsmCt16, gs::kPsmCt16S};
  const u64 kClamp[] = {0, 3 | 2ull << 2 | 0x0Full << 4 | 0x30ull << 14 | 2ull << 24 | 9ull << 34};
  const VkPipeline direct = r.decode_image_pipeline;
  int cases = 0;
  for (bool buffer_path : {false, true}) {
    // Without the decode-into-images pipeline, textures have no storage usage: the buffer path.
    r.decode_image_pipeline = buffer_path ? VK_NULL_HANDLE : direct;
    for (u32 psm : kFormats) {
      for (u64 texa : kTexa) {
        for (u64 clamp : kClamp) {
          const u32 cpsm = kCpsm[cases % 3];
          const u32 csa = (cases * 7) % 32;
          const u32 tbp = 0x1000 + 32 * (cases % 5), tbw = 1 + cases % 3, cbp = 0x3000 + 8 * (cases % 4);
          const u64 tex0 = tbp | u64{tbw} << 14 | u64{psm} << 20 | 6ull << 26 | 5ull << 30 | u64{cbp} << 37 |
                           u64{cpsm} << 51 | u64{csa} << 56 | 1ull << 61;
          Regs({{0x3B, texa}, {0x08, clamp}, {0x06, tex0}});  // TEX0 with CLD 1 loads the CLUT
          std::vector<u32> expected;
          u32 w = 0, h = 0;
          G().setup_stale = true;
          G().DecodeTexture(&expected, &w, &h);
          if (Indexed(psm)) {
            GsClutLoad load;
            load.cbp = cbp, load.cpsm = cpsm, load.csa = csa;
            load.eight_bit = psm == gs::kPsmT8 || psm == gs::kPsmT8H;
            load.texa_lo = static_cast<u32>(texa) & 0x80FF, load.ta1 = static_cast<u32>(texa >> 32) & 0xFF;
            r.ClutFromMemory(load);
          }
          GsTextureDecode d;
          d.tbp = tbp, d.tbw = tbw, d.psm = psm, d.tw = 64, d.th = 32;
          d.wms = clamp & 3, d.wmt = (clamp >> 2) & 3;
          d.minu = (clamp >> 4) & 0x3FF, d.maxu = (clamp >> 14) & 0x3FF;
          d.minv = (clamp >> 24) & 0x3FF, d.maxv = (clamp >> 34) & 0x3FF;
          d.texa_lo = static_cast<u32>(texa) & 0x80FF, d.ta1 = static_cast<u32>(texa >> 32) & 0xFF, d.csa = csa;
          r.TextureFromMemory(7 + buffer_path, d);
          std::vector<u32> got;
          u32 gw = 0, gh = 0;
          ASSERT_TRUE(r.ReadTexture(7 + buffer_path, &got, &gw, &gh));
          ASSERT_EQ(gw, w);
          ASSERT_EQ(gh, h);
          const testing::PixelDiff diff = testing::ComparePixels(got, expected);
          EXPECT_EQ(diff.mismatched, 0u) << "psm " << psm << " texa " << std::hex << texa << " clamp " << clamp
                                         << (buffer_path ? " (buffer path)" : "") << " first at " << std::dec
                                         << diff.first;
          ++cases;
        }
      }
    }
  }
  r.decode_image_pipeline = direct;
}

TEST_F(TextureDecodeTest, GsLevelsStackBelowLevelZeroAndARequestsClutLoadsFirst) {
  VulkanGsRenderer& r = R();
  SameMemory(3);
  // Three levels of a 64 x 32 PSMT8 texture, each decoded by the software GS as a texture of its own.
  const u32 bases[3] = {0x800, 0x900, 0x980}, widths[3] = {2, 1, 1};
  std::vector<u32> clut = testing::RandomWords(9, 256);
  std::vector<u32> expected;
  for (u32 l = 0; l < 3; ++l) {
    Regs({{0x06, bases[l] | u64{widths[l]} << 14 | u64{gs::kPsmT8} << 20 | u64{6 - l} << 26 | u64{5 - l} << 30}});
    std::memcpy(G().clut_buffer->data(), clut.data(), 1024);
    std::vector<u32> level;
    u32 w = 0, h = 0;
    G().setup_stale = true;
    G().DecodeTexture(&level, &w, &h);
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < 64; ++x) expected.push_back(x < w ? level[y * w + x] : 0);
    }
  }
  GsTextureDecode d;
  d.tbp = bases[0], d.tbw = widths[0], d.psm = gs::kPsmT8, d.tw = 64, d.th = 32, d.levels = 3;
  d.level_tbp[1] = bases[1], d.level_tbp[2] = bases[2], d.level_tbw[1] = widths[1], d.level_tbw[2] = widths[2];
  d.gen_levels = 5;  // ignored: the GS's own levels are decoded
  d.clut = clut.data();
  std::vector<u32> got;
  u32 w = 0, h = 0;
  for (bool buffer_path : {false, true}) {
    const VkPipeline direct = r.decode_image_pipeline;
    if (buffer_path) r.decode_image_pipeline = VK_NULL_HANDLE;
    r.TextureFromMemory(1 + buffer_path, d);
    r.decode_image_pipeline = direct;
    ASSERT_TRUE(r.ReadTexture(1 + buffer_path, &got, &w, &h));
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u + 16u + 8u);
    // Columns right of a smaller level are not part of it.
    for (u32 y = 32; y < 56; ++y) {
      for (u32 x = y < 48 ? 32 : 16; x < 64; ++x) got[y * 64 + x] = 0;
    }
    EXPECT_EQ(got, expected) << (buffer_path ? "buffer path" : "direct path");
  }
  // Levels 9 decode 7; levels 0 one.
  d.levels = 9, d.clut = nullptr;
  r.TextureFromMemory(3, d);
  ASSERT_TRUE(r.ReadTexture(3, &got, &w, &h));
  EXPECT_EQ(h, 32u + 16u + 8u + 4u + 2u + 1u + 1u);
  d.levels = 0, d.gen_levels = 1;
  r.TextureFromMemory(3, d);
  ASSERT_TRUE(r.ReadTexture(3, &got, &w, &h));
  EXPECT_EQ(h, 32u);
}

TEST_F(TextureDecodeTest, GeneratedLevelsAverageByAlphaBelowLevelZero) {
  VulkanGsRenderer& r = R();
  ASSERT_NE(r.mipgen_pipeline, VK_NULL_HANDLE);
  SameMemory(11);
  GsTextureDecode d;
  d.tbp = 0x400, d.tbw = 1, d.psm = gs::kPsmCt32, d.tw = 64, d.th = 32, d.gen_levels = 3;
  r.TextureFromMemory(5, d);
  std::vector<u32> got;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTexture(5, &got, &w, &h));
  ASSERT_EQ(w, 64u);
  ASSERT_EQ(h, 56u);
  // Level 0 as memory holds it; level 1 (rows 32-47) and 2 (rows 48-55) from the level above.
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 64; ++x) ASSERT_EQ(got[y * 64 + x], G().memory.Read(0x400, 1, x, y, 0)) << x << "," << y;
  }
  const auto level = [&](u32 src_row, u32 dst_row, u32 lw, u32 lh) {
    for (u32 y = 0; y < lh; ++y) {
      for (u32 x = 0; x < lw; ++x) {
        const auto at = [&](u32 dx, u32 dy) { return got[(src_row + 2 * y + dy) * 64 + 2 * x + dx]; };
        const u32 box[4] = {at(0, 0), at(1, 0), at(0, 1), at(1, 1)};
        ASSERT_EQ(got[(dst_row + y) * 64 + x], testing::AlphaWeightedBox(box))
            << "row " << dst_row + y << " column " << x;
      }
    }
  };
  level(0, 32, 32, 16);
  level(32, 48, 16, 8);
}

TEST_F(TextureDecodeTest, ClutLoadsAndRowsFillTheirEntriesOnly) {
  VulkanGsRenderer& r = R();
  SameMemory(12);
  const std::vector<u32> fill(256, 0xDEADBEEF);
  r.ClutRows(fill.data(), 0xFFFF);
  // A 4-bit PSMCT32 CLUT with CSA 3: entries 48-63 only, read as an 8 x 2 picture.
  GsClutLoad load;
  load.cbp = 0x3000, load.cpsm = gs::kPsmCt32, load.csa = 3, load.eight_bit = 0;
  r.ClutFromMemory(load);
  std::vector<u32> want = fill;
  for (u32 i = 0; i < 16; ++i) want[48 + i] = G().memory.Read(0x3000, 1, i % 8, i / 8, 0);
  EXPECT_EQ(testing::ReadDeviceBuffer(r, r.clut_buffer, 256), want);
  // An 8-bit load fills all 256 and ignores CSA: entry 8 from pixel (0, 1), entry 16 from (8, 0).
  load.eight_bit = 1;
  r.ClutFromMemory(load);
  const std::vector<u32> eight = testing::ReadDeviceBuffer(r, r.clut_buffer, 256);
  EXPECT_EQ(eight[8], G().memory.Read(0x3000, 1, 0, 1, 0));
  EXPECT_EQ(eight[16], G().memory.Read(0x3000, 1, 8, 0, 0));
  // Rows 0-1 and 3 of a mask 0b1011; a mask without bits 0-15 does nothing.
  const std::vector<u32> rows = testing::RandomWords(13, 256);
  r.ClutRows(rows.data(), 0xB);
  r.ClutRows(fill.data(), 0xF0000);
  want = eight;
  for (u32 i : {0u, 1u, 3u}) std::copy(rows.begin() + 16 * i, rows.begin() + 16 * i + 16, want.begin() + 16 * i);
  EXPECT_EQ(testing::ReadDeviceBuffer(r, r.clut_buffer, 256), want);
}

TEST_F(TextureDecodeTest, UnderADeferredPassASampledTextureGetsANewImageAndAnOwnClutEndsThePass) {
  VulkanGsRenderer& r = R();
  r.defer_passes = true;
  const std::vector<u32> before(64, 0xFF2040C0u), after(64, 0xFF00FF00u);
  r.UploadTexture(1, before.data(), 8, 8);
  r.MemoryWrite(0x800, 0x801, reinterpret_cast<const u8*>(after.data()));
  GsDrawState s = testing::TargetState(0, 1);
  s.textured = 1, s.texture = 1, s.tw = 8, s.th = 8, s.tfx = 1;
  const std::vector<GsVertex> sprite = testing::SpriteVertices(0, 0, 8, 8, 0x80808080u, 0, 0, 1, 1);
  r.DrawTriangles(s, sprite.data(), sprite.size());
  r.Flush();
  ASSERT_NE(r.secondary, VK_NULL_HANDLE) << "no deferred pass pending";
  const VkImage old = r.textures.at(1).image.image;
  const u64 renamed = g_renamed.load(), beside = g_beside.load();
  GsTextureDecode d;
  d.tbp = 0x800, d.tbw = 1, d.psm = gs::kPsmCt32, d.tw = 8, d.th = 8;
  r.TextureFromMemory(1, d);
  EXPECT_EQ(g_renamed.load() - renamed, 1u);
  EXPECT_NE(r.textures.at(1).image.image, old);
  // Its new image, and another texture the pass does not sample, are decoded beside the pass,
  // which stays open.
  r.TextureFromMemory(2, d);
  EXPECT_EQ(g_beside.load() - beside, 2u);
  EXPECT_NE(r.secondary, VK_NULL_HANDLE);
  // A request with a CLUT of its own ends the pass first.
  const std::vector<u32> clut(256, 0);
  d.clut = clut.data();
  r.TextureFromMemory(3, d);
  EXPECT_EQ(r.secondary, VK_NULL_HANDLE);
  // The pass drew the old texels; the texture holds the new ones.
  std::vector<u32> got;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTarget(0, 1, 0, &got, &w, &h));
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x) EXPECT_EQ(got[y * w + x], before[0]) << x << "," << y;
  }
  ASSERT_TRUE(r.ReadTexture(1, &got, &w, &h));
  EXPECT_EQ(got, after);
}

}  // namespace
}  // namespace ps2gpu

// Channel shuffles and local copies on the driver against the software GS: shuffle strips drawn by
// the software rasteriser (a sprite into a 16-bit view of the colour target, textured from a
// 16-bit view of the depth buffer) against the renderer's one compute pass on its images, with
// the strip merging, frame masks, TEXA and FBA; local copies in every transfer format against the
// software LocalToLocal, overlapping, wrapping at 2048, and the staging buffer's limit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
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
using zo2zori::testing::draw_kit::Frame;
using zo2zori::testing::draw_kit::G;
using zo2zori::testing::draw_kit::MemoryHash;
using zo2zori::testing::draw_kit::Prim;
using zo2zori::testing::draw_kit::Regs;
using zo2zori::testing::draw_kit::Rgba;
using zo2zori::testing::draw_kit::Scissor;
using zo2zori::testing::draw_kit::Tex0;
using zo2zori::testing::draw_kit::Xyz;

// The fixture's buffers: a 512 x 256 PSMCT32 target at page 0 and a 512 x 256 PSMZ32 depth buffer
// at page 64, both 8 pages wide.
constexpr u32 kFbw = 8, kWidth = 512, kHeight = 256, kZbp = 64;

class ShuffleTest : public testing::RendererTest {
 protected:
  // Random memory in both, the depth buffer's words exact in the float depth encoding (below
  // 2^24, or in the top range), some with a zero low 15 bits; the target and depth buffer loaded
  // from it.
  void SetUp() override {
    testing::RendererTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::vector<u8> bytes = testing::RandomBytes(41, gs::kMemoryBytes);
    std::memcpy(G().memory.Data(), bytes.data(), gs::kMemoryBytes);
    std::mt19937 rng(5);
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        u32 z = rng() % 2 ? rng() & 0xFFFFFF : 0xFF800000u | (rng() & 0x7FFFFF);
        if (rng() % 8 == 0) z &= 0xFFFF8000u;
        G().memory.Write(kZbp * 32, kFbw, x, y, gs::kPsmZ32, z);
      }
    }
    R().MemoryWrite(0, gs::kBlocks, G().memory.Data());
    R().TargetFromMemory(0, kFbw, 0, kWidth, kHeight);
    R().DepthFromMemory(kZbp, kWidth, kHeight, kFbw, gs::kPsmZ32);
  }

  // The software GS draws the strip as the game does: FRAME the 16-bit view, TEX0 the 16-bit view
  // of the depth buffer, decal, one texel a pixel from (qx0 + du, qy0 + dv).
  static void DrawStrip(const GsShuffle& s, u32 fbmsk, u64 texa, u32 fba) {
    Regs({{0x4C, Frame(s.view_fbp, s.dst_fbw, s.dst_view, fbmsk)},
          {0x40, Scissor(0, 2047, 0, 2047)},
          {0x18, 0},
          {0x47, 0},
          {0x4E, kZbp | u64{0x30} << 24 | 1ull << 32},
          {0x3B, texa},
          {0x4A, fba},
          {0x14, 0},
          {0x08, 0},
          {0x06, Tex0(s.src_bp, s.src_bw, s.src_view, 10, 10, 1, 1)}});
    const auto uv = [](i32 u, i32 v) { return u64(u * 16 + 8) | u64(v * 16 + 8) << 16; };
    Regs({{0x00, Prim(6, false, true, false, false, true)},
          {0x01, Rgba(128, 128, 128, 128)},
          {0x03, uv(s.qx0 + s.du, s.qy0 + s.dv)},
          {0x05, Xyz(static_cast<float>(s.qx0), static_cast<float>(s.qy0))},
          {0x03, uv(s.qx1 + s.du, s.qy1 + s.dv)},
          {0x05, Xyz(static_cast<float>(s.qx1), static_cast<float>(s.qy1))}});
    G().FinishJobs();
  }

  static GsShuffle Strip(u32 view_psm, u32 tex_psm, i32 qx0, i32 qy0, i32 qx1, i32 qy1, i32 du, i32 dv) {
    GsShuffle s;
    s.dst_fbp = 0, s.dst_fbw = kFbw, s.view_fbp = 0, s.dst_view = view_psm;
    s.qx0 = qx0, s.qy0 = qy0, s.qx1 = qx1, s.qy1 = qy1, s.du = du, s.dv = dv;
    s.src_bp = kZbp * 32, s.src_bw = kFbw, s.src_view = tex_psm;
    s.zbp = kZbp, s.img_w = kWidth, s.img_h = kHeight;
    s.write16 = 0xFFFF, s.ta0 = 0, s.ta1 = 0x80;
    return s;
  }

  // The target as the renderer holds it against the software GS's memory.
  void ExpectSameTarget(const char* what) {
    std::vector<u32> got;
    u32 w = 0, h = 0;
    ASSERT_TRUE(R().ReadTarget(0, kFbw, 0, &got, &w, &h));
    ASSERT_EQ(w, kWidth);
    std::vector<u32> want(got.size());
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x)
        want[y * w + x] = y < kHeight ? G().memory.Read(0, kFbw, x, y, gs::kPsmCt32) : got[y * w + x];
    }
    const testing::PixelDiff diff = testing::ComparePixels(got, want);
    EXPECT_EQ(diff.mismatched, 0u) << what << ": first at " << diff.first % w << "," << diff.first / w << std::hex
                                   << " got " << (diff.mismatched != 0 ? got[diff.first] : 0) << " want "
                                   << (diff.mismatched != 0 ? want[diff.first] : 0);
  }
};

TEST_F(ShuffleTest, StripsMatchTheSoftwareGs) {
  struct Row {
    const char* what;
    u32 view, tex;
    i32 qx0, qy0, qx1, qy1, du, dv;
    u32 fbmsk, write16;
    u64 texa;
    u32 fba;
  };
  const Row rows[] = {
      {"CT16 from Z16, no offset", 0x02, 0x32, 0, 0, 64, 128, 0, 0, 0, 0xFFFF, 0x80ull << 32, 0},
      {"CT16S from Z16S, offsets", 0x0A, 0x3A, 64, 32, 192, 96, 8, -16, 0, 0xFFFF, 0x80ull << 32 | 0x40, 0},
      {"red masked, AEM, FBA", 0x02, 0x32, 128, 0, 256, 64, -64, 64, 0xF8, 0xFFE0, 0x80ull << 32 | 0x8000, 1},
      {"AEM without FBA", 0x0A, 0x32, 256, 200, 320, 320, 0, 0, 0, 0xFFFF, 0x80ull << 32 | 0x8000 | 0xFF, 0},
  };
  for (const Row& row : rows) {
    GsShuffle s = Strip(row.view, row.tex, row.qx0, row.qy0, row.qx1, row.qy1, row.du, row.dv);
    s.write16 = row.write16;
    s.ta0 = static_cast<u32>(row.texa & 0xFF), s.ta1 = static_cast<u32>(row.texa >> 32) & 0xFF;
    s.aem = (row.texa >> 15) & 1, s.fba = static_cast<u8>(row.fba);
    // (The software GS must change the target, or both sides could agree on nothing drawn.)
    const u64 before = MemoryHash();
    DrawStrip(s, row.fbmsk, row.texa, row.fba);
    EXPECT_NE(MemoryHash(), before) << row.what;
    R().ChannelShuffle(s);
    R().Flush();
    ExpectSameTarget(row.what);
  }
}

TEST_F(ShuffleTest, EqualStripsSteppingAcrossBecomeOnePass) {
  VulkanGsRenderer& r = R();
  const u64 before = g_dispatches.load();
  for (i32 x = 0; x < 512; x += 128) {
    const GsShuffle s = Strip(0x02, 0x32, x, 0, x + 64, 256, 0, 0);
    DrawStrip(s, 0, 0x80ull << 32, 0);
    r.ChannelShuffle(s);
  }
  EXPECT_TRUE(r.shuffle_pending);
  EXPECT_EQ(r.shuffle_count, 4u);
  EXPECT_EQ(r.shuffle_stride, 128);
  r.Flush();
  EXPECT_FALSE(r.shuffle_pending);
  EXPECT_EQ(g_dispatches.load() - before, 1u);
  ExpectSameTarget("four strips");
  // A strip that starts left of the pending one's right edge is not merged: the pending one is
  // recorded and the new one waits.
  r.ChannelShuffle(Strip(0x02, 0x32, 0, 0, 64, 64, 0, 0));
  r.ChannelShuffle(Strip(0x02, 0x32, 32, 0, 96, 64, 0, 0));
  EXPECT_EQ(r.pending_shuffle.qx0, 32);
  EXPECT_EQ(r.shuffle_count, 1u);
  // A different field is not merged either, nor a strip of another width.
  GsShuffle other = Strip(0x02, 0x32, 96, 0, 160, 64, 0, 0);
  other.ta0 = 1;
  r.ChannelShuffle(other);
  EXPECT_EQ(r.shuffle_count, 1u);
  r.ChannelShuffle(Strip(0x02, 0x32, 160, 0, 200, 64, 0, 0));
  EXPECT_EQ(r.shuffle_count, 1u);
  // A draw records the pending shuffle before it is batched.
  const u64 mid = g_dispatches.load();
  GsDrawState s = testing::TargetState(0, kFbw);
  const std::vector<GsVertex> v = testing::SpriteVertices(0, 0, 1, 1, 0);
  r.DrawTriangles(s, v.data(), v.size());
  EXPECT_FALSE(r.shuffle_pending);
  EXPECT_EQ(g_dispatches.load() - mid, 1u);
}

TEST_F(ShuffleTest, ShufflesWithNothingToDoRecordNothing) {
  VulkanGsRenderer& r = R();
  r.Flush();
  const u64 before = g_dispatches.load();
  // No rows, no columns, no such target or depth buffer.
  r.ChannelShuffle(Strip(0x02, 0x32, 0, 0, 64, 0, 0, 0));
  r.ChannelShuffle(Strip(0x02, 0x32, -64, 0, 0, 64, 0, 0));
  GsShuffle s = Strip(0x02, 0x32, 0, 0, 64, 64, 0, 0);
  s.dst_fbw = 3;
  r.ChannelShuffle(s);
  s = Strip(0x02, 0x32, 0, 0, 64, 64, 0, 0);
  s.img_h = 100;
  r.ChannelShuffle(s);
  r.Flush();
  EXPECT_EQ(g_dispatches.load() - before, 0u);
}

class LocalCopyTest : public testing::RendererTest {
 protected:
  void SetUp() override {
    testing::RendererTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::vector<u8> bytes = testing::RandomBytes(17, gs::kMemoryBytes);
    std::memcpy(G().memory.Data(), bytes.data(), gs::kMemoryBytes);
    R().MemoryWrite(0, gs::kBlocks, bytes.data());
  }
  void ExpectSameMemory(const char* what) {
    std::vector<u8> got(gs::kMemoryBytes);
    R().MemoryRead(0, gs::kBlocks, got.data());
    u64 differ = 0, first = ~0ull;
    for (u64 i = 0; i < got.size(); ++i) {
      if (got[i] != G().memory.Data()[i]) {
        if (differ++ == 0) first = i;
      }
    }
    EXPECT_EQ(differ, 0u) << what << ": first at byte " << first;
  }
  static gs::TransferRect Rect(const GsLocalCopy& c) {
    gs::TransferRect r{};
    r.sbp = c.sbp, r.sbw = c.sbw, r.spsm = c.spsm, r.dbp = c.dbp, r.dbw = c.dbw, r.dpsm = c.dpsm;
    r.ssax = c.sx, r.ssay = c.sy, r.dsax = c.dx, r.dsay = c.dy, r.rrw = c.w, r.rrh = c.h;
    return r;
  }
};

TEST_F(LocalCopyTest, EveryFormatCopiesAsTheSoftwareGsCopies) {
  const u32 kFormats[] = {0x00, 0x01, 0x02, 0x0A, 0x13, 0x14, 0x1B, 0x24, 0x2C, 0x30, 0x31, 0x32, 0x3A};
  u32 n = 0;
  for (u32 spsm : kFormats) {
    // The same format, and a different one of the destination for half of them.
    const u32 dpsm = n % 2 == 0 ? spsm : kFormats[(n * 5 + 3) % 13];
    GsLocalCopy c;
    c.sbp = 0x100 + 32 * n, c.sbw = 4 + n % 3, c.spsm = spsm, c.sx = 3 * n, c.sy = 5 + n;
    c.dx = 7 + n, c.dy = 2 * n, c.w = 37 + 9 * n, c.h = 21 + 4 * n;
    // The destination wide enough that no two of its pixels share an address (which of two
    // writes lands would then depend on their order): even, and 128-pixel pages for 4 and 8 bits.
    c.dbp = 0x2000 + 64 * n, c.dbw = 2 * ((c.dx + c.w + 127) / 128) + 2 * (n % 2), c.dpsm = dpsm;
    gs::LocalToLocal(G().memory, Rect(c));
    R().LocalCopy(c);
    ExpectSameMemory(("format " + std::to_string(spsm) + " to " + std::to_string(dpsm)).c_str());
    ++n;
  }
}

TEST_F(LocalCopyTest, OverlapsWrapsAndTheStagingLimit) {
  struct Row {
    const char* what;
    GsLocalCopy c;
  };
  const Row rows[] = {
      // Down and right by a few pixels onto itself: every read comes before every write.
      {"overlapping", {0x400, 4, 0x00, 0, 0, 0x400, 4, 0x00, 3, 2, 200, 100}},
      {"overlapping nibbles", {0x800, 4, 0x14, 10, 10, 0x800, 4, 0x14, 5, 13, 150, 90}},
      // Source columns past 2047 wrap to 0, and so do destination rows.
      {"source columns wrap", {0x0, 32, 0x00, 2000, 4, 0x1000, 4, 0x00, 0, 0, 100, 8}},
      {"destination rows wrap", {0x0, 4, 0x02, 0, 0, 0x3000, 2, 0x02, 0, 2040, 64, 16}},
      // Exactly the 8 MiB of staging: rows 512 apart share their addresses on both sides, so the
      // pixels written twice get the same value twice.
      {"2048 x 1024", {0x0, 32, 0x00, 0, 0, 0x0, 32, 0x00, 0, 512, 2048, 1024}},
  };
  for (const Row& row : rows) {
    gs::LocalToLocal(G().memory, Rect(row.c));
    R().LocalCopy(row.c);
    ExpectSameMemory(row.what);
  }
  // Above the staging buffer, or empty: nothing is recorded.
  const u64 before = g_dispatches.load();
  R().LocalCopy({0x0, 32, 0x00, 0, 0, 0x0, 32, 0x00, 0, 512, 2048, 1025});
  R().LocalCopy({0x0, 4, 0x00, 0, 0, 0x100, 4, 0x00, 0, 0, 0, 16});
  R().LocalCopy({0x0, 4, 0x00, 0, 0, 0x100, 4, 0x00, 0, 0, 16, 0});
  EXPECT_EQ(g_dispatches.load() - before, 0u);
  ExpectSameMemory("refused copies");
}

}  // namespace
}  // namespace ps2gpu

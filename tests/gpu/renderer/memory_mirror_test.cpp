// The GS-memory mirror on the driver against the software GS's memory: the layout tables the
// renderer fills against the literal block and column tables, block writes, reads and patches
// with their limits, targets and depth buffers moved both ways for every colour and Z format
// (the paired and atomic 16-bit paths, the 24-bit formats' kept top bytes, keep-colour reloads at
// scale 2), and a read-back with nothing to record into.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"
#include "host/gs/gs_memory.h"
#include "tests/gpu/renderer/memory_kit.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/support/capture.h"

namespace ps2gpu {
namespace {

using testing::Counters;
using zo2zori::testing::OutputCapture;
using zo2zori::gs::Memory;
namespace gs = zo2zori::gs;

class MemoryMirrorTest : public testing::RendererTest {};

TEST_F(MemoryMirrorTest, TheLayoutTablesAreTheGsBlockAndColumnTables) {
  const std::vector<u32> t = testing::ReadDeviceBuffer(R(), R().tables_buffer, 768);
  ASSERT_EQ(t.size(), 768u);
  // The literal rows: PSMCT32, PSMCT16 and PSMCT16S block numbers, the first PSMT8 and PSMT4 rows.
  const u32 ct32[32] = {0, 1, 4, 5, 16, 17, 20, 21, 2, 3, 6, 7, 18, 19, 22, 23,
                        8, 9, 12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
  const u32 ct16[32] = {0, 2, 8, 10, 1, 3, 9, 11, 4, 6, 12, 14, 5, 7, 13, 15,
                        16, 18, 24, 26, 17, 19, 25, 27, 20, 22, 28, 30, 21, 23, 29, 31};
  const u32 ct16s[32] = {0, 2, 16, 18, 1, 3, 17, 19, 8, 10, 24, 26, 9, 11, 25, 27,
                         4, 6, 20, 22, 5, 7, 21, 23, 12, 14, 28, 30, 13, 15, 29, 31};
  const u32 t8[16] = {0, 4, 16, 20, 32, 36, 48, 52, 2, 6, 18, 22, 34, 38, 50, 54};
  const u32 t4[32] = {0, 8, 32, 40, 64, 72, 96, 104, 2, 10, 34, 42, 66, 74, 98, 106,
                      4, 12, 36, 44, 68, 76, 100, 108, 6, 14, 38, 46, 70, 78, 102, 110};
  for (u32 i = 0; i < 32; ++i) {
    EXPECT_EQ(t[i], ct32[i]) << i;
    EXPECT_EQ(t[32 + i], ct32[i] ^ 24) << i;
    EXPECT_EQ(t[64 + i], ct16[i]) << i;
    EXPECT_EQ(t[96 + i], ct16s[i]) << i;
    EXPECT_EQ(t[128 + i], ct16[i] ^ 24) << i;
    EXPECT_EQ(t[160 + i], ct16s[i] ^ 24) << i;
    EXPECT_EQ(t[512 + i], t4[i]) << i;
  }
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(t[384 + i], t8[i]) << i;
  // The software GS's own tables, whole.
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(t[i], gs::kBlock32[i]) << i;
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(t[192 + i], gs::kColumn32[i]) << i;
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(t[256 + i], gs::kColumn16[i]) << i;
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(t[384 + i], gs::kColumn8[i]) << i;
  for (u32 i = 0; i < 256; ++i) EXPECT_EQ(t[512 + i], gs::kColumn4[i]) << i;
}

TEST_F(MemoryMirrorTest, BlocksAreWrittenAndReadWithinTheMemoryAndZerosPastIt) {
  VulkanGsRenderer& r = R();
  // A new mirror is zeros.
  std::vector<u8> all(gs::kMemoryBytes, 0xEE);
  r.MemoryRead(0, gs::kBlocks, all.data());
  EXPECT_EQ(all, std::vector<u8>(gs::kMemoryBytes, 0));
  // Past the end: 16380-16383 written, nothing else.
  const std::vector<u8> data = testing::RandomBytes(1, 10 * 256);
  r.MemoryWrite(16380, 16390, data.data());
  r.MemoryWrite(16384, 16390, data.data());
  r.MemoryWrite(20, 10, data.data());
  r.MemoryRead(0, gs::kBlocks, all.data());
  std::vector<u8> want(gs::kMemoryBytes, 0);
  std::memcpy(want.data() + 16380 * 256, data.data(), 1024);
  EXPECT_EQ(all, want);
  // A read across the end: the mirror, then zeros.
  std::vector<u8> part(500 * 256, 0xEE);
  r.MemoryRead(16000, 16500, part.data());
  EXPECT_TRUE(std::equal(part.begin(), part.begin() + 384 * 256, want.begin() + 16000 * 256));
  EXPECT_EQ(std::vector<u8>(part.begin() + 98304, part.end()), std::vector<u8>(116 * 256, 0));
  // Wholly past it: zeros and no GPU work.
  const Counters before = Counters::Now();
  std::vector<u8> past(2560, 0xEE);
  r.MemoryRead(17000, 17010, past.data());
  EXPECT_EQ(past, std::vector<u8>(2560, 0));
  EXPECT_EQ((Counters::Now() - before).submits, 0u);
}

TEST_F(MemoryMirrorTest, PatchesChangeOnlyTheMaskedBitsOfWordsInsideTheMemory) {
  VulkanGsRenderer& r = R();
  const std::vector<u8> bytes = testing::RandomBytes(2, gs::kMemoryBytes);
  r.MemoryWrite(0, gs::kBlocks, bytes.data());
  std::vector<u32> words(gs::kMemoryBytes / 4);
  std::memcpy(words.data(), bytes.data(), gs::kMemoryBytes);
  // Eleven entries (two groups): one past the memory, one with mask 0, the rest distinct words.
  const u32 entries[] = {0x100000, 0xFFFFFFFF, 0xFFFFFFFF, 5, 0x12345678, 0x0000FF00, 9, 0xABCDEF01, 0,
                         0xFFFFF,  0x11111111, 0xFFFFFFFF, 100, 1, 1, 101, 2, 2, 102, 3, 3, 103, 4, 4,
                         104,      5,          5,          105, 0xF0F0F0F0, 0x0FF00FF0, 106, 7, 0xFFFFFFFF};
  r.MemoryPatch(entries, sizeof entries / 12);
  for (u64 i = 0; i < sizeof entries / 12; ++i) {
    const u32* e = entries + i * 3;
    if (e[0] <= 0xFFFFF) words[e[0]] = (words[e[0]] & ~e[2]) | (e[1] & e[2]);
  }
  std::vector<u8> got(gs::kMemoryBytes);
  r.MemoryRead(0, gs::kBlocks, got.data());
  std::vector<u32> got_words(gs::kMemoryBytes / 4);
  std::memcpy(got_words.data(), got.data(), gs::kMemoryBytes);
  EXPECT_EQ(got_words, words);
  EXPECT_EQ(got[21], 0x56);
}

// A stored colour-buffer pixel as the RGBA8 pixel an image holds after a reload.
u32 Loaded(u32 psm, u32 raw) {
  if (Sixteen(psm)) {
    return (raw & 31) << 3 | ((raw >> 5) & 31) << 11 | ((raw >> 10) & 31) << 19 | ((raw >> 15) & 1) << 31;
  }
  return psm == gs::kPsmCt24 || psm == gs::kPsmZ24 ? raw & 0xFFFFFF : raw;
}

// Colour targets may be kept in every colour and Z format.
constexpr u32 kColourFormats[] = {gs::kPsmCt32, gs::kPsmCt24, gs::kPsmCt16, gs::kPsmCt16S,
                                  gs::kPsmZ32,  gs::kPsmZ24,  gs::kPsmZ16,  gs::kPsmZ16S};

TEST_F(MemoryMirrorTest, TargetsReloadFromMemoryAsTheSoftwareGsReadsIt) {
  VulkanGsRenderer& r = R();
  Memory soft;
  const std::vector<u8> bytes = testing::RandomBytes(3, gs::kMemoryBytes);
  std::memcpy(soft.Data(), bytes.data(), gs::kMemoryBytes);
  r.MemoryWrite(0, gs::kBlocks, bytes.data());
  for (u32 psm : kColourFormats) {
    const u32 fbp = 0x40, fbw = 3, w = 192, h = 80;
    r.TargetFromMemory(fbp, fbw, psm, w, h);
    std::vector<u32> got, want(w * h);
    u32 gw = 0, gh = 0;
    ASSERT_TRUE(r.ReadTarget(fbp, fbw, psm, &got, &gw, &gh));
    ASSERT_EQ(gw * gh, w * h);
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) want[y * w + x] = Loaded(psm, soft.Read(fbp * 32, fbw, x, y, psm));
    }
    EXPECT_EQ(got, want) << "psm " << psm;
    // Rows 10-19 and columns 8-39 again after the memory changed: only they follow it.
    const std::vector<u8> other = testing::RandomBytes(30 + psm, gs::kMemoryBytes);
    r.MemoryWrite(0, gs::kBlocks, other.data());
    Memory changed;
    std::memcpy(changed.Data(), other.data(), gs::kMemoryBytes);
    r.TargetRowsFromMemory(fbp, fbw, psm, w, h, 10, 10, 8, 40);
    for (u32 y = 10; y < 20; ++y) {
      for (u32 x = 8; x < 40; ++x) want[y * w + x] = Loaded(psm, changed.Read(fbp * 32, fbw, x, y, psm));
    }
    ASSERT_TRUE(r.ReadTarget(fbp, fbw, psm, &got, &gw, &gh));
    EXPECT_EQ(got, want) << "rows of psm " << psm;
    r.MemoryWrite(0, gs::kBlocks, bytes.data());
  }
  // Rows of a target not held yet: the whole target, made.
  r.TargetRowsFromMemory(0x80, 1, 0, 64, 32, 5, 2, 0, 64);
  std::vector<u32> got;
  u32 gw = 0, gh = 0;
  ASSERT_TRUE(r.ReadTarget(0x80, 1, 0, &got, &gw, &gh));
  EXPECT_EQ(got[31 * 64 + 63], soft.Read(0x80 * 32, 1, 63, 31, 0));
}

// A target pixel as the software GS stores it in a buffer of the format.
u32 Stored(u32 psm, u32 pixel) {
  if (Sixteen(psm)) {
    return ((pixel >> 3) & 31) | ((pixel >> 11) & 31) << 5 | ((pixel >> 19) & 31) << 10 | (pixel >> 31) << 15;
  }
  return pixel;
}

TEST_F(MemoryMirrorTest, TargetsGoToMemoryAsTheSoftwareGsWritesThemInEveryRegionShape) {
  VulkanGsRenderer& r = R();
  const std::vector<u8> bytes = testing::RandomBytes(4, gs::kMemoryBytes);
  // Regions (x_begin, x_end, y_begin, y_end): whole; the 16-bit cols 40 case (paired up to 32,
  // atomic 32-39); col0 4 (atomic 4-15, paired 16-31); a band of rows.
  struct Region {
    u32 x0, x1, y0, y1, fbw, w;
  };
  const Region kRegions[] = {{0, 128, 0, 64, 2, 128}, {0, 40, 0, 64, 1, 64}, {4, 32, 0, 64, 1, 64},
                             {0, 999, 17, 45, 2, 128}};
  for (u32 psm : kColourFormats) {
    for (const Region& g : kRegions) {
      const u32 fbp = 0x20, h = 64;
      Memory soft;
      std::memcpy(soft.Data(), bytes.data(), gs::kMemoryBytes);
      r.MemoryWrite(0, gs::kBlocks, bytes.data());
      const std::vector<u32> pixels = testing::RandomWords(100 + psm, g.w * h);
      r.UploadTarget(fbp, g.fbw, psm, pixels.data(), g.w, h);
      ASSERT_TRUE(r.TargetToMemory(fbp, g.fbw, psm, g.x1, g.y1, g.y0, g.x0));
      for (u32 y = g.y0; y < std::min(g.y1, h); ++y) {
        for (u32 x = g.x0; x < std::min(g.x1, g.w); ++x) {
          soft.Write(fbp * 32, g.fbw, x, y, psm, Stored(psm, pixels[y * g.w + x]));
        }
      }
      std::vector<u8> got(gs::kMemoryBytes);
      r.MemoryRead(0, gs::kBlocks, got.data());
      EXPECT_TRUE(std::memcmp(got.data(), soft.Data(), gs::kMemoryBytes) == 0)
          << "psm " << psm << " columns " << g.x0 << "-" << g.x1 << " rows " << g.y0 << "-" << g.y1;
    }
  }
  // No such target: false; an empty region: true.
  EXPECT_FALSE(r.TargetToMemory(0x300, 1, 0, 64, 64, 0, 0));
  EXPECT_TRUE(r.TargetToMemory(0x20, 1, 0, 64, 64, 64, 0));
}

TEST_F(MemoryMirrorTest, ReloadsAtScaleTwoKeepTheDrawnColourWhereMemoryStillHoldsIt) {
  VulkanGsRenderer& r = R();
  r.SetScale(2);
  // A 64 x 32 PSMCT32 target at scale 2 (by the scale rule) whose cells hold four different colours.
  const u32 fbp = 0x10, w = 64, h = 32;
  r.SetScaleRule(fbp, fbp + 1, 1);
  r.TargetFromMemory(fbp, 1, 0, w, h);
  std::vector<u32> full;
  u32 fw = 0, fh = 0;
  ASSERT_TRUE(r.ReadTargetFull(fbp, 1, 0, &full, &fw, &fh));
  ASSERT_EQ(fw, 128u);
  std::vector<u32> cells = testing::RandomWords(5, fw * fh);
  // Memory then holds each cell's centre colour with another alpha in half the pixels, and a
  // changed colour in the others.
  Memory soft;
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      const u32 centre = cells[(2 * y + 1) * fw + 2 * x + 1];
      soft.Write(fbp * 32, 1, x, y, 0, (x + y) % 2 == 0 ? (centre & 0xFFFFFF) | 0x12000000u : centre ^ 0x10);
    }
  }
  for (bool keep : {true, false}) {
    testing::FillImage(r, r.targets.at({fbp, 1, 0}), cells);
    r.MemoryWrite(0, gs::kBlocks, soft.Data());
    r.ReloadKeepsColour(keep);
    r.TargetFromMemory(fbp, 1, 0, w, h);
    ASSERT_TRUE(r.ReadTargetFull(fbp, 1, 0, &full, &fw, &fh));
    u64 wrong = 0;
    for (u32 y = 0; y < fh; ++y) {
      for (u32 x = 0; x < fw; ++x) {
        const u32 m = soft.Read(fbp * 32, 1, x / 2, y / 2, 0);
        const bool kept = keep && (x / 2 + y / 2) % 2 == 0;
        const u32 want = kept ? (cells[y * fw + x] & 0xFFFFFF) | (m & 0xFF000000u) : m;
        wrong += full[y * fw + x] != want;
      }
    }
    EXPECT_EQ(wrong, 0u) << "keep " << keep;
  }
  // 24- and 16-bit targets are refilled from memory whatever the flag says.
  r.ReloadKeepsColour(true);
  for (u32 psm : {gs::kPsmCt24, gs::kPsmCt16}) {
    r.TargetFromMemory(fbp, 1, psm, w, h);
    testing::FillImage(r, r.targets.at({fbp, 1, psm}), cells);
    r.TargetFromMemory(fbp, 1, psm, w, h);
    ASSERT_TRUE(r.ReadTargetFull(fbp, 1, psm, &full, &fw, &fh));
    u64 wrong = 0;
    for (u32 y = 0; y < fh; ++y) {
      for (u32 x = 0; x < fw; ++x) wrong += full[y * fw + x] != Loaded(psm, soft.Read(fbp * 32, 1, x / 2, y / 2, psm));
    }
    EXPECT_EQ(wrong, 0u) << "psm " << psm;
  }
}

// Z values a float depth holds exactly (at most 24 significant bits below the top range).
u32 ExactZ(u32 psm, u32 v) {
  if (Sixteen(psm)) return v & 0xFFFF;
  if (psm == gs::kPsmZ24) return v & 0xFFFFFF;
  return v >= 0xFF800000u ? v : v & 0xFFFFFF00u;
}

constexpr u32 kDepthFormats[] = {gs::kPsmZ32, gs::kPsmZ24, gs::kPsmZ16, gs::kPsmZ16S};

TEST_F(MemoryMirrorTest, DepthBuffersGoBothWaysAsTheSoftwareGsStoresZ) {
  VulkanGsRenderer& r = R();
  const std::vector<u8> bytes = testing::RandomBytes(6, gs::kMemoryBytes);
  const u32 zbp = 0x60, w = 64, h = 64;
  for (u32 psm : kDepthFormats) {
    for (u32 x0 : {0u, 4u}) {
      // To memory, over random bytes (the 24-bit format keeps their top bytes).
      const u32 x1 = x0 == 0 ? 40 : 64;
      Memory soft;
      std::memcpy(soft.Data(), bytes.data(), gs::kMemoryBytes);
      r.MemoryWrite(0, gs::kBlocks, bytes.data());
      std::vector<u32> z = testing::RandomWords(200 + psm + x0, w * h);
      for (u32& v : z) v = ExactZ(psm, v);
      z[0] = 0xFFFFFFFFu & ExactZ(psm, 0xFFFFFFFFu);
      r.UploadDepth(zbp, w, h, z.data());
      ASSERT_TRUE(r.DepthToMemory(zbp, w, h, 1, psm, x1, h, 0, x0));
      for (u32 y = 0; y < h; ++y) {
        for (u32 x = x0; x < x1; ++x) soft.Write(zbp * 32, 1, x, y, psm, z[y * w + x]);
      }
      std::vector<u8> got(gs::kMemoryBytes);
      r.MemoryRead(0, gs::kBlocks, got.data());
      EXPECT_TRUE(std::memcmp(got.data(), soft.Data(), gs::kMemoryBytes) == 0) << "psm " << psm << " col0 " << x0;
    }
    // From memory into a new depth buffer, and rows of it again.
    Memory soft;
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) soft.Write(0x90 * 32, 1, x, y, psm, ExactZ(psm, (x * 2654435761u) ^ (y << 20)));
    }
    r.MemoryWrite(0, gs::kBlocks, soft.Data());
    r.DepthFromMemory(0x90, w, h, 1, psm);
    std::vector<u32> got;
    ASSERT_TRUE(r.ReadDepth(0x90, w, h, &got));
    std::vector<u32> want(w * h);
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) want[y * w + x] = soft.Read(0x90 * 32, 1, x, y, psm);
    }
    EXPECT_EQ(got, want) << "psm " << psm;
    Memory next;
    r.MemoryWrite(0, gs::kBlocks, next.Data());  // zeros
    r.DepthRowsFromMemory(0x90, w, h, 1, psm, 60, 100);
    for (u32 y = 60; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) want[y * w + x] = 0;
    }
    ASSERT_TRUE(r.ReadDepth(0x90, w, h, &got));
    EXPECT_EQ(got, want) << "rows of psm " << psm;
    r.DepthFromMemory(0x90, w, h, 1, psm);  // leaves the buffer of zeros for the next format
  }
  EXPECT_FALSE(r.DepthToMemory(0x700, w, h, 1, gs::kPsmZ32, w, h, 0, 0));
}

TEST_F(MemoryMirrorTest, AReadBackWithNothingToRecordIntoLeavesItsOutputAsItWas) {
  VulkanGsRenderer& r = R();
  VulkanGpu& gpu = Gpu();
  const std::vector<u8> bytes = testing::RandomBytes(7, 4 * 256);
  r.MemoryWrite(16380, 16384, bytes.data());
  ASSERT_TRUE(gpu.Submit("other"));
  const VkCommandBuffer spare = gpu.spare;
  {
    OutputCapture quiet;
    LoseDevice();
  }
  gpu.spare = VK_NULL_HANDLE;
  const Counters before = Counters::Now();
  std::vector<u8> out(6 * 256, 0xEE);
  r.MemoryRead(16382, 16388, out.data());
  // The in-range part is as it was, the part past the memory zeros; nothing was waited for.
  EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 512), std::vector<u8>(512, 0xEE));
  EXPECT_EQ(std::vector<u8>(out.begin() + 512, out.end()), std::vector<u8>(1024, 0));
  EXPECT_EQ((Counters::Now() - before).submits, 0u);
  gpu.spare = spare;
  EXPECT_TRUE(DeviceMadeAgain());
  r.MemoryRead(16382, 16388, out.data());
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 512, bytes.begin() + 512));
}

}  // namespace
}  // namespace ps2gpu

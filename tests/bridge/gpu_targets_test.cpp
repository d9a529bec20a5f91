// The bridge's target bookkeeping and its GS hooks at their edges: widths of 0, redraws that
// change nothing, writes past the rows in use, whole-range staleness, the 24-bit skip for
// high-byte reads, containers with and without a column offset, the pending patch of partly
// written GPU-newer blocks (checked in the renderer's memory), CLUT loads and their row masks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/gs/gs_memory.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using bridge::kNone;
using bridge::Owned;
using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;

class Targets : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = std::make_unique<Started>(kGpuPrimary);
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  bridge::Bridge& B() { return started_->B(); }
  RecordingRenderer& Rec() { return *started_->recording; }
  testing::CpuReferenceRenderer& Ref() { return *started_->reference; }
  // A colour target used for rows and drawn over [0, right) x [0, bottom).
  Owned& Drawn(u32 bp, u32 bw, u32 psm, u32 right, u32 bottom) {
    Owned& t = bridge::Use(B(), bp, bw, psm, false, std::min<u32>(std::max<u32>(bw, 1) * 64, 2048),
                           bridge::Sixteen(psm) ? 1024 : 512, bottom, true);
    bridge::Drew(B(), t, 0, right, bottom, 0);
    return t;
  }
  // A host-to-local transfer through the GS, with its hooks.
  void Upload(u32 dbp, u32 dbw, u32 dpsm, u32 x, u32 y, u32 w, u32 h, const std::vector<u8>& data) {
    testing::bridge_kit::Upload(dbp, dbw, dpsm, x, y, w, h, data);
  }
  std::vector<u8> MirrorBlocks(u32 first, u32 end) {
    std::vector<u8> out((end - first) * 256);
    Ref().MemoryRead(first, end, out.data());
    return out;
  }

  std::unique_ptr<Started> started_;
};

TEST_F(Targets, AWidthOfZeroCountsAsOnePage) {
  Owned& t = Drawn(4, 0, 0, 200, 40);
  EXPECT_EQ(t.full_end, (4u + 16u) * 32u);     // 512 rows in 32-row pages, one page across
  EXPECT_EQ(t.used_end, (4u + 2u) * 32u);
  EXPECT_EQ(t.drawn_width, 64u);                // cut at the one page column
  EXPECT_EQ(t.dirty_first, 4u * 32u);
  EXPECT_EQ(t.dirty_end, 6u * 32u);
  EXPECT_TRUE(t.drawn_pages.test(4) && t.drawn_pages.test(5) && !t.drawn_pages.test(6));
}

TEST_F(Targets, ARedrawWithinTheDrawnPagesChangesNothing) {
  Owned& t = Drawn(0, 2, 0, 100, 40);
  const u64 generation = B().generation, mutations = bridge::g_mutations;
  bridge::Drew(B(), t, 0, 100, 40, 0);
  bridge::Drew(B(), t, 10, 60, 30, 5);
  t.last_rect_valid = false;  // not the shortcut: already recorded
  bridge::Drew(B(), t, 10, 60, 30, 5);
  EXPECT_EQ(B().generation, generation);
  EXPECT_EQ(bridge::g_mutations, mutations);
  bridge::Drew(B(), t, 0, 100, 100, 70);  // new page rows
  EXPECT_GT(B().generation, generation);
  EXPECT_GT(bridge::g_mutations, mutations);
}

TEST_F(Targets, AWritePastTheRowsInUseMakesTheTargetWhollyStaleOnlyWhenItGrows) {
  Owned& t = bridge::Use(B(), 0, 2, 0, false, 128, 512, 32, true);
  EXPECT_FALSE(t.stale);
  EXPECT_EQ(t.used_end, 64u);
  bridge::Sync(B(), 100, 120, true, kNone);  // past used_end, before full_end
  EXPECT_TRUE(t.written_beyond);
  EXPECT_FALSE(t.stale);
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 32, true);  // the same rows: still good
  EXPECT_FALSE(t.stale);
  Rec().Clear();
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 100, true);  // the rows grow over the write
  EXPECT_FALSE(t.stale);
  EXPECT_FALSE(t.written_beyond);
  EXPECT_EQ(t.reloads[1], 1u);
  EXPECT_EQ(Rec().Names(false), (std::vector<std::string>{"MemoryWrite", "ReloadKeepsColour", "TargetFromMemory",
                                                         "ReloadKeepsColour"}));
}

TEST_F(Targets, MarkStaleOverEverything) {
  Owned& t = bridge::Use(B(), 32, 2, 0, false, 128, 512, 64, true);
  for (auto [first, end] : {std::pair<u32, u32>{0, kNone}, {500, 400}, {7, 7}}) {
    t.stale = false;
    t.stale_pages.reset();
    bridge::MarkStale(t, 2, first, end, nullptr, true);
    EXPECT_TRUE(t.stale);
    EXPECT_TRUE(t.stale_pages.all());
    EXPECT_EQ(t.stale_first_row, 0u);
    EXPECT_EQ(t.stale_end_row, kNone);
  }
  // A range: its pages and rows; a range ending at the base: all rows.
  t.stale = false;
  t.stale_pages.reset();
  bridge::MarkStale(t, 2, 32 * 32 + 64, 32 * 32 + 130, nullptr, false);
  EXPECT_EQ(t.stale_first_row, 32u);
  EXPECT_EQ(t.stale_end_row, 96u);
  EXPECT_TRUE(t.stale_pages.test(34) && t.stale_pages.test(36) && !t.stale_pages.test(33) && !t.stale_pages.test(37));
  t.stale = false;
  bridge::MarkStale(t, 2, 0, 32 * 32, nullptr, false);
  EXPECT_EQ(t.stale_end_row, kNone);
}

TEST_F(Targets, HighByteReadsSkipTwentyFourBitTargets) {
  Owned& rgb = Drawn(0, 2, gs::kPsmCt24, 128, 32);
  Owned& rgba = Drawn(8, 2, gs::kPsmCt32, 128, 32);
  EXPECT_FALSE(bridge::GpuHolds(B(), 0, 64, gs::kPsmT8H));
  EXPECT_TRUE(bridge::GpuHolds(B(), 0, 64, gs::kPsmCt32));
  EXPECT_TRUE(bridge::GpuHolds(B(), 8 * 32, 8 * 32 + 64, gs::kPsmT4HH));
  Rec().Clear();
  bridge::Sync(B(), 0, 64, false, gs::kPsmT8H);
  EXPECT_TRUE(rgb.gpu_newer);
  EXPECT_EQ(Rec().Count(Op::kTargetToMemory), 0u);
  bridge::Sync(B(), 8 * 32, 8 * 32 + 64, false, gs::kPsmT4HL);
  EXPECT_FALSE(rgba.gpu_newer);  // a 32-bit target writes the high byte: written back and read
  EXPECT_EQ(Rec().Count(Op::kTargetToMemory), 1u);
  EXPECT_EQ(Rec().Count(Op::kMemoryRead), 1u);
  bridge::Sync(B(), 0, 64, false, kNone);  // a read of no format in particular takes it too
  EXPECT_FALSE(rgb.gpu_newer);
  // Written back, the 24-bit blocks are the mirror's newer data without whole words.
  EXPECT_EQ(B().block_state[0], 0);  // read back by the same sync
  bridge::Owned& again = Drawn(0, 2, gs::kPsmCt24, 128, 32);
  bridge::WriteBack(B(), again);
  EXPECT_EQ(B().block_state[0], 2);
  EXPECT_FALSE(B().whole_words.test(0));
  EXPECT_FALSE(bridge::GpuHolds(B(), 0, 64, gs::kPsmT8H));
  EXPECT_TRUE(bridge::GpuHolds(B(), 0, 64, gs::kPsmCt24));
}

TEST_F(Targets, ContainersWithAndWithoutAColumnOffset) {
  u32 down = 0, cols = 0;
  Drawn(0, 2, 0, 128, 256);                 // pages 0-15 drawn
  testing::OutputCapture err;
  Owned* c = bridge::Containing(B(), 4, 2, 0, &down, nullptr, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bp, 0u);
  EXPECT_EQ(down, 64u);
  EXPECT_EQ(bridge::Containing(B(), 5, 2, 0, &down, nullptr, 0), nullptr);  // not at a page row's start
  c = bridge::Containing(B(), 5, 2, 0, &down, &cols, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(down, 64u);
  EXPECT_EQ(cols, 64u);
  EXPECT_EQ(bridge::Containing(B(), 4, 2, 0, &down, nullptr, 500), nullptr);  // too few rows below
  EXPECT_EQ(bridge::Containing(B(), 4, 2, 2, &down, nullptr, 0), nullptr);    // no container of that format
  EXPECT_EQ(bridge::Containing(B(), 20, 2, 0, &down, nullptr, 0), nullptr);   // past what was drawn
  bridge::Containing(B(), 4, 2, 0, &down, nullptr, 0);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[gpu] 4/2/00 drawn inside 0, 64 rows down",
                                                   "[gpu] 5/2/00 drawn inside 0, 64 rows down"}));
}

TEST(TargetsSwitch, NoContainersWithTheSwitchSet) {
  setenv("ZO2ZORI_GPU_NO_CONTAINING", "", 1);
  {
    Started s(kGpuPrimary);
    ASSERT_TRUE(s.ok);
    Owned& t = bridge::Use(s.B(), 0, 2, 0, false, 128, 512, 256, true);
    bridge::Drew(s.B(), t, 0, 128, 256, 0);
    u32 down = 0;
    EXPECT_EQ(bridge::Containing(s.B(), 4, 2, 0, &down, nullptr, 0), nullptr);
  }
  unsetenv("ZO2ZORI_GPU_NO_CONTAINING");
}

TEST_F(Targets, StaleRowsThatAreEmptyLoadNothingButCountTheReload) {
  Owned& t = bridge::Use(B(), 0, 2, 0, false, 128, 512, 64, true);
  t.stale = true;
  t.why = 2;
  t.stale_first_row = 600;  // past the height
  t.stale_end_row = 700;
  Rec().Clear();
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 64, false);
  EXPECT_EQ(Rec().Count(Op::kTargetFromMemory) + Rec().Count(Op::kTargetRowsFromMemory), 0u);
  EXPECT_EQ(t.reloads[2], 1u);
  EXPECT_FALSE(t.stale);
}

TEST_F(Targets, AReloadOfSomeRowsKeepsTheWritePastTheRowsInUse) {
  Owned& t = bridge::Use(B(), 0, 2, 0, false, 128, 512, 32, true);
  bridge::Sync(B(), 100, 120, true, kNone);  // past the rows in use
  bridge::Sync(B(), 0, 10, true, kNone);     // inside them: rows 0-31 stale
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 32, true);
  EXPECT_FALSE(t.stale);
  EXPECT_TRUE(t.written_beyond);  // the reload did not cover the rows past those in use
  Rec().Clear();
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 100, true);
  EXPECT_EQ(Rec().Count(Op::kTargetFromMemory), 1u);  // wholly stale, loaded whole
  EXPECT_FALSE(t.written_beyond);
}

TEST_F(Targets, ATargetMadeOverNewerPixelsPastItsRowsTakesThemWhenItGrows) {
  // Another target drew at rows 32-63 of this one's memory before this one existed.
  Owned& other = Drawn(2, 2, 0, 128, 32);
  std::vector<u32> drawn(128 * 32, 0x12345678u);
  Ref().UploadTarget(2, 2, 0, drawn.data(), 128, 32);
  Owned& t = bridge::Use(B(), 0, 2, 0, false, 128, 512, 32, true);
  EXPECT_TRUE(t.written_beyond);
  ASSERT_TRUE(other.gpu_newer);
  bridge::Use(B(), 0, 2, 0, false, 128, 512, 64, true);  // its rows grow over them
  EXPECT_FALSE(other.gpu_newer);                          // written back first
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  ASSERT_TRUE(Ref().ReadTarget(0, 2, 0, &pixels, &w, &h));
  EXPECT_EQ(pixels[40 * 128 + 5], 0x12345678u);
}

// The GS's own local copy: with ZO2ZORI_GPU_LOCAL_COPY=0 the bridge declines every copy.
struct SoftwareCopies {
  SoftwareCopies() {
    setenv("ZO2ZORI_GPU_LOCAL_COPY", "0", 1);
    bridge::ResetLocalCopies();
  }
  ~SoftwareCopies() {
    unsetenv("ZO2ZORI_GPU_LOCAL_COPY");
    bridge::ResetLocalCopies();
  }
};

TEST_F(Targets, ASoftwareLocalCopyReadsTheGpusNewerSourceFirst) {
  SoftwareCopies software;
  // GPU-newer pixels at blocks 0-63 (written back: the mirror holds them, GS memory does not).
  Owned& t = Drawn(0, 2, 0, 128, 32);
  std::vector<u32> drawn(128 * 32);
  for (u32 i = 0; i < drawn.size(); ++i) drawn[i] = 0xA0000000u | i;
  Ref().UploadTarget(0, 2, 0, drawn.data(), 128, 32);
  bridge::WriteBack(B(), t);
  gs::Gs& g = gs::TheGs();
  // A copy of 16 x 8 pixels from (0, 0) to (8, 0): the destination's blocks, wholly written,
  // are part of the source.
  g.WriteRegister(0x50, 0 | 2ull << 16 | 0ull << 32 | 2ull << 48);
  g.WriteRegister(0x51, 8ull << 32);
  g.WriteRegister(0x52, 16 | 8ull << 32);
  g.WriteRegister(0x53, 2);
  g.touch_hook(0, bridge::kBlocks, false);
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 8; x < 24; ++x) {
      EXPECT_EQ(g.memory.Read(0, 2, x, y, gs::kPsmCt32), drawn[y * 128 + x - 8]) << x << "," << y;
    }
  }
}

TEST_F(Targets, ALocalCopysPatchWaitsForTheCopy) {
  SoftwareCopies software;
  Owned& t = Drawn(0, 2, 0, 128, 32);
  std::vector<u32> drawn(128 * 32, 0xBB000000u);
  Ref().UploadTarget(0, 2, 0, drawn.data(), 128, 32);
  bridge::WriteBack(B(), t);
  gs::Gs& g = gs::TheGs();
  for (u32 x = 0; x < 4; ++x) g.memory.Write(0x100, 1, x, 0, gs::kPsmCt32, 0x11110000u + x);  // CPU-current source
  // 4 x 1 pixels into (2, 2): the destination's block only partly written.
  g.WriteRegister(0x50, 0x100 | 1ull << 16 | 0ull << 32 | 2ull << 48);
  g.WriteRegister(0x51, 2ull << 32 | 2ull << 48);
  g.WriteRegister(0x52, 4 | 1ull << 32);
  g.WriteRegister(0x53, 2);
  EXPECT_EQ(B().block_state[0], 2);  // patched, not read back
  std::vector<u8> mirror = MirrorBlocks(0, 1);
  for (u32 x = 0; x < 8; ++x) {
    u32 word;
    std::memcpy(&word, mirror.data() + gs::Memory::Address(0, 2, x, 2, gs::kPsmCt32), 4);
    EXPECT_EQ(word, x >= 2 && x < 6 ? 0x11110000u + x - 2 : 0xBB000000u) << x;
  }
}

// ---- the write-coverage hook and the patch ----

TEST_F(Targets, PartlyWrittenGpuNewerBlocksArePatchedWordByWord) {
  // A 32-bit target drawn on the GPU and written back: blocks 0-63 are the mirror's, whole words.
  Owned& t = Drawn(0, 2, 0, 128, 32);
  std::vector<u32> red(128 * 32, 0xAA1122FFu);
  Ref().UploadTarget(0, 2, 0, red.data(), 128, 32);  // what the GPU drew
  bridge::WriteBack(B(), t);
  ASSERT_EQ(B().block_state[0], 2);
  ASSERT_TRUE(B().whole_words.test(0));
  const std::vector<u8> before = MirrorBlocks(0, 64);
  ASSERT_EQ(before[3], 0xAA);
  Rec().Clear();

  // A 24-bit upload of 4 x 4 pixels at (2, 2): block 0 partly written.
  std::vector<u8> rgb(64, 0);
  for (u32 i = 0; i < 48; ++i) rgb[i] = static_cast<u8>(0x30 + i);
  Upload(0, 2, gs::kPsmCt24, 2, 2, 4, 4, rgb);
  EXPECT_EQ(B().block_state[0], 2);  // still the mirror's, patched
  EXPECT_EQ(Rec().Count(Op::kMemoryRead), 0u);  // nothing read back for it
  EXPECT_EQ(Rec().Count(Op::kMemoryPatch), 1u);
  std::vector<u8> after = MirrorBlocks(0, 64);
  const gs::Memory& cpu = gs::TheGs().memory;
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x) {
      const u32 a = gs::Memory::Address(0, 2, x, y, gs::kPsmCt32);
      u32 was, now;
      std::memcpy(&was, before.data() + a, 4);
      std::memcpy(&now, after.data() + a, 4);
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      const u32 expected = inside ? (was & 0xFF000000u) | cpu.Read(0, 2, x, y, gs::kPsmCt24) : was;
      EXPECT_EQ(now, expected) << x << "," << y;
    }
  }

  // A 24-bit upload covering whole blocks keeps the GPU's high bytes as well (they fill the
  // whole words of those blocks).
  std::vector<u8> block(8 * 8 * 3, 0x5C);
  Upload(0, 2, gs::kPsmCt24, 8, 0, 8, 8, block);  // block 1 wholly
  after = MirrorBlocks(0, 64);
  for (u32 x = 8; x < 16; ++x) {
    const u32 a = gs::Memory::Address(0, 2, x, 3, gs::kPsmCt32);
    u32 now;
    std::memcpy(&now, after.data() + a, 4);
    EXPECT_EQ(now, 0xAA5C5C5Cu) << x;
  }
  EXPECT_EQ(Rec().Count(Op::kMemoryRead), 0u);
}

TEST_F(Targets, AFourBitUploadPatchesSingleNibbles) {
  // GPU-newer data over a PSMT4 texture's blocks, from a 32-bit target.
  Owned& t = Drawn(0, 2, 0, 128, 32);
  std::vector<u32> grey(128 * 32, 0x77777777u);
  Ref().UploadTarget(0, 2, 0, grey.data(), 128, 32);
  bridge::WriteBack(B(), t);
  const std::vector<u8> before = MirrorBlocks(0, 64);
  std::vector<u8> nibbles(16, 0x21);  // 32 pixels of 1, 2, 1, 2, ...
  Upload(0, 2, gs::kPsmT4, 3, 1, 8, 4, nibbles);
  const std::vector<u8> after = MirrorBlocks(0, 64);
  EXPECT_EQ(Rec().Count(Op::kMemoryRead), 0u);
  for (u32 y = 1; y < 5; ++y) {
    for (u32 x = 0; x < 16; ++x) {
      u32 nibble = 0;
      const u32 a = gs::Memory::Address(0, 2, x, y, gs::kPsmT4, &nibble);
      const u32 now = nibble ? after[a] >> 4 : after[a] & 15;
      const u32 was = nibble ? before[a] >> 4 : before[a] & 15;
      const bool inside = x >= 3 && x < 11;
      EXPECT_EQ(now, inside ? ((x - 3) % 2 == 0 ? 1u : 2u) : was) << x << "," << y;
    }
  }
  // Nothing else changed: each of the 32 pixels changed at most its own byte.
  u32 changed = 0;
  for (u32 i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_LE(changed, 32u);
}

TEST_F(Targets, TheCoverageHookMarksWhatATransferWrites) {
  Owned& t = Drawn(0, 2, 0, 128, 32);
  bridge::WriteBack(B(), t);
  // No covered block: nothing changes.
  std::vector<u8> none(64, 0);
  const u64 mutations = bridge::g_mutations;
  bridge::OnCover(0, 64, none.data());
  EXPECT_EQ(B().block_state[0], 2);
  EXPECT_GT(bridge::g_mutations, mutations);
  // A wholly written block turns CPU-newer; a partly written one stays the mirror's, in the patch.
  std::vector<u8> coverage(64, 0);
  coverage[3] = 2;
  coverage[5] = 1;
  gs::TheGs().last_touch = gs::Gs::LastTouch{0, 2, gs::kPsmCt32, 0, 0, 64, 32, true};
  bridge::OnCover(0, 64, coverage.data());
  EXPECT_EQ(B().block_state[3], 1);
  EXPECT_EQ(B().block_state[5], 2);
  EXPECT_EQ(B().patch.blocks, std::vector<u32>{5});
  EXPECT_TRUE(t.stale);
  EXPECT_EQ(t.why, 1u);
}

// ---- CLUT loads ----

TEST_F(Targets, ClutLoadsGoToTheGpuOnlyOverGpuNewerMemoryAndMoveTheirRows) {
  gs::Gs& g = gs::TheGs();
  // CLUT memory the mirror holds newer: 16-bit entries, some zero, under AEM.
  std::vector<u8> mirror(8 * 256);
  std::mt19937 rng(5);
  for (u8& byte : mirror) byte = static_cast<u8>(rng() & 0x1F ? rng() : 0);
  Ref().MemoryWrite(0x100, 0x108, mirror.data());
  for (u32 k = 0x100; k < 0x108; ++k) B().block_state[k] = 2;
  const u64 texa = 0x80ull << 32 | 1u << 15 | 0x40;

  // PSMT4, CSA 5, CSM1: loaded on the GPU, row 5 only.
  const u64 t4 = u64{gs::kPsmT4} << 20 | 0x100ull << 37 | u64{gs::kPsmCt16} << 51 | 5ull << 56 | 1ull << 61;
  g.WriteRegister(0x3B, texa);
  const gs::ClutTable untouched = *g.clut_buffer;
  g.WriteRegister(0x06, t4);
  EXPECT_EQ(Rec().Count(Op::kClutFromMemory), 1u);
  EXPECT_EQ(B().clut_gpu_rows, 1u << 5);
  EXPECT_EQ(B().clut_cpu_rows, 0xFFFFu & ~(1u << 5));
  EXPECT_EQ(*g.clut_buffer, untouched);  // the software GS did not load it
  gs::Memory memory;
  std::memcpy(memory.Data() + 0x100 * 256, mirror.data(), mirror.size());
  const auto expected = gs::LoadClut(memory, t4, 0, texa, gs::ClutTable{});
  for (u32 i = 80; i < 96; ++i) EXPECT_EQ(Ref().Clut()[i], (*expected)[i]) << i;

  // PSMT8 from memory the CPU holds: the software GS loads all 16 rows.
  const u64 t8 = u64{gs::kPsmT8} << 20 | 0x200ull << 37 | 1ull << 61;
  g.WriteRegister(0x06, t8);
  EXPECT_EQ(Rec().Count(Op::kClutFromMemory), 1u);
  EXPECT_EQ(B().clut_cpu_rows, 0xFFFFu);
  EXPECT_EQ(B().clut_gpu_rows, 0u);
  EXPECT_EQ(B().clut_loads, 1u);
  EXPECT_EQ(B().clut_row_loads[5], 1u);
}

TEST_F(Targets, ACsm2LoadIsTheSoftwareGssFromTheRowItReallyReads) {
  // The GPU drew the CLUT row far below CBP: (COU x 16, COV) of a CBW-wide buffer.
  std::vector<u32> colours(128 * 64);
  for (u32 i = 0; i < colours.size(); ++i) colours[i] = 0x80000000u | i * 2654435761u >> 8;
  Owned& t = Drawn(0x40, 2, 0, 128, 64);
  Ref().UploadTarget(0x40, 2, 0, colours.data(), 128, 64);
  ASSERT_TRUE(t.gpu_newer);
  gs::Gs& g = gs::TheGs();
  // TEXCLUT: CBW 2, COU 1 (column 16), COV 40; CBP the target's base block.
  g.WriteRegister(0x1C, 2 | 1ull << 6 | 40ull << 12);
  const u64 tex0 = u64{gs::kPsmT4} << 20 | (0x40ull * 32) << 37 | 1ull << 55 | 1ull << 61;
  g.WriteRegister(0x06, tex0);
  EXPECT_EQ(Rec().Count(Op::kClutFromMemory), 0u);  // CSM2: never on the GPU
  EXPECT_FALSE(t.gpu_newer);                        // what it reads was written back and read
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ((*g.clut_buffer)[i], colours[40 * 128 + 16 + i]) << i;
}

TEST_F(Targets, OnlyTheClutLoadsTexZeroAsksForReachTheHook) {
  // CLD 0 never loads; 1 always; 2 and 3 load and remember CBP; 4 and 5 load when CBP changed
  // from what 2 or 3 remembered; 6 and 7 never.
  gs::Gs& g = gs::TheGs();
  u64 asked = 0;
  g.clut_hook = [&](u64 tex0, u64 texa) {
    ++asked;
    return bridge::OnClut(tex0, texa);
  };
  auto load = [&](u32 cld, u32 cbp) {
    const u64 count = asked;
    g.WriteRegister(0x06, u64{gs::kPsmT8} << 20 | static_cast<u64>(cbp) << 37 | static_cast<u64>(cld) << 61);
    return asked != count;
  };
  EXPECT_FALSE(load(0, 8));
  EXPECT_TRUE(load(1, 8));
  EXPECT_TRUE(load(2, 16));
  EXPECT_FALSE(load(4, 16));
  EXPECT_TRUE(load(4, 24));
  EXPECT_TRUE(load(3, 32));
  EXPECT_FALSE(load(5, 32));
  EXPECT_TRUE(load(5, 40));
  EXPECT_FALSE(load(6, 48));
  EXPECT_FALSE(load(7, 48));
  EXPECT_EQ(B().clut_cpu_rows, 0xFFFFu);
}

}  // namespace
}  // namespace zo2zori

// Tests of the comparison marks drawing F_001D19A0 (generated/guest/lifted_010/001d1578.cpp) with
// the real menu display-list routines, float conversion and sprite primitive: the chain section
// and the packets one frame leaves, each sprite's texel columns, colour, alpha and place from the
// game's numbers, the rows hidden by their alpha or marker, the loop heads; and the marks drawn
// on the software GS through DMA channel 1, two rows adding up in a cross-fade.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanel = 0x01C80000, kChain = 0x00980000, kPackets = 0x00990000;

// The panel as its creator lays it, with the two rows, their alpha values and markers.
void LayPanel(std::vector<u8> shown, float shown_alpha, std::vector<u8> pending, float pending_alpha,
              u32 shown_marker = 0, u32 pending_marker = 0, float t = 228.0f) {
  Poison(kPanel, 160, 0);
  PutRecord(kPanel, {U32(4, 64), U32(12, 72), F32(16, 284.0f), F32(24, 1.0f), F32(32, 296.0f), F32(40, 1.0f),
                     F32(48, 255.0f), U8(64, 0x48), U8(72, 1), U32(100, 57), U32(108, shown_marker),
                     U32(112, pending_marker), F32(124, 280.0f), F32(128, t), F32(132, shown_alpha),
                     F32(136, pending_alpha), U8(153, 1)});
  PutBytes(kPanel + 141, shown);
  PutBytes(kPanel + 147, pending);
  Put32(game::kPanelPointer, kPanel);
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
}

// One sprite of a mark: mark k of a row, raise or lower, with the row's alpha.
struct Mark {
  u32 k;
  bool raise;
  u32 alpha;
};

// The packets at the packet buffer: each mark's sprite as the primitive writes it, then the RET.
void ExpectPackets(const std::vector<Mark>& marks, float t = 228.0f) {
  auto column = [](float f) { return f <= 0.0f ? 0u : static_cast<u32>(f); };
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "sprite " << i << ", mark " << marks[i].k);
    const Mark& m = marks[i];
    const u32 q = kPackets + 240 * static_cast<u32>(i);
    EXPECT_EQ(Get32(q), 0x1000000Eu) << "CNT, 14 quadwords";
    const u32 u0 = column(m.raise ? t : t + 12), u1 = column(m.raise ? t + 12 : t + 24);
    EXPECT_EQ(GetWords(q + 144, 2), (std::vector<u32>{u0 * 16 + 8, 64 * 16 + 8}));
    EXPECT_EQ(GetWords(q + 192, 2), (std::vector<u32>{u1 * 16, 72 * 16}));
    const std::vector<u32> rgba = m.raise ? std::vector<u32>{98, 225, 253, m.alpha}
                                          : std::vector<u32>{253, 72, 64, m.alpha};
    EXPECT_EQ(GetWords(q + 160, 4), rgba);
    EXPECT_EQ(GetWords(q + 208, 4), rgba);
    const u32 y0 = 280 + 16 * m.k;
    EXPECT_EQ(GetWords(q + 176, 3), (std::vector<u32>{284 * 16 + 0x6C00, y0 * 8 + 0x7900, 16}));
    EXPECT_EQ(GetWords(q + 224, 3), (std::vector<u32>{296 * 16 + 0x6C00, (y0 + 8) * 8 + 0x7900, 16}));
  }
  const u32 ret = kPackets + 240 * static_cast<u32>(marks.size());
  EXPECT_EQ(Get64(ret), 0x60000000u);
  EXPECT_EQ(Get32(game::kPacketPointer), ret + 16);
}

// The chain: the TEST_1 section, then the CALL into the packets.
void ExpectChain() {
  EXPECT_EQ(GetWords(kChain, 2), (std::vector<u32>{0x10000003, 0}));
  EXPECT_EQ(GetWords(kChain + 8, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(GetWords(kChain + 16, 4), (std::vector<u32>{0, 0, 0x11000000, 0x51000002}));
  EXPECT_EQ(Get64(kChain + 48), 0x30000u);
  EXPECT_EQ(Get64(kChain + 56), 0x47u);
  EXPECT_EQ(GetWords(kChain + 64, 2), (std::vector<u32>{0x50000000, kPackets}));
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 80);
}

class MarksDrawing : public ::testing::Test {
 protected:
  Rows rows_{game::kComparePanelDraw, game::kOpenSection, game::kCallTag, game::kCloseSection,
             game::kToUnsigned,       game::kSUnpack,     game::kSprite};
};

TEST_F(MarksDrawing, RaiseAndLowerMarksGetTheirCellsColoursAndPlacesOtherBytesNone) {
  LayPanel({1, 0, 0xFF, 2, 0xFE, 1}, 128.0f, {1, 1, 1, 1, 1, 1}, 0.5f);
  Call(game::kComparePanelDraw, {57});
  ExpectChain();
  ExpectPackets({{0, true, 128}, {2, false, 128}, {5, true, 128}});
  // The block as the last mark left it: Y past the sixth mark, the raise colour, its columns.
  EXPECT_EQ(GetF32(kPanel + 20), 280.0f + 96.0f);
  EXPECT_EQ(GetF32(kPanel + 36), 288.0f + 96.0f);
  EXPECT_EQ(GetWords(kPanel, 3), (std::vector<u32>{228, 64, 240}));
  EXPECT_EQ(GetF32(kPanel + 48), 98.0f);
  EXPECT_EQ(GetF32(kPanel + 60), 128.0f);
}

TEST_F(MarksDrawing, HiddenRowsStillGiveTheSectionTheCallAndTheReturn) {
  struct Case {
    float shown_alpha, pending_alpha;
    u32 shown_marker, pending_marker;
  };
  const Case cases[] = {{0.5f, -0.9f, 0, 0}, {128.0f, 128.0f, 0xFFFFFFFF, 0xFFFFFFFF}, {0.0f, 64.0f, 0, 0xFFFFFFFF}};
  for (const Case& k : cases) {
    LayPanel({1, 1, 1, 1, 1, 1}, k.shown_alpha, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, k.pending_alpha,
             k.shown_marker, k.pending_marker);
    Call(game::kComparePanelDraw, {57});
    ExpectChain();
    ExpectPackets({});
    EXPECT_EQ(GetF32(kPanel + 20), 0.0f) << "no row set its edges";
  }
}

TEST_F(MarksDrawing, BothRowsDrawTheirOwnMarksWithTheirOwnAlpha) {
  LayPanel({0, 1, 0, 0, 0, 0xFF}, 40.0f, {0, 1, 0xFF, 0, 0, 0}, 2147483648.0f);
  Call(game::kComparePanelDraw, {57});
  // An alpha of 2^31 passes the test; the primitive takes its truncation's low byte.
  ExpectPackets({{1, true, 40}, {5, false, 40}, {1, true, 0xFF}, {2, false, 0xFF}});
  EXPECT_EQ(Get32(kPanel + 60), Bits(2147483648.0f)) << "copied bit for bit";
}

TEST_F(MarksDrawing, EachRowsSixCallsReturnToPlacesOfTheirOwn) {
  StandIns s;
  for (const u32 a : {game::kOpenSection, game::kCallTag, game::kCloseSection, game::kToUnsigned, game::kSprite}) {
    s.Add(a);
  }
  // A raise mark then a lower mark in each row.
  LayPanel({0, 1, 0, 0, 0, 0xFF}, 40.0f, {0, 1, 0xFF, 0, 0, 0}, 64.0f);
  Call(game::kComparePanelDraw, {57});
  const u32 e = game::kComparePanelDraw;
  std::vector<u32> want = {e + 16, e + 24};
  for (u32 row = 0; row < 2; ++row) {
    for (u32 k = 0; k < 6; ++k) want.push_back(e + 32 + 48 * row + 8 * k);
  }
  want.push_back(e + 128);
  EXPECT_EQ(ReturnAddresses(s), want);
}

TEST_F(MarksDrawing, ANegativeTexelStartGivesColumnZero) {
  LayPanel({1, 0xFF, 0, 0, 0, 0}, 128.0f, {}, 0.0f, 0, 0, -20.0f);
  Call(game::kComparePanelDraw, {57});
  ExpectPackets({{0, true, 128}, {1, false, 128}}, -20.0f);
  EXPECT_EQ(Get32(kPackets + 144), 8u) << "T = -20 gives column 0";
  EXPECT_EQ(Get32(kPackets + 240 + 192), 4u * 16) << "T + 24 = 4";
}

TEST_F(MarksDrawing, EachMarkPassesItsRowsLoopHeadAndEachRaiseMarkItsCheck) {
  LayPanel({1, 0, 0xFF, 0, 0, 1}, 128.0f, {0, 1, 0, 0, 0, 0}, 64.0f);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  CallGuest(ctx, game::kComparePanelDraw);
  std::vector<u32> mine;
  for (u32 h : heads.Heads()) {
    if (h >= game::kComparePanelDraw && h < 0x001D1CB0) mine.push_back(h);
  }
  std::vector<u32> want;
  for (u8 m : {1, 0, 0xFF, 0, 0, 1}) {
    want.push_back(0x001D1A48);
    if (m == 1) want.push_back(0x001D1AF4);
  }
  for (u8 m : {0, 1, 0, 0, 0, 0}) {
    want.push_back(0x001D1B98);
    if (m == 1) want.push_back(0x001D1C44);
  }
  EXPECT_EQ(mine, want);
}

// ---- on the software GS ----

constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kWidth = 640, kHeight = 224, kSheetBase = 0x1000, kTexel = 0x80808080, kFill = 0x00101010;

class MarksOnGs {
 public:
  MarksOnGs() : gs_(Start()) {
    gs_.WriteRegister(0x4C, 0 | u64{10} << 16);           // FRAME_1: base 0, width 640
    gs_.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);  // XYOFFSET_1: the menu's offsets
    gs_.WriteRegister(0x4E, 0x50);                        // ZBUF_1
    gs_.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) gs_.memory.Write(kSheetBase, 4, x, y, 0, kTexel);
    }
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs_.memory.Write(0, 10, x, y, 0, kFill);
    }
    // Texture entry 1: PSMCT32 256 x 256 at the sheet, TCC 1, modulate.
    Put64(game::kTextureList + 16, kSheetBase | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
    Put64(game::kTextureList + 24, 0);
  }
  // One frame's drawing, the chain ended after its CALL and sent on DMA channel 1.
  void Draw() {
    Call(game::kComparePanelDraw, {57});
    PutWords(kChain + 80, {0x70000000, 0, 0, 0});  // END
    Put32(kD1Qwc, 0);
    Put32(kD1Tadr, kChain);
    Put32(kD1Chcr, 0x105);  // from memory, chain mode, start
    gs_.Finish();
    gs_.FinishJobs();
  }
  u32 Pixel(u32 x, u32 y) const { return gs_.memory.Read(0, 10, x, y, 0) & 0xFFFFFF; }

 private:
  static gs::Gs& Start() {
    ResetRuntime();
    UseGameFunctions();
    InstallDevices();
    return gs::TheGs();
  }
  gs::Gs& gs_;
};

u32 Rgb(u32 r, u32 g, u32 b) { return r | g << 8 | b << 16; }

TEST(MarksDrawingOnGs, MarksAreTwelveByFourPixelCellsAddedToTheFrame) {
  MarksOnGs scene;
  // Shown row alpha 64: colour x 64 / 128 added; the pending row, alpha 32, has the same raise
  // mark at 0: colour x 32 / 128 added on top. Mark k covers x 284 .. 295, rows 140 + 8k .. 143 + 8k.
  LayPanel({1, 0xFF, 0, 0, 0, 0}, 64.0f, {1, 0, 0, 0, 0, 0}, 32.0f);
  scene.Draw();
  const u32 raise_twice = Rgb(0x10 + 49 + 24, 0x10 + 112 + 56, 0x10 + 126 + 63);
  const u32 lower = Rgb(0x10 + 126, 0x10 + 36, 0x10 + 32);
  for (u32 y = 136; y < 192; ++y) {
    for (u32 x = 280; x < 300; ++x) {
      const bool in_x = x >= 284 && x < 296;
      u32 want = kFill;
      if (in_x && y >= 140 && y < 144) want = raise_twice;
      if (in_x && y >= 148 && y < 152) want = lower;
      ASSERT_EQ(scene.Pixel(x, y), want) << "x " << x << " y " << y;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing

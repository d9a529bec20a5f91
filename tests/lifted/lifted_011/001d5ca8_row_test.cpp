// List panel B, the row highlight markers, at its interface: the state block the create routine
// lays from the screen's layout record (with the real 73-byte block copy) on poisoned memory, the
// update's pulse, the restart on up and down and the fades frame by frame (values from the game's
// numbers and steps chosen exact in single precision), the draw's sprite calls with the blocks
// they are given, and the close.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlock = 0x01C10000, kLayout = 0x01C20860;

u32 Glow(u32 j) { return kBlock + 96 * j; }
constexpr u32 kHighlight = kBlock + 960;
u32 GlowAlpha(u32 j) { return Glow(j) + 60; }
u32 HighlightAlpha(u32 j) { return kBlock + 1068 + 4 * j; }
u32 GlowStep(u32 j) { return kBlock + 1108 + 4 * j; }
u32 HighlightStep(u32 j) { return kBlock + 1148 + 4 * j; }
u32 Visible(u32 j) { return kBlock + 1188 + j; }
constexpr u32 kPrevious = kBlock + 1198, kRising = kBlock + 1199, kDone = kBlock + 1200, kLatch = kBlock + 1201;

// The screen's layout record of the panel: rows at x 20..36, y 296..312 + 16 per row, slot 47.
void PutLayout(u32 count) {
  PutRecord(kLayout, {F32(0, 20.0f), F32(4, 296.0f), F32(8, 36.0f), F32(12, 312.0f), F32(16, 16.0f),
                      U32(32, count), U32(44, 47)});
}

struct Panel {
  Rows rows{game::kRowCreate, game::kRowUpdate, game::kRowDraw, game::kRowClose, game::kCopyBlock};
  StandIns s;
  explicit Panel(u32 count = 3) {
    s.Add(game::kSlotAllocate, StandIns::Returns(47));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection, game::kSprite}) s.Add(a);
    Poison(kBlock, 1216 + 0x10);
    Poison(kLayout - 0x10, 0x50);
    PutLayout(count);
    Put32(game::kRowPanel, 0);
    Put32(game::kRowWord, 0);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    PutF32(game::kRowFadeOutStep, 32.0f);
    PutF32(game::kRowRisingStep, 24.0f);
    PutF32(game::kRowFallingStep, 8.0f);
  }
  void Create() { Call(game::kRowCreate, {kLayout}, Returns::kWord); }
  void Update() { Call(game::kRowUpdate, {47}); }
};

struct Block {
  u32 u0, v0, u1, v1;
  float x0, y0, x1, y1, r, g, b, a;
  u8 selector;
};

void ExpectBlock(u32 at, const Block& w) {
  EXPECT_EQ(GetWords(at, 4), (std::vector<u32>{w.u0, w.v0, w.u1, w.v1}));
  EXPECT_EQ(GetVec(at + 0x10), (std::vector<float>{w.x0, w.y0, 1.0f, Float(0xCDCDCDCD)}));
  EXPECT_EQ(GetF32(at + 0x20), w.x1);
  EXPECT_EQ(GetF32(at + 0x24), w.y1);
  EXPECT_EQ(GetF32(at + 0x28), 1.0f);
  EXPECT_EQ(Get32(at + 0x2C), 0xCDCDCDCDu);
  EXPECT_EQ(GetVec(at + 0x30), (std::vector<float>{w.r, w.g, w.b, w.a}));
  EXPECT_EQ(GetBytes(at + 0x40, 9), (std::vector<u8>{w.selector, 0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD, 1}));
}

TEST(RowHighlightCreate, LaysAGlowBlockPerRowAndTheHighlight) {
  for (u32 count : {3u, 1u}) {
    SCOPED_TRACE(count);
    Panel f(count);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kLayout});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kRowCreate, Returns::kWord).v0, 1u);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(count, 0x001D7980));
    EXPECT_EQ(Get32(game::kRowPanel), kBlock);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 47), game::kRowUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 47), game::kRowDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 47), game::kRowClose);
    for (u32 j = 0; j < 10; ++j) {
      SCOPED_TRACE(j);
      if (j < count) {
        const float y = 16.0f * static_cast<float>(j);
        ExpectBlock(Glow(j), {72, 176, 96, 200, 16, 292 + y, 40, 316 + y, 128, 128, 128, 0, 0x48});
        EXPECT_EQ(Get32(HighlightAlpha(j)), 0u);
        EXPECT_EQ(Get32(GlowStep(j)), 0u);
        EXPECT_EQ(Get32(HighlightStep(j)), 0u);
        EXPECT_EQ(Get8(Visible(j)), j == 0 ? 1u : 0u);
      } else {
        EXPECT_EQ(GetBytes(Glow(j), 96), std::vector<u8>(96, 0xCD));
        EXPECT_EQ(Get32(HighlightAlpha(j)), 0xCDCDCDCDu);
        EXPECT_EQ(Get8(Visible(j)), 0xCDu);
      }
    }
    ExpectBlock(kHighlight, {48, 144, 64, 160, 20, 292, 36, 316, 255, 134, 45, 128, 0x44});
    EXPECT_EQ(Get32(kBlock + 1056), 47u);
    EXPECT_EQ(Get32(kBlock + 1064), count);
    EXPECT_EQ(GetBytes(kPrevious, 4), (std::vector<u8>{0, 0, 0, 0}));
    EXPECT_EQ(GetBytes(kBlock + 1202, 0x10 + 14), std::vector<u8>(0x10 + 14, 0xCD));
    ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 47u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D7894u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Sp(), kTestSp - 48);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 1216u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001D78F0u);
  }
}

TEST(RowHighlightCreate, CopiesRowZeroIntoTheHighlightFromItsSite) {
  Rows rows({game::kRowCreate});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(47));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  s.Add(game::kCopyBlock);
  PutLayout(3);
  Call(game::kRowCreate, {kLayout}, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock}));
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Arg(0), kHighlight);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Arg(1), kBlock);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Ra(), 0x001D7A68u);
}

TEST(RowHighlightUpdate, TheSelectedRowPulsesAndTheOthersStayOut) {
  Panel f;
  f.Create();
  struct Frame {
    float glow, highlight;
    u8 rising;
  };
  const Frame frames[] = {{32, 0, 1},    {56, 24, 1},   {80, 48, 1}, {104, 72, 1},
                          {128, 128, 0}, {120, 128, 0}, {112, 128, 0}};
  for (const Frame& w : frames) {
    f.Update();
    EXPECT_EQ(GetF32(GlowAlpha(0)), w.glow);
    EXPECT_EQ(GetF32(HighlightAlpha(0)), w.highlight);
    EXPECT_EQ(Get8(kRising), w.rising);
    EXPECT_EQ(Get8(Visible(0)), 1u);
    for (u32 j = 1; j < 3; ++j) {
      EXPECT_EQ(Get32(GlowAlpha(j)), 0u);
      EXPECT_EQ(Get32(HighlightAlpha(j)), 0u);
      EXPECT_EQ(Get8(Visible(j)), 0u);
    }
  }
  EXPECT_EQ(GetBytes(Glow(3), 96), std::vector<u8>(96, 0xCD)) << "rows past the count are not touched";
}

TEST(RowHighlightUpdate, UpOrDownRestartsTheNewRowAndFadesTheOldOneInFifths) {
  for (u64 pad : {u64{0x10}, u64{0x40}, u64{0x50}}) {
    SCOPED_TRACE(pad);
    Panel f;
    f.Create();
    PutF32(GlowAlpha(0), 80.0f);
    PutF32(HighlightAlpha(0), 120.0f);
    Put32(game::kRowWord, 1);
    Put64(game::kMenuPadWord, pad | 0x20000000);
    lifted::Context ctx = NewGuestContext();
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kRowUpdate);
      std::vector<u32> want;
      if ((pad & 0x10) != 0) want.push_back(0x001D7B8C);
      for (int j = 0; j < 3; ++j) want.push_back(0x001D7C48);
      EXPECT_EQ(heads.Heads(), want);
    }
    EXPECT_EQ(GetF32(GlowStep(0)), 16.0f);
    EXPECT_EQ(GetF32(HighlightStep(0)), 24.0f);
    EXPECT_EQ(GetF32(GlowAlpha(1)), 56.0f) << "32 and one rising step";
    EXPECT_EQ(GetF32(HighlightAlpha(1)), 56.0f);
    EXPECT_EQ(Get8(Visible(1)), 1u);
    EXPECT_EQ(Get8(kPrevious), 1u);
    Put64(game::kMenuPadWord, 0);
    const float glow[] = {64, 48, 32, 16}, highlight[] = {96, 72, 48, 24};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      if (k > 0) f.Update();
      EXPECT_EQ(GetF32(GlowAlpha(0)), glow[k]);
      EXPECT_EQ(GetF32(HighlightAlpha(0)), highlight[k]);
      EXPECT_EQ(Get8(Visible(0)), 1u);
    }
    f.Update();
    EXPECT_EQ(GetF32(GlowAlpha(0)), 0.0f);
    EXPECT_EQ(GetF32(HighlightAlpha(0)), 0.0f);
    EXPECT_EQ(Get8(Visible(0)), 0u);
  }
}

TEST(RowHighlightUpdate, UpOnTheSameRowRestartsItAt32WithStepsOfAFifth) {
  Panel f;
  f.Create();
  PutF32(GlowAlpha(0), 100.0f);
  PutF32(HighlightAlpha(0), 128.0f);
  Put64(game::kMenuPadWord, 0x10);
  f.Update();
  constexpr u32 kFifthOf32 = 0x40CCCCCC;  // 6.4 rounded toward zero
  EXPECT_EQ(Get32(GlowStep(0)), kFifthOf32);
  EXPECT_EQ(Get32(HighlightStep(0)), kFifthOf32);
  EXPECT_EQ(GetF32(GlowAlpha(0)), 56.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 56.0f);
  EXPECT_EQ(Get8(kRising), 1u);
}

TEST(RowHighlightUpdate, FadesOutCountingARowAtTheStepAsOut) {
  Panel f;
  f.Create();
  PutF32(GlowAlpha(0), 10.0f);
  PutF32(HighlightAlpha(0), 64.0f);
  PutF32(HighlightAlpha(1), 32.0f);  // equal to the step: out
  Put8(Visible(1), 1);
  Put32(game::kDecided, 1);
  f.Update();
  EXPECT_EQ(GetF32(GlowAlpha(0)), 0.0f) << "below 0 is held at 0";
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 32.0f);
  EXPECT_EQ(Get32(HighlightAlpha(1)), 0u);
  EXPECT_EQ(Get8(Visible(1)), 1u) << "the fade-out leaves the visible bytes";
  EXPECT_EQ(Get8(kDone), 0u);
  f.Update();
  EXPECT_EQ(Get32(HighlightAlpha(0)), 0u);
  EXPECT_EQ(Get8(kDone), 1u);
}

TEST(RowHighlightUpdate, ACursorChangeDuringTheFadeOutStillRestartsTheNewRow) {
  Panel f;
  f.Create();
  Put32(game::kDecided, 5);
  Put32(game::kRowWord, 2);
  Put64(game::kMenuPadWord, 0x40);
  f.Update();
  EXPECT_EQ(Get32(GlowAlpha(2)), 0u) << "32 less the step of 32";
  EXPECT_EQ(Get32(HighlightAlpha(2)), 0u);
  PutF32(game::kRowFadeOutStep, 8.0f);
  Put64(game::kMenuPadWord, 0x10);
  f.Update();
  EXPECT_EQ(GetF32(GlowAlpha(2)), 24.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(2)), 24.0f);
  Put32(game::kDecided, 0);
  Put64(game::kMenuPadWord, 0);
  f.Update();
  EXPECT_EQ(GetF32(GlowAlpha(2)), 48.0f) << "back in the pulse";
}

TEST(RowHighlightUpdate, TheLatchedLeaveFadesOutForGood) {
  Panel f;
  f.Create();
  PutF32(HighlightAlpha(0), 40.0f);
  Put32(game::kLeave, 1);
  f.Update();
  EXPECT_EQ(Get8(kLatch), 1u);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 8.0f);
  Put32(game::kLeave, 0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kRowUpdate);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x1D7C48, 0x1D7C60, 0x1D7C48, 0x1D7C60, 0x1D7C48, 0x1D7C60}));
  EXPECT_EQ(Get8(kDone), 1u);
}

TEST(RowHighlightDraw, DrawsTheHighlightAndTheGlowOfEachVisibleRow) {
  Panel f;
  f.Create();
  Put8(Visible(0), 0);
  Put8(Visible(1), 1);
  Put8(Visible(2), 1);
  PutF32(HighlightAlpha(1), 70.0f);
  PutF32(HighlightAlpha(2), 90.0f);
  f.s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 0x40)});
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kRowDraw);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x001D7EA0));
  }
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kOpenSection, game::kSprite, game::kSprite,
                             game::kSprite, game::kSprite, game::kCloseSection}));
  const RecordedCall& open = f.s.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3)}),
            (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(open.Ra(), 0x001D7E84u);
  EXPECT_EQ(open.Sp(), kTestSp - 64);
  EXPECT_EQ(f.s.Calls(game::kCloseSection)[0].Ra(), 0x001D7F1Cu);
  for (u32 n = 0; n < 2; ++n) {
    const u32 j = n + 1;
    SCOPED_TRACE(j);
    const RecordedCall& h = f.s.Calls(game::kSprite)[2 * n];
    const RecordedCall& g = f.s.Calls(game::kSprite)[2 * n + 1];
    EXPECT_EQ((std::vector<u64>{h.Arg(0), h.Arg(1), h.Arg(2)}), (std::vector<u64>{1, kHighlight, 1}));
    EXPECT_EQ((std::vector<u64>{g.Arg(0), g.Arg(1), g.Arg(2)}), (std::vector<u64>{3, Glow(j), 1}));
    EXPECT_EQ(h.Ra(), 0x001D7EE8u);
    EXPECT_EQ(g.Ra(), 0x001D7EFCu);
    const std::vector<u32> words = WordsOf(h.windows[0]);
    EXPECT_EQ(Float(words[4]), 20.0f);
    EXPECT_EQ(Float(words[5]), 296.0f + 16.0f * static_cast<float>(j)) << "the marker rectangle";
    EXPECT_EQ(Float(words[8]), 36.0f);
    EXPECT_EQ(Float(words[9]), 312.0f + 16.0f * static_cast<float>(j));
    EXPECT_EQ(Float(words[15]), j == 1 ? 70.0f : 90.0f);
  }
  EXPECT_EQ(Get32(kTestSp - 64 + 48), FloatCanary(20));
}

TEST(RowHighlightClose, RemovesThePanelOnlyOnceDone) {
  Panel f;
  f.Create();
  Call(game::kRowClose, {47});
  EXPECT_EQ(Get32(game::kRowPanel), kBlock);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
  Put8(kDone, 1);
  Call(game::kRowClose, {47});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 47), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 47), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 47), 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001D7F8Cu);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
  EXPECT_EQ(Get32(game::kRowPanel), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

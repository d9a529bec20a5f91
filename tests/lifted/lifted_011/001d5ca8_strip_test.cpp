// List panels C and D, the colour swatch strip and the value bar panel, at their interface: the
// state blocks their create routines lay on poisoned memory, the fades frame by frame (steps
// chosen exact in single precision, the game's limits), the age words, the draws' calls with
// the records they are given (swatch colours and bar lengths from a fixture value table), the
// close, and the stops of all five list panels' create routines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlock = 0x01C10000;

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

struct Panels {
  Rows rows{game::kStripCreate, game::kSwatchUpdate, game::kStripDraw, game::kSwatchClose,
            game::kBarCreate,   game::kBarUpdate,    game::kBarDraw,   game::kBarClose};
  StandIns s;
  explicit Panels(u32 slot) {
    s.Add(game::kSlotAllocate, StandIns::Returns(slot));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection, game::kSprite, game::kQuad}) s.Add(a);
    Poison(kBlock, 0x100);
    Put32(game::kSwatchPanel, 0);
    Put32(game::kBarPanel, 0);
    Put32(game::kItemWord, 2);
    Put32(game::kColumnWord, 0);
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    PutVec(0x43FCA0, {32.0f, 48.0f, 1.25f});       // strip: fade-out, fade-in, colour scale
    PutVec(0x43FCAC, {292.0f, 32.0f, 20.0f});      // bars: top, fade-out, fade-in
  }
};

// ---- the colour swatch strip ----

TEST(SwatchStripCreate, LaysTheSpriteAndTakesTheBlockOfTheItem) {
  const u32 items[][2] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}};
  for (const auto& [item, block] : items) {
    SCOPED_TRACE(item);
    Panels f(321);
    Put32(game::kItemWord, item);
    Call(game::kStripCreate);
    EXPECT_EQ(Get32(game::kSwatchPanel), kBlock);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 321), game::kSwatchUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 321), game::kStripDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 321), game::kSwatchClose);
    EXPECT_EQ(GetWords(kBlock, 4), (std::vector<u32>{5, 117, 55, 127}));
    EXPECT_EQ(GetWords(kBlock + 0x10, 12),
              (std::vector<u32>{Bits(48), Bits(360), Bits(1), 0xCDCDCDCD, Bits(84), Bits(384), Bits(1), 0xCDCDCDCD,
                                Bits(220), Bits(220), Bits(220), Bits(0)}));
    EXPECT_EQ(GetBytes(kBlock + 0x40, 9), (std::vector<u8>{0x44, 0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD, 1}));
    EXPECT_EQ(GetBytes(kBlock + 0x49, 0x17), std::vector<u8>(0x17, 0xCD));
    EXPECT_EQ(GetWords(kBlock + 0x60, 3), (std::vector<u32>{321, block, 0}));
    EXPECT_EQ(GetBytes(kBlock + 0x6C, 4), (std::vector<u8>{0, 0, 0xCD, 0xCD}));
    EXPECT_EQ(GetBytes(kBlock + 0x70, 0x10), std::vector<u8>(0x10, 0xCD));
    ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 321u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D7FB4u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Sp(), kTestSp - 32);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 112u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001D8010u);
  }
}

TEST(SwatchStripUpdate, FadesInToExactly128AndOutToDone) {
  Panels f(321);
  Call(game::kStripCreate);
  for (float want : {48.0f, 96.0f, 128.0f, 128.0f}) {
    Call(game::kSwatchUpdate, {321});
    EXPECT_EQ(GetF32(kBlock + 60), want);
  }
  Put32(game::kDecided, 1);
  for (float want : {96.0f, 64.0f, 32.0f}) {
    Call(game::kSwatchUpdate, {321});
    EXPECT_EQ(GetF32(kBlock + 60), want);
    EXPECT_EQ(Get8(kBlock + 109), 0u);
  }
  Call(game::kSwatchUpdate, {321});
  EXPECT_EQ(GetF32(kBlock + 60), 0.0f) << "32 - 32 is not above 0";
  EXPECT_EQ(Get8(kBlock + 109), 1u);
  EXPECT_EQ(Get32(kBlock + 104), 8u) << "the age";
}

TEST(SwatchStripUpdate, TheDecidedWordFadesReversiblyTheLatchForGood) {
  Panels f(321);
  Call(game::kStripCreate);
  PutF32(kBlock + 60, 128.0f);
  Put32(game::kDecided, 1);
  Call(game::kSwatchUpdate, {321});
  Put32(game::kDecided, 0);
  Call(game::kSwatchUpdate, {321});
  EXPECT_EQ(GetF32(kBlock + 60), 128.0f) << "96, then back up";
  Put32(game::kLeave, 1);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kSwatchUpdate);
    EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001D8154});
  }
  Put32(game::kLeave, 0);
  Call(game::kSwatchUpdate, {321});
  EXPECT_EQ(GetF32(kBlock + 60), 64.0f);
  EXPECT_EQ(Get8(kBlock + 108), 1u);
  Put32(game::kDecided, 1);
  ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSwatchUpdate);
  EXPECT_TRUE(heads.Heads().empty()) << "the decided word enters the fade-out directly";
}

TEST(PanelAges, StopAt100000AndSkipNegativeWords) {
  const u32 ages[][2] = {{99999, 100000}, {100000, 100000}, {0xFFFFFFFF, 0xFFFFFFFF}, {7, 8}};
  for (const auto& [from, to] : ages) {
    SCOPED_TRACE(from);
    Panels f(321);
    Call(game::kStripCreate);
    Put32(kBlock + 104, from);
    Call(game::kSwatchUpdate, {321});
    EXPECT_EQ(Get32(kBlock + 104), to);
    Put32(game::kBarPanel, kBlock);
    Put32(kBlock + 0xD4, from);
    Call(game::kBarUpdate, {50});
    EXPECT_EQ(Get32(kBlock + 0xD4), to);
  }
}

TEST(SwatchStripDraw, DrawsFiveSwatchesColouredFromTheBlockAndPutsTheSpriteBack) {
  Panels f(321);
  Put32(game::kItemWord, 3);  // block 2
  Call(game::kStripCreate);
  Poison(game::kColourTableA, 256, 0x77);
  for (u32 i = 0; i < 15; ++i) Put32(game::kColourTableA + 128 + 4 * i, 12 * i + 4);
  f.s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 0x40)});
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kStripDraw);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(5, 0x001D8248));
  }
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kOpenSection, game::kSprite, game::kSprite,
                             game::kSprite, game::kSprite, game::kSprite, game::kCloseSection}));
  const RecordedCall& open = f.s.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3)}),
            (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(open.Ra(), 0x001D8218u);
  EXPECT_EQ(open.Sp(), kTestSp - 128);
  EXPECT_EQ(f.s.Calls(game::kCloseSection)[0].Ra(), 0x001D82E0u);
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& r = f.s.Calls(game::kSprite)[i];
    EXPECT_EQ((std::vector<u64>{r.Arg(0), r.Arg(1), r.Arg(2)}), (std::vector<u64>{1, kBlock, 1}));
    EXPECT_EQ(r.Ra(), 0x001D82ACu);
    const std::vector<u32> w = WordsOf(r.windows[0]);
    const float x = 48.0f + 56.0f * static_cast<float>(i);
    EXPECT_EQ(Float(w[4]), x);
    EXPECT_EQ(Float(w[8]), x + 36.0f);
    for (u32 ch = 0; ch < 3; ++ch) EXPECT_EQ(Float(w[12 + ch]), 1.25f * static_cast<float>(36 * i + 12 * ch + 4));
  }
  EXPECT_EQ(GetF32(kBlock + 16), 48.0f);
  EXPECT_EQ(GetF32(kBlock + 32), 84.0f);
  EXPECT_EQ(Get32(kTestSp - 128 + 112), FloatCanary(20));
  EXPECT_EQ(Get32(kTestSp - 128 + 120), FloatCanary(21));
}

TEST(SwatchStripClose, RemovesTheStripOnlyOnceDone) {
  Panels f(321);
  Call(game::kStripCreate);
  Call(game::kSwatchClose, {321});
  EXPECT_EQ(Get32(game::kSwatchPanel), kBlock);
  Put8(kBlock + 109, 1);
  Call(game::kSwatchClose, {321});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 321), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 321), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 321), 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001D835Cu);
  EXPECT_EQ(Get32(game::kSwatchPanel), 0u);
}

// ---- the value bar panel ----

TEST(ValueBarCreate, LaysTheQuadRecordAndTheColourTable) {
  const u32 items[][2] = {{0, 0}, {1, 0}, {4, 3}};
  for (const auto& [item, block] : items) {
    SCOPED_TRACE(item);
    Panels f(50);
    Put32(game::kItemWord, item);
    lifted::Context ctx = NewGuestContext();
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kBarCreate);
      EXPECT_TRUE(heads.Heads().empty());
    }
    EXPECT_EQ(Get32(game::kBarPanel), kBlock);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 50), game::kBarUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 50), game::kBarDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 50), game::kBarClose);
    EXPECT_EQ(GetWords(kBlock, 8), (std::vector<u32>{Bits(64), Bits(292), Bits(1), 0xCDCDCDCD, Bits(0), Bits(308),
                                                    Bits(1), 0xCDCDCDCD}));
    EXPECT_EQ(GetWords(kBlock + 0x20, 4), (std::vector<u32>{0xCDCDCDCD, 0xCDCDCDCD, 0xCDCDCDCD, 0}));
    EXPECT_EQ(GetWords(kBlock + 0x30, 4), (std::vector<u32>{0xCDCDCDCD, 0xCDCDCDCD, 0xCDCDCDCD, 0}));
    EXPECT_EQ(GetBytes(kBlock + 0x40, 8), (std::vector<u8>{0x44, 0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD}));
    EXPECT_EQ(GetWords(kBlock + 0x48, 4), (std::vector<u32>{5, 117, 55, 127}));
    EXPECT_EQ(GetBytes(kBlock + 0x58, 0x18), (std::vector<u8>{1, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                             0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                             0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD}));
    const float colours[6][3] = {{245, 9, 23}, {8, 163, 79}, {49, 26, 212},
                                 {249, 131, 26}, {139, 210, 66}, {37, 117, 217}};
    for (u32 r = 0; r < 6; ++r) {
      const u32 at = kBlock + 0x70 + 16 * r;
      EXPECT_EQ(GetVec(at), (std::vector<float>{colours[r][0], colours[r][1], colours[r][2], Float(0xCDCDCDCD)}))
          << r;
    }
    EXPECT_EQ(GetWords(kBlock + 0xD0, 3), (std::vector<u32>{50, 0, block}));
    EXPECT_EQ(GetBytes(kBlock + 0xDC, 4), (std::vector<u8>{0, 0, 0xCD, 0xCD}));
    EXPECT_EQ(GetBytes(kBlock + 0xE0, 0x20), std::vector<u8>(0x20, 0xCD));
    ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 50u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D8388u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Sp(), kTestSp - 48);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 224u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001D83E4u);
    EXPECT_EQ(Get32(kTestSp - 48 + 32), FloatCanary(20));
  }
}

TEST(PanelCreates, StopTheRunWhenTheirSlotIsTakenOrTheHeapGivesNoBlock) {
  struct Create {
    u32 routine, slot, size, word;
    std::initializer_list<u64> args;
  };
  const Create creates[] = {{0x001D6FC0, 46, 1232, 0x441508, {}},
                            {0x001D7878, 47, 1216, 0x44150C, {0x01C20000}},
                            {game::kStripCreate, 321, 112, game::kSwatchPanel, {}},
                            {game::kBarCreate, 50, 224, game::kBarPanel, {}},
                            {0x001D8838, 48, 496, 0x441518, {}}};
  for (const Create& k : creates) {
    SCOPED_TRACE(k.routine);
    const std::string tail = " of the translated function " + Hex(k.routine) +
                             ", whose behaviour is not known";
    {
      Rows rows({k.routine});
      StandIns s;
      s.Add(game::kSlotAllocate, StandIns::Returns(static_cast<u64>(-1)));
      s.Add(game::kAllocate, StandIns::Returns(kBlock));
      Put32(0x01C20000 + 44, k.slot);
      Poison(game::kUpdateWords - 16, 2048 + 32);
      Poison(game::kDrawWords - 16, 2048 + 32);
      Put32(k.word, 0x1234);
      std::string stop;
      try {
        Call(k.routine, k.args);
      } catch (const Unimplemented& e) {
        stop = e.text;
      }
      EXPECT_EQ(stop, "case 4294967295" + tail) << "index -1";
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate}));
      EXPECT_EQ(GetBytes(game::kUpdateWords - 16, 2048 + 32), std::vector<u8>(2048 + 32, 0xCD)) << "no routine word";
      EXPECT_EQ(Get32(k.word), 0x1234u);
    }
    {
      Rows rows({k.routine});
      StandIns s;
      s.Add(game::kSlotAllocate, StandIns::Returns(k.slot));
      s.Add(game::kAllocate, StandIns::Returns(0));
      Put32(0x01C20000 + 44, k.slot);
      Poison(0, 0x800);
      Put32(k.word, 0x1234);
      std::string stop;
      try {
        Call(k.routine, k.args);
      } catch (const Unimplemented& e) {
        stop = e.text;
      }
      EXPECT_EQ(stop, "case " + std::to_string(k.size) + tail) << "the size asked";
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
      EXPECT_NE(Get32(game::kDrawWords + 4 * k.slot), 0u) << "the slot was reserved before the block was asked for";
      EXPECT_EQ(Get32(k.word), 0x1234u);
      EXPECT_EQ(GetBytes(0, 0x800), std::vector<u8>(0x800, 0xCD));
    }
  }
}
TEST(ValueBarUpdate, FadesInWithTheRightAlphaFollowingAndClampsBoth) {
  Panels f(50);
  Call(game::kBarCreate);
  PutF32(kBlock + 0x2C, 100.0f);
  PutF32(kBlock + 0x3C, 120.0f);
  Call(game::kBarUpdate, {50});
  EXPECT_EQ(GetF32(kBlock + 0x2C), 120.0f);
  EXPECT_EQ(GetF32(kBlock + 0x3C), 140.0f) << "the right alpha is not clamped by itself";
  Call(game::kBarUpdate, {50});
  EXPECT_EQ(GetF32(kBlock + 0x2C), 128.0f);
  EXPECT_EQ(GetF32(kBlock + 0x3C), 128.0f);
  PutF32(0x43FCB4, 0.2f);
  PutF32(kBlock + 0x2C, 127.9f);
  PutF32(kBlock + 0x3C, 1.0f);
  Call(game::kBarUpdate, {50});
  EXPECT_EQ(GetF32(kBlock + 0x2C), 128.0f) << "127.9 + 0.2";
  EXPECT_EQ(GetF32(kBlock + 0x3C), 128.0f);
}

TEST(ValueBarUpdate, FadesOutToDoneWhenTheAlphaReachesTheStep) {
  Panels f(50);
  Call(game::kBarCreate);
  PutF32(kBlock + 0x2C, 64.0f);
  PutF32(kBlock + 0x3C, 50.0f);
  Put32(game::kLeave, 1);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBarUpdate);
    EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001D85DC});
  }
  EXPECT_EQ(GetF32(kBlock + 0x2C), 32.0f);
  EXPECT_EQ(GetF32(kBlock + 0x3C), 18.0f);
  EXPECT_EQ(Get8(kBlock + 0xDC), 1u);
  Put32(game::kLeave, 0);
  Call(game::kBarUpdate, {50});
  EXPECT_EQ(Get32(kBlock + 0x2C), 0u);
  EXPECT_EQ(Get32(kBlock + 0x3C), 0u);
  EXPECT_EQ(Get8(kBlock + 0xDD), 1u);
}

TEST(ValueBarUpdate, TheDecidedWordFadesDownAndBackUp) {
  Panels f(50);
  Call(game::kBarCreate);
  PutF32(kBlock + 0x2C, 128.0f);
  PutF32(kBlock + 0x3C, 128.0f);
  Put32(game::kDecided, 5);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBarUpdate);
    EXPECT_TRUE(heads.Heads().empty());
  }
  EXPECT_EQ(GetF32(kBlock + 0x2C), 96.0f);
  Put32(game::kDecided, 0);
  Call(game::kBarUpdate, {50});
  EXPECT_EQ(GetF32(kBlock + 0x2C), 116.0f);
  EXPECT_EQ(GetF32(kBlock + 0x3C), 116.0f);
  EXPECT_EQ(Get8(kBlock + 0xDD), 0u);
}

TEST(ValueBarDraw, DrawsThreeBarsAsLongAsTheSelectedColumnsValues) {
  Panels f(50);
  Put32(game::kItemWord, 4);  // block 3
  Call(game::kBarCreate);
  Poison(game::kColourTableA, 256, 0x77);
  Put32(game::kColumnWord, 2);
  const i32 values[] = {0, 200, -8};
  for (u32 i = 0; i < 3; ++i) Put32(game::kColourTableA + 192 + 24 + 4 * i, static_cast<u32>(values[i]));
  f.s.Capture(game::kQuad, {StandIns::AtRegister(lifted::kA1, 0x40)});
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBarDraw);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x001D86F0));
  }
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kOpenSection, game::kQuad, game::kQuad,
                             game::kQuad, game::kCloseSection}));
  const RecordedCall& open = f.s.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3)}),
            (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(open.Ra(), 0x001D86BCu);
  EXPECT_EQ(open.Sp(), kTestSp - 112);
  EXPECT_EQ(f.s.Calls(game::kCloseSection)[0].Ra(), 0x001D87A8u);
  const float ends[] = {64.0f, 264.0f, 56.0f};
  const float left[3][3] = {{245, 9, 23}, {8, 163, 79}, {49, 26, 212}};
  const float right[3][3] = {{249, 131, 26}, {139, 210, 66}, {37, 117, 217}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& r = f.s.Calls(game::kQuad)[i];
    EXPECT_EQ((std::vector<u64>{r.Arg(0), r.Arg(1), r.Arg(2)}), (std::vector<u64>{1, kBlock, 1}));
    EXPECT_EQ(r.Ra(), 0x001D8770u);
    const std::vector<u32> w = WordsOf(r.windows[0]);
    EXPECT_EQ(Float(w[0]), 64.0f);
    EXPECT_EQ(Float(w[1]), 292.0f + 16.0f * static_cast<float>(i));
    EXPECT_EQ(Float(w[4]), ends[i]);
    EXPECT_EQ(Float(w[5]), 308.0f + 16.0f * static_cast<float>(i));
    for (u32 ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(Float(w[8 + ch]), left[i][ch]);
      EXPECT_EQ(Float(w[12 + ch]), right[i][ch]);
    }
  }
  EXPECT_EQ(GetF32(kBlock + 0x04), 292.0f) << "y0 and y1 put back";
  EXPECT_EQ(GetF32(kBlock + 0x14), 308.0f);
  EXPECT_EQ(Get32(kTestSp - 112 + 96), FloatCanary(20));
  EXPECT_EQ(Get32(kTestSp - 112 + 104), FloatCanary(21));
}

TEST(ValueBarClose, RemovesThePanelOnlyOnceDone) {
  Panels f(50);
  Call(game::kBarCreate);
  Call(game::kBarClose, {50});
  EXPECT_EQ(Get32(game::kBarPanel), kBlock);
  Put8(kBlock + 0xDD, 1);
  Call(game::kBarClose, {50});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 50), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 50), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 50), 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001D8824u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
  EXPECT_EQ(Get32(game::kBarPanel), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

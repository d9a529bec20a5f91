// The long text page panel made on record list screen 6 at its interface: the create's record
// byte for byte over a poisoned heap block with the displayed entry's page, its calls; frames of
// the real menu object passes (with the shared draw and close) for the fade-in, triangle and the
// held up and down buttons, the reload taken on screen state 100, the fade-out loop's charges and
// the close. Expected values are the panel's own numbers.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C80000, kEntry = 0x01CB0000, kOtherEntry = 0x01CB1000;
// A held button has its own bit in the upper half of the 64-bit pad word, apart from its repeat
// bit: up repeating is 0x10, up held is bit 36.
constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000, kUpHeld = 0x1000000000ull, kDownHeld = 0x4000000000ull;

struct Menu {
  Rows rows{{game::kParamPanel, game::kListLongUpdate, game::kLongDraw, game::kLongClose, game::kSlotAllocate,
             game::kUpdatePass, game::kDrawPass, game::kClosePass}};
  StandIns s;
  Menu() {
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    // Poisoned so that a byte the create leaves unwritten can be told from one it sets to zero.
    Poison(kRecord, 112);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection, game::kDrawText}) s.Add(a);
    // The three steps differ so that an alpha value shows which one was applied: 32 when the panel
    // leaves, 40 for the outgoing page and 48 for the incoming one.
    PutF32(game::kListLongLeaveStep, 32.0f);
    PutF32(game::kListLongOutStep, 40.0f);
    PutF32(game::kListLongInStep, 48.0f);
    // The page number is read from +88 of the entry; 14 and 15 tell the displayed entry from the
    // reloaded one.
    Put32(kEntry + 88, 14);
    Put32(kOtherEntry + 88, 15);
    Put32(game::kIncomingFileWord, kEntry);
    Put8(game::kLoadState, 2);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
  }
  void Make() { Call(game::kParamPanel, {175}); }
  // The order matters: the update raises the flag at +106 and the close pass acts on it within the
  // same frame.
  void Frame() {
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    Call(game::kClosePass);
  }
  // Skips the fade-in by writing its end state: shown alpha 128, incoming alpha 0 and no fade
  // running (+107).
  void Steady() {
    Make();
    PutRecord(kRecord, {F32(96, 128), F32(100, 0), U8(107, 0)});
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
};

TEST(ListLongTextPanel, TheCreateFillsItsRecordWithTheDisplayedEntrysPage) {
  Menu m;
  m.s.Add(game::kSlotAllocate, StandIns::Returns(175));
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kLongPanel, 4}});
  m.Make();
  ASSERT_TRUE(CallsAre(m.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), 175u);
  // A MIPS call returns past its delay slot, so the return address is the call's address plus 8.
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C7700u + 8);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001C7708u + 8);
  EXPECT_EQ(Get32(game::kLongPanel), kRecord);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 175), game::kListLongUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 175), game::kLongDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 175), game::kLongClose);
  // Offset 700 is 4 * 175, the slot's word in each table; no other word in the snapshot may
  // change.
  EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 700, 4},
                                     {game::kDrawWords + 700, 4},
                                     {game::kCloseWords + 700, 4},
                                     {game::kLongPanel, 4}}),
            "");
  // Starts as all poison, so the comparison also proves that bytes not listed below, such as 33 to
  // 35, stay unwritten.
  std::vector<u8> expected(112, 0xCD);
  auto word = [&](u32 o, u32 v) {
    for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
  };
  // Shown page (+76) and incoming page (+80) both start as 14 with both alphas at 0, and +107 is
  // 1, so the panel opens with a fade-in.
  const std::pair<u32, u32> words[] = {{0, Bits(328.0f)}, {4, Bits(60.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                       {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 175},
                                       {76, 14}, {80, 14}, {92, Bits(60.0f)}, {96, 0}, {100, 0}};
  for (const auto& [o, v] : words) word(o, v);
  expected[32] = 0x48;
  expected[36] = 0;
  expected[48] = 0;
  expected[49] = 1;
  expected[104] = 0;
  expected[105] = 0;
  expected[106] = 0;
  expected[107] = 1;
  EXPECT_EQ(GetBytes(kRecord, 112), expected);
}

TEST(ListLongTextPanel, TheButtons) {
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    u8 close_before;
    u8 close_after;
    u8 request;
  };
  // Triangle raises the close level by one and wins over a held direction. Confirm in the same
  // word cancels triangle, so the held direction makes its request after all. A dialog blocks
  // both, leaving the level at 1.
  const Case cases[] = {
      {"first triangle", kTriangle, 0, 0, 1, 0},
      {"second triangle", kTriangle, 0, 1, 2, 0},
      {"triangle and up held", kTriangle | kUpHeld, 0, 0, 1, 0},
      {"triangle with confirm, down held", kTriangle | kConfirm | kDownHeld, 0, 0, 0, 1},
      {"up held", kUpHeld, 0, 0, 0, 1},
      {"down held", kDownHeld, 0, 0, 0, 1},
      {"left and right held", 0xA000000000ull, 0, 0, 0, 0},
      {"up repeating, not held", 0x10, 0, 0, 0, 0},
      {"dialog up", kTriangle | kDownHeld, 1, 1, 1, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Steady();
    Put8(kRecord + 105, t.close_before);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Call(game::kListLongUpdate, {175});
    EXPECT_EQ(Get8(kRecord + 105), t.close_after);
    EXPECT_EQ(Get8(kRecord + 104), t.request);
  }
}

TEST(ListLongTextPanel, AReloadIsTakenOnScreenState100) {
  Menu m;
  m.Steady();
  Put64(game::kMenuPadWord, kDownHeld);
  // With the load state still 2 the request stays pending and no fade starts, however many frames
  // pass.
  for (int k = 0; k < 3; ++k) m.Frame();
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  EXPECT_EQ(Get8(kRecord + 107), 0u);
  Put64(game::kMenuPadWord, 0);
  Put32(game::kIncomingFileWord, kOtherEntry);
  Put8(game::kLoadState, 100);
  Put8(game::kDialog, 1);  // taken, but the cross-fade stands still
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 104), 0u);
  EXPECT_EQ(Get8(kRecord + 107), 1u);
  EXPECT_EQ(Get32(kRecord + 80), 15u);
  EXPECT_EQ(m.Shown(), 128.0f);
  Put8(game::kDialog, 0);
  // Shown falls by 40 from 128 while incoming rises by 48, its third step capped at 128 instead of
  // 144. The shown page stays 14 throughout.
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  for (const auto& step : steps) {
    m.Frame();
    EXPECT_EQ(m.Shown(), step[0]);
    EXPECT_EQ(m.Incoming(), step[1]);
    EXPECT_EQ(Get32(kRecord + 76), 14u);
  }
  // 8 - 40 drops below zero, which ends the fade: page 15 becomes the shown page at 128 and the
  // incoming alpha returns to 0.
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 76), 15u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
}

TEST(ListLongTextPanel, TheFadeInOfAPageOfMinusOneEndsToo) {
  Menu m;
  Put32(kEntry + 88, 0xFFFFFFFF);
  m.Make();
  for (int k = 0; k < 3; ++k) m.Frame();  // 48, 96, 128 with the shown alpha at 0: the end
  EXPECT_EQ(Get32(kRecord + 76), 0xFFFFFFFFu);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(Get8(kRecord + 107), 0u);
  EXPECT_TRUE(m.s.Calls(game::kDrawText).empty());
}

TEST(ListLongTextPanel, TheFadeOutChargesTwoPassesAFrameAndFreesThePanel) {
  Menu m;
  m.Steady();
  // Both pages are partly visible in mid-fade with the close level at 2. The dialog is up as well,
  // which does not hold the fade-out back.
  PutRecord(kRecord, {F32(96, 40), F32(100, 20), U8(105, 2), U8(107, 1)});
  Put8(game::kDialog, 1);
  {
    // The context is built by hand so that the loop-head counter is attached before the update
    // runs.
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kListLongUpdate);
    EXPECT_EQ(heads.Count(game::kListLongUpdate), 2u);
  }
  // One step of 32 takes 40 to 8 and 20 to 0, clamped. As one page is still visible, the close
  // flag stays 0 until the next frame.
  EXPECT_EQ(m.Shown(), 8.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kRecord + 106), 0u);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(Get32(game::kLongPanel), 0u);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 175), 0u);
}

// Both alphas are 0 straight after the create, so the fade-out has nothing to lower and the first
// frame already closes the panel.
TEST(ListLongTextPanel, MadeWhileDecidedItIsGoneAfterOneFrame) {
  Menu m;
  Put32(game::kDecided, 1);
  m.Make();
  m.Frame();
  EXPECT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(Get32(game::kLongPanel), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

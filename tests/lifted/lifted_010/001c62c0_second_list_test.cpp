// The second parameter list panel's setup-screen create and update at their interface: the
// create's record byte for byte over a poisoned heap block and its calls; the update frame by
// frame (its draw and close live with the list screen's version and are not run here) for the
// immediate first load, the pad, the reload taken on part data state 1, the cross-fade, the
// triangle presses and the decided flag. Expected values are the panel's own numbers.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Runs the panel's create and then its update alone, one call per frame, against a record at a
// fixed address. The update reads the pad, the dialog byte, the part data state and the decided
// flag, and keeps its progress in the record: a request byte at +104, a count of triangle presses
// at +105, a done byte at +106 and a fade byte at +107. The create must come first, and tests that
// need a resting panel use Steady to drop the first load and the fade-in it leaves pending.
constexpr u32 kRecord = 0x01C80000;
constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000;

struct Menu {
  Rows rows{{game::kListPanel2, game::kSecondUpdate, game::kSlotAllocate}};
  StandIns s;
  Menu() {
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    Poison(kRecord, 112);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    // Three different steps show which fade ran: from 128, one update gives 96 when leaving and 88
    // in a cross-fade.
    PutF32(game::kSecondLeaveStep, 32.0f);
    PutF32(game::kSecondOutStep, 40.0f);
    PutF32(game::kSecondInStep, 48.0f);
    // Slot 5 puts the selected part's list word at offset 4 * 5 = 20, which the create test
    // overwrites.
    Put32(game::kPartSlot, 5);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 300 + k);
    Put8(game::kPartDataState, 0);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
  }
  void Make() { Call(game::kListPanel2); }
  void Update() { Call(game::kSecondUpdate, {54}); }
  // Must follow the create, which leaves request 2 and a running fade in the record. With both
  // cleared and the shown alpha at 128, the next update reacts only to what the test sets.
  void Steady() {
    Make();
    PutRecord(kRecord, {F32(96, 128), F32(100, 0), U8(104, 0), U8(107, 0)});
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
};

TEST(SecondParamListPanel, TheCreateFillsItsRecordAndSlot) {
  for (u32 part : {305u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(game::kPartListA + 20, part);
    m.s.Add(game::kSlotAllocate, StandIns::Returns(54));
    MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kListWord, 4}});
    m.Make();
    ASSERT_TRUE(CallsAre(m.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), 54u);
    EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C9730u + 8);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 112u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001C9738u + 8);
    EXPECT_EQ(Get32(game::kListWord), kRecord);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 54), game::kSecondUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 54), game::kDrawStart);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 54), game::kSecondListClose);
    // 216 is 4 * 54, the slot's offset in the update, draw and close tables. No other word of the
    // snapshot may change.
    EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 216, 4},
                                       {game::kDrawWords + 216, 4},
                                       {game::kCloseWords + 216, 4},
                                       {game::kListWord, 4}}),
              "");
    std::vector<u8> expected(112, 0xCD);
    auto word = [&](u32 o, u32 v) {
      for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
    };
    const u32 flag = part == 0xFFFFFFFF ? 0xFFFFFFFF : 1;
    // Both +84 and +88 start as the selected slot, 5. The +76 and +80 words hold 1 for any part
    // and -1 for an empty slot.
    const std::pair<u32, u32> words[] = {{0, 0}, {4, Bits(60.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                         {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 54},
                                         {76, flag}, {80, flag}, {84, 5}, {88, 5}, {92, Bits(60.0f)},
                                         {96, 0}, {100, 0}};
    for (const auto& [o, v] : words) word(o, v);
    expected[32] = 0x48;
    expected[36] = 0;
    expected[48] = 0;
    expected[49] = 1;
    // Request 2 asks for the first load, which doesn't wait for the part data; request 1, made by
    // the pad, does.
    expected[104] = 2;
    expected[105] = 0;
    expected[106] = 0;
    expected[107] = 1;
    EXPECT_EQ(GetBytes(kRecord, 112), expected);
  }
}

TEST(SecondParamListPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  Put32(game::kDrawWords + 4 * 54, 0x00123450);
  MemorySnapshot snapshot({{game::kUpdateWords - 16, 0x1820}, {game::kListWord, 4}, {kRecord, 112}});
  m.Make();
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(SecondParamListPanel, TheFirstUpdateLoadsAtOnceAndFadesIn) {
  Menu m;
  m.Make();
  Put32(game::kPartSlot, 8);  // re-read by the first update
  // State 3 would hold back a pad request, so the load below shows that request 2 ignores it.
  Put8(game::kPartDataState, 3);
  m.Update();
  EXPECT_EQ(Get8(kRecord + 104), 0u);
  EXPECT_EQ(Get32(kRecord + 88), 8u);
  // The displayed slot at +84 keeps the create's 5 until the fade ends; only the incoming slot at
  // +88 has moved to 8.
  EXPECT_EQ(Get32(kRecord + 84), 5u);
  EXPECT_EQ(m.Shown(), 0.0f);
  EXPECT_EQ(m.Incoming(), 48.0f);
  m.Update();
  m.Update();  // 144 clamped to 128: the end
  EXPECT_EQ(Get32(kRecord + 84), 8u);
  EXPECT_EQ(Get32(kRecord + 76), 1u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kRecord + 107), 0u);
}

TEST(SecondParamListPanel, ADirectionOnTheFirstUpdateWaitsForThePartData) {
  Menu m;
  m.Make();
  // The direction turns the pending request 2 into 1, so the load that would have been immediate
  // now waits for state 1. The part data state is still 0 here.
  Put64(game::kMenuPadWord, 0x20);
  m.Update();
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  EXPECT_EQ(m.Incoming(), 48.0f);  // the fade-in runs meanwhile
  Put64(game::kMenuPadWord, 0);
  Put32(game::kPartSlot, 12);
  // Slot 12's list word lies at 4 * 12 = 48. Emptying it makes the taken change visible as -1 in
  // +80.
  Put32(game::kPartListA + 48, 0xFFFFFFFF);
  Put8(game::kPartDataState, 1);
  m.Update();
  EXPECT_EQ(Get8(kRecord + 104), 0u);
  EXPECT_EQ(Get32(kRecord + 88), 12u);
  EXPECT_EQ(Get32(kRecord + 80), 0xFFFFFFFFu);
}

TEST(SecondParamListPanel, TheButtons) {
  // The part data state stays 0 in these cases, so a request is never taken in the same update and
  // can be read back as 1.
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    u8 close_before, close_after, request;
  };
  // Triangle raises the count and suppresses a direction pressed with it. Confirm in the same word
  // cancels the triangle, and the direction then counts. An open dialog blocks both, and bits in
  // the upper half of the pad word are ignored: 0x4000000000 is 0x40 shifted up by 32.
  const Case cases[] = {
      {"first triangle", kTriangle, 0, 0, 1, 0},
      {"second triangle", kTriangle | 0x10, 0, 1, 2, 0},
      {"triangle with confirm and a direction", kTriangle | kConfirm | 0x80, 0, 0, 0, 1},
      {"direction", 0x40, 0, 0, 0, 1},
      {"dialog open", kTriangle | 0x40, 1, 0, 0, 0},
      {"held only", 0x4000000000ull, 0, 0, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Steady();
    Put8(kRecord + 105, t.close_before);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    m.Update();
    EXPECT_EQ(Get8(kRecord + 105), t.close_after);
    EXPECT_EQ(Get8(kRecord + 104), t.request);
  }
}

TEST(SecondParamListPanel, TheCrossFadeAndTheFadeOuts) {
  Menu m;
  m.Steady();
  Put64(game::kMenuPadWord, 0x10);
  Put8(game::kPartDataState, 1);
  Put32(game::kPartSlot, 9);
  m.Update();
  Put64(game::kMenuPadWord, 0);
  // The change is taken and takes its first step in one update: 128 - 40 = 88 and 0 + 48 = 48. At
  // 8 and 128 the fade still runs, because the shown alpha hasn't reached 0.
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  EXPECT_EQ(m.Shown(), steps[0][0]);
  for (u32 k = 1; k < 3; ++k) {
    m.Update();
    EXPECT_EQ(m.Shown(), steps[k][0]);
    EXPECT_EQ(m.Incoming(), steps[k][1]);
  }
  m.Update();
  EXPECT_EQ(Get32(kRecord + 84), 9u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  // The decided flag alone: the fade-out stops when it drops.
  Put32(game::kDecided, 5);
  m.Update();
  EXPECT_EQ(m.Shown(), 96.0f);
  // The alpha stays at 96 rather than going back to 128: dropping the flag stops the fade but
  // undoes nothing.
  Put32(game::kDecided, 0);
  m.Update();
  EXPECT_EQ(m.Shown(), 96.0f);
  // Two triangle presses: faded out whatever the dialog byte, then marked closed.
  Put64(game::kMenuPadWord, kTriangle);
  m.Update();
  // The pad word is cleared between the presses, because each update that sees the triangle bit
  // counts one. A count of 1 doesn't fade, so the alpha is still 96.
  Put64(game::kMenuPadWord, 0);
  m.Update();
  EXPECT_EQ(m.Shown(), 96.0f);
  Put64(game::kMenuPadWord, kTriangle);
  m.Update();
  Put64(game::kMenuPadWord, 0);
  // The second press already took its step in the update above, 96 - 32 = 64. The dialog is opened
  // only now, to show that it can't hold a fade that has begun.
  Put8(game::kDialog, 1);
  EXPECT_EQ(m.Shown(), 64.0f);
  m.Update();
  EXPECT_EQ(m.Shown(), 32.0f);
  EXPECT_EQ(Get8(kRecord + 106), 0u);
  // The done byte is set in the same update that brings the alpha to 0, not one later.
  m.Update();
  EXPECT_EQ(m.Shown(), 0.0f);
  EXPECT_EQ(Get8(kRecord + 106), 1u);
}

}  // namespace
}  // namespace zo2zori::testing

// Tests of the parameter comparison panel object (creator F_001D1578, update F_001D1728, close
// F_001D1CB0) and of the comparison dispatcher F_001D1D18 (generated/guest/lifted_010/001d1578.cpp)
// at their interfaces: the record the creator lays on a poisoned heap block, the panel run frame
// by frame (refresh request and refresh, cross-fade and commit, the leaving fade and the close),
// and the dispatcher on every slot with the routine table of the game's call blocks, with stand-ins
// for the menu services and for the comparison routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kPanel = 0x01C80000, kData = 0x01C90000, kMenu = 0x01CA0000;

// The game's call blocks, block k at 0x1d1da8 + 16k, and the routine each calls.
constexpr u32 kRoutines[13] = {0x1D1E80, 0x1D2140, 0x1D22E0, 0x1D2778, 0x1D2948, 0x1D2AA0, 0x1D2D48,
                               0x1D2EC0, 0x1D3020, 0x1D3258, 0x1D36F0, 0x1D3A88, 0x1D3CC0};
u32 Block(u32 k) { return 0x001D1DA8 + 16 * k; }

// ---- creator ----

TEST(ComparePanelCreate, LaysTheTemplateOnTheUnclearedBlockAndInstallsSlot57) {
  Rows rows({game::kComparePanelCreate});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(57));
  s.Add(game::kAllocate, StandIns::Returns(kPanel));
  Poison(kPanel, 176, 0xCD);
  Call(game::kComparePanelCreate);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 57u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D158Cu);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 160u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x001D15E8u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 57), 0x001D1728u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 57), 0x001D19A0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 57), 0x001D1CB0u);
  EXPECT_EQ(Get32(game::kPanelPointer), kPanel);

  // The record byte for byte: the table's fields, every other byte as the heap left it.
  std::vector<u8> want(176, 0xCD);
  auto word = [&](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) want[at + i] = static_cast<u8>(v >> (8 * i));
  };
  word(0, 0), word(4, 64), word(8, 0), word(12, 72), word(16, Bits(284.0f)), word(20, 0);
  word(24, Bits(1.0f)), word(32, Bits(296.0f)), word(36, 0), word(40, Bits(1.0f));
  word(48, Bits(255.0f)), word(52, 0), word(56, 0), word(60, 0);
  want[64] = 0x48, want[68] = 0, want[72] = 1;
  word(96, 0), word(100, 57), word(116, 0), word(120, 0), word(124, Bits(280.0f)), word(128, Bits(228.0f));
  word(132, 0), word(136, 0);
  for (u32 i = 140; i <= 152; ++i) want[i] = 0;
  want[153] = 1, want[154] = 0;
  EXPECT_EQ(GetBytes(kPanel, 176), want);
}

// Slot 57 taken: the stop comes straight after the slot request, no handler word written. No
// block from heap 0: after the three handler words, before the panel pointer word.
TEST(ComparePanelCreate, StopsOnATakenSlotOrAnEmptyHeapAfterWhatCameBefore) {
  struct Case {
    const char* what;
    u32 slot, block;
    u32 index;
    std::vector<u32> calls, handlers;
  };
  const Case cases[] = {
      {"slot 57 taken", 0xFFFFFFFF, kPanel, 0xFFFFFFFF, {game::kSlotAllocate}, {0x11, 0x22, 0x33}},
      {"no block", 57, 0, 160, {game::kSlotAllocate, game::kAllocate}, {0x001D1728, 0x001D19A0, 0x001D1CB0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Rows rows({game::kComparePanelCreate});
    StandIns s;
    s.Add(game::kSlotAllocate, StandIns::Returns(Arg32(k.slot)));
    s.Add(game::kAllocate, StandIns::Returns(k.block));
    Put32(game::kUpdateWords + 4 * 57, 0x11);
    Put32(game::kDrawWords + 4 * 57, 0x22);
    Put32(game::kCloseWords + 4 * 57, 0x33);
    Put32(game::kCloseWords - 4, 0x44);  // slot -1's close word
    Put32(game::kPanelPointer, 0x00ABCDE0);
    Poison(kPanel, 176, 0xCD);
    std::string stop;
    try {
      Call(game::kComparePanelCreate);
    } catch (const zo2zori::Unimplemented& e) {
      stop = e.text;
    }
    EXPECT_EQ(stop, "case " + std::to_string(k.index) +
                        " of the translated function 0x001D1578, whose behaviour is not known");
    EXPECT_EQ(s.Order(), k.calls);
    EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * 57), Get32(game::kDrawWords + 4 * 57),
                                Get32(game::kCloseWords + 4 * 57)}),
              k.handlers);
    EXPECT_EQ(Get32(game::kCloseWords - 4), 0x44u);
    EXPECT_EQ(Get32(game::kPanelPointer), 0x00ABCDE0u);
    EXPECT_EQ(GetBytes(kPanel, 176), std::vector<u8>(176, 0xCD));
  }
}

// ---- update and close, frame by frame ----

// A panel as the creator leaves it, with shown marks and both row markers, and the fade steps.
class ComparePanel : public ::testing::Test {
 protected:
  ComparePanel() {
    Poison(kPanel, 160, 0);
    PutRecord(kPanel, {U32(100, 57), U32(108, 7), U32(112, 7), U32(116, 3), U32(120, 3), F32(132, 0.0f),
                       F32(136, 0.0f), U8(153, 0)});
    PutBytes(kPanel + 141, {1, 0xFF, 0, 1, 0, 0});
    Put32(game::kPanelPointer, kPanel);
    PutF32(game::kLeaveStep, 64.0f);
    PutF32(game::kShownStep, 48.0f);
    PutF32(game::kPendingStep, 40.0f);
    Put32(game::kNewBlock, kData);
    Put32(kData + 84, 0x1234);
    Put32(game::kPartSlot, 3);
    s_.Add(game::kDispatcher, StandIns::Writes(kPanel + 147, {1, 1, 0xFF, 0, 1, 0xFF}));
    s_.Add(game::kHeapFree);
  }
  void Frame() {
    Call(game::kComparePanelUpdate, {57});
    Call(game::kComparePanelClose, {57});
  }
  float F(u32 off) { return GetF32(kPanel + off); }
  Rows rows_{game::kComparePanelUpdate, game::kComparePanelClose};
  StandIns s_;
};

TEST_F(ComparePanel, ARequestWaitsForTheDataStateAndIsNotMadeDuringADialog) {
  Put64(game::kMenuPadWord, 0x20);  // Right
  Put8(game::kDialog, 1);
  Put8(game::kPartDataState, 1);
  Frame();
  EXPECT_EQ(Get8(kPanel + 140), 0) << "a pad bit under a dialog asks nothing";
  EXPECT_TRUE(s_.Order().empty());

  Put8(game::kDialog, 0);
  Put64(game::kMenuPadWord, 0x4000);  // a bit outside 0x200000F0
  Frame();
  EXPECT_EQ(Get8(kPanel + 140), 0);

  for (u8 state : {0, 2, 3}) {
    Put64(game::kMenuPadWord, state == 0 ? 0x20000000 : 0);
    Put8(game::kPartDataState, state);
    Frame();
    EXPECT_EQ(Get8(kPanel + 140), 1) << "state " << int(state);
    EXPECT_TRUE(s_.Order().empty());
  }
  // Served in the first frame with state 1, no pad bit needed, also once a dialog has opened.
  Put64(game::kMenuPadWord, 0);
  Put8(game::kDialog, 1);
  Put8(game::kPartDataState, 1);
  Frame();
  ASSERT_TRUE(CallsAre(s_, {game::kDispatcher}));
  const RecordedCall& d = s_.Calls(game::kDispatcher)[0];
  EXPECT_EQ(d.Arg(0), 3u);
  EXPECT_EQ(d.Arg(1), 3u);
  EXPECT_EQ(d.Arg(2), kPanel + 147);
  EXPECT_EQ(d.Ra(), 0x001D17D4u);
  EXPECT_EQ(Get8(kPanel + 140), 0);
  EXPECT_EQ(Get8(kPanel + 153), 1);
  EXPECT_EQ(Get32(kPanel + 120), 3u);
  EXPECT_EQ(Get32(kPanel + 112), 0x1234u);
  EXPECT_EQ(F(132), 0.0f) << "a dialog holds the fade";
}

TEST_F(ComparePanel, RefreshCrossFadesAndCommitsWhenBothLimitsAreReached) {
  PutF32(kPanel + 132, 128.0f);
  Put8(game::kPartDataState, 1);
  Put64(game::kMenuPadWord, 0x10);
  Put32(game::kPartSlot, 5);  // the selected slot changed: the dispatcher sees 3 against 5
  Frame();
  ASSERT_EQ(s_.Calls(game::kDispatcher).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kDispatcher)[0].Arg(0), 3u);
  EXPECT_EQ(s_.Calls(game::kDispatcher)[0].Arg(1), 5u);
  Put64(game::kMenuPadWord, 0);
  // Shown 128 -> 80 -> 32 -> 0 (clamped); pending 0 -> 40 -> 80 -> 120 -> 128 (clamped).
  const float shown[] = {80, 32, 0, 0}, pending[] = {40, 80, 120, 128};
  EXPECT_EQ(F(132), shown[0]);
  EXPECT_EQ(F(136), pending[0]);
  for (int f = 1; f < 3; ++f) {
    Frame();
    EXPECT_EQ(F(132), shown[f]) << f;
    EXPECT_EQ(F(136), pending[f]) << f;
    EXPECT_EQ(Get8(kPanel + 153), 1);
  }
  Frame();  // both limits: the commit
  EXPECT_EQ(Get8(kPanel + 153), 0);
  EXPECT_EQ(GetBytes(kPanel + 141, 12), (std::vector<u8>{1, 1, 0xFF, 0, 1, 0xFF, 1, 1, 0xFF, 0, 1, 0xFF}));
  EXPECT_EQ(Get32(kPanel + 116), 5u);
  EXPECT_EQ(Get32(kPanel + 108), 0x1234u);
  EXPECT_EQ(F(132), 128.0f);
  EXPECT_EQ(F(136), 0.0f);
  Frame();  // shown: nothing moves
  EXPECT_EQ(F(132), 128.0f);
  EXPECT_EQ(F(136), 0.0f);
  EXPECT_EQ(s_.Calls(game::kDispatcher).size(), 1u) << "no comparison without a refresh";
}

TEST_F(ComparePanel, AnEmptyEntryWordMarksThePendingRowHiddenAndTheCommitCarriesIt) {
  Put32(game::kPartListA + 4 * 9, 0xFFFFFFFF);
  Put32(game::kPartSlot, 9);
  PutF32(kPanel + 132, 0.0f);
  PutF32(kPanel + 136, 100.0f);
  Put8(game::kPartDataState, 1);
  Put64(game::kMenuPadWord, 0x20000000);
  Frame();
  EXPECT_EQ(Get32(kPanel + 112), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kPanel + 108), 0xFFFFFFFFu) << "the pending alpha reached 128.0: committed in the same frame";
  EXPECT_EQ(F(132), 128.0f);
  EXPECT_EQ(F(136), 0.0f);
  EXPECT_EQ(Get32(kPanel + 116), 9u);
}

TEST_F(ComparePanel, LeavingFadesBothRowsOutThenTheCloseFreesThePanel) {
  PutF32(kPanel + 132, 100.0f);
  PutF32(kPanel + 136, 30.0f);
  PutBytes(kPanel + 153, {1});
  Put32(game::kDecided, 1);
  Put32(game::kUpdateWords + 4 * 57, game::kComparePanelUpdate);
  Put32(game::kDrawWords + 4 * 57, 0x001D19A0);
  Put32(game::kCloseWords + 4 * 57, game::kComparePanelClose);
  // A refresh still rewrites the pending row, but no commit comes.
  Put8(game::kPartDataState, 1);
  Put64(game::kMenuPadWord, 0x80);
  Frame();
  EXPECT_EQ(F(132), 36.0f);
  EXPECT_EQ(F(136), 0.0f);
  EXPECT_EQ(s_.Calls(game::kDispatcher).size(), 1u);
  EXPECT_EQ(Get8(kPanel + 154), 0);
  EXPECT_EQ(Get32(game::kPanelPointer), kPanel);
  Put64(game::kMenuPadWord, 0);
  Call(game::kComparePanelUpdate, {57});
  EXPECT_EQ(F(132), 0.0f);
  EXPECT_EQ(Get8(kPanel + 154), 1);
  EXPECT_EQ(Get8(kPanel + 153), 1) << "no commit while leaving";
  Call(game::kComparePanelClose, {3});  // the slot it is handed plays no part
  ASSERT_TRUE(CallsAre(s_, {game::kDispatcher, game::kHeapFree}));
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), kPanel);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), 0x001D1D04u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 57), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 57), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 57), 0u);
  EXPECT_EQ(Get32(game::kPanelPointer), 0u);
}

TEST_F(ComparePanel, TheCloseLeavesALivePanelAloneAndTheCounterStopsAtAMillion) {
  Put32(game::kDrawWords + 4 * 57, 0x001D19A0);
  Put32(kPanel + 96, 999998);
  Frame();
  EXPECT_EQ(Get32(kPanel + 96), 999999u);
  Frame();
  EXPECT_EQ(Get32(kPanel + 96), 1000000u);
  Frame();
  EXPECT_EQ(Get32(kPanel + 96), 1000000u);
  Put32(kPanel + 96, 5);
  Put8(game::kDialog, 1);
  Frame();
  EXPECT_EQ(Get32(kPanel + 96), 5u) << "a dialog holds the counter";
  EXPECT_TRUE(s_.Calls(game::kHeapFree).empty());
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 57), 0x001D19A0u);
  EXPECT_EQ(Get32(game::kPanelPointer), kPanel);
}

// ---- the dispatcher ----

class Dispatcher : public ::testing::Test {
 protected:
  Dispatcher() {
    for (u32 r : kRoutines) s_.Add(r);
    PutJumpTable(game::kRoutineTable, {Block(0), Block(1), Block(2), Block(3), Block(4), Block(5), Block(6), Block(7),
                                 Block(8), Block(9), Block(10), Block(11), Block(12), game::kDispatchExit});
    Put32(game::kDataWord, kMenu);
    for (u32 s = 0; s < 14; ++s) {
      Put32(kMenu + 0xA43C + 4 * s, 0x00500000 + 0x100 * s);
      Put32(game::kEntryTable + 4 * s, 0x00600000 + 0x100 * s);
      Put32(game::kPartListO + 4 * s, s);
    }
    PutBytes(kRow, {9, 9, 9, 9, 9, 9, 9});
  }
  // The budget units the call took.
  i64 Units(const CallResult& r) { return kTestBudget - r.ctx.budget; }
  static constexpr u32 kRow = 0x01C70000;
  Rows rows_{game::kDispatcher};
  StandIns s_;
};

TEST_F(Dispatcher, DifferingSlotsClearTheRowAndCallNothing) {
  Put32(game::kDataWord, 0xDEAD0000);  // no table is read
  const CallResult r = Call(game::kDispatcher, {3, 4, kRow});
  EXPECT_EQ(GetBytes(kRow, 7), (std::vector<u8>{0, 0, 0, 0, 0, 0, 9}));
  EXPECT_TRUE(s_.Order().empty());
  EXPECT_EQ(Units(r), 36 + 4);
  // The full 64-bit registers are compared.
  Call(game::kDispatcher, {3, u64{3} | u64{1} << 32, kRow + 1});
  EXPECT_EQ(Get8(kRow + 6), 0);
}

TEST_F(Dispatcher, EverySlotReachesItsBlocksRoutineWithTheRecordsAndTheFlag) {
  Put32(game::kPartListO + 4 * 2, 0xFFFFFFFF);
  Put32(game::kPartListO + 4 * 6, 0xFFFFFFFE);
  for (u32 s = 0; s < 14; ++s) {
    SCOPED_TRACE(s);
    const size_t before = s_.Order().size();
    const CallResult r = Call(game::kDispatcher, {s, s, kRow});
    EXPECT_EQ(GetBytes(kRow, 7), (std::vector<u8>(7, 9))) << "the routine writes the row, not the dispatcher";
    if (s == 13) {
      ASSERT_EQ(s_.Order().size(), before) << "0x1d1e70 calls nothing";
      EXPECT_EQ(Units(r), 36 + 4);
      continue;
    }
    ASSERT_EQ(s_.Order().size(), before + 1);
    EXPECT_EQ(s_.Order().back(), kRoutines[s]);
    const RecordedCall& c = s_.Calls(kRoutines[s]).back();
    EXPECT_EQ(c.Arg(0), 0x00500000u + 0x100 * s);
    EXPECT_EQ(c.Arg(1), 0x00600000u + 0x100 * s);
    EXPECT_EQ(c.Arg(2), kRow);
    EXPECT_EQ(c.Arg(3), s == 2 ? 1u : 0u);
    EXPECT_EQ(c.Arg(4), kRow) << "t0";
    EXPECT_EQ(c.Arg(5), 4 * s) << "t1";
    EXPECT_EQ(c.Arg(6), s) << "t2";
    EXPECT_EQ(c.Ra(), Block(s) + 8);
    // Block 12's return address is the exit itself.
    EXPECT_EQ(Units(r), s == 12 ? 36 + 2 + 4 : 36 + 2 + 2 + 4);
  }
}

TEST_F(Dispatcher, OutOfRangeSlotsKeepTheRowAndSharedBlocksServeTwoSlots) {
  for (u64 s : {u64{14}, u64{100}, ~u64{0}}) {
    Call(game::kDispatcher, {s, s, kRow});
    EXPECT_EQ(GetBytes(kRow, 7), (std::vector<u8>(7, 9)));
  }
  EXPECT_TRUE(s_.Order().empty());
  // Slots 4 and 9 both lead to block 8.
  Put32(game::kRoutineTable + 4 * 4, Block(8));
  Put32(game::kRoutineTable + 4 * 9, Block(8));
  Call(game::kDispatcher, {4, 4, kRow});
  Call(game::kDispatcher, {9, 9, kRow});
  ASSERT_EQ(s_.Calls(kRoutines[8]).size(), 2u);
  EXPECT_EQ(s_.Calls(kRoutines[8])[0].Arg(0), 0x00500400u);
  EXPECT_EQ(s_.Calls(kRoutines[8])[1].Arg(1), 0x00600900u);
}

TEST_F(Dispatcher, AWordInsideACallBlockEntersItThere) {
  // The second instruction of block 5: charged from there, its step (the call) runs.
  Put32(game::kRoutineTable + 4 * 1, Block(5) + 4);
  const CallResult r = Call(game::kDispatcher, {1, 1, kRow});
  ASSERT_TRUE(CallsAre(s_, {kRoutines[5]}));
  EXPECT_EQ(s_.Calls(kRoutines[5])[0].Arg(2), kRow);
  EXPECT_EQ(s_.Calls(kRoutines[5])[0].Ra(), Block(5) + 8);
  EXPECT_EQ(Units(r), 36 + 1 + 2 + 4);
  // The return part of block 7: straight on to the exit.
  Put32(game::kRoutineTable + 4 * 1, Block(7) + 8);
  const CallResult r2 = Call(game::kDispatcher, {1, 1, kRow});
  EXPECT_EQ(s_.Order().size(), 1u);
  EXPECT_EQ(Units(r2), 36 + 2 + 4);
}

TEST_F(Dispatcher, AWordPastTheRoutineIsAJumpThereWithTheRegistersAsTheyStand) {
  // 0x1d1e80, the first address after the dispatcher: the routine there runs on the dispatcher's
  // frame and returns for it, so sp comes back 16 lower.
  Put32(game::kRoutineTable + 4 * 3, 0x001D1E80);
  Put32(game::kPartListO + 4 * 3, 0xFFFFFFFF);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {3, 3, kRow});
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kDispatcher, Returns::kNothing, &slips);
  ASSERT_TRUE(CallsAre(s_, {game::kCompareScaledValue}));
  const RecordedCall& c = s_.Calls(game::kCompareScaledValue)[0];
  EXPECT_EQ(c.Arg(0), 0x00500300u);
  EXPECT_EQ(c.Arg(1), 0x00600300u);
  EXPECT_EQ(c.Arg(2), kRow) << "a2 as the caller passed it";
  EXPECT_EQ(c.Arg(3), 1u);
  EXPECT_EQ(c.Ra(), kReturnSentinel);
  EXPECT_EQ(c.Sp(), kTestSp - 16);
  EXPECT_EQ(Get64(kTestSp - 16), u64{kReturnSentinel}) << "ra kept at sp+0";
  EXPECT_FALSE(slips.empty()) << "the frame is never given back";
}

TEST_F(Dispatcher, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  for (u64 a1 : {u64{6}, u64{7}}) {
    const auto units = BudgetSweep(
        [&](lifted::Context& ctx) {
          PutBytes(kRow, {9, 9, 9, 9, 9, 9});
          const size_t mark = s_.Order().size();
          SetArgs(ctx, {6, a1, kRow});
          CallGuest(ctx, game::kDispatcher);
          std::string out;
          for (u8 b : GetBytes(kRow, 6)) out += std::to_string(b) + " ";
          for (size_t i = mark; i < s_.Order().size(); ++i) out += std::to_string(s_.Order()[i]) + " ";
          return out;
        },
        game::kDispatcher, game::kCompareScaledValue);
    std::vector<u32> want;
    for (u32 i = 0; i < 36; ++i) want.push_back(game::kDispatcher + 4 * i);
    if (a1 == 6) want.insert(want.end(), {Block(6), Block(6) + 4, Block(6) + 8, Block(6) + 12});
    for (u32 i = 0; i < 4; ++i) want.push_back(game::kDispatchExit + 4 * i);
    EXPECT_EQ(units, want);
  }
}

}  // namespace

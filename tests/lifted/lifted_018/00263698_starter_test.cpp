// The card operation starter over a fixture message action table of its entry points, with the
// memory-card layer's starters, the save-data image, the byte copy, the cache write-back and the
// message builder stood in for (the starters reached through the real tail-jump routines): the
// current message's range; the write start in every mode and for both players; the read and
// operation-2 starts; choices 0 and 2; every timeout with its conditions; the choice mark; table
// words inside a stretch, inside the entry and outside; the frame; the budget charged per path and
// the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x4E00;
constexpr u32 kElement = kWork + 0x12F0 + 384 * 5;

// Stretch units: the entry, each entry point, the timed close, the way out.
constexpr i64 kEntryUnits = 18, kCloseUnits = 7, kOutUnits = 5;
i64 StretchUnits(u32 at) {
  switch (at) {
    case game::kWriteStart: return 39;
    case game::kReadStart: return 27;
    case game::kOp2Start: return 17;
    case game::kNoCard: return 14;
    case game::kChoiceMark: return 6;
    default: return 11;  // the four timeouts
  }
}

struct Screen {
  u32 mode = 1, slot = 1, state = 3;
  i32 row = 2;
  i32 flag = 1;  // the selected slot's flag
  u32 choice = 1, element_state = 1, counter = 0;
};

// Message 9 leads to the entry point at.
void LayScreen(const Screen& k, u32 at) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put8(kWork + 0x00, k.state);
  Put8(kWork + 0x11, k.mode);
  Put16(kWork + 0xDD2, static_cast<u32>(k.row));
  Put8(kWork + 0xDD6, k.slot);
  Put8(kWork + 0xDD7, 9);
  Put8(kWork + 0x32 + k.slot, static_cast<u32>(k.flag));
  for (i32 r = 0; r < 10; ++r) Put8(kWork + 0x42F0 + 4 * r + 1, static_cast<u32>(r == k.row ? -3 + 8 : r));
  Put8(kElement + 69, k.choice);
  Put8(kElement + 64, k.element_state);
  Put8(kElement + 65, k.counter);
  for (u32 m = 0; m < 27; ++m) Put32(game::kActionTable + 4 * m, game::kWayOut);
  Put32(game::kActionTable + 4 * 8, at);
  Put32(game::kRecordWord, 0x003B8F10);
  Put32(game::kPictureWord, 0x00B00000);
  Put32(game::kImageBuffer, 0x00B10000);
  Put32(game::kPictureBuffer, 0x00B20000);
}

void StandInAll(StandIns& s) {
  s.Strict({game::kPanelWork, game::kCardWrite, game::kCardRead, game::kCardOp2});
  for (u32 a :
       {game::kSaveImage, game::kCopyBytes, game::kFlushCache, game::kStartWrite, game::kStartLoad, game::kStartOp2})
    s.Add(a);
  s.Add(game::kStartWrite, StandIns::Returns(Arg32(0xFFFFFFFF)));  // refused: the result is not read
  s.Add(game::kBuild, StandIns::Returns(0x1234));
}

struct StarterRun {
  i32 v0;
  std::string changes;
  i64 units;
};
StarterRun RunStarter(StandIns& s) {
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  ctx.budget = kTestBudget;
  SetArgs(ctx, {kElement});
  const GuestResult r = CallGuest(ctx, game::kPanelWork, Returns::kWord);
  return {r.Word(), before.Describe(), kTestBudget - ctx.budget};
}

std::string Change(u32 address, u32 before, u32 after) {
  char line[64];
  std::snprintf(line, sizeof line, "0x%08X: %02X -> %02X\n", address, before, after);
  return line;
}

// The element closed: state 1 -> 2 and the counter -> 0, one run of two bytes.
std::string Closed(u32 counter) {
  char line[64];
  std::snprintf(line, sizeof line, "0x%08X: 01 %02X -> 02 00\n", kElement + 64, counter);
  return line;
}

TEST(CardOperationStarter, AMessageOutsideTheTableDoesNothing) {
  Rows rows({game::kPanelWork});
  for (const u32 m : {0u, 28u, 255u}) {
    LayScreen({}, game::kWriteStart);
    Put8(kWork + 0xDD7, m);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, -1);
    EXPECT_EQ(r.changes, "");
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(r.units, kEntryUnits + kOutUnits);
  }
}

TEST(CardOperationStarter, TheWriteStartPreparesByModeAndStartsTheWrite) {
  Rows rows({game::kPanelWork, game::kCardWrite});
  struct Case {
    u32 mode, player;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {1, 0x003B8F10, {game::kSaveImage, game::kStartWrite, game::kBuild}},
      {1, 0x003B8C80, {game::kSaveImage, game::kStartWrite, game::kBuild}},
      {3, 0x003B8F10, {game::kCopyBytes, game::kFlushCache, game::kStartWrite, game::kBuild}},
      {2, 0x003B8F10, {game::kStartWrite, game::kBuild}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    Screen screen;
    screen.mode = k.mode;
    LayScreen(screen, game::kWriteStart);
    Put32(game::kRecordWord, k.player);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, 1);
    EXPECT_EQ(std::vector<u32>(s.Order().begin(), s.Order().end()), k.calls);
    if (k.mode == 1) {
      const RecordedCall& b = s.Calls(game::kSaveImage)[0];
      EXPECT_EQ(b.Arg(0), 0x00B10000u);
      EXPECT_EQ(b.Arg(1), k.player == 0x003B8F10 ? 1u : 0u);
      EXPECT_EQ(b.Ra(), game::kPanelWork + 16);
    }
    if (k.mode == 3) {
      const RecordedCall& b = s.Calls(game::kCopyBytes)[0];
      EXPECT_EQ(b.Arg(0), 0x00B20000u);
      EXPECT_EQ(b.Arg(1), 0x00B00000u);
      EXPECT_EQ(b.Arg(2), 17440u);
      EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    }
    const RecordedCall& w = s.Calls(game::kStartWrite)[0];
    EXPECT_EQ(w.Arg(0), 2u) << "slot 1 + 1";
    EXPECT_EQ(w.Arg(1), 5u) << "row 2's entry number, byte W+0x42f9";
    EXPECT_EQ(w.Ra(), game::kPanelWork + 40) << "through the tail jump";
    EXPECT_EQ(w.Sp(), kTestSp - 32u);
    EXPECT_EQ(w.StackSlot(2), kReturnSentinel) << "ra at +16";
    EXPECT_EQ(w.StackSlot(0), Canary(lifted::kS0)) << "s0 at +0";
    EXPECT_EQ(s.Calls(game::kBuild)[0].Arg(0), 2u);
    EXPECT_EQ(r.changes, Change(kWork + 0xDD8, 0xCD, 1));
    EXPECT_EQ(r.units, kEntryUnits + 39 + kOutUnits);
  }
}

TEST(CardOperationStarter, TheReadAndOperationTwoStarts) {
  Rows rows({game::kPanelWork, game::kCardRead, game::kCardOp2});
  struct Case {
    u32 at, mode;
    std::vector<u32> calls;
    u32 message;
    std::string changes;
  };
  const Case cases[] = {
      {game::kReadStart, 2, {game::kStartLoad, game::kBuild}, 3, Change(kWork + 0xDD8, 0xCD, 2)},
      {game::kReadStart, 4, {game::kStartLoad, game::kBuild}, 3, Change(kWork + 0xDD8, 0xCD, 2)},
      {game::kReadStart, 1, {game::kBuild}, 3, Change(kWork + 0xDD8, 0xCD, 2)},
      {game::kOp2Start, 1, {game::kStartOp2, game::kBuild}, 14, Change(kWork + 0xDDB, 0xCD, 1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.at) + " " + std::to_string(k.mode));
    Screen screen;
    screen.mode = k.mode;
    screen.row = 0;
    LayScreen(screen, k.at);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, 1);
    EXPECT_EQ(std::vector<u32>(s.Order().begin(), s.Order().end()), k.calls);
    EXPECT_EQ(s.Calls(game::kBuild)[0].Arg(0), k.message);
    if (!s.Calls(game::kStartLoad).empty()) {
      EXPECT_EQ(s.Calls(game::kStartLoad)[0].Arg(0), 2u);
      EXPECT_EQ(s.Calls(game::kStartLoad)[0].Arg(1), 5u) << "row 0's entry number";
    }
    if (!s.Calls(game::kStartOp2).empty()) {
      EXPECT_EQ(s.Calls(game::kStartOp2)[0].Arg(0), 2u);
      EXPECT_EQ(s.Calls(game::kStartOp2)[0].gpr[lifted::kS0], 1u) << "the choice kept in s0";
    }
    EXPECT_EQ(r.changes, k.changes);
    EXPECT_EQ(r.units, kEntryUnits + StretchUnits(k.at) + kOutUnits);
  }
}

TEST(CardOperationStarter, ChoicesOtherThanOneInAStartMessage) {
  Rows rows({game::kPanelWork});
  for (const u32 at : {game::kWriteStart, game::kReadStart, game::kOp2Start}) {
    for (const u32 choice : {0u, 2u, 3u}) {
      SCOPED_TRACE(std::to_string(at) + " " + std::to_string(choice));
      Screen screen;
      screen.choice = choice;
      LayScreen(screen, at);
      StandIns s;
      StandInAll(s);
      const StarterRun r = RunStarter(s);
      EXPECT_EQ(r.v0, -1);
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(r.changes, choice == 2 ? Change(kElement + 90, 0xCD, 2) : "");
    }
  }
}

TEST(CardOperationStarter, TheTimeoutsCloseAShownElementAfter31Counts) {
  Rows rows({game::kPanelWork});
  struct Case {
    u32 at, state;
    i32 flag;
    u32 element_state, counter;
    bool closes;
  };
  // clang-format off
  const Case cases[] = {
      {game::kReadyA, 3, 1, 1, 30, false}, {game::kReadyA, 3, 1, 1, 31, true},   {game::kReadyB, 0, 1, 1, 200, true},
      {game::kReadyC, 3, 1, 1, 31, true},  {game::kReadyA, 3, 1, 2, 31, false},  {game::kReadyA, 3, 2, 1, 31, false},
      {game::kReadyA, 3, -1, 1, 31, false}, {game::kNotReady, 3, 0, 1, 31, true}, {game::kNotReady, 3, -1, 1, 31, true},
      {game::kNotReady, 3, 1, 1, 31, false}, {game::kNotReady, 3, 0, 1, 30, false}, {game::kNoCard, 3, 0, 1, 31, true},
      {game::kNoCard, 2, 0, 1, 31, false}, {game::kNoCard, 3, 1, 1, 31, false},  {game::kNoCard, 3, 0, 2, 31, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.at) + " flag " + std::to_string(k.flag) + " counter " + std::to_string(k.counter));
    Screen screen;
    screen.state = k.state;
    screen.flag = k.flag;
    screen.element_state = k.element_state;
    screen.counter = k.counter;
    LayScreen(screen, k.at);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, -1);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(r.changes, k.closes ? Closed(k.counter) : "");
  }
}

TEST(CardOperationStarter, TheChoiceMark) {
  Rows rows({game::kPanelWork});
  for (const u32 choice : {1u, 2u, 0u}) {
    Screen screen;
    screen.choice = choice;
    LayScreen(screen, game::kChoiceMark);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, -1);
    EXPECT_EQ(r.changes, choice == 1 ? Change(kWork + 0x14, 0xCD, 3) : "");
    EXPECT_EQ(r.units, kEntryUnits + 6 + kOutUnits);
  }
}

TEST(CardOperationStarter, TableWordsInsideAStretchOutsideOrInTheEntry) {
  Rows rows({game::kPanelWork});
  {
    // Into the no-card timeout's fifth instruction, and from there the timed close.
    Screen screen;
    screen.flag = 0;
    screen.counter = 40;
    LayScreen(screen, game::kNoCard + 16);
    StandIns s;
    StandInAll(s);
    const StarterRun r = RunStarter(s);
    EXPECT_EQ(r.v0, -1);
    EXPECT_EQ(r.changes, Closed(40));
    EXPECT_EQ(r.units, kEntryUnits + 14 - 4 + kCloseUnits + kOutUnits);
  }
  {
    constexpr u32 kElsewhere = 0x00250000;
    LayScreen({}, kElsewhere);
    StandIns s;
    StandInAll(s);
    s.Add(kElsewhere);
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kElement});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kPanelWork, Returns::kNothing, &slips);
    ASSERT_TRUE(CallsAre(s, {kElsewhere}));
    const RecordedCall& t = s.Calls(kElsewhere)[0];
    EXPECT_EQ(t.Sp(), kTestSp - 32u) << "the frame still open";
    EXPECT_EQ(t.Ra(), kReturnSentinel);
    EXPECT_EQ(t.Arg(1), kElement) << "E in a1";
    EXPECT_EQ(before.Describe(), "");
  }
  {
    LayScreen({}, game::kPanelWork + 12);
    StandIns s;
    StandInAll(s);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kElement});
    std::string text;
    try {
      CallGuest(ctx, game::kPanelWork);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("0x00265138"), std::string::npos) << text;
    EXPECT_NE(text.find("case " + std::to_string(game::kPanelWork + 12)), std::string::npos) << text;
  }
}

// The write start of a save with the real chain below it: the save-data image builder and its
// copies, the tail jump to the card layer's write starter and that starter, the real message
// builder with the real text measurement (the window initialiser and the cache write-back stood
// in for): the image holds player 1's part record, the layer has card operation 4 for the row's
// entry, message 2 is built and current, pending flag A is 1.
TEST(CardOperationStarter, AWriteStartThroughTheRealImageBuilderAndCardLayer) {
  constexpr u32 kCopy = 0x00101960;
  Rows rows({game::kPanelWork, game::kCardWrite, game::kStartWrite, game::kSaveImage, game::kZeroWords, kCopy,
             game::kBuild, game::kMeasure});
  Screen screen;
  screen.mode = 1;
  screen.slot = 1;
  screen.row = 2;
  LayScreen(screen, game::kWriteStart);
  // The layer's record of slot 1 (save data, a usable card), idle; the image buffer poisoned.
  constexpr u32 kSlotRecord = kWork + 0x70;
  Put32(game::kSaveRecords, kWork + 0x50);
  Put32(0x00441444, kSlotRecord);
  Put8(kSlotRecord + 23, 0);
  Put16(game::kOpCode, 0);
  Poison(0x00B10000, 29744);
  for (u32 i = 0; i < 656; ++i) Put8(game::kPlayer2 + i, static_cast<u8>(7 * i + 3));
  Put16(0x00441304, 0xBEEF);
  // Message 2's text and layout (variant D).
  PutString(0x00A20000, "123");
  Put32(game::kTexts + 8 * 2 + 4, 0x00A20000);
  Put32(game::kLayoutTable + 4 * 2, 0x0026470C);
  StandIns s;
  s.Add(game::kWindowInit);
  s.Add(game::kFlushCache);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kElement});
  const GuestResult r = CallGuest(ctx, game::kPanelWork, Returns::kWord);
  EXPECT_EQ(r.Word(), 1);
  // The layer: operation 4 on slot index 1 for entry 5.
  EXPECT_EQ(Get16(game::kOpCode), 4u);
  EXPECT_EQ(Get32(game::kOpPort), 1u);
  EXPECT_EQ(Get32(0x01D0A424), 5u);
  EXPECT_EQ(Get16(game::kOpStarted), 4u);
  // The image: player 1's part record with the u16 copied into its +10.
  std::vector<u8> record = GetBytes(game::kPlayer2, 656);
  EXPECT_EQ(record[10], 0xEF);
  EXPECT_EQ(record[11], 0xBE);
  EXPECT_EQ(GetBytes(0x00B10000, 656), record);
  EXPECT_EQ(GetBytes(0x00B10000 + 716, 20), std::vector<u8>(20, 0)) << "a zero gap of the image";
  // Message 2 built and current; pending flag A.
  ASSERT_EQ(s.Calls(game::kWindowInit).size(), 1u);
  EXPECT_EQ(s.Calls(game::kWindowInit)[0].Arg(0), kWork + 0x12F0 + 384 * 2);
  EXPECT_EQ(Get8(kWork + 0xDD7), 2u);
  EXPECT_EQ(Get8(kWork + 0x12F0 + 384 * 2 + 66), 15u);
  EXPECT_EQ(Get8(kWork + 0xDD8), 1u);
}

TEST(CardOperationStarter, StoppedAtAnyUnitAndResumedItActsAsInOneRun) {
  Rows rows({game::kPanelWork, game::kCardWrite});
  for (const u32 at : {game::kWriteStart, game::kNoCard}) {
    const auto run = [at](lifted::Context& ctx) {
      Screen screen;
      screen.mode = 3;
      screen.flag = 0;
      screen.counter = 31;
      LayScreen(screen, at);
      StandIns s;
      StandInAll(s);
      SetArgs(ctx, {kElement});
      const GuestResult r = CallGuest(ctx, game::kPanelWork, Returns::kWord);
      std::string out = std::to_string(r.Word());
      for (u32 a : s.Order()) out += " " + std::to_string(a);
      for (const u8 b : GetBytes(kWork + 0xDD0, 16)) out += " " + std::to_string(b);
      for (const u8 b : GetBytes(kElement + 64, 32)) out += " " + std::to_string(b);
      return out;
    };
    BudgetSweep(run, game::kPanelWork, game::kStarterEnd);
  }
}

}  // namespace
}  // namespace zo2zori::testing

// Tests of the first-screen submenu's list routine F_0025CF48 (generated/guest/lifted_017/0025c200.cpp):
// exit requests, the closing, the message box, cursor, confirm with the action dispatch through a
// fixture jump table, cancel, the row marks and the row pass, with recording stand-ins for the
// record handlers, the sound, the message box builder and the window close; and the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The list routine gets this record's address in a0 and keeps its whole state there: closing
// counter at +3, next state at +16, chosen code at +17, exit requests at +19 to +21, cursor at
// +912 and +914, row progress at +916 and +917, and the open message at +918.
constexpr u32 kW = 0x01000000;
constexpr u32 kOutside = 0x0025D808;  // a routine after the list routine
// The message box and the two text boxes are 384 bytes each and keep their state byte at +64.
// Panel 1 takes 160 bytes like a row, the later panels lie 112 apart, and all four keep their
// state at +32.
constexpr u32 kBox = kW + 1888, kText1 = kW + 2272, kText2 = kW + 2656, kPanel1 = kW + 3040, kPanel2 = kW + 3200,
              kPanel3 = kW + 3312, kPanel4 = kW + 3424;
constexpr u32 kUp = 0x10, kDown = 0x40, kConfirm = 0x20000000, kCancel = 0x40000000;

// Rows are 160 bytes each from +928. Six of them end at 928 + 960 = 1888, exactly where the
// message box begins, so a fixture must not have more than six rows.
u32 Row(u32 i) { return kW + 928 + 160 * i; }

// A list of `rows` rows, all entered and at rest, the cursor on row 1, no message, the screen
// open and past its first 16 running frames; action codes 1..6, table words for codes 1 to 6.
struct Fixture {
  // The table's first word belongs to action code 1, so code n takes word n - 1. In the default
  // table codes 2 and 4 lead to the blocks that set a next state, and the other four lead straight
  // to the start of closing.
  explicit Fixture(i32 rows = 4, std::initializer_list<u32> table = {game::kListClose25D484, game::kListReturnTwo,
                                                                     game::kListClose25D484, game::kListReturnFive,
                                                                     game::kListClose25D484, game::kListClose25D484}) {
    for (u32 a :
         {game::kPanelRun, game::kAnimate, game::kAdvancePanel, game::kSound, game::kMessageBox, game::kCloseWindows})
      s.Add(a);
    // The fill byte 0x3C lets a test see that a byte was left alone, as with W+4 and the box
    // state. 3600 bytes reach past panel 4 and the byte at +3542.
    Poison(kW, 3600, 0x3C);
    Put32(game::kWorkWord, kW);
    Put32(game::kFirstCount, static_cast<u32>(rows));
    // State 7 at W+0 is also what a call returns while the list simply stays open. The cursor is
    // held twice: a row index from 0 at +912 and a row number from 1 at +914.
    PutRecord(kW, {U8(0, 7), U8(3, 0), U8(16, 0), U8(17, 0x99), U8(19, 0), U8(20, 0), U8(21, 0), U32(24, 20),
                   U16(912, 0), U16(914, 1), U8(916, 1), U8(917, 0), U8(918, 0)});
    PutBytes(kW + 920, {1, 2, 3, 4, 5, 6});
    // State 1 with a nonzero +33 is a row that has entered and come to rest. The 4 at +35 is there
    // so that its clearing at the start of closing can be seen.
    for (i32 i = 0; i < rows; ++i) PutRecord(Row(i), {U8(32, 1), U8(33, 9), U8(34, 0), U8(35, 4), U8(44, 0)});
    PutJumpTable(game::kJumpTable, table);
    Put32(game::kMenuPadWord, 0);
    Put32(game::kModeWord, 0);
    // This value selects the flag word at kPlayerWords; 0x003B8F10 selects kSecondFlag. With the
    // mode and both flags 0, a confirm on code 1 goes on to the dispatch instead of opening a
    // message.
    Put32(game::kRecordWord, 0x003B8C80);
    Put32(game::kPlayerWords, 0);
    Put32(game::kSecondFlag, 0);
    Put32(game::kRequestLast, 0);
  }
  StandIns s;
};

// The pad word is rewritten on each call, so a button from one frame does not carry over into the
// next.
u32 RunFrame(u32 pad = 0) {
  Put32(game::kMenuPadWord, pad);
  return Call(game::kFirstScreenListRun, {kW, 24}, Returns::kWord).v0;
}

// The volume-like second argument must be 127 for every sound, so a test that only compares the
// numbers checks that as well.
std::vector<u32> Sounds(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(game::kSound)) {
    EXPECT_EQ(call.Arg(1), 127u);
    out.push_back(static_cast<u32>(call.Arg(0)));
  }
  return out;
}

std::vector<u32> Args(const StandIns& s, u32 address) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(static_cast<u32>(call.Arg(0)));
  return out;
}

// The start of closing as the routine leaves it for `rows` rows.
void ExpectClosingStarted(const StandIns& s, i32 rows) {
  for (i32 i = 0; i < rows; ++i) {
    EXPECT_EQ(Get8(Row(i) + 32), 2u) << i;
    EXPECT_EQ(Get8(Row(i) + 35), 0u) << i;
  }
  EXPECT_EQ(Get8(kText1 + 64), 2u);
  EXPECT_EQ(Get8(kText2 + 64), 2u);
  for (u32 p : {kPanel1, kPanel2, kPanel3, kPanel4}) EXPECT_EQ(Get8(p + 32), 2u);
  EXPECT_EQ(Get8(kW + 3), 1u);
  ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Ra(), game::kListClose25D484 + 16);
}

class ListRoutine : public testing::Test {
 protected:
  Rows rows_{game::kFirstScreenListRun};
};

TEST_F(ListRoutine, AnExitRequestWinsOverEveryPhase) {
  struct Case {
    u8 b19, b20, b21;
    u8 closing, message;
    u8 code;
  };
  // W+19 is looked at first and gives code 2; failing that, a nonzero W+20 or W+21 gives code 1.
  // The first case sets all three and must give 2. Closing counts of 7 and 200 and an open message
  // do not delay the exit.
  const std::vector<Case> cases = {{1, 1, 1, 0, 0, 2}, {0, 3, 0, 0, 0, 1}, {0, 0, 0x80, 0, 0, 1},
                                   {5, 0, 0, 7, 0, 2}, {0, 1, 0, 0, 2, 1}, {0, 0, 1, 200, 1, 1}};
  for (const Case& k : cases) {
    Fixture f;
    PutRecord(kW, {U8(19, k.b19), U8(20, k.b20), U8(21, k.b21), U8(3, k.closing), U8(918, k.message),
                   U8(3542, 0x77)});
    // Taken after the case's own writes, so the comparison shows only what the routine changed:
    // the code byte and the byte at +3542.
    const MemorySnapshot before({{kW, 3600}});
    // Confirm, up and cancel are held together to show that an exit request is handled before any
    // input.
    EXPECT_EQ(RunFrame(kConfirm | kUp | kCancel), 2u);
    EXPECT_EQ(Get8(kW + 17), k.code);
    EXPECT_EQ(Get8(kW + 3542), 0u);
    EXPECT_EQ(before.ChangesOutside({{kW + 17, 1}, {kW + 3542, 1}}), "");
    EXPECT_TRUE(CallsAre(f.s, {}));
  }
}

TEST_F(ListRoutine, TheClosingEndsAfterFifteenCallsOnceEveryRowHasLeft) {
  Fixture f(2);
  Put8(kW + 3, 1);
  // A next state of 5 means that the finished closing returns 5; until then the call returns the
  // current state 7.
  Put8(kW + 16, 5);
  // Row 0 has left from the start; row 1 comes to rest on the 20th call.
  PutRecord(Row(0), {U8(32, 2), U8(33, 3)});
  PutRecord(Row(1), {U8(32, 2), U8(33, 0)});
  for (u32 n = 1; n <= 22; ++n) {
    // The counter starts at 1 and reaches 16 on call 15, so time alone would end the closing
    // there. Row 1 still has 0 at +33 and holds it back until this write. Call 20 then sees both
    // rows done and returns 5, as do the calls after it.
    if (n == 20) Put8(Row(1) + 33, 1);
    const u32 v0 = RunFrame(kConfirm | kCancel | kDown);
    EXPECT_EQ(Get8(kW + 3), n + 1);
    EXPECT_EQ(v0, n >= 20 ? 5u : 7u) << n;
  }
  // Each call: the six record steps, then the rows; no sound, no message box step.
  const std::vector<u32> one = {game::kPanelRun,     game::kPanelRun,     game::kAnimate, game::kAdvancePanel,
                                game::kAdvancePanel, game::kAdvancePanel, game::kAnimate, game::kAnimate};
  EXPECT_EQ(std::vector<u32>(f.s.Order().begin(), f.s.Order().begin() + 8), one);
  EXPECT_EQ(f.s.Order().size(), 8u * 22);
  const auto& steps = f.s.Calls(game::kPanelRun);
  EXPECT_EQ(steps[0].Arg(0), kText1);
  EXPECT_EQ(steps[1].Arg(0), kText2);
  EXPECT_EQ(steps[0].Ra(), game::kFirstScreenListRun + 16);
  const std::vector<u32> panels = Args(f.s, game::kAdvancePanel);
  EXPECT_EQ(std::vector<u32>(panels.begin(), panels.begin() + 3), (std::vector<u32>{kPanel2, kPanel3, kPanel4}));
  const auto& elements = f.s.Calls(game::kAnimate);
  EXPECT_EQ(elements[0].Arg(0), kPanel1);
  EXPECT_EQ(elements[1].Arg(0), Row(0));
  EXPECT_EQ(elements[2].Arg(0), Row(1));
  EXPECT_EQ(elements[1].Ra(), game::kFirstScreenListRun + 64);
  EXPECT_EQ(Get8(kW + 4), 0x3Cu) << "W+4 untouched when W+16 is set";
}

// With W+16 at 0 there is no state to return, so the end is reported through W+4 and the call
// still returns 7. The counter goes 14, 15, 16, and W+4 changes only on the second call.
TEST_F(ListRoutine, AClosingWithoutANextStateSetsTheEndByteAndTheCounterStopsAt255) {
  Fixture f(0);
  Put8(kW + 3, 14);
  EXPECT_EQ(RunFrame(), 7u);
  EXPECT_EQ(Get8(kW + 4), 0x3Cu);
  EXPECT_EQ(RunFrame(), 7u);
  EXPECT_EQ(Get8(kW + 3), 16u);
  EXPECT_EQ(Get8(kW + 4), 1u) << "no rows: the closing ends as soon as W+3 reaches 16";
  // The unfinished row keeps the closing going at the counter's top value. Wrapping from 255 to 0
  // would make the record look as if no closing were under way.
  Put8(kW + 3, 255);
  Put32(game::kFirstCount, 1);
  PutRecord(Row(0), {U8(32, 2), U8(33, 0)});
  EXPECT_EQ(RunFrame(), 7u);
  EXPECT_EQ(Get8(kW + 3), 255u);
}

TEST_F(ListRoutine, TheCursorMovesAndWraps) {
  struct Case {
    i32 rows;
    u16 from;
    u32 pad;
    i16 index;
    size_t sounds;
  };
  // index = (n + N - 2) mod N up, n mod N down, the remainder with the dividend's sign.
  // clang-format off
  const std::vector<Case> cases = {
      {4, 1, kUp, 3, 1},   {4, 3, kUp, 1, 1},          {4, 4, kDown, 0, 1},   {4, 2, kDown, 2, 1},
      {1, 1, kUp, 0, 1},   {1, 1, kDown, 0, 1},        {6, 1, kUp | kDown, 0, 2}, {6, 5, kUp | kDown, 4, 2},
      {4, 0, kUp, 2, 1},   {4, 0xFFFA, kDown, -2, 1},  {4, 0xFFFB, kUp, -3, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f(k.rows);
    Put16(kW + 914, k.from);
    // The wrong index shows that the new one is worked out from the row number at +914, not from
    // its own old value.
    Put16(kW + 912, 0x5555);
    EXPECT_EQ(RunFrame(k.pad), 7u);
    // The signed casts matter for the last cases: 0xFFFA is -6, and -6 mod 4 keeps the dividend's
    // sign and gives -2, so +914 becomes -1.
    EXPECT_EQ(static_cast<i16>(Get16(kW + 912)), k.index) << k.rows << " " << k.from;
    EXPECT_EQ(static_cast<i16>(Get16(kW + 914)), k.index + 1) << k.rows << " " << k.from;
    EXPECT_EQ(Sounds(f.s), std::vector<u32>(k.sounds, 1001));
    // With both directions held, the first sound has to come from the up branch, which fixes the
    // order of the two moves.
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), game::kFirstScreenListRun + ((k.pad & kUp) != 0 ? 80 : 88));
  }
}

TEST_F(ListRoutine, ConfirmDispatchesThroughTheActionTable) {
  struct Case {
    u8 code;
    u8 w16;  // W+16 after the call
  };
  // The fixture table: codes 2 and 4 reach the blocks that set W+16 = 2 and 5, the others the
  // start of closing; codes 0 and 7 take no table word.
  const std::vector<Case> cases = {{1, 0x44}, {2, 2}, {3, 0x44}, {4, 5}, {5, 0x44}, {0, 0x44}, {7, 0x44}};
  for (const Case& k : cases) {
    Fixture f(4);
    // 0x44 stands for whatever was in W+16 before, so the codes that pick no next state can be
    // seen to leave it alone.
    Put8(kW + 16, 0x44);
    // The pad moves down from row number 2, which makes the index 2, so the code that counts is
    // the third byte. A confirm handled before the move would read the second byte instead.
    Put8(kW + 920 + 2, k.code);
    Put16(kW + 914, 2);
    EXPECT_EQ(RunFrame(kDown | kConfirm), 7u);
    EXPECT_EQ(Get16(kW + 912), 2u) << "the confirm acts on the row the cursor moved to";
    // The code is recorded for 0 and 7 too, although neither takes a table word.
    EXPECT_EQ(Get8(kW + 17), k.code);
    EXPECT_EQ(Get8(kW + 16), k.w16) << int(k.code);
    EXPECT_EQ(Sounds(f.s), (std::vector<u32>{1001, 1002}));
    EXPECT_EQ(f.s.Calls(game::kSound)[1].Ra(), game::kFirstScreenListRun + 96);
    ExpectClosingStarted(f.s, 4);
    EXPECT_TRUE(CallsAre(f.s, {game::kSound, game::kSound, game::kCloseWindows}))
        << "no row pass in the call that starts closing";
    // The closing's own bytes: W+4 and the message box untouched.
    EXPECT_EQ(Get8(kBox + 64), 0x3Cu);
  }
}

TEST_F(ListRoutine, ConfirmOpensTheMessageBoxesOnlyAsTheirTestsSay) {
  struct Case {
    u8 code;
    i32 mode;
    u32 record;
    u32 first_flag, second_flag;
    i32 kind;  // 0: the action dispatch runs
  };
  // Code 1 opens message 1 only when the mode is nonzero and so is the flag word chosen by the
  // record. The flag 0x100 counts although its low byte is 0, so the whole word is tested. Code 6
  // opens message 2 whatever the mode and flags are.
  const std::vector<Case> cases = {
      {1, 1, 0x003B8C80, 1, 0, 1}, {1, 1, 0x003B8F10, 0, 0x100, 1}, {1, 1, 0x003B8F10, 1, 0, 0},
      {1, 1, 0x003B8C80, 0, 1, 0}, {1, 0, 0x003B8C80, 1, 1, 0},     {6, 0, 0x003B8C80, 0, 0, 2},
      {6, 1, 0x003B8C80, 1, 1, 2},
  };
  for (const Case& k : cases) {
    Fixture f(6);
    Put8(kW + 920, k.code);
    Put32(game::kModeWord, static_cast<u32>(k.mode));
    Put32(game::kRecordWord, k.record);
    Put32(game::kPlayerWords, k.first_flag);
    Put32(game::kSecondFlag, k.second_flag);
    EXPECT_EQ(RunFrame(kConfirm), 7u);
    if (k.kind != 0) {
      // The exact call list also shows that the rows are not stepped in the call that opens a
      // message.
      ASSERT_TRUE(CallsAre(f.s, {game::kSound, game::kMessageBox}));
      EXPECT_EQ(f.s.Calls(game::kMessageBox)[0].Arg(0), static_cast<u32>(k.kind));
      EXPECT_EQ(f.s.Calls(game::kMessageBox)[0].Ra(), game::kFirstScreenListRun + (k.kind == 1 ? 104 : 112));
      EXPECT_EQ(Get8(kW + 17), 0x99u) << "W+17 untouched";
      EXPECT_EQ(Get8(kW + 3), 0u);
    } else {
      EXPECT_TRUE(CallsAre(f.s, {game::kSound, game::kCloseWindows}));
      EXPECT_EQ(Get8(kW + 17), 1u);
    }
    EXPECT_EQ(Sounds(f.s), std::vector<u32>{1002});
  }
}

TEST_F(ListRoutine, CancelIsTakenAfterSixteenRunningFramesAlsoWhileTheRowsEnter) {
  struct Case {
    u32 running;
    u8 entering;
    u32 pad;
    bool closes;
  };
  // The limit is 16 running frames: 15 is too early and 16 is enough. 0xFFFFFFFF also closes, so
  // the count is compared as unsigned.
  const std::vector<Case> cases = {{15, 0, kCancel, false}, {16, 0, kCancel, true}, {0xFFFFFFFF, 0, kCancel, true},
                                   {16, 1, kCancel | kConfirm | kUp, true}, {3, 1, kCancel | kConfirm | kUp, false},
                                   {40, 0, 0, false}};
  for (const Case& k : cases) {
    Fixture f(4);
    Put32(kW + 24, k.running);
    // While this byte is set, up and confirm are ignored but cancel is not. In the fourth case the
    // three buttons together give just the cancel sound.
    Put8(kW + 917, k.entering);
    Put8(kW + 16, 0x44);
    RunFrame(k.pad);
    if (k.closes) {
      EXPECT_EQ(Sounds(f.s), std::vector<u32>{1003});
      EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), game::kFirstScreenListRun + 120);
      ExpectClosingStarted(f.s, 4);
      // Cancel chooses no next state; W+16 keeps what it held.
      EXPECT_EQ(Get8(kW + 16), 0x44u);
    } else {
      EXPECT_TRUE(Sounds(f.s).empty()) << k.running;
      EXPECT_EQ(Get8(kW + 3), 0u);
      EXPECT_EQ(Get16(kW + 914), 1u) << "no cursor move while the rows enter";
    }
  }
}

TEST_F(ListRoutine, TheMessageBoxTakesThePlaceOfTheInput) {
  struct Case {
    u8 kind, state, rest, answer;
    u32 answer_before;
    u32 answer_after;
    u8 kind_after;
    bool closes;
  };
  const std::vector<Case> cases = {
      {1, 1, 5, 1, 7, 7, 1, false},  // still open; a kind-1 answer is never read
      {1, 2, 1, 0, 7, 7, 0, false},  // left: the box ends
      {2, 2, 0, 1, 0, 1, 2, false},  // first choice answered this frame, still leaving
      {2, 2, 0, 2, 1, 0, 2, false},  // second choice
      {2, 2, 3, 0, 1, 1, 0, true},   // left after a first choice: closing
      {2, 2, 3, 0, 0, 0, 0, false},  // left after the second choice: the screen stays
      {3, 2, 3, 1, 5, 5, 3, false},  // another kind is never ended
  };
  for (const Case& k : cases) {
    Fixture f(4);
    Put8(kW + 918, k.kind);
    Put32(game::kRequestLast, k.answer_before);
    // The box step leaves the box as the case says.
    f.s.Add(game::kPanelRun, [k](Context&) { PutRecord(kBox, {U8(64, k.state), U8(65, k.rest), U8(69, k.answer)}); });
    // All four buttons are held, and the empty sound list below shows that none is looked at while
    // a message is open.
    RunFrame(kUp | kDown | kConfirm | kCancel);
    EXPECT_EQ(Get32(game::kRequestLast), k.answer_after);
    EXPECT_EQ(Get8(kW + 918), k.kind_after);
    EXPECT_TRUE(Sounds(f.s).empty());
    EXPECT_EQ(f.s.Calls(game::kPanelRun)[0].Arg(0), kBox);
    EXPECT_EQ(f.s.Calls(game::kPanelRun)[0].Ra(), game::kFirstScreenListRun + 72);
    if (k.closes) {
      ExpectClosingStarted(f.s, 4);
      EXPECT_EQ(Get8(kBox + 64), 2u);
    } else {
      EXPECT_EQ(Get8(kW + 3), 0u);
      // Four rows and panel 1 share this handler, hence five calls.
      EXPECT_EQ(f.s.Calls(game::kAnimate).size(), 5u) << "the row pass goes on";
    }
  }
}

TEST_F(ListRoutine, TheRowMarksFollowTheCursor) {
  struct Case {
    i16 cursor;
    u8 kind;
    u8 mark_before;
    std::vector<u8> marks, flags;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {2, 0, 0, {0, 1, 0, 0}, {0xA0, 1, 0xA0, 0xA0}}, {2, 0, 7, {0, 7, 0, 0}, {0xA0, 1, 0xA0, 0xA0}},
      {3, 2, 7, {0, 0, 1, 0}, {0xA0, 0xA0, 0, 0xA0}}, {0, 0, 7, {0, 0, 0, 0}, {0xA0, 0xA0, 0xA0, 0xA0}},
      {5, 0, 7, {0, 0, 0, 0}, {0xA0, 0xA0, 0xA0, 0xA0}}, {-1, 0, 7, {0, 0, 0, 0}, {0xA0, 0xA0, 0xA0, 0xA0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f(4);
    Put16(kW + 914, static_cast<u16>(k.cursor));
    Put8(kW + 918, k.kind);
    for (u32 i = 0; i < 4; ++i) PutRecord(Row(i), {U8(34, k.mark_before), U8(44, 0xA0)});
    // State 1 keeps the box open through its step, so the marks are still worked out with a
    // message showing.
    if (k.kind == 2) f.s.Add(game::kPanelRun, [](Context&) { PutRecord(kBox, {U8(64, 1), U8(65, 0), U8(69, 0)}); });
    RunFrame();
    std::vector<u8> marks, flags;
    for (u32 i = 0; i < 4; ++i) {
      marks.push_back(Get8(Row(i) + 34));
      flags.push_back(Get8(Row(i) + 44));
    }
    EXPECT_EQ(marks, k.marks) << k.cursor;
    EXPECT_EQ(flags, k.flags) << k.cursor;
  }
}

TEST_F(ListRoutine, TheRowPassCountsRowsThatHaveEnteredBeforeTheirStep) {
  struct Case {
    std::vector<std::pair<u8, u8>> rows;  // state, frames at rest
    u8 entered_before;
    u8 entering_after, entered_after;
    bool side_steps;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{{1, 1}, {1, 200}}, 0, 0, 1, true}, {{{1, 1}, {1, 0}}, 0, 1, 0, false}, {{{1, 1}, {0, 5}}, 0, 1, 0, false},
      {{{1, 1}, {2, 5}}, 1, 1, 1, true},   {{}, 0, 0, 1, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f(static_cast<i32>(k.rows.size()));
    Put8(kW + 916, k.entered_before);
    Put8(kW + 917, 1);
    for (u32 i = 0; i < k.rows.size(); ++i) PutRecord(Row(i), {U8(32, k.rows[i].first), U8(33, k.rows[i].second)});
    // A handler that brings every row to rest: counted only on the next call.
    f.s.Add(game::kAnimate, [](Context& c) { Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 33, 50); });
    EXPECT_EQ(RunFrame(), 7u);
    EXPECT_EQ(Get8(kW + 917), k.entering_after);
    EXPECT_EQ(Get8(kW + 916), k.entered_after);
    std::vector<u32> expected;
    for (u32 i = 0; i < k.rows.size(); ++i) expected.push_back(game::kAnimate);
    // The side elements follow the rows in the very call that sets W+916, with no frame in
    // between.
    if (k.side_steps)
      expected.insert(expected.end(), {game::kPanelRun, game::kPanelRun, game::kAnimate, game::kAdvancePanel,
                                       game::kAdvancePanel, game::kAdvancePanel});
    ASSERT_EQ(f.s.Order(), expected);
    if (!k.rows.empty()) {
      EXPECT_EQ(f.s.Calls(game::kAnimate)[0].Ra(), game::kFirstScreenListRun + 128);
    }
    if (k.side_steps) {
      EXPECT_EQ(f.s.Calls(game::kPanelRun)[0].Ra(), game::kFirstScreenListRun + 136);
      EXPECT_EQ(f.s.Calls(game::kAdvancePanel)[2].Ra(), game::kFirstScreenListRun + 176);
      EXPECT_EQ(Args(f.s, game::kAdvancePanel), (std::vector<u32>{kPanel2, kPanel3, kPanel4}));
    }
  }
}

TEST_F(ListRoutine, ATableWordOutsideTheRoutineIsATailJumpAndOneInsideAStretchEntersIt) {
  {
    // Code 1 takes the word outside the routine. The other changed words point 4, 8 or 12 bytes
    // into a block, so the dispatch has to accept an entry point that is not the block's start.
    Fixture f(4, {kOutside, game::kListReturnTwo + 8, game::kListClose25D484 + 4, game::kListReturnFive + 12,
                  game::kListClose25D484, game::kListClose25D484});
    f.s.Add(kOutside, StandIns::Returns(0x61));
    Put8(kW + 920, 1);
    EXPECT_EQ(RunFrame(kConfirm), 0x61u);
    ASSERT_TRUE(CallsAre(f.s, {game::kSound, kOutside}));
    // The sentinel as return address and the caller's stack pointer show that the routine had
    // already given back its own frame. The target's 0x61 therefore goes straight to the caller.
    EXPECT_EQ(f.s.Calls(kOutside)[0].Ra(), kReturnSentinel) << "the jump leaves the frame first";
    EXPECT_EQ(f.s.Calls(kOutside)[0].Sp(), static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
  }
  for (u8 code : {2, 3, 4}) {
    Fixture f(4, {kOutside, game::kListReturnTwo + 8, game::kListClose25D484 + 4, game::kListReturnFive + 12,
                  game::kListClose25D484, game::kListClose25D484});
    Put8(kW + 16, 0x44);
    Put8(kW + 920, code);
    EXPECT_EQ(RunFrame(kConfirm), 7u);
    // Entering part way into a block must still give the same next state as entering at its start:
    // 2, unchanged and 5 for codes 2, 3 and 4.
    EXPECT_EQ(Get8(kW + 16), code == 2 ? 2u : code == 4 ? 5u : 0x44u);
    ExpectClosingStarted(f.s, 4);
  }
}

// One call's outcome: v0, the record and the calls.
std::string RunOnce(Context& ctx, u32 pad, u8 code, u8 closing) {
  Fixture f(3);
  Put32(game::kMenuPadWord, pad);
  Put8(kW + 920, code);
  Put8(kW + 3, closing);
  Put8(kW + 16, 0x44);
  SetArgs(ctx, {kW, 24});
  const GuestResult r = CallGuest(ctx, game::kFirstScreenListRun, Returns::kWord);
  std::string out = std::to_string(r.Word());
  for (u8 b : GetBytes(kW, 3600)) out += " " + std::to_string(b);
  for (u32 a : f.s.Order()) out += " " + std::to_string(a);
  return out;
}

TEST_F(ListRoutine, EveryInstructionIsOneBudgetUnit) {
  struct Case {
    u32 pad;
    u8 code, closing;
    size_t units;
  };
  // The entry stretch (190), the loops' further passes (two row loops of 3 rows: 4 more), and
  // on a dispatch the block that sets W+16 (4 or 141) and the start of closing (49, 2 more passes).
  // clang-format off
  const std::vector<Case> cases = {
      {0, 1, 0, 190 + 4},           {kConfirm, 2, 0, 190 + 4 + 49 + 2}, {kConfirm, 4, 0, 190 + 141 + 49 + 2},
      {kConfirm, 1, 0, 190 + 49 + 2}, {0, 1, 5, 190 + 2},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.code) + " " + std::to_string(k.pad));
    const auto units = BudgetSweep(
        [k](Context& ctx) { return RunOnce(ctx, k.pad, k.code, k.closing); }, game::kFirstScreenListRun, game::kDrawA1);
    EXPECT_EQ(units.size(), k.units);
  }
}

}  // namespace

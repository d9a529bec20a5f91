// Tests of the card screens' per-frame drivers (generated/guest/lifted_017/0025e770.cpp), screen
// A `F_0025E770` and screen B `F_0025F418`, frame by frame on a poisoned state record, with
// recording stand-ins: a model of the alpha easing, the card poll, the pending step (scripted
// results), the row animator (state 0 becomes 1, the rest byte set by the test), the sounds,
// confirm, cancel, panels and the window close; the cursors, confirm and cancel, the closing
// end, the panel pass with the dialog table's jumps, the highlight and open test, the budget
// charged instruction by instruction, the frame's saves and the stops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_017/0024e498_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Entry addresses of the two drivers. Expected return addresses are written below as offsets from
// these, so an offset such as `driver + 56` names one call site in either routine.
constexpr u32 kDriverA = 0x0025E770, kDriverB = 0x0025F418;
// The delay slot of each driver's return, which is the last instruction of the routine. Lists of
// charged instructions stop just before it: (0x0025EC30 - 0x0025E770) / 4 gives 304 units for
// screen A.
constexpr u32 kSlotA = 0x0025EC30, kSlotB = 0x0025FA60;
// Jump tables for the dialog codes, one word a code starting at code 4, so code 25 is read 84
// bytes in.
constexpr u32 kTableA = 0x00437D20, kTableB = 0x00437DB0;
// The poisoned range has to cover the highest byte that `PutScreen` writes, the flag of cursor 8
// at 0x42F0 + 32 = 0x4310.
constexpr u32 kJ = 0x01000000, kStateBytes = 0x4400;

// Takes an index from 0, while the cursor counts from 1: cursor 3 is `Row(2)`. Eight rows of 160
// bytes end at 0x12F0, exactly where the panels begin.
u32 Row(u32 r) { return kJ + 0xDF0 + 160 * r; }
u32 Panel(u32 i) { return kJ + 0x12F0 + 384 * i; }

constexpr u64 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80, kConfirmBit = 0x20000000, kCancelBit = 0x40000000;

// The screen's fields a frame starts from; the rest of the record stays poisoned.
struct Screen {
  // The driver returns this byte on a frame that does not end the screen, so 0x5E in a result
  // means that the screen goes on, while 2 means that it has closed.
  u8 result = 0x5E;
  // 0 while the screen is open; any other value makes the frame a closing one, which eases the
  // alphas to 0 and takes no input.
  u8 close_timer = 0;
  // Cancel is accepted from 16 on, so the default leaves it allowed.
  u32 open_timer = 100;
  i8 card_status = 1;
  i16 cursor = 1;
  // Keeps the cursor and confirm from acting, but not cancel; the open test clears it.
  u8 locked = 0;
  u8 dialog = 0;
  i8 list_shown = 1;
  // 128 is also the easing's target on an open screen, so by default the alphas already stand
  // where they are heading.
  float alpha0 = 128.0f, alpha1 = 128.0f;
  u8 row_state = 1;
  // Goes to a word of its own outside the record, `game::kRowCount`.
  i32 row_count = 8;
};

// Writes a whole starting frame over the poison. Tests that need other rows, panels or file flags
// must write them after this call, since it resets all of them.
void PutScreen(const Screen& s) {
  PutRecord(kJ, {U8(0, s.result), U8(3, s.close_timer), U8(4, 0), U32(0x18, s.open_timer),
                 U8(0x30, static_cast<u8>(s.card_status)), U16(0xDD0, static_cast<u16>(s.cursor - 1)),
                 U16(0xDD2, static_cast<u16>(s.cursor)), U8(0xDD4, 0), U8(0xDD5, s.locked), U8(0xDD7, s.dialog),
                 U8(0xDDA, static_cast<u8>(s.list_shown)), F32(0xDE0, s.alpha0), F32(0xDE4, s.alpha1)});
  // The delay byte 0x23 starts at 9 and not 0, so that the cancel test can see it being cleared.
  for (u32 r = 0; r < 8; ++r)
    PutRecord(Row(r), {U8(0x20, s.row_state), U8(0x21, 5), U8(0x22, 0), U8(0x23, 9), U8(0x2C, 0)});
  for (u32 i = 0; i < 28; ++i) Put8(Panel(i) + 0x5A, 0);
  // The file flags are indexed by the cursor number itself, from 1, and by default each of the
  // eight cursor places has a file.
  for (u32 n = 1; n <= 8; ++n) Put8(kJ + 0x42F0 + 4 * n, 1);
  Put32(game::kRowCount, static_cast<u32>(s.row_count));
}

// The stand-ins of one frame: the poll keeps `cardStatus` as the test set it, the pending step
// answers pending, the animator leaves the rest byte rest.
struct Frame {
  // -1 lets the frame go on to the pad input, 0 is what the panel tests use to reach the panel
  // pass, and other values end the frame.
  i32 pending = -1;
  // Written to byte 0x21 of each animated row; 0 means that the row is still moving, which holds
  // back both the open test and the end of closing.
  u8 rest = 5;
  // -1 lets the panel pass go on to the next panel; another result ends the frame there.
  i32 work = -1;
};

class Drivers : public testing::Test {
 protected:
  // Poisoning anew for each test makes a field that the test forgot to set read as 0x3C3C..., not
  // as a leftover. The pad is zeroed so that a frame has no input unless the test gives it some.
  void SetUp() override {
    Poison(kJ, kStateBytes, 0x3C);
    Put32(game::kWorkWord, kJ);
    Put32(game::kReloaded, 0);
    Put64(game::kMenuPadWord, 0);
  }
  void AddStandIns(StandIns& s, const Frame& f) {
    s.Add(game::kCardPoll);
    s.Add(game::kMoveToward, panel::MoveToward);
    // Widening through `i64` sign-extends the result to the full register, so -1 arrives as 64 one
    // bits, the way the guest holds a negative word.
    s.Add(game::kCardStep, StandIns::Returns(static_cast<u64>(static_cast<i64>(f.pending))));
    // Copied out of `f` because callers pass a temporary such as `{}`, which is gone by the time
    // the driver calls the animator.
    const u8 rest = f.rest;
    s.Add(game::kAnimate, [rest](Context& c) {
      const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
      if (Get8(e + 0x20) == 0) Put8(e + 0x20, 1);
      Put8(e + 0x21, rest);
    });
    for (u32 a :
         {game::kRequestCheck, game::kSound, game::kConfirm, game::kCancel, game::kPanelRun, game::kCloseWindows})
      s.Add(a);
    s.Add(game::kPanelWork, StandIns::Returns(static_cast<u64>(static_cast<i64>(f.work))));
  }
  Rows rows_{kDriverA, kDriverB};
};

// Returns the sound numbers in call order and checks on the way that each call passes 127 as its
// second argument.
std::vector<u64> Sounds(const StandIns& s) {
  std::vector<u64> out;
  for (const RecordedCall& call : s.Calls(game::kSound)) {
    EXPECT_EQ(call.Arg(1), 127u);
    out.push_back(call.Arg(0));
  }
  return out;
}

u32 Result(u32 driver) { return static_cast<u32>(Call(driver, {}, Returns::kWord).v0); }

TEST_F(Drivers, ScreenAMovesItsListCursorWithWrap) {
  struct Case {
    i32 rows;
    i16 from;
    u64 pad;
    u8 locked;
    i16 to;
    std::vector<u64> sounds;
  };
  // Up is handled before Down and each plays its own sound, so both together from 3 go to 2 and
  // back to 3 with two sounds. With a single row the cursor wraps onto itself and the sound still
  // plays. Left and Right do nothing on this screen.
  const std::vector<Case> cases = {
      {5, 1, kUp, 0, 5, {1001}},
      {5, 5, kDown, 0, 1, {1001}},
      {5, 3, kUp, 0, 2, {1001}},
      {5, 2, kDown, 0, 3, {1001}},
      {5, 3, kUp | kDown, 0, 3, {1001, 1001}},
      {1, 1, kUp, 0, 1, {1001}},
      {1, 1, kDown, 0, 1, {1001}},
      {8, 8, kDown, 0, 1, {1001}},
      {5, 3, kUp | kDown, 1, 3, {}},
      {5, 3, kLeft | kRight, 0, 3, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "rows " << k.rows << " from " << k.from << " pad " << k.pad);
    Screen screen;
    screen.row_count = k.rows;
    screen.cursor = k.from;
    screen.locked = k.locked;
    PutScreen(screen);
    // Replaces the cursor-less-one word with a marker: a move must rewrite it as `to - 1`, and a
    // frame without a move must leave 0x7777 standing.
    Put16(kJ + 0xDD0, 0x7777);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddStandIns(s, {});
    EXPECT_EQ(Result(kDriverA), 0x5Eu);
    EXPECT_EQ(Sounds(s), k.sounds);
    EXPECT_EQ(static_cast<i16>(Get16(kJ + 0xDD2)), k.to);
    EXPECT_EQ(Get16(kJ + 0xDD0), k.sounds.empty() ? 0x7777u : static_cast<u32>(k.to - 1));
    // The return addresses tell the two sounds apart: Up plays from the site at +80, Down from the
    // one at +88, in that order.
    std::vector<u32> ras, expected;
    for (const RecordedCall& call : s.Calls(game::kSound)) ras.push_back(call.Ra());
    if (!k.sounds.empty() && (k.pad & kUp) != 0) expected.push_back(kDriverA + 80);
    if (!k.sounds.empty() && (k.pad & kDown) != 0) expected.push_back(kDriverA + 88);
    EXPECT_EQ(ras, expected);
  }
}

TEST_F(Drivers, ScreenAStopsAtTheDivideCheckWithoutRows) {
  for (const u64 pad : {kUp, kDown}) {
    Screen screen;
    screen.row_count = 0;
    PutScreen(screen);
    Put64(game::kMenuPadWord, pad);
    StandIns s;
    AddStandIns(s, {});
    // Caught by hand instead of with `EXPECT_THROW` because the abort's address is what shows
    // which of the two moves hit its divide check.
    try {
      Call(kDriverA);
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& a) {
      EXPECT_EQ(a.address, pad == kUp ? 0x0025E954u : 0x0025E998u);
    }
  }
}

TEST_F(Drivers, ScreenBMovesItsGridCursorOverRowsWithFiles) {
  struct Case {
    i16 from;
    u64 pad;
    std::vector<u32> empty;  // cursor numbers without a file
    i16 to;
    size_t sounds;
  };
  // The grid is two rows of four, 1-4 above 5-8. Left from 1 with 3 and 4 empty wraps to 4, passes
  // 3 and lands on 2 with one sound. Up from 3 with 7 empty steps on to 3 again and still sounds.
  // Up and Down together count as a single move, unlike on the list, while Left and Right each
  // make their own: Up, Left and Right from 1 go 5, 8, 5.
  const std::vector<Case> cases = {
      {3, kUp, {7}, 3, 1},        {3, kDown, {}, 7, 1},          {7, kDown, {}, 3, 1},
      {1, kUp | kDown, {}, 5, 1}, {1, kLeft, {3, 4}, 2, 1},      {8, kRight, {}, 5, 1},
      {5, kLeft, {}, 8, 1},       {2, kUp | kLeft, {}, 5, 2},    {4, kRight, {1, 2}, 3, 1},
      {6, kRight, {7, 8}, 5, 1},  {2, kLeft | kRight, {}, 2, 2}, {1, kUp | kLeft | kRight, {}, 5, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << k.from << " pad " << k.pad);
    Screen screen;
    screen.cursor = k.from;
    PutScreen(screen);
    // Must follow `PutScreen`, which marks all eight places as having a file.
    for (u32 n : k.empty) Put8(kJ + 0x42F0 + 4 * n, 0);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddStandIns(s, {});
    EXPECT_EQ(Result(kDriverB), 0x5Eu);
    EXPECT_EQ(Sounds(s), std::vector<u64>(k.sounds, 1001));
    EXPECT_EQ(static_cast<i16>(Get16(kJ + 0xDD2)), k.to);
    EXPECT_EQ(Get16(kJ + 0xDD0), static_cast<u32>(k.to - 1));
  }
  // The sites of the three moves' sounds.
  Screen screen;
  PutScreen(screen);
  Put64(game::kMenuPadWord, kUp | kLeft | kRight);
  StandIns s;
  AddStandIns(s, {});
  Call(kDriverB);
  std::vector<u32> ras;
  for (const RecordedCall& call : s.Calls(game::kSound)) ras.push_back(call.Ra());
  // Up and Down share the first site, then come Left and Right, which is also the order in which
  // the moves are made.
  EXPECT_EQ(ras, (std::vector<u32>{kDriverB + 80, kDriverB + 88, kDriverB + 96}));
}

TEST_F(Drivers, ScreenBStopsOnACycleWithoutFiles) {
  Screen screen;
  screen.cursor = 2;
  PutScreen(screen);
  // With every flag cleared, the cursor's own place included, the search to the left has nowhere
  // to land; the driver must throw instead of going round for ever.
  for (u32 n = 1; n <= 8; ++n) Put8(kJ + 0x42F0 + 4 * n, 0);
  Put64(game::kMenuPadWord, kLeft);
  StandIns s;
  AddStandIns(s, {});
  EXPECT_THROW(Call(kDriverB), zo2zori::Unimplemented);
}

TEST_F(Drivers, ConfirmEndsTheFrameAfterTheMoveAndBeforeCancel) {
  for (const u32 driver : {kDriverA, kDriverB}) {
    SCOPED_TRACE(driver);
    Screen screen;
    screen.cursor = 2;
    screen.locked = 0;
    PutScreen(screen);
    Put64(game::kMenuPadWord, kDown | kConfirmBit | kCancelBit);
    StandIns s;
    AddStandIns(s, {});
    // Copies the two cursor words at the moment confirm is called, which proves that the move came
    // first; reading them after the frame could not show the order.
    s.Capture(game::kConfirm, {StandIns::At(kJ + 0xDD0, 4)});
    EXPECT_EQ(Result(driver), 0x5Eu);
    ASSERT_TRUE(CallsAre(s, {game::kCardPoll, game::kMoveToward, game::kMoveToward, game::kCardStep, game::kSound,
                             game::kSound, game::kConfirm}));
    EXPECT_EQ(Sounds(s), (std::vector<u64>{1001, 1002}));
    EXPECT_EQ(s.Calls(game::kConfirm)[0].Ra(), driver + (driver == kDriverA ? 104 : 112));
    // The move happened before confirm: cursor 2 down to 3 on the list, to 6 on the grid.
    const u16 moved = driver == kDriverA ? 3 : 6;
    // Two little-endian halfwords, the cursor less one and then the cursor: 2, 0, 3, 0 on the
    // list.
    EXPECT_EQ(s.Calls(game::kConfirm)[0].windows[0],
              (std::vector<u8>{static_cast<u8>(moved - 1), 0, static_cast<u8>(moved), 0}));
    EXPECT_EQ(Get8(kJ + 0xDD5), 0u) << "no open test on that frame";
    EXPECT_EQ(Get8(Row(1) + 0x22), 0u) << "no highlight on that frame";
  }
}

TEST_F(Drivers, CancelStartsClosingFromSixteenFramesOnEvenWhileLocked) {
  for (const u32 driver : {kDriverA, kDriverB}) {
    for (const u32 open_timer : {15u, 16u}) {
      SCOPED_TRACE(::testing::Message() << driver << " " << open_timer);
      Screen screen;
      screen.open_timer = open_timer;
      screen.locked = 1;
      PutScreen(screen);
      // Confirm and Up are held as well, to show that the lock still blocks them: the only sound
      // expected is cancel's 1003.
      Put64(game::kMenuPadWord, kCancelBit | kConfirmBit | kUp);
      StandIns s;
      AddStandIns(s, {});
      EXPECT_EQ(Result(driver), 0x5Eu);
      // One frame too early: cancel is ignored without a sound and the close timer stays 0.
      if (open_timer == 15) {
        EXPECT_TRUE(s.Calls(game::kCancel).empty());
        EXPECT_TRUE(s.Calls(game::kSound).empty());
        EXPECT_EQ(Get8(kJ + 3), 0u);
        continue;
      }
      ASSERT_TRUE(CallsAre(s, {game::kCardPoll, game::kMoveToward, game::kMoveToward, game::kCardStep, game::kSound,
                               game::kCancel, game::kCloseWindows}));
      EXPECT_EQ(Sounds(s), std::vector<u64>{1003});
      const bool a = driver == kDriverA;
      EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), driver + (a ? 112 : 120));
      EXPECT_EQ(s.Calls(game::kCancel)[0].Ra(), driver + (a ? 120 : 128));
      const RecordedCall& close = s.Calls(game::kCloseWindows)[0];
      EXPECT_EQ((std::vector<u64>{close.Arg(0), close.Arg(1), close.Ra()}),
                (std::vector<u64>{10, 11, driver + (a ? 152 : 136)}));
      // The timer starts at 1, which makes the next frame a closing one. Every row, not just the
      // cursor's, goes to state 2 with its delay cleared from 9 to 0.
      EXPECT_EQ(Get8(kJ + 3), 1u);
      for (u32 r = 0; r < 8; ++r) {
        EXPECT_EQ(Get8(Row(r) + 0x23), 0u);
        EXPECT_EQ(Get8(Row(r) + 0x20), 2u);
      }
    }
  }
}

TEST_F(Drivers, ClosingFramesCountUpAndEndOnceEverythingHasClosed) {
  struct Case {
    u8 timer;
    i8 status;
    float alpha0, alpha1;
    u8 rest;
    u32 restored;
    u32 a_result, b_result;  // 0x5E: resultByte
    u8 timer_after;
    bool restart;
  };
  // The timer is counted up before it is tested and must have reached 16: 15 becomes 16 and ends,
  // 14 becomes 15 and does not. The end also needs both alphas at 0, the rows at rest and a card
  // status above 0; each of the later cases breaks one of these. With a step of 8, alphas of 8.0
  // and 3.0 both land on 0 in this very frame, while 8.5 leaves 0.5.
  const std::vector<Case> cases = {
      {15, 1, 0, 0, 1, 0, 2, 2, 16, false},           // the 15th frame after the start can end it
      {14, 1, 0, 0, 1, 0, 0x5E, 0x5E, 15, false},     // closeTimer 15: not yet
      {255, 1, 0, 0, 1, 0, 2, 2, 255, false},         // 255 stays
      {40, 1, 8.0f, 3.0f, 1, 0, 2, 2, 41, false},     // the easing lands exactly on 0.0
      {40, 1, 8.5f, 0, 1, 0, 0x5E, 0x5E, 41, false},  // 0.5 left
      {40, 1, 0, 0, 0, 0, 0x5E, 0x5E, 41, false},     // rows still moving
      {40, 0, 0, 0, 1, 0, 0x5E, 0x5E, 41, false},     // card status 0
      {40, -3, 0, 0, 1, 0, 0x5E, 0x5E, 41, true},     // negative: the card check restarts
      {40, 1, 0, 0, 1, 1, 0x5E, 2, 41, false},        // a restored load: screen A reports it
  };
  for (const u32 driver : {kDriverA, kDriverB}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << driver << " timer " << int{k.timer} << " status " << int{k.status});
      Screen screen;
      screen.close_timer = k.timer;
      screen.card_status = k.status;
      screen.alpha0 = k.alpha0;
      screen.alpha1 = k.alpha1;
      screen.row_state = 2;
      PutScreen(screen);
      Put32(game::kReloaded, k.restored);
      // Held on purpose: a closing frame must not react to the pad.
      Put64(game::kMenuPadWord, kCancelBit | kConfirmBit);
      StandIns s;
      AddStandIns(s, {-1, k.rest});
      const bool a = driver == kDriverA;
      EXPECT_EQ(Result(driver), a ? k.a_result : k.b_result);
      EXPECT_EQ(Get8(kJ + 3), k.timer_after);
      // Only screen A notes a restored load, by setting byte 4 and keeping its result byte; screen
      // B leaves byte 4 at 0 and returns 2 as usual.
      EXPECT_EQ(Get8(kJ + 4), a && k.restored != 0 ? 1u : 0u);
      ASSERT_EQ(s.Calls(game::kRequestCheck).size(), k.restart ? 1u : 0u);
      if (k.restart) {
        EXPECT_EQ(s.Calls(game::kRequestCheck)[0].Ra(), driver + 48);
      }
      EXPECT_EQ(s.Calls(game::kAnimate).size(), 8u);
      for (const RecordedCall& call : s.Calls(game::kAnimate)) EXPECT_EQ(call.Ra(), driver + 40);
      std::vector<float> targets;
      for (const RecordedCall& call : s.Calls(game::kMoveToward)) targets.push_back(Float(call.fpr[0]));
      // Both alphas are eased towards 0 while closing, against 128 on an open screen.
      EXPECT_EQ(targets, (std::vector<float>{0.0f, 0.0f}));
      EXPECT_TRUE(s.Calls(game::kCardStep).empty());
    }
  }
}

TEST_F(Drivers, HighlightAndOpenTestFollowTheCursorTheDialogAndTheRows) {
  struct Case {
    u8 dialog;
    i8 shown;
    i8 status;
    u8 rest;
    u8 cursor_highlight;
    u8 lit_after, highlight_after;
    u8 locked_after, opened_after;
    size_t animated;
  };
  // The cursor row's highlight is raised from 0 to 1, but a value already above 0, such as 3, is
  // kept. The lock is released and byte 0xDD4 set only if the list is shown (exactly 1), the card
  // status is not 0 and the rows are at rest; each of the last four cases fails one condition.
  // With the list at 0 or 2 the rows are not animated at all.
  const std::vector<Case> cases = {
      {0, 1, 1, 4, 0, 1, 1, 0, 1, 8}, {0, 1, 1, 4, 3, 1, 3, 0, 1, 8}, {0, 1, 0, 4, 0, 1, 1, 1, 0, 8},
      {0, 1, 1, 0, 0, 1, 1, 1, 0, 8}, {0, 2, 1, 4, 0, 1, 1, 1, 0, 0}, {0, 0, 1, 4, 0, 1, 1, 1, 0, 0},
  };
  for (const u32 driver : {kDriverA, kDriverB}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << driver << " shown " << int{k.shown} << " status " << int{k.status});
      Screen screen;
      screen.cursor = 3;
      screen.dialog = k.dialog;
      screen.list_shown = k.shown;
      screen.card_status = k.status;
      screen.locked = 1;
      PutScreen(screen);
      // Cursor 3 is row index 2. The other rows start at 7 to show that their highlight is cleared
      // to 0.
      for (u32 r = 0; r < 8; ++r) Put8(Row(r) + 0x22, r == 2 ? k.cursor_highlight : 7);
      StandIns s;
      AddStandIns(s, {-1, k.rest});
      EXPECT_EQ(Result(driver), 0x5Eu);
      for (u32 r = 0; r < 8; ++r) {
        EXPECT_EQ(Get8(Row(r) + 0x22), r == 2 ? k.highlight_after : 0u) << r;
        EXPECT_EQ(Get8(Row(r) + 0x2C), r == 2 ? k.lit_after : 0u) << r;
      }
      EXPECT_EQ(Get8(kJ + 0xDD5), k.locked_after);
      EXPECT_EQ(Get8(kJ + 0xDD4), k.opened_after);
      EXPECT_EQ(s.Calls(game::kAnimate).size(), k.animated);
      for (const RecordedCall& call : s.Calls(game::kAnimate)) {
        EXPECT_EQ(call.Ra(), driver + (driver == kDriverA ? 144 : 160));
      }
    }
  }
}

TEST_F(Drivers, ThePanelPassRunsPanelsInUseAndFreesTheFinishedOnes) {
  for (const u32 driver : {kDriverA, kDriverB}) {
    SCOPED_TRACE(driver);
    const bool a = driver == kDriverA;
    // Panel 2 closed with in-use 1: freed, code kept. Panel 5 closed with in-use 2 and code 3:
    // freed, code taken. Panel 9 open: run only. The cursor row lit flag off while a code is set.
    Screen screen;
    screen.dialog = 3;
    screen.cursor = 1;
    PutScreen(screen);
    PutRecord(Panel(2), {U8(0x40, 2), U8(0x41, 1), U8(0x5A, 1)});
    PutRecord(Panel(5), {U8(0x40, 2), U8(0x41, 1), U8(0x5A, 2)});
    PutRecord(Panel(9), {U8(0x40, 1), U8(0x41, 1), U8(0x5A, 2)});
    // State 2 but byte 0x41 still 0, so the panel has not finished: it is run and stays in use.
    PutRecord(Panel(12), {U8(0x40, 2), U8(0x41, 0), U8(0x5A, 2)});
    StandIns s;
    AddStandIns(s, {0});
    // Records the dialog code as it stands at every panel run, so the panel that takes it can be
    // told from the sequence.
    s.Capture(game::kPanelRun, {StandIns::At(kJ + 0xDD7, 1)});
    s.Add(game::kPanelWork, [](Context& c) {
      c.gpr[lifted::kV0] = ~0ull;
      if (static_cast<u32>(c.gpr[lifted::kA0]) == Panel(9)) {
        EXPECT_EQ(Get8(kJ + 0xDD7), 0u) << "taken by panel 5";
      }
    });
    EXPECT_EQ(Result(driver), 0x5Eu);
    EXPECT_EQ(Get8(Panel(2) + 0x5A), 0u);
    EXPECT_EQ(Get8(Panel(5) + 0x5A), 0u);
    EXPECT_EQ(Get8(Panel(9) + 0x5A), 2u);
    EXPECT_EQ(Get8(Panel(12) + 0x5A), 2u);
    EXPECT_EQ(Get8(kJ + 0xDD7), 0u);
    std::vector<u32> run, work;
    for (const RecordedCall& call : s.Calls(game::kPanelRun)) {
      run.push_back(static_cast<u32>(call.Arg(0)));
      EXPECT_EQ(call.Ra(), driver + (a ? 128 : 144));
    }
    for (const RecordedCall& call : s.Calls(game::kPanelWork)) {
      work.push_back(static_cast<u32>(call.Arg(0)));
      EXPECT_EQ(call.Ra(), driver + (a ? 136 : 152));
    }
    EXPECT_EQ(run, (std::vector<u32>{Panel(2), Panel(5), Panel(9), Panel(12)}));
    EXPECT_EQ(work, run);
    // dialogCode as each panel is run: panel 2 leaves it alone, panel 5 takes it.
    std::vector<u8> codes;
    for (const RecordedCall& call : s.Calls(game::kPanelRun)) codes.push_back(call.windows[0].at(0));
    // Panel 5 still sees 3 because a panel is run before it is tested for having finished; the
    // code is gone from panel 9 on.
    EXPECT_EQ(codes, (std::vector<u8>{3, 3, 0, 0}));
    EXPECT_EQ(Get8(Row(0) + 0x2C), 1u) << "the code was taken: the cursor row is lit";
    EXPECT_EQ(s.Calls(game::kCardStep)[0].Arg(0), kJ);
    EXPECT_EQ(s.Calls(game::kCardStep)[0].Ra(), driver + 72);
  }
}

TEST_F(Drivers, APanelWorkResultOtherThanMinusOneEndsTheFrame) {
  for (const u32 driver : {kDriverA, kDriverB}) {
    Screen screen;
    screen.dialog = 9;
    screen.locked = 1;
    PutScreen(screen);
    Put8(Panel(1) + 0x5A, 2);
    Put8(Panel(4) + 0x5A, 2);
    StandIns s;
    // Pending step 0 leads to the panel pass and a work result of 1 stops it: panel 1 is run,
    // panel 4, also in use, is not.
    AddStandIns(s, {0, 5, 1});
    EXPECT_EQ(Result(driver), 0x5Eu);
    EXPECT_TRUE(CallsAre(s, {game::kCardPoll, game::kMoveToward, game::kMoveToward, game::kCardStep, game::kPanelRun,
                             game::kPanelWork}));
    EXPECT_EQ(Get8(kJ + 0xDD5), 1u) << "no open test";
    EXPECT_EQ(Get8(Row(0) + 0x22), 0u) << "no highlight";
  }
  // Any result of the pending step but -1 and 0 ends the frame at once.
  Screen screen;
  PutScreen(screen);
  // Down and cancel would both act on an ordinary frame, so the short call list shows that the
  // input was never reached.
  Put64(game::kMenuPadWord, kDown | kCancelBit);
  StandIns s;
  AddStandIns(s, {2});
  EXPECT_EQ(Result(kDriverA), 0x5Eu);
  EXPECT_TRUE(CallsAre(s, {game::kCardPoll, game::kMoveToward, game::kMoveToward, game::kCardStep}));
}

// A finished panel with a code of 4-25: the jump through the dialog table, with the registers of
// the jump for a word outside the routine, the address after the routine for the delay slot,
// and the frame run again from an instruction of the routine.
TEST_F(Drivers, TheDialogTableWordIsTheJumpTarget) {
  struct Case {
    u32 driver, table;
    u8 code;
  };
  for (const Case& k : {Case{kDriverA, kTableA, 4}, Case{kDriverA, kTableA, 25}, Case{kDriverB, kTableB, 17}}) {
    SCOPED_TRACE(::testing::Message() << k.driver << " code " << int{k.code});
    // The table starts at code 4: code 25 gives word 21 of the table, code 17 word 13.
    const u32 word = k.table + 4 * (k.code - 4u);
    // Called again before every run, because a run takes the dialog code and changes the record.
    // The table word is written last, and it alone decides where the jump goes.
    const auto prepare = [&](u32 target) {
      Screen screen;
      screen.dialog = k.code;
      PutScreen(screen);
      PutRecord(Panel(6), {U8(0x40, 2), U8(0x41, 1), U8(0x5A, 2)});
      Put32(word, target);
    };
    {
      prepare(0x00300000);
      StandIns s;
      AddStandIns(s, {0});
      s.Add(0x00300000);
      Context ctx = NewGuestContext();
      const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
      // The jump leaves with s0, s1 and s5 as the frame set them (the game's code restores
      // them only on its own return).
      std::vector<std::string> slips;
      CallGuestChecked(ctx, k.driver, Returns::kNothing, &slips);
      // Exactly three saved registers come back changed: s0, s1 and s5, the ones checked at the
      // jump below.
      EXPECT_EQ(slips.size(), 3u);
      const RecordedCall& jump = s.Calls(0x00300000).at(0);
      EXPECT_EQ((std::vector<u64>{jump.gpr[lifted::kS0], jump.gpr[lifted::kS1], jump.gpr[lifted::kA0],
                                  jump.gpr[lifted::kV0], jump.gpr[lifted::kV1], jump.gpr[lifted::kS5]}),
                (std::vector<u64>{Panel(6), 6, 0x00300000, k.table, word, kJ + 0x30}));
      EXPECT_EQ(jump.Sp(), sp - 0x70) << "the frame is still open";
      EXPECT_EQ(Get8(kJ + 0xDD7), 0u);
      EXPECT_EQ(Get8(Panel(6) + 0x5A), 2u) << "a code of 4-25 leaves the panel in use";
    }
    {
      const u32 slot = k.driver == kDriverA ? kSlotA : kSlotB;
      prepare(slot);
      StandIns s;
      AddStandIns(s, {0});
      s.Add(slot + 4);
      Context ctx = NewGuestContext();
      const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
      // Entered at the delay slot, the return's register reloads are passed over.
      std::vector<std::string> slips;
      CallGuestChecked(ctx, k.driver, Returns::kNothing, &slips);
      EXPECT_EQ(slips.size(), 3u);
      ASSERT_EQ(s.Calls(slot + 4).size(), 1u);
      EXPECT_EQ(s.Calls(slot + 4)[0].Sp(), sp) << "the delay slot gives the frame back";
    }
    {
      // The 64th instruction after the entry. The code byte is already 0 when the routine is run
      // again from there, so the second pass does not jump through the table and the frame ends.
      const u32 target = k.driver + 0x100;
      prepare(target);
      StandIns s;
      AddStandIns(s, {0});
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      CallGuest(ctx, k.driver);
      EXPECT_EQ(s.Calls(game::kCardPoll).size(), 2u) << "the frame runs again";
      const u32 slot = k.driver == kDriverA ? kSlotA : kSlotB;
      const size_t first = (slot - k.driver) / 4;
      // The first pass's stretch, its loops' further passes at the entry, then the second pass
      // charged from the target.
      std::vector<u32> charged;
      // Further loop passes are charged at the entry address, so every entry after the first is
      // dropped. What remains is the straight run of instructions of both passes.
      for (u32 h : heads.Heads()) {
        if (h != k.driver || charged.empty()) charged.push_back(h);
      }
      // For screen A this is 304 units of the first pass and 240 of the second, from 0x100 to the
      // slot.
      ASSERT_GE(charged.size(), first + (slot - target) / 4);
      std::vector<u32> expected;
      for (u32 a = k.driver; a < slot; a += 4) expected.push_back(a);
      for (u32 a = target; a < slot; a += 4) expected.push_back(a);
      EXPECT_EQ(charged, expected);
    }
  }
}

TEST_F(Drivers, EachFrameIsChargedOneUnitAnInstructionAndKeepsItsFrame) {
  for (const u32 driver : {kDriverA, kDriverB}) {
    SCOPED_TRACE(driver);
    const u32 slot = driver == kDriverA ? kSlotA : kSlotB;
    Screen screen;
    PutScreen(screen);
    StandIns s;
    AddStandIns(s, {});
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 0x70;
    // Copies the guest stack frame while it is open: six saved registers 16 bytes apart, then the
    // return address at word 24.
    s.Capture(game::kCardPoll, {StandIns::At(sp, 0x68)});
    // Gives each saved register a different value, so that a save in the wrong place shows up.
    for (unsigned r = lifted::kS0; r <= lifted::kS5; ++r) ctx.gpr[r] = 0x1000u * r;
    const u64 ra = ctx.gpr[lifted::kRa];
    RecordList<u32> heads;
    {
      LoopHeads recorded(ctx);
      EXPECT_EQ(CallGuest(ctx, driver, Returns::kWord).v0, 0x5Eu);
      heads = recorded.Heads();
    }
    // Each instruction up to the slot is charged once, those of branches that this frame does not
    // take included, such as the closing one.
    std::vector<u32> expected;
    for (u32 a = driver; a < slot; a += 4) expected.push_back(a);
    // The row passes of the highlight and the open test: seven further passes each.
    for (u32 n = 0; n < 14; ++n) expected.push_back(driver);
    EXPECT_EQ(heads, expected);
    const std::vector<u32> saved = WordsOf(s.Calls(game::kCardPoll)[0].windows[0]);
    for (unsigned r = 0; r < 6; ++r) {
      EXPECT_EQ(saved[4 * r], 0x1000u * (lifted::kS0 + r)) << r;
      EXPECT_EQ(saved[4 * r + 1], 0u) << r;
    }
    EXPECT_EQ(saved[24], static_cast<u32>(ra));
    EXPECT_EQ(s.Calls(game::kCardPoll)[0].gpr[lifted::kS5], kJ + 0x30);
    EXPECT_EQ(s.Calls(game::kCardPoll)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kCardPoll)[0].Ra(), driver + 16);
    std::vector<u64> eased;
    for (const RecordedCall& call : s.Calls(game::kMoveToward)) {
      eased.push_back(call.Arg(0));
      EXPECT_EQ(Float(call.fpr[0]), 128.0f);
      EXPECT_EQ(Float(call.fpr[1]), 8.0f);
    }
    EXPECT_EQ(eased, (std::vector<u64>{kJ + 0xDE0, kJ + 0xDE4}));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), driver + 56);
    EXPECT_EQ(s.Calls(game::kMoveToward)[1].Ra(), driver + 64);
  }
}

TEST_F(Drivers, AFrameStoppedAtAnyUnitLeavesWhatOneRunLeaves) {
  // Builds the whole state anew on every call, since the sweep runs it many times and compares the
  // results. The string holds the outcome, the cursor, the lock, a highlight and the order of the
  // calls, so a step repeated or lost on resuming would change it.
  const auto run = [this](Context& ctx) {
    Poison(kJ, kStateBytes, 0x3C);
    Screen screen;
    screen.cursor = 2;
    screen.locked = 0;
    PutScreen(screen);
    Put64(game::kMenuPadWord, kDown);
    StandIns s;
    AddStandIns(s, {});
    const GuestResult r = CallGuest(ctx, kDriverA, Returns::kWord);
    std::string out = std::to_string(r.v0) + " " + std::to_string(Get16(kJ + 0xDD2)) + " " +
                      std::to_string(Get8(kJ + 0xDD5)) + " " + std::to_string(Get8(Row(1) + 0x22));
    for (u32 a : s.Order()) out += " " + std::to_string(a);
    return out;
  };
  const auto units = BudgetSweep(run);
  // 304 instructions before the return's delay slot and 14 further row passes, 318 places to stop
  // in all.
  EXPECT_EQ(units.size(), 304u + 14u);
}

}  // namespace

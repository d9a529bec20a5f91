// Tests of hub submenu 2's list run routine (generated/guest/lifted_017/0025a3e0.cpp), frame by
// frame over pad words: the cursor moves with their wrap-arounds, the pages, confirm and cancel
// with their sounds, the closing phase and its result, the row layout (rows created again with
// their delays, rows sliding and closing), the busy and settled flags, the scroll markers and
// their blink. The element routines, the sound and the window close are recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRun = 0x0025A3E0;
constexpr u32 kWork = 0x01000040;
// Each button is one bit of the 64-bit pad word, so a test can press several in one frame by
// combining them.
constexpr u64 kUp = 0x10, kDown = 0x40, kL1 = 0x400, kR1 = 0x800, kConfirm = 0x20000000, kCancel = 0x40000000;

// Positions count from 1. Row 1 starts at +48 and row 80 ends at +12848, exactly where the 4-byte
// position records begin. Position 0 has no row, and passing it would give an address in front of
// the work area.
u32 RowOf(u32 j) { return kWork + 48 + 160 * (j - 1); }

// A list of n positions (entry index of position j: 100 + j) with the cursor at index in row
// `row`; every row open, finished and at rest at its place in that window.
void LayList(u32 n, i32 index, i32 row, u32 state = 0) {
  Put32(game::kWorkAreaWord, kWork);
  // Fields not set below keep 0xCD, and some tests rely on it: the closing test reads 0xCD at +4
  // as proof that the exit byte was not written.
  Poison(kWork, 13200);
  Put8(kWork + 0, 1);
  Put8(kWork + 3, 0);
  Put8(kWork + 16, 0);
  Put32(kWork + 20, 0);
  Put16(kWork + 32, static_cast<u16>(row));
  Put16(kWork + 34, static_cast<u16>(index));
  Put8(kWork + 36, 1);
  Put8(kWork + 37, 0);
  Put8(kWork + 42, 3);  // no blink step unless a test sets one
  Put8(kWork + 43, 0);
  PutF32(kWork + 44, 80.0f);
  Put32(game::kListCount, n);
  // Goes one record past each end, 0 and 81, with the present byte cleared, so that a look just
  // outside the list finds nothing. The entry byte reaches at most 181 and does not wrap.
  for (u32 j = 0; j <= 81; ++j) {
    Put8(kWork + 12848 + 4 * j, j >= 1 && j <= n ? 1 : 0);
    Put8(kWork + 12848 + 4 * j + 1, static_cast<u8>(100 + j));
  }
  // The position shown in the top row. Index 20 in row 8 gives 12, so the window holds positions
  // 12 to 20.
  const i32 top = index - row;
  for (u32 j = 1; j <= 80; ++j) {
    // Window row 0 lies at 46.0 and each further row 40.5 lower, which puts the ninth at 370.0.
    // These values are exact in a float, so the comparisons at both limits are reliable.
    const float y = 46.0f + 40.5f * static_cast<float>(static_cast<i32>(j) - top);
    PutF32(RowOf(j) + 4, y);
    PutF32(RowOf(j) + 16, 60.0f);
    // The same y as at +4. With the place and its target equal the row counts as at rest, and the
    // routine does not report busy.
    PutF32(RowOf(j) + 20, y);
    // State 1 is an open row and 2 a closed one. A nonzero argument forces one state on all 80
    // rows, whatever their place.
    Put8(RowOf(j) + 32, state == 0 ? (y >= 46.0f && y <= 370.0f ? 1 : 2) : static_cast<u8>(state));
    Put8(RowOf(j) + 33, 1);
    Put8(RowOf(j) + 34, 0);
  }
}

struct Frame {
  u32 v0, v1;
  RecordList<u32> heads;
};

Frame RunFrame(StandIns& s, u64 pad) {
  // Written on each call, so a button never carries over from an earlier frame.
  Put64(game::kMenuPadWord, pad);
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  Frame f;
  {
    LoopHeads loop(ctx);
    CallGuest(ctx, kRun, Returns::kWordPair);
    // Copied out before the observer goes out of scope at the end of this block.
    f.heads = loop.Heads();
  }
  // v0 is 1 while the list goes on running and 2 when it has closed after a confirm; v1 is the
  // work area address.
  f.v0 = static_cast<u32>(ctx.gpr[lifted::kV0]);
  f.v1 = static_cast<u32>(ctx.gpr[lifted::kV1]);
  EXPECT_EQ(Get32(sp - 112 + 96), FloatCanary(20)) << "f20 saved at sp+96";
  return f;
}

void AddStandIns(StandIns& s) {
  // None of these does any work, so rows neither move nor finish closing by themselves. What a
  // test reads afterwards was written by the list routine or by the test's own set-up.
  for (u32 a : {game::kAnimate, game::kElementInit, game::kSound, game::kCloseWindows}) s.Add(a);
}

std::vector<u32> Sounds(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& c : s.Calls(game::kSound)) {
    // Checks the second argument of every sound call in passing, so the callers need to compare
    // only the sound numbers.
    EXPECT_EQ(c.Arg(1), 127u);
    out.push_back(static_cast<u32>(c.Arg(0)));
  }
  return out;
}

u32 Count(const RecordList<u32>& heads, u32 head) {
  u32 n = 0;
  for (u32 h : heads) n += h == head;
  return n;
}

TEST(Hub2ListRun, CursorMovesPagesAndWraps) {
  struct Case {
    const char* name;
    u32 n;
    i32 index, row;
    u64 pad;
    i32 index_after, row_after;
    // The return address tells which button's code played the sound, since all the cursor and page
    // moves share sound 1001.
    std::vector<u32> sound_ras;
    std::vector<u32> created;  // positions created again, in order (delays 0, 2, 4, ...)
    // A wrap or a page leaves 0, a plain Up gives 1 and a plain Down gives 2. With both pressed,
    // Up is handled first and Down writes last, so 2 remains.
    u8 blinking;               // byte +43 afterwards
  };
  // Both ends are included: range(12, 20) gives nine positions, one full window.
  const auto range = [](u32 from, u32 to) {
    std::vector<u32> v;
    for (u32 j = from; j <= to; ++j) v.push_back(j);
    return v;
  };
  const std::vector<Case> cases = {
      {"up from 1 of 5 wraps", 5, 1, 0, kUp, 5, 4, {0x25A4D4}, {}, 0},
      {"up from 1 of 20 wraps and creates", 20, 1, 0, kUp, 20, 8, {0x25A4D4}, range(12, 20), 0},
      {"up from 1 of 10 wraps and creates", 10, 1, 0, kUp, 10, 8, {0x25A4D4}, range(2, 10), 0},
      {"up from 1 of 9 wraps", 9, 1, 0, kUp, 9, 8, {0x25A4D4}, {}, 0},
      {"up inside the window", 20, 5, 3, kUp, 4, 2, {0x25A4D4}, {}, 1},
      {"down from the last of 5 wraps", 5, 5, 4, kDown, 1, 0, {0x25A574}, {}, 0},
      {"down from the last of 20 wraps and creates", 20, 20, 8, kDown, 1, 0, {0x25A574}, range(1, 9), 0},
      {"down from the last of 10 wraps and creates", 10, 10, 8, kDown, 1, 0, {0x25A574}, range(1, 9), 0},
      {"up and down in one frame", 5, 3, 2, kUp | kDown, 3, 2, {0x25A4D4, 0x25A574}, {}, 2},
      {"page up by 3", 20, 5, 1, kL1, 2, 1, {0x25A60C}, range(1, 9), 0},
      {"page up on the first page jumps to the last", 20, 3, 2, kL1, 14, 2, {0x25A60C}, range(12, 20), 0},
      {"page up on a short list only sounds", 9, 4, 3, kL1, 4, 3, {0x25A60C}, {}, 0},
      {"page down on the last page jumps to the first", 20, 17, 5, kR1, 6, 5, {0x25A6C4}, range(1, 9), 0},
      {"page down by 9", 30, 5, 4, kR1, 14, 4, {0x25A6C4}, range(10, 18), 0},
      {"page down on a short list only sounds", 9, 4, 3, kR1, 4, 3, {0x25A6C4}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Paging moves the window and keeps the cursor's row. Index 5 in row 1 has its top at 4, so a
    // page up can go back only 3 positions, to index 2; index 5 in row 4 has its top at 1, and a
    // page down moves it 9 on, to 14.
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayList(k.n, k.index, k.row);
    const Frame f = RunFrame(s, k.pad);
    EXPECT_EQ(f.v0, 1u);
    EXPECT_EQ(f.v1, kWork);
    EXPECT_EQ(static_cast<i16>(Get16(kWork + 34)), k.index_after);
    EXPECT_EQ(static_cast<i16>(Get16(kWork + 32)), k.row_after);
    std::vector<u32> ras;
    for (const RecordedCall& c : s.Calls(game::kSound)) ras.push_back(c.Ra());
    EXPECT_EQ(ras, k.sound_ras);
    for (u32 snd : Sounds(s)) EXPECT_EQ(snd, 1001u);
    EXPECT_EQ(Get8(kWork + 43), k.blinking);
    const auto& created = s.Calls(game::kElementInit);
    // Must hold before the loop, which indexes both lists in step.
    ASSERT_EQ(created.size(), k.created.size());
    for (u32 i = 0; i < created.size(); ++i) {
      SCOPED_TRACE(i);
      const RecordedCall& c = created[i];
      const u32 j = k.created[i];
      EXPECT_EQ(c.Arg(0), RowOf(j));
      // The last value is the delay, two more for each row, so a full window runs from 0 to 16 and
      // its rows appear one after another from the top.
      const std::vector<u64> args = {RowOf(j), 2, 99, 119, 255, 134, 45, 2 * i};
      for (int n = 1; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[n]) << n;
      EXPECT_EQ(c.Ra(), 0x0025A9C8u);
      EXPECT_EQ(std::vector<u32>(c.fpr.begin(), c.fpr.begin() + 5),
                (std::vector<u32>{Bits(60.0f), Bits(46.0f + 40.5f * static_cast<float>(i)), Bits(504.0f),
                                  Bits(32.0f), Bits(4.0f)}));
    }
    // Budget points of the paging.
    EXPECT_EQ(Count(f.heads, 0x0025A6B0), k.pad == kL1 ? 1u : 0u);
    EXPECT_EQ(Count(f.heads, 0x0025A760), k.pad == kR1 ? 1u : 0u);
    EXPECT_EQ(Count(f.heads, 0x0025A800), 1u);
    // The row pass visits all 80 rows even when the list has only 5 positions.
    EXPECT_EQ(Count(f.heads, 0x0025A8A0), 80u);
    u32 were_open = 0;  // created rows that lay in the old window (state 1)
    for (u32 j : k.created) {
      const i32 old_top = k.index - k.row;
      // Paging up by 3 from top 4 creates positions 1 to 9 while 4 to 12 were open, so six of the
      // created rows were open before.
      were_open += static_cast<i32>(j) >= old_top && static_cast<i32>(j) <= old_top + 8;
    }
    EXPECT_EQ(Count(f.heads, 0x0025A984), were_open) << "rows in state 1 created again";
    // The cursor mark: only the row of the cursor position.
    for (u32 j = 1; j <= 80; ++j) {
      EXPECT_EQ(Get8(RowOf(j) + 34), j == static_cast<u32>(k.index_after) ? 1u : 0u) << j;
    }
  }
}

// A step past the window's edge moves the window by one and keeps the cursor in its row. Rows that
// stay visible receive a new target instead of being created again, unlike after a wrap or a page.
TEST(Hub2ListRun, ScrollByOneSlidesTheRowsAndCreatesTheEnteringOne) {
  Rows rows({kRun});
  StandIns s;
  AddStandIns(s);
  LayList(20, 9, 8);  // window 1-9; position 10 is closed (state 2) below it
  const Frame f = RunFrame(s, kDown);
  EXPECT_EQ(static_cast<i16>(Get16(kWork + 34)), 10);
  EXPECT_EQ(static_cast<i16>(Get16(kWork + 32)), 8);
  // Position 1 leaves at the top and closes; 2-9 get a target 40.5 higher; 10 is created with
  // delay 0 at 370.0; 11 to 20 lie below and stay closed.
  EXPECT_EQ(Get8(RowOf(1) + 32), 2u);
  for (u32 j = 2; j <= 9; ++j) {
    // Only the target at +20 moves: position 2 heads for 46.0 and position 9 for 329.5, which
    // frees 370.0 for the entering row.
    EXPECT_EQ(GetF32(RowOf(j) + 20), 46.0f + 40.5f * static_cast<float>(j - 2)) << j;
    EXPECT_EQ(Get8(RowOf(j) + 32), 1u);
  }
  ASSERT_EQ(s.Calls(game::kElementInit).size(), 1u);
  EXPECT_EQ(s.Calls(game::kElementInit)[0].Arg(0), RowOf(10));
  EXPECT_EQ(s.Calls(game::kElementInit)[0].Arg(7), 0u);
  EXPECT_EQ(Float(s.Calls(game::kElementInit)[0].fpr[1]), 370.0f);
  EXPECT_EQ(Count(f.heads, 0x0025A928), 20u);
  EXPECT_EQ(Count(f.heads, 0x0025A95C), 10u) << "positions 11 to 20 below the window";
  // Every present position is animated, including the ones outside the window, so that rows which
  // are closing can finish.
  ASSERT_EQ(s.Calls(game::kAnimate).size(), 20u);
  EXPECT_EQ(s.Calls(game::kAnimate)[0].Ra(), 0x0025AA1Cu);
  // Rows are sliding: busy; the markers: position 1 above and 11 below are present.
  EXPECT_EQ(Get8(kWork + 37), 1u);
  EXPECT_EQ(Get8(kWork + 40), 1u);
  EXPECT_EQ(Get8(kWork + 41), 1u);
  // A Down move that does not wrap restarts the blink.
  EXPECT_EQ(Get8(kWork + 42), 2u);
  EXPECT_EQ(GetF32(kWork + 44), 128.0f);
  EXPECT_EQ(Get8(kWork + 43), 2u);
}

TEST(Hub2ListRun, BusyAndSettledFlagsAndMarkers) {
  struct Case {
    const char* name;
    u32 n;
    i32 index, row;
    u8 settled_once;
    u8 busy, settled_after, marker0, marker1;
  };
  // A marker shows whether a position exists just outside the window. Index 12 in row 4 shows 8 to
  // 16 of 30 and has both; index 30 in row 8 shows 22 to 30 and has only the upper one.
  const std::vector<Case> cases = {
      {"empty list", 0, 1, 0, 0, 0, 1, 0, 0},
      {"short list at rest", 5, 3, 2, 0, 0, 1, 0, 0},
      {"long list, middle window", 30, 12, 4, 1, 0, 1, 1, 1},
      {"long list, first page", 30, 3, 2, 0, 0, 1, 0, 1},
      {"long list, last page", 30, 30, 8, 1, 0, 1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayList(k.n, k.index, k.row);
    // Replaces the 1 from the set-up, so the rows with 0 show the flag being raised once the list
    // is at rest, even for an empty list.
    Put8(kWork + 36, k.settled_once);
    RunFrame(s, 0);
    EXPECT_EQ(Get8(kWork + 37), k.busy);
    EXPECT_EQ(Get8(kWork + 36), k.settled_after);
    EXPECT_EQ(Get8(kWork + 40), k.marker0);
    EXPECT_EQ(Get8(kWork + 41), k.marker1);
    EXPECT_TRUE(s.Calls(game::kElementInit).empty());
    EXPECT_EQ(s.Calls(game::kAnimate).size(), k.n);
  }
}

TEST(Hub2ListRun, WhileBusyOnlyCancelIsTaken) {
  // The frame count at +20 is tried on both sides of the limit: 15 is refused and 16 is the first
  // value that lets a cancel through.
  for (u32 frames : {15u, 16u}) {
    SCOPED_TRACE(frames);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayList(20, 5, 4);
    // The rows are at rest, yet the flag left by the previous frame is what blocks the input; it
    // is worked out anew only later, during the layout.
    Put8(kWork + 37, 1);
    Put32(kWork + 20, frames);
    const Frame f = RunFrame(s, kUp | kDown | kL1 | kR1 | kConfirm | kCancel);
    EXPECT_EQ(static_cast<i16>(Get16(kWork + 34)), 5);
    EXPECT_EQ(f.v0, 1u);
    EXPECT_EQ(Count(f.heads, 0x0025A800), 0u);
    if (frames == 15) {
      EXPECT_TRUE(s.Calls(game::kSound).empty()) << "cancel waits for 16 frames";
      EXPECT_EQ(Get8(kWork + 3), 0u);
    } else {
      EXPECT_EQ(Sounds(s), std::vector<u32>{1003});
      EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), 0x0025A830u);
      EXPECT_EQ(Get8(kWork + 3), 1u);
      // Stays 0 after a cancel and becomes 1 after a confirm. The closing phase reads this byte to
      // choose between its two endings.
      EXPECT_EQ(Get8(kWork + 16), 0u);
      EXPECT_EQ(Count(f.heads, 0x0025A848), 80u);
      // All 80 rows are closed, not just the 20 present, because the closing phase waits for every
      // row.
      for (u32 j = 1; j <= 80; ++j) {
        EXPECT_EQ(Get8(RowOf(j) + 32), 2u);
        EXPECT_EQ(Get8(RowOf(j) + 35), 0u);
      }
      EXPECT_TRUE(s.Calls(game::kAnimate).empty()) << "no layout after the cancel";
    }
  }
}

TEST(Hub2ListRun, ConfirmWinsOverCancel) {
  Rows rows({kRun});
  StandIns s;
  AddStandIns(s);
  LayList(20, 7, 3);
  // 40 frames is past the limit of 16, so the cancel would be accepted by itself. Only the
  // priority of confirm can explain the single sound 1002.
  Put32(kWork + 20, 40);
  // Both markers start on, so the zeros checked below show that the confirm switched them off.
  Put8(kWork + 40, 1);
  Put8(kWork + 41, 1);
  const Frame f = RunFrame(s, kConfirm | kCancel);
  EXPECT_EQ(f.v0, 1u);
  EXPECT_EQ(f.v1, kWork);
  EXPECT_EQ(Sounds(s), std::vector<u32>{1002});
  EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), 0x0025A778u);
  ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Ra(), 0x0025A7F4u);
  EXPECT_EQ(Get8(kWork + 3), 1u);
  EXPECT_EQ(Get8(kWork + 16), 1u);
  // The chosen entry index, 100 + 7, goes to +19, the byte from which the entry page's step-start
  // routine takes its entry.
  EXPECT_EQ(Get8(kWork + 19), 107u) << "byte +1 of position 7's record";
  EXPECT_EQ(Get8(kWork + 40), 0u);
  EXPECT_EQ(Get8(kWork + 41), 0u);
  EXPECT_EQ(Count(f.heads, 0x0025A790), 80u);
  EXPECT_EQ(Count(f.heads, 0x0025A800), 0u);
  for (u32 j = 1; j <= 80; ++j) EXPECT_EQ(Get8(RowOf(j) + 32), 2u);
}

TEST(Hub2ListRun, ClosingPhaseEndsAfterFifteenCallsWhenAllRowsClosed) {
  struct Case {
    const char* name;
    // Confirm and cancel leave 1 in the timer. The following calls see 1, 2 and so on, so the
    // fifteenth sees 15 and is the first that may end the phase. The byte stops at 255 and so
    // cannot wrap to 0, which would mean an open list.
    u8 timer, confirmed;
    bool one_open;
    u32 v0;
    u8 timer_after, confirmed_after, exit_after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"timer 14: not yet", 14, 1, false, 1, 15, 1, 0xCD},
      {"timer 15: after a confirm", 15, 1, false, 2, 16, 0, 0xCD},
      {"one row still open", 15, 1, true, 1, 16, 1, 0xCD},
      {"after a cancel", 15, 0, false, 1, 16, 0, 1},
      {"timer stops at 255", 255, 0, false, 1, 255, 0, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayList(20, 5, 4, 2);
    Put8(kWork + 3, k.timer);
    Put8(kWork + 16, k.confirmed);
    // Row 80 lies far beyond the 20 present positions and still holds the phase back, so its
    // finished byte counts like all the others.
    if (k.one_open) Put8(RowOf(80) + 33, 0);
    const Frame f = RunFrame(s, kUp | kConfirm);
    // Only a confirmed close returns 2, and it clears the confirm byte. After a cancel the result
    // stays 1 and the end is signalled through the byte at +4.
    EXPECT_EQ(f.v0, k.v0);
    EXPECT_EQ(f.v1, kWork);
    EXPECT_EQ(Get8(kWork + 3), k.timer_after);
    EXPECT_EQ(Get8(kWork + 16), k.confirmed_after);
    EXPECT_EQ(Get8(kWork + 4), k.exit_after);
    // The 80 arrivals at this one loop head are the whole frame: neither the paging nor the layout
    // code is reached while closing.
    EXPECT_EQ(f.heads, std::vector<u32>(80, 0x0025A438));
    ASSERT_EQ(s.Calls(game::kAnimate).size(), 80u);
    for (u32 j = 1; j <= 80; ++j) {
      EXPECT_EQ(s.Calls(game::kAnimate)[j - 1].Arg(0), RowOf(j));
      EXPECT_EQ(s.Calls(game::kAnimate)[j - 1].Ra(), 0x0025A440u);
    }
    EXPECT_TRUE(s.Calls(game::kSound).empty()) << "no input while closing";
  }
}

TEST(Hub2ListRun, MarkerBlink) {
  struct Case {
    const char* name;
    // Phase 1 raises the alpha by 10 up to 128 and phase 2 lowers it by 5 down to 28; at a limit
    // the value is clamped and the phase switches. 120 + 10 becomes 128 with phase 2, and 30 - 5
    // becomes 28 with phase 1 and the blinking byte cleared.
    u8 phase;
    float alpha;
    u8 phase_after;
    float alpha_after;
    u8 blinking_after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"fading in", 1, 100.0f, 1, 110.0f, 2},
      {"fading in reaches 128", 1, 120.0f, 2, 128.0f, 2},
      {"fading out", 2, 50.0f, 2, 45.0f, 2},
      {"fading out reaches the floor", 2, 30.0f, 1, 28.0f, 0},
      {"restart", 0, 60.0f, 2, 128.0f, 2},
      {"other phase", 7, 60.0f, 7, 60.0f, 2},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    // Shows positions 8 to 16 of 30, so both markers are on and the blink step runs.
    LayList(30, 12, 4);
    // Has to come after the set-up, which stores phase 3 to keep the blink still.
    Put8(kWork + 42, k.phase);
    Put8(kWork + 43, 2);
    PutF32(kWork + 44, k.alpha);
    // The routine reads its two fade steps from guest memory, so the test supplies them: 10 per
    // frame going up and 5 going down.
    PutF32(0x004402F4, 10.0f);
    PutF32(0x004402F8, 5.0f);
    RunFrame(s, 0);
    EXPECT_EQ(Get8(kWork + 42), k.phase_after);
    EXPECT_EQ(GetF32(kWork + 44), k.alpha_after);
    EXPECT_EQ(Get8(kWork + 43), k.blinking_after);
  }
  // Both markers off: no blink step.
  Rows rows({kRun});
  StandIns s;
  AddStandIns(s);
  // All five positions fit in the window, so neither marker is on. Phase 1 at 100.0 would move to
  // 110.0 if the step ran, so the unchanged value shows that it was skipped.
  LayList(5, 3, 2);
  Put8(kWork + 42, 1);
  PutF32(kWork + 44, 100.0f);
  RunFrame(s, 0);
  EXPECT_EQ(Get8(kWork + 42), 1u);
  EXPECT_EQ(GetF32(kWork + 44), 100.0f);
}

}  // namespace

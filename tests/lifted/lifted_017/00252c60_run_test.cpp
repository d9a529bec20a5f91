// Tests of the ranking list's run handler (generated/guest/lifted_017/00252c60.cpp): the cursor
// keys with wraps and pages, confirm and cancel with the closing that follows, the prize modes
// through a mode table of the steps' addresses, the row refresh with its settling, arrows and
// pulse, the budget sweep. Expected values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Fixed test address of the list's work record. The offsets added to it below count from its
// start, and row elements lie in it 160 bytes apart.
constexpr u32 kS = 0x00900000;
// Both boxes lie inside the work record and share one layout: +0x40 holds the state and +0x41 the
// closed byte. The delay at +0x42 is followed on the panel.
constexpr u32 kMessage = kS + 0x6440, kPanel = kS + 0x65C0;
constexpr u64 kUp = 0x10, kDown = 0x40, kL1 = 0x400, kR1 = 0x800, kConfirm = 0x20000000, kCancel = 0x40000000;

struct Kit {
  StandIns s;
  Kit() {
    s.Strict({game::kRhEntry});
    for (u32 a : {game::kSound, game::kPoll, game::kCloseWindows, game::kUploadSync, game::kCopyWords,
                  game::kElementInit, game::kAnimate, game::kPanelRun, game::kRead2470})
      s.Add(a);
  }
};

// A live list of n rows in state 7: rows 1..n of kind 1 (entry index = row), the cursor on row
// `selected` at window row `window_row`, 100 frames ready.
void LayList(i32 n, i32 selected, i32 window_row) {
  // Zeroing the whole record also resets the mode, the lock and the closing counter, so a test
  // must set its own bytes after this call.
  Poison(kS, 0x6960, 0);
  // Rows count from 1, so the four bytes at 0x6740 itself stay zero. Row 3, for example, is
  // written at 0x674C.
  for (i32 r = 1; r <= n; ++r) PutBytes(kS + 0x6740 + 4 * static_cast<u32>(r), {1, static_cast<u8>(r), 0, 0});
  Put32(game::kRowCount44161C, static_cast<u32>(n));
  Put8(kS, 7);
  // 100 is above the 16 ready frames that cancel asks for, so cancel works unless a test lowers
  // the count.
  Put32(kS + 8, 100);
  Put16(kS + 0x20, static_cast<u16>(window_row));
  Put16(kS + 0x22, static_cast<u16>(selected));
  Put32(game::kHubPreviewWork, kS);
  // Mode m takes word m - 1, so mode 3 reads offset 8 and mode 4 offset 12. Mode 0 is the list
  // input and has no word here. Modes 2 and 5 share one step address.
  PutWords(game::kModeTable, {0x00254CE4, 0x00254D3C, 0x00254D70, 0x00254D80, 0x00254D3C});
}

// Runs one frame with the given keys held and gives back the state to go on with: 7 while the list
// stays, 2 once a confirmed closing has ended.
u64 Frame(u64 pad) {
  Put64(game::kMenuPadWord, pad);
  return Call(game::kRhEntry, {kS, 24}, Returns::kWord).v0;
}

// One key press with the cursor before and after it. `jump` tells whether the whole window was
// moved to another place, and `sounds` counts the cursor sounds alone, without the one a confirm
// adds.
struct KeyCase {
  const char* name;
  i32 n, selected, window_row;
  u64 pad;
  i32 selected_after, window_row_after;
  bool jump;
  size_t sounds;
};

TEST(RankingRunHandler, TheCursorKeysStepWrapAndPage) {
  // The window shows up to nine rows and its top row is selected - window_row. With 20 rows,
  // selected 14 and window row 5, the top is 9 and the window ends at 17, so three rows are left
  // below: R1 moves by 3 to row 17 and the window row stays 5. From there the top is 12, the last
  // page, and R1 goes back to top 1, which gives row 6.
  const std::vector<KeyCase> cases = {
      {"up on row 1 of 5 wraps without a jump", 5, 1, 0, kUp, 5, 4, false, 1},
      {"up on row 1 of 12 wraps with a jump", 12, 1, 0, kUp, 12, 8, true, 1},
      {"down on the last of 5", 5, 5, 4, kDown, 1, 0, false, 1},
      {"down on the last of 12", 12, 12, 8, kDown, 1, 0, true, 1},
      {"up at the window top moves the window", 12, 5, 0, kUp, 4, 0, false, 1},
      {"down at the window bottom moves the window", 12, 9, 8, kDown, 10, 8, false, 1},
      {"up and down in one frame", 12, 5, 3, kUp | kDown, 5, 3, false, 2},
      {"L1 and R1 on a short list", 5, 3, 2, kL1 | kR1, 3, 2, false, 2},
      {"L1 with 4 rows above", 20, 8, 3, kL1, 4, 3, true, 1},
      {"L1 with 12 rows above moves 9", 20, 16, 2, kL1, 7, 2, true, 1},
      {"L1 on the first page goes to the last", 20, 4, 3, kL1, 15, 3, true, 1},
      {"R1 with 3 rows below", 20, 14, 5, kR1, 17, 5, true, 1},
      {"R1 on the last page goes to the first", 20, 17, 5, kR1, 6, 5, true, 1},
  };
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The same press is repeated with confirm held as well, which shows that the cursor moves
    // before the confirm is judged.
    for (bool confirm : {false, true}) {
      Rows rows({game::kRhEntry});
      Kit kit;
      LayList(k.n, k.selected, k.window_row);
      EXPECT_EQ(Frame(k.pad | (confirm ? kConfirm : 0)), 7u);
      EXPECT_EQ(static_cast<i16>(Get16(kS + 0x22)), k.selected_after);
      EXPECT_EQ(static_cast<i16>(Get16(kS + 0x20)), k.window_row_after);
      // A window jump refuses the confirm of the same frame.
      EXPECT_EQ(Get8(kS + 0x03), confirm && !k.jump ? 1u : 0u);
      // At least, not exactly: an accepted confirm adds its own sound behind those of the cursor.
      // Stopping here on a shortfall also keeps the indexing below in range.
      ASSERT_GE(kit.s.Calls(game::kSound).size(), k.sounds);
      for (size_t i = 0; i < k.sounds; ++i) {
        EXPECT_EQ(kit.s.Calls(game::kSound)[i].Arg(0), 1001u);
        EXPECT_EQ(kit.s.Calls(game::kSound)[i].Arg(1), 127u);
      }
    }
  }
}

TEST(RankingRunHandler, AOneRowStepRestartsTheArrowPulseWithItsDirection) {
  Rows rows({game::kRhEntry});
  Kit kit;
  LayList(12, 5, 3);
  // 2 is the value the byte has while the pulse runs, so the reset by the cursor step becomes
  // visible.
  Put8(kS + 0x2A, 2);
  Frame(kDown);
  EXPECT_EQ(Get8(kS + 0x2A), 0u);  // restarted; the pulse does not run while no arrow is shown
  EXPECT_EQ(Get8(kS + 0x2B), 2u);
}

TEST(RankingRunHandler, ConfirmCopiesTheRowClosesTheListAndRecordsTheChoice) {
  // Row 1 shows entry 1, while row 4 is changed below to show entry 0, the entry that gets a
  // different record of the choice.
  for (i32 selected : {1, 4}) {
    SCOPED_TRACE(selected);
    Rows rows({game::kRhEntry});
    Kit kit;
    LayList(12, selected, selected - 1);
    Put8(kS + 0x6740 + 4 * 4 + 1, 0);  // row 4 shows entry 0
    // The handler must clear +0x23 in both sets of 80 elements, also past the 12 rows in use, so a
    // non-zero value is laid in each of them first.
    for (u32 i = 0; i < 80; ++i) {
      Put8(kS + 0x40 + 160 * i + 0x23, 9);
      Put8(kS + 0x3240 + 160 * i + 0x23, 9);
    }
    Put8(kS + 0x68B0 + 0x22, 1);
    Put32(0x00427AF8, 5);
    // Confirm and cancel are pressed together. Confirm wins: the one sound is 1002, and the cancel
    // sound 1003 does not follow.
    EXPECT_EQ(Frame(kConfirm | kCancel), 7u);
    ASSERT_EQ(kit.s.Calls(game::kSound).size(), 1u);
    EXPECT_EQ(kit.s.Calls(game::kSound)[0].Arg(0), 1002u);
    EXPECT_EQ(kit.s.Calls(game::kSound)[0].Ra(), 0x00254A94u);
    ASSERT_EQ(kit.s.Calls(game::kCopyWords).size(), 1u);
    const RecordedCall& copy = kit.s.Calls(game::kCopyWords)[0];
    // The source is the row's element in the second set. Rows count from 1 and elements from 0,
    // hence the base 0x31A0, one element before 0x3240: row 4 gives 0x3420, which is 0x3240 + 3 *
    // 160. The 40 words are one whole element.
    EXPECT_EQ((std::vector<u64>{copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
              (std::vector<u64>{kS + 0x68B0, kS + 0x31A0 + 160 * static_cast<u32>(selected), 40}));
    EXPECT_EQ(copy.Ra(), 0x00254AB8u);
    EXPECT_EQ(Get32(kS + 0x68B0 + 0x10), Bits(16.0f));
    EXPECT_EQ(Get32(kS + 0x68B0 + 0x14), Bits(56.0f));
    EXPECT_EQ(Get32(kS + 0x68B0 + 0x28), Bits(16.0f));
    EXPECT_EQ(Get8(kS + 0x68B0 + 0x22), 0u);
    for (u32 i = 0; i < 80; ++i) {
      for (u32 e : {kS + 0x40 + 160 * i, kS + 0x3240 + 160 * i}) {
        EXPECT_EQ(Get8(e + 0x20), 2u);
        EXPECT_EQ(Get8(e + 0x23), 0u);
      }
    }
    EXPECT_EQ(GetBytes(kS + 0x03, 1), std::vector<u8>{1});
    EXPECT_EQ(Get8(kS + 0x10), 1u);
    // The entry index is stored, not the row number. Row 4 therefore leaves 0 here, and the byte
    // at 0x689C becomes 2 instead of 1.
    EXPECT_EQ(Get8(kS + 0x13), selected == 4 ? 0u : static_cast<u32>(selected));
    EXPECT_EQ(Get8(kS + 0x689C), selected == 4 ? 2u : 1u);
    EXPECT_EQ(Get32(0x00427AF8), 1u);
    ASSERT_EQ(kit.s.Calls(game::kCloseWindows).size(), 1u);
    EXPECT_EQ(kit.s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
    EXPECT_EQ(kit.s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
    EXPECT_EQ(kit.s.Calls(game::kCloseWindows)[0].Ra(), 0x00254BC8u);
    EXPECT_TRUE(kit.s.Calls(game::kAnimate).empty());  // no row refresh on the confirm frame
  }
}

TEST(RankingRunHandler, CancelWaitsSixteenReadyFramesAlsoUnderTheInputLock) {
  for (u8 lock : {0, 1}) {
    // 15 and 16 lie on both sides of the limit, and 300 shows that the count is not cut to a byte,
    // where it would be 44.
    for (u32 ready : {0u, 15u, 16u, 300u}) {
      SCOPED_TRACE(std::to_string(lock) + " " + std::to_string(ready));
      Rows rows({game::kRhEntry});
      Kit kit;
      LayList(5, 2, 1);
      Put8(kS + 0x25, lock);
      Put32(kS + 8, ready);
      Put8(kS + 0x28, 1);
      // A confirm would write 1 here, so the value left in place shows that a cancel does not
      // record a choice and that the lock kept the confirm out.
      Put8(kS + 0x10, 0x33);
      EXPECT_EQ(Frame(kCancel | (lock ? kConfirm : 0)), 7u);
      const bool taken = ready >= 16;
      EXPECT_EQ(Get8(kS + 0x03), taken ? 1u : 0u);
      EXPECT_EQ(Get8(kS + 0x10), 0x33u);
      ASSERT_EQ(kit.s.Calls(game::kSound).size(), taken ? 1u : 0u);
      if (taken) {
        EXPECT_EQ(kit.s.Calls(game::kSound)[0].Arg(0), 1003u);
        EXPECT_EQ(kit.s.Calls(game::kSound)[0].Ra(), 0x00254C00u);
        EXPECT_EQ(Get8(kS + 0x28), 0u);
        EXPECT_EQ(Get8(kS + 0x40 + 160 * 79 + 0x20), 2u);
        EXPECT_TRUE(kit.s.Calls(game::kAnimate).empty());
      } else {
        EXPECT_EQ(kit.s.Calls(game::kAnimate).size(), 10u);  // the row refresh ran: 5 rows, two columns
      }
    }
  }
}

TEST(RankingRunHandler, TheClosingEndsOnTheFifteenthCallAfterConfirmWithStateTwo) {
  for (bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed);
    Rows rows({game::kRhEntry});
    Kit kit;
    // Models an animation that ends at once: +0x21 of the element passed in a0 is set, so no
    // element holds the closing back for that reason.
    kit.s.Add(game::kAnimate, [](Context& c) { Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 0x21, 1); });
    LayList(12, 3, 2);
    Frame(confirmed ? kConfirm : kCancel);
    ASSERT_EQ(Get8(kS + 0x03), 1u);
    for (int call = 1; call <= 16; ++call) {
      SCOPED_TRACE(call);
      const size_t before = kit.s.Calls(game::kAnimate).size();
      const u64 v0 = Frame(0);
      const size_t animated = kit.s.Calls(game::kAnimate).size() - before;
      // Confirm and cancel part here. The opening frame leaves the counter at 1, so it stands at
      // 15 when call 15 begins. After a confirm that call returns 2 and clears +0x10; after a
      // cancel the state stays 7 and the byte at +0x04 is set instead.
      if (confirmed && call == 15) {
        EXPECT_EQ(v0, 2u);
        EXPECT_EQ(Get8(kS + 0x10), 0u);
        EXPECT_EQ(animated, 160u);
      } else {
        EXPECT_EQ(v0, 7u);
        EXPECT_EQ(Get8(kS + 0x04), call >= (confirmed ? 16 : 15) ? 1u : 0u);
        // The 160 are both sets of 80. The selected row's copy is the 161st until the closing
        // ends, and the ending call leaves it out. Call 16 finds +0x10 cleared and so runs like
        // the closing after a cancel.
        EXPECT_EQ(animated, confirmed && call < 15 ? 161u : 160u);
      }
      EXPECT_EQ(Get8(kS + 0x03), static_cast<u32>(call + 1));
    }
    // The order of one call: first-set then second-set element of each row, then the selected one.
    const auto& calls = kit.s.Calls(game::kAnimate);
    EXPECT_EQ(calls[0].Arg(0), kS + 0x40);
    EXPECT_EQ(calls[1].Arg(0), kS + 0x3240);
    EXPECT_EQ(calls[159].Arg(0), kS + 0x3240 + 160 * 79);
    // After a cancel there is no copy to animate, so recorded call 160 is already the first one of
    // the next frame.
    EXPECT_EQ(calls[160].Arg(0), confirmed ? kS + 0x68B0 : kS + 0x40);
  }
}

TEST(RankingRunHandler, ARowNotInStateTwoKeepsTheClosingGoing) {
  Rows rows({game::kRhEntry});
  Kit kit;
  kit.s.Add(game::kAnimate, [](Context& c) { Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 0x21, 1); });
  LayList(12, 3, 2);
  // The closing is entered directly, with the counter far past its limit and the confirm byte set,
  // so that the element states alone decide.
  Put8(kS + 0x03, 40);
  Put8(kS + 0x10, 1);
  for (u32 i = 0; i < 80; ++i) Put8(kS + 0x40 + 160 * i + 0x20, 2);
  // One element short of state 2 is enough to hold the end back, even at index 50, far past the 12
  // rows of the list. The second set's state bytes stay 0 here and do not hold it.
  Put8(kS + 0x40 + 160 * 50 + 0x20, 1);
  EXPECT_EQ(Frame(0), 7u);
  Put8(kS + 0x40 + 160 * 50 + 0x20, 2);
  // The counter stops at 255. If it wrapped to 0, the record would look like an open list again.
  Put8(kS + 0x03, 255);
  EXPECT_EQ(Frame(0), 2u);
  EXPECT_EQ(Get8(kS + 0x03), 255u);
}

TEST(RankingRunHandler, MoneyAndItemShowTheMessageBoxThenThePanelThenWait) {
  Rows rows({game::kRhEntry});
  Kit kit;
  LayList(5, 1, 0);
  // Both prizes are due: the flag at +0x26 and the one at +0x27 are cleared by the end of the
  // sequence.
  Put8(kS + 0x26, 1);
  Put8(kS + 0x27, 1);
  Put8(0x00427E70, 0xFE);  // picture -2
  Put8(kPanel + 0x42, 15);
  // The boxes: dismissed (state 2) on their 3rd run, closed (+0x41) from the 2nd run after.
  auto box = [](u32 address, int dismiss, int closed) {
    // Both boxes are run by the same routine, so the address in a0 tells whose run it is. Each
    // closure keeps its own count n, which is why the lambda is mutable.
    return [address, dismiss, closed, n = 0](Context& c) mutable {
      if (static_cast<u32>(c.gpr[lifted::kA0]) != address) return;
      ++n;
      if (n == dismiss) Put8(address + 0x40, 2);
      if (n >= closed) Put8(address + 0x41, 1);
    };
  };
  auto message = box(kMessage, 3, 5), panel = box(kPanel, 3, 5);
  // The two models are captured by reference, so their counts live in this test and last over the
  // frames.
  kit.s.Add(game::kPanelRun, [&](Context& c) {
    message(c);
    panel(c);
  });
  std::vector<u32> modes, delays;
  for (int f = 0; f < 9; ++f) {
    if (f == 5) Put32(game::kReadDone, 1);  // the picture's read has ended
    EXPECT_EQ(Frame(0), 7u);
    modes.push_back(Get8(kS + 0x30));
    delays.push_back(Get8(kPanel + 0x42));
  }
  // Entry f is the value after frame f. The delay drops to 0 when the message box is dismissed in
  // frame 2 and goes to 1 in frame 3. The panel's model does not advance it, so it stays there.
  EXPECT_EQ(delays, (std::vector<u32>{15, 15, 0, 1, 1, 1, 1, 1, 1}));
  // The message box's third run gives mode 5 in frame 2. The panel's runs begin in frame 3, so its
  // third, in frame 5, gives mode 4 and its fifth, in frame 7, finds it closed and goes back to
  // mode 0.
  EXPECT_EQ(modes, (std::vector<u32>{1, 1, 5, 5, 5, 4, 4, 0, 0}));
  EXPECT_EQ(Get8(kS + 0x26), 0u);
  EXPECT_EQ(Get8(kS + 0x27), 0u);
  ASSERT_EQ(kit.s.Calls(game::kRead2470).size(), 1u);
  // The picture byte 0xFE is read as signed, so the read is asked for with -2 and not with 254.
  EXPECT_EQ(kit.s.Calls(game::kRead2470)[0].Arg(0), Arg32(static_cast<u32>(-2)));
  EXPECT_EQ(kit.s.Calls(game::kRead2470)[0].Ra(), 0x00254D28u);
  // Mode 5 (frames 3-5): the poll every frame; the panel held at delay 1 until the read ended,
  // then the picture sent on every frame of the mode.
  EXPECT_EQ(kit.s.Calls(game::kPoll).size(), 3u);
  ASSERT_EQ(kit.s.Calls(game::kUploadSync).size(), 1u);
  EXPECT_EQ((std::vector<u64>{kit.s.Calls(game::kUploadSync)[0].Arg(0), kit.s.Calls(game::kUploadSync)[0].Arg(1),
                              kit.s.Calls(game::kUploadSync)[0].Arg(2)}),
            (std::vector<u64>{Get32(game::kLoadBufferWord), 0x3240, 0x3CA4}));
  std::vector<u32> returns;
  for (const RecordedCall& call : kit.s.Calls(game::kPanelRun)) returns.push_back(call.Ra());
  EXPECT_EQ(returns.front(), 0x00254CF4u);
  EXPECT_EQ(kit.s.Calls(game::kAnimate).size(), 10u);  // only the last frame, back in list input
}

TEST(RankingRunHandler, TheModeTableIsReadAtRunTimeAndModesPastFiveEndTheFrame) {
  {
    Rows rows({game::kRhEntry});
    Kit kit;
    LayList(5, 1, 0);
    // The table has five words, so mode 6 must not be looked up. The frame ends with state 7 and
    // without a call.
    Put8(kS + 0x30, 6);
    EXPECT_EQ(Frame(0), 7u);
    EXPECT_TRUE(kit.s.Order().empty());
  }
  {
    // Mode 3 through a table word naming the panel's closing step: the panel runs.
    Rows rows({game::kRhEntry});
    Kit kit;
    LayList(5, 1, 0);
    Put8(kS + 0x30, 3);
    Put32(game::kModeTable + 8, 0x00254D80);
    // The panel counts as closed from the start, so the step goes back to mode 0 on its first run.
    Put8(kPanel + 0x41, 1);
    EXPECT_EQ(Frame(0), 7u);
    ASSERT_EQ(kit.s.Calls(game::kPanelRun).size(), 1u);
    EXPECT_EQ(kit.s.Calls(game::kPanelRun)[0].Arg(0), kPanel);
    EXPECT_EQ(kit.s.Calls(game::kPanelRun)[0].Ra(), 0x00254D88u);
    EXPECT_EQ(Get8(kS + 0x30), 0u);
  }
  {
    // A word outside the function: a jump there with the frame given back.
    Rows rows({game::kRhEntry});
    Kit kit;
    kit.s.Add(game::kListScreen, StandIns::Returns(0x44));
    LayList(5, 1, 0);
    Put8(kS + 0x30, 4);
    Put32(game::kModeTable + 12, game::kListScreen);
    EXPECT_EQ(Frame(0), 0x44u);
    ASSERT_EQ(kit.s.Calls(game::kListScreen).size(), 1u);
    // The stack pointer is the caller's again, so the target runs as if it had been called
    // directly, and its v0 becomes the result of the frame.
    EXPECT_EQ(kit.s.Calls(game::kListScreen)[0].Sp(), kTestSp);
  }
}

TEST(RankingRunHandler, TheRowRefreshLaysOutSettlesShowsArrowsAndPulses) {
  Rows rows({game::kRhEntry});
  Kit kit;
  // The number of rows above the window is 12 - 8 - 1 = 3, so rows 4 to 12 are the visible ones.
  LayList(20, 12, 8);
  Put8(kS + 0x25, 1);
  // The pulse falls by the first value and rises by the second. They differ so that the direction
  // can be read from the steps.
  Put32(0x00440284, Bits(20.0f));
  Put32(0x00440280, Bits(30.0f));
  for (u32 i = 0; i < 80; ++i) Put8(kS + 0x40 + 160 * i + 0x22, 1);  // old highlights
  Frame(0);
  // t = 3: rows 1-3 and 13-20 hidden, rows 4-12 get their targets 46.0 ... 370.0.
  for (u32 set : {0x40u, 0x3240u}) {
    for (u32 i = 0; i < 20; ++i) {
      const u32 e = kS + set + 160 * i;
      const bool visible = i >= 3 && i <= 11;
      EXPECT_EQ(Get8(e + 0x20), visible ? 0u : 2u) << i;
      EXPECT_EQ(Get32(e + 0x14), visible ? Bits(46.0f + 40.5f * static_cast<float>(i - 3)) : 0u) << i;
    }
    // The selected row 12: its name element was marked already, so both marks are left.
    EXPECT_EQ(Get8(kS + set + 160 * 11 + 0x22), set == 0x40 ? 1u : 0u);
    EXPECT_EQ(Get8(kS + set + 160 * 10 + 0x22), 0u);
    EXPECT_EQ(Get8(kS + set + 160 * 40 + 0x22), 0u);  // past the list too
  }
  // Hidden rows are animated too: 20 rows in two columns.
  ASSERT_EQ(kit.s.Calls(game::kAnimate).size(), 40u);
  EXPECT_EQ(kit.s.Calls(game::kAnimate)[0].Ra(), 0x00254F78u);
  EXPECT_EQ(Get8(kS + 0x25), 1u);
  EXPECT_EQ(Get8(kS + 0x24), 0u);
  // The visible rows come to rest: the lock clears and both arrows show; the pulse starts.
  for (u32 set : {0x40u, 0x3240u}) {
    for (u32 i = 3; i <= 11; ++i) {
      const u32 e = kS + set + 160 * i;
      // A row at rest has state 1, its done byte set and its present height at +0x04 equal to the
      // target at +0x14.
      Put8(e + 0x20, 1);
      Put8(e + 0x21, 1);
      Put32(e + 0x04, Get32(e + 0x14));
    }
  }
  Frame(0);
  EXPECT_EQ(Get8(kS + 0x25), 0u);
  EXPECT_EQ(Get8(kS + 0x24), 1u);
  // The up arrow, the down arrow and the running pulse. Both arrows show, as 3 rows lie above the
  // window and 8 below.
  EXPECT_EQ(GetBytes(kS + 0x28, 3), (std::vector<u8>{1, 1, 2}));
  EXPECT_EQ(Get32(kS + 0x2C), Bits(128.0f));
  std::vector<float> pulse;
  for (int f = 0; f < 7; ++f) {
    Frame(0);
    pulse.push_back(Float(Get32(kS + 0x2C)));
  }
  // From 128 it falls by 20 down to 28, then turns and rises by 30.
  EXPECT_EQ(pulse, (std::vector<float>{108.0f, 88.0f, 68.0f, 48.0f, 28.0f, 58.0f, 88.0f}));
  // A page down relocates the window: every visible row re-enters with delays 0, 2, 4, ...
  for (u32 set : {0x40u, 0x3240u}) {
    for (u32 i = 0; i < 20; ++i) {
      const u32 e = kS + set + 160 * i;
      // These words are handed back to the element's set-up when a row re-enters. The differing
      // values show their order; the fourth word, 0, is not among the arguments.
      PutWords(e + 0x40, {5, 125, 150, 0, 255, 134, 45});
      Put32(e + 0x10, Bits(56.0f));
      Put32(e + 0x18, Bits(88.0f));
      Put32(e + 0x1C, Bits(32.0f));
    }
  }
  // Earlier frames may have set elements up as well, so the calls of the page-down frame are
  // counted from here.
  const size_t before = kit.s.Calls(game::kElementInit).size();
  Frame(kR1);  // rows 13-20 below the window: 8 rows, selected 20
  EXPECT_EQ(static_cast<i16>(Get16(kS + 0x22)), 20);
  const auto& inits = kit.s.Calls(game::kElementInit);
  ASSERT_EQ(inits.size() - before, 18u);  // rows 12-20, both columns
  for (u32 n = 0; n < 9; ++n) {
    // The new top is row 12, element 11. For n = 2 this is row 14 at height 46 + 81 = 127 with
    // delay 4.
    const RecordedCall& e = inits[before + n];
    EXPECT_EQ(e.Arg(0), kS + 0x40 + 160 * (11 + n));
    EXPECT_EQ(e.fpr[1], Bits(46.0f + 40.5f * static_cast<float>(n)));
    EXPECT_EQ(e.Arg(7), 2 * n);
    EXPECT_EQ(e.Ra(), 0x00254F24u);
    EXPECT_EQ((std::vector<u32>{e.fpr[0], e.fpr[2], e.fpr[3], e.fpr[4]}),
              (std::vector<u32>{Bits(56.0f), Bits(88.0f), Bits(32.0f), Bits(4.0f)}));
    EXPECT_EQ((std::vector<u64>{e.Arg(1), e.Arg(2), e.Arg(3), e.Arg(4), e.Arg(5), e.Arg(6)}),
              (std::vector<u64>{5, 125, 150, 255, 134, 45}));
  }
  // The first column is set up in full before the second one begins.
  EXPECT_EQ(inits[before + 9].Arg(0), kS + 0x3240 + 160 * 11);
}

TEST(RankingRunHandler, AnEmptyListSettlesAtOnceWithoutArrows) {
  Rows rows({game::kRhEntry});
  Kit kit;
  // With no row to wait for, the lock set below must clear in the very first frame.
  LayList(0, 1, 0);
  Put8(kS + 0x25, 1);
  Frame(0);
  EXPECT_EQ(Get8(kS + 0x25), 0u);
  EXPECT_EQ(Get8(kS + 0x24), 1u);
  EXPECT_EQ(GetBytes(kS + 0x28, 2), (std::vector<u8>{0, 0}));
  EXPECT_TRUE(kit.s.Calls(game::kAnimate).empty());
}

TEST(RankingRunHandler, StoppedAtAnyUnitAndResumedAFrameLeavesTheSame) {
  Rows rows({game::kRhEntry});
  Kit kit;
  const auto units = BudgetSweep(
      [&kit](Context& ctx) {
        // The record is laid anew at each run, since a frame changes it. The mode and the closed
        // byte follow because LayList zeroes them.
        LayList(3, 2, 1);
        Put8(kS + 0x30, 3);
        Put8(kMessage + 0x41, 1);
        Put64(game::kMenuPadWord, kDown);
        // The kit outlives the single runs, so the calls are counted as a difference and stay
        // comparable between them.
        const size_t calls = kit.s.Order().size();
        SetArgs(ctx, {kS, 24});
        const GuestResult r = CallGuest(ctx, game::kRhEntry, Returns::kWord);
        std::string d = std::to_string(r.v0) + " " + std::to_string(Get8(kS + 0x30)) + " " +
                        std::to_string(kit.s.Order().size() - calls);
        return d;
      },
      game::kRhEntry, game::kListScreen);
  EXPECT_EQ(units.front(), game::kRhEntry);
}

}  // namespace

// List screen 4's per-frame routine at its interface, with recording stand-ins for every callee:
// the load gate's steps and tail jumps, the build schedule over a fixture table of the body
// addresses (each step's objects in its frame, the final step and the completion's highlight
// scan), table words inside and outside the routine, the confirm step's moves between the flag
// tables and its refusal, the entry moves with the window scrolling (record effects byte for
// byte), a scroll and its slide with the real window and box moves against the float32 model
// 0021a7f8_slide_model.py, the cancel step and the exit to list screen 3, the move animation,
// the handshake and the frame counter, the saved registers' frame, the loop charges and the
// budget sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// The areas must stay apart: the record takes 11120 (0x2B70) bytes, each flag table 14 categories
// of 64 slots (0x380 bytes), and the assignment records start 0x8000 past kAssign. The slide test
// lays its window and box blocks from 0x01C60000 on, so a new area has to avoid that range too.
constexpr u32 kRec = 0x01C20000, kT1 = 0x01C40000, kT2 = 0x01C41000, kAssign = 0x01C50000;

// Record fields.
constexpr u32 kBoxes = 0x2140, kDialogBlock = 0x2AA0, kCounter = 0x2B10, kExitCount = 0x2B14, kCategory = 0x2B20;
// Field widths are mixed and packed: kMoveFrames, kCount and kVisible are 16-bit, the fields from
// kReturnTop on are single bytes. Lay writes each with the matching Put16 or Put8; a wider write
// would spill into the next field.
constexpr u32 kSaved0 = 0x2B24, kSaved1 = 0x2B28, kMoveFrames = 0x2B54, kCount = 0x2B56, kVisible = 0x2B58;
constexpr u32 kReturnTop = 0x2B5A, kTop = 0x2B5B, kBottom = 0x2B5C, kCursor = 0x2B5D, kClosing = 0x2B5E;
constexpr u32 kCloseRequest = 0x2B60;

// The bodies of the build steps (the table's words as the game's data would hold them).
constexpr u32 Body(u32 s) { return s == 0 ? 0x0021D050 : s == 1 ? 0x0021D060 : 0x0021D1B4 + 0x4C * (s - 2); }

// One expected call. Leaving args short, or empty, leaves the remaining arguments unchecked, which
// the expected lists use for callees where just the leading arguments matter.
struct Call4 {
  u32 to;
  std::vector<u32> args;  // a0, a1, ... (compared as far as given)
};

// The fixture: rows names the guest routines that run for real, s records every other callee, and
// mark splits the recorder's running log into frames. Use it as Lay, then overrides of single
// fields, then Frame, then Calls or CallsWere.
struct Screen4 {
  Rows rows;
  StandIns s;
  size_t mark = 0;

  // real_moves: the window and box moves run for real (a chain test), else they are stood in for.
  explicit Screen4(u32 free_special = 3, bool real_moves = false)
      : rows(real_moves ? Rows({game::k4Routine, game::kWindowMove, game::kBoxMove}) : Rows({game::k4Routine})) {
    // The two moves belong to exactly one side: with real_moves they are in rows and get no
    // recorder here, otherwise they are recorded. A test with real moves therefore can't check
    // their calls, just their effect on memory.
    for (u32 a : {game::kWindowMove, game::kBoxMove}) {
      if (!real_moves) s.Add(a);
    }
    for (u32 a :
         {game::kEntryFile,  game::kStartEntryFile,  game::kPageFiles,   game::kWindow,      game::kTextField,
          game::kBar,        game::kConstruct,       game::kShow,        game::kImage,       game::kIndicator,
          game::kImageClose, game::kIndicatorOff,    game::kMarkerFlag,  game::kColour,      game::kBox,
          game::kPanelC,     game::kPanelA,          game::kPanelB,      game::kPanelD,      game::kPreview,
          game::kSound,      game::kThreeLineDialog, game::kImageFadeIn, game::kIndicatorOn, game::kCloseWindows,
          game::kBoxB3,      game::kBoxClose,        game::kMarkerMove}) {
      s.Add(a);
    }
    // The returned number is used by the exit step as an index: with the default 3, the cancel
    // test expects the routine word at 4 * 3 = 12 and the argument pair at 8 * 3 = 24.
    s.Add(game::kFreeSpecial, StandIns::Returns(free_special));
  }

  // A record with n entries (v = min(n, 12)) of category cat, past loading (step 30), at frame
  // counter frames, its tables empty.
  void Lay(u32 n, u32 cat = 4, u32 frames = 1000) {
    // Fields that are not set below keep the fill pattern, so a test that compares the whole
    // record also notices writes to places no step should touch.
    Poison(kRec, 11120);
    Put32(game::kState4Word, kRec);
    // A slot's byte sits at 64 * category + slot, so category 4, slot 7 is byte 263. Zeroed tables
    // mean no entry is marked; n is set separately and does not have to match the number of marked
    // slots.
    Poison(kT1, 64 * 14, 0);
    Poison(kT2, 64 * 14, 0);
    Put32(game::kFirstFlags, kT1);
    Put32(game::kSecondFlags, kT2);
    Put16(kRec + kCount, static_cast<u16>(n));
    // At most 12 rows are visible. The bottom byte below is 11 whatever n is, so a short list of 3
    // still has the window 0 ... 11.
    Put16(kRec + kVisible, static_cast<u16>(n > 12 ? 12 : n));
    Put32(kRec + kCategory, cat);
    Put32(kRec + kCounter, frames);
    Put32(kRec + kExitCount, 0);
    Put16(kRec + kMoveFrames, 0);
    Put8(kRec + kTop, 0);
    Put8(kRec + kBottom, 11);
    Put8(kRec + kCursor, 0);
    Put8(kRec + kClosing, 0);
    Put8(kRec + kCloseRequest, 0);
    Put8(game::kLoadState, 30);
    Put32(game::kReadDone, 1);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kScreenState, 0);
    Put8(game::kDialog, 0);
    Put8(game::kSlide, 0);
    Put8(game::kPulse, 0);
    Put32(game::kDecided, 0);
    Put32(game::kCursorEntry, 0);
    Put32(game::kCursorCopy, 0);
    Put32(game::kOptionA, 0);
    // Three records of 15 words, 60 bytes each. The 0xEE fill gives words that equal no slot
    // number from 0 to 63, so a confirm is not refused until a test plants a slot in one of them.
    Poison(kAssign + 0x8000, 180, 0xEE);
    Put32(game::kDataWord, kAssign);
    // Fourteen entries, steps 0 to 13. Body(13) comes to 0x0021D1B4 + 0x4C * 11 = 0x0021D4F8, the
    // same address the table-word test lists as the skipped-row target, so step 13 has no row of
    // its own.
    for (u32 k = 0; k < 14; ++k) Put32(game::kBuildTable4 + 4 * k, Body(k));
  }

  // One frame: pass A's call with a0 = the slot.
  CallResult Frame() {
    // Must be taken before the call: everything recorded from here on counts as this frame's.
    // Calling the routine directly instead of through Frame would leave the older mark in place
    // and mix two frames.
    mark = s.Order().size();
    return Call(game::k4Routine, {2});
  }
  // The calls of the last frame.
  std::vector<RecordedCall> Calls() const {
    std::vector<RecordedCall> out;
    // The recorder keeps one global order of addresses and a separate list of calls per address.
    // The loop therefore counts from the very first call, not from mark: if a sound was played in
    // frame 1 and another in frame 2, the second has index 1 in the sound's own list.
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < s.Order().size(); ++i) {
      const u32 a = s.Order()[i];
      const size_t k = seen[a]++;
      if (i >= mark) out.push_back(s.Calls(a)[k]);
    }
    return out;
  }
};

// The last frame's calls are these, with their arguments.
// With prefix, the first of them (what follows is another step's).
::testing::AssertionResult CallsWere(const Screen4& x, const std::vector<Call4>& want, bool prefix = false) {
  auto got = x.Calls();
  // Cutting the list down hides later calls just when there are too many. A frame with fewer calls
  // than wanted still fails the size check below.
  if (prefix && got.size() > want.size()) got.resize(want.size());
  std::string text;
  for (const auto& c : got) {
    // The longest text is a space, 8 address digits, two 16-digit values and three punctuation
    // marks, 44 characters with the final zero on top, so 64 bytes are enough. Printing more
    // arguments needs a larger buffer.
    char b[64];
    std::snprintf(b, sizeof b, " %06x(%llx,%llx)", c.address, static_cast<unsigned long long>(c.Arg(0)),
                  static_cast<unsigned long long>(c.Arg(1)));
    text += b;
  }
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " calls:" << text;
  for (size_t i = 0; i < want.size(); ++i) {
    if (got[i].address != want[i].to) return ::testing::AssertionFailure() << "call " << i << ":" << text;
    for (size_t k = 0; k < want[i].args.size(); ++k) {
      // The recorded register is compared whole, at 64 bits, with the 32-bit word as Arg32 widens
      // it, so a wrong upper half fails as well.
      if (got[i].Arg(static_cast<int>(k)) != Arg32(want[i].args[k])) {
        return ::testing::AssertionFailure() << "call " << i << " arg " << k << ":" << text;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- load gate ----

TEST(ListScreenFourFrame, LoadGateDrivesTheLoadStepsAndNeverCountsTheFrame) {
  // calls holds at most one address per case, and the checks further down index the first recorded
  // call on that assumption. step_after shows who advances the step: of these cases, just step 1
  // with the disc done changes the byte itself, from 1 to 2.
  struct Case {
    const char* name;
    u8 step;
    u32 disc_done;
    std::vector<u32> calls;
    u8 step_after;
  };
  const Case cases[] = {{"step 0 jumps to the entry file start", 0, 1, {game::kStartEntryFile}, 0},
                        {"step 1 waits for the disc", 1, 0, {}, 1},
                        {"step 1 takes the entry file", 1, 1, {game::kEntryFile}, 2},
                        {"step 2 jumps to the page files", 2, 1, {game::kPageFiles}, 2}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Recorded calls and guest memory must start fresh in every case, so the reset comes before
    // the fixture is built and before Lay writes to memory.
    ResetRuntime();
    Screen4 x;
    x.Lay(3, 4, 0);
    Put8(game::kLoadState, t.step);
    Put32(game::kReadDone, t.disc_done);
    const auto before = GetBytes(kRec, 11120);
    x.Frame();
    ASSERT_EQ(x.s.Order(), t.calls);
    EXPECT_EQ(Get8(game::kLoadState), t.step_after);
    EXPECT_EQ(GetBytes(kRec, 11120), before) << "the frame counter and the record stay";
    if (t.calls.size() == 1) {
      const RecordedCall& c = x.s.Calls(t.calls[0])[0];
      // Step 1 makes an ordinary call, because the routine still has to move the step on to 2
      // afterwards: the 160-byte frame is in place and the return address lies in the routine. The
      // other two callees return straight to the routine's own caller.
      if (t.step == 1) {
        EXPECT_EQ(c.Sp(), kTestSp - 160);
        EXPECT_EQ(c.Ra(), game::k4Routine + 16);
      } else {
        EXPECT_EQ(c.Sp(), kTestSp) << "a tail jump with the frame released";
        EXPECT_EQ(c.Ra(), kReturnSentinel);
      }
    }
  }
}

TEST(ListScreenFourFrame, ClosingFlagAndOtherLoadStepsGoOnToTheFrameLogic) {
  // The first pair has load step 0 with the closing flag set, which would start the entry file if
  // the flag were ignored. 0x80 is a step byte with its top bit set, and 3 is the first value past
  // the load steps.
  for (const auto& [step, closing] : {std::pair<u8, u8>{0, 1}, {30, 0}, {0x80, 0}, {3, 0}}) {
    SCOPED_TRACE(step);
    ResetRuntime();
    Screen4 x;
    // Counter 7 falls between the schedule's frames 5 and 8, so no build step runs and the sole
    // effect to see is the count going to 8.
    x.Lay(3, 4, 7);
    Put8(game::kLoadState, step);
    Put8(kRec + kClosing, closing);
    x.Frame();
    EXPECT_TRUE(CallsAre(x.s, {}));
    EXPECT_EQ(Get32(kRec + kCounter), 8u);
  }
}

// ---- build schedule ----

// The calls of build step s for n entries (v visible rows), in the build steps' order, the
// completion included.
std::vector<Call4> StepCalls(u32 s, u32 n, u32 cat, const std::vector<u32>& first_marked,
                             const std::vector<u32>& both) {
  // The step numbers follow from v: steps 1 to v build rows, step v carries the bar as well, and
  // step v + 1 completes the screen. With n = 20 that is v = 12 and a final step 13; with n = 0
  // the final step is 1.
  const u32 v = n > 12 ? 12 : n;
  const u32 r = kRec;
  std::vector<Call4> out;
  // The final step's own window and text field come before the table's body for that step, so they
  // head the list. BuildSchedule relies on it when it inserts a row's calls after these two.
  if (s == v + 1) {
    out.push_back({game::kWindow, {r + 80 * (n + 1)}});
    out.push_back({game::kTextField, {cat, 170, n}});
  }
  if (s == 0) out.push_back({game::kWindow, {r}});
  // With n = 0, step 1 is the final step and there is no row to build, so the whole block is
  // skipped. Otherwise n - 1 for the preview would wrap.
  if (s == 1 && n > 0) {
    out.push_back({game::kWindow, {r + 80}});
    out.push_back({game::kWindow, {r + 160 + 80 * n}});
    // Window entries are 80 bytes: 1 ... n are the rows' first windows, n + 1 the final step's, n
    // + 2 ... 2n + 1 the second windows, and 2n + 2 ... 2n + 5 these four. For n = 3 the four are
    // entries 8 to 11.
    for (u32 k : {160u, 240u, 320u, 400u}) out.push_back({game::kWindow, {r + k + 160 * n}});
    out.push_back({game::kBox, {r + kBoxes}});
    out.push_back({game::kBox, {r + kBoxes + 48 * n}});
    out.push_back({game::kPanelC, {cat, 171}});
    out.push_back({game::kPanelA, {172}});
    out.push_back({game::kPanelB, {cat, 173}});
    out.push_back({game::kPanelD, {174, cat}});
    out.push_back({game::kPreview, {cat, 0, n - 1, 169}});
  }
  // Row s uses entries s and n + 1 + s and box s - 1. For n = 5, step 3 gives entries 3 and 9 and
  // box 2. Step n + 1 of a short list finds n < s and builds no row.
  if (s >= 2 && s <= 12 && n >= s) {
    out.push_back({game::kWindow, {r + 80 * s}});
    out.push_back({game::kWindow, {r + 80 * (s + 1) + 80 * n}});
    out.push_back({game::kBox, {r + kBoxes + 48 * (s - 1)}});
  }
  // This compares with v, not n: a list of 20 gets the bar in step 12, and an empty list gets it
  // in step 0, after the first window.
  if (s == v) {
    out.push_back({game::kBar, {r + 0x1F40}});
    out.push_back({game::kConstruct, {r + 0x1F80}});
  }
  if (s == v + 1) {
    // A window's id is its entry number plus 15, so 16 ... v + 15 are the first windows of the
    // visible rows. With n = 0 the range is 16 ... 15, which is empty.
    out.push_back({game::kShow, {16, v + 15}});
    out.push_back({game::kImage, {r + 0x1FC0}});
    out.push_back({game::kImage, {r + 0x2020}});
    out.push_back({game::kIndicator, {r + 0x2080}});
    out.push_back({game::kIndicator, {r + 0x20E0}});
    out.push_back({game::kImageClose, {167}});
    out.push_back({game::kIndicatorOff, {410}});
    // The window starts at the top, so the upper marker is hidden for any n. The lower one is
    // hidden as well when all entries fit in the 12 rows.
    if (n < 13) {
      out.push_back({game::kImageClose, {168}});
      out.push_back({game::kIndicatorOff, {411}});
    }
    // k is the list position, not the slot: it advances for a slot marked in either table. With 3
    // and 7 in the first table and 0, 5 and 7 in the second, slot 3 is position 1 and slot 7
    // position 3, so for n = 5 the colours go to ids 23 and 25.
    u32 k = 0;
    for (u32 i = 0; i < 64; ++i) {
      bool first = false, any = false;
      for (u32 f : first_marked) first = first || f == i;
      for (u32 f : both) any = any || f == i;
      if (first) {
        out.push_back({game::kMarkerFlag, {166, k}});
        out.push_back({game::kColour, {n + 17 + k, n + 17 + k, 255, 134, 45}});
      }
      if (first || any) ++k;
    }
  }
  return out;
}

TEST(ListScreenFourFrame, BuildScheduleRunsOneStepEveryThirdFrame) {
  // {n, category}: n = 0 (the final step is step 1), 3 (step 4's body skips), 5, 12 and 20 (step
  // 13 through the table's entry 13, rows 13 on get nothing, the lower marker stays).
  for (const auto& [n, cat] : {std::pair<u32, u32>{0, 2}, {3, 4}, {5, 7}, {12, 12}, {20, 13}}) {
    SCOPED_TRACE(n);
    ResetRuntime();
    Screen4 x;
    x.Lay(n, cat, 0);
    // Entries 3 and 7 in the first table, 0 and 5 in the second only (n is not what they give:
    // the set-up's count is trusted).
    Put8(kT1 + 64 * cat + 3, 1);
    // The count 2 shows that any non-zero byte marks a slot, and slot 7 is marked in both tables,
    // so it must still take one position and not two.
    Put8(kT1 + 64 * cat + 7, 2);
    Put8(kT2 + 64 * cat + 0, 1);
    Put8(kT2 + 64 * cat + 5, 1);
    Put8(kT2 + 64 * cat + 7, 1);
    // Entry 13 normally leads to the skipped-row target and would make no call. Pointing it at row
    // 12's body makes it visible that step 13 really goes through the table; it matters for n = 12
    // and n = 20, whose final step is 13.
    Put32(game::kBuildTable4 + 4 * 13, Body(12));
    const u32 v = n > 12 ? 12 : n;
    // Step s is due at frame 5 + 3 * s. For n = 5 the final step 6 comes at frame 23 and the loop
    // goes on to 26, so a step that ran again one period later would be caught.
    for (u32 frame = 0; frame <= 5 + 3 * (v + 1) + 3; ++frame) {
      SCOPED_TRACE(frame);
      x.Frame();
      std::vector<Call4> want;
      if (frame >= 5 && (frame - 5) % 3 == 0 && (frame - 5) / 3 <= v + 1) {
        const u32 s = (frame - 5) / 3;
        want = StepCalls(s, n, cat, {3, 7}, {0, 5, 7});
        if (s == 13) {
          // Entry 13 holds row 12's body here: it runs after the final step's window and text
          // field (without the bar and the marker of step 12).
          const auto row = StepCalls(12, n, cat, {}, {});
          want.insert(want.begin() + 2, row.begin(), row.end() - 2);
        }
      }
      EXPECT_TRUE(CallsWere(x, want));
      // The completion itself opens the gate: the state turns to 2 in the final step's own frame
      // and holds afterwards. Confirm and the entry moves depend on this value.
      EXPECT_EQ(Get32(game::kScreenState), frame >= 5 + 3 * (v + 1) ? 2u : 0u);
      EXPECT_EQ(Get32(kRec + kCounter), frame + 1);
    }
  }
}

TEST(ListScreenFourFrame, StepOneHandsThePanelsTheirFloatsAndTheCategory) {
  // n = 20: the right row window of row 1 is entry 22, the four further windows entries 42 to 45,
  // the extra box record 20; category 0x1fe shows its low 16 bits and low 8 bits sign-extended.
  Screen4 x;
  x.Lay(20, 0x1FE, 8);
  // Panel B's first float comes from this data word, unlike the other panels' checked floats,
  // which are constants. An arbitrary value here proves that it is read and not assumed.
  Put32(game::kPanelFloat4, Bits(123.5f));
  x.Frame();
  const auto calls = x.Calls();
  // Six windows, two boxes and five panels. The assertion guards the fixed indices used for the
  // floats: 8 is panel C, 9 panel A, 10 panel B and 12 the preview.
  ASSERT_EQ(calls.size(), 13u);
  EXPECT_TRUE(CallsWere(x, {{game::kWindow, {kRec + 80}},
                            {game::kWindow, {kRec + 80 * 22}},
                            {game::kWindow, {kRec + 80 * 42}},
                            {game::kWindow, {kRec + 80 * 43}},
                            {game::kWindow, {kRec + 80 * 44}},
                            {game::kWindow, {kRec + 80 * 45}},
                            {game::kBox, {kRec + kBoxes}},
                            {game::kBox, {kRec + kBoxes + 48 * 20}},
                            {game::kPanelC, {0x1FE, 171}},
                            {game::kPanelA, {172}},
                            {game::kPanelB, {0xFFFFFFFE, 173}},
                            {game::kPanelD, {174, 0xFFFFFFFE}},
                            {game::kPreview, {0xFFFFFFFE, 0, 19, 169}}}));
  const auto f = [&](size_t i, int k) { return Float(calls[i].fpr[k]); };
  EXPECT_EQ(f(8, 0), 296.0f);
  EXPECT_EQ(f(8, 1), 90.0f);
  EXPECT_EQ(f(9, 0), 296.0f);
  EXPECT_EQ(f(9, 1), 280.0f);
  EXPECT_EQ(f(10, 0), 123.5f);
  EXPECT_EQ(f(10, 1), 280.0f);
  EXPECT_EQ(f(12, 0), 420.0f);
  EXPECT_EQ(f(12, 1), 95.0f);
  EXPECT_EQ(calls[0].Ra(), game::k4Routine + 48);
  EXPECT_EQ(calls[8].Sp(), kTestSp - 160);
}

TEST(ListScreenFourFrame, TableWordsResumeInsideTheRoutineOrJumpOut) {
  struct Case {
    const char* name;
    u32 target;
    std::vector<u32> calls;
    u32 counter_after;
  };
  const Case cases[] = {
      {"the jump's empty delay slot runs on into step 0's body", 0x0021D04C, {game::kWindow}, 6},
      {"the join: nothing but the next steps", 0x0021D4F0, {}, 6},
      {"the skipped-row target", 0x0021D4F8, {}, 6},
      {"the frame logic", 0x0021D648, {}, 6},
      {"the frame end", 0x0021E2A8, {}, 6},
      {"the epilogue: back without counting", 0x0021E2C8, {}, 5},
      {"past the end", 0x0021E300, {0x0021E300}, 5},
      {"not aligned", 0x0021D052, {0x0021D052}, 5},
      {"below the routine", 0x0021CEA4, {0x0021CEA4}, 5},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Screen4 x;
    // A target outside the routine is recognised by being its own sole expected call. It needs a
    // recorder before the frame runs, since control really goes there.
    const bool out = t.calls.size() == 1 && t.calls[0] == t.target;
    if (out) x.s.Add(t.target);
    // Counter 5 is step 0's frame, so the table's first word, replaced on the next line, is the
    // one used for the jump.
    x.Lay(3, 4, 5);
    Put32(game::kBuildTable4, t.target);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {2});
    std::vector<std::string> slips;
    // Broken calling conventions are collected in slips instead of failing at once. Jumping out
    // leaves the frame allocated, so the saved state is not restored and the slips are checked
    // just for targets inside the routine.
    CallGuestChecked(ctx, game::k4Routine, Returns::kNothing, &slips);
    ASSERT_EQ(x.s.Order(), t.calls);
    EXPECT_EQ(Get32(kRec + kCounter), t.counter_after);
    if (out) {
      const RecordedCall& c = x.s.Calls(t.target)[0];
      EXPECT_EQ(c.Sp(), kTestSp - 160) << "the frame stays allocated";
      // The first argument register still holds the jump target, because the schedule loads the
      // table word into it and nothing replaces it before the jump.
      EXPECT_EQ(c.Arg(0), Arg32(t.target));
    } else {
      // The streamed slips[0] is evaluated only when the expectation fails, that is when the list
      // has an entry, so an empty list is not indexed.
      EXPECT_TRUE(slips.empty()) << slips[0];
    }
  }
}

// ---- confirm step ----

struct Counts {
  u8 a, b;  // first table, second table
};

TEST(ListScreenFourFrame, ConfirmMovesUnitsBetweenTheTablesOrRefuses) {
  struct Case {
    const char* name;
    u32 cat, slot;
    Counts before, after;
    int held_record = -1;  // the ItemAssignmentRecord whose word holds the slot
    u32 held_word = 0;
  };
  // A press moves up to two units. Units in the second table go to the first, {0, 3} becoming {2,
  // 1}; with none there, they go back, {5, 0} becoming {3, 2}. Going back is refused if a record
  // holds the slot in the category's word; category 10 looks at words 10 and 11.
  const Case cases[] = {
      {"one unit into the first table", 4, 7, {0, 1}, {1, 0}},
      {"two units in one press", 4, 7, {0, 2}, {2, 0}},
      {"at most two a press", 4, 7, {0, 3}, {2, 1}},
      {"back to the second table", 4, 7, {2, 0}, {0, 2}},
      {"back, at most two", 4, 9, {5, 0}, {3, 2}},
      {"held by the second record's word 3", 3, 7, {1, 0}, {1, 0}, 1, 3},
      {"held in another category's word: not refused", 3, 7, {1, 0}, {0, 1}, 0, 4},
      {"category 10 held by word 11 of the third record", 10, 5, {1, 0}, {1, 0}, 2, 11},
      {"category 10 held by word 10 of the first record", 10, 5, {1, 0}, {1, 0}, 0, 10},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Screen4 x;
    x.Lay(6, t.cat);
    Put8(kT1 + 64 * t.cat + t.slot, t.before.a);
    Put8(kT2 + 64 * t.cat + t.slot, t.before.b);
    // The word lies at 60 * record + 4 * word past the records' start: record 1, word 3 is byte
    // 72. With held_record at -1 nothing is planted and the fill holds no slot.
    if (t.held_record >= 0) Put32(kAssign + 0x8000 + 60 * static_cast<u32>(t.held_record) + 4 * t.held_word, t.slot);
    Put32(game::kCursorEntry, t.slot);
    Put32(game::kCursorCopy, 2);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, 0x20000000 | 0x1000000000);  // confirm edge, Up held: the confirm step takes the frame
    Put8(kRec + kCursor, 2);
    const auto t1 = GetBytes(kT1, 64 * 14), t2 = GetBytes(kT2, 64 * 14);
    x.Frame();
    // The expected tables are copies with one byte changed in each, so a unit that landed in a
    // neighbouring slot or category would fail the comparison too.
    auto w1 = t1, w2 = t2;
    w1[64 * t.cat + t.slot] = t.after.a;
    w2[64 * t.cat + t.slot] = t.after.b;
    EXPECT_EQ(GetBytes(kT1, 64 * 14), w1);
    EXPECT_EQ(GetBytes(kT2, 64 * 14), w2);
    // The first table's count changes in every accepted case, in either direction, so an unchanged
    // count identifies a refusal. A new case must keep to this for the right calls to be expected.
    const bool refused = t.after.a == t.before.a;
    const bool into_first = t.before.b != 0;
    if (refused) {
      EXPECT_TRUE(CallsWere(x, {{game::kSound, {1017, 127}}, {game::kThreeLineDialog, {kRec + kDialogBlock}}}));
    } else if (into_first) {
      // The coloured id is n + 17 + cursor, here 6 + 17 + 2 = 25, the row's second window. Into
      // the first table the sound comes before the colour; on the way back the colour comes first
      // and has other values.
      EXPECT_TRUE(CallsWere(x, {{game::kSound, {1002, 127}}, {game::kColour, {6 + 17 + 2, 6 + 17 + 2, 255, 134, 45}},
                                {game::kMarkerFlag, {166, 2}}}));
    } else {
      EXPECT_TRUE(CallsWere(x, {{game::kColour, {25, 25, 5, 125, 150}}, {game::kSound, {1002, 127}},
                                {game::kMarkerFlag, {166, 2}}}));
    }
    EXPECT_EQ(Get32(game::kScreenState), 2u);
    EXPECT_EQ(Get8(game::kSlide), 0u) << "no move in the same frame";
    EXPECT_EQ(Get32(game::kCursorEntry), t.slot);
  }
}

TEST(ListScreenFourFrame, ConfirmInCategoryTenChangesCategoryElevenToo) {
  Screen4 x;
  x.Lay(6, 10);
  // 640 and 704 are the starts of categories 10 and 11 (64 * 10 and 64 * 11), so both lines mark
  // slot 5, once in each category.
  Put8(kT2 + 640 + 5, 1);
  Put8(kT2 + 704 + 5, 1);
  Put32(game::kCursorEntry, 5);
  Put32(game::kScreenState, 2);
  // The pad word is not cleared by the frame here, so the second Frame below sees the same edge
  // again and acts as a second press.
  Put64(game::kMenuPadWord, 0x20000000);
  x.Frame();
  EXPECT_EQ(Get8(kT1 + 640 + 5), 1u);
  EXPECT_EQ(Get8(kT2 + 640 + 5), 0u);
  EXPECT_EQ(Get8(kT1 + 704 + 5), 1u);
  EXPECT_EQ(Get8(kT2 + 704 + 5), 0u);
  // Back: the category-11 bytes change without a test of their own.
  x.Frame();
  EXPECT_EQ(Get8(kT1 + 640 + 5), 0u);
  EXPECT_EQ(Get8(kT2 + 640 + 5), 1u);
  EXPECT_EQ(Get8(kT1 + 704 + 5), 0u);
  EXPECT_EQ(Get8(kT2 + 704 + 5), 1u);
}

TEST(ListScreenFourFrame, ConfirmWaitsForTheGateAndTheDialog) {
  // States 0 and 1 are both closed for confirm, which needs 2; the third case has the gate open
  // and the dialog byte alone blocks it. The cancel step is less strict and accepts state 1.
  for (const auto& [state, dialog] : {std::pair<u32, u8>{0, 0}, {1, 0}, {2, 1}}) {
    SCOPED_TRACE(state);
    ResetRuntime();
    Screen4 x;
    x.Lay(6, 4);
    Put8(kT2 + 256 + 7, 1);
    Put32(game::kCursorEntry, 7);
    Put32(game::kScreenState, state);
    Put8(game::kDialog, dialog);
    Put64(game::kMenuPadWord, 0x20000000);
    x.Frame();
    EXPECT_TRUE(CallsAre(x.s, {}));
    EXPECT_EQ(Get8(kT2 + 256 + 7), 1u);
  }
}

// ---- entry moves ----

struct MoveCase {
  // slot and cursor are different numbers: the slot indexes the flag tables, the cursor is the
  // position in the list, and row_word is the cursor minus top. state_after is the slide byte: 0
  // for no move, 1 for a scroll up, 2 for a scroll down, 3 for a move inside the window.
  const char* name;
  u64 pad;
  u32 n;
  u8 top, cursor;
  u32 slot, row_word;
  std::vector<u32> marked;  // slots marked in the second table
  u32 slot_after;
  u8 top_after, bottom_after, cursor_after, state_after;
  u32 row_after;
  std::vector<Call4> calls;
};

TEST(ListScreenFourFrame, EntryMovesFollowTheMarkedSlotsAndScrollTheWindow) {
  // The scroll cases follow from the ids. For n = 14, going down to position 12 builds entries 13
  // and 14 + 2 + 12 = 28, shows id 28, and closes position 0: windows 16 and 31, box 115. Going up
  // closes position 13 instead: windows 29 and 44, box 128.
  const u64 up = 0x1000000000, down = 0x4000000000;
  // clang-format off
  const MoveCase cases[] = {
      {"up from slot 5 to slot 2", up, 3, 0, 1, 5, 1, {2, 5, 9}, 2, 0, 11, 0, 3, 0, {{game::kSound, {1001, 127}}}},
      {"down refused at the last entry", down, 3, 0, 2, 9, 2, {2, 5, 9}, 9, 0, 11, 2, 0, 2, {}},
      {"up refused at the first entry", up, 3, 0, 0, 2, 0, {2, 5, 9}, 2, 0, 11, 0, 0, 0, {}},
      {"up from slot 0 scans slot 63 first", up, 3, 0, 1, 0, 1, {63, 0}, 63, 0, 11, 0, 3, 0,
       {{game::kSound, {1001, 127}}}},
      {"down from slot 63 scans slot 0 first", down, 3, 0, 0, 63, 0, {63, 0}, 0, 0, 11, 1, 3, 1,
       {{game::kSound, {1001, 127}}}},
      {"up with the cancel edge: no move, the cancel step", up | 0x40000000, 3, 0, 1, 5, 1, {2, 5}, 5, 0, 11, 1, 0, 1,
       {{game::kSound, {1003, 127}}}},
      {"up and down: the previous-entry move", up | down, 3, 0, 1, 5, 1, {2, 5}, 2, 0, 11, 0, 3, 0,
       {{game::kSound, {1001, 127}}}},
      {"n 14, down from 11 scrolls", down, 14, 0, 11, 40, 11, {40, 41}, 41, 1, 12, 12, 2, 11,
       {{game::kSound, {1001, 127}},
        {game::kImageFadeIn, {167}},
        {game::kIndicatorOn, {410}},
        {game::kWindow, {kRec + 80 * 13}},
        {game::kShow, {28, 28}},
        {game::kCloseWindows, {16, 16}},
        {game::kWindow, {kRec + 80 * 28}},
        {game::kCloseWindows, {31, 31}},
        {game::kBoxB3, {kRec + kBoxes + 48 * 12}},
        {game::kBoxClose, {115}}}},
      {"n 14, up from 2 with the window at 2 to 13", up, 14, 2, 2, 40, 0, {30, 40}, 30, 1, 12, 1, 1, 0,
       {{game::kSound, {1001, 127}},
        {game::kImageFadeIn, {168}},
        {game::kIndicatorOn, {411}},
        {game::kWindow, {kRec + 80 * 2}},
        {game::kShow, {17, 17}},
        {game::kCloseWindows, {29, 29}},
        {game::kWindow, {kRec + 80 * 17}},
        {game::kCloseWindows, {44, 44}},
        {game::kBoxB3, {kRec + kBoxes + 48 * 1}},
        {game::kBoxClose, {128}}}},
      {"n 13, down to the last entry hides the lower marker", down, 13, 0, 11, 40, 11, {40, 41}, 41, 1, 12, 12, 2, 11,
       {{game::kSound, {1001, 127}},
        {game::kImageClose, {168}},
        {game::kIndicatorOff, {411}},
        {game::kWindow, {kRec + 80 * 13}},
        {game::kShow, {28, 28}},
        {game::kCloseWindows, {16, 16}},
        {game::kWindow, {kRec + 80 * 27}},
        {game::kCloseWindows, {30, 30}},
        {game::kBoxB3, {kRec + kBoxes + 48 * 12}},
        {game::kBoxClose, {115}}}},
      {"n 14, up to 0 inside the window hides the upper marker", up, 14, 0, 1, 40, 1, {30, 40}, 30, 0, 11, 0, 3, 0,
       {{game::kSound, {1001, 127}}, {game::kImageClose, {167}}, {game::kIndicatorOff, {410}}}},
  };
  // clang-format on
  for (const MoveCase& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Screen4 x;
    x.Lay(t.n, 6);
    Put8(kRec + kTop, t.top);
    Put8(kRec + kBottom, static_cast<u8>(t.top + 11));
    Put8(kRec + kCursor, t.cursor);
    Put32(game::kCursorEntry, t.slot);
    Put32(game::kCursorCopy, t.cursor);
    Put32(game::kOptionA, t.row_word);
    for (u32 m : t.marked) Put8(kT2 + 64 * 6 + m, 1);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, t.pad);
    // The expected record is a snapshot taken before the frame and patched by the two helpers
    // below, so any byte the routine changes beyond the listed ones fails the comparison.
    std::vector<u8> want = GetBytes(kRec, 11120);
    const auto put = [&](u32 o, std::initializer_list<u8> bytes) {
      for (u8 b : bytes) want[o++] = b;
    };
    const auto put_f = [&](u32 o, float f) {
      const u32 b = Bits(f);
      put(o, {static_cast<u8>(b), static_cast<u8>(b >> 8), static_cast<u8>(b >> 16), static_cast<u8>(b >> 24)});
    };
    put(kTop, {t.top_after});
    put(kBottom, {t.bottom_after});
    put(kCursor, {t.cursor_after});
    if (t.state_after != 0) put(kMoveFrames, {2, 0});  // the animation's first frame
    if (t.state_after == 1 || t.state_after == 2) {
      // p is the position that came into view: the new top after a scroll up, the new bottom after
      // a scroll down. Its y is 52 in the top row and 52 + 11 * 28 = 360 in the bottom row.
      const u32 p = t.state_after == 1 ? t.top_after : t.bottom_after;
      const float y0 = t.state_after == 1 ? 52.0f : 360.0f;
      for (u32 e : {p + 1, t.n + 2 + p}) {
        put_f(80 * e + 4, y0);
        put_f(80 * e + 12, y0 + 24.0f);
      }
      // The box does not keep one distance to its window: 57 is 52 + 5 at the top, but 366 is 360
      // + 6 at the bottom. The two values have to be spelled out and can't be derived from y0.
      put_f(kBoxes + 48 * p + 20, t.state_after == 1 ? 57.0f : 366.0f);
    }
    x.Frame();
    put(kCounter, {0xE9, 0x03, 0, 0});  // the frame counter 1000 + 1
    if ((t.pad & 0x40000000) != 0) {  // the cancel step and the exit step's first count
      put(kClosing, {1});
      put(kExitCount, {1, 0, 0, 0});
    }
    EXPECT_EQ(GetBytes(kRec, 11120), want) << "only the window bytes, the cursor, the new row's y fields";
    // A scroll's frame goes on with the first frame of the move animation.
    EXPECT_TRUE(CallsWere(x, t.calls, t.state_after == 1 || t.state_after == 2));
    if (t.state_after == 1 || t.state_after == 2) {
      EXPECT_EQ(x.Calls()[t.calls.size()].address, game::kWindowMove);
    }
    EXPECT_EQ(Get32(game::kCursorEntry), t.slot_after);
    EXPECT_EQ(Get8(kRec + kTop), t.top_after);
    EXPECT_EQ(Get8(kRec + kBottom), t.bottom_after);
    EXPECT_EQ(Get8(kRec + kCursor), t.cursor_after);
    EXPECT_EQ(Get8(game::kSlide), t.state_after);
    EXPECT_EQ(Get32(game::kOptionA), t.row_after);
    // A move closes the gate until the state is set to 2 again and copies the new cursor. Refused
    // moves and the cancel case have state_after 0 and are left out here.
    if (t.state_after != 0) {
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get32(game::kCursorCopy), t.cursor_after);
    }
    if (t.state_after == 2 || t.state_after == 1) {
      const u32 p = t.state_after == 1 ? t.top_after : t.bottom_after;
      const float y0 = t.state_after == 1 ? 52.0f : 360.0f, y1 = y0 + 24.0f;
      for (u32 e : {p + 1, t.n + 2 + p}) {
        EXPECT_EQ(GetF32(kRec + 80 * e + 4), y0);
        EXPECT_EQ(GetF32(kRec + 80 * e + 12), y1);
      }
      EXPECT_EQ(GetF32(kRec + kBoxes + 48 * p + 20), t.state_after == 1 ? 57.0f : 366.0f);
    }
  }
}

TEST(ListScreenFourFrame, ScrollThenSlideWithTheRealWindowAndBoxMoves) {
  // n = 14, window 0 ... 11, the cursor at 11: Down scrolls the window to 1 ... 12 and the next
  // seven frames (Down still held, the input closed) slide the rows of positions 1 ... 11, their
  // second windows and their boxes up by one pitch, against the float32 model.
  constexpr u32 kBlocks = 0x01C60000;
  Screen4 x(3, true);
  x.Lay(14, 6);
  Put8(kRec + kCursor, 11);
  Put32(game::kCursorEntry, 40);
  Put32(game::kCursorCopy, 11);
  Put32(game::kOptionA, 11);
  Put8(kT2 + 64 * 6 + 40, 1);
  Put8(kT2 + 64 * 6 + 41, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, 0x4000000000);
  // Both tables are cleared first, so a search by id can find just the blocks entered below, and
  // entries past the 14 rows are null.
  Poison(game::kMenuWindowTable, 4 * 128, 0);
  Poison(game::kBoxTable, 4 * 40, 0);
  // The windows of positions 0 ... 13 (ids 16 + p and 31 + p) and their boxes (ids 115 + p).
  for (u32 p = 0; p < 14; ++p) {
    const float y = 52.0f + 28.0f * static_cast<float>(p);
    for (u32 k = 0; k < 2; ++k) {
      // Each position has two window blocks of 0x100 bytes, so position 13 ends at 0x1C00, well
      // below the box blocks at 0x4000. The id is the first word of a window but lies at offset 44
      // in a box.
      const u32 w = kBlocks + 0x100 * (2 * p + k);
      Poison(w, 0x100, 0);
      Put32(w + 0, k == 0 ? 16 + p : 31 + p);
      PutF32(w + 20, y);
      PutF32(w + 28, y + 24.0f);
      Put32(game::kMenuWindowTable + 4 * (2 * p + k), w);
    }
    const u32 b = kBlocks + 0x4000 + 0x40 * p;
    Poison(b, 0x40, 0);
    Put32(b + 44, 115 + p);
    PutF32(b + 4, y + 5.0f);
    Put32(game::kBoxTable + 4 * p, b);
  }
  const auto model = HexRows(ModelText(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_014/0021a7f8_slide_model.py",
                                       "1 14 52.0 28.0"));
  // One model row per frame, each with 42 words for 14 positions: the windows' upper y at p, their
  // lower y at 14 + p, the box's y at 28 + p.
  ASSERT_EQ(model.size(), 7u);
  for (u32 f = 0; f < 7; ++f) {
    SCOPED_TRACE(f);
    x.Frame();
    ASSERT_EQ(model[f].size(), 42u);
    for (u32 p = 0; p < 14; ++p) {
      for (u32 k = 0; k < 2; ++k) {
        const u32 w = kBlocks + 0x100 * (2 * p + k);
        // Bit patterns are compared, not floats with a tolerance: the moves add up over 14 passes,
        // and a different rounding in any of them must show.
        EXPECT_EQ(Get32(w + 20), model[f][p]) << p;
        EXPECT_EQ(Get32(w + 28), model[f][14 + p]) << p;
      }
      EXPECT_EQ(Get32(kBlocks + 0x4000 + 0x40 * p + 4), model[f][28 + p]) << p;
    }
    // The slide byte is cleared within the seventh frame, not one frame later, while the pad still
    // holds Down. No second move follows because the gate state is still 0.
    EXPECT_EQ(Get8(game::kSlide), f == 6 ? 0u : 2u);
  }
  EXPECT_EQ(Get8(kRec + kTop), 1u);
  EXPECT_EQ(x.s.Calls(game::kMarkerMove).size(), 14u);
  EXPECT_EQ(x.s.Calls(game::kSound).size(), 1u) << "one move: the input stays closed";
}

TEST(ListScreenFourFrame, ScrollGivesTheNewRowTheHighlightWhenTheFirstTableMarksIt) {
  Screen4 x;
  x.Lay(14, 6);
  Put8(kRec + kCursor, 11);
  Put32(game::kCursorEntry, 40);
  Put32(game::kCursorCopy, 11);
  Put32(game::kOptionA, 11);
  Put8(kT2 + 64 * 6 + 40, 1);
  // Slot 41 is marked in the first table alone. It still counts as the next entry for the move,
  // and it is what gives the new row its colour call.
  Put8(kT1 + 64 * 6 + 41, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, 0x4000000000);
  x.Frame();
  const auto calls = x.Calls();
  ASSERT_GE(calls.size(), 11u);
  // The colour call comes right after the eight calls for sound, marker and windows, and before
  // the two box calls, which makes 11. Its id is 14 + 17 + 12 = 43, the second window of position
  // 12.
  EXPECT_EQ(calls[8].address, game::kColour);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(calls[8].Arg(k), Arg32(std::vector<u32>{43, 43, 255, 134, 45}[k]));
}

// ---- cancel, exit, animation, handshake, frame end ----

TEST(ListScreenFourFrame, CancelThenExitNineteenFramesLater) {
  Screen4 x;
  x.Lay(5, 4);
  // These two values must come back at the end, the first in kCursorCopy and the second in
  // kOptionA. The return top 0xFF reaches the argument word sign-extended, as 0xFFFFFFFF.
  Put32(kRec + kSaved0, 0x11);
  Put32(kRec + kSaved1, 0x22);
  Put8(kRec + kReturnTop, 0xFF);
  Put8(game::kVariant3, 2);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, 0x40000000);
  x.Frame();
  EXPECT_TRUE(CallsWere(x, {{game::kSound, {1003, 127}}}));
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kRec + kClosing), 1u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(kRec + kExitCount), 1u);
  Put8(game::kLoadState, 0);  // the closing flag skips the load gate
  // The cancel frame already counted 1, so these 18 frames bring the count to 19 without a call.
  // The next frame, the twentieth, does the exit, which also explains the frame counter of 1020.
  for (u32 f = 2; f <= 19; ++f) {
    x.Frame();
    EXPECT_TRUE(CallsWere(x, {}));
    EXPECT_EQ(Get32(kRec + kExitCount), f);
  }
  x.Frame();
  EXPECT_TRUE(CallsWere(x, {{game::kFreeSpecial, {}}}));
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get8(kRec + kCloseRequest), 1u);
  EXPECT_EQ(Get32(game::kCursorCopy), 0x11u);
  EXPECT_EQ(Get32(game::kOptionA), 0x22u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 12), 0x0021A060u);
  EXPECT_EQ(Get32(game::kSpecialArguments + 24), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(game::kSpecialArguments + 28), 2u);
  EXPECT_EQ(Get32(kRec + kCounter), 1020u);
}

TEST(ListScreenFourFrame, CancelNeedsTheGateOpenNoConfirmAndNoDialog) {
  // The first case has the confirm and cancel edges together, and confirm wins. The second has the
  // gate closed at 0, and the third would pass at state 1 if the dialog byte were not set.
  for (const auto& [pad, state, dialog] :
       {std::tuple<u64, u32, u8>{0x60000000, 2, 0}, {0x40000000, 0, 0}, {0x40000000, 1, 1}}) {
    ResetRuntime();
    Screen4 x;
    x.Lay(5, 4);
    Put32(game::kScreenState, state);
    Put8(game::kDialog, dialog);
    Put64(game::kMenuPadWord, pad);
    x.Frame();
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get8(kRec + kClosing), 0u);
  }
  // State 1 opens the cancel step but not the moves.
  Screen4 x;
  x.Lay(5, 4);
  Put32(game::kScreenState, 1);
  Put64(game::kMenuPadWord, 0x40000000);
  x.Frame();
  EXPECT_EQ(Get32(game::kDecided), 5u);
}

TEST(ListScreenFourFrame, MoveAnimationSlidesTheRowsForFourteenPasses) {
  struct Case {
    u8 state;
    u32 n;
    u8 top;
    u32 way, first, last;  // k runs from top + first to top + last - 1
  };
  for (const Case& t : {Case{1, 20, 3, 2, 2, 13}, Case{2, 13, 1, 1, 1, 12}, Case{3, 20, 0, 0, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(t.state));
    ResetRuntime();
    Screen4 x;
    x.Lay(t.n, 4);
    Put8(kRec + kTop, t.top);
    Put8(game::kSlide, t.state);
    std::vector<Call4> pass;
    // k is the position plus 1. State 1 with top 3 moves positions 4 to 14, state 2 with top 1
    // moves positions 1 to 11: eleven rows each, leaving out the row just built in its final
    // place. State 3 moves nothing.
    for (u32 k = t.top + t.first; k < t.top + t.last; ++k) {
      pass.push_back({game::kWindowMove, {k + 15, t.way}});
      pass.push_back({game::kWindowMove, {t.n + 16 + k, t.way}});
      pass.push_back({game::kBoxMove, {k + 114, t.way}});
    }
    if (t.way != 0) pass.push_back({game::kMarkerMove, {166, t.way}});
    std::vector<Call4> frame = pass;
    // Each frame runs two whole passes, one after the other, so kMoveFrames grows by 2 and the 14
    // passes end in the seventh frame, where both it and the slide byte return to 0.
    frame.insert(frame.end(), pass.begin(), pass.end());
    for (u32 f = 1; f <= 7; ++f) {
      SCOPED_TRACE(f);
      x.Frame();
      EXPECT_TRUE(CallsWere(x, frame));
      EXPECT_EQ(Get8(game::kSlide), f == 7 ? 0 : t.state);
      EXPECT_EQ(Get16(kRec + kMoveFrames), f == 7 ? 0 : 2 * f);
    }
    x.Frame();
    EXPECT_TRUE(CallsWere(x, {}));
    EXPECT_EQ(Get16(kRec + kMoveFrames), 0u);
  }
}

TEST(ListScreenFourFrame, HandshakeAndFrameCounter) {
  // The byte goes from 1 to 2 and from 2 to 0, one stage a frame; 0 and other values such as 3 are
  // left alone.
  for (const auto& [b, after] : {std::pair<u8, u8>{1, 2}, {2, 0}, {3, 3}, {0, 0}}) {
    ResetRuntime();
    Screen4 x;
    x.Lay(5, 4);
    Put8(game::kPulse, b);
    x.Frame();
    EXPECT_EQ(Get8(game::kPulse), after);
  }
  // The counter stops at 100000. That 0x80000000 also stays shows an unsigned comparison: read as
  // signed it would be negative, below the limit, and would be counted up.
  for (const auto& [c, after] :
       {std::pair<u32, u32>{99999, 100000}, {100000, 100000}, {0x80000000, 0x80000000}, {0, 1}}) {
    ResetRuntime();
    Screen4 x;
    x.Lay(5, 4, c);
    x.Frame();
    EXPECT_EQ(Get32(kRec + kCounter), after);
  }
}

TEST(ListScreenFourFrame, FrameHoldsTheSavedRegistersInTheGamesSlots) {
  // Seen by step 1's first call: s0-s7 at sp + 16k, ra at +128, f20 and f21 at +144 and +152; the
  // frame end gives them all back (the call's convention checks).
  Screen4 x;
  // The whole 160-byte frame is copied at the moment of the call, since the stack is released
  // again by the time Frame returns. Counter 8 below makes the window call that of step 1.
  x.s.Capture(game::kWindow, {StandIns::AtRegister(lifted::kSp, 160)});
  x.Lay(5, 4, 8);
  x.Frame();
  const RecordedCall& c = x.s.Calls(game::kWindow)[0];
  EXPECT_EQ(c.Sp(), kTestSp - 160);
  const std::vector<u8>& w = c.windows[0];
  // The bytes are put together in little-endian order. The top byte is widened to u32 before the
  // shift, because shifting it as a signed int could reach the sign bit.
  const auto word = [&](u32 o) { return w[o] | w[o + 1] << 8 | w[o + 2] << 16 | static_cast<u32>(w[o + 3]) << 24; };
  const auto dword = [&](u32 o) { return word(o) | static_cast<u64>(word(o + 4)) << 32; };
  for (u32 r = 0; r < 8; ++r) EXPECT_EQ(dword(16 * r), Canary(lifted::kS0 + r)) << r;
  EXPECT_EQ(dword(128), u64{kReturnSentinel});
  EXPECT_EQ(word(144), FloatCanary(20));
  EXPECT_EQ(word(152), FloatCanary(21));
}

// ---- budget ----

TEST(ListScreenFourFrame, ChargesEveryStretchAndEachFurtherLoopPass) {
  Screen4 x;
  x.Lay(5, 4, 23);  // the final step of five rows
  Put8(kT1 + 256 + 3, 1);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {2});
  CallGuest(ctx, game::k4Routine);
  EXPECT_EQ(heads.Heads().front(), game::k4Routine);
  EXPECT_EQ(heads.Heads().back(), 0x0021E2F4u);
  // A head is counted once when its stretch is entered and once for each further pass, so a scan
  // over 64 slots gives 64, and a schedule that reaches step 6 gives 7.
  EXPECT_EQ(heads.Count(0x0021D518), 64u) << "the completion's stretch and its 63 further scan passes";
  EXPECT_EQ(heads.Count(0x0021CFA4), 7u) << "the schedule's stretch and its six further passes";
  EXPECT_EQ(heads.Count(0x0021D048), 1u);
  EXPECT_EQ(heads.Count(0x0021D2E4), 1u) << "step 6's body";
}

TEST(ListScreenFourFrame, TableWordInsideAStretchIsChargedFromThatInstructionOn) {
  Screen4 x;
  x.Lay(5, 4, 5);
  Put32(game::kBuildTable4, 0x0021D058);  // the third instruction of step 0's body
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {2});
  CallGuest(ctx, game::k4Routine);
  EXPECT_TRUE(CallsWere(x, {{game::kWindow, {kRec}}}));
  const auto& h = heads.Heads();
  const auto jump = std::find(h.begin(), h.end(), 0x0021D048u);
  ASSERT_NE(jump, h.end());
  // The next check reads four heads after the jump, so the jump and four more entries must exist.
  ASSERT_GE(h.end() - jump, 5);
  // Entering at the third instruction skips the stretch's own head at 0x0021D050. The rest of the
  // body is charged one instruction at a time, and so are the two instructions after the call.
  EXPECT_EQ((std::vector<u32>{jump[1], jump[2], jump[3], jump[4]}),
            (std::vector<u32>{0x0021D058, 0x0021D05C, 0x0021D4F4, 0x0021D4F8}));
  EXPECT_EQ(heads.Count(0x0021D050), 0u);
}

TEST(ListScreenFourFrame, BudgetSweep) {
  struct Path {
    const char* name;
    u32 n, frames;
    u64 pad;
    u32 state;
    u8 move;
    u8 load = 30, cursor = 11;
    bool refuse = false;
    u32 exit_count = 0;
  };
  // The counters pick the step: 8 is step 1, 14 step 3, 17 step 4 (final for n = 3) and 23 step 6
  // (final for n = 5). 100 lies past the schedule for every n used here, so those paths reach the
  // frame logic alone.
  const Path paths[] = {{"load step 1", 5, 8, 0, 0, 0, 1},
                        {"step 1", 5, 8, 0, 0, 0},
                        {"row step 3", 5, 14, 0, 0, 0},
                        {"skipped row in the final step", 3, 17, 0, 0, 0},
                        {"final step", 5, 23, 0, 0, 0},
                        {"confirm", 5, 100, 0x20000000, 2, 0},
                        {"refusal", 5, 100, 0x20000000, 2, 0, 30, 11, true},
                        {"back to the second table", 5, 100, 0x20000000, 2, 0, 30, 11, false, 0},
                        {"scroll down", 14, 100, 0x4000000000, 2, 0},
                        {"scroll up", 14, 100, 0x1000000000, 2, 0, 30, 0},
                        {"animation", 14, 100, 0, 0, 1},
                        {"cancel", 5, 100, 0x40000000, 2, 0},
                        {"exit", 5, 100, 0, 0, 0, 30, 11, false, 19}};
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    ResetRuntime();
    Screen4 x;
    BudgetSweep(
        [&](lifted::Context& ctx) {
          // The body may run many times on one fixture and the recorder's log keeps growing, so
          // each run reports just its own calls. For the same reason it lays out all the memory
          // again, including the load step, which the routine itself changes.
          const size_t mark = x.s.Order().size();
          x.Lay(p.n, 6, p.frames);
          // The first letter of the path's name selects the units' table: a new path whose name
          // begins with b would also start with its units in the first table. 384 is 64 * 6, the
          // start of category 6.
          Put8(kT2 + 384 + 3, p.refuse || p.name[0] == 'b' ? 0 : 1);
          Put8(kT1 + 384 + 3, p.refuse || p.name[0] == 'b' ? 2 : 0);
          Put8(kT2 + 384 + 9, 1);
          Put8(kT1 + 384 + 9, 1);
          // Byte 60 + 24 is word 6 of the second record, the word for category 6. Holding slot 3
          // there makes the confirm a refusal.
          if (p.refuse) Put32(kAssign + 0x8000 + 60 + 24, 3);
          Put32(game::kCursorEntry, 3);
          Put8(game::kLoadState, p.load);
          Put8(kRec + kCursor, p.cursor);
          // Cursor 0 in a path stands for the scroll-up layout and is not used as a position: the
          // cursor becomes 1, equal to top, so moving up to 0 has to scroll.
          if (p.cursor == 0) {  // the window at 1 ... 12, the cursor at its top
            Put8(kRec + kCursor, 1);
            Put8(kRec + kTop, 1);
            Put8(kRec + kBottom, 12);
          }
          // An exit count of 19 with 5 in kDecided puts the run one frame before the hand-over, so
          // a single call performs the exit.
          if (p.exit_count != 0) {
            Put32(kRec + kExitCount, p.exit_count);
            Put32(game::kDecided, 5);
          }
          Put32(game::kScreenState, p.state);
          Put64(game::kMenuPadWord, p.pad);
          Put8(game::kSlide, p.move);
          SetArgs(ctx, {2});
          CallGuest(ctx, game::k4Routine);
          std::string out;
          for (size_t i = mark; i < x.s.Order().size(); ++i) out += std::to_string(x.s.Order()[i]) + " ";
          // The range from 0x2B00 to the record's end at 0x2B70 covers the counters, window bytes
          // and flags. Window and box entries lie below it, so a difference there would not show
          // in the result text.
          const auto rec = GetBytes(kRec + 0x2B00, 0x70);
          for (u8 b : rec) out += std::to_string(b) + ",";
          for (u8 b : GetBytes(kT1 + 384, 64)) out += std::to_string(b) + ",";
          for (u8 b : GetBytes(kT2 + 384, 64)) out += std::to_string(b) + ",";
          out += std::to_string(Get32(game::kCursorEntry)) + " " + std::to_string(Get8(game::kSlide)) + " " +
                 std::to_string(Get8(game::kLoadState)) + " " + std::to_string(Get32(game::kSpecialRoutines + 12));
          return out;
        },
        game::k4Routine, game::k4End);
  }
}

}  // namespace
}  // namespace zo2zori::testing

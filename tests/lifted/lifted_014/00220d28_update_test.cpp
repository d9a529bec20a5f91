// Tests of record list screen 6's frame update F_002227B8 (generated/guest/lifted_014/00220d28.cpp)
// at its interface, frame by frame, with every callee a recording stand-in: the saves of its
// frame, the close-word test and the loading dispatch, the staged build by counter value
// (N = 0, 1, 12, 20), the confirm dialogs, the view toggle both ways, the held up and down cursor
// steps worked out by hand, the slide into the parameter view and back, and the frame tail
// (cancel, row steps, second step byte, closing countdown with the hand-over, the held frame
// counter), over MenuPadWord values; and the loading phases frame by frame with the slice's real
// loading routines (their own callees recording stand-ins).
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// Screen registers a recorder for each address listed here, so a callee has to be in this list to
// appear in Calls() and in the exact order comparisons below. Four of them (kSlotUsed,
// kCentreText, kFindMessage, kFreeTask) get a scripted answer in the constructor; the others just
// record.
constexpr u32 kCallees[] = {
    // clang-format off
    game::kStartRead2222D8,  game::kCompanion,    game::kUploadItem, game::kSound,        game::kWindow,
    game::kCloseWindows, game::kShow, game::kWindowMove,
    game::kWindowSpan, game::kWindowFlagOn, game::kWindowFlagOff, game::kBar,    game::kBarFlagOn,
    game::kBarFlagOff,   game::kBox,      game::kBoxClose,
    game::kBoxShowOn,  game::kBoxShowOff,   game::kBoxX,       game::kBoxB3,    game::kBoxMove,       game::kImage,
    game::kImageClose,   game::kImageHide2,
    game::kImageFadeIn,  game::kImageShow2,   game::kIndicator,    game::kIndicatorOff,     game::kMarkHide2,
    game::kIndicatorOn,     game::kMarkShow2,   game::kTextField,
    game::kParamPanel, game::kRowParamPanel, game::kOpenDialog, game::kSlotUsed,    game::kFreeTask,
    game::kCentreText,      game::kFindMessage, game::kPreview,
    game::kPreviewMove, game::kPanelA,    game::kPanel168X,  game::kPanelB,     game::kPanel169X,     game::kPanelC,
    game::kPanel167X,   game::kPanel166,
    game::kPanel166X,  game::kPanelD,     game::kPanel177X};
    // clang-format on

constexpr u32 kW = 0x01C00000, kTables = 0x01C10000, kRecord = 0x01C20000;
// Pad masks for the 64-bit word at kMenuPadWord. Confirm, cancel and toggle are bits 29, 30 and 28
// of the low half.
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kToggle = 0x10000000;
// Up and down are bits 36 and 38, in the upper half of the pad word, so the tests must store the
// pad with Put64; a 32-bit store would lose them.
constexpr u64 kUp = 0x1000000000, kDown = 0x4000000000;

// Every callee recorded; the slot test answers from `used`, the text measure stores 250.0 at a1,
// the message search gives 7 and the task slot search 3.
struct Screen {
  struct Fresh {
    Fresh() { ResetRuntime(); }
  } fresh;
  Rows rows{{game::kListScreen6Update}};
  StandIns s;
  std::set<u32> used;
  Screen() {
    for (u32 a : kCallees) {
      if (a == game::kSlotUsed) {
        // Leaves 1 or 0 in v0, since count() on a set can give nothing else.
        s.Add(a, [this](lifted::Context& c) { c.gpr[lifted::kV0] = used.count(static_cast<u32>(c.gpr[lifted::kA0])); });
      } else if (a == game::kCentreText) {
        // Writes the bits of 250.0 to the address in a1. The confirm test later looks for that
        // value at +40 of the dialog record.
        s.Add(a, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(250.0f)); });
      } else if (a == game::kFindMessage) {
        s.Add(a, StandIns::Returns(7));
      } else if (a == game::kFreeTask) {
        s.Add(a, StandIns::Returns(3));
      } else {
        s.Add(a);
      }
    }
  }
  // The calls as (routine, a0), in order.
  std::vector<std::pair<u32, u32>> Calls() const {
    // Order() holds routine addresses alone, while the arguments sit in a separate log per
    // routine. To join them, k counts how often the same address came earlier: for the order A, B,
    // A the third entry has k = 1 and takes its a0 from the second record of A.
    std::vector<std::pair<u32, u32>> out;
    std::vector<u32> seen;
    for (u32 a : s.Order()) {
      size_t k = 0;
      for (u32 b : seen) k += b == a;
      seen.push_back(a);
      out.push_back({a, static_cast<u32>(s.Calls(a)[k].Arg(0))});
    }
    return out;
  }
  // Call k of routine a (a failure, and an empty record, when there is none).
  const RecordedCall& Nth(u32 a, size_t k) const {
    // Static, so the reference handed back stays valid after the return. ADD_FAILURE does not end
    // the test, and the caller goes on to read this empty record instead of running past the end
    // of the log.
    static const RecordedCall kNone{};
    if (k < s.Calls(a).size()) return s.Calls(a)[k];
    ADD_FAILURE() << "no call " << k << " of " << std::hex << a;
    return kNone;
  }
};

using CallList = std::vector<std::pair<u32, u32>>;

// Screen 6 loaded (loading state 30) with n items (the first n of category 3, owned in table A)
// and the start-up's values; the counter at `frames`.
void World(i32 n, i32 frames = 100) {
  // Poison goes first, so a work-area field that is not set below holds the fill pattern rather
  // than a convenient zero.
  Poison(kW, 9264);
  Put32(game::kListScreen6Word, kW);
  // With state 30 the update passes the loading dispatch and goes on to count frames. Tests of the
  // loading itself overwrite this byte after calling World.
  Put8(game::kLoadState, 30);
  Put32(game::kReadDone, 1);
  // The default of 100 lies beyond the last build step, which comes at 8 + 3 * min(n, 12) and so
  // at 44 at the latest. Tests of input and slides therefore see no build calls in their logs.
  Put32(kW + 9124, static_cast<u32>(frames));
  Put32(kW + 9128, 0);
  Put32(kW + 9140, 3);
  // Two distinct marker values. The closing test expects them back in kCursorCopy and kOptionA
  // when the screen hands over.
  Put32(kW + 9144, 0x11);
  Put32(kW + 9148, 0x22);
  // The ten slide positions at +9152. Index 8 (+9184) decides when the slide into the parameter
  // view ends.
  const float starts[10] = {304, 280, 272, 296, 200, 532, 296, 200, 420, 532};
  for (u32 k = 0; k < 10; ++k) PutF32(kW + 9152 + 4 * k, starts[k]);
  Put16(kW + 9232, 0);
  Put16(kW + 9234, static_cast<u16>(n));
  // Number of rows on screen: the item count, capped at 12.
  Put16(kW + 9236, static_cast<u16>(n < 12 ? n : 12));
  // Clears the run of state bytes, then sets the two that start nonzero, so the loop must come
  // before them. As the tests use them: +9240 is the view, +9241 slide running, +9242 the table
  // selector (1 for A and B, 0 for C), +9243 and +9244 the first and last visible rows, +9245 the
  // cursor's row, +9246 closing, +9248 handed over.
  for (u32 o = 9238; o <= 9248; ++o) Put8(kW + o, 0);
  Put8(kW + 9242, 1);
  Put8(kW + 9244, 11);
  Put32(game::kScreenState, 0);
  Put32(game::kDecided, 0);
  Put8(game::kDialog, 0);
  Put8(game::kSlide, 0);
  Put8(game::kPulse, 0);
  Put64(game::kMenuPadWord, 0);
  // Points the three table words at blocks 0x1000 apart and clears 16 rows of 64 flags in each.
  for (u32 t = 0; t < 3; ++t) {
    // game::kFirstFlags: A, B, C
    Put32(game::kFirstFlags + 4 * t, kTables + 0x1000 * t);
    for (u32 i = 0; i < 64 * 16; ++i) Put8(kTables + 0x1000 * t + i, 0);
  }
  // Flags items 0 to n - 1 in row 3 of table A, matching the category stored at +9140. Tests that
  // need other items clear these flags or start from World(0) and set the counts by hand.
  for (i32 i = 0; i < n; ++i) Put8(kTables + 64 * 3 + static_cast<u32>(i), 1);
  Put32(game::kCursorEntry, 0);
  // Float constants the update reads from guest memory, mostly distinct so a test can tell which
  // was used: 123.0 is the first float argument of kPanel166, 60.0 and 70.0 are the lower bounds
  // of slide floats 4 and 7, and 210.0 and 220.0 are their upper bounds.
  PutF32(0x0043FFF8, 200.0f);
  PutF32(0x00440000, 123.0f);
  PutF32(0x00440004, 60.0f);
  PutF32(0x00440008, 70.0f);
  PutF32(0x0044000C, 210.0f);
  PutF32(0x00440010, 220.0f);
}

// Runs one frame. Nothing is reset here, so consecutive calls carry guest memory and the recorded
// calls over, which the multi-frame tests rely on.
CallResult Frame() { return Call(game::kListScreen6Update, {4}); }

// ---- frame, close-word test and loading ----

TEST(ListScreen6Update, SavesItsRegistersInTheGamesSlots) {
  Screen k;
  World(3, 0);
  Put8(game::kLoadState, 0);
  const CallResult r = Frame();
  // On return sp is back at the caller's value, so the routine's 192-byte frame lies just below it
  // with its contents still readable. The slots are s0 to s6 at +32 in steps of 16, ra at +144 (32
  // + 16 * 7), and f20 to f23 at +160 in steps of 8.
  const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 192;
  for (unsigned j = 0; j < 7; ++j) EXPECT_EQ(Get64(sp + 32 + 16 * j), Canary(lifted::kS0 + j)) << j;
  EXPECT_EQ(static_cast<u32>(Get64(sp + 144)), kReturnSentinel);
  for (unsigned j = 0; j < 4; ++j) EXPECT_EQ(Get32(sp + 160 + 8 * j), FloatCanary(20 + j)) << j;
}

TEST(ListScreen6Update, LoadingDispatchByState) {
  struct Case {
    u8 state;
    u32 done, row;
    std::vector<u32> calls;
    u8 state_after;
    u32 frames_after;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, 3, {game::kStartRead2222D8}, 0, 0},     {1, 0, 3, {}, 1, 0},
      {1, 1, 3, {game::kUploadItem}, 2, 0},
      {2, 0, 3, {}, 2, 0},               {2, 1, 3, {game::kCompanion}, 2, 0}, {2, 1, 14, {}, 30, 0},
      {30, 0, 3, {}, 30, 1},             {3, 1, 3, {}, 3, 1},           {0xFF, 1, 3, {}, 0xFF, 1},
      {0x80, 0, 3, {}, 0x80, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    Screen k;
    World(3, 0);
    Put8(game::kLoadState, c.state);
    Put32(game::kReadDone, c.done);
    // The row is laid twice, as the word at +9140 and the byte at +9238, since row 14 has no
    // companion call and the update itself then raises the byte to 15 and sets +9239.
    Put32(kW + 9140, c.row);
    Put8(kW + 9238, c.row);
    Frame();
    EXPECT_EQ(k.s.Order(), c.calls) << int(c.state);
    EXPECT_EQ(Get8(game::kLoadState), c.state_after) << int(c.state);
    EXPECT_EQ(Get32(kW + 9124), c.frames_after) << int(c.state);
    const bool row14 = c.row == 14;
    EXPECT_EQ(Get8(kW + 9238), row14 ? 15 : 3) << int(c.state);
    EXPECT_EQ(Get8(kW + 9239), row14 ? 1 : 0) << int(c.state);
  }
  // The loading calls' sites.
  Screen k;
  World(3, 0);
  // World leaves the done word at 1, so state 1 goes straight to the upload, and its return
  // address pins the call site.
  Put8(game::kLoadState, 1);
  Frame();
  EXPECT_EQ(k.Nth(game::kUploadItem, 0).Ra(), game::kListScreen6Update + 24);
}

// Load state 0 would start a read and the pad holds two buttons, yet a set closing byte at +9246
// suppresses both. The screen state is forced from 2 to 0, and the closing counter at +9128 and
// the frame counter each advance by one.
TEST(ListScreen6Update, ClosingSkipsLoadingAndHoldsTheInputOff) {
  Screen k;
  World(3, 0);
  Put8(game::kLoadState, 0);
  Put8(kW + 9246, 1);
  Put32(game::kDecided, 5);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kConfirm | kCancel);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(kW + 9128), 1u);
  EXPECT_EQ(Get32(kW + 9124), 1u);
}

// ---- staged build ----

// The last step's marks: created, the marks above hidden, the second flags, and the marks below
// hidden too when all items fit.
CallList FinalMarks(u32 r, bool fit) {
  // The records at +5744 are 96 bytes apart with ids 155 to 162, and they are created in the order
  // 0, 1, 4, 5, 2, 3, 6, 7. The marks for rows above (155, 159, 157, 161) are closed at once
  // because the list opens at its first row.
  CallList l{{game::kShow, 16},
             {game::kImage, kW + 5744},
             {game::kImage, kW + 5840},
             {game::kIndicator, kW + 6128},
             {game::kIndicator, kW + 6224},
             {game::kImage, kW + 5936},
             {game::kImage, kW + 6032},
             {game::kIndicator, kW + 6320},
             {game::kIndicator, kW + 6416},
             {game::kImageClose, 155},
             {game::kIndicatorOff, 159},
             {game::kImageClose, 157},
             {game::kIndicatorOff, 161},
             {game::kImageHide2, 157},
             {game::kImageHide2, 158},
             {game::kMarkHide2, 161},
             {game::kMarkHide2, 162}};
  (void)r;
  // These come last, after the hide calls. With 20 items the rows below the twelfth exist, so the
  // marks 156, 160, 158 and 162 stay.
  if (fit)
    l.insert(
        l.end(),
        {{game::kImageClose, 156}, {game::kIndicatorOff, 160}, {game::kImageClose, 158}, {game::kIndicatorOff, 162}});
  return l;
}

// Calls at counter 8, when the first item row appears. Window entry 0 is the top bar and 1 to n
// are the rows, so the fixed entries here are n + 2 to n + 5; entry n + 1 is left for the last
// step. Boxes n and n + 3 are the first and last of the four that follow the item boxes.
CallList Group1(u32 n) {
  return {{game::kWindow, kW + 80},           {game::kWindow, kW + 160 + 80 * n}, {game::kWindow, kW + 240 + 80 * n},
          {game::kWindow, kW + 320 + 80 * n}, {game::kWindow, kW + 400 + 80 * n}, {game::kBox, kW + 6512},
          {game::kBox, kW + 6512 + 48 * n},   {game::kPanelC, 3},                  {game::kPanel166, 3},
          {game::kBox, kW + 6656 + 48 * n},   {game::kPreview, 3},                {game::kPanelA, 168},
          {game::kPanelB, 3},                  {game::kPanelD, 177}};
}

CallList Join(std::initializer_list<CallList> parts) {
  CallList out;
  for (const CallList& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The schedule under test: the top bar at 5, the first row and its group at 8, one more row at
// each third value, then the last step at 8 + 3 * rows. With 12 rows, row 12 comes at 8 + 3 * 11 =
// 41 and the last step at 44. The bar record joins the last visible row, or the top bar when there
// are no items. 20 items still finish at 44, as 12 rows are built.
TEST(ListScreen6Build, EachStepOnItsCounterValue) {
  struct Case {
    i32 n, frames;
    CallList calls;
    bool opens;
  };
  // The last step opens window entry n + 1, which is entry 1 at kW + 80 when the list is empty.
  const CallList last0 = {{game::kWindow, kW + 80}, {game::kTextField, 3}};
  const Case cases[] = {
      {0, 0, {}, false},
      {0, 5, {{game::kWindow, kW}, {game::kBar, kW + 5680}}, false},
      {0, 8, Join({last0, FinalMarks(0, true)}), true},
      {0, 11, {}, false},
      {1, 5, {{game::kWindow, kW}}, false},
      {1, 6, {}, false},
      {1, 8, Join({Group1(1), {{game::kBar, kW + 5680}}}), false},
      {1, 11, Join({{{game::kWindow, kW + 160}, {game::kTextField, 3}}, FinalMarks(1, true)}), true},
      {12, 8, Group1(12), false},
      {12, 11, {{game::kWindow, kW + 160}, {game::kBox, kW + 6512 + 48}}, false},
      {12, 41, {{game::kWindow, kW + 960}, {game::kBox, kW + 6512 + 48 * 11}, {game::kBar, kW + 5680}}, false},
      {12, 44, Join({{{game::kWindow, kW + 80 + 80 * 12}, {game::kTextField, 3}}, FinalMarks(12, true)}), true},
      {20, 44, Join({{{game::kWindow, kW + 80 + 80 * 20}, {game::kTextField, 3}}, FinalMarks(12, false)}), true},
      {20, 45, {}, false},
      {20, 47, {}, false},
  };
  for (const Case& c : cases) {
    Screen k;
    World(c.n, c.frames);
    Frame();
    EXPECT_EQ(k.Calls(), c.calls) << c.n << " at " << c.frames;
    // The last step is what turns input on, by setting the screen state to 2; before and after it
    // this frame leaves the state at 0.
    EXPECT_EQ(Get32(game::kScreenState), c.opens ? 2u : 0u) << c.n << " at " << c.frames;
    EXPECT_EQ(Get32(kW + 9124), static_cast<u32>(c.frames + 1));
  }
}

// Uses a row word whose halfword (0x105) and low byte (5) differ, so the expectations show which
// callee gets which width: kPanelC takes the halfword, while kPreview, kPanelB and kPanelD take
// the byte.
TEST(ListScreen6Build, ArgumentsOfTheFirstGroupAndTheLastStep) {
  Screen k;
  World(20, 8);
  Put32(kW + 9140, 0xFFFF0105);  // category halfword 0x105, byte 5
  Frame();
  auto floats = [&](u32 a) {
    const RecordedCall& r = k.Nth(a, 0);
    return std::vector<float>{Float(r.fpr[0]), Float(r.fpr[1])};
  };
  EXPECT_EQ(k.Nth(game::kPanelC, 0).Arg(0), 0x105u);
  EXPECT_EQ(k.Nth(game::kPanelC, 0).Arg(1), 167u);
  EXPECT_EQ(floats(game::kPanelC), (std::vector<float>{296.0f, 90.0f}));
  EXPECT_EQ(k.Nth(game::kPanel166, 0).Arg(1), 166u);
  EXPECT_EQ(floats(game::kPanel166), (std::vector<float>{123.0f, 90.0f}));
  const RecordedCall& p = k.Nth(game::kPreview, 0);
  EXPECT_EQ(p.Arg(0), 5u);
  EXPECT_EQ(p.Arg(1), 0u);
  EXPECT_EQ(p.Arg(2), 19u);
  EXPECT_EQ(p.Arg(3), 164u);
  EXPECT_EQ(floats(game::kPreview), (std::vector<float>{420.0f, 95.0f}));
  EXPECT_EQ(floats(game::kPanelA), (std::vector<float>{296.0f, 280.0f}));
  EXPECT_EQ(k.Nth(game::kPanelB, 0).Arg(0), 5u);
  EXPECT_EQ(k.Nth(game::kPanelB, 0).Arg(1), 169u);
  EXPECT_EQ(floats(game::kPanelB), (std::vector<float>{123.0f, 280.0f}));
  EXPECT_EQ(k.Nth(game::kPanelD, 0).Arg(1), 5u);

  Screen l;
  World(20, 44);
  // Bit 15 is set, so the halfword must arrive sign-extended through the full 64-bit register. The
  // show range ends at 27, that is 16 + 12 - 1: twelve rows, although there are 20 items.
  Put32(kW + 9140, 0xFFFF8005);  // a negative halfword
  Frame();
  const RecordedCall& t = l.Nth(game::kTextField, 0);
  EXPECT_EQ(t.Arg(0), 0xFFFFFFFFFFFF8005u);
  EXPECT_EQ(t.Arg(1), 165u);
  EXPECT_EQ(t.Arg(2), 20u);
  EXPECT_EQ(l.Nth(game::kShow, 0).Arg(1), 27u);
}

// Counter 5 would open the top bar; the closing byte prevents it.
TEST(ListScreen6Build, ClosingStopsTheBuild) {
  Screen k;
  World(3, 5);
  Put8(kW + 9246, 1);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
}

// ---- confirm ----

TEST(ListScreen6Confirm, OpensTheDialogForTheModeAndTheItem) {
  // The expected outcome for item 5 of row 3. With selector 1 a flag in A or B gives kSell, and a
  // flag in C alone gives nothing. With selector 0 the C flag and at least 500 are needed for
  // kBuy: 500 passes, 499 and -1 are refused, the latter showing a signed comparison. Cursor 64 is
  // past the last entry, so just the sound plays.
  enum Kind { kNone, kBuy, kSell, kRefuse };
  struct Case {
    u8 sel, a, b, cflag;
    i32 money;
    u32 cursor;
    Kind kind;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, 0, 0, 0, 5, kSell},     {1, 0, 1, 0, 0, 5, kSell},    {1, 0, 0, 1, 0, 5, kNone},
      {0, 0, 0, 1, 500, 5, kBuy},    {0, 0, 0, 1, 499, 5, kRefuse}, {0, 0, 0, 0, 9999, 5, kRefuse},
      {0, 0, 0, 1, -1, 5, kRefuse},  {1, 1, 1, 1, 9999, 64, kNone},
  };
  // clang-format on
  for (const Case& c : cases) {
    Screen k;
    World(10);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, kConfirm | kCancel);
    Put8(kW + 9242, c.sel);
    Put32(game::kCursorEntry, c.cursor);
    // World(10) flagged item 5 in table A, which would decide the selector 1 cases; clear the row
    // before laying the case's own flags.
    for (u32 i = 0; i < 16; ++i) Put8(kTables + 64 * 3 + i, 0);
    Put8(kTables + 64 * 3 + 5, c.a);
    Put8(kTables + 0x1000 + 64 * 3 + 5, c.b);
    Put8(kTables + 0x2000 + 64 * 3 + 5, c.cflag);
    // Entry 3 of the table, at 4 * 3 = 12, leads to the record for the row. The word at +36 is the
    // amount compared for item 5.
    Put32(game::kEntryTable + 12, kRecord);
    Put32(kRecord + 36, 500);
    Put32(game::kProgress, static_cast<u32>(c.money));
    // A marker that the refusal and the empty cases must leave in place, showing that they install
    // no answer routine.
    Put32(game::kAnswerRoutine, 0xABCD);
    const CallResult r = Frame();
    const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 192;
    // The message search returns 7, and the three dialogs use that record and the two after it: 7
    // for kBuy, 8 for kSell, 9 for kRefuse, at 76 bytes each. kBuy and kSell share the dialog
    // record at +8912; kRefuse has its own at +9016.
    const u32 m = c.kind == kBuy ? 7 : c.kind == kSell ? 8 : 9;
    const u32 t = 0x404C64 + 76 * m;
    if (c.kind == kNone) {
      EXPECT_EQ(k.Calls(), (CallList{{game::kSound, 1017}}));
      EXPECT_EQ(Get32(game::kAnswerRoutine), 0xABCDu);
      continue;
    }
    const u32 dialog = c.kind == kRefuse ? kW + 9016 : kW + 8912;
    EXPECT_EQ(
        k.Calls(),
        (CallList{{game::kSound, 1017}, {game::kFindMessage, 1}, {game::kCentreText, t}, {game::kOpenDialog, dialog}}));
    EXPECT_EQ(k.Nth(game::kSound, 0).Arg(1), 127u);
    // The measured value is returned through the update's own frame, at sp for kBuy and kSell and
    // at sp + 16 for kRefuse, and is then copied to +40 of the dialog.
    EXPECT_EQ(k.Nth(game::kCentreText, 0).Arg(1), c.kind == kRefuse ? sp + 16 : sp);
    EXPECT_EQ(Get32(dialog + 84), t);
    EXPECT_EQ(GetF32(dialog + 40), 250.0f);
    EXPECT_EQ(Get32(game::kAnswerRoutine), c.kind == kBuy ? 0x224500u : c.kind == kSell ? 0x2246D0u : 0xABCDu);
    EXPECT_EQ(Get32(game::kDecided), 0u);  // the cancel of the same frame is not taken
  }
}

// The state accepts input and the cursor sits on row 1 with item 0 above it, so confirm, toggle
// and up could each act; the dialog byte alone holds them back.
TEST(ListScreen6Confirm, NothingWhileADialogIsUp) {
  Screen k;
  World(10);
  Put32(game::kScreenState, 2);
  Put8(game::kDialog, 1);
  Put64(game::kMenuPadWord, kConfirm | kToggle | kUp);
  Put32(game::kCursorEntry, 1);
  Put8(kW + 9245, 1);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
}

// ---- view toggle ----

CallList ToggleOn(u32 n, std::set<u32> used) {
  // Expected calls for switching to the parameter view with the list at its top. The twenty extra
  // windows are entries n + 7 to n + 26, since 560 is 7 * 80. Item row j has window id j + 15 and
  // box id j + 84.
  CallList l{{game::kSound, 1004}};
  for (u32 i = 0; i < 20; ++i) l.push_back({game::kWindow, kW + 560 + 80 * (n + i)});
  l.insert(l.end(), {{game::kParamPanel, 175}, {game::kRowParamPanel, 176}});
  for (u32 j = 1; j <= (n < 12 ? n : 12); ++j)
    l.insert(l.end(), {{game::kWindowFlagOn, j + 15}, {game::kBoxShowOn, j + 84}});
  l.push_back({game::kBarFlagOn, 163});
  // Goes over the eight marks in pairs, 155 + j and 157 + j. The ids reached are 155 to 158 for
  // the image routines and 159 to 162 for the mark routines. A slot is queried each time, but the
  // hide or show call follows just for an occupied one.
  for (u32 j : {0u, 1u, 4u, 5u}) {
    const u32 a = j < 4 ? game::kImageHide2 : game::kMarkHide2, b = j < 4 ? game::kImageShow2 : game::kMarkShow2;
    l.push_back({game::kSlotUsed, 155 + j});
    if (used.count(155 + j)) l.push_back({a, 155 + j});
    l.push_back({game::kSlotUsed, 157 + j});
    if (used.count(157 + j)) l.push_back({b, 157 + j});
  }
  return l;
}

TEST(ListScreen6Toggle, IntoTheParameterView) {
  for (u32 n : {0u, 2u}) {
    Screen k;
    // 162 is left out, so its query must appear without a show call after it.
    k.used = {155, 156, 157, 158, 159, 160, 161};
    World(static_cast<i32>(n));
    Put32(game::kScreenState, 2);
    // Up is held as well; the toggle has already cleared the screen state, so no cursor step
    // follows.
    Put64(game::kMenuPadWord, kToggle | kUp);
    Frame();
    const CallList want = ToggleOn(n, k.used);
    CallList got = k.Calls();
    // The slide begins in the same frame and adds its own calls, so the log is cut to the expected
    // prefix before comparing.
    ASSERT_GE(got.size(), want.size());
    got.resize(want.size());
    EXPECT_EQ(got, want) << n;
    EXPECT_EQ(k.Nth(game::kRowParamPanel, 0).Arg(1), 3u);
    EXPECT_EQ(Get8(kW + 9240), 1);
    EXPECT_EQ(Get8(kW + 9241), 1);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    // The slide's first step follows in the same frame.
    EXPECT_FLOAT_EQ(GetF32(kW + 9184), 396.0f);
  }
}

TEST(ListScreen6Toggle, BackIntoTheListView) {
  Screen k;
  // 155 is missing, so it is queried but not shown. Slot 24 is N + 22 for two items, the slot
  // whose emptiness ends the slide back; keeping it occupied leaves +9241 at 1.
  k.used = {156, 157, 158, 159, 160, 161, 162, 24};
  World(2);
  Put8(kW + 9240, 1);
  // With row 1 as the first visible row, the flag-off calls start at window 17 and box 86 instead
  // of 16 and 85.
  Put8(kW + 9243, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kToggle);
  Frame();
  CallList want{{game::kSound, 1004}, {game::kCloseWindows, 24}, {game::kWindowFlagOff, 17}, {game::kBoxShowOff, 86},
                {game::kWindowFlagOff, 18}, {game::kBoxShowOff, 87}, {game::kBarFlagOff, 163}};
  for (u32 j : {0u, 1u, 4u, 5u}) {
    const u32 a = j < 4 ? game::kImageShow2 : game::kMarkShow2, b = j < 4 ? game::kImageHide2 : game::kMarkHide2;
    want.push_back({game::kSlotUsed, 155 + j});
    if (k.used.count(155 + j)) want.push_back({a, 155 + j});
    want.push_back({game::kSlotUsed, 157 + j});
    if (k.used.count(157 + j)) want.push_back({b, 157 + j});
  }
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  // The closed range 24 to 43 is N + 22 to N + 41, the twenty extra windows.
  EXPECT_EQ(k.Nth(game::kCloseWindows, 0).Arg(1), 43u);
  EXPECT_EQ(Get8(kW + 9240), 0);
  EXPECT_EQ(Get8(kW + 9241), 1);
}

// When both buttons are down the view stays as it is and the cancel runs: its sound, the value 5
// in kDecided, the closing byte, and input off.
TEST(ListScreen6Toggle, TriangleWithCancelIsLeftToTheCancelTest) {
  Screen k;
  World(2);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kToggle | kCancel);
  Frame();
  EXPECT_EQ(k.Calls(), (CallList{{game::kSound, 1003}}));
  EXPECT_EQ(Get8(kW + 9240), 0);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get8(kW + 9246), 1);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
}

// ---- cursor steps ----

TEST(ListScreen6Cursor, StepsToTheNeighbouringPresentItem) {
  struct Case {
    u64 pad;
    u32 index;
    u8 row;
    u32 on_screen;
  };
  for (const Case& c : {Case{kUp, 2, 0, 0}, Case{kDown, 9, 2, 2}}) {
    Screen k;
    World(0);
    // World(0) leaves the tables empty, and the counts are then set by hand. Items 2, 5 and 9 are
    // flagged in table B, so this also shows that selector 1 searches B and not just A.
    Put16(kW + 9234, 3);
    Put16(kW + 9236, 3);
    for (u32 i : {2u, 5u, 9u}) Put8(kTables + 0x1000 + 64 * 3 + i, 1);  // table B
    Put32(game::kCursorEntry, 5);
    Put8(kW + 9245, 1);
    Put32(game::kOptionA, 1);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, c.pad);
    Frame();
    EXPECT_EQ(k.Calls(), (CallList{{game::kSound, 1001}}));
    EXPECT_EQ(k.Nth(game::kSound, 0).Arg(1), 127u);
    EXPECT_EQ(Get32(game::kCursorEntry), c.index);
    EXPECT_EQ(Get8(kW + 9245), c.row);
    EXPECT_EQ(Get32(game::kCursorCopy), c.row);
    EXPECT_EQ(Get32(game::kOptionA), c.on_screen);
    // Value 3 marks a step that moves the cursor without scrolling the rows.
    EXPECT_EQ(Get8(game::kSlide), 3);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
  }
}

// Items 1 and 60 are flagged in table C, with selector 0. Up from 60 and down from 1 each have to
// pass the 58 unflagged entries between them.
TEST(ListScreen6Cursor, SearchWrapsAroundInTableC) {
  Screen k;
  World(0);
  Put16(kW + 9234, 2);
  Put16(kW + 9236, 2);
  Put8(kW + 9242, 0);
  Put8(kTables + 0x2000 + 64 * 3 + 1, 1);
  Put8(kTables + 0x2000 + 64 * 3 + 60, 1);
  Put32(game::kCursorEntry, 60);
  Put8(kW + 9245, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kUp);
  Frame();
  EXPECT_EQ(Get32(game::kCursorEntry), 1u);
  // Laying the world again also clears kSlide. The first step left it set, and a nonzero step byte
  // makes the update refuse the next step.
  World(0);
  Put16(kW + 9234, 2);
  Put16(kW + 9236, 2);
  Put8(kW + 9242, 0);
  Put8(kTables + 0x2000 + 64 * 3 + 1, 1);
  Put8(kTables + 0x2000 + 64 * 3 + 60, 1);
  Put32(game::kCursorEntry, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kDown);
  Frame();
  EXPECT_EQ(Get32(game::kCursorEntry), 60u);
}

// One reason for refusal per case: cancel held (up, then down), a row step still running, a dialog
// up, the last row of ten, and the first row.
TEST(ListScreen6Cursor, RefusedSteps) {
  struct Case {
    u64 pad;
    u8 row, step, dialog;
  };
  const Case cases[] = {{kUp | kCancel, 3, 0, 0}, {kDown | kCancel, 3, 0, 0}, {kUp, 3, 3, 0},
                        {kDown, 3, 0, 1},         {kDown, 9, 0, 0},          {kUp, 0, 0, 0}};
  for (const Case& c : cases) {
    Screen k;
    World(10);
    Put32(game::kCursorEntry, c.row);
    Put8(kW + 9245, c.row);
    Put8(game::kSlide, c.step);
    Put8(game::kDialog, c.dialog);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, c.pad);
    Frame();
    // The log need not be empty here, since the cancel cases play sound 1003. What must be missing
    // is the step sound 1001.
    for (const auto& [a, a0] : k.Calls()) EXPECT_NE(a0, 1001u) << c.pad;
    EXPECT_EQ(Get32(game::kCursorEntry), c.row);
    EXPECT_EQ(Get8(kW + 9245), c.row);
  }
  // Up and down held on row 0: the down step runs.
  Screen k;
  World(10);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kUp | kDown);
  Frame();
  EXPECT_EQ(Get32(game::kCursorEntry), 1u);
  EXPECT_EQ(Get8(kW + 9245), 1);
}

// Row 12 enters at the bottom: window entry 13 with id 28 and box record 12 are opened, while row
// 0 (window 16, box 85) is closed. The first visible row is no longer 0, so the marks above fade
// in.
TEST(ListScreen6Cursor, ScrollsDownFromTheTwelfthRow) {
  Screen k;
  World(20);
  Put32(game::kCursorEntry, 11);
  Put8(kW + 9245, 11);
  Put32(game::kOptionA, 11);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kDown);
  Frame();
  const CallList want{{game::kSound, 1001},      {game::kImageFadeIn, 155}, {game::kIndicatorOn, 159},
                      {game::kImageFadeIn, 157}, {game::kIndicatorOn, 161}, {game::kWindow, kW + 80 + 80 * 12},
                      {game::kShow, 28},         {game::kCloseWindows, 16}, {game::kBoxB3, kW + 6512 + 48 * 12},
                      {game::kBoxClose, 85}};
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(k.Nth(game::kShow, 0).Arg(1), 28u);
  EXPECT_EQ(k.Nth(game::kCloseWindows, 0).Arg(1), 16u);
  EXPECT_EQ(Get32(game::kCursorEntry), 12u);
  EXPECT_EQ(Get8(kW + 9245), 12);
  EXPECT_EQ(Get8(kW + 9243), 1);
  EXPECT_EQ(Get8(kW + 9244), 12);
  // The new row takes the twelfth place on screen: 52 + 28 * 11 = 360, and 24 more for the lower
  // edge.
  EXPECT_EQ(GetF32(kW + 80 + 80 * 12 + 4), 360.0f);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 12 + 12), 384.0f);
  EXPECT_EQ(GetF32(kW + 6512 + 48 * 12 + 20), 366.0f);
  EXPECT_EQ(Get8(game::kSlide), 2);
  // The position on screen stays at 11 because the list moved under the cursor, while kCursorCopy
  // takes the new row number 12.
  EXPECT_EQ(Get32(game::kOptionA), 11u);
  EXPECT_EQ(Get32(game::kCursorCopy), 12u);
}

// Rows 8 to 19 are visible and row 7 enters at the top place, 52 to 76. Its ids are 16 + 7 = 23
// and 85 + 7 = 92, and row 19 (35 and 104) is closed. The end of the list goes out of view, so the
// marks below fade in. In the parameter view the new window and box also get their flags switched
// on.
TEST(ListScreen6Cursor, ScrollsUpFromTheFirstVisibleRowInTheParameterView) {
  Screen k;
  k.used = {};
  World(20);
  Put8(kW + 9240, 1);
  Put8(kW + 9243, 8);
  Put8(kW + 9244, 19);
  Put32(game::kCursorEntry, 8);
  Put8(kW + 9245, 8);
  Put32(game::kOptionA, 0);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kUp);
  Frame();
  const CallList want{{game::kSound, 1001},      {game::kImageFadeIn, 156},  {game::kIndicatorOn, 160},
                      {game::kImageFadeIn, 158},   {game::kIndicatorOn, 162},   {game::kWindow, kW + 80 + 80 * 7},
                      {game::kShow, 23},  {game::kCloseWindows, 35}, {game::kWindowFlagOn, 23},
                      {game::kBoxB3, kW + 6512 + 48 * 7},        {game::kBoxClose, 104}, {game::kBoxShowOn, 92}};
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(Get32(game::kCursorEntry), 7u);
  EXPECT_EQ(Get8(kW + 9243), 7);
  EXPECT_EQ(Get8(kW + 9244), 18);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 7 + 4), 52.0f);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 7 + 12), 76.0f);
  EXPECT_EQ(GetF32(kW + 6512 + 48 * 7 + 20), 57.0f);
  EXPECT_EQ(Get8(game::kSlide), 1);
  EXPECT_EQ(Get32(game::kOptionA), 0u);
}

// With twelve rows nothing scrolls, and the visible range stays 0 to 11. Arriving at row 0 closes
// the marks above, arriving at row 11 closes those below, and a step from 5 to 6 plays just the
// sound.
TEST(ListScreen6Cursor, MarksAtTheEdgesOfATwelveRowList) {
  struct Case {
    u64 pad;
    u8 from;
    CallList calls;
  };
  // clang-format off
  const Case cases[] = {
      {kUp, 1,
       {{game::kSound, 1001}, {game::kImageClose, 155}, {game::kIndicatorOff, 159}, {game::kImageClose, 157},
        {game::kIndicatorOff, 161}}},
      {kDown, 10,
       {{game::kSound, 1001}, {game::kImageClose, 156}, {game::kIndicatorOff, 160}, {game::kImageClose, 158},
        {game::kIndicatorOff, 162}}},
      {kDown, 5, {{game::kSound, 1001}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Screen k;
    World(12);
    Put32(game::kCursorEntry, c.from);
    Put8(kW + 9245, c.from);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, c.pad);
    Frame();
    EXPECT_EQ(k.Calls(), c.calls) << int(c.from);
    EXPECT_EQ(Get8(game::kSlide), 3);
    EXPECT_EQ(Get8(kW + 9243), 0);
    EXPECT_EQ(Get8(kW + 9244), 11);
  }
}

// The counts claim three items while no flag is set in the tables, so the search has nothing to
// find and must throw Unimplemented.
TEST(ListScreen6Cursor, NoPresentItemStops) {
  Screen k;
  World(0);
  Put16(kW + 9234, 3);
  Put16(kW + 9236, 3);
  Put32(game::kCursorEntry, 5);
  Put8(kW + 9245, 1);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kDown);
  EXPECT_THROW(Frame(), Unimplemented);
}

// ---- slides ----

TEST(ListScreen6Slide, IntoTheParameterViewInElevenSteps) {
  Screen k;
  World(2);
  Put8(kW + 9240, 1);
  Put8(kW + 9241, 1);
  Frame();
  // Each frame moves a position by 24. The deciding float has 420 - 172 = 248 to go: ten frames
  // bring it to 180, and the eleventh would give 156 and is held at 172, which ends the slide.
  EXPECT_FLOAT_EQ(GetF32(kW + 9184), 396.0f);
  EXPECT_FLOAT_EQ(GetF32(kW + 9156), 256.0f);
  const RecordedCall& w = k.Nth(game::kWindowSpan, 0);
  EXPECT_EQ(w.Arg(0), 19u);
  EXPECT_EQ(Float(w.fpr[0]), 256.0f);
  // Window 19 keeps a width of 148 while it moves: 256 and 404 here, 32 and 180 at the end.
  EXPECT_EQ(Float(w.fpr[1]), 404.0f);
  for (int f = 2; f <= 10; ++f) Frame();
  EXPECT_EQ(Get8(kW + 9241), 1);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  Frame();
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  const float bounds[10] = {56, 32, 24, 48, 60, 284, 48, 70, 172, 284};
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(GetF32(kW + 9152 + 4 * j), bounds[j]) << j;
  // There are four kWindowSpan calls per frame, so this is the index of the last frame's first
  // call.
  const size_t last = k.s.Calls(game::kWindowSpan).size() - 4;
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, last).fpr[0]), 32.0f);
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, last).fpr[1]), 180.0f);
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(k.Nth(game::kWindowSpan, last + i).Arg(0), 19u + i);
    EXPECT_EQ(Float(k.Nth(game::kWindowSpan, last + i).fpr[0]), 56.0f);
    EXPECT_EQ(Float(k.Nth(game::kWindowSpan, last + i).fpr[1]), 288.0f);
  }
  const RecordedCall& p = k.Nth(game::kPreviewMove, 10);
  EXPECT_EQ(Float(p.fpr[0]), 172.0f);
  EXPECT_EQ(Float(p.fpr[1]), 40.0f);
  // The order of one step.
  const std::vector<u32> step{game::kWindowSpan, game::kWindowSpan, game::kWindowSpan, game::kWindowSpan,
                              game::kBoxX,       game::kPanel167X,  game::kPanel166X,  game::kBoxX,
                              game::kPanel168X,  game::kPanel169X,  game::kPanel177X,  game::kPreviewMove};
  const std::vector<u32> first(k.s.Order().begin(), k.s.Order().begin() + 12);
  EXPECT_EQ(first, step);
  // The first box is N + 85, here 87, and so depends on the item count; the second has the fixed
  // id 174.
  EXPECT_EQ(k.Nth(game::kBoxX, 0).Arg(0), 87u);
  EXPECT_EQ(k.Nth(game::kBoxX, 1).Arg(0), 174u);
  EXPECT_EQ(Float(k.Nth(game::kPanel166X, 0).fpr[0]), 176.0f);
  EXPECT_EQ(Float(k.Nth(game::kPanel177X, 0).fpr[0]), 508.0f);
}

// Covers the comparison at the bound: 56 - 24 lands exactly on 32, and 50, already below its
// bound, is lifted to 60. Since 196 - 24 = 172 reaches the deciding bound, the slide ends in this
// one frame.
TEST(ListScreen6Slide, ValuesAtOrBelowTheirBoundsGoToTheBound) {
  Screen k;
  World(2);
  Put8(kW + 9240, 1);
  Put8(kW + 9241, 1);
  PutF32(kW + 9156, 56.0f);   // 24.0 above its bound 32.0
  PutF32(kW + 9168, 50.0f);   // below its bound 60.0
  PutF32(kW + 9184, 196.0f);  // 24.0 above 172.0: the slide ends
  Frame();
  EXPECT_EQ(GetF32(kW + 9156), 32.0f);
  EXPECT_EQ(GetF32(kW + 9168), 60.0f);
  EXPECT_EQ(GetF32(kW + 9184), 172.0f);
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
}

// The way back adds 24 per frame, but its end hangs on slot N + 22 (24 here) being empty. The test
// frees the slot after ten frames, and the eleventh finishes.
TEST(ListScreen6Slide, BackEndsWhenTheFirstExtraWindowIsGone) {
  Screen k;
  k.used = {24};
  World(2);
  const float lower[10] = {56, 32, 24, 48, 60, 284, 48, 70, 172, 284};
  for (u32 j = 0; j < 10; ++j) PutF32(kW + 9152 + 4 * j, lower[j]);
  Put8(kW + 9241, 1);
  Frame();
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, 0).fpr[0]), 56.0f);
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, 0).fpr[1]), 204.0f);
  EXPECT_EQ(Float(k.Nth(game::kPreviewMove, 0).fpr[0]), 196.0f);
  EXPECT_EQ(Float(k.Nth(game::kPreviewMove, 0).fpr[1]), 64.0f);
  EXPECT_EQ(k.Nth(game::kSlotUsed, 0).Arg(0), 24u);
  for (int f = 2; f <= 10; ++f) Frame();
  EXPECT_EQ(Get8(kW + 9241), 1);
  k.used.clear();
  Frame();
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  // Floats 4 and 7 end at 210 and 220, taken from the guest constants World laid, not at their
  // starting value of 200.
  const float upper[10] = {304, 280, 272, 296, 210, 532, 296, 220, 420, 532};
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(GetF32(kW + 9152 + 4 * j), upper[j]) << j;
  // Index 40 is the first window call of the eleventh frame, at four calls per frame.
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, 40).fpr[0]), 280.0f);
  EXPECT_EQ(Float(k.Nth(game::kWindowSpan, 40).fpr[1]), 428.0f);
  EXPECT_EQ(Float(k.Nth(game::kPreviewMove, 10).fpr[0]), 420.0f);
  EXPECT_EQ(Float(k.Nth(game::kPreviewMove, 10).fpr[1]), 288.0f);
  // The end test comes after the ten floats and before the preview.
  const auto& order = k.s.Order();
  ASSERT_EQ(order[order.size() - 2], game::kSlotUsed);
  EXPECT_EQ(order.back(), game::kPreviewMove);
  // Idle: nothing moves.
  const size_t calls = order.size();
  Frame();
  EXPECT_EQ(k.s.Order().size(), calls);
}

// With no items both directions still move the four windows and the two boxes, but skip the five
// panels and the preview.
TEST(ListScreen6Slide, WithoutItemsThePanelsAreLeftAlone) {
  for (u8 view : {0, 1}) {
    Screen k;
    World(0);
    Put8(kW + 9240, view);
    Put8(kW + 9241, 1);
    Frame();
    for (u32 a : k.s.Order()) {
      for (u32 panel : {game::kPanel167X, game::kPanel166X, game::kPanel168X, game::kPanel169X, game::kPanel177X,
                        game::kPreviewMove})
        EXPECT_NE(a, panel);
    }
    EXPECT_EQ(k.s.Calls(game::kWindowSpan).size(), 4u);
    EXPECT_EQ(k.s.Calls(game::kBoxX).size(), 2u);
  }
}

// ---- frame tail ----

TEST(ListScreen6Tail, RowStepsMoveElevenRowsForSevenFrames) {
  struct Case {
    u8 byte;
    u32 first_window, mode;
  };
  for (const Case& c : {Case{1, 17, 2}, Case{2, 17, 1}, Case{3, 0, 0}}) {
    Screen k;
    World(20);
    Put8(kW + 9243, 1);
    Put8(game::kSlide, c.byte);
    // The counter at +9232 grows by 2 per frame, so it stands at 12 after six frames; the seventh
    // ends the step and clears both it and the step byte.
    for (int f = 1; f <= 6; ++f) Frame();
    EXPECT_EQ(Get8(game::kSlide), c.byte);
    EXPECT_EQ(Get16(kW + 9232), 12);
    Frame();
    EXPECT_EQ(Get8(game::kSlide), 0);
    EXPECT_EQ(Get16(kW + 9232), 0);
    const auto& windows = k.s.Calls(game::kWindowMove);
    const auto& boxes = k.s.Calls(game::kBoxMove);
    if (c.byte == 3) {
      EXPECT_TRUE(k.s.Order().empty());
      continue;
    }
    // Two passes per frame over seven frames make 14 passes, each moving eleven windows and eleven
    // boxes.
    ASSERT_EQ(windows.size(), 14u * 11);
    ASSERT_EQ(boxes.size(), 14u * 11);
    // The row that just entered is not moved. After scrolling up that is the first visible row,
    // window 17, so the moves start at 18; after scrolling down it is the bottom row, so they
    // start at 17. A box id is its window id plus 69.
    const u32 first = c.byte == 1 ? 18 : 17;  // t = 1: j from t + 2 or t + 1
    for (u32 i = 0; i < 11; ++i) {
      EXPECT_EQ(windows[i].Arg(0), first + i);
      EXPECT_EQ(windows[i].Arg(1), c.mode);
      EXPECT_EQ(boxes[i].Arg(0), first + 69 + i);
      EXPECT_EQ(boxes[i].Arg(1), c.mode);
    }
    EXPECT_EQ(k.s.Order()[0], game::kWindowMove);
    EXPECT_EQ(k.s.Order()[1], game::kBoxMove);
  }
}

// The byte goes from 1 to 2 to 0, one change per frame; 0 and 5 are left as they are.
TEST(ListScreen6Tail, SecondStepByte) {
  const std::pair<u8, u8> cases[] = {{1, 2}, {2, 0}, {0, 0}, {5, 5}};
  for (const auto& [before, after] : cases) {
    Screen k;
    World(3);
    Put8(game::kPulse, before);
    Frame();
    EXPECT_EQ(Get8(game::kPulse), after) << int(before);
  }
}

TEST(ListScreen6Tail, CancelThenTwentyClosingFramesAndTheHandOver) {
  Screen k;
  World(3);
  Put32(game::kScreenState, 2);
  // A selector with its top bit set, so the task argument checked below shows that the byte is
  // passed on sign-extended as 0xFFFFFFFE.
  Put8(kW + 9242, 0xFE);
  Put64(game::kMenuPadWord, kCancel);
  Frame();
  EXPECT_EQ(k.Calls(), (CallList{{game::kSound, 1003}}));
  EXPECT_EQ(k.Nth(game::kSound, 0).Arg(1), 127u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kW + 9246), 1);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  // The cancel frame itself counts as the first closing frame. Eighteen more bring the counter to
  // 19, and the next one reaches 20 and hands over.
  EXPECT_EQ(Get32(kW + 9128), 1u);
  Put64(game::kMenuPadWord, 0);
  for (int f = 1; f <= 18; ++f) {
    Put32(game::kScreenState, 2);  // forced back to 0 at the top of every closing frame
    Put64(game::kMenuPadWord, kCancel);
    Frame();
  }
  EXPECT_EQ(Get32(kW + 9128), 19u);
  EXPECT_EQ(Get8(kW + 9248), 0);
  EXPECT_EQ(k.s.Calls(game::kSound).size(), 1u);
  Frame();
  EXPECT_EQ(Get32(kW + 9128), 20u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get8(kW + 9248), 1);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kCursorCopy), 0x11u);
  EXPECT_EQ(Get32(game::kOptionA), 0x22u);
  // The task slot search answers 3, so the routine and its argument go to word 3 of their tables,
  // at +12.
  EXPECT_EQ(Get32(game::kTaskRoutines + 12), 0x0021EF10u);
  EXPECT_EQ(Get32(game::kTaskArguments + 12), 0xFFFFFFFEu);
  EXPECT_EQ(k.s.Calls(game::kFreeTask).size(), 1u);
  // A further frame neither counts on nor asks for another task slot, since +9248 records that the
  // hand-over is done.
  Frame();
  EXPECT_EQ(Get32(kW + 9128), 20u);
  EXPECT_EQ(k.s.Calls(game::kFreeTask).size(), 1u);
}

// Cancel is ignored with the screen state at 0, with a dialog up, and with confirm held as well.
// In the last case the state is 1, and confirm does nothing there either.
TEST(ListScreen6Tail, CancelNeedsInputAndNoDialog) {
  struct Case {
    u64 pad;
    u32 state;
    u8 dialog;
  };
  for (const Case& c : {Case{kCancel, 0, 0}, Case{kCancel, 1, 1}, Case{kCancel | kConfirm, 1, 0}}) {
    Screen k;
    World(3);
    Put32(game::kScreenState, c.state);
    Put8(game::kDialog, c.dialog);
    Put64(game::kMenuPadWord, c.pad);
    Frame();
    EXPECT_TRUE(k.s.Order().empty());
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get8(kW + 9246), 0);
  }
  // Any screen state other than 0 lets it through.
  Screen k;
  World(3);
  Put32(game::kScreenState, 1);
  Put64(game::kMenuPadWord, kCancel);
  Frame();
  EXPECT_EQ(Get32(game::kDecided), 5u);
}

// The counter stops at 100000. The start value 0x80000000 still counts up, which shows that the
// limit is compared as a signed number.
TEST(ListScreen6Tail, FrameCounterIsHeldPast99999) {
  const std::pair<u32, u32> cases[] = {{99998, 99999}, {99999, 100000}, {100000, 100000}, {0x80000000, 0x80000001}};
  for (const auto& [before, after] : cases) {
    Screen k;
    World(3, 0);
    Put32(kW + 9124, before);
    Frame();
    EXPECT_EQ(Get32(kW + 9124), after) << before;
  }
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// ---- the loading phases with the slice's real loading routines ----

constexpr u32 kBlocks = 0x01D00000, kGame = 0x01E00000, kLists = 0x01E20000;

// The phases frame by frame: which loading routine each frame reaches (through its first callee)
// and the loading state and frame counter after it, the read finishing between frames as marked.
TEST(ListScreen6Loading, PhasesFrameByFrame) {
  // This local type hides the Frame() helper inside the test, which is why the loop below calls
  // the update directly.
  struct Frame {
    u32 done_before;  // 1: the pending read has finished before this frame
    u8 state_after;
    u32 counter_after;
    u32 reads_after;
  };
  struct Case {
    u32 row;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      // Row 5: read start, wait, upload, companion read start, wait, companion copies, loaded.
      {5, {{0, 1, 0, 1}, {0, 1, 0, 1}, {1, 2, 0, 1}, {0, 2, 0, 2}, {0, 2, 0, 2}, {1, 30, 0, 2}, {0, 30, 1, 2}}},
      // Row 14: no companion read; 30 on the frame after the upload.
      {14, {{0, 1, 0, 1}, {1, 2, 0, 1}, {0, 30, 0, 1}, {0, 30, 1, 1}}},
  };
  for (const Case& c : cases) {
    ResetRuntime();
    Rows rows{{game::kListScreen6Update, game::kStartRead2222D8, game::kUploadItem, game::kCompanion}};
    StandIns s;
    u32 next_block = kBlocks;
    // Hands out a new block per request, 0x50000 apart, which is more than the 0x48000 bytes the
    // read start asks for, so that pack does not overlap the next block.
    s.Add(game::kAllocate, [&next_block](lifted::Context& ctx) {
      ctx.gpr[lifted::kV0] = next_block;
      next_block += 0x50000;
    });
    // Starting a read clears the done word, so the following frames wait until the test sets it
    // again.
    s.Add(game::kReadFile, [](lifted::Context&) { Put32(game::kReadDone, 0); });
    // Every pack: no picture, its text entry at index 0.
    s.Add(game::kFindEntry, [](lifted::Context& ctx) {
      // Answers 0 for kind 3 when the search starts at index 0, and all ones for not found
      // otherwise. The picture search therefore ends at once and the text entry is found.
      ctx.gpr[lifted::kV0] = ctx.gpr[lifted::kA2] == 3 && ctx.gpr[lifted::kA1] == 0 ? 0 : ~u64{0};
    });
    for (u32 a : {game::kHeapFree, game::kRecordText, game::kUpload, game::kMemCopy, game::kFill}) s.Add(a);
    World(3, 0);
    // World laid state 30, so the loading state has to be set back to 0 after it.
    Put8(game::kLoadState, 0);
    Put32(game::kReadDone, 1);
    Put32(game::kDataFileWord, 0);
    Put32(kW + 9140, c.row);
    Put8(kW + 9238, static_cast<u8>(c.row));
    Put32(game::kDataWord, kGame);
    Put8(kGame + 42042, 0);
    for (u32 r = 0; r < 15; ++r) Put32(kGame + 32768 + 4 * r, 1);
    Put32(game::kPartListWord, kLists);
    for (u32 r = 0; r < 15; ++r) Put32(kLists + 4 * r, 2);
    Put32(game::kCompanionBusy, 0);
    int n = 0;
    for (const Frame& f : c.frames) {
      ++n;
      // A 0 in the table does not clear the done word; just a new read does. That is why row 5
      // starts its companion read on frame 4 without a mark: the word is still 1 from frame 3, as
      // the upload reads nothing.
      if (f.done_before) Put32(game::kReadDone, 1);
      Call(game::kListScreen6Update, {4});
      EXPECT_EQ(Get8(game::kLoadState), f.state_after) << c.row << " frame " << n;
      EXPECT_EQ(Get32(kW + 9124), f.counter_after) << c.row << " frame " << n;
      EXPECT_EQ(s.Calls(game::kReadFile).size(), f.reads_after) << c.row << " frame " << n;
    }
    EXPECT_EQ(s.Calls(game::kRecordText).size(), 1u) << c.row;
    // Both rows end with the same two bytes: row 5 reaches them through the companion routine
    // after a second read, row 14 through the update itself after a single one.
    EXPECT_EQ(Get8(kW + 9239), 1) << c.row;
    EXPECT_EQ(Get8(kW + 9238), c.row + 1) << c.row;
  }
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// The slide back's end test through the real slot test F_001ED620: the slide runs while the
// object slot N+22 has an update routine and ends on the first frame that finds it empty.
TEST(ListScreen6Slide, BackEndsOnTheRealSlotOfWindowN22) {
  // Five items make the tested slot 5 + 22 = 27. Its update word is nonzero and slot 26 is zero,
  // so testing the neighbouring slot would end the slide on the first frame.
  ResetRuntime();
  Rows rows{{game::kListScreen6Update, game::kSlotUsed}};
  StandIns s;
  for (u32 a : kCallees) {
    if (a != game::kSlotUsed) s.Add(a);
  }
  World(5);
  Put8(kW + 9241, 1);
  Put32(game::kUpdateWords + 4 * 27, 0x001B4F00);
  Put32(game::kUpdateWords + 4 * 26, 0);
  for (int f = 0; f < 3; ++f) Call(game::kListScreen6Update, {4});
  EXPECT_EQ(Get8(kW + 9241), 1);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  Put32(game::kUpdateWords + 4 * 27, 0);
  Call(game::kListScreen6Update, {4});
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  // Three running frames and the one that ends the slide: the preview is still moved in the final
  // frame.
  EXPECT_EQ(s.Calls(game::kPreviewMove).size(), 4u);
}

}  // namespace
}  // namespace zo2zori::testing

// Record list screen 5b's frame routine 0x21f700 at its interface, frame by frame over pad words,
// with recording stand-ins for the menu library, sound, message, dialog and special-slot routines
// and the real group count 0x220d28: the row build-up through a fixture row table of the
// handlers numbered by address (which row each handler creates and where, for list base bytes
// 0, 1 and 2, the arrow pairs), the opening state and the bar, the confirm gate with the group
// check, the row check over the three flag tables, the two notice dialogs' records byte for byte,
// the acceptance, the Up and Down steps with scrolling, the cancel step, the row slide, both
// hand-overs, the frame counter and the exit, and the per-instruction budget: the row jump into
// the middle of a stretch and out of the routine, and a budget sweep over whole frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Work area of the screen. As the tests use it: 80-byte window records from +0, list row r using
// record r + 1; 48-byte box records from +1808; the frame counter at +2580, the hand-over count at
// +2584, the slide step at +2592, then single bytes for mode (+2594), slide (+2595), cursor
// (+2596), cancel flag (+2597) and close (+2598).
constexpr u32 kS = 0x01C00000;
// Each flag table is 1024 bytes, 16 rows of 64 columns. The three lie end to end, so one fill of 3
// * 1024 bytes from kTableA clears them together; moving one breaks that.
constexpr u32 kTableA = 0x01D00000, kTableB = 0x01D00400, kTableC = 0x01D00800;
// The message index picks a 76-byte text record, so 7 adds 532 bytes to a text base. The free slot
// picks one word in kSpecialRoutines (+12 for slot 3) and one pair of words in kSpecialArguments
// (+24).
constexpr u32 kMessageIndex = 7, kFreeSlot = 3;
// Single bits of the 64-bit pad word. Tests OR two of them together to pin which one wins within a
// frame.
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kUp = 0x10, kDown = 0x40;

// The row handlers by address: handler 0, the list row handlers 1 to 12, the last handler.
constexpr u32 kHandlers[14] = {0x0021F790, 0x0021F7A0, 0x0021F84C, 0x0021F8FC, 0x0021F9AC,
                               0x0021FA5C, 0x0021FB0C, 0x0021FBBC, 0x0021FC6C, 0x0021FD1C,
                               0x0021FDCC, 0x0021FF20, 0x0021FFD0, 0x0022008C};

// Layout floats laid by the fixture: window record k's top 40 + 28k and bottom 64 + 28k, box
// record j's y 45 + 28j.
float Top(u32 k) { return 40.0f + 28.0f * static_cast<float>(k); }
// The layout values are small whole numbers, which a float holds exactly, so shifted positions can
// be compared with EXPECT_EQ rather than with a tolerance.
float Bottom(u32 k) { return 64.0f + 28.0f * static_cast<float>(k); }
float BoxY(u32 j) { return 45.0f + 28.0f * static_cast<float>(j); }

// One screen in memory plus the recorders around it. The constructor lays a quiet state that draws
// no input response; a test then overwrites what its case needs and calls Frame, so changes must
// come after construction.
struct World {
  Rows rows{{game::kFrame5b, game::kGroupCount}};
  StandIns s;
  // The cursor is laid in three forms that the routine keeps in step: the byte at +2596, its word
  // mirror kCursorCopy, and kOptionA, the place within the shown rows (cursor - base). With base 2
  // and cursor 7 the place is 5; a cursor above the list gives a negative place.
  World(i32 base, i32 cursor, u32 counter, u8 mode = 0) {
    for (u32 a : {game::kSound, game::kWindow, game::kCloseWindows, game::kShow, game::kWindowMove, game::kBar,
                  game::kBox, game::kBoxClose, game::kBoxB3, game::kBoxMove, game::kImage, game::kImageClose,
                  game::kImageFadeIn, game::kIndicator, game::kIndicatorOff, game::kIndicatorOn, game::kOpenDialog})
      s.Add(a);
    s.Add(game::kFindMessage, StandIns::Returns(kMessageIndex));
    s.Add(game::kCentreText, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(300.0f)); });
    s.Add(game::kFreeSpecial, StandIns::Returns(kFreeSlot));
    // The dialog record lies on the routine's own stack, so its 92 bytes are copied at the moment
    // of the call; after the return they could no longer be relied on.
    s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 92)});
    // Poison goes first and the known fields are laid over it, so the order matters. Fields left
    // poisoned show up if the routine reads or writes them by mistake.
    Poison(kS, 2608);
    Put32(game::kState5bWord, kS);
    for (u32 k = 0; k < 16; ++k) {
      PutF32(kS + 80 * k + 4, Top(k));
      PutF32(kS + 80 * k + 12, Bottom(k));
    }
    for (u32 j = 0; j < 14; ++j) PutF32(kS + 1808 + 48 * j + 20, BoxY(j));
    Put32(kS + 2580, counter);
    Put32(kS + 2584, 0);
    Put16(kS + 2592, 0);
    Put8(kS + 2594, mode);
    Put8(kS + 2595, 0);
    Put8(kS + 2596, static_cast<u8>(cursor));
    Put8(kS + 2597, 0);
    Put8(kS + 2598, 0);
    Put8(game::kListBaseByte, static_cast<u8>(base));
    // The list shows twelve rows, base to base + 11, and the end byte must agree with the base
    // byte.
    Put8(game::kListEndByte, static_cast<u8>(base + 11));
    Put32(game::kCursorCopy, static_cast<u32>(cursor));
    Put32(game::kOptionA, static_cast<u32>(cursor - base));
    Put64(game::kMenuPadWord, 0);
    // Past frame 45 the state is 2, the value that frame leaves behind and with which input is
    // taken. Earlier counters start from a marker, so a test can tell a written state from an
    // untouched one.
    Put32(game::kScreenState, counter > 45 ? 2 : 0x11111111);
    Put32(game::kDecided, 0);
    Put8(game::kDialog, 0);
    Put32(game::kProgress, 0);
    Put32(game::kFirstFlags, kTableA);
    Put32(game::kSecondFlags, kTableB);
    Put32(game::kThirdFlags, kTableC);
    PutBytes(kTableA, std::vector<u8>(3 * 1024, 0));
    std::vector<u32> table(std::begin(kHandlers), std::end(kHandlers));
    PutWords(game::kRowTable, table);
    // A saved choice of 0 or 1 lets an accepted row fill a special slot; 1 is laid as the default
    // so that the hand-over takes that branch.
    Put32(game::kLastChoice, 1);
    Put32(game::kChoicePair, 0x12121212);
    Put32(game::kChoicePair + 4, 0x34343434);
    // Markers that differ from the values the hand-overs store (2 or 7, and 1), so that an
    // untouched word can be told from a written one.
    Put32(game::kMenuWordE4, 0x5555);
    Put32(game::kSignal, 0x6666);
    // Room for five slots: five routine words and five argument pairs. A slot the routine leaves
    // alone keeps reading 0xCDCDCDCD.
    Poison(game::kSpecialRoutines, 20);
    Poison(game::kSpecialArguments, 40);
  }
  // One frame with this pad word: the stand-in calls it made.
  std::vector<u32> Frame(u64 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    // The recorder's order list grows over the life of the World, so the length before the call
    // marks where this frame's calls begin and only that tail is returned.
    const size_t before = s.Order().size();
    last = Call(game::kFrame5b, {2}, Returns::kWord).v0;
    return {s.Order().begin() + static_cast<long>(before), s.Order().end()};
  }
  // The latest call to this address. It takes back() of the list, so at least one such call must
  // have been recorded.
  const RecordedCall& Last(u32 address) const { return s.Calls(address).back(); }
  // v0 of the latest frame, which carries the advanced counter or 1 once the counter has stopped.
  u64 last = 0;
};

std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

// ---- the row build-up ----

TEST(ListScreen5bUpdate, BuildsOneRowHandlerEveryThirdFrameFromFiveToFortyFour) {
  // One World runs through all fifty frames, so each frame works on the counter left by the one
  // before it; a missed increment would upset every later expectation.
  World w(0, 0, 0);
  for (u32 n = 0; n < 50; ++n) {
    SCOPED_TRACE("counter " + std::to_string(n));
    std::vector<u32> expected;
    if (n == 45) expected = {game::kBar};
    // Counter 5 gives row 0, 8 gives row 1, 35 gives row 10 and 44 gives row 13; the two frames
    // between build steps make no calls.
    if (n >= 5 && n <= 44 && (n - 5) % 3 == 0) {
      const u32 r = (n - 5) / 3;
      if (r == 0) expected = {game::kWindow};
      if (r >= 1 && r <= 12) expected = {game::kWindow, game::kBox};
      // Handler 10 also creates the arrow images and indicators. With base 0 and cursor 0 it then
      // hides one pair, which adds the two closing calls at the end.
      if (r == 10)
        expected = {game::kWindow,    game::kBox,       game::kImage,      game::kImage,
                    game::kIndicator, game::kIndicator, game::kImageClose, game::kIndicatorOff};
      if (r == 13) expected = {game::kWindow, game::kShow};
    }
    EXPECT_EQ(w.Frame(), expected);
    EXPECT_EQ(Get32(kS + 2580), n + 1);
    EXPECT_EQ(w.last, n + 1);
  }
}

TEST(ListScreen5bUpdate, ListRowHandlersCreateTheShownRowsInPlace) {
  // List base byte n: handler k creates list row k - 1 + n with its window and box lowered by
  // 28n, that is at the place of the layout records of row k - 1; the last handler flags the
  // windows 16 + n ... 16 + n + 11.
  for (i32 n : {0, 1, 2}) {
    SCOPED_TRACE("base " + std::to_string(n));
    World w(n, n, 0);
    // Frames 0 to 44 take in all fourteen build steps and stop before the bar is created on frame
    // 45.
    for (u32 f = 0; f < 45; ++f) w.Frame();
    const auto& windows = w.s.Calls(game::kWindow);
    const auto& boxes = w.s.Calls(game::kBox);
    ASSERT_EQ(windows.size(), 14u);
    ASSERT_EQ(boxes.size(), 12u);
    EXPECT_EQ(windows[0].Arg(0), kS);
    EXPECT_EQ(windows[0].Ra(), 0x0021F798u);
    EXPECT_EQ(windows[13].Arg(0), kS + 1200);
    for (u32 k = 1; k <= 12; ++k) {
      // With base 2, handler 1 builds row 2: window record 3 at +240 and box record 2 at +1904.
      // Record 3's top was laid as 124 and must now be 68, the top of record 1, because 2 * 28 was
      // taken off.
      const u32 row = k - 1 + static_cast<u32>(n);
      SCOPED_TRACE("handler " + std::to_string(k));
      EXPECT_EQ(windows[k].Arg(0), kS + 80 * (row + 1));
      EXPECT_EQ(boxes[k - 1].Arg(0), kS + 1808 + 48 * row);
      EXPECT_EQ(GetF32(kS + 80 * (row + 1) + 4), Top(k));
      EXPECT_EQ(GetF32(kS + 80 * (row + 1) + 12), Bottom(k));
      EXPECT_EQ(GetF32(kS + 1808 + 48 * row + 20), BoxY(k - 1));
      if (n == 0) {
        EXPECT_EQ(windows[k].Ra(), kHandlers[k] + 16);
        EXPECT_EQ(boxes[k - 1].Ra(), kHandlers[k] + 24);
      } else {
        // With a base other than 0 the handlers reach their box call through a common call site,
        // except handler 10, which has its own because it still has the arrows to create.
        const u32 box_ra = k == 10 ? 0x0021FE80 : 0x00220084;
        EXPECT_EQ(boxes[k - 1].Ra(), box_ra);
      }
    }
    // Records of the rows not created keep their floats.
    for (u32 row = 0; row < 14; ++row) {
      // With base 1 the rows left over are 0 and 13. Their floats must be as laid, which shows
      // that the shift touches only rows that are built.
      if (row >= static_cast<u32>(n) && row < static_cast<u32>(n) + 12) continue;
      EXPECT_EQ(GetF32(kS + 80 * (row + 1) + 4), Top(row + 1)) << row;
      EXPECT_EQ(GetF32(kS + 1808 + 48 * row + 20), BoxY(row)) << row;
    }
    const RecordedCall& flags = w.Last(game::kShow);
    EXPECT_EQ(flags.Arg(0), 16u + static_cast<u32>(n));
    EXPECT_EQ(flags.Arg(1), n == 0 ? 27u : 16u + static_cast<u32>(n) + 11);
    EXPECT_EQ(flags.Ra(), n == 0 ? 0x002200A4u : 0x002200C4u);
  }
}

TEST(ListScreen5bUpdate, HandlerTenHidesTheArrowPairOfOneSide) {
  // A base of 0 hides images 155 and 157 and a base of 2 hides 156 and 158; base 1 hides neither,
  // since the list can scroll both ways. The last two cases put the cursor outside the shown rows
  // (place -1 and 12), and then nothing is hidden even at an end of the list.
  struct Case {
    i32 base, cursor;
    u32 image, indicator;  // 0: neither pair
  };
  for (const Case& k : {Case{0, 5, 155, 157}, Case{2, 7, 156, 158}, Case{1, 3, 0, 0}, Case{1, 12, 0, 0},
                        Case{2, 1, 0, 0}, Case{0, 12, 0, 0}}) {
    SCOPED_TRACE("base " + std::to_string(k.base) + " cursor " + std::to_string(k.cursor));
    // Counter 35 is build row 10, since (35 - 5) / 3 = 10, so a single frame runs just that
    // handler.
    World w(k.base, k.cursor, 35);
    w.Frame();
    const auto& images = w.s.Calls(game::kImage);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Arg(0), kS + 1424);
    EXPECT_EQ(images[1].Arg(0), kS + 1520);
    EXPECT_EQ(w.s.Calls(game::kIndicator)[0].Arg(0), kS + 1616);
    EXPECT_EQ(w.s.Calls(game::kIndicator)[1].Arg(0), kS + 1712);
    EXPECT_EQ(images[0].Ra(), 0x0021FE90u);
    if (k.image == 0) {
      EXPECT_TRUE(w.s.Calls(game::kImageClose).empty());
      EXPECT_TRUE(w.s.Calls(game::kIndicatorOff).empty());
    } else {
      ASSERT_EQ(w.s.Calls(game::kImageClose).size(), 1u);
      EXPECT_EQ(w.Last(game::kImageClose).Arg(0), k.image);
      EXPECT_EQ(w.Last(game::kIndicatorOff).Arg(0), k.indicator);
    }
  }
}

TEST(ListScreen5bUpdate, TheCancelFlagSkipsTheBuildUpAndTheOpeningState) {
  // All four counters are build frames (rows 0, 5, 6 and 13), and 20 would also set the state to
  // 1. With the cancel flag up none of that happens, yet the counter still moves on.
  for (u32 counter : {5u, 20u, 23u, 44u}) {
    World w(0, 0, counter);
    Put8(kS + 2597, 1);
    Put32(game::kScreenState, 0x11111111);
    EXPECT_EQ(w.Frame(), std::vector<u32>{}) << counter;
    EXPECT_EQ(Get32(game::kScreenState), 0x11111111u) << counter;
    EXPECT_EQ(Get32(kS + 2580), counter + 1);
  }
}

// ---- the opening state and the confirm gate ----

TEST(ListScreen5bUpdate, TheOpeningStateFollowsTheFrameCounter) {
  struct Case {
    u32 counter, decided, state;  // state: the screen state word after the frame
    bool bar;
  };
  // Up to 44 the state is rewritten to 0 on the tested frames, except for 1 on frame 20. Frame 45
  // sets 2 and creates the bar, but only while nothing is decided, and from 46 on the word is left
  // alone.
  for (const Case& k : {Case{0, 0, 0, false}, Case{19, 0, 0, false}, Case{20, 0, 1, false}, Case{20, 1, 1, false},
                        Case{21, 0, 0, false}, Case{44, 0, 0, false}, Case{45, 0, 2, true},
                        Case{45, 1, 0x11111111, false}, Case{46, 0, 0x11111111, false}}) {
    SCOPED_TRACE("counter " + std::to_string(k.counter) + " decided " + std::to_string(k.decided));
    World w(0, 0, k.counter);
    // The constructor lays 2 for counters above 45, which would hide whether frame 46 writes the
    // state, so every case starts from the marker.
    Put32(game::kScreenState, 0x11111111);
    Put32(game::kDecided, k.decided);
    w.Frame();
    EXPECT_EQ(Get32(game::kScreenState), k.state);
    ASSERT_EQ(w.s.Calls(game::kBar).size(), k.bar ? 1u : 0u);
    if (k.bar) {
      EXPECT_EQ(w.Last(game::kBar).Arg(0), kS + 1360);
      EXPECT_EQ(w.Last(game::kBar).Ra(), 0x00220118u);
    }
  }
}

TEST(ListScreen5bUpdate, AConfirmIsExaminedOnFrameFortyFive) {
  // The state becomes 2 during this same frame, before the confirm is looked at, so the bar and
  // the accepting sound come from one call. A gate placed ahead of the opening step would miss the
  // press.
  World w(0, 0, 45);
  PutBytes(kTableC, {1});
  w.Frame(kConfirm);
  EXPECT_TRUE(CallsAre(w.s, {game::kBar, game::kSound}));
  EXPECT_EQ(Get32(game::kDecided), 1u);
}

// The DialogLayoutRecord of a notice, as its table gives it, with the centred x 300.0.
std::vector<u8> NoticeRecord(bool empty, u32 text) {
  // Zero-filled, so words not set below, such as +68, are expected to be zero in the routine's
  // record too.
  std::vector<u8> m(92, 0);
  // Stores a word byte by byte with the low byte first, the order in which guest memory holds it,
  // whatever the host's order is.
  auto w = [&](u32 off, u32 v) {
    for (u32 b = 0; b < 4; ++b) m[off + b] = static_cast<u8>(v >> (8 * b));
  };
  const float f[] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, 300, 220};
  for (u32 i = 0; i < 12; ++i) w(4 * i, Bits(f[i]));
  // Only the empty-row notice fills the four floats at +48 to +63; in the group notice they stay
  // zero.
  if (empty) {
    w(48, Bits(220.0f));
    w(52, Bits(244.0f));
    w(56, Bits(340.0f));
    w(60, Bits(244.0f));
  }
  w(64, Bits(104.0f));
  w(72, 100);
  m[76] = 1;
  w(80, 0x00440D68);
  w(84, text);
  m[88] = 2;
  return m;
}

// The bytes +77 to +79 and +89 to +91 are not written: the test's stack canaries stay there.
std::vector<u8> Written(std::vector<u8> m) {
  // Applied to both the expected and the captured record, so these six bytes drop out while the
  // other 86 are still compared exactly.
  for (u32 i : {77u, 78u, 79u, 89u, 90u, 91u}) m[i] = 0;
  return m;
}

TEST(ListScreen5bUpdate, AGroupCountOfOneOpensTheGroupNotice) {
  World w(0, 3, 100, 1);
  // The group check looks at the sign of the progress word, so the top bit alone is enough to turn
  // it on.
  Put32(game::kProgress, 0x80000000);
  Put8(kTableA + 3 * 64 + 5, 1);
  Put8(kTableB + 3 * 64 + 5, 1);  // the same column in both tables counts once
  w.Frame(kConfirm);
  EXPECT_TRUE(CallsAre(w.s, {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}));
  EXPECT_EQ(w.Last(game::kSound).Arg(0), 1017u);
  EXPECT_EQ(w.Last(game::kSound).Arg(1), 127u);
  EXPECT_EQ(w.Last(game::kSound).Ra(), 0x002202BCu);
  EXPECT_EQ(w.Last(game::kFindMessage).Arg(0), 1u);
  EXPECT_EQ(w.Last(game::kFindMessage).Ra(), 0x002202C4u);
  // Message 7 gives 0x404DE0 + 532 = 0x404FF4. The other two notices use bases 76 and 152 bytes
  // lower, that is, neighbouring text records.
  const u32 text = 0x00404DE0 + 76 * kMessageIndex;
  const RecordedCall& centre = w.Last(game::kCentreText);
  EXPECT_EQ(centre.Arg(0), text);
  const RecordedCall& dialog = w.Last(game::kOpenDialog);
  // The centred x is written 112 bytes past the record's start, outside its 92 bytes. Finding
  // 300.0 at +40 in the record therefore proves that the routine copied it in.
  EXPECT_EQ(centre.Arg(1), dialog.Arg(0) + 112);
  EXPECT_EQ(dialog.Ra(), 0x002203C0u);
  EXPECT_EQ(dialog.Arg(0), dialog.Sp());
  EXPECT_EQ(Written(dialog.windows[0]), Written(NoticeRecord(false, text)));
  // A notice is not a decision: kDecided stays 0 and the state stays 2, so no hand-over count
  // begins.
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
}

TEST(ListScreen5bUpdate, TheConfirmGateSortsByModeProgressAndGroupCount) {
  // {mode, progress, cursor, columns set in table A of the cursor's row (all of them also in
  // table B's next column), table C set}: the calls of the frame.
  struct Case {
    u8 mode;
    u32 progress;
    i32 cursor;
    u32 columns;
    bool c_set;
    std::vector<u32> calls;
  };
  // Both notices make this same run of calls; they differ in their text and record, which other
  // tests check.
  const std::vector<u32> notice = {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog};
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0x80000000, 3, 1, false, notice},              // group notice (count 1 by the real count)
      {1, 0x80000000, 3, 2, false, {game::kSound}},            // count 2: row check, A and B set: accepted
      {1, 0x80000000, 8, 1, false, {game::kSound}},            // row 8: no group count, row check accepts
      {1, 0, 3, 1, false, {game::kSound}},                     // progress not negative: row check
      {0, 0x80000000, 3, 1, false, notice},              // mode 0: table C empty, empty-row notice
      {0, 0x80000000, 3, 0, true, {game::kSound}},             // mode 0: table C set, accepted
      {2, 0x80000000, 3, 0, true, notice},               // mode 2: A and B empty, empty-row notice
  };
  // clang-format on
  for (const Case& k : cases) {
    // A group count of 1 gives the notice only with a non-zero mode, negative progress and a row
    // that takes part, as row 3 does and row 8 does not. Otherwise the row check decides: mode 0
    // asks table C, the other modes ask tables A and B.
    SCOPED_TRACE("mode " + std::to_string(k.mode) + " cursor " + std::to_string(k.cursor) + " columns " +
                 std::to_string(k.columns));
    World w(0, k.cursor, 100, k.mode);
    Put32(game::kProgress, k.progress);
    for (u32 j = 0; j < k.columns; ++j) Put8(kTableA + 64 * static_cast<u32>(k.cursor) + 2 * j, 1);
    if (k.columns == 2) Put8(kTableB + 64 * static_cast<u32>(k.cursor) + 40, 0);
    // The last column and a byte with only the sign bit set: the scan has to reach column 63 and
    // count non-zero bytes, not positive ones.
    if (k.c_set) Put8(kTableC + 64 * static_cast<u32>(k.cursor) + 63, 0x80);
    const std::vector<u32> calls = w.Frame(kConfirm);
    EXPECT_EQ(calls, k.calls);
    // A single sound is the mark of an acceptance, since both notices go on to fetch a message.
    // Its number then also differs, 1002 instead of 1017.
    if (calls == std::vector<u32>{game::kSound}) {
      EXPECT_EQ(w.Last(game::kSound).Arg(0), 1002u);
      EXPECT_EQ(w.Last(game::kSound).Ra(), 0x00220484u);
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get32(game::kDecided), 1u);
    } else {
      EXPECT_EQ(Get32(game::kScreenState), 2u);
      EXPECT_EQ(Get32(game::kDecided), 0u);
    }
  }
}

TEST(ListScreen5bUpdate, TheRowCheckCountsTheFlagTableRowOfTheCursorMirror) {
  // {cursor mirror, flag table row set in table C}: accepted or the empty-row notice.
  struct Case {
    i32 mirror;
    u32 row;
    bool accepted;
  };
  // Up to 10 the mirror is the table row itself. From 11 on, the tested mirrors use the next row,
  // 11 reading 12 and 13 reading 14, so table row 11 is passed over.
  for (const Case& k : {Case{10, 10, true}, Case{11, 12, true}, Case{11, 11, false}, Case{13, 14, true},
                        Case{13, 15, false}, Case{0, 0, true}, Case{12, 12, false}}) {
    SCOPED_TRACE("mirror " + std::to_string(k.mirror) + " row " + std::to_string(k.row));
    // The cursor byte says 9, a row left empty in every case. An acceptance can thus only come
    // from the row named by the mirror word.
    World w(0, 9, 100, 0);
    Put32(game::kCursorCopy, static_cast<u32>(k.mirror));
    Put8(kTableC + 64 * k.row + 17, 1);
    w.Frame(kConfirm);
    EXPECT_EQ(Get32(game::kDecided), k.accepted ? 1u : 0u);
    EXPECT_EQ(w.s.Calls(game::kOpenDialog).size(), k.accepted ? 0u : 1u);
  }
}

TEST(ListScreen5bUpdate, TheEmptyRowNoticeShowsTheRecordOfTheMode) {
  for (const u8 mode : {u8{0}, u8{1}, u8{0x80}}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    World w(0, 4, 100, mode);
    // Progress is 0 in this World, so the group check stays out of the way and a notice here can
    // only be the empty-row one.
    Put8(kTableC + 4 * 64, 1);  // only table C: counts in mode 0 alone
    w.Frame(kConfirm);
    if (mode == 0) {
      ASSERT_TRUE(CallsAre(w.s, {game::kSound}));
      continue;
    }
    Put8(kTableC + 4 * 64, 0);
    ASSERT_TRUE(CallsAre(w.s, {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}));
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(0), 1017u);
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Ra(), 0x002204A4u);
    EXPECT_EQ(w.Last(game::kFindMessage).Ra(), 0x002204ACu);
    const u32 text = 0x00404D94 + 76 * kMessageIndex;
    EXPECT_EQ(w.Last(game::kCentreText).Arg(0), text);
    EXPECT_EQ(w.Last(game::kCentreText).Ra(), 0x00220500u);
    const RecordedCall& dialog = w.Last(game::kOpenDialog);
    // This notice builds its record 128 bytes up the stack, while the group notice uses the bottom
    // of the frame. The centred x is again 112 bytes past the record, at 128 + 112 = 240.
    EXPECT_EQ(dialog.Arg(0), dialog.Sp() + 128);
    EXPECT_EQ(w.Last(game::kCentreText).Arg(1), dialog.Sp() + 240);
    EXPECT_EQ(dialog.Ra(), 0x002205ECu);
    EXPECT_EQ(Written(dialog.windows[0]), Written(NoticeRecord(true, text)));
    EXPECT_EQ(Get32(game::kDecided), 0u);
  }
  // Mode 0 with an empty table C row: record k + 3, centred from 0x2204d4.
  World w(0, 4, 100, 0);
  // Table A has a flag in this row, but mode 0 does not look there, so the row still counts as
  // empty.
  Put8(kTableA + 4 * 64, 1);
  w.Frame(kConfirm);
  EXPECT_TRUE(CallsAre(w.s, {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}));
  EXPECT_EQ(w.Last(game::kCentreText).Arg(0), 0x00404D48 + 76 * kMessageIndex);
  EXPECT_EQ(w.Last(game::kCentreText).Ra(), 0x002204DCu);
}

TEST(ListScreen5bUpdate, NoConfirmIsHandledWhileADialogIsUp) {
  World w(0, 4, 100, 0);
  Put8(kTableC + 4 * 64, 1);
  // A non-zero dialog byte shuts out confirm, cursor and cancel alike. Table C is set, so without
  // it the first press would be accepted.
  Put8(game::kDialog, 1);
  EXPECT_EQ(w.Frame(kConfirm), std::vector<u32>{});
  EXPECT_EQ(w.Frame(kConfirm | kUp), std::vector<u32>{});
  EXPECT_EQ(w.Frame(kCancel), std::vector<u32>{});
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get8(kS + 2596), 4u);
}

// ---- the cursor steps ----

struct Call2 {
  // In the expected lists an a1 of 0 means that the second argument is not compared.
  u32 address, a0, a1;
};

TEST(ListScreen5bUpdate, UpAndDownStepTheCursorAndScrollTheList) {
  struct Case {
    const char* name;
    u64 pad;
    i32 cursor, base;
    // slide is the value expected at +2595: 1 after an upward scroll, 2 after a downward one, 3
    // after a step without scrolling, 0 when nothing moved. place is the new row minus the new
    // base.
    i32 row, new_base, place;  // after the frame
    u8 slide;
    std::vector<Call2> calls;
  };
  const u32 r = kS;  // record addresses below
  // clang-format off
  const std::vector<Case> cases = {
      {"up from 2, base 2", kUp, 2, 2, 1, 1, 0, 1,
       {{game::kSound, 1001, 127}, {game::kImageFadeIn, 156, 0}, {game::kIndicatorOn, 158, 0},
        {game::kWindow, r + 160, 0},
        {game::kShow, 17, 17}, {game::kCloseWindows, 29, 29}, {game::kBoxB3, r + 1808 + 48, 0},
        {game::kBoxClose, 98, 0}}},
      {"up from 1, base 1", kUp, 1, 1, 0, 0, 0, 1,
       {{game::kSound, 1001, 127}, {game::kImageClose, 155, 0}, {game::kIndicatorOff, 157, 0},
        {game::kWindow, r + 80, 0},
        {game::kShow, 16, 16}, {game::kCloseWindows, 28, 28}, {game::kBoxB3, r + 1808, 0}, {game::kBoxClose, 97, 0}}},
      {"up from 1, base 0", kUp, 1, 0, 0, 0, 0, 3,
       {{game::kSound, 1001, 127}, {game::kImageClose, 155, 0}, {game::kIndicatorOff, 157, 0}}},
      {"up from 2, base 0", kUp, 2, 0, 1, 0, 1, 3, {{game::kSound, 1001, 127}}},
      {"up from 2, base 1: no show", kUp, 2, 1, 1, 1, 0, 3, {{game::kSound, 1001, 127}}},
      {"down from 11, end 11", kDown, 11, 0, 12, 1, 11, 2,
       {{game::kSound, 1001, 127}, {game::kImageFadeIn, 155, 0}, {game::kIndicatorOn, 157, 0},
        {game::kWindow, r + 80 + 960, 0},
        {game::kShow, 28, 28}, {game::kCloseWindows, 16, 16}, {game::kBoxB3, r + 1808 + 48 * 12, 0},
        {game::kBoxClose, 85, 0}}},
      {"down from 12, end 12", kDown, 12, 1, 13, 2, 11, 2,
       {{game::kSound, 1001, 127}, {game::kImageClose, 156, 0}, {game::kIndicatorOff, 158, 0},
        {game::kWindow, r + 80 + 1040, 0},
        {game::kShow, 29, 29}, {game::kCloseWindows, 17, 17}, {game::kBoxB3, r + 1808 + 48 * 13, 0},
        {game::kBoxClose, 86, 0}}},
      {"down from 5", kDown, 5, 0, 6, 0, 6, 3, {{game::kSound, 1001, 127}}},
      {"up on row 0", kUp, 0, 0, 0, 0, 0, 0, {}},
      {"up and down on row 0: down", kUp | kDown, 0, 0, 1, 0, 1, 3, {{game::kSound, 1001, 127}}},
      {"down on row 13", kDown, 13, 2, 13, 2, 11, 0, {}},
      {"up and down on row 5: up", kUp | kDown, 5, 0, 4, 0, 4, 3, {{game::kSound, 1001, 127}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w(k.base, k.cursor, 100);
    w.s.Add(game::kSound, {});
    std::vector<u32> order = w.Frame(k.pad);
    // A scroll starts the slide, whose first two steps run in the same frame: 2 x 11 rows.
    const bool scrolls = k.slide == 1 || k.slide == 2;
    // Two steps of eleven rows, with a window and a box move for each, make 44 calls. The parity
    // test below relies on a scrolling case having an even number of calls of its own, here eight.
    ASSERT_EQ(order.size(), k.calls.size() + (scrolls ? 44 : 0));
    for (size_t i = k.calls.size(); i < order.size(); ++i)
      EXPECT_EQ(order[i], i % 2 == 0 ? game::kWindowMove : game::kBoxMove);
    order.resize(k.calls.size());
    // Calls are recorded by address, so this counts how many of each have been matched; the n-th
    // entry for an address in the order is compared with the n-th record of that address.
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(order[i], k.calls[i].address) << i;
      ASSERT_LT(seen[order[i]], w.s.Calls(order[i]).size());
      const RecordedCall& call = w.s.Calls(order[i])[seen[order[i]]++];
      EXPECT_EQ(call.Arg(0), k.calls[i].a0) << i;
      if (k.calls[i].a1 != 0) {
        EXPECT_EQ(call.Arg(1), k.calls[i].a1) << i;
      }
    }
    EXPECT_EQ(static_cast<i8>(Get8(kS + 2596)), k.row);
    EXPECT_EQ(static_cast<i32>(Get32(game::kCursorCopy)), k.slide != 0 ? k.row : k.cursor);
    EXPECT_EQ(static_cast<i32>(Get32(game::kOptionA)), k.place);
    EXPECT_EQ(static_cast<i8>(Get8(game::kListBaseByte)), k.new_base);
    EXPECT_EQ(static_cast<i8>(Get8(game::kListEndByte)), k.new_base + 11);
    // The slide ran its first two steps in the same frame.
    EXPECT_EQ(Get8(kS + 2595), k.slide);
    EXPECT_EQ(Get16(kS + 2592), k.slide != 0 ? 2u : 0u);
    // The state drops to 0 for the length of the slide, which keeps further input out until the
    // slide ends.
    EXPECT_EQ(Get32(game::kScreenState), k.slide != 0 ? 0u : 2u);
    if (k.slide == 1 || k.slide == 2) {
      const u32 row = static_cast<u32>(k.row);
      // The new row's start position is fixed by the direction and not derived from its own layout
      // record: rows 1 and 0 both start at 56 going up, rows 12 and 13 both at 364 going down.
      EXPECT_EQ(GetF32(kS + 80 + 80 * row + 4), k.slide == 1 ? 56.0f : 364.0f);
      EXPECT_EQ(GetF32(kS + 80 + 80 * row + 12), k.slide == 1 ? 80.0f : 388.0f);
      EXPECT_EQ(GetF32(kS + 1808 + 48 * row + 20), k.slide == 1 ? 61.0f : 370.0f);
      const u32 up = k.slide == 1 ? 0 : 0x200;
      EXPECT_EQ(w.Last(game::kWindow).Ra(), 0x00220774u + up);
      EXPECT_EQ(w.Last(game::kBoxClose).Ra(), 0x002207D4u + up);
    }
    if (!order.empty()) {
      // The return address tells which branch ran. Up wins when both keys are held, except on row
      // 0, where Up has nowhere to go and Down is taken.
      EXPECT_EQ(w.s.Calls(game::kSound)[0].Ra(), (k.pad & kUp) == 0 || k.cursor == 0 ? 0x00220830u : 0x00220644u);
    }
  }
}

TEST(ListScreen5bUpdate, TheWindowPositionMirrorIsClampedToZeroAndEleven) {
  for (const u64 pad : {kUp, kDown}) {
    World w(0, 3, 100);
    // The place is set to the edge on purpose, although row 3 with base 0 would be place 3. The
    // step must then leave it at 0 or 11 rather than write -1 or 12.
    const u32 place = pad == kUp ? 0 : 11;
    Put32(game::kOptionA, place);
    w.Frame(pad);
    EXPECT_EQ(Get32(game::kOptionA), place);
  }
}

// ---- the cancel step, the slide, the hand-overs, the exit ----

TEST(ListScreen5bUpdate, ACancelStartsTheWayBackAndHandsOverTwentyFramesLater) {
  World w(0, 6, 100);
  Put32(game::kLastChoice, 0x1234);
  // Cancel is held together with Up, and the cancel wins.
  EXPECT_EQ(w.Frame(kCancel | kUp), std::vector<u32>{game::kSound});
  EXPECT_EQ(w.Last(game::kSound).Arg(0), 1003u);
  EXPECT_EQ(w.Last(game::kSound).Ra(), 0x00220A10u);
  EXPECT_EQ(Get8(kS + 2596), 6u) << "no cursor step in the frame of the cancel";
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kS + 2597), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  // The decision word records the way out: 5 for a cancel, 1 for an acceptance. The hand-over
  // picks its branch from it and then sets it back to 0.
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  // The count already reaches 1 in the frame of the cancel, so frames 2 to 19 are silent and the
  // twentieth hands over. Holding Cancel meanwhile does not start it again.
  EXPECT_EQ(Get32(kS + 2584), 1u);
  for (u32 f = 2; f < 20; ++f) EXPECT_EQ(w.Frame(kCancel), std::vector<u32>{}) << f;
  EXPECT_EQ(Get8(kS + 2598), 0u);
  EXPECT_EQ(w.Frame(), std::vector<u32>{game::kFreeSpecial});
  EXPECT_EQ(w.Last(game::kFreeSpecial).Ra(), 0x00220C2Cu);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get8(kS + 2598), 1u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * kFreeSlot), 0x0021E4F8u);
  // The slot gets the saved choice and 1 as its two arguments. Unlike after an acceptance, the
  // choice pair keeps its marker.
  EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kFreeSlot), 0x1234u);
  EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kFreeSlot + 4), 1u);
  EXPECT_EQ(Get32(game::kChoicePair), 0x12121212u);
  EXPECT_EQ(Get32(kS + 2584), 20u);
  // With the decision back at 0, a further frame must not hand over a second time.
  EXPECT_EQ(w.Frame(), std::vector<u32>{});
}

TEST(ListScreen5bUpdate, TheCancelTestNeedsCancelAloneAndANonZeroScreenState) {
  struct Case {
    u32 counter, state;
    u64 pad;
    bool cancels;
  };
  // At counter 20 the opening step has just set the state to 1, and that is already enough for a
  // cancel. Confirm held with Cancel, or a state of 0, blocks it.
  for (const Case& k : {Case{100, 2, kCancel, true}, Case{20, 0x11111111, kCancel, true},
                        Case{100, 2, kCancel | kConfirm, false}, Case{100, 0, kCancel, false},
                        Case{100, 3, kCancel, true}}) {
    World w(0, 6, k.counter);
    Put32(game::kScreenState, k.state);
    w.Frame(k.pad);
    EXPECT_EQ(Get32(game::kDecided) == 5, k.cancels) << k.counter << " " << k.state;
  }
}

TEST(ListScreen5bUpdate, AnAcceptanceHandsOverToScreenSixTwentyFramesLater) {
  for (const u32 choice : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE("saved choice " + Hex(choice));
    World w(0, 6, 100, 0x85);
    Put32(game::kLastChoice, choice);
    // The mode is non-zero, so tables A and B count; one flag in row 6 is enough to be accepted
    // while progress is 0.
    Put8(kTableA + 6 * 64 + 9, 1);
    w.Frame(kConfirm);
    EXPECT_EQ(Get32(game::kDecided), 1u);
    // Changed after the acceptance and before the hand-over: the choice pair must carry these
    // values, which shows that the two words are read on the twentieth frame and not when the row
    // was accepted.
    Put32(game::kCursorCopy, 0xA0A0A0A0);
    Put32(game::kOptionA, 0xB0B0B0B0);
    for (u32 f = 2; f < 20; ++f) EXPECT_EQ(w.Frame(), std::vector<u32>{}) << f;
    EXPECT_EQ(w.Frame(), std::vector<u32>{game::kFreeSpecial});
    EXPECT_EQ(w.Last(game::kFreeSpecial).Ra(), 0x00220B8Cu);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kChoicePair), 0xA0A0A0A0u);
    EXPECT_EQ(Get32(game::kChoicePair + 4), 0xB0B0B0B0u);
    EXPECT_EQ(Get8(kS + 2598), 1u);
    // The saved choice is tested as unsigned, so 0xFFFFFFFF falls on the same side as 2. In that
    // branch the free slot is still asked for and the screen still closes, but slot, menu word and
    // signal stay untouched.
    if (choice < 2) {
      EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * kFreeSlot), 0x00220D80u);
      EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kFreeSlot), 0xA0A0A0A0u);
      // The mode byte 0x85 is passed on sign-extended.
      EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kFreeSlot + 4), 0xFFFFFF85u);
      EXPECT_EQ(Get32(game::kMenuWordE4), 2u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    } else {
      EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * kFreeSlot), 0xCDCDCDCDu);
      EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kFreeSlot), 0xCDCDCDCDu);
      EXPECT_EQ(Get32(game::kMenuWordE4), 0x5555u);
      EXPECT_EQ(Get32(game::kSignal), 0x6666u);
    }
  }
}

TEST(ListScreen5bUpdate, TheRowSlideMovesTheStayingRowsTwoStepsAFrame) {
  // {slide mode, list base byte}: the rows' window ids moved and the direction word.
  struct Case {
    u8 mode;
    i32 base;
    u32 first_window, direction;  // 0: no calls
  };
  // Eleven rows move and the newly shown one stays out. Mode 1 skips the top row, so base 0 starts
  // at window 17; mode 2 skips the bottom row, so base 1 also starts at 17. Mode 3 only lets the
  // time pass.
  for (const Case& k : {Case{1, 0, 17, 2}, Case{1, 2, 19, 2}, Case{2, 1, 17, 1}, Case{3, 1, 0, 0}}) {
    SCOPED_TRACE("mode " + std::to_string(k.mode) + " base " + std::to_string(k.base));
    World w(k.base, k.base + 3, 100);
    Put32(game::kScreenState, 0);
    Put8(kS + 2595, k.mode);
    for (u32 f = 1; f <= 7; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const std::vector<u32> order = w.Frame(kUp);
      ASSERT_EQ(order.size(), k.direction == 0 ? 0u : 44u);
      for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 == 0 ? game::kWindowMove : game::kBoxMove);
      EXPECT_EQ(Get8(kS + 2595), f < 7 ? k.mode : 0u);
      // Two steps a frame give 2, 4 and so on to 12. The seventh frame would reach 14, and there
      // the step and the slide byte go to 0 and the state returns to 2.
      EXPECT_EQ(Get16(kS + 2592), f < 7 ? 2 * f : 0u);
      EXPECT_EQ(Get32(game::kScreenState), f < 7 ? 0u : 2u);
    }
    EXPECT_EQ(Get8(kS + 2596), static_cast<u32>(k.base + 3)) << "no cursor step while sliding";
    if (k.direction == 0) continue;
    const auto& windows = w.s.Calls(game::kWindowMove);
    const auto& boxes = w.s.Calls(game::kBoxMove);
    ASSERT_EQ(windows.size(), 7u * 22);
    for (u32 i = 0; i < windows.size(); ++i) {
      EXPECT_EQ(windows[i].Arg(0), k.first_window + i % 11) << i;
      EXPECT_EQ(windows[i].Arg(1), k.direction) << i;
      // Box ids lie 69 above the window ids of the same row, 85 + row against 16 + row.
      EXPECT_EQ(boxes[i].Arg(0), k.first_window + 69 + i % 11) << i;
      EXPECT_EQ(boxes[i].Arg(1), k.direction) << i;
    }
    EXPECT_EQ(windows[0].Ra(), k.mode == 1 ? 0x00220A88u : 0x00220AD8u);
    EXPECT_EQ(boxes[0].Ra(), k.mode == 1 ? 0x00220A94u : 0x00220AE4u);
  }
}

TEST(ListScreen5bUpdate, TheFrameCounterStopsAtOneHundredThousand) {
  struct Case {
    u32 counter, after, v0;
  };
  // The frame that reaches 100000 still returns the counter; from then on it stays put and v0 is
  // 1. The value 0x80000000 behaves the same, so the limit is compared as unsigned: a signed test
  // would see it as negative and count on.
  for (const Case& k : {Case{99998, 99999, 99999}, Case{99999, 100000, 100000}, Case{100000, 100000, 1},
                        Case{0x80000000, 0x80000000, 1}}) {
    World w(0, 0, k.counter);
    Put32(game::kScreenState, 0);
    w.Frame();
    EXPECT_EQ(Get32(kS + 2580), k.after) << k.counter;
    EXPECT_EQ(w.last, k.v0) << k.counter;
  }
}

TEST(ListScreen5bUpdate, SavesItsRegistersInItsFrame) {
  // The group notice is used because its dialog call comes from deep inside the routine, with the
  // frame open and the saved registers already in other use.
  World w(0, 3, 100, 1);
  Put32(game::kProgress, 0x80000000);
  Put8(kTableA + 3 * 64, 1);
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  // Each register gets its own value with bits in the upper half, so a save of only 32 bits or a
  // swapped slot would be seen.
  for (unsigned r = lifted::kS0; r <= lifted::kS4; ++r) ctx.gpr[r] = 0x1111000000000000ull + r;
  Put64(game::kMenuPadWord, kConfirm);
  CallGuest(ctx, game::kFrame5b);
  const RecordedCall& dialog = w.Last(game::kOpenDialog);
  EXPECT_EQ(dialog.Sp(), sp - 352);
  EXPECT_EQ(dialog.gpr[lifted::kS3], 0x400000u);
  EXPECT_EQ(dialog.gpr[lifted::kS4], 0x400000u);
  // s0 to s4 lie 16 bytes apart from +256 of the 352-byte frame, and the return address follows at
  // 256 + 5 * 16 = 336.
  for (unsigned r = lifted::kS0; r <= lifted::kS4; ++r)
    EXPECT_EQ(Get64(sp - 352 + 256 + 16 * (r - lifted::kS0)), 0x1111000000000000ull + r) << r;
  EXPECT_EQ(Get64(sp - 352 + 336), kReturnSentinel);
}

// ---- the per-instruction form ----

TEST(ListScreen5bUpdate, ARowTableWordInsideAStretchEntersItThere) {
  // Build-up row 0's word names handler 1's second instruction: handler 1 runs, its first
  // instruction is not charged.
  World w(0, 0, 5);
  Put32(game::kRowTable, 0x0021F7A4);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {2});
  CallGuest(ctx, game::kFrame5b);
  EXPECT_TRUE(CallsAre(w.s, {game::kWindow, game::kBox}));
  EXPECT_EQ(w.Last(game::kWindow).Arg(0), kS + 80);
  EXPECT_EQ(heads.Count(0x0021F7A0), 0u);
  EXPECT_EQ(heads.Count(0x0021F7A4), 1u);
  EXPECT_EQ(heads.Count(0x0021F740), 14u);
  // The pass-B routine's address serves as the end bound, so any charge outside the frame
  // routine's own range fails here.
  for (u32 h : heads.Heads()) EXPECT_TRUE(h >= game::kFrame5b && h < game::kPassB5b) << Hex(h);
}

TEST(ListScreen5bUpdate, ChargesTheColumnAndSlidePassesAtTheirStretches) {
  // The row check's 64 columns: its stretch's first unit and 63 further passes at 0x2203cc; the
  // slide (mode 1): the stretch's unit, 10 further row passes in each repetition and the second
  // repetition at 0x220a40.
  World w(0, 4, 100, 0);
  // The flag is in column 0, yet 64 passes are expected: the scan runs over the whole row and does
  // not stop at the first hit.
  Put8(kTableC + 4 * 64, 1);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    Put64(game::kMenuPadWord, kConfirm);
    SetArgs(ctx, {2});
    CallGuest(ctx, game::kFrame5b);
    EXPECT_EQ(heads.Count(0x002203CC), 64u);
    EXPECT_EQ(heads.Count(0x00220A40), 1u);
  }
  // The first frame accepted the row and left the state at 0. A slide is started by hand and the
  // decision cleared, so the second frame runs the slide without a hand-over being pending.
  Put8(kS + 2595, 1);
  Put32(game::kDecided, 0);
  lifted::Context next = NewGuestContext();
  LoopHeads heads(next);
  Put64(game::kMenuPadWord, 0);
  SetArgs(next, {2});
  CallGuest(next, game::kFrame5b);
  EXPECT_EQ(heads.Count(0x002203CC), 0u);
  EXPECT_EQ(heads.Count(0x00220A40), 22u);
  EXPECT_EQ(w.s.Calls(game::kWindowMove).size(), 22u);
}

TEST(ListScreen5bUpdate, ARowTableWordOutsideTheRoutineIsAJumpThereWithTheFrameOpen) {
  // Counter 8 is build row 1, which reads the second word of the row table, the one replaced
  // below.
  World w(0, 0, 8);
  constexpr u32 kElsewhere = 0x00300000;
  w.s.Add(kElsewhere);
  Put32(game::kRowTable + 4, kElsewhere);
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  SetArgs(ctx, {2});
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kFrame5b, Returns::kNothing, &slips);
  EXPECT_TRUE(CallsAre(w.s, {kElsewhere}));
  EXPECT_EQ(w.Last(kElsewhere).Sp(), sp - 352);
  // a0 holds the jump target because the routine loads the table word into that register; the
  // argument 2 is gone by then.
  EXPECT_EQ(w.Last(kElsewhere).Arg(0), kElsewhere);
  EXPECT_EQ(Get32(kS + 2580), 8u) << "the rest of the frame does not run";
}

TEST(ListScreen5bUpdate, BudgetSweepOverItsFrames) {
  // Frames that run the widget step with a shifted handler, the group notice, a scrolling Up
  // step, and a cancel with its slide.
  struct Case {
    const char* name;
    i32 base, cursor;
    u32 counter;
    u8 mode, slide;
    u64 pad;
  };
  for (const Case& k :
       {Case{"handler 10, base 2", 2, 7, 35, 0, 0, 0}, Case{"group notice", 0, 3, 100, 1, 0, kConfirm},
        Case{"scrolling up", 2, 2, 100, 0, 0, kUp}, Case{"cancel while sliding", 1, 5, 100, 0, 0, kCancel},
        Case{"row check", 0, 2, 100, 2, 0, kConfirm}}) {
    SCOPED_TRACE(k.name);
    // The lambda lays its whole World again on each run, so no run sees what an earlier one left,
    // and returns v0, the call order, the first arguments and the memory changes as one text that
    // can be compared.
    const auto units = BudgetSweep(
        [&k](lifted::Context& ctx) {
          World w(k.base, k.cursor, k.counter, k.mode);
          // Replaces the real group count by a fixed 1, so the sweep concerns the frame routine's
          // own instructions and the notice does not depend on the count.
          w.s.Add(game::kGroupCount, StandIns::Returns(1));
          Put32(game::kProgress, 0x80000000);
          Put8(kTableA + 64 * static_cast<u32>(k.cursor) + 1, 1);
          Put8(kS + 2595, k.slide);
          Put64(game::kMenuPadWord, k.pad);
          // Taken after the last setup write, so the description lists what the routine changed
          // and not what the fixture laid.
          MemorySnapshot snap(
              {{kS, 2608}, {game::kMenuPadWord, 0x300}, {0x0041EA80, 0x60}, {game::kSpecialRoutines, 20}});
          SetArgs(ctx, {2});
          const GuestResult r = CallGuest(ctx, game::kFrame5b);
          std::string text = "v0 " + Hex(static_cast<u32>(r.v0)) + "\n";
          for (u32 a : w.s.Order()) text += Hex(a) + " ";
          for (u32 a : {game::kWindow, game::kBox, game::kSound, game::kOpenDialog}) {
            for (const RecordedCall& call : w.s.Calls(a)) text += Hex(static_cast<u32>(call.Arg(0))) + " ";
          }
          return text + "\n" + snap.Describe();
        },
        game::kFrame5b, game::kPassB5b);
    // A lower bound on the sweep's size, so that a case which leaves the routine early cannot pass
    // unnoticed.
    EXPECT_GT(units.size(), 100u);
  }
}

}  // namespace
}  // namespace zo2zori::testing

// The list state's window opener and update handler at their interfaces, frame by frame over pad
// words: the preselected entry, the cursor's steps, wrap-arounds and page moves (the worked cases),
// confirm and cancel with their sounds, copies and window close, the leave until every row has
// gone, the highlight, the row placement (slides, pop-ins with their stagger, vanishing rows), the
// settling latch, the scroll icons and the glow pulse. The element animator and initialiser are
// stand-ins that do the routines' work in one frame (a shown row reaches its target at
// once, a vanishing row is gone at once); sound, copy and window routines record their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

constexpr u32 kSubScreen = 0x01200000;
// These are u64 because Frame stores them with Put64. Tests OR several together to press buttons
// in the same frame, which is how the order of the handler's checks becomes visible.
constexpr u64 kUp = 0x10, kDown = 0x40, kL1 = 0x400, kR1 = 0x800, kConfirm = 0x20000000, kCancel = 0x40000000;

// The opener compares the counter at W+20 for equality: 5 passes the record at kSubScreen, 11 the
// one 80 bytes further on, and the neighbours 4, 6, 10 and 12 open nothing. With the preselected
// byte at W+17 set, even frame 5 opens nothing.
TEST(SubmenuListWindows, OpensRecord0OnFrame5AndRecord1OnFrame11) {
  struct Case {
    i32 frames;
    u8 preselected;
    std::vector<u32> opened;
  };
  for (const Case& k : {Case{5, 0, {kSubScreen}}, Case{11, 0, {kSubScreen + 80}}, Case{0, 0, {}}, Case{4, 0, {}},
                        Case{6, 0, {}}, Case{10, 0, {}}, Case{12, 0, {}}, Case{17, 0, {}}, Case{65, 0, {}},
                        Case{-1, 0, {}}, Case{5, 1, {}}}) {
    SCOPED_TRACE(k.frames);
    Rows rows({game::kOpener});
    StandIns s;
    s.Add(game::kWindow);
    LayWorkArea();
    Put32(game::kSubScreenWord, kSubScreen);
    Put32(kWork + 20, static_cast<u32>(k.frames));
    Put8(kWork + 17, k.preselected);
    const auto r = Call(game::kOpener, {}, Returns::kWord);
    // The return value also depends on the preselected byte: the work area's address when it is
    // set, 0 otherwise.
    EXPECT_EQ(static_cast<u32>(r.v0), k.preselected ? kWork : 0u);
    std::vector<u32> opened;
    for (const auto& call : s.Calls(game::kWindow)) {
      opened.push_back(static_cast<u32>(call.Arg(0)));
      // The return address pins which call site was used and the stack pointer pins the opener's
      // 64-byte frame at the moment of the call.
      EXPECT_EQ(call.Ra(), game::kOpener + 16);
      EXPECT_EQ(call.Sp(), kTestSp - 64);
    }
    EXPECT_EQ(opened, k.opened);
  }
}

// Takes a zero-based index, while cursor slots count from 1, so slot 13 is RowAt(12). The 40 rows
// of 160 bytes start at W+48 and end at W+0x1930, where the slot table begins.
u32 RowAt(u32 i) { return kWork + 48 + 160 * i; }
// `top` is the slot shown on screen row 0. Nine rows fit: row 0 is at 46 and row 8 at 46 + 8 *
// 40.5 = 370. Every result is a multiple of 0.5, so the tests can compare floats exactly.
float YOf(i32 slot, i32 top) { return 46.0f + 40.5f * static_cast<float>(slot - top); }

// The list screen: n entries (entry number = 20 + slot), the cursor on slot `slot` at screen row
// `row`, every row in view settled at its place and the others gone; rows settled (W+37 = 0, W+36 = 1).
struct List {
  StandIns s;
  std::vector<u32> sounds;
  explicit List(i32 n, i32 slot, i32 row) {
    // The handler keeps a pointer to this List, so the object has to stay where it was built; a
    // copy would go on feeding the original's `sounds`.
    s.Add(game::kSound, [this](lifted::Context& c) { sounds.push_back(Lo(c, lifted::kA0)); });
    s.Add(game::kCopyBytes, [](lifted::Context& c) {
      for (u32 i = 0; i < Lo(c, lifted::kA2); ++i) Put8(Lo(c, lifted::kA0) + i, Get8(Lo(c, lifted::kA1) + i));
    });
    s.Add(game::kCloseWindows);
    // A shown row reaches its target at once and then counts; a vanishing row has gone.
    s.Add(game::kAnimate, [](lifted::Context& c) {
      const u32 e = Lo(c, lifted::kA0);
      if (Get8(e + 32) == 0) {
        Put8(e + 32, 1);
        Put8(e + 33, 0);
        return;
      }
      Put32(e + 4, Get32(e + 20));
      // Stopping at 255 keeps a long-settled row from wrapping to 0, which would read as still
      // moving.
      if (Get8(e + 33) < 255) Put8(e + 33, Get8(e + 33) + 1);
    });
    s.Add(game::kElementInit, [](lifted::Context& c) {
      const u32 e = Lo(c, lifted::kA0);
      for (u32 f = 0; f < 4; ++f) Put32(e + 16 + 4 * f, c.fpr[12 + f]);
      Put8(e + 35, static_cast<u8>(Lo(c, lifted::kT3)));
      Put8(e + 32, 0);
      Put8(e + 34, 0);
    });
    LayWorkArea();
    Put8(kWork + 18, 0);
    Put8(kWork + 0, 1);
    // 40 frames is past the 16 that cancel needs, so a test of that limit sets its own count.
    Put32(kWork + 8, 40);
    Put8(kWork + 36, 1);
    Put32(game::kOfferedCountWord, static_cast<u32>(n));
    // Slots are numbered from 1, so the first table word used is the one at W+0x1934. Entry
    // numbers are offset by 20 to keep them apart from slot numbers: slot 4 holds entry 24.
    for (i32 k = 1; k <= n; ++k) {
      Put8(kWork + 0x1930 + 4 * k, 1);
      Put8(kWork + 0x1930 + 4 * k + 1, static_cast<u8>(20 + k));
    }
    Put16(kWork + 34, static_cast<u16>(slot));
    Put16(kWork + 32, static_cast<u16>(row));
    const i32 top = slot - row;
    // Fills all 40 rows, not just n, because leaving waits for rows beyond the list as well. With
    // n = 20, slot 10 and row 4, top is 6, so slots 6 to 14 are shown and the others are put in
    // state 2.
    for (i32 k = 1; k <= 40; ++k) {
      const u32 e = RowAt(static_cast<u32>(k - 1));
      const float y = YOf(k, top);
      PutF32(e + 16, 68.0f);
      PutF32(e + 4, y);
      PutF32(e + 20, y);
      const bool in_view = k <= n && y >= 46.0f && y <= 370.0f;
      Put8(e + 32, in_view ? 1 : 2);
      // Any count above 0 means finished, so the screen starts settled.
      Put8(e + 33, 5);
    }
    Put32(game::kEntryTableWord441600, kBufferBase);
    // 2560 bytes make 40 records of 64 bytes, enough for the highest entry number that the tests
    // look up.
    for (u32 i = 0; i < 2560; ++i) Put8(kBufferBase + i, static_cast<u8>(i + 3));
  }
  // Runs the handler once and hands back v0: 1 keeps the list state and 2 leaves for the picture
  // state. It does not advance the frame count at W+8.
  u32 Frame(u64 pad) {
    Put64(game::kMenuPadWord, pad);
    return static_cast<u32>(Call(game::kEntryListUpdate, {}, Returns::kWordPair).v0);
  }
  i32 Slot() const { return static_cast<i16>(Get16(kWork + 34)); }
  i32 Row() const { return static_cast<i16>(Get16(kWork + 32)); }
  // The delays of the re-initialised rows, by row index.
  std::vector<std::pair<u32, u32>> Inits() const {
    std::vector<std::pair<u32, u32>> v;
    for (const auto& call : s.Calls(game::kElementInit))
      v.push_back({(static_cast<u32>(call.Arg(0)) - kWork - 48) / 160, static_cast<u32>(call.Arg(7))});
    return v;
  }
};

TEST(SubmenuListUpdate, TakesThePreselectedEntryAtOnce) {
  Rows rows({game::kEntryListUpdate});
  List l(5, 1, 0);
  Put8(kWork + 17, 1);
  // Only the low byte is taken as the entry number: 0x12345607 gives entry 7, whose record lies 7
  // * 64 = 448 bytes into the table.
  Put32(game::kSelection1, 0x12345607);
  l.s.Capture(game::kCopyBytes, {StandIns::AtRegister(lifted::kSp, 4, 96)});
  const auto r = Call(game::kEntryListUpdate, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 2u);
  EXPECT_EQ(r.v1, kWork);
  EXPECT_EQ(Get8(kWork + 19), 7u);
  EXPECT_EQ(GetBytes(game::kCurrentEntry, 64), GetBytes(kBufferBase + 64 * 7, 64));
  // The copy is the sole call, so this path plays no sound, closes no window and animates no row.
  ASSERT_TRUE(CallsAre(l.s, {game::kCopyBytes}));
  const auto& copy = l.s.Calls(game::kCopyBytes)[0];
  EXPECT_EQ((std::vector<u64>{copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
            (std::vector<u64>{game::kCurrentEntry, kBufferBase + 448, 64}));
  EXPECT_EQ(copy.Ra(), game::kEntryListUpdate + 16);
  EXPECT_EQ(copy.Sp(), kTestSp - 112);
  ASSERT_EQ(copy.windows.size(), 1u);
  // The caller's f20 must already be on the stack when the copy is called, or a callee using that
  // register would lose it.
  EXPECT_EQ(WordsOf(copy.windows[0]), std::vector<u32>{FloatCanary(20)}) << "f20 saved at +96";
}

TEST(SubmenuListUpdate, CursorStepsWrapsAndPageMoves) {
  struct Case {
    const char* name;
    i32 n, slot, row;
    u64 pad;
    i32 slot_after, row_after;
    std::vector<std::pair<u32, u32>> inits;  // row index, delay
    u32 sounds;
  };
  // The stagger is two frames per screen row, counted from the top of the new page. Here top is 4,
  // so index 3 (slot 4) starts at once and index 11 (slot 12) waits 8 * 2 = 16.
  const std::vector<std::pair<u32, u32>> pop_4_to_12 = {{3, 0},  {4, 2},  {5, 4},   {6, 6},  {7, 8},
                                                        {8, 10}, {9, 12}, {10, 14}, {11, 16}};
  const std::vector<std::pair<u32, u32>> pop_1_to_9 = {{0, 0},  {1, 2},  {2, 4},  {3, 6}, {4, 8},
                                                       {5, 10}, {6, 12}, {7, 14}, {8, 16}};
  // Up to nine entries fit without scrolling, so a five-entry wrap initialises nothing. With
  // twelve, three are hidden, so R1 and L1 move slot and top by 3: slot 6 on row 2 has top 4 and
  // L1 makes it slot 3 with top 1. With nine, the page keys move nothing but still sound. Up and
  // down together are both carried out, giving two sounds and no net move.
  const std::vector<Case> cases = {
      {"five, up from the first wraps without a jump", 5, 1, 0, kUp, 5, 4, {}, 1},
      {"five, down from the last wraps without a jump", 5, 5, 4, kDown, 1, 0, {}, 1},
      {"twelve, up from the first jumps to the last page", 12, 1, 0, kUp, 12, 8, pop_4_to_12, 1},
      {"twelve, down from the last jumps to the first", 12, 12, 8, kDown, 1, 0, pop_1_to_9, 1},
      {"twelve, R1 at the top moves three", 12, 1, 0, kR1, 4, 0, pop_4_to_12, 1},
      {"twelve, R1 at the last page goes to the first", 12, 4, 0, kR1, 1, 0, pop_1_to_9, 1},
      {"twelve, L1 at the first page goes to the last", 12, 1, 0, kL1, 4, 0, pop_4_to_12, 1},
      {"twelve, L1 from the last page moves three up", 12, 6, 2, kL1, 3, 2, pop_1_to_9, 1},
      {"nine, L1 moves nothing", 9, 3, 2, kL1, 3, 2, {}, 1},
      {"nine, R1 moves nothing", 9, 3, 2, kR1, 3, 2, {}, 1},
      {"up on row 0 scrolls by one", 20, 5, 0, kUp, 4, 0, {{3, 0}}, 1},
      {"down on row 8 scrolls by one", 20, 9, 8, kDown, 10, 8, {{9, 0}}, 1},
      {"up and down in one frame", 5, 3, 2, kUp | kDown, 3, 2, {}, 2},
      {"up within the view", 20, 5, 3, kUp, 4, 2, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEntryListUpdate});
    List l(k.n, k.slot, k.row);
    EXPECT_EQ(l.Frame(k.pad), 1u);
    EXPECT_EQ(l.Slot(), k.slot_after);
    EXPECT_EQ(l.Row(), k.row_after);
    EXPECT_EQ(l.Inits(), k.inits);
    EXPECT_EQ(l.sounds, std::vector<u32>(k.sounds, 1001));
    for (const auto& call : l.s.Calls(game::kElementInit)) {
      const u32 index = (static_cast<u32>(call.Arg(0)) - kWork - 48) / 160;
      // New rows are given their final y for the new top straight away: after the wrap to slot 12
      // on row 8, index 3 gets 46 and index 11 gets 370.
      EXPECT_EQ(Float(call.fpr[1]), YOf(static_cast<i32>(index) + 1, k.slot_after - k.row_after));
      EXPECT_EQ((std::vector<float>{Float(call.fpr[0]), Float(call.fpr[2]), Float(call.fpr[3]), Float(call.fpr[4])}),
                (std::vector<float>{68.0f, 504.0f, 32.0f, 4.0f}));
      EXPECT_EQ((std::vector<u64>{call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4), call.Arg(5), call.Arg(6)}),
                (std::vector<u64>{2, 99, 119, 255, 134, 45}));
      EXPECT_EQ(call.Ra(), game::kEntryListUpdate + 96);
    }
    // Rows scrolled out of the view vanish; the highlight is on the cursor's row only, and a row
    // re-initialised in the same frame has it cleared by the initialiser.
    const i32 top = k.slot_after - k.row_after;
    for (i32 s = 1; s <= k.n; ++s) {
      const u32 e = RowAt(static_cast<u32>(s - 1));
      const float y = YOf(s, top);
      if (y < 46.0f || y > 370.0f) {
        EXPECT_EQ(Get8(e + 32), 2u) << s;
      }
      bool reinitialised = false;
      for (auto [index, delay] : k.inits) reinitialised |= index == static_cast<u32>(s - 1);
      // After a jump the cursor's own row is among those initialised, so for this frame no row at
      // all carries the highlight.
      EXPECT_EQ(Get8(e + 34), s == k.slot_after && !reinitialised ? 1u : 0u) << s;
    }
  }
}

// Going up from slot 5 on row 0 makes top 4. Slot 5's target moves from 46 to 86.5 and slot 12's
// to 370, while slot 13 would need 410.5 and is sent away. W+37 then blocks the pad, so the
// following down neither moves nor sounds.
TEST(SubmenuListUpdate, AScrollByOneSlidesTheRowsTargets) {
  Rows rows({game::kEntryListUpdate});
  List l(20, 5, 0);
  l.Frame(kUp);
  for (i32 s = 5; s <= 12; ++s) EXPECT_EQ(GetF32(RowAt(static_cast<u32>(s - 1)) + 20), YOf(s, 4)) << s;
  EXPECT_EQ(Get8(RowAt(12) + 32), 2u) << "slot 13 leaves the view";
  EXPECT_EQ(Get8(kWork + 37), 1u) << "rows are moving";
  EXPECT_EQ(Get8(kWork + 36), 1u) << "the latch stays";
  l.Frame(kDown);  // ignored: the rows still move
  EXPECT_EQ(l.Slot(), 4);
  l.Frame(0);
  EXPECT_EQ(Get8(kWork + 37), 0u);
  EXPECT_EQ(l.sounds, std::vector<u32>{1001});
}

TEST(SubmenuListUpdate, ConfirmTakesTheSlotReachedClosesTheWindowsAndLeavesForState2) {
  Rows rows({game::kEntryListUpdate});
  List l(12, 3, 2);
  // The cursor moves before confirm is read, so pressing both takes slot 4, not slot 3.
  EXPECT_EQ(l.Frame(kDown | kConfirm), 1u);
  EXPECT_EQ(l.sounds, (std::vector<u32>{1001, 1002}));
  EXPECT_EQ(Get8(kWork + 19), 24u) << "slot 4's entry";
  EXPECT_EQ(GetBytes(game::kCurrentEntry, 64), GetBytes(kBufferBase + 64 * 24, 64));
  EXPECT_EQ((std::vector<u32>{Get8(kWork + 3), Get8(kWork + 16), Get8(kWork + 40), Get8(kWork + 41)}),
            (std::vector<u32>{1, 1, 0, 0}));
  // All 40 rows are sent away with delay 0, including the 28 with no entry, since a leftover delay
  // would hold up the leave.
  for (u32 i = 0; i < 40; ++i)
    EXPECT_EQ((std::vector<u32>{Get8(RowAt(i) + 32), Get8(RowAt(i) + 35)}), (std::vector<u32>{2, 0}));
  ASSERT_EQ(l.s.Calls(game::kCloseWindows).size(), 1u);
  EXPECT_EQ(l.s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
  EXPECT_EQ(l.s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
  EXPECT_EQ(l.s.Calls(game::kCloseWindows)[0].Ra(), game::kEntryListUpdate + 80);
  EXPECT_EQ(l.s.Calls(game::kCopyBytes)[0].Ra(), game::kEntryListUpdate + 72);
  EXPECT_EQ(l.s.Calls(game::kSound)[0].Ra(), game::kEntryListUpdate + 40);
  EXPECT_EQ(l.s.Calls(game::kSound)[1].Ra(), game::kEntryListUpdate + 64);
  EXPECT_EQ(l.s.Calls(game::kSound)[1].Arg(1), 127u);
  // The leave: the rows report gone on the first frame; done when W+3 reaches 16.
  for (u32 f = 2; f <= 15; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(l.Frame(kConfirm | kCancel | kUp), 1u);
    EXPECT_EQ(Get8(kWork + 3), f);
  }
  EXPECT_EQ(l.Frame(0), 2u);
  EXPECT_EQ(Get8(kWork + 16), 0u);
  EXPECT_EQ(l.sounds.size(), 2u) << "no input while leaving";
  EXPECT_EQ(l.s.Calls(game::kAnimate).back().Ra(), game::kEntryListUpdate + 24);
}

TEST(SubmenuListUpdate, CancelLeavesAndSetsTheFinishedFlagOnceEveryRowHasGone) {
  Rows rows({game::kEntryListUpdate});
  List l(5, 2, 1);
  Put32(kWork + 8, 16);
  EXPECT_EQ(l.Frame(kCancel), 1u);
  EXPECT_EQ(l.sounds, std::vector<u32>{1003});
  EXPECT_EQ(l.s.Calls(game::kSound)[0].Ra(), game::kEntryListUpdate + 88);
  EXPECT_EQ((std::vector<u32>{Get8(kWork + 3), Get8(kWork + 16), Get8(kWork + 4)}), (std::vector<u32>{1, 0, 0}));
  // Row 7 does not report gone: the leave waits however long.
  l.s.Add(game::kAnimate, [](lifted::Context& c) {
    const u32 e = Lo(c, lifted::kA0);
    Put8(e + 33, e == RowAt(7) ? 0 : 1);
  });
  // 300 frames take the counter past a byte's range. It has to stick at 255; wrapping would leave
  // (1 + 300) - 256 = 45.
  for (u32 f = 0; f < 300; ++f) l.Frame(0);
  EXPECT_EQ(Get8(kWork + 3), 255u);
  EXPECT_EQ(Get8(kWork + 4), 0u);
  l.s.Add(game::kAnimate, [](lifted::Context& c) { Put8(Lo(c, lifted::kA0) + 33, 1); });
  // After a cancel the handler goes on returning 1 and signals the end through W+4, unlike a
  // confirm, which returns 2.
  EXPECT_EQ(l.Frame(0), 1u);
  EXPECT_EQ(Get8(kWork + 4), 1u);
  EXPECT_EQ(l.Frame(0), 1u) << "keeps the state and the flag";
}

TEST(SubmenuListUpdate, InputWhileRowsMoveAndCancelBeforeFrame16) {
  struct Case {
    u8 moving;
    u32 frames;
    u64 pad;
    u32 leave;
    std::vector<u32> sounds;
  };
  // Moving rows block the cursor and confirm but not cancel. Cancel needs W+8 to be at least 16,
  // compared unsigned, so 0xFFFFFFFF counts as late rather than as -1.
  for (const Case& k : {Case{1, 40, kConfirm, 0, {}}, Case{1, 16, kCancel, 1, {1003}}, Case{0, 15, kCancel, 0, {}},
                        Case{0, 0xFFFFFFFF, kCancel, 1, {1003}}, Case{1, 40, kUp | kR1, 0, {}}}) {
    SCOPED_TRACE(k.frames);
    Rows rows({game::kEntryListUpdate});
    List l(12, 3, 2);
    Put8(kWork + 37, k.moving);
    Put32(kWork + 8, k.frames);
    l.Frame(k.pad);
    EXPECT_EQ(Get8(kWork + 3), k.leave);
    EXPECT_EQ(l.sounds, k.sounds);
    EXPECT_EQ(l.Slot(), 3);
  }
}

TEST(SubmenuListUpdate, SettlingLatchesTheScrollIconsAndThePulseRunsItsPhases) {
  Rows rows({game::kEntryListUpdate});
  List l(20, 10, 4);  // T = 6: entries above and below
  Put8(kWork + 36, 0);
  Put8(kWork + 37, 1);
  // Two different step sizes make the direction of the glow readable from its value alone.
  PutF32(game::kGlowRise, 10.0f);
  PutF32(game::kGlowFall, 25.0f);
  l.Frame(0);
  EXPECT_EQ((std::vector<u32>{Get8(kWork + 36), Get8(kWork + 37), Get8(kWork + 40), Get8(kWork + 41)}),
            (std::vector<u32>{1, 0, 1, 1}));
  // Phase 2 dims and phase 1 brightens; settling starts the glow at its maximum of 128 in phase 2.
  EXPECT_EQ(Get8(kWork + 42), 2u);
  EXPECT_EQ(GetF32(kWork + 44), 128.0f);
  // Dimming by 25 each frame: 103, 78, 53; then 28 is not above 28: brightening, both markers.
  Put8(kWork + 43, 2);
  for (float a : {103.0f, 78.0f, 53.0f, 28.0f, 38.0f, 48.0f}) {
    l.Frame(0);
    EXPECT_EQ(GetF32(kWork + 44), a);
  }
  EXPECT_EQ(Get8(kWork + 42), 1u);
  EXPECT_EQ(Get8(kWork + 43), 0u);
  // 120 + 10 would be 130, so the value is held at 128 and the phase turns back to dimming.
  PutF32(kWork + 44, 120.0f);
  l.Frame(0);
  EXPECT_EQ(GetF32(kWork + 44), 128.0f);
  EXPECT_EQ(Get8(kWork + 42), 2u);
  Put8(kWork + 42, 3);
  l.Frame(0);
  EXPECT_EQ(GetF32(kWork + 44), 128.0f) << "phase 3 freezes";
}

TEST(SubmenuListUpdate, NoIconsLeaveTheGlowAloneAndUnsettledRowsHideTheIcons) {
  {
    Rows rows({game::kEntryListUpdate});
    List l(5, 1, 0);
    // Five entries leave nothing above or below, so the icon byte set here is cleared, and the
    // glow keeps its 50 although phase 1 would raise it.
    Put8(kWork + 42, 1);
    PutF32(kWork + 44, 50.0f);
    Put8(kWork + 40, 1);
    l.Frame(0);
    EXPECT_EQ((std::vector<u32>{Get8(kWork + 40), Get8(kWork + 41), Get8(kWork + 42)}), (std::vector<u32>{0, 0, 1}));
    EXPECT_EQ(GetF32(kWork + 44), 50.0f);
  }
  {
    Rows rows({game::kEntryListUpdate});
    List m(20, 10, 4);
    Put8(kWork + 36, 0);
    Put8(RowAt(9) + 33, 0);  // one visible row has not finished its animation this frame
    PutF32(RowAt(9) + 4, 0.0f);
    m.s.Add(game::kAnimate);
    m.Frame(0);
    EXPECT_EQ((std::vector<u32>{Get8(kWork + 36), Get8(kWork + 37), Get8(kWork + 40), Get8(kWork + 41)}),
              (std::vector<u32>{0, 1, 0, 0}));
  }
}

}  // namespace
}  // namespace zo2zori::testing

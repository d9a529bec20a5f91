// Tests of the two-option (colour) screen's main state routine (generated/guest/lifted_016/
// 00234dd0.cpp), run frame by frame as the 2D layer's walk calls the cell's handler word with
// scripted pad counts: the opening over its frames, the highlight moves by presses and repeat
// pulses, entering either sub-screen, leaving with and without a kept change (the colour table
// put back into the right table), and the failures whose outcome is known, with recording
// stand-ins for the widget, sound and heap routines.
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

// Each structure gets its own address range, so an address found in an argument or a cell field
// tells which structure it came from.
constexpr u32 kCell = 0x01C00000, kOwner = 0x01C01000, kText = 0x01C02000, kMenu = 0x01C03000, kEntry = 0x01C04000,
              kCompanion = 0x01C05000, kGrid = 0x01C06000, kLabel1 = 0x01C07000, kLabel2 = 0x01C07100,
              kWindowCell = 0x01C08000, kAux = 0x01C09000, kBackup = 0x01C0A000, kBlock = 0x01C0B000,
              kHighlight = 0x01C0C000, kTable = 0x01D00000, kSecond = 0x01D10000, kThird = 0x01D20000;

struct Screen {
  StandIns s;
  u32 block = kBlock;
  Screen() {
    Poison(kCell, 256, 0);
    // Words +24, +28 and +112 hold addresses inside the menu, not values. The routine reads and
    // writes the menu's words at +160 and +176 through them, which is why the tests set and check
    // those words at kMenu.
    PutRecord(kCell, {U8(1, 1), U32(4, game::kTwoOptionMain), U32(16, kOwner), U32(20, kText), U32(24, kMenu + 160),
                      U32(28, kMenu + 164), U32(88, kEntry), U32(92, kCompanion), U32(96, kGrid), U32(112, kMenu + 176),
                      U32(116, 0x77777777), U32(120, kBackup)});
    Poison(kMenu, 256, 0);
    Poison(kEntry, 256, 0);
    Poison(kLabel1, 256, 0);
    Poison(kLabel2, 256, 0);
    Poison(kWindowCell, 256, 0);
    Poison(kAux, 128, 0);
    Poison(kHighlight, 256, 0);
    Put32(game::kAuxWord, kAux);
    // Two 16-byte placements with distinct bytes, 0x40 to 0x4F and 0x50 to 0x5F, so a swapped or
    // shifted copy shows up.
    for (u32 k = 0; k < 32; ++k) Put8(game::kPlacements + k, static_cast<u8>(0x40 + k));
    // The bytes run 1, 4, 7 and so on, and repeat after 256, so a copy step that lands at a wrong
    // offset within such a run changes the result.
    for (u32 k = 0; k < 1024; ++k) Put8(kBackup + k, static_cast<u8>(k * 3 + 1));
    // The three tables differ in their last Poison argument and are 0x4420 bytes long, which ends
    // exactly where the 1024 colour bytes at +0x4020 end.
    Poison(kTable, 0x4420, 0x11);
    Poison(kSecond, 0x4420, 0x22);
    Poison(kThird, 0x4420, 0x33);
    Put32(game::kGridWord, kTable);
    Put32(game::kWorkArea1, kSecond);
    for (u32 a : {game::kUp, game::kDown, game::kPadCross, game::kPadCircle}) Put8(a, 0);
    // The first call gives label 1 and the second label 2, so the order of creation decides which
    // pointer lands at +80 and which at +84.
    s.Add(game::kLabel, StandIns::Script({StandIns::Returns(kLabel1), StandIns::Returns(kLabel2)}));
    // The 16 bytes at a1 are copied during the call, since they lie in the routine's own frame and
    // may be overwritten once it goes on.
    s.Capture(game::kLabel, {StandIns::AtRegister(lifted::kA1, 16)});
    for (u32 a : {game::kLabelAppear, game::kLabelText, game::kSound, game::kEntryRestart, game::kItemSlots,
                  game::kCompanionMove, game::kGridMove, game::kBackUp, game::kFree})
      s.Add(a);
    s.Add(game::kPopUp, StandIns::Returns(kWindowCell));
    // The lambda holds this screen's address, so a Screen must stay where it was built.
    s.Add(game::kHeapAlloc, [this](Context& c) { c.gpr[lifted::kV0] = block; });
    s.Add(game::kMakeBitmap, StandIns::Returns(kHighlight));
  }
  // One frame of the walk: the handler runs while it is this routine.
  void Frame(u8 up = 0, u8 down = 0, u8 cross = 0, u8 circle = 0) {
    Put8(game::kUp, up);
    Put8(game::kDown, down);
    Put8(game::kPadCross, cross);
    Put8(game::kPadCircle, circle);
    // Once the routine has stored another handler at +4, further frames do nothing, as in the
    // walk.
    if (Get32(kCell + 4) == game::kTwoOptionMain) Call(game::kTwoOptionMain, {kCell});
  }
  // Opened: labels, window, choice.
  void Open() {
    Frame();
    Put8(kLabel1 + 26, 1);
    Frame();
    Put8(kWindowCell + 59, 1);
    Frame();
    ASSERT_EQ(Get8(kCell + 36), 1u);
  }
  size_t Count(u32 a) const { return s.Calls(a).size(); }
};

TEST(TwoOptionMain, OpeningTakesThreeFrames) {
  Rows rows({game::kTwoOptionMain});
  Screen screen;
  // Opens with the second option highlighted, so the help text asked for below is number 2, the
  // highlight plus one.
  Put8(kCell + 136, 1);
  Put8(kEntry + 43, 6);
  screen.Frame();  // the entry widget still reads 6: nothing
  EXPECT_TRUE(screen.s.Order().empty());
  Put8(kEntry + 43, 2);
  screen.Frame();
  ASSERT_TRUE(CallsAre(screen.s, {game::kLabel, game::kLabel, game::kLabelAppear, game::kLabelAppear}));
  EXPECT_EQ(GetWords(kCell + 80, 2), (std::vector<u32>{kLabel1, kLabel2}));
  for (int n = 0; n < 2; ++n) {
    const RecordedCall& label = screen.s.Calls(game::kLabel)[static_cast<size_t>(n)];
    // The frame is 128 bytes, and the placements are copied to sp+16 and sp+32, so a1 is 16 higher
    // for the second label. The last argument is the label's number, 0 or 1.
    EXPECT_EQ(std::vector<u64>({label.Arg(0), label.Arg(1), label.Arg(2), label.Arg(3), label.Arg(4), label.Arg(5),
                                label.Arg(6), label.Arg(7)}),
              (std::vector<u64>{0, kTestSp - 128 + 16 + 16u * n, 1, 8, 5, n == 0 ? 0x00426228u : 0x00426248u, 0,
                                n == 0 ? 0u : 1u}));
    EXPECT_EQ(label.windows[0], GetBytes(game::kPlacements + 16 * n, 16));  // the placement copied to the frame
    EXPECT_EQ(screen.s.Calls(game::kLabelAppear)[static_cast<size_t>(n)].Arg(0), n == 0 ? kLabel1 : kLabel2);
  }
  screen.Frame();  // the first label has not appeared yet
  EXPECT_EQ(screen.Count(game::kPopUp), 0u);
  // Setting the flag on label 1 alone is enough for the window to be made.
  Put8(kLabel1 + 26, 1);
  screen.Frame();
  ASSERT_EQ(screen.Count(game::kPopUp), 1u);
  const RecordedCall& window = screen.s.Calls(game::kPopUp)[0];
  EXPECT_EQ(std::vector<u64>({window.Arg(0), window.Arg(1), window.Arg(2), window.Arg(3), window.Arg(4)}),
            (std::vector<u64>{16, 56, 312, 152, 0}));
  EXPECT_EQ(Get32(kCell + 108), kWindowCell);
  ASSERT_EQ(screen.Count(game::kLabelText), 1u);
  EXPECT_EQ(screen.s.Calls(game::kLabelText)[0].Arg(0), kText);
  EXPECT_EQ(screen.s.Calls(game::kLabelText)[0].Arg(2), 2u);
  screen.Frame();  // the window is not open yet
  EXPECT_EQ(Get8(kCell + 36), 0u);
  Put8(kWindowCell + 59, 1);
  screen.Frame();
  EXPECT_EQ(Get8(kCell + 36), 1u);
  // Still two label calls after all these frames: a waiting stage does not repeat the one before
  // it.
  EXPECT_EQ(screen.Count(game::kLabel), 2u);
}

TEST(TwoOptionMain, WindowNotMadeIsTriedAgain) {
  Rows rows({game::kTwoOptionMain});
  Screen screen;
  screen.s.Add(game::kPopUp, StandIns::Returns(0));
  screen.Frame();
  Put8(kLabel1 + 26, 1);
  screen.Frame();
  screen.Frame();
  EXPECT_EQ(screen.Count(game::kPopUp), 2u);
  // The help text is sent on each attempt, even though no window came back.
  EXPECT_EQ(screen.Count(game::kLabelText), 2u);
  EXPECT_EQ(Get32(kCell + 108), 0u);
}

TEST(TwoOptionMain, HeldUpFlipsOnPressAndRepeatPulses) {
  Rows rows({game::kTwoOptionMain});
  for (bool down : {false, true}) {
    SCOPED_TRACE(down);
    Screen screen;
    screen.Open();
    const size_t texts = screen.Count(game::kLabelText);
    std::vector<u32> flips;
    // n is the hold count, so 40 frames stand for one long press.
    for (u32 n = 1; n <= 40; ++n) {
      const i8 before = static_cast<i8>(Get8(kCell + 136));
      screen.Frame(down ? 0 : static_cast<u8>(n), down ? static_cast<u8>(n) : 0);
      if (static_cast<i8>(Get8(kCell + 136)) != before) flips.push_back(n);
      // Byte +25 marks the highlighted label. It is checked on every frame, so exactly one of the
      // two labels must be lit even when nothing moved.
      EXPECT_EQ(Get8(kLabel1 + 25), Get8(kCell + 136) == 0 ? 1u : 0u);
      EXPECT_EQ(Get8(kLabel2 + 25), Get8(kCell + 136) == 1 ? 1u : 0u);
    }
    // The press itself flips, then a pulse at 24 and every 6 counts after it; the next would be
    // 42, past the loop's end. Four flips bring the highlight back to 0, hence help text 1 below.
    EXPECT_EQ(flips, (std::vector<u32>{1, 24, 30, 36}));
    EXPECT_EQ(screen.Count(game::kSound), 4u);
    EXPECT_EQ(screen.s.Calls(game::kSound)[0].Arg(0), 1001u);
    EXPECT_EQ(screen.Count(game::kLabelText), texts + 4);  // the help text only when the highlight moved
    EXPECT_EQ(screen.s.Calls(game::kLabelText).back().Arg(2), 1u);
  }
}

TEST(TwoOptionMain, MoveRequestAndAPressOnTheSameFrameAsCross) {
  Rows rows({game::kTwoOptionMain});
  Screen screen;
  screen.Open();
  // Two frames with the request set flip 0 to 1 and back to 0, which shows that the request needs
  // no new press.
  Put16(kAux + 76, 0xFFFF);  // -1: a move each frame
  screen.Frame();
  screen.Frame();
  EXPECT_EQ(Get8(kCell + 136), 0u);
  Put16(kAux + 76, 0);
  // A move takes the whole frame: Cross does not enter an option and Circle does not set the
  // leaving byte +37. Up and Down together still give a single flip.
  screen.Frame(1, 1, 1, 1);  // Up, Down, Cross and Circle: one flip, nothing else
  EXPECT_EQ(Get8(kCell + 136), 1u);
  EXPECT_EQ(Get8(kCell + 36), 1u);
  EXPECT_EQ(Get8(kCell + 37), 0u);
  EXPECT_EQ(Get32(kCell + 4), game::kTwoOptionMain);
}

TEST(TwoOptionMain, EnteringTheFirstOption) {
  Rows rows({game::kTwoOptionMain});
  Screen screen;
  screen.Open();
  // Set beforehand so that the check below can show entering clears it.
  Put8(kCell + 39, 1);
  screen.Frame(0, 0, 1);
  EXPECT_EQ(Get8(kCell + 36), 0u);
  EXPECT_EQ(Get32(kMenu + 176), 1u);  // an index of 0 becomes 1
  EXPECT_EQ(Get8(kWindowCell + 58), 1u);
  EXPECT_EQ(Get32(kCell + 108), 0u);
  EXPECT_EQ(Get8(kLabel1 + 24), 1u);
  EXPECT_EQ(Get8(kLabel2 + 24), 1u);
  // The cell drops its label and window pointers after marking those widgets at +24 and +58, so
  // the next opening starts from empty words.
  EXPECT_EQ(GetWords(kCell + 80, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get16(kCell + 34), 1u);
  EXPECT_EQ(Get8(kCell + 39), 0u);
  EXPECT_EQ(Get32(kCell + 4), 0x00237460u);
  EXPECT_EQ(screen.s.Calls(game::kSound).back().Arg(0), 1002u);
  EXPECT_EQ(screen.s.Calls(game::kEntryRestart)[0].Arg(0), kEntry);
  const RecordedCall& owner = screen.s.Calls(game::kItemSlots).back();
  const u64 m1 = ~u64{0};
  EXPECT_EQ(std::vector<u64>({owner.Arg(0), owner.Arg(1), owner.Arg(2), owner.Arg(3), owner.Arg(4), owner.Arg(5)}),
            (std::vector<u64>{kOwner, m1, 0, 3, m1, m1}));
  EXPECT_EQ(screen.s.Calls(game::kCompanionMove)[0].Arg(0), kCompanion);
  // The cast sign-extends -96 to 64 bits, the form the register holds.
  EXPECT_EQ(screen.s.Calls(game::kCompanionMove)[0].Arg(2), static_cast<u64>(-96));
  EXPECT_EQ(screen.s.Calls(game::kGridMove)[0].Arg(0), kGrid);
  EXPECT_EQ(screen.s.Calls(game::kGridMove)[0].Arg(2), static_cast<u64>(-96));
  EXPECT_EQ(screen.Count(game::kHeapAlloc), 0u);
  screen.Frame(0, 0, 1);  // the handler is another routine's now
  EXPECT_EQ(screen.Count(game::kEntryRestart), 1u);
}

TEST(TwoOptionMain, EnteringTheSecondOption) {
  Rows rows({game::kTwoOptionMain});
  for (bool block : {true, false}) {
    SCOPED_TRACE(block);
    Screen screen;
    // With 0 here the allocation fails, and the second pass follows that path.
    screen.block = block ? kBlock : 0;
    Put8(kCell + 136, 1);
    Put32(kMenu + 176, 7);
    screen.Open();
    // This request does the work of Cross, as no button is pressed in the next frame.
    Put8(kAux + 80, 1);  // the decide request
    screen.Frame();
    EXPECT_EQ(Get32(kMenu + 176), 7u);
    EXPECT_EQ(Get16(kCell + 34), 2u);
    EXPECT_EQ(screen.s.Calls(game::kHeapAlloc)[0].Arg(0), 32u);
    EXPECT_EQ(screen.s.Calls(game::kHeapAlloc)[0].Arg(1), 1u);
    // The result is stored at +124 before it is known to be usable, so a failed allocation leaves
    // 0 there.
    EXPECT_EQ(Get32(kCell + 124), screen.block);
    EXPECT_EQ(Get8(kCell + 136), 1u);
    if (block) {
      const RecordedCall& make = screen.s.Calls(game::kMakeBitmap)[0];
      EXPECT_EQ(std::vector<u64>({make.Arg(0), make.Arg(1), make.Arg(2), make.Arg(3), make.Arg(4), make.Arg(5),
                                  make.Arg(6), make.Arg(7)}),
                (std::vector<u64>{5, kBlock, kCell + 64, 24, 144, 16, 16, 8}));
      // Eight arguments travel in registers, so the ninth is read from the stack.
      EXPECT_EQ(make.Word(0), 8u);
      EXPECT_EQ(Get32(kCell + 116), 0xFFFFFFFFu);
      EXPECT_EQ(Get32(kCell + 4), 0x00237DC8u);
      EXPECT_EQ(Get32(kCell + 104), kHighlight);
    } else {
      // No block: back to the opening, which makes the labels and window again.
      EXPECT_EQ(screen.Count(game::kMakeBitmap), 0u);
      EXPECT_EQ(Get32(kCell + 4), game::kTwoOptionMain);
      EXPECT_EQ(Get8(kCell + 36), 0u);
      EXPECT_EQ(Get32(kCell + 116), 0x77777777u);
      Put8(kAux + 80, 0);
      screen.s.Add(game::kLabel, StandIns::Returns(kLabel1));
      screen.Frame();
      // Two label calls from Open and two from the repeated opening.
      EXPECT_EQ(screen.Count(game::kLabel), 4u);
    }
  }
}

TEST(TwoOptionMain, LeavingPutsTheColourTableBack) {
  Rows rows({game::kTwoOptionMain});
  struct Case {
    i8 change;
    u32 count;
    u64 slot;
  };
  // The last owner argument is 5 when the count is above 0 and -1 when it is 0. In the third case
  // the count starts at 0, but the backup call sets it to 1, so 5 shows that the count is read
  // after that call.
  for (const Case& k : {Case{0, 0, ~u64{0}}, Case{0, 3, 5}, Case{1, 0, 5}}) {
    SCOPED_TRACE(k.change * 10 + static_cast<int>(k.count));
    Screen screen;
    Put32(kMenu + 160, k.count);
    screen.Open();
    Put8(kCell + 38, static_cast<u8>(k.change));
    Put32(kCell + 104, kHighlight);
    // The backup call settles the count and, in this fixture, names another second table.
    screen.s.Add(game::kBackUp, [](Context&) {
      Put32(kMenu + 160, 1);
      Put32(game::kWorkArea1, kThird);
    });
    const std::vector<u8> backup = GetBytes(kBackup, 1024);
    // Taken after Open, so the differences found below come from the leaving frame alone.
    const MemorySnapshot tables({{kTable, 0x4420}, {kSecond, 0x4420}, {kThird, 0x4420}});
    screen.Frame(0, 0, 0, 1);
    EXPECT_EQ(Get8(kCell + 37), 1u);
    // With a change the copy goes to kThird, which the work area word names only after the backup
    // call, so that word must be read after it. Without a change the grid word's table is used.
    const u32 into = k.change != 0 ? kThird : kTable;
    EXPECT_EQ(GetBytes(into + 0x4020, 1024), backup);
    EXPECT_EQ(tables.ChangesOutside({{into + 0x4020, 1024}}), "");
    EXPECT_EQ(screen.Count(game::kBackUp), k.change != 0 ? 1u : 0u);
    if (k.change != 0) {
      EXPECT_EQ(screen.s.Calls(game::kBackUp)[0].Arg(0), kMenu + 160);
      EXPECT_EQ(screen.s.Calls(game::kBackUp)[0].Arg(1), kMenu + 164);
    }
    const RecordedCall& owner = screen.s.Calls(game::kItemSlots).back();
    EXPECT_EQ(std::vector<u64>({owner.Arg(0), owner.Arg(1), owner.Arg(2), owner.Arg(3), owner.Arg(4), owner.Arg(5)}),
              (std::vector<u64>{kOwner, 6, 0, 3, ~u64{0}, k.slot}));
    EXPECT_EQ(Get8(kLabel1 + 24), 1u);
    EXPECT_EQ(Get8(kLabel2 + 24), 1u);
    // Unlike entering an option, leaving keeps the label pointers in the cell, while the window
    // and highlight words are cleared.
    EXPECT_EQ(GetWords(kCell + 80, 2), (std::vector<u32>{kLabel1, kLabel2}));
    EXPECT_EQ(Get8(kWindowCell + 58), 1u);
    EXPECT_EQ(Get32(kCell + 108), 0u);
    EXPECT_EQ(Get8(kHighlight + 2), 1u);
    EXPECT_EQ(Get32(kCell + 104), 0u);
    ASSERT_EQ(screen.Count(game::kFree), 1u);
    EXPECT_EQ(screen.s.Calls(game::kFree)[0].Arg(0), kBackup);
    EXPECT_EQ(screen.s.Calls(game::kSound).back().Arg(0), 1003u);
    // The backup is freed last, after its bytes have been copied into the table.
    EXPECT_EQ(screen.s.Order().back(), game::kFree);
    // Leaving is signalled by +37 alone; the state byte and the handler word stay as they were.
    EXPECT_EQ(Get8(kCell + 36), 1u);
    EXPECT_EQ(Get32(kCell + 4), game::kTwoOptionMain);
  }
}

TEST(TwoOptionMain, LoopsChargeAtTheEntry) {
  Rows rows({game::kTwoOptionMain});
  Screen screen;
  screen.Open();
  // A choice frame with no input: the two passes of the refresh; then leaving: 32 copy steps and
  // the two labels.
  for (const auto& [circle, units] : {std::pair<u8, size_t>{0, 2}, {1, 34}}) {
    Put8(game::kPadCircle, circle);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kCell});
    CallGuest(ctx, game::kTwoOptionMain);
    EXPECT_EQ(heads.Count(game::kTwoOptionMain), units);
    // The total equals the count at the entry, so no loop is charged at another address.
    EXPECT_EQ(heads.Heads().size(), units);
  }
}

}  // namespace

// Tests of the grid submenu widget (generated/guest/lifted_015/0022e930.cpp): its creation and
// build-up, the return to build-up, the interactive step with its sub-screen phase, the collapse
// and the closing, on widgets laid by hand (every part a fixture cell of its own) with recording
// stand-ins for the constructors and routines of other slices.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kV0;

// Holds the pointer device's fixture record, whose address Page stores in kAuxWord. The tests lay
// a signed 16-bit wheel value at +0x4C and button counters from +0x50, so the 84 bytes Page clears
// just take in the first four counters.
constexpr u32 kPointer = 0x01CF0000;

// A widget laid by hand: every slot a fixture cell of its own, items 0-15 at kItem0 + 256 i.
struct Page {
  static constexpr u32 kW = 0x01C00000, kCells = 0x01C10000, kItem0 = 0x01C40000;
  // Slots are byte offsets in the widget, four apart, and each gets a 256-byte cell: slot 96 gives
  // kCells + 0x1800 and slot 148 gives kCells + 0x2500. A write to one part therefore cannot show
  // up in another.
  static u32 Cell(u32 slot) { return kCells + 256 * (slot / 4); }
  // Constructing a Page rewrites the widget, its parts, the pointer record and the pad bytes, so a
  // test that makes a new Page for each case starts that case from the same state.
  Page() {
    Poison(kW, 256, 0);
    Poison(kCells, 0x10000, 0);
    Poison(kItem0, 16 * 256, 0);
    for (u32 slot = 96; slot <= 148; slot += 4) Put32(kW + slot, Cell(slot));
    for (u32 i = 0; i < 16; ++i) Put32(kW + 32 + 4 * i, kItem0 + 256 * i);
    // The widget starts in the interactive step at phase 1 with item 4 selected. The words 10 and
    // 20 at +168 and +172 differ, so a test can tell which of the two reached an argument.
    PutRecord(kW,
              {U32(4, game::kInteractive), U8(182, 4), U8(185, 1), U32(156, 0x01230000), U32(168, 10), U32(172, 20)});
    Put8(Cell(100) + 49, 1);  // panel group ready
    Put8(Cell(96) + 59, 1);   // grid frame shown
    Put32(kW + 152, 0);
    Put32(game::kAuxWord, kPointer);
    Poison(kPointer, 84, 0);
    // Clears the pad counters. Tests press a button by writing a nonzero count at kUp plus the
    // button's byte number.
    Poison(game::kUp, 16, 0);
  }
  static u32 Item(u32 i) { return kItem0 + 256 * i; }
};

void AddPageStandIns(StandIns& s) {
  s.Add(game::kColourOf, StandIns::Returns(0x123456));
  for (u32 f : {game::kSound, game::kScreenSelector, game::kRunRotation, game::kGridStart, game::kLabelText,
                game::kTimedClose, game::kItemAim, game::kGridGet})
    s.Add(f);
  s.Add(game::kPopUp, StandIns::Returns(0x01C30000));
  s.Add(game::kSubScreen2, StandIns::Returns(0x01C31000));
}

// ---- creation and build-up ----

TEST(GridWidget, CreationPresetsTheRecord) {
  Rows rows({game::kGridMake, game::kTakeCell});
  StandIns stand_ins;
  stand_ins.Add(game::kPanelGroup, StandIns::Returns(0x01C50000));
  LayArena();
  // The 0xEE fill makes untouched bytes visible: the check on +186 below passes only if creation
  // leaves that byte alone. The fill also overwrites the in-use byte, so that byte has to be
  // cleared again before the cell can be taken.
  Poison(CellOf(0, 0), 256, 0xEE);
  Put8(CellOf(0, 0) + 1, 0);
  const u32 w = Call(game::kGridMake, {0x01230000}, Returns::kWord).v0;
  ASSERT_EQ(w, CellOf(0, 0));
  EXPECT_EQ(stand_ins.Calls(game::kPanelGroup)[0].Arg(0), 0u);
  EXPECT_EQ(Get8(w), 0u);
  EXPECT_EQ(Get32(w + 4), game::kBuildUp);
  EXPECT_EQ(GetWords(w + 16, 4), (std::vector<u32>{0, 0, 32, 32}));
  for (u32 slot = 32; slot <= 152; slot += 4) EXPECT_EQ(Get32(w + slot), slot == 100 ? 0x01C50000u : 0u) << slot;
  EXPECT_EQ(GetWords(w + 156, 6), (std::vector<u32>{0x01230000, 0, 0, 16, 16, 0}));
  EXPECT_EQ(GetBytes(w + 180, 6), (std::vector<u8>{4, 1, 4, 0, 0, 0}));
  EXPECT_EQ(Get8(w + 186), 0xEEu);
  // Marks all 608 cells of pool 0 as in use. Creation must then return 0 and must not make a
  // second panel group, which is why the call count stays at 1.
  for (u32 i = 0; i < 608; ++i) Put8(CellOf(0, i) + 1, 1);
  EXPECT_EQ(Call(game::kGridMake, {1}, Returns::kWord).v0, 0u);
  EXPECT_EQ(stand_ins.Calls(game::kPanelGroup).size(), 1u);
}

class BuildUp : public testing::Test {
 protected:
  static constexpr u32 kW = 0x01C00000, kGroup = 0x01C01000, kLabels = 0x01C02000, kParts = 0x01C03000;
  void SetUp() override {
    Poison(kW, 256, 0);
    // Item 4 is selected through +182, and the 9 at +176 is the value later expected as the
    // argument of the colour lookup.
    PutRecord(kW, {U32(4, game::kBuildUp), U32(100, kGroup), U8(180, 4), U8(181, 1), U8(182, 4), U32(168, 16),
                   U32(172, 16), U32(176, 9)});
    Poison(kGroup, 256, 0);
    // Opens the gate that every build-up stage waits behind; with this byte at 0 and no sprite, a
    // call builds nothing.
    Put8(kGroup + 49, 1);
    // The three vectors hold different numbers so that a mix-up shows: the first label must get 5
    // to 8, the second 1 to 4, and the box the fractional values unrounded.
    PutVec(0x00436670, {1, 2, 3, 4});
    PutVec(0x00436680, {5, 6, 7, 8});
    PutVec(0x00436690, {40.7f, 30.2f, 600.9f, 200.5f});
    Poison(kLabels, 0x1000, 0);
    Poison(kParts, 0x1000, 0);
    s_.Add(game::kPictureViewMake, StandIns::Returns(kParts + 0x100));
    // The address depends on the item index in a0, so item 3 becomes kParts + 0x830 and the test
    // can check that each item landed in its own slot.
    s_.Add(game::kGridItem, [](Context& c) { c.gpr[kV0] = kParts + 0x800 + 16 * c.gpr[kA0]; });
    s_.Add(game::kColourWidget, StandIns::Returns(kParts + 0x200));
    s_.Add(game::kOverviewCreate, StandIns::Returns(kParts + 0x300));
    // Each label gets a fresh 256-byte cell with a sprite pointer at +16, because the build-up
    // writes the dim colour through that pointer at the sprite's +88.
    s_.Add(game::kLabel, [this](Context& c) {
      const u32 label = kLabels + 0x100 * labels_++;
      Put32(label + 16, label + 0x80);  // its sprite
      c.gpr[kV0] = label;
    });
    s_.Add(game::kLabelAppear);
    s_.Add(game::kValueCell, [this](Context& c) { c.gpr[kV0] = kParts + 0x400 + 0x10 * values_++; });
    // Keeps the 32 bytes a1 points at as they stand during the call, so the parameter record can
    // be checked after the build-up has returned.
    s_.Capture(game::kValueCell, {StandIns::AtRegister(kA1, 32)});
    s_.Add(game::kTextCell, StandIns::Returns(kParts + 0x500));
    s_.Capture(game::kTextCell, {StandIns::AtRegister(kA1, 24)});
    s_.Add(game::kBoxCell, StandIns::Returns(kParts + 0x600));
    s_.Capture(game::kBoxCell, {StandIns::AtRegister(lifted::kA3, 16)});
    s_.Add(game::kBoxAppear);
    s_.Add(game::kColourOf, StandIns::Returns(0xABCDEF));
    s_.Add(game::kRectCell, StandIns::Returns(kParts + 0x700));
    s_.Capture(game::kRectCell, {StandIns::AtRegister(kA1, 48)});
    s_.Add(game::kPictureWidget, StandIns::Returns(kParts + 0x900));
    s_.Add(game::kLook);
  }
  Rows rows_{game::kBuildUp};
  StandIns s_;
  // Count the cells handed out so far, which gives each label and value cell its own address. The
  // dim test sets them back to 0 so that the second label is again at kLabels + 0x100.
  int labels_ = 0, values_ = 0;
};

TEST_F(BuildUp, BuildsOneStageACallAndHandsOverWhenTheFirstLabelIsShown) {
  // The first call makes two things, the picture view and item 0. The fifteen calls after it add
  // one item each, which makes sixteen items after sixteen calls.
  Call(game::kBuildUp, {kW});
  ASSERT_TRUE(CallsAre(s_, {game::kPictureViewMake, game::kGridItem}));
  const RecordedCall& view = s_.Calls(game::kPictureViewMake)[0];
  EXPECT_EQ(view.Arg(0), kW + 16);
  EXPECT_EQ(view.Arg(1), kW + 168);
  EXPECT_EQ(view.Arg(2), kW + 172);
  EXPECT_EQ(view.Arg(3), 4u);
  EXPECT_EQ(view.Arg(4), 1u);
  for (int k = 2; k <= 16; ++k) Call(game::kBuildUp, {kW});
  const auto& items = s_.Calls(game::kGridItem);
  ASSERT_EQ(items.size(), 16u);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(items[i].Arg(0), i);
    // The second argument marks the selected item, here item 4 from +182.
    EXPECT_EQ(items[i].Arg(1), i == 4 ? 1u : 0u);
    EXPECT_EQ(Get32(kW + 32 + 4 * i), kParts + 0x800 + 16 * i);
  }
  Call(game::kBuildUp, {kW});  // 17: the two sub-widgets
  EXPECT_EQ(s_.Calls(game::kColourWidget)[0].Arg(0), kGroup);
  EXPECT_EQ(s_.Calls(game::kColourWidget)[0].Arg(1), kW + 176);
  EXPECT_EQ(s_.Calls(game::kColourWidget)[0].Arg(2), kW + 160);
  EXPECT_EQ(s_.Calls(game::kOverviewCreate)[0].Arg(0), kParts + 0x100);
  EXPECT_EQ(s_.Calls(game::kOverviewCreate)[0].Arg(1), kW + 16);
  EXPECT_EQ(Get32(kW + 112), kParts + 0x300);
  // Remembers how long the call record is, so that the calls of the next stage can be cut out and
  // compared in exact order.
  const size_t before_labels = s_.Order().size();
  Call(game::kBuildUp, {kW});  // 18: labels, text and value cells, frame sprite, colour rectangle
  const std::vector<u32> stage4(s_.Order().begin() + static_cast<long>(before_labels), s_.Order().end());
  EXPECT_EQ(stage4, (std::vector<u32>{game::kLabel, game::kLabelAppear, game::kValueCell, game::kLabel,
                                      game::kLabelAppear, game::kTextCell, game::kValueCell, game::kValueCell,
                                      game::kBoxCell, game::kBoxAppear, game::kColourOf, game::kRectCell}));
  const auto& labels = s_.Calls(game::kLabel);
  EXPECT_EQ(labels[0].Arg(5), 0x00426188u);
  EXPECT_EQ(labels[1].Arg(5), 0x004261A8u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(labels[i].Arg(0), 0u);
    EXPECT_EQ(labels[i].Arg(2), 1u);
    EXPECT_EQ(labels[i].Arg(3), 8u);
    EXPECT_EQ(labels[i].Arg(4), 10u);
    EXPECT_EQ(labels[i].Arg(6), 1u);
    EXPECT_EQ(labels[i].Arg(7), 0u);
    // The vector must lie on a 16-byte boundary, so the address itself is checked as well as its
    // contents.
    EXPECT_EQ(labels[i].Arg(1) % 16, 0u);
  }
  EXPECT_EQ(GetVec(static_cast<u32>(labels[0].Arg(1))), (std::vector<float>{5, 6, 7, 8}));
  EXPECT_EQ(GetVec(static_cast<u32>(labels[1].Arg(1))), (std::vector<float>{1, 2, 3, 4}));
  const auto& values = s_.Calls(game::kValueCell);
  const std::vector<u32> xs = {604, 484, 508}, shown = {4, 1, 1};
  for (int i = 0; i < 3; ++i) {
    const std::vector<u32> words = WordsOf(values[i].windows[0]);
    // Two halfwords share the first word, x low and y high: 604 and 357 pack into 0x0165025C.
    EXPECT_EQ(words[0], xs[i] | 357u << 16) << i;
    EXPECT_EQ(words[1], shown[i]);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[3], 1u);
    EXPECT_EQ(words[4], 210u);
    EXPECT_EQ(words[5], 0u);
    EXPECT_EQ(words[6], 0xF5240u);
    EXPECT_EQ(values[i].windows[0][28], 0u);
    EXPECT_EQ(values[i].windows[0][30], 0u);
    EXPECT_EQ(values[i].Arg(0), 1u);
  }
  const std::vector<u32> text = WordsOf(s_.Calls(game::kTextCell)[0].windows[0]);
  EXPECT_EQ(text[0], 496u | 362u << 16);
  EXPECT_EQ(text[1], 0x004261ADu);
  EXPECT_EQ(text[2], 210u);
  EXPECT_EQ(text[3], 0u);
  EXPECT_EQ(text[4], 0xF5240u);
  EXPECT_EQ(s_.Calls(game::kTextCell)[0].windows[0][20], 1u);
  EXPECT_EQ(s_.Calls(game::kTextCell)[0].windows[0][22], 0u);
  const RecordedCall& sprite = s_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(WordsOf(sprite.windows[0]), (std::vector<u32>{Bits(40.7f), Bits(30.2f), Bits(600.9f), Bits(200.5f)}));
  EXPECT_EQ(sprite.Arg(0), 0u);
  EXPECT_EQ(sprite.Arg(1), 0u);
  EXPECT_EQ(sprite.Arg(2), 3u);
  EXPECT_EQ(sprite.Arg(4), 0x026377u);
  EXPECT_EQ(sprite.Arg(5), 0xF4640u);
  EXPECT_EQ(sprite.Arg(6), 0u);
  EXPECT_EQ(s_.Calls(game::kBoxAppear)[0].Arg(0), kParts + 0x600);
  EXPECT_EQ(s_.Calls(game::kColourOf)[0].Arg(0), 9u);
  const std::vector<u32> rect = WordsOf(s_.Calls(game::kRectCell)[0].windows[0]);
  EXPECT_EQ(std::vector<u32>(rect.begin(), rect.begin() + 7),
            (std::vector<u32>{720, 544, 9536, 3120, 0, 16, 0xABCDEF}));
  EXPECT_EQ(rect[8], 0xF5240u);
  EXPECT_EQ(s_.Calls(game::kRectCell)[0].Arg(0), 5u);
  EXPECT_EQ(s_.Calls(game::kRectCell)[0].Arg(1) % 16, 0u);
  EXPECT_EQ(Get32(kLabels + 0x100 + 0x80 + 88), 0u);  // not dim: no colour
  const u32 t = kParts + 0x700;
  Put32(t + 36, 16);
  Call(game::kBuildUp, {kW});  // 19: the picture widget
  EXPECT_EQ(Get32(kW + 104), kParts + 0x900);
  EXPECT_EQ(Get32(t + 36), 16u);
  Call(game::kBuildUp, {kW});
  Call(game::kBuildUp, {kW});
  EXPECT_EQ(Get32(t + 36), 48u);
  EXPECT_EQ(Get32(kW + 4), game::kBuildUp);
  Put8(kLabels + 26, 1);  // the first label reports itself shown
  Call(game::kBuildUp, {kW});
  // An ordinary step would have given 64. Reaching 128 at once shows that the handover sets the
  // final alpha instead of waiting for the fade.
  EXPECT_EQ(Get32(t + 36), 128u);
  EXPECT_EQ(Get8(kW + 185), 1u);
  EXPECT_EQ(Get32(kW + 4), game::kInteractive);
  EXPECT_EQ(s_.Calls(game::kLook)[0].Arg(0), kW);
}

// The build-up goes on when the group's +49 is 1, whatever the sprite says, or when the group has
// a sprite at +44 whose +112 is 0 or 1. A null sprite, a sprite state of 2 or 3, or no group at
// all holds it back.
TEST_F(BuildUp, TheGateFollowsThePanelGroupAndItsSprite) {
  const u32 sprite = 0x01C04000;
  struct Case {
    i8 group_state;
    u32 sprite_word;
    u8 sprite_state;
    bool goes_on;
  };
  // The last case pairs group state 5 with sprite state 0xFF: neither may pass, so the group test
  // is not merely nonzero and the sprite byte is not taken as a small signed number.
  for (const Case& k : {Case{0, sprite, 2, false}, Case{0, sprite, 3, false}, Case{0, 0, 0, false},
                        Case{1, sprite, 3, true}, Case{0, sprite, 0, true}, Case{0, sprite, 1, true},
                        Case{5, sprite, 0xFF, false}}) {
    SCOPED_TRACE(testing::Message() << int(k.group_state) << " " << int(k.sprite_state));
    // Empties the slots of the picture view and item 0, so every case has the same first stage due
    // and a silent call can only mean a closed gate.
    Put32(kW + 116, 0);
    Put32(kW + 32, 0);
    Put8(kGroup + 49, static_cast<u8>(k.group_state));
    Put32(kGroup + 44, k.sprite_word);
    Put8(sprite + 112, k.sprite_state);
    const size_t calls = s_.Order().size();
    Call(game::kBuildUp, {kW});
    EXPECT_EQ(s_.Order().size() > calls, k.goes_on);
  }
  Put32(kW + 100, 0);
  const size_t calls = s_.Order().size();
  Call(game::kBuildUp, {kW});
  EXPECT_EQ(s_.Order().size(), calls);
}

// Compares the bytes at +180 (a) and +181 (b). With b at 1 the label is plain for a = 4 but dim
// for a = 2 and a = -1; with a at 2 it turns plain again once b is 2. Dim means width 144 instead
// of 210, and a colour on the second label's sprite.
TEST_F(BuildUp, TheDimRuleNarrowsAndColoursTheSecondLabel) {
  struct Case {
    i8 a, b;
    bool dim;
  };
  for (const Case& k : {Case{4, 1, false}, Case{2, 1, true}, Case{5, 0, true}, Case{2, 2, false}, Case{-1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << int(k.a) << " " << int(k.b));
    // Filling the earlier slots makes the build-up pass over their stages and go straight to the
    // labels. Slot 100 is spared because the gate reads through the real panel group.
    for (u32 slot = 32; slot <= 116; slot += 4)
      if (slot != 100) Put32(kW + slot, 0x01C05000);
    // An empty +136 makes the label stage due again after the previous case has filled it.
    Put32(kW + 136, 0);
    Put8(kW + 180, static_cast<u8>(k.a));
    Put8(kW + 181, static_cast<u8>(k.b));
    labels_ = 0;
    values_ = 0;
    Poison(kLabels, 0x1000, 0);
    // The recorded calls pile up over the cases, so these counts serve as the index of the first
    // call made by this case.
    const size_t texts = s_.Calls(game::kTextCell).size(), values = s_.Calls(game::kValueCell).size();
    Call(game::kBuildUp, {kW});
    const u32 width = k.dim ? 144 : 210;
    EXPECT_EQ(WordsOf(s_.Calls(game::kTextCell)[texts].windows[0])[2], width);
    EXPECT_EQ(WordsOf(s_.Calls(game::kValueCell)[values + 1].windows[0])[4], width);
    EXPECT_EQ(WordsOf(s_.Calls(game::kValueCell)[values + 2].windows[0])[4], width);
    // The first value cell keeps the full width even when the other two and the text narrow.
    EXPECT_EQ(WordsOf(s_.Calls(game::kValueCell)[values].windows[0])[4], 210u);
    EXPECT_EQ(WordsOf(s_.Calls(game::kValueCell)[values + 1].windows[0])[1], static_cast<u32>(static_cast<i32>(k.b)));
    EXPECT_EQ(Get32(kLabels + 0x100 + 0x80 + 88), k.dim ? 0x023B45u : 0u);
  }
}

TEST(GridWidget, ReturnToBuildUpMovesTheItemBackUnlessFifteenOrNegative) {
  Rows rows({game::kGridReturn});
  // Item 3 and item 0 are aimed, while 15 and -1 are not, though all four still go back to
  // build-up at phase 0.
  for (const i32 n : {3, 15, -1, 0}) {
    SCOPED_TRACE(n);
    Page page;
    StandIns s;
    s.Add(game::kItemAim);
    Call(game::kGridReturn, {Page::kW, Arg32(static_cast<u32>(n))});
    EXPECT_EQ(Get8(Page::kW + 185), 0u);
    EXPECT_EQ(Get32(Page::kW + 4), game::kBuildUp);
    if (n >= 0 && n != 15) {
      ASSERT_EQ(s.Calls(game::kItemAim).size(), 1u);
      EXPECT_EQ(s.Calls(game::kItemAim)[0].Arg(0), Page::Item(static_cast<u32>(n)));
      // The return passes 1 here, where the collapse passes 0 for the item it keeps.
      EXPECT_EQ(s.Calls(game::kItemAim)[0].Arg(1), 1u);
    } else {
      EXPECT_TRUE(s.Calls(game::kItemAim).empty());
    }
  }
}

// ---- the interactive step ----

// The selected item after one phase-1 call with the given pad bytes and wheel value.
struct NavCase {
  i8 from;
  // Pairs of pad byte number and counter value. Bytes 0 to 3 move up, down, left and right.
  std::vector<std::pair<u32, u8>> pad;
  i16 wheel;
  i8 to;
  // Counts the moves made, not the net change: item 0 with wheel -20 stays at 0 yet sounds once,
  // and up plus left sounds twice.
  size_t sounds;
};

// The items form rows of four, so up from 1 wraps to 13 and left from 4 wraps to 7. Up beats down
// and left beats right. The wheel is subtracted: 1 with wheel 3 gives -2, which becomes 15, and 0
// with -20 gives 20, which becomes 0. A held button moves at counts 1, 24, 30 and 252 but not at
// 2, 23, 27 or 254.
TEST(GridInteractive, NavigationWrapsWithinRowsColumnsAndTheWheelWrapsToTheOtherEnd) {
  Rows rows({game::kInteractive});
  // clang-format off
  const std::vector<NavCase> cases = {
      {1, {{0, 1}}, 0, 13, 1},  {13, {{1, 1}}, 0, 1, 1},  {4, {{2, 1}}, 0, 7, 1},
      {7, {{3, 1}}, 0, 4, 1},   {0, {{0, 1}}, 0, 12, 1},  {0, {{0, 1}, {2, 1}, {5, 1}}, 0, 15, 2},
      {5, {{0, 1}, {1, 1}}, 0, 1, 1}, {5, {{2, 1}, {3, 1}}, 0, 4, 1}, {1, {}, 3, 15, 1},
      {0, {}, -20, 0, 1},       {6, {}, 2, 4, 1},         {5, {{0, 24}}, 0, 1, 1},
      {5, {{0, 30}}, 0, 1, 1},  {5, {{0, 2}}, 0, 5, 0},   {5, {{0, 23}}, 0, 5, 0},
      {5, {{0, 27}}, 0, 5, 0},  {5, {{1, 252}}, 0, 9, 1}, {5, {{1, 254}}, 0, 5, 0}, {2, {{0, 1}}, 1, 13, 2},
  };
  // clang-format on
  for (const NavCase& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.from) << " wheel " << k.wheel);
    Page page;
    StandIns s;
    AddPageStandIns(s);
    Put8(Page::kW + 182, static_cast<u8>(k.from));
    // The selected item carries its own mark at +41, which Page leaves clear. It is set here so
    // that the test can see the step take it away again.
    Put8(Page::Item(static_cast<u32>(k.from)) + 41, 1);
    for (const auto& [b, v] : k.pad) Put8(game::kUp + b, v);
    Put16(kPointer + 0x4C, static_cast<u16>(k.wheel));
    Call(game::kInteractive, {Page::kW});
    EXPECT_EQ(static_cast<i8>(Get8(Page::kW + 182)), k.to);
    EXPECT_EQ(s.Calls(game::kSound).size(), k.sounds);
    for (const RecordedCall& call : s.Calls(game::kSound)) {
      EXPECT_EQ(call.Arg(0), 1001u);
      EXPECT_EQ(call.Arg(1), 127u);
    }
    // One case also presses button 5, which alone would open the selector; a move in the same call
    // must suppress it.
    EXPECT_TRUE(s.Calls(game::kScreenSelector).empty());
    if (k.to != k.from) {
      EXPECT_EQ(Get8(Page::Item(static_cast<u32>(k.from)) + 41), 0u);
      EXPECT_EQ(Get8(Page::Item(static_cast<u32>(k.to)) + 41), 1u);
      ASSERT_EQ(s.Calls(game::kLabelText).size(), 1u);
      EXPECT_EQ(s.Calls(game::kLabelText)[0].Arg(0), Page::Cell(104));
      EXPECT_EQ(s.Calls(game::kLabelText)[0].Arg(1), static_cast<u32>(k.to));
      EXPECT_EQ(s.Calls(game::kLabelText)[0].Arg(2), 0u);
    } else {
      EXPECT_TRUE(s.Calls(game::kLabelText).empty());
    }
  }
}

TEST(GridInteractive, ColourRefreshRunsFirstAndInputWaitsForTheGroupAndTheFrame) {
  Rows rows({game::kInteractive});
  {
    Page page;
    StandIns s;
    AddPageStandIns(s);
    Put32(Page::kW + 176, 77);
    // A group that is not ready blocks the input, yet the colour must still be refreshed and the
    // byte at +184 cleared, since both come before the wait.
    Put8(Page::Cell(100) + 49, 0);
    Put8(game::kUp + 0, 1);
    Put8(Page::kW + 184, 1);
    Call(game::kInteractive, {Page::kW});
    EXPECT_EQ(Get32(Page::Cell(148) + 40), 0x123456u);
    EXPECT_EQ(s.Calls(game::kColourOf)[0].Arg(0), 77u);
    EXPECT_EQ(Get8(Page::kW + 182), 4u);
    EXPECT_EQ(Get8(Page::kW + 184), 0u);
    EXPECT_TRUE(s.Calls(game::kSound).empty());
  }
  {
    Page page;
    StandIns s;
    AddPageStandIns(s);
    // Without a grid frame the step makes one and takes no input in that call, so the selection
    // stays at 4.
    Put32(Page::kW + 96, 0);
    Put8(game::kUp + 0, 1);
    Call(game::kInteractive, {Page::kW});
    EXPECT_EQ(Get32(Page::kW + 96), 0x01C30000u);
    const RecordedCall& f = s.Calls(game::kPopUp)[0];
    EXPECT_EQ(std::vector<u64>({f.Arg(0), f.Arg(1), f.Arg(2), f.Arg(3), f.Arg(4)}),
              (std::vector<u64>{16, 56, 312, 152, 0}));
    EXPECT_EQ(Get8(Page::kW + 182), 4u);
    // A frame that exists but is not yet shown still holds the input back, and it must not be made
    // a second time.
    Put8(0x01C30000 + 59, 0);
    Call(game::kInteractive, {Page::kW});
    EXPECT_EQ(Get8(Page::kW + 182), 4u);
    EXPECT_EQ(s.Calls(game::kPopUp).size(), 1u);
  }
}

// Button 6 claims the step even when the count at +160 is 0: with 6, 8 and 7 pressed nothing is
// called, because the later actions are no longer looked at. Likewise 5 beats 7.
TEST(GridInteractive, ActionsTakeTheFirstThatApplies) {
  Rows rows({game::kInteractive});
  struct Case {
    std::vector<u32> pad;
    std::vector<u32> pointer;  // counters +0x50.. set to 1
    u32 count;
    std::vector<u32> calls;
    u8 phase;
  };
  const std::vector<Case> cases = {
      {{5}, {}, 0, {game::kScreenSelector}, 1},
      {{}, {0}, 0, {game::kScreenSelector}, 1},
      {{6}, {}, 3, {game::kRunRotation, game::kSound}, 1},
      {{6, 8, 7}, {}, 0, {}, 1},
      {{8}, {}, 0, {game::kSound, game::kGridStart, game::kLabelText}, 7},
      {{11}, {}, 0, {game::kSound, game::kGridStart, game::kLabelText}, 7},
      {{}, {2}, 0, {game::kSound, game::kGridStart, game::kLabelText}, 7},
      {{7}, {}, 0, {game::kSound, game::kSubScreen2}, 7},
      {{}, {1}, 0, {game::kSound, game::kSubScreen2}, 7},
      {{5, 7}, {}, 0, {game::kScreenSelector}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.calls.size() << " " << int(k.phase));
    Page page;
    StandIns s;
    AddPageStandIns(s);
    for (u32 b : k.pad) Put8(game::kUp + b, 1);
    for (u32 b : k.pointer) Put8(kPointer + 0x50 + b, 1);
    Put32(Page::kW + 160, k.count);
    Call(game::kInteractive, {Page::kW});
    // The first recorded call is the colour lookup, which runs on every step, so it is dropped
    // before the comparison.
    std::vector<u32> order(s.Order().begin() + 1, s.Order().end());  // after the colour refresh
    EXPECT_EQ(order, k.calls);
    EXPECT_EQ(Get8(Page::kW + 185), k.phase);
    if (!s.Calls(game::kGridStart).empty()) {
      const RecordedCall& t = s.Calls(game::kGridStart)[0];
      EXPECT_EQ(std::vector<u64>({t.Arg(0), t.Arg(1), t.Arg(2), t.Arg(3), t.Arg(4)}),
                (std::vector<u64>{Page::Cell(108), 16, 0, 0, 1}));
      // The label text gets 17, a number beyond the items 0 to 15.
      EXPECT_EQ(s.Calls(game::kLabelText)[0].Arg(1), 17u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 1006u);
    }
    if (!s.Calls(game::kSubScreen2).empty()) {
      const RecordedCall& t = s.Calls(game::kSubScreen2)[0];
      // The sub-screen receives the addresses of +160 and +164 but the contents of +156.
      EXPECT_EQ(std::vector<u64>({t.Arg(0), t.Arg(1), t.Arg(2), t.Arg(3), t.Arg(4)}),
                (std::vector<u64>{Page::Cell(100), Page::Cell(104), Page::kW + 160, Page::kW + 164, 0x01230000}));
      EXPECT_EQ(Get32(Page::kW + 152), 0x01C31000u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 1017u);
    }
    if (!s.Calls(game::kScreenSelector).empty()) {
      EXPECT_EQ(s.Calls(game::kScreenSelector)[0].Arg(0), Page::kW);
    }
  }
}

TEST(GridInteractive, TheExitByteClosesEveryPartEvenBeforeTheGroupIsReady) {
  Rows rows({game::kInteractive});
  Page page;
  StandIns s;
  AddPageStandIns(s);
  Put8(Page::kW + 183, 1);
  Put8(Page::Cell(100) + 49, 0);
  Put8(Page::kW + 184, 1);
  Put8(game::kUp + 0, 1);
  Call(game::kInteractive, {Page::kW});
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get8(Page::Item(i) + 42), 1u) << i;
  // Pairs of widget slot and close-request byte. The byte's offset differs from one kind of part
  // to another, so a change to a part's layout has to be followed here.
  const std::vector<std::pair<u32, u32>> requests = {{96, 58},  {112, 88}, {116, 153}, {108, 80}, {100, 48}, {136, 24},
                                                     {140, 45}, {120, 24}, {124, 37},  {128, 45}, {132, 45}, {104, 36}};
  for (const auto& [slot, byte] : requests) EXPECT_EQ(Get8(Page::Cell(slot) + byte), 1u) << slot;
  // The request leaves the frame's pointer in place, unlike the collapse, which asks the frame to
  // close and also clears the slot.
  EXPECT_EQ(Get32(Page::kW + 96), Page::Cell(96));
  EXPECT_EQ(s.Calls(game::kTimedClose)[0].Arg(0), Page::Cell(144));
  EXPECT_EQ(Get8(Page::kW + 185), 2u);
  EXPECT_EQ(Get32(Page::kW + 4), game::kGridWidgetClosing);
  EXPECT_EQ(Get8(Page::kW + 184), 0u);
  EXPECT_EQ(Get8(Page::kW + 182), 4u);
  EXPECT_TRUE(s.Calls(game::kLabelText).empty());
}

// ---- the sub-screen phase ----

class SubScreenPhase : public testing::Test {
 protected:
  static constexpr u32 kScreen = 0x01C32000;
  void SetUp() override {
    AddPageStandIns(s_);
    Put8(Page::kW + 185, 7);
    Poison(kScreen, 256, 0);
    Put32(Page::kW + 152, kScreen);
    // State 7 marks the sub-widget as ready; with any unready state, such as 1, the step without a
    // screen stays in phase 7.
    Put8(Page::Cell(108) + 83, 7);
  }
  Rows rows_{game::kInteractive, game::kGridReturn};
  Page page_;
  StandIns s_;
};

TEST_F(SubScreenPhase, AFinishedScreenIsReleasedAndItsResultChoosesTheWayBack) {
  struct Case {
    // The low half is the code and the high half the value: 0x30064 is code 100 with value 3,
    // which sets the exit byte. Code 5 returns to the grid, while codes 15, 8 and 0 go back to
    // build-up, and only 15 of these cases leaves the picture view active.
    u32 result;  // code | value << 16
    u8 exit, phase, active;
    u32 step;
  };
  for (const Case& k :
       {Case{0x30064, 1, 1, 0, game::kInteractive}, Case{15, 0, 0, 1, game::kBuildUp},
        Case{5, 0, 1, 0, game::kInteractive}, Case{8, 0, 0, 0, game::kBuildUp}, Case{0, 0, 0, 0, game::kBuildUp}}) {
    SCOPED_TRACE(k.result);
    Put32(Page::kW + 152, kScreen);
    // Sets the finished byte at +37 and clears the release byte at +2, which the previous case
    // left at 1.
    PutRecord(kScreen, {U8(2, 0), U8(37, 1), U32(32, k.result)});
    PutRecord(Page::kW, {U8(183, 0), U8(185, 7), U32(4, game::kInteractive)});
    Put8(Page::Cell(116) + 154, 1);
    Call(game::kInteractive, {Page::kW});
    EXPECT_EQ(Get8(Page::kW + 183), k.exit);
    EXPECT_EQ(Get8(kScreen + 2), 1u);
    EXPECT_EQ(Get32(Page::kW + 152), 0u);
    EXPECT_EQ(Get8(Page::kW + 185), k.phase);
    EXPECT_EQ(Get32(Page::kW + 4), k.step);
    EXPECT_EQ(Get8(Page::Cell(116) + 154), k.active);
    EXPECT_EQ(Get8(Page::Cell(96) + 58), 1u);  // the grid frame asked to close
    EXPECT_EQ(Get32(Page::kW + 96), 0u);
    // The step dropped the frame's pointer, so it is put back for the next case to have a frame to
    // close.
    Put32(Page::kW + 96, Page::Cell(96));
  }
  EXPECT_EQ(s_.Calls(game::kLabelText)[0].Arg(1), 4u);
}

TEST_F(SubScreenPhase, ARunningScreenGetsListStepsSubWidgetRequestsAndColourPicks) {
  // Result code 0 with value 9, plus the request bytes at +39 and +40. The sub-widget start must
  // then get 0, 9 and 1, whereas code 6 below gets a 0 in the last place.
  PutRecord(kScreen, {U8(36, 1), U8(39, 1), U8(40, 1), U16(32, 0), U16(34, 9)});
  Put32(Page::kW + 160, 2);
  Put8(game::kUp + 6, 1);
  Put8(game::kUp + 8, 1);
  Put8(Page::Cell(116) + 154, 1);
  Call(game::kInteractive, {Page::kW});
  ASSERT_TRUE(CallsAre(s_, {game::kColourOf, game::kRunRotation, game::kSound, game::kSound, game::kGridStart,
                            game::kLabelText}));
  const RecordedCall& t = s_.Calls(game::kGridStart)[0];
  EXPECT_EQ(std::vector<u64>({t.Arg(0), t.Arg(1), t.Arg(2), t.Arg(3), t.Arg(4)}),
            (std::vector<u64>{Page::Cell(108), 0, 9, 1, 1}));
  EXPECT_EQ(Get8(kScreen + 36), 7u);
  EXPECT_EQ(Get8(Page::Cell(116) + 154), 0u);
  // Result code 6: a1 = 6 and a3 = 0.
  PutRecord(kScreen, {U8(36, 1), U16(32, 6), U16(34, 2)});
  // Releases button 6 but leaves 8 pressed, so the sub-widget is started again without another
  // rotation.
  Put8(game::kUp + 6, 0);
  Call(game::kInteractive, {Page::kW});
  const RecordedCall& t2 = s_.Calls(game::kGridStart)[1];
  EXPECT_EQ(std::vector<u64>({t2.Arg(1), t2.Arg(2), t2.Arg(3)}), (std::vector<u64>{6, 2, 0}));
  // The colour pick: the picture byte at the cursor words +168, +172 through the view's +132, +136.
  PutRecord(kScreen, {U8(36, 1)});
  Put8(game::kUp + 8, 0);
  Put8(game::kUp + 4, 1);
  // The view holds pointers to the cursor words, not copies, so the lookup must follow them to
  // reach 10 and 20.
  Put32(Page::Cell(116) + 132, Page::kW + 168);
  Put32(Page::Cell(116) + 136, Page::kW + 172);
  s_.Add(game::kGridGet, StandIns::Returns(0x42));
  Call(game::kInteractive, {Page::kW});
  EXPECT_EQ(s_.Calls(game::kGridGet)[0].Arg(0), 10u);
  EXPECT_EQ(s_.Calls(game::kGridGet)[0].Arg(1), 20u);
  EXPECT_EQ(Get32(Page::kW + 176), 0x42u);
  // With the scroll enable set, no pick.
  Put8(Page::Cell(116) + 155, 1);
  Call(game::kInteractive, {Page::kW});
  EXPECT_EQ(s_.Calls(game::kGridGet).size(), 1u);
}

TEST_F(SubScreenPhase, TheTakeDownByteAndAZeroCountHoldEverythingBack) {
  PutRecord(kScreen, {U8(36, 1), U8(39, 1), U8(40, 1), U16(32, 3)});
  Put8(game::kUp + 6, 1);
  Put8(game::kUp + 8, 1);
  Put8(game::kUp + 4, 1);
  // With this byte set, the pressed buttons 4, 6 and 8 and both request bytes must have no effect
  // beyond the colour refresh.
  Put8(Page::kW + 184, 1);
  Call(game::kInteractive, {Page::kW});
  EXPECT_TRUE(CallsAre(s_, {game::kColourOf}));
  Put8(Page::kW + 184, 0);
  Put8(game::kUp + 8, 0);
  Put8(game::kUp + 4, 0);
  // Leaves button 6 alone with a count of 0, which shows that the rotation needs a nonzero count
  // even when the take-down byte is clear.
  Put32(Page::kW + 160, 0);
  Call(game::kInteractive, {Page::kW});
  EXPECT_TRUE(CallsAre(s_, {game::kColourOf, game::kColourOf}));
}

TEST_F(SubScreenPhase, WithoutAScreenTheReadySubWidgetReturnsToTheGrid) {
  Put32(Page::kW + 152, 0);
  Put32(Page::kW + 96, 0);
  Put8(Page::Cell(108) + 83, 1);
  Call(game::kInteractive, {Page::kW});
  EXPECT_EQ(Get8(Page::kW + 185), 7u);
  Put8(Page::Cell(108) + 83, 7);
  Call(game::kInteractive, {Page::kW});
  EXPECT_EQ(Get8(Page::kW + 185), 1u);
  // The grid frame was missing, so the return to phase 1 has to make a new one through the pop-up
  // routine.
  EXPECT_EQ(Get32(Page::kW + 96), 0x01C30000u);
  EXPECT_EQ(s_.Calls(game::kLabelText).back().Arg(1), 4u);
}

TEST_F(SubScreenPhase, ARefreshAfterTheSubWidgetsTaskStopsTheRunForResultsZeroToNine) {
  PutRecord(kScreen, {U8(36, 7), U16(32, 12)});
  // Code 12 lies outside 0 to 9, so the step only moves the screen's state from 7 back to 1. With
  // code 3 the same state must end the call with an exception.
  Call(game::kInteractive, {Page::kW});
  EXPECT_EQ(Get8(kScreen + 36), 1u);  // code 12: nothing refreshed
  PutRecord(kScreen, {U8(36, 7), U16(32, 3)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Page::kW});
  EXPECT_ANY_THROW(CallGuest(ctx, game::kInteractive));
}

// ---- collapse and closing ----

TEST(GridCollapse, KeepsTheChosenItemOrTakesThePageDown) {
  Rows rows({game::kCollapse});
  {
    Page page;
    StandIns s;
    s.Add(game::kItemAim);
    // Item 5 is the one kept: the other fifteen get their close request at +42, and it is aimed
    // instead. The panel parts stay, and +184 remains 0 to mark a plain collapse.
    EXPECT_EQ(Call(game::kCollapse, {Page::kW, 5}, Returns::kWord).v0, 1u);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get8(Page::Item(i) + 42), i == 5 ? 0u : 1u) << i;
    EXPECT_EQ(s.Calls(game::kItemAim)[0].Arg(0), Page::Item(5));
    EXPECT_EQ(s.Calls(game::kItemAim)[0].Arg(1), 0u);
    EXPECT_EQ(Get8(Page::Cell(96) + 58), 1u);
    EXPECT_EQ(Get32(Page::kW + 96), 0u);
    EXPECT_EQ(Get8(Page::kW + 185), 2u);
    EXPECT_EQ(Get32(Page::kW + 4), game::kGridWidgetClosing);
    EXPECT_EQ(Get8(Page::kW + 184), 0u);
    EXPECT_EQ(Get8(Page::Cell(144) + 113), 0u);
  }
  {
    Page page;
    StandIns s;
    s.Add(game::kItemAim);
    // An index of -1 matches no item, so all sixteen are asked to close and none is aimed. The
    // byte at +184 becomes 1, which the closing step later reads as a take-down.
    Call(game::kCollapse, {Page::kW, Arg32(0xFFFFFFFF)});
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get8(Page::Item(i) + 42), 1u) << i;
    EXPECT_TRUE(s.Calls(game::kItemAim).empty());
    const std::vector<std::pair<u32, u32>> requests = {{112, 88}, {116, 153}, {108, 80}, {136, 24}, {140, 45},
                                                       {120, 24}, {124, 37},  {128, 45}, {132, 45}, {144, 113}};
    for (const auto& [slot, byte] : requests) EXPECT_EQ(Get8(Page::Cell(slot) + byte), 1u) << slot;
    // The panel group and the picture widget get no request, because a take-down keeps them for
    // the sub-screen phase.
    EXPECT_EQ(Get8(Page::Cell(100) + 48), 0u);
    EXPECT_EQ(Get8(Page::Cell(104) + 36), 0u);
    EXPECT_EQ(Get8(Page::kW + 184), 1u);
  }
}

TEST(GridClosing, ReleasesClosedItemsAndStopsAtTheFirstStillClosing) {
  Rows rows({game::kGridWidgetClosing});
  Page page;
  // State 3 at +43 means closed. Items 0 to 2 are released, and item 3, still at 0, ends the pass.
  for (u32 i = 0; i < 3; ++i) Put8(Page::Item(i) + 43, 3);
  // Covers items 4 to 15, twelve cells of 256 bytes, to prove that nothing past the first unclosed
  // item is written.
  const MemorySnapshot before({{Page::Item(4), 12 * 256}});
  EXPECT_EQ(Call(game::kGridWidgetClosing, {Page::kW}, Returns::kWord).v0, 1u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Get8(Page::Item(i) + 2), 1u);
    EXPECT_EQ(Get32(Page::kW + 32 + 4 * i), 0u);
  }
  EXPECT_EQ(Get32(Page::kW + 32 + 12), Page::Item(3));
  EXPECT_EQ(before.Describe(), "");
  EXPECT_EQ(Get8(Page::kW + 185), 1u);
  // The selected item (4) is never waited for: with 3 and 5..15 closed the collapse ends.
  for (u32 i = 3; i < 16; ++i)
    if (i != 4) Put8(Page::Item(i) + 43, 3);
  Put32(Page::Cell(148) + 36, 60);
  Call(game::kGridWidgetClosing, {Page::kW});
  EXPECT_EQ(Get32(Page::kW + 32 + 16), Page::Item(4));
  EXPECT_EQ(Get8(Page::kW + 185), 7u);
  EXPECT_EQ(Get32(Page::kW + 4), game::kInteractive);
  EXPECT_EQ(Get32(Page::Cell(148) + 36), 60u);  // a collapse does not fade
}

TEST(GridClosing, ATakeDownFadesWaitsForTheSubWidgetsAndKeepsGroupAndPicture) {
  Rows rows({game::kGridWidgetClosing});
  Page page;
  Put8(Page::kW + 184, 1);
  // An item that is not yet closed keeps the step running, so that the fade can be watched over
  // several calls.
  Put8(Page::Item(7) + 43, 1);
  Put32(Page::Cell(148) + 36, 60);
  // The alpha falls by 25 a call from 60. The third step would go from 10 to -15 and must stop at
  // 0 instead of wrapping.
  const std::vector<u32> alphas = {35, 10, 0, 0};
  for (u32 a : alphas) {
    Call(game::kGridWidgetClosing, {Page::kW});
    EXPECT_EQ(Get32(Page::Cell(148) + 36), a);
  }
  for (u32 i = 0; i < 16; ++i) Put8(Page::Item(i) + 43, 3);
  Put8(Page::Cell(108) + 83, 3);
  // State 1 is not closed, so the step releases slot 108 but stops at 112. The plain parts from
  // 136 on must wait until all three sub-widgets are gone.
  Put8(Page::Cell(112) + 89, 1);
  Call(game::kGridWidgetClosing, {Page::kW});
  EXPECT_EQ(Get32(Page::kW + 108), 0u);
  EXPECT_EQ(Get32(Page::kW + 112), Page::Cell(112));
  EXPECT_EQ(Get32(Page::kW + 136), Page::Cell(136));
  Put8(Page::Cell(112) + 89, 3);
  Put8(Page::Cell(116) + 157, 3);
  Call(game::kGridWidgetClosing, {Page::kW});
  for (u32 slot : {112u, 116u, 136u, 140u, 120u, 124u, 128u, 132u, 144u, 148u}) {
    EXPECT_EQ(Get32(Page::kW + slot), 0u) << slot;
    EXPECT_EQ(Get8(Page::Cell(slot) + 2), 1u) << slot;
  }
  EXPECT_EQ(Get32(Page::kW + 100), Page::Cell(100));
  EXPECT_EQ(Get32(Page::kW + 104), Page::Cell(104));
  EXPECT_EQ(Get8(Page::kW + 185), 7u);
  EXPECT_EQ(Get32(Page::kW + 4), game::kInteractive);
}

TEST(GridClosing, AnExitReleasesEveryPartAndFinishes) {
  Rows rows({game::kGridWidgetClosing});
  Page page;
  Put8(Page::kW + 183, 1);
  for (u32 i = 0; i < 16; ++i) Put8(Page::Item(i) + 43, 3);
  Put32(Page::kW + 108, 0);  // a missing sub-widget does not hold the closing up
  Put8(Page::Cell(112) + 89, 3);
  Put8(Page::Cell(116) + 157, 3);
  Call(game::kGridWidgetClosing, {Page::kW});
  // An exit clears the group and the picture widget too, which a take-down would have kept.
  for (u32 slot = 100; slot <= 148; slot += 4) EXPECT_EQ(Get32(Page::kW + slot), 0u) << slot;
  EXPECT_EQ(Get8(Page::Cell(100) + 2), 1u);
  EXPECT_EQ(Get8(Page::Cell(104) + 2), 1u);
  EXPECT_EQ(Get8(Page::kW + 185), 3u);
  // A zero step word leaves the pool walk nothing to call for this widget, and phase 3 marks the
  // closing as finished.
  EXPECT_EQ(Get32(Page::kW + 4), 0u);
}

}  // namespace

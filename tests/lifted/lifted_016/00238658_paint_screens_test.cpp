// The painting grid screens frame by frame over pad sequences: the line tool, the value picker,
// the shape tool (set-up, fill choice, shape drawing) and the flood-fill screen, with the real
// overlay bitmap routines, line walker and shape drawers, and recording stand-ins for the cell,
// text, sound, panel and grid services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00238658_kit.h"

namespace zo2zori::testing {
namespace {

using namespace grid_tools;

// Every callee of another slice, recording; the grid services doing their work.
struct Screen {
  StandIns s;
  PadWalker pad;
  // value is the paint value that the tools read through kValue. Like the edit count it lies
  // inside the menu record, so both are stored after kMenu is cleared.
  explicit Screen(u32 count = 0, u32 value = 0x2A) {
    PutWorkArea();
    Poison(kCell, 256, 0);
    Poison(kItem, 256, 0);
    Poison(kMenu, 256, 0);
    Put32(kCounter, count);
    Put32(kValue, value);
    AddGridServices(s);
    for (u32 a : {game::kSound, game::kItemSlots, game::kLabelText, game::kBackUp, game::kFree, game::kFlushCache,
                  game::kLabelAppear})
      s.Add(a);
    s.Add(game::kTakeCell, StandIns::Returns(kCell));
    s.Add(game::kMakeBitmap, StandIns::Returns(kOverlay));
  }
  // Counters first, handler second: a button held in two successive frames is seen as 1 and then
  // 2, and the tools take 1 as a fresh press.
  void Frame(std::initializer_list<u32> held) {
    pad.Step(held);
    RunFrame(kCell);
  }
  // Sets the item panel's ready flag. Until then a tool stays in state 0 and ignores presses.
  void Ready() { Put8(kItem + 49, 1); }
  // Besides collecting the sound numbers, this checks that the second argument of each recorded
  // sound is 127, so a test that calls it covers that argument too.
  std::vector<u64> Sounds() const {
    std::vector<u64> out;
    for (const RecordedCall& c : s.Calls(game::kSound)) {
      EXPECT_EQ(c.Arg(1), 127u);
      out.push_back(c.Arg(0));
    }
    return out;
  }
  std::vector<std::vector<u64>> Texts() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& c : s.Calls(game::kLabelText)) out.push_back({c.Arg(0), c.Arg(1), c.Arg(2)});
    return out;
  }
  std::vector<std::vector<u64>> Slots() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& c : s.Calls(game::kItemSlots)) out.push_back(Args6(c));
    return out;
  }
};

// ---- the line tool ----

void PutLineCell() {
  // An idle line tool: state 0 waits for the panel, step 0 means no anchor, and the anchor words
  // +64 and +68 are kNone.
  PutRecord(kCell, {U32(4, game::kLineTool), U32(16, kItem), U32(20, kMessage), U32(24, kCounter), U32(28, kPending),
                    U16(32, 6), U16(34, 0), U8(36, 0), U32(52, kView), U32(56, kOverlay), U32(60, kValue),
                    U32(64, kNone), U32(68, kNone)});
}

TEST(GridLineTool, AnchorRubberBandCommitAndClose) {
  Rows rows({game::kLineTool, game::kClearBits, game::kSetBit, game::kPlotter});
  // 0x1C7 does not fit a byte. The paint routine must receive it whole, while the grid keeps the
  // low byte, 0xC7; the checks after the commit look at both.
  Screen f(0, 0x1C7);
  PutLineCell();
  f.Frame({game::kPadCross});  // the item panel not ready: nothing
  EXPECT_EQ(Get8(kCell + 36), 0u);
  f.Ready();
  f.Frame({game::kPadCross});  // ready: state 1 and text (6, 1) only
  EXPECT_EQ(Get8(kCell + 36), 1u);
  EXPECT_EQ(Get8(kView + 154), 0u);
  f.Frame({});
  MoveCursor(10, 20);
  f.Frame({game::kPadCross});  // the anchor
  EXPECT_EQ(Get16(kCell + 34), 1u);
  EXPECT_EQ(GetWords(kCell + 64, 2), (std::vector<u32>{10, 20}));
  // View byte +154 is 1 while an anchor is set and goes back to 0 when the screen closes.
  EXPECT_EQ(Get8(kView + 154), 1u);
  EXPECT_TRUE(BitmapPoints().empty());  // drawn before the press: nothing yet
  MoveCursor(13, 22);
  f.Frame({game::kPadCross});  // held: the rubber band only
  // The line from (10, 20) rises 2 rows over 3 columns: at x 11 the exact row is 20.67, at x 12 it
  // is 21.33, and both round to 21.
  const std::set<std::pair<u32, u32>> band = {{10, 20}, {11, 21}, {12, 21}, {13, 22}};
  EXPECT_EQ(BitmapPoints(), band);
  f.Frame({});
  // Taken just before the commit, so the changes it reports are the painted cells alone. The grid
  // was all zero, so a cell painted 0xC7 is bound to show as changed.
  const MemorySnapshot grid({{kBlock, kBlockBytes}});
  f.Frame({game::kPadCross});  // the commit
  std::set<std::pair<u32, u32>> painted;
  for (const MemorySnapshot::Change& c : grid.Changes()) {
    for (u32 i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(c.after[i], 0xC7);
      // Turns a changed address back into a cell: the offset from kGrid is y * 128 + x, so the
      // remainder is x and the quotient y.
      painted.insert({(c.address + i - kGrid) % 128, (c.address + i - kGrid) / 128});
    }
  }
  EXPECT_EQ(painted, band);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(GetWords(kCell + 64, 2), (std::vector<u32>{kNone, kNone}));
  ASSERT_EQ(f.s.Calls(game::kBackUp).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kBackUp)[0].Arg(0), kCounter);
  EXPECT_EQ(f.s.Calls(game::kBackUp)[0].Arg(1), kPending);
  EXPECT_EQ(f.s.Calls(game::kPaintBits)[0].Arg(0), kBits);
  EXPECT_EQ(f.s.Calls(game::kPaintBits)[0].Arg(1), 0x1C7u);
  // The backup belongs before the paint; the other way round, the undo copy would already contain
  // the new line.
  ASSERT_TRUE(CallsInclude(f.s, {game::kItemSlots, game::kBackUp, game::kPaintBits, game::kLabelText}));
  // The backup recorder leaves the edit counter alone, so the test raises it by hand. That is why
  // the closing slots call below ends in 5 and not in -1.
  Put32(kCounter, 1);
  f.Frame({game::kPadCircle, game::kPadCross});  // cancel wins; no anchor: the screen closes
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(Get8(kView + 154), 0u);
  EXPECT_EQ(Get8(kOverlay + 2), 1u);
  EXPECT_EQ(Get32(kCell + 56), 0u);
  EXPECT_EQ(Get8(kCell + 36), 1u);
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1006, 1003}));
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{kMessage, 6, 1}, {kMessage, 6, 2}, {kMessage, 6, 1}}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 1, 3, 4, 5}, {kItem, 6, 0, 3, kMinus1, 5}}));
  // The return address pins down the call site: the backup is called from 88 bytes into the line
  // tool.
  EXPECT_EQ(f.s.Calls(game::kBackUp)[0].Ra(), game::kLineTool + 88);
}

TEST(GridLineTool, CancelDropsTheAnchorAndBlockedOrHeldConfirmsDoNothing) {
  Rows rows({game::kLineTool, game::kClearBits, game::kSetBit, game::kPlotter});
  // A counter of 0xFFFFFFFF reads as -1 when signed. The closing panel must treat it like 0 and
  // put -1 in the last slot; an unsigned test for at least 1 would give 5.
  Screen f(0xFFFFFFFF);
  PutLineCell();
  PutRecord(kCell, {U8(36, 1)});
  MoveCursor(3, 4);
  // View byte +155 blocks confirms. Once it is cleared, CROSS is already at counter 2, so the
  // blocked press does not take effect late.
  Put8(kView + 155, 1);
  f.Frame({game::kPadCross});  // blocked: nothing, no sound
  EXPECT_TRUE(f.s.Calls(game::kSound).empty());
  Put8(kView + 155, 0);
  f.Frame({game::kPadCross});  // held: counter 2
  EXPECT_TRUE(f.s.Calls(game::kSound).empty());
  f.Frame({});
  Put8(kAux + 80, 1);  // the second confirm source
  f.Frame({});
  Put8(kAux + 80, 0);
  EXPECT_EQ(Get16(kCell + 34), 1u);
  // This cancel source has no press counter, so leaving it at 1 counts as a new cancel in each
  // frame: the first drops the anchor, the second closes the screen.
  Put8(kAux + 81, 1);  // the second cancel source: drops the anchor, stays open
  f.Frame({});
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(GetWords(kCell + 64, 2), (std::vector<u32>{kNone, kNone}));
  EXPECT_EQ(Get8(kCell + 37), 0u);
  f.Frame({});  // a second cancel closes, the counter negative: the fifth slot -1
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1003, 1003}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, kMinus1}}));
  // A state other than 0 and 1: nothing at all.
  PutRecord(kCell, {U8(36, 2), U8(37, 0)});
  Put8(kAux + 81, 0);
  // CIRCLE is a fresh press in the next frame, yet cell, view and bitmap must stay the same: state
  // 2 does not even clear the overlay.
  const MemorySnapshot all({{kCell, 256}, {kView, 256}, {kBits, 2048}});
  f.Frame({game::kPadCircle});
  EXPECT_EQ(all.Describe(), "");
}

// ---- the value picker ----

TEST(GridValuePicker, SetUpFillsTheCellAndBlanksThePanel) {
  Rows rows({game::kPickerSetUp});
  Screen f;
  Poison(kCell, 256, 0xEE);
  const MemorySnapshot cell({{kCell, 256}});
  const CallResult r = Call(game::kPickerSetUp, {kItem, kMessage, kCounter, kPending, kView, kValue}, Returns::kWord);
  EXPECT_EQ(r.v0, kCell);
  EXPECT_EQ(Get8(kCell), 0u);
  EXPECT_EQ(Get32(kCell + 4), game::kValuePicker);
  EXPECT_EQ(GetWords(kCell + 16, 4), (std::vector<u32>{kItem, kMessage, kCounter, kPending}));
  EXPECT_EQ(Get16(kCell + 32), 11u);
  EXPECT_EQ(Get16(kCell + 34), 0xFFFFu);
  EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>(5, 0)));
  EXPECT_EQ(GetWords(kCell + 52, 2), (std::vector<u32>{kView, kValue}));
  // The ranges list what the set-up may write: the first byte, the handler word, bytes +16 to +40
  // and the two words at +52. Bytes elsewhere in the cell must still be 0xEE.
  EXPECT_EQ(cell.ChangesOutside({{kCell, 1}, {kCell + 4, 4}, {kCell + 16, 25}, {kCell + 52, 8}}), "");
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, kMinus1, 0, 3, kMinus1, kMinus1}}));
  EXPECT_EQ(f.s.Calls(game::kTakeCell)[0].Arg(0), 0u);
  EXPECT_EQ(f.s.Calls(game::kItemSlots)[0].Ra(), game::kPickerSetUp + 24);
}

TEST(GridValuePicker, PoolZeroFull) {
  Rows rows({game::kPickerSetUp});
  Screen f;
  f.s.Add(game::kTakeCell, StandIns::Returns(0));
  // With no cell to be had, the set-up must return 0 before it writes anything or touches the
  // panel.
  const MemorySnapshot all({{kCell, 256}, {kItem, 256}});
  EXPECT_EQ(Call(game::kPickerSetUp, {kItem, kMessage, kCounter, kPending, kView, kValue}, Returns::kWord).v0, 0u);
  EXPECT_EQ(all.Describe(), "");
  EXPECT_TRUE(CallsAre(f.s, {game::kTakeCell}));
}

TEST(GridValuePicker, ConfirmsCopyTheGridByteAndCancelCloses) {
  Rows rows({game::kValuePicker});
  Screen f(3);
  PutRecord(kCell, {U32(4, game::kValuePicker), U32(16, kItem), U32(20, kMessage), U32(24, kCounter), U16(32, 11),
                    U16(34, 0xFFFF), U32(52, kView), U32(56, kValue)});
  // 200 is above 127, so loading it as a signed byte would put 0xFFFFFFC8 into the value word; the
  // pick must give 200.
  Put8(Cell(7, 9), 200);
  Put8(Cell(100, 1), 17);
  MoveCursor(7, 9);
  f.Frame({game::kPadCross});  // waiting: ignored
  EXPECT_EQ(Get32(kValue), 0x2Au);
  f.Ready();
  f.Frame({});
  f.Frame({game::kPadCross});
  EXPECT_EQ(Get32(kValue), 200u);  // no sign extension
  MoveCursor(100, 1);
  f.Frame({game::kPadCross});  // held: once only
  EXPECT_EQ(Get32(kValue), 200u);
  f.Frame({});
  Put8(kAux + 80, 1);
  f.Frame({});
  EXPECT_EQ(Get32(kValue), 17u);
  Put8(kAux + 80, 0);
  // Changes the byte under the cursor after the last pick, so a confirm that slipped through
  // beside the cancel would show as 99 in place of 17.
  Put8(Cell(100, 1), 99);
  f.Frame({game::kPadCross, game::kPadCircle});  // both: the screen closes, the value stays
  EXPECT_EQ(Get32(kValue), 17u);
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(Get8(kView + 154), 0u);
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1006, 1003}));
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{kMessage, 11, 0}}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, 5}}));
  EXPECT_EQ(f.s.Calls(game::kGridGet)[0].Ra(), game::kValuePicker + 48);
}

// ---- the shape tool ----

TEST(GridShapeTool, SetUpMakesTheOverlayByTheView) {
  for (const u32 flag : {0u, 1u, 7u}) {
    SCOPED_TRACE(flag);
    Rows rows({game::kShapeSetUp});
    Screen f(flag);  // edit counter 0, 1, 7
    Poison(kCell, 256, 0xEE);
    // The position floats are cut toward zero: 100.9 gives 100 and -3.5 gives -3, which the check
    // below writes as the 64-bit value kMinus1 - 2.
    PutRecord(kView, {F32(16, 100.9f), F32(20, -3.5f), U32(112, kMenu + 64), U32(128, 0xABC)});
    PutRecord(kMenu + 64, {U32(36, 2), U32(40, 3), U32(44, 8)});
    // The eighth argument picks the variant: 0 gives 8, the rectangle, and other values give 9,
    // the ellipse. The edit counter holds the same number here, and it decides the last slot of
    // the panel call.
    const CallResult r = Call(game::kShapeSetUp, {kItem, kMessage, kCounter, kPending, kView, kValue, 0x01119000, flag},
                              Returns::kWord);
    EXPECT_EQ(r.v0, kCell);
    EXPECT_EQ(Get32(kCell + 4), game::kShapeChoice);
    EXPECT_EQ(Get16(kCell + 32), flag == 0 ? 8u : 9u);
    EXPECT_EQ(Get16(kCell + 34), 0u);
    EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>{0, 0, 0, 1, 1}));
    // Word +88 is compared with itself and so always matches; its first byte, the fill choice, is
    // checked by the next line.
    EXPECT_EQ(GetWords(kCell + 52, 10),
              (std::vector<u32>{kView, kOverlay, 0x01119000, 0, 0, 0, kValue, kNone, kNone, Get32(kCell + 88)}));
    EXPECT_EQ(Get8(kCell + 88), 0u);
    const RecordedCall& m = f.s.Calls(game::kMakeBitmap)[0];
    EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3), m.Arg(4), m.Arg(5), m.Arg(6), m.Arg(7)}),
              (std::vector<u64>{5, kBits, 0xABC, 100, kMinus1 - 2, 128, 128, 16}));
    EXPECT_EQ(m.Word(0), 24u);  // the ninth argument: 3 x 8
    EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, flag == 0 ? kMinus1 : 5}}));
    EXPECT_TRUE(CallsAre(f.s, {game::kTakeCell, game::kMakeBitmap, game::kItemSlots}));
  }
}

// Records for the kind widget, the two labels and the pop-up panel, 0x100 bytes apart, so the
// 0x400 bytes that ShapeScreen clears from kKind cover them.
constexpr u32 kKind = 0x01119000, kLabel0 = 0x01119100, kLabel1 = 0x01119200, kPanelCell = 0x01119300;

// Adds what the fill choice needs to the common bench: two labels handed out in call order, a
// panel, and a cell waiting in the choice handler with no anchor.
struct ShapeScreen : Screen {
  explicit ShapeScreen(u32 variant, u32 count = 0) : Screen(count, 0x33) {
    s.Add(game::kLabel, StandIns::Script({StandIns::Returns(kLabel0), StandIns::Returns(kLabel1)}));
    s.Add(game::kPopUp, StandIns::Returns(kPanelCell));
    Poison(kKind, 0x400, 0);
    PutRecord(kCell, {U32(4, game::kShapeChoice), U32(16, kItem), U32(20, kMessage), U32(24, kCounter),
                      U32(28, kPending), U16(32, static_cast<u16>(variant)), U32(52, kView), U32(56, kOverlay),
                      U32(60, kKind), U32(76, kValue), U32(80, kNone), U32(84, kNone)});
    // Numbering the bytes 1 to 32 makes the two 16-byte placements differ, so a copy from the
    // wrong offset is noticed.
    PutBytes(game::kPlacements, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
  }
};

TEST(GridShapeTool, FillChoiceOpensTogglesAndTakes) {
  Rows rows({game::kShapeChoice});
  ShapeScreen f(9, 3);
  // Copies the 16 bytes behind the second argument at the time of each call. They lie in the
  // routine's own stack frame and could be overwritten by the time the test looks.
  f.s.Capture(game::kLabel, {StandIns::AtRegister(lifted::kA1, 16)});
  Put8(kKind + 43, 6);
  f.Frame({});
  EXPECT_TRUE(f.s.Order().empty());  // the kind widget still moving
  Put8(kKind + 43, 0);
  f.Frame({});  // the two labels
  ASSERT_EQ(f.s.Calls(game::kLabel).size(), 2u);
  const RecordedCall& l0 = f.s.Calls(game::kLabel)[0];
  const RecordedCall& l1 = f.s.Calls(game::kLabel)[1];
  EXPECT_EQ((std::vector<u64>{l0.Arg(0), l0.Arg(2), l0.Arg(3), l0.Arg(4), l0.Arg(5), l0.Arg(6), l0.Arg(7)}),
            (std::vector<u64>{0, 1, 8, 5, 0x4262A8, 0, 1}));
  EXPECT_EQ((std::vector<u64>{l1.Arg(5), l1.Arg(7)}), (std::vector<u64>{0x4262C8, 0}));
  EXPECT_EQ(l1.Arg(1), l0.Arg(1) + 16);
  EXPECT_EQ(l0.windows[0], GetBytes(game::kPlacements, 16));  // the placements copied into the frame
  EXPECT_EQ(l1.windows[0], GetBytes(0x00436850, 16));
  EXPECT_EQ(GetWords(kCell + 64, 2), (std::vector<u32>{kLabel0, kLabel1}));
  EXPECT_EQ(f.s.Calls(game::kLabelAppear).size(), 2u);
  f.Frame({});  // the first label still opening
  EXPECT_TRUE(f.s.Calls(game::kPopUp).empty());
  Put8(kLabel0 + 26, 1);
  f.Frame({});  // the panel and the first text
  ASSERT_EQ(f.s.Calls(game::kPopUp).size(), 1u);
  EXPECT_EQ(Args6(f.s.Calls(game::kPopUp)[0]).size(), 6u);
  EXPECT_EQ((std::vector<u64>{f.s.Calls(game::kPopUp)[0].Arg(0), f.s.Calls(game::kPopUp)[0].Arg(1),
                              f.s.Calls(game::kPopUp)[0].Arg(2), f.s.Calls(game::kPopUp)[0].Arg(3),
                              f.s.Calls(game::kPopUp)[0].Arg(4)}),
            (std::vector<u64>{16, 56, 312, 152, 0}));
  EXPECT_EQ(Get32(kCell + 72), kPanelCell);
  f.Frame({});  // the panel still opening
  EXPECT_EQ(Get8(kCell + 36), 0u);
  // The choice opens in stages, each waiting for a flag of the one before: the kind widget at
  // rest, then the labels, then the panel. Byte +59 is the panel's.
  Put8(kPanelCell + 59, 1);
  f.Frame({});
  EXPECT_EQ(Get8(kCell + 36), 1u);
  // UP held from a standstill: toggles at counts 1, 24 and 30 of 30 frames.
  for (int i = 0; i < 30; ++i) f.Frame({game::kUp});
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1001, 1001, 1001}));
  // Three toggles from 0 give 1, 0, 1. The highlight bytes at +25 of the labels follow the choice,
  // and so do the texts: 1 for choice 0, 2 for choice 1.
  EXPECT_EQ(Get8(kCell + 88), 1u);
  EXPECT_EQ(Get8(kLabel0 + 25), 0u);
  EXPECT_EQ(Get8(kLabel1 + 25), 1u);
  EXPECT_EQ(f.Texts(),
            (std::vector<std::vector<u64>>{{kMessage, 9, 1}, {kMessage, 9, 2}, {kMessage, 9, 1}, {kMessage, 9, 2}}));
  f.Frame({});
  // This source has no repeat counter, so the two frames below toggle twice and bring the choice
  // back to 1.
  Put16(kAux + 76, 0xFFFF);  // a value on the second source toggles every frame
  f.Frame({});
  f.Frame({});
  Put16(kAux + 76, 0);
  EXPECT_EQ(Get8(kCell + 88), 1u);
  f.Frame({game::kPadCross, game::kPadCircle});  // both: the choice is taken
  EXPECT_EQ(Get32(kCell + 4), game::kShapeDraw);
  // The same cell now runs the drawing handler and starts again in state 0, which waits for the
  // item panel. Byte +37 stays 0 because the screen goes on.
  EXPECT_EQ(Get8(kCell + 36), 0u);
  EXPECT_EQ(Get16(kCell + 34), 1u);
  EXPECT_EQ(Get8(kPanelCell + 58), 1u);
  EXPECT_EQ(Get32(kCell + 72), 0u);
  EXPECT_EQ(Get8(kCell + 37), 0u);
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 1, 3, 4, 5}}));
  EXPECT_EQ(f.Sounds().back(), 1002u);
}

TEST(GridShapeTool, FillChoiceLeaves) {
  Rows rows({game::kShapeChoice});
  ShapeScreen f(8, 0);
  PutRecord(kCell, {U8(36, 1), U32(64, kLabel0), U32(68, kLabel1), U32(72, kPanelCell), U8(88, 0)});
  // Moves the pad without running the handler, so UP is already at counter 2 when the choice first
  // sees it.
  f.pad.Step({game::kUp});  // UP at count 2 does nothing, CIRCLE is seen on the same frame
  f.Frame({game::kUp, game::kPadCircle});
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(Get8(kLabel0 + 24), 1u);
  EXPECT_EQ(Get8(kLabel1 + 24), 1u);
  EXPECT_EQ(Get8(kOverlay + 2), 1u);
  EXPECT_EQ(Get32(kCell + 56), 0u);
  EXPECT_EQ(Get8(kPanelCell + 58), 1u);
  EXPECT_EQ(Get32(kCell + 72), 0u);
  EXPECT_EQ(Get32(kCell + 4), game::kShapeChoice);
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1003}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 0, 3, kMinus1, kMinus1}}));
}

TEST(GridShapeTool, DrawsAnchorsCommitsAndHandsBack) {
  for (const u32 variant : {8u, 9u}) {
    SCOPED_TRACE(variant);
    Rows rows({game::kShapeDraw, game::kClearBits, game::kSetBit, game::kRectangle, game::kEllipse});
    ShapeScreen f(variant, 0);
    // Byte +88 set to 1 is the fill choice and matches the last number of the model command below.
    PutRecord(kCell, {U32(4, game::kShapeDraw), U16(34, 1), U8(36, 0), U8(88, 1)});
    f.Frame({game::kPadCross});  // waiting for the panel
    f.Ready();
    f.Frame({game::kPadCross});  // state 1, text 3
    f.Frame({});
    MoveCursor(20, 30);
    f.Frame({game::kPadCross, game::kPadCircle});  // confirm wins: the anchor
    EXPECT_EQ(Get16(kCell + 34), 2u);
    EXPECT_EQ(GetWords(kCell + 80, 2), (std::vector<u32>{20, 30}));
    // The overlay is drawn before the buttons are read, so the frame that sets the anchor still
    // shows an empty bitmap.
    EXPECT_TRUE(BitmapPoints().empty());
    MoveCursor(26, 35);
    f.Frame({});
    const std::set<std::pair<u32, u32>> shape = BitmapPoints();
    const std::vector<u32> m = Model(std::string(variant == 8 ? "rect" : "ellipse") + " 20 30 26 35 1");
    std::set<std::pair<u32, u32>> expected;
    // The model answers with a flat list, x and y in turn, so the loop takes two numbers at a
    // time.
    for (size_t i = 0; i + 1 < m.size(); i += 2) expected.insert({m[i], m[i + 1]});
    EXPECT_EQ(shape, expected);
    f.Frame({game::kPadCross});  // the commit
    for (u32 y = 0; y < 128; ++y)
      for (u32 x = 0; x < 128; ++x) ASSERT_EQ(Get8(Cell(x, y)), expected.count({x, y}) ? 0x33 : 0) << x << "," << y;
    EXPECT_EQ(Get16(kCell + 34), 1u);
    EXPECT_EQ(GetWords(kCell + 80, 2), (std::vector<u32>{kNone, kNone}));
    f.Frame({});
    f.Frame({game::kPadCircle});  // no anchor: back to the fill choice
    // Without an anchor CIRCLE goes back one stage to the fill choice, where the line tool would
    // close.
    EXPECT_EQ(Get32(kCell + 4), game::kShapeChoice);
    EXPECT_EQ(Get8(kCell + 36), 0u);
    EXPECT_EQ(Get8(kView + 154), 0u);
    EXPECT_EQ(f.Sounds(), (std::vector<u64>{1006, 1006, 1003}));
    EXPECT_EQ(f.Texts(),
              (std::vector<std::vector<u64>>{{kMessage, variant, 3}, {kMessage, variant, 4}, {kMessage, variant, 3}}));
    EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 1, 3, 4, 5}}));
    EXPECT_TRUE(CallsInclude(f.s, {game::kItemSlots, game::kBackUp, game::kPaintBits}));
  }
}

TEST(GridShapeTool, BlockedConfirmFallsThroughToCancel) {
  Rows rows({game::kShapeDraw, game::kClearBits, game::kSetBit, game::kRectangle});
  ShapeScreen f(8, 0);
  // Starts with an anchor at (1, 2) and step 2, so a cancel has something to drop before it could
  // leave the handler.
  PutRecord(kCell, {U32(4, game::kShapeDraw), U16(34, 2), U8(36, 1), U32(80, 1), U32(84, 2)});
  Put8(kView + 155, 1);
  f.Frame({game::kPadCross, game::kPadCircle});  // the anchor dropped, still active
  EXPECT_EQ(Get16(kCell + 34), 1u);
  EXPECT_EQ(Get32(kCell + 4), game::kShapeDraw);
  // The single 1003 shows that the blocked CROSS made no sound and did not use up the frame;
  // CIRCLE was still read.
  EXPECT_EQ(f.Sounds(), (std::vector<u64>{1003}));
  EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{kMessage, 8, 3}}));
}

// ---- the flood-fill screen ----

TEST(GridFloodFillScreen, SetUpAndClose) {
  for (const u32 count : {0u, 1u}) {
    Rows rows({game::kFloodSetUp, game::kFlood});
    Screen f(count);
    Poison(kCell, 256, 0xEE);
    EXPECT_EQ(Call(game::kFloodSetUp, {kItem, kMessage, kCounter, kPending, kView, kValue}, Returns::kWord).v0, kCell);
    EXPECT_EQ(Get32(kCell + 4), game::kFlood);
    EXPECT_EQ(Get16(kCell + 32), 7u);
    EXPECT_EQ(Get16(kCell + 34), 0xFFFFu);
    EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>{0, 0, 0, 1, 1}));
    EXPECT_EQ(GetWords(kCell + 52, 3), (std::vector<u32>{kView, kValue, 0}));
    f.Ready();
    f.Frame({});
    f.Frame({game::kPadCircle, game::kPadCross});  // both: closes, no fill
    EXPECT_EQ(Get8(kCell + 37), 1u);
    EXPECT_EQ(Get8(kView + 154), 0u);
    // The counter decides one argument in both panel calls, but its place differs: last when the
    // screen gets ready, last but one when it closes.
    const u64 counted = count >= 1 ? 5 : kMinus1;
    EXPECT_EQ(f.Slots(),
              (std::vector<std::vector<u64>>{{kItem, 6, 1, 3, 4, counted}, {kItem, 6, 0, 3, counted, kMinus1}}));
    EXPECT_EQ(f.Texts(), (std::vector<std::vector<u64>>{{kMessage, 7, 1}}));
    EXPECT_EQ(f.Sounds(), (std::vector<u64>{1003}));
  }
}

TEST(GridFloodFillScreen, SameValueOnlyPlaysTheSound) {
  Rows rows({game::kFlood, game::kFillStep});
  Screen f(0, 4);
  PutRecord(kCell, {U32(4, game::kFlood), U8(36, 1), U32(16, kItem), U32(24, kCounter), U32(28, kPending),
                    U32(52, kView), U32(56, kValue)});
  Put8(Cell(3, 3), 4);
  MoveCursor(3, 3);
  f.Frame({game::kPadCross});
  // Word +60 keeps the value found under the cursor. It equals the paint value 4, so the tool
  // stops there: no backup, no heap and no change to the panel.
  EXPECT_EQ(Get32(kCell + 60), 4u);
  EXPECT_TRUE(CallsAre(f.s, {game::kSound, game::kGridGet}));
  // A first fill with the counter at 0 sets the panel first.
  Put8(Cell(3, 3), 1);
  f.Frame({});
  Put8(game::kPadCross, 0);
  // A real fill takes working memory from the heap and must give it back, so an allocation and a
  // free are expected below.
  f.s.Add(game::kHeapAlloc, StandIns::Returns(kHeapBlock));
  f.Frame({game::kPadCross});
  EXPECT_TRUE(CallsInclude(f.s, {game::kItemSlots, game::kBackUp, game::kHeapAlloc, game::kFree}));
  EXPECT_EQ(f.Slots(), (std::vector<std::vector<u64>>{{kItem, 6, 1, 3, 4, 5}}));
  EXPECT_EQ(Get8(Cell(3, 3)), 4u);
  // (3, 3) is the only cell holding 1. Its neighbours hold 0, so the fill must stop at once and
  // leave (4, 3) as it was.
  EXPECT_EQ(Get8(Cell(4, 3)), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

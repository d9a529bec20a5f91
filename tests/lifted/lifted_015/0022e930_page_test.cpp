// The grid submenu page run frame by frame (generated/guest/lifted_015/0022e930.cpp): the root cell
// creates the page, the walker of 0022e930_kit.h steps the pools as the 2D layer does, and the
// page builds itself, hands over, takes pad input and closes through its exit byte until the root
// cell raises its end flag. The cell kinds of this slice run for real; the parts made by other
// slices are stand-ins that take real cells from the arena and behave as the parts do
// (each part reports itself closed once asked to close; a label reports itself shown after eight
// steps of its appearing).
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

constexpr u32 kGridRows[] = {0x0022EE48, 0x0022EF78, 0x0022EFD8, 0x0022F600, 0x0022F470, 0x0022FE40};
constexpr u32 kCellRows[] = {0x00230DF8, 0x00230EA0, 0x00230F20, 0x00230FA0, 0x00231030, 0x002310C0, 0x00231150,
                             0x00231250, 0x002312F0, 0x00231348, 0x002314A0, 0x002315F0};
constexpr u32 kPointer = 0x01CF0000;

// Step routines of the stand-in parts, at addresses of their own.
constexpr u32 kPartStep = 0x00500000, kLabelStep = 0x00500100;

// A cell of pool p from the real allocator, kind 0, with the step routine given.
u32 Part(u32 pool, u32 step = kPartStep) {
  const u32 cell = static_cast<u32>(Call(game::kTakeCell, {pool}, Returns::kWord).v0);
  EXPECT_NE(cell, 0u);
  Put8(cell, 0);
  Put32(cell + 4, step);
  return cell;
}

class Page : public testing::Test {
 protected:
  void SetUp() override {
    LayArena();
    Put32(game::kPaletteWord, 0x01C40000);
    Put32(game::kExchangedTable, 0x01C40400);
    Put32(game::kGridWord, 0x01C50000);
    Put32(game::kAuxWord, kPointer);
    Poison(kPointer, 84, 0);
    Poison(game::kUp, 16, 0);
    PutVec(0x00436670, {100, 10, 200, 30});
    PutVec(0x00436680, {100, 40, 200, 60});
    PutVec(0x00436690, {300, 50, 620, 400});
    PutF32(game::kSpriteCloseSpeed, 1.0f);
    PutF32(game::kSpriteCloseSpread, 0.25f);
    for (u32 f : {game::kImageUpload, game::kGsRegister, game::kFlushCache, game::kLook, game::kLabelText, game::kSound,
                  game::kScreenSelector})
      s_.Add(f);
    s_.Add(game::kColourOf, StandIns::Returns(0x336699));
    // The panel group: ready at once.
    s_.Add(game::kPanelGroup, [](Context& c) {
      const u32 g = Part(0, 0);
      Put8(g + 49, 1);
      c.gpr[kV0] = g;
    });
    // The picture view (pool 1), its two sub-widgets, the grid items, the picture widget.
    s_.Add(game::kPictureViewMake, [](Context& c) { c.gpr[kV0] = Part(1); });
    s_.Add(game::kColourWidget, [](Context& c) {
      const u32 w = Part(0);
      Put8(w + 83, 7);
      c.gpr[kV0] = w;
    });
    s_.Add(game::kOverviewCreate, [](Context& c) { c.gpr[kV0] = Part(0); });
    s_.Add(game::kGridItem, [](Context& c) {
      const u32 item = Part(0);
      Put8(item + 40, static_cast<u8>(c.gpr[kA0]));
      Put8(item + 41, static_cast<u8>(c.gpr[kA1]));
      c.gpr[kV0] = item;
    });
    s_.Add(game::kPictureWidget, [](Context& c) { c.gpr[kV0] = Part(1); });
    s_.Add(game::kPopUp, [](Context& c) {
      const u32 f = Part(0);
      Put8(f + 59, 1);
      c.gpr[kV0] = f;
    });
    s_.Add(game::kLabel, [](Context& c) { c.gpr[kV0] = Part(0); });
    s_.Add(game::kLabelAppear, [](Context& c) {
      const u32 label = static_cast<u32>(c.gpr[kA0]);
      Put8(label + 26, 0);
      Put8(label + 30, 0);
      Put32(label + 4, kLabelStep);
    });
    // Every part: closed (each of its state bytes 3) once any of its close bytes is set.
    s_.Add(kPartStep, [](Context& c) {
      const u32 p = static_cast<u32>(c.gpr[kA0]);
      if (Get8(p + 42) != 0) Put8(p + 43, 3);        // grid item
      if (Get8(p + 80) != 0) Put8(p + 83, 3);        // colour sub-widget
      if (Get8(p + 88) != 0) Put8(p + 89, 3);        // cursor sub-widget
      if (Get8(p + 153) != 0) Put8(p + 157, 3);      // picture view
    });
    s_.Add(kLabelStep, [](Context& c) {
      const u32 label = static_cast<u32>(c.gpr[kA0]);
      Put8(label + 30, Get8(label + 30) + 1);
      if (Get8(label + 30) == 8) Put8(label + 26, 1);
    });
  }
  u32 Widget() const { return Get32(root_ + 36); }
  i8 Phase() const { return static_cast<i8>(Get8(Widget() + 185)); }
  Rows rows_{game::kRootMake, game::kRootPulse, game::kRootWatch,    kGridRows[0],   kGridRows[1],
             kGridRows[2],    kGridRows[3],     kGridRows[4],        kGridRows[5],   kCellRows[0],
             kCellRows[1],    kCellRows[2],     kCellRows[3],        kCellRows[4],   kCellRows[5],
             kCellRows[6],    kCellRows[7],     kCellRows[8],        kCellRows[9],   kCellRows[10],
             kCellRows[11],   game::kTakeCell,  game::kCopyQuadword, game::kCopyQuad};
  StandIns s_;
  u32 root_ = 0;
};

TEST_F(Page, BuildsFrameByFrameTakesInputAndEndsThroughItsExitByte) {
  root_ = static_cast<u32>(Call(game::kRootMake, {0x01230000}, Returns::kWord).v0);
  ASSERT_EQ(root_, CellOf(0, 0));
  const u32 w = Widget();
  EXPECT_EQ(w, CellOf(0, 2));  // after the root cell and its kind-1 cell
  // Frames 1-16: the view and one grid item each; 17: the sub-widgets; 18: labels, text and
  // value cells, frame sprite and colour rectangle; 19: the picture widget; then the fade until
  // the first label (appearing from frame 18, shown after its eighth step in frame 25) is shown:
  // the widget's call of frame 26 hands over.
  int frame = 0;
  while (Phase() == 0 && frame < 40) {
    WalkFrame();
    ++frame;
    if (frame == 16) {
      for (u32 i = 0; i < 16; ++i) EXPECT_NE(Get32(w + 32 + 4 * i), 0u) << i;
      EXPECT_EQ(Get32(w + 108), 0u);
    }
  }
  EXPECT_EQ(frame, 26);
  EXPECT_EQ(Get32(w + 4), game::kInteractive);
  const u32 rect = Get32(w + 148);
  EXPECT_EQ(Get8(rect), 5u);
  EXPECT_EQ(Get32(rect + 36), 128u);
  EXPECT_EQ(GetWords(rect + 16, 4), (std::vector<u32>{16 * 300 + 80, 16 * 50 + 64, 16 * 620 - 64, 16 * 400 - 80}));
  EXPECT_EQ(Get32(rect + 40), 0x336699u);
  // The text and value cells have faded in under their own steps (eight frames from 18).
  EXPECT_EQ(Get8(Get32(w + 124) + 38), 1u);
  EXPECT_EQ(Get32(Get32(w + 140) + 36), 128u);
  // The frame sprite has appeared (eight steps) and is shown.
  const u32 sprite = Get32(w + 144);
  EXPECT_EQ(Get8(sprite + 112), 1u);
  EXPECT_EQ(GetVec(sprite + 32), (std::vector<float>{300, 50, 620, 400}));
  // The first phase-1 frame makes the grid frame; the next takes the pad: down from item 4.
  WalkFrame();
  EXPECT_NE(Get32(w + 96), 0u);
  Put8(game::kUp + 1, 1);
  WalkFrame();
  Put8(game::kUp + 1, 0);
  EXPECT_EQ(Get8(w + 182), 8u);
  EXPECT_EQ(Get8(Get32(w + 32 + 16) + 41), 0u);
  EXPECT_EQ(Get8(Get32(w + 32 + 32) + 41), 1u);
  // The exit byte: the root cell turns to its end watch in this frame, the page closes.
  Put8(w + 183, 1);
  WalkFrame();
  EXPECT_EQ(Get32(root_ + 4), game::kRootWatch);
  EXPECT_EQ(Phase(), 2);
  EXPECT_EQ(Get32(w + 4), game::kGridWidgetClosing);
  EXPECT_EQ(Get8(sprite + 112), 2u);
  frame = 0;
  while (Get8(root_ + 45) == 0 && frame < 40) {
    WalkFrame();
    ++frame;
  }
  EXPECT_EQ(Get8(root_ + 45), 1u);
  EXPECT_EQ(Get32(root_ + 36), 0u);
  EXPECT_EQ(Get32(root_ + 4), 0u);
  EXPECT_EQ(Get8(w + 185), 3u);
  for (u32 slot = 100; slot <= 148; slot += 4) EXPECT_EQ(Get32(w + slot), 0u) << slot;
  EXPECT_EQ(Get8(w + 2), 1u);
  WalkFrame();
  EXPECT_EQ(Get8(w + 1), 0u);  // the walk freed the widget
  // Every grid item's cell has been freed too; the kind-1 cell of the root stays.
  EXPECT_EQ(Get8(CellOf(0, 1) + 1), 1u);
}

}  // namespace

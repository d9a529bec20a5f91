// Tests of the picture overview widget and the move starters (generated/guest/lifted_015/0022b618.cpp):
// the creator with the arena's real constructors and recording frame group and bit layer builders,
// the fade-in, shown (move, pulsing highlight, view outline, cursor dot) and closing steps frame by
// frame, the two move starters carried out by the widgets' steps, and the grid picker's activation
// with the panel group's real selector.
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

// The cells lie 0x100 apart, so the single 0x500-byte fill in LayOverview covers the descriptor
// and all three of them.
constexpr u32 kDescriptor = 0x01C00000, kViewCell = 0x01C00200, kGroupCell = 0x01C00300, kBitCell = 0x01C00400;

// The owner's view origin record (16, 8, 64, 64) and cursor (20, 30); S = (60.5, 300.75), E = (64, 200).
void LayOverview() {
  LayArena();
  // S has fractions so that the creator's conversion to whole pixels shows: 60.5 + 8 becomes 68
  // and 300.75 + 8 becomes 308.
  PutVec(game::kOverviewTemplate, {60.5f, 300.75f, 1, 2, 64, 200, 3, 4});
  // Each byte is different, so a copy from a wrong offset or in a wrong order is noticed.
  for (u32 b = 0; b < 32; ++b) Put8(game::kOverviewPicture + b, static_cast<u8>(0x70 + b));
  Put32(game::kBitBufferWord, 0x01C08000);
  Poison(kDescriptor, 0x500, 0);
  PutRecord(kDescriptor, {U32(16, 16), U32(20, 8), U32(24, 64), U32(28, 64), U32(168, 20), U32(172, 30)});
}

// The view record, column and row are passed as addresses, not values. The widget keeps them and
// reads them again in later frames, so the descriptor has to outlive it.
u32 CreateOverview() {
  return Call(game::kOverviewCreate, {kViewCell, kDescriptor + 16, kDescriptor + 168, kDescriptor + 172},
              Returns::kWord)
      .Word();
}

TEST(PictureOverview, CreatorBuildsTheMainCellTheFrameAndFiveChildren) {
  Rows rows({game::kOverviewCreate, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kKind8,
             game::kCopyQuadword, game::kCopyQuad});
  LayOverview();
  StandIns s;
  s.Add(game::kFrameGroup, StandIns::Returns(kGroupCell));
  // The 16 bytes behind each of the first two arguments are recorded at the call, so the
  // rectangles can be compared even if their storage is reused afterwards.
  s.Capture(game::kFrameGroup, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
  s.Add(game::kMakeBitmap, StandIns::Returns(kBitCell));
  const u32 m = CreateOverview();
  ASSERT_EQ(m, CellOf(0, 0));
  const RecordedCall& g = s.Calls(game::kFrameGroup).at(0);
  EXPECT_EQ(g.windows[0], GetBytes(game::kOverviewTemplate, 16));
  EXPECT_EQ(g.windows[1], GetBytes(game::kOverviewTemplate + 16, 16));
  EXPECT_EQ(g.Arg(2), 0x00426168u);
  EXPECT_EQ(g.Ra(), game::kOverviewCreate + 24);
  const RecordedCall& b = s.Calls(game::kMakeBitmap).at(0);
  std::vector<u64> args;
  for (int n = 0; n < 8; ++n) args.push_back(b.Arg(n));
  // The third argument points into the main cell itself, at the rectangle (0, 0, 128, 128) checked
  // below, so that cell must stay alive as long as the bit layer uses it. 68 and 308 are the
  // picture's corner in whole pixels.
  EXPECT_EQ(args, (std::vector<u64>{5, 0x01C08000, m + 16, 68, 308, 128, 128, 1}));
  EXPECT_EQ(b.Word(0), 1u);
  EXPECT_EQ(b.Ra(), game::kOverviewCreate + 64);
  // The main cell comes from pool 0 and the four children from pool 5, in the order they are
  // created; a changed order would swap these addresses.
  const u32 square = CellOf(5, 0), sprite = CellOf(5, 1), outline = CellOf(5, 2), dot = CellOf(5, 3);
  EXPECT_EQ(Get8(m), 0u);
  EXPECT_EQ(Get32(m + 4), game::kOverviewFading);
  // Offsets 16 to 28 hold the rectangle, 32 to 52 the group and the five children, 56 to 68 the
  // owner's addresses, and 72 the pulsing colour at its low end.
  EXPECT_EQ(GetWords(m + 16, 15), (std::vector<u32>{0, 0, 128, 128, kGroupCell, square, sprite, outline, dot, kBitCell,
                                                    kViewCell, kDescriptor + 16, kDescriptor + 168, kDescriptor + 172,
                                                    0x804010}));
  // The target at 76 and 78 and the current position at 80 and 82 both start as E, so no move is
  // pending.
  EXPECT_EQ(GetWords(m + 76, 2), (std::vector<u32>{64 | 200u << 16, 64 | 200u << 16}));
  EXPECT_EQ(GetBytes(m + 88, 3), (std::vector<u8>{0, 0, 0}));
  // The square is in 12.4 fixed point: 68 * 16 = 1088 on the left, and 196 = 68 + 128 on the
  // right. The alpha at offset 36 starts at 0 for the fade-in.
  EXPECT_EQ(GetWords(square + 16, 7), (std::vector<u32>{68 * 16, 308 * 16, 196 * 16, 436 * 16, 0, 0, 0}));
  EXPECT_EQ(Get32(square + 48), 1004096u);
  EXPECT_EQ(GetBytes(sprite + 16, 28), GetBytes(game::kOverviewPicture, 28));
  // The sprite packs its corner into one word, x in the low half and y in the high half. Its alpha
  // is at offset 48, not 36 as in the square, the outline and the dot.
  EXPECT_EQ(GetWords(sprite + 44, 4), (std::vector<u32>{1088 | 4928u << 16, 0, 128, 1004097}));
  EXPECT_EQ(Get8(outline), 8u);
  // The outline is in whole pixels: the view origin (16, 8) on the corner (68, 308) gives (84,
  // 316), and the 64 by 64 view gives (148, 380).
  EXPECT_EQ(GetWords(outline + 16, 6), (std::vector<u32>{84, 316, 148, 380, 255, 0}));
  EXPECT_EQ(Get32(outline + 44), 1004098u);
  EXPECT_EQ(Get8(dot), 5u);
  // The dot is one pixel in 12.4: (68 + 20) * 16 = 1408 and (308 + 30) * 16 = 5408, each plus 16
  // for the far edge.
  EXPECT_EQ(GetWords(dot + 16, 7), (std::vector<u32>{1408, 5408, 1424, 5424, 0, 0, 0x804010}));
  EXPECT_EQ(Get32(dot + 48), 1004099u);
  // Byte 1 of a cell marks it as taken, so this shows that no fifth cell was drawn from the pool.
  EXPECT_EQ(Get8(CellOf(5, 4) + 1), 0u);
}

// The main cell is taken first. When that fails the creator returns 0 before calling either
// builder or touching pool 5, so nothing is left to give back.
TEST(PictureOverview, CreatorWithPoolZeroFullTakesNothing) {
  Rows rows({game::kOverviewCreate, game::kTakeCell});
  LayOverview();
  for (u32 i = 0; i < 608; ++i) Put8(CellOf(0, i) + 1, 1);
  StandIns s;
  s.Add(game::kFrameGroup);
  s.Add(game::kMakeBitmap);
  EXPECT_EQ(CreateOverview(), 0u);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get8(CellOf(5, 0) + 1), 0u);
}

// A main cell laid by hand, the children at Child(slot).
struct Overview {
  static constexpr u32 kM = 0x01C10000, kCells = 0x01C11000;
  // A child's address follows from its slot in the main cell: slot 36 gives kCells + 0x900 and
  // slot 52 kCells + 0xD00, inside the 0x1000 bytes cleared below.
  static u32 Child(u32 slot) { return kCells + 0x100 * (slot / 4); }
  // Target and current position are equal and the move step is 0, so the widget is at rest unless
  // a test starts a move. The zeroed view cell also leaves byte 155 clear, which lets the cursor
  // dot show.
  Overview(i16 x, i16 y, u8 state) {
    Poison(kM, 256, 0);
    Poison(kCells, 0x1000, 0);
    Poison(kGroupCell, 256, 0);
    Poison(kViewCell, 256, 0);
    Poison(kDescriptor, 256, 0);
    PutRecord(kDescriptor, {U32(16, 0), U32(20, 0), U32(24, 128), U32(28, 128), U32(168, 3), U32(172, 4)});
    PutRecord(kM, {U32(4, game::kOverviewShown), U32(32, kGroupCell), U32(36, Child(36)), U32(40, Child(40)),
                   U32(44, Child(44)), U32(48, Child(48)), U32(52, Child(52)), U32(56, kViewCell),
                   U32(60, kDescriptor + 16), U32(64, kDescriptor + 168), U32(68, kDescriptor + 172), U32(72, 0x804010),
                   U16(76, static_cast<u16>(x)), U16(78, static_cast<u16>(y)), U16(80, static_cast<u16>(x)),
                   U16(82, static_cast<u16>(y)), U8(89, state)});
    // The picture sprite at (x + 8, y + 24) in 12.4.
    Put16(Child(40) + 44, static_cast<u16>((x + 8) * 16));
    Put16(Child(40) + 46, static_cast<u16>((y + 24) * 16));
  }
};

// The end of the fade depends on the frame group, not on the alpha. Opening at frame 3 gives 16,
// 32, 128; opening at frame 10 lets the alpha run on to 144 in frame 9 before it is set to 128.
TEST(PictureOverview, FadesInUntilTheFrameHasOpened) {
  Rows rows({game::kOverviewFading});
  for (int open_at : {1, 3, 10}) {
    SCOPED_TRACE(open_at);
    Overview o(0, 0, 0);
    Put32(Overview::kM + 4, game::kOverviewFading);
    for (int f = 1; f <= open_at; ++f) {
      // Set before the call, because the step reads the group's state in the same frame and
      // finishes at once.
      if (f == open_at) Put8(kGroupCell + 33, 1);
      Call(game::kOverviewFading, {Overview::kM});
      const u32 alpha = f == open_at ? 128u : 16u * f;
      EXPECT_EQ(Get32(Overview::Child(36) + 36), alpha) << f;
      EXPECT_EQ(Get32(Overview::Child(40) + 48), alpha) << f;
      EXPECT_EQ(Get32(Overview::Child(44) + 36), alpha) << f;
      EXPECT_EQ(Get32(Overview::Child(48) + 36), alpha) << f;
    }
    EXPECT_EQ(Get8(Overview::kM + 89), 1u);
    EXPECT_EQ(Get32(Overview::kM + 4), game::kOverviewShown);
  }
}

// The colour moves by 0x20100 a frame, 2 in one byte and 1 in the next. Running 260 frames covers
// two whole cycles and the start of a third, so both turning points are passed twice.
TEST(PictureOverview, TheHighlightPulsesOverOneHundredAndTwentyEightFrames) {
  Rows rows({game::kOverviewShown});
  Overview o(0, 0, 1);
  for (int f = 1; f <= 260; ++f) {
    Call(game::kOverviewShown, {Overview::kM});
    // Frame 1 holds the low colour and turns; 64 rising frames to the high one, 64 falling back.
    const int phase = (f - 1) % 128;
    // Phase 63 is 0xFE7F10. One more plain step would carry out of the top byte (0xFE + 2 =
    // 0x100), so the peak is held at 0xFF8010. The fall starts from there, and phase 127 is
    // 0x814110, just before the low colour returns.
    const u32 expected = phase == 0    ? 0x804010u
                         : phase < 64  ? 0x804010u + 0x20100u * phase
                         : phase == 64 ? 0xFF8010u
                                       : 0xFF8010u - 0x20100u * (phase - 64);
    ASSERT_EQ(Get32(Overview::kM + 72), expected) << f;
    ASSERT_EQ(Get32(Overview::Child(44) + 32), expected) << f;
  }
}

// The outline is hidden only when the view covers the whole 128 by 128 picture. A view with 128
// columns but 64 rows still shows it.
TEST(PictureOverview, ViewOutlineAndCursorDotFollowTheOwner) {
  Rows rows({game::kOverviewShown});
  struct Case {
    u32 c0, r0, cols, rows;
    u8 visible;
  };
  for (const Case& k :
       {Case{0, 0, 128, 128, 0}, Case{16, 0, 128, 64, 1}, Case{0, 0, 64, 64, 1}, Case{32, 16, 32, 48, 1}}) {
    SCOPED_TRACE(testing::Message() << k.c0 << "," << k.r0 << "," << k.cols << "," << k.rows);
    Overview o(40, 100, 1);  // the picture at (48, 124)
    PutRecord(kDescriptor, {U32(16, k.c0), U32(20, k.r0), U32(24, k.cols), U32(28, k.rows)});
    Call(game::kOverviewShown, {Overview::kM});
    // With the view (32, 16, 32, 48) the outline runs from (80, 140) to (112, 188). In the second
    // case it reaches 16 pixels past the picture's right edge and is not cut there.
    EXPECT_EQ(GetWords(Overview::Child(44) + 16, 4),
              (std::vector<u32>{48 + k.c0, 124 + k.r0, 48 + k.c0 + k.cols, 124 + k.r0 + k.rows}));
    EXPECT_EQ(Get8(Overview::Child(44) + 3), k.visible);
  }
  // The dot: shown at the cursor texel while the view's cursor is on the view; hidden and left
  // where it was while it is off.
  Overview o(40, 100, 1);
  Call(game::kOverviewShown, {Overview::kM});
  EXPECT_EQ(Get8(Overview::Child(48) + 3), 1u);
  // Column 3 and row 4 come from the descriptor the constructor laid: (48 + 3) * 16 = 816 and (124
  // + 4) * 16 = 2048.
  EXPECT_EQ(GetWords(Overview::Child(48) + 16, 4),
            (std::vector<u32>{48 * 16 + 48, 124 * 16 + 64, 48 * 16 + 64, 124 * 16 + 80}));
  EXPECT_EQ(Get32(Overview::Child(48) + 40), 0x804010u);
  Put8(kViewCell + 155, 1);
  // The cursor changes while the dot is hidden, so a step that went on moving it would be caught
  // by the old left edge expected below.
  PutRecord(kDescriptor, {U32(168, 9), U32(172, 9)});
  Call(game::kOverviewShown, {Overview::kM});
  EXPECT_EQ(Get8(Overview::Child(48) + 3), 0u);
  EXPECT_EQ(Get32(Overview::Child(48) + 16), 48u * 16 + 48);
  // In this second frame the pulse has gone on to 0x824110, so the old colour shows that a hidden
  // dot's colour is left alone as well.
  EXPECT_EQ(Get32(Overview::Child(48) + 40), 0x804010u);
  Put8(kViewCell + 155, 0);
  Call(game::kOverviewShown, {Overview::kM});
  EXPECT_EQ(Get8(Overview::Child(48) + 3), 1u);
  // Once shown again the dot catches up with the owner in one frame: (48 + 9) * 16 = 912.
  EXPECT_EQ(Get32(Overview::Child(48) + 16), 48u * 16 + 144);
}

// The step is a twelfth of the distance, cut toward zero: -30 gives -2 and takes 15 frames. For 25
// the step is 2, so twelve frames cover 24 and the thirteenth lands on the target itself rather
// than passing it.
TEST(PictureOverview, AMoveStartedWithTheStarterEndsOnTheTarget) {
  Rows rows({game::kOverviewShown, game::kCompanionMove});
  struct Case {
    i16 x, y;
    i32 dx, dy;
    i16 step_x, step_y;
    int frames;  // 0: never ends
  };
  // A distance under 12 gives a step of 0. With -5 the first frame puts the widget on its target,
  // while with 7 the move is expected never to end.
  for (const Case& k : {Case{100, 200, 0, -96, 0, -8, 12}, Case{100, 200, 0, -30, 0, -2, 15},
                        Case{100, 200, 0, 0, 0, 0, 1}, Case{100, 200, 0, 96, 0, 8, 12}, Case{100, 200, -5, 0, 0, 0, 1},
                        Case{100, 200, 7, 0, 0, 0, 0}, Case{100, 200, 25, 0, 2, 0, 13}}) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
    Overview o(k.x, k.y, 1);
    Call(game::kCompanionMove,
         {Overview::kM, static_cast<u64>(static_cast<i64>(k.dx)), static_cast<u64>(static_cast<i64>(k.dy))});
    EXPECT_EQ(static_cast<i16>(Get16(Overview::kM + 76)), k.x + k.dx);
    EXPECT_EQ(static_cast<i16>(Get16(Overview::kM + 78)), k.y + k.dy);
    EXPECT_EQ(static_cast<i16>(Get16(Overview::kM + 84)), k.step_x);
    EXPECT_EQ(static_cast<i16>(Get16(Overview::kM + 86)), k.step_y);
    // State 6 means moving. The starter only records the target and the step; the shown step does
    // the moving and goes back to state 1 on arrival.
    EXPECT_EQ(Get8(Overview::kM + 89), 6u);
    int ended = 0;
    // The limit of 40 frames keeps the case that never arrives from looping for ever, and leaves
    // ended at 0 for it.
    for (int f = 1; f <= 40 && ended == 0; ++f) {
      Call(game::kOverviewShown, {Overview::kM});
      if (Get8(Overview::kM + 89) == 1) ended = f;
    }
    EXPECT_EQ(ended, k.frames);
    if (ended == 0) continue;
    const i32 x = k.x + k.dx, y = k.y + k.dy;
    EXPECT_EQ(static_cast<i16>(Get16(kGroupCell + 28)), x);
    EXPECT_EQ(static_cast<i16>(Get16(kGroupCell + 30)), y);
    // The picture sits at (x + 8, y + 24) and is 128 pixels wide, hence 136 = 8 + 128 and 152 = 24
    // + 128. For the first case, ending at (100, 104), the left edge is 108 * 16 = 1728.
    EXPECT_EQ(GetWords(Overview::Child(36) + 16, 4),
              (std::vector<u32>{static_cast<u32>(x + 8) * 16, static_cast<u32>(y + 24) * 16,
                                static_cast<u32>(x + 136) * 16, static_cast<u32>(y + 152) * 16}));
    EXPECT_EQ(Get16(Overview::Child(40) + 44), static_cast<u16>((x + 8) * 16));
    EXPECT_EQ(Get16(Overview::Child(40) + 46), static_cast<u16>((y + 24) * 16));
    // The bit layer takes the same corner in whole pixels, so all parts of the picture have to
    // agree after a move although their units differ.
    EXPECT_EQ(GetWords(Overview::Child(52) + 28, 2),
              (std::vector<u32>{static_cast<u32>(x + 8), static_cast<u32>(y + 24)}));
  }
}

TEST(PictureOverview, ACloseRequestFadesOutAndReleasesOnceTheFrameHasClosed) {
  Rows rows({game::kOverviewShown, game::kOverviewClosing});
  // Starting in state 6 shows that a close request is also taken while a move is under way.
  Overview o(0, 0, 6);
  for (u32 slot : {36u, 44u, 48u}) Put32(Overview::Child(slot) + 36, 128);
  Put32(Overview::Child(40) + 48, 128);
  Put32(Overview::Child(52) + 56, 128);
  Put8(Overview::kM + 88, 1);
  Call(game::kOverviewShown, {Overview::kM});
  // The request is passed on to the frame group, which closes at its own pace; the widget only
  // watches byte 33 of the group.
  EXPECT_EQ(Get8(kGroupCell + 32), 1u);
  EXPECT_EQ(Get8(Overview::kM + 89), 2u);
  EXPECT_EQ(Get32(Overview::kM + 4), game::kOverviewClosing);
  EXPECT_EQ(Get32(Overview::kM + 72), 0x804010u);  // the rest of the frame still ran
  // The alpha drops by 25 a frame, 128 to 103 and so on down to 3, and then stops at 0 instead of
  // wrapping below it.
  const std::vector<u32> fade = {103, 78, 53, 28, 3, 0, 0};
  for (u32 want : fade) {
    Call(game::kOverviewClosing, {Overview::kM});
    EXPECT_EQ(Get32(Overview::Child(36) + 36), want);
    EXPECT_EQ(Get32(Overview::Child(40) + 48), want);
    EXPECT_EQ(Get32(Overview::Child(44) + 36), want);
    EXPECT_EQ(Get32(Overview::Child(48) + 36), want);
  }
  EXPECT_EQ(Get32(Overview::Child(52) + 56), 128u);  // the bit layer is not faded
  // Faded out is not yet closed: the children are kept until the group reports state 3.
  EXPECT_EQ(Get32(Overview::kM + 32), kGroupCell);
  // An emptied slot in the middle must be skipped without ending the release, so the children
  // after it are still given back.
  Put32(Overview::kM + 44, 0);
  Put8(kGroupCell + 33, 3);
  Call(game::kOverviewClosing, {Overview::kM});
  EXPECT_EQ(GetWords(Overview::kM + 32, 6), (std::vector<u32>{0, 0, 0, 0, 0, 0}));
  // Byte 2 is the release mark. The step only sets it and clears its own pointers; the cells
  // themselves are still there.
  EXPECT_EQ(Get8(kGroupCell + 2), 1u);
  for (u32 slot : {36u, 40u, 48u, 52u}) EXPECT_EQ(Get8(Overview::Child(slot) + 2), 1u) << slot;
  EXPECT_EQ(Get8(Overview::Child(44) + 2), 0u);
  EXPECT_EQ(Get8(Overview::kM + 89), 3u);
  // With its step word at 0 the main cell has no step left to run, so a second release cannot
  // follow.
  EXPECT_EQ(Get32(Overview::kM + 4), 0u);
}

// ---- the grid picker's move starter and activation ----

constexpr u32 kGrid = 0x01C20000, kGridCells = 0x01C21000, kFocus = 0x01C25000, kPanel = 0x01C26000,
              kIndex = 0x01C27000;

// A picker at rest in state 7 with entry 17 chosen. The focus panel's slot at 36 stays 0, so a
// test that needs a panel puts it there after this call. Only the current position is laid; the
// target comes from the starter.
void LayGridPicker(i16 x, i16 y) {
  Poison(kGrid, 256, 0);
  Poison(kGridCells, 0x1000, 0);
  Poison(kFocus, 256, 0);
  Poison(kPanel, 256, 0);
  Poison(kGroupCell, 256, 0);
  Put32(kIndex, 17);
  PutRecord(kGrid, {U32(4, game::kGridStep), U32(16, kGroupCell), U32(20, kGridCells), U32(24, kGridCells + 0x100),
                    U32(28, kGridCells + 0x200), U32(32, kGridCells + 0x300), U32(40, kPanel), U32(44, kIndex),
                    U16(68, static_cast<u16>(x)), U16(70, static_cast<u16>(y)), U8(82, 1), U8(83, 7)});
}

// The starter asks the focus panel to close through its byte 58 and drops the pointer at once, so
// the picker no longer refers to a panel that is going away.
TEST(GridPickerMoves, TheStarterClosesTheFocusPanelAndTheStepCarriesTheMoveOut) {
  Rows rows({game::kGridMove, game::kGridStep, game::kGridBox, game::kToFloats});
  struct Case {
    i16 x, y;
    i32 dx, dy;
    i16 step_x, step_y;
    int frames;
  };
  for (const Case& k :
       {Case{100, 200, 0, -96, 0, -8, 12}, Case{100, 200, 0, 30, 0, 2, 15}, Case{100, 200, 0, 0, 0, 0, 1},
        Case{100, 200, -30, 0, -2, 0, 15}, Case{32760, 0, 96, 0, -5453, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << k.x << " + " << k.dx << "," << k.dy);
    LayGridPicker(k.x, k.y);
    Put32(kGrid + 36, kFocus);
    Call(game::kGridMove, {kGrid, static_cast<u64>(static_cast<i64>(k.dx)), static_cast<u64>(static_cast<i64>(k.dy))});
    EXPECT_EQ(Get16(kGrid + 64), static_cast<u16>(k.x + k.dx));
    EXPECT_EQ(Get16(kGrid + 66), static_cast<u16>(k.y + k.dy));
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 72)), k.step_x);
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 74)), k.step_y);
    EXPECT_EQ(Get8(kGrid + 83), 6u);
    // Byte 82, set to 1 by the layout, is cleared as the move begins.
    EXPECT_EQ(Get8(kGrid + 82), 0u);
    EXPECT_EQ(Get8(kFocus + 58), 1u);
    EXPECT_EQ(Get32(kGrid + 36), 0u);
    if (k.frames < 0) continue;  // past the 16-bit range: only the starter's wrapped values
    int ended = 0;
    for (int f = 1; f <= 40 && ended == 0; ++f) {
      Call(game::kGridStep, {kGrid});
      if (Get8(kGrid + 83) == 7) ended = f;
    }
    EXPECT_EQ(ended, k.frames);
    EXPECT_EQ(Get16(kGrid + 68), static_cast<u16>(k.x + k.dx));
    EXPECT_EQ(Get16(kGrid + 70), static_cast<u16>(k.y + k.dy));
  }
  // Without a focus panel the word stays 0 and nothing else is closed.
  LayGridPicker(10, 10);
  // The panel's memory is cleared again although the picker no longer points to it, so a stray
  // close request at byte 58 would show.
  Poison(kFocus, 256, 0);
  Call(game::kGridMove, {kGrid, 0, 12});
  EXPECT_EQ(Get32(kGrid + 36), 0u);
  EXPECT_EQ(Get8(kFocus + 58), 0u);
  // A distance of 12 is the smallest that gives a step other than 0.
  EXPECT_EQ(Get16(kGrid + 74), 1u);
}

TEST(GridPickerMoves, ActivationStartsTheEditAndResetsThePromptWhenConfirmingIsEnabled) {
  Rows rows({game::kGridStart, game::kItemSlots});
  struct Case {
    u64 t0;
    bool resets;
    u8 enable;
  };
  // The reset looks at all 64 bits of the last argument, while byte 82 keeps only its low byte. So
  // 0x100000000 resets the prompt but stores 0, and 0x201 resets it and stores 1.
  for (const Case& k : {Case{0, false, 0}, Case{1, true, 1}, Case{0x100000000ull, true, 0}, Case{0x201, true, 1}}) {
    SCOPED_TRACE(k.t0);
    LayGridPicker(10, 10);
    PutRecord(kGrid, {U32(52, 44), U8(83, 7)});
    // Values unlike those of the reset are laid first, so both outcomes can be told apart:
    // untouched nines, or the five bytes the selector writes.
    PutRecord(kPanel, {Bytes(36, {9, 9, 9, 9, 9}), U32(44, 0), U8(49, 1)});
    // Taken before the call over all 256 bytes, so in the case without a reset a write anywhere in
    // the panel is reported.
    MemorySnapshot panel({{kPanel, 256}});
    // The arguments are stored narrower than they are passed: -1 becomes the halfword 0xFFFF and
    // 0x101 the byte 1.
    Call(game::kGridStart, {kGrid, 8, static_cast<u64>(-1), 0x101, k.t0});
    EXPECT_EQ(Get8(kGrid + 83), 1u);
    EXPECT_EQ(Get16(kGrid + 76), 8u);
    EXPECT_EQ(Get16(kGrid + 78), 0xFFFFu);
    EXPECT_EQ(Get8(kGrid + 81), 1u);
    EXPECT_EQ(Get32(kGrid + 52), 0xFFFFFFFFu);
    EXPECT_EQ(Get8(kGrid + 82), k.enable);
    if (!k.resets) {
      EXPECT_EQ(panel.Describe(), "");
      continue;
    }
    EXPECT_EQ(GetBytes(kPanel + 36, 5), (std::vector<u8>{0xFF, 0, 3, 0xFF, 0xFF}));
    EXPECT_EQ(Get8(kPanel + 49), 0u);
  }
}

}  // namespace

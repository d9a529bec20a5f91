// Tests of the frame group's closing step and the grid picker (generated/guest/lifted_015/0022b618.cpp):
// the creator with the arena's real constructors and a recording frame group builder, the cursor
// box, the opening, moving, shown and closing steps frame by frame, and the editing state with the
// hold counters and the pointer's motion as fixtures and recording stand-ins for the focus panel,
// the sound and the panel group's selector.
#include <gtest/gtest.h>

#include <functional>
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

constexpr u32 kWork = 0x01C30000;

// ---- the frame group's closing step ----

struct Group {
  static constexpr u32 kG = 0x01C00000, kFrame = 0x01C00100, kBandCell = 0x01C00200, kInner = 0x01C00300;
  Group(u8 state, u8 frame_state) {
    Poison(kG, 0x400, 0);
    PutRecord(kG, {U32(4, game::kBoxClosing), U32(16, kFrame), U32(20, kBandCell), U32(24, kInner), U8(33, state)});
    Put8(kFrame + 93, frame_state);
  }
};

TEST(FrameGroupClosing, ReleasesTheFrameAndBandOnceTheFrameHasClosed) {
  Rows rows({game::kBoxClosing});
  struct Case {
    u8 state, frame_state;
    bool band;
    size_t band_calls;
    bool closed;
  };
  for (const Case& k : {Case{1, 3, true, 0, false}, Case{3, 3, true, 0, false}, Case{2, 2, true, 1, false},
                        Case{2, 3, true, 1, true}, Case{2, 3, false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.frame_state) << " " << k.band);
    Group g(k.state, k.frame_state);
    if (!k.band) Put32(Group::kG + 20, 0);
    StandIns s;
    s.Add(game::kAttach22B438);
    MemorySnapshot snap({{Group::kG, 0x400}});
    Call(game::kBoxClosing, {Group::kG});
    ASSERT_EQ(s.Calls(game::kAttach22B438).size(), k.band_calls);
    if (k.band_calls != 0) {
      EXPECT_EQ(s.Calls(game::kAttach22B438)[0].Arg(0), Group::kG);
      EXPECT_EQ(s.Calls(game::kAttach22B438)[0].Ra(), game::kBoxClosing + 16);
    }
    if (!k.closed) {
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get8(Group::kFrame + 2), 1u);
    EXPECT_EQ(Get8(Group::kBandCell + 2), k.band ? 1u : 0u);  // a band word of 0: the band left alone
    EXPECT_EQ(GetWords(Group::kG + 16, 2), (std::vector<u32>{0, 0}));
    EXPECT_EQ(Get8(Group::kG + 33), 3u);
    EXPECT_EQ(Get32(Group::kG + 4), 0u);
    EXPECT_EQ(snap.ChangesOutside({{Group::kG + 4, 4}, {Group::kG + 16, 8}, {Group::kG + 33, 1}, {Group::kFrame + 2, 1},
                                   {Group::kBandCell + 2, 1}}),
              "");  // the inner cell never released
  }
}

TEST(FrameGroupClosing, KeepsTheBandOnTheClosingFrameWithTheRealBandStep) {
  Rows rows({game::kBoxClosing, game::kAttach22B438, game::kCopyQuadword});
  Group g(2, 2);
  PutVec(Group::kFrame + 16, 40, 60, 200, 180);
  PutF32(Group::kFrame + 64, 99.5f);
  Call(game::kBoxClosing, {Group::kG});
  // The frame's rectangle, its top 16 up and the bottom 32 below that.
  EXPECT_EQ(GetVec(Group::kBandCell + 32), (std::vector<float>{40, 44, 200, 76}));
  EXPECT_EQ(Get32(Group::kBandCell + 96), 99u);
  EXPECT_EQ(Get16(Group::kInner + 18), 48u);
  EXPECT_EQ(Get8(Group::kG + 33), 2u);
}

// ---- the grid picker ----

constexpr u32 kPanel = 0x01C10000, kIndex = 0x01C10100, kSecond = 0x01C10104, kGroupCell = 0x01C10200;

// Rectangle A (100.5, 40.25, 260, 220) and B (96, 30, 300, 250): X0 100, Y0 40, X2 96, Y2 30.
void LayGrid(i32 index) {
  LayArena();
  PutVec(game::kTemplate, {100.5f, 40.25f, 260, 220, 96, 30, 300, 250});
  for (u32 b = 0; b < 32; ++b) Put8(game::kGridPicture + b, static_cast<u8>(0x40 + b));
  Poison(kPanel, 0x400, 0);
  Put32(kIndex, static_cast<u32>(index));
}

u32 CreateGrid() { return Call(game::kColourWidget, {kPanel, kIndex, kSecond}, Returns::kWord).Word(); }

TEST(GridPicker, CreatorBuildsTheMainCellTheFrameAndFourChildren) {
  Rows rows({game::kColourWidget, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kOverlayCell, game::kKind8,
             game::kCopyQuadword, game::kCopyQuad, game::kGridBox});
  LayGrid(17);
  StandIns s;
  s.Add(game::kFrameGroup, StandIns::Returns(kGroupCell));
  s.Capture(game::kFrameGroup, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
  const u32 m = CreateGrid();
  ASSERT_EQ(m, CellOf(0, 0));
  ASSERT_EQ(s.Calls(game::kFrameGroup).size(), 1u);
  const RecordedCall& g = s.Calls(game::kFrameGroup)[0];
  EXPECT_EQ(g.windows[0], GetBytes(game::kTemplate, 16));
  EXPECT_EQ(g.windows[1], GetBytes(game::kTemplate + 16, 16));
  EXPECT_EQ(g.Arg(2), 0x00426148u);
  EXPECT_EQ(g.Ra(), game::kColourWidget + 24);
  const u32 square = CellOf(5, 0), sprite = CellOf(5, 1), overlay = CellOf(5, 2), box = CellOf(5, 3);
  EXPECT_EQ(Get8(m), 0u);
  EXPECT_EQ(GetWords(m + 4, 1)[0], game::kGridOpening);
  EXPECT_EQ(GetWords(m + 16, 10),
            (std::vector<u32>{kGroupCell, square, sprite, overlay, box, 0, kPanel, kIndex, kSecond, 0xFFFFFFFF}));
  EXPECT_EQ(GetF32(m + 56), 1.0f);
  EXPECT_EQ(GetF32(m + 60), 1.0f);
  EXPECT_EQ(GetWords(m + 64, 2), (std::vector<u32>{96 | 30u << 16, 96 | 30u << 16}));
  EXPECT_EQ(Get32(m + 76), 16u | 0xFFFFu << 16);
  EXPECT_EQ(GetBytes(m + 80, 4), (std::vector<u8>{0, 0, 1, 0}));
  // The square (X0 + 8, Y0 + 8) - (X0 + 136, Y0 + 136) in 12.4.
  EXPECT_EQ(Get8(square), 5u);
  EXPECT_EQ(GetWords(square + 16, 7), (std::vector<u32>{108 * 16, 48 * 16, 236 * 16, 176 * 16, 0, 0, 0}));
  EXPECT_EQ(Get32(square + 48), 1004096u);
  EXPECT_EQ(Get8(sprite), 1u);
  EXPECT_EQ(GetBytes(sprite + 16, 28), GetBytes(game::kGridPicture, 28));
  EXPECT_EQ(GetWords(sprite + 44, 4), (std::vector<u32>{1728 | 768u << 16, 0, 128, 1004097}));
  EXPECT_EQ(Get8(sprite + 60), 0u);
  EXPECT_EQ(Get8(overlay), 7u);
  EXPECT_EQ(GetVec(overlay + 16), (std::vector<float>{108.5f, 48.25f, 252, 212}));
  EXPECT_EQ(GetWords(overlay + 32, 9), (std::vector<u32>{1, 8, 8, 1, 0, 0, 32, 0, 1005000}));
  EXPECT_EQ(Get8(box), 8u);
  EXPECT_EQ(GetWords(box + 16, 6), (std::vector<u32>{96 + 16, 30 + 32, 96 + 22, 30 + 38, 255, 0}));
  EXPECT_EQ(Get32(box + 44), 1008192u);
  EXPECT_EQ(Get8(CellOf(5, 4) + 1), 0u);
}

TEST(GridPicker, CreatorWithPoolZeroFullTakesNothing) {
  Rows rows({game::kColourWidget, game::kTakeCell});
  LayGrid(0);
  for (u32 i = 0; i < 608; ++i) Put8(CellOf(0, i) + 1, 1);
  StandIns s;
  s.Add(game::kFrameGroup);
  EXPECT_EQ(CreateGrid(), 0u);
  EXPECT_TRUE(s.Calls(game::kFrameGroup).empty());
  EXPECT_EQ(Get8(CellOf(5, 0) + 1), 0u);
}

// A main cell laid by hand: children at Cell(k), the frame group at kGroupCell.
struct Grid {
  static constexpr u32 kM = 0x01C20000, kCells = 0x01C21000, kFocus = 0x01C25000;
  static u32 Child(u32 slot) { return kCells + 0x100 * (slot / 4); }
  Grid(i32 index, i16 x, i16 y, u8 state) {
    Poison(kM, 256, 0);
    Poison(kCells, 0x1000, 0);
    Poison(kGroupCell, 256, 0);
    Poison(kPanel, 256, 0);
    Poison(kFocus, 256, 0);
    Poison(kWork, 128, 0);
    PutRecord(kM,
              {U32(4, game::kGridStep), U32(16, kGroupCell), U32(20, Child(20)), U32(24, Child(24)), U32(28, Child(28)),
               U32(32, Child(32)), U32(40, kPanel), U32(44, kIndex), U32(48, kSecond), U32(52, 0xFFFFFFFF),
               U16(64, static_cast<u16>(x)), U16(66, static_cast<u16>(y)), U16(68, static_cast<u16>(x)),
               U16(70, static_cast<u16>(y)), U16(76, 16), U16(78, 0xFFFF), U8(82, 1), U8(83, state)});
    Put32(kIndex, static_cast<u32>(index));
    Put32(kSecond, 0);
    Put8(kPanel + 49, 1);
    Put32(game::kAuxWord, kWork);
    for (u32 b = game::kUp; b <= 0x0042611F; ++b) Put8(b, 0);
    PutF32(0x00440064, 0.25f);
    PutF32(0x00440068, 0.5f);
  }
  static float C() { return GetF32(kM + 56); }
  static float R() { return GetF32(kM + 60); }
  static std::vector<u32> BoxRect() { return GetWords(Child(32) + 16, 4); }
};

TEST(GridPicker, CursorBoxSitsOnTheEntryOfTheIndexWord) {
  Rows rows({game::kGridBox});
  struct Case {
    i32 index;
    std::vector<u32> rect;  // relative to x = 40, y = 20
  };
  for (const Case& k : {Case{0, {8, 24, 14, 30}}, Case{255, {128, 144, 134, 150}}, Case{17, {16, 32, 22, 38}},
                        Case{-1, {0, 24, 6, 30}}, Case{20, {40, 32, 46, 38}}}) {
    SCOPED_TRACE(k.index);
    Grid grid(k.index, 40, 20, 7);
    Call(game::kGridBox, {Grid::kM});
    EXPECT_EQ(Grid::BoxRect(), (std::vector<u32>{40 + k.rect[0], 20 + k.rect[1], 40 + k.rect[2], 20 + k.rect[3]}));
  }
  Grid grid(0, -4, -30, 7);  // negative origins sign-extended
  Call(game::kGridBox, {Grid::kM});
  EXPECT_EQ(Grid::BoxRect(), (std::vector<u32>{4, static_cast<u32>(-6), 10, 0}));
}

TEST(GridPicker, OpeningFadesInUntilTheFrameHasOpened) {
  Rows rows({game::kGridOpening});
  for (int open_at : {1, 10}) {
    SCOPED_TRACE(open_at);
    Grid grid(0, 40, 20, 0);
    Put32(Grid::kM + 4, game::kGridOpening);
    Put8(Grid::kM + 83, 6);  // a move started while opening is overwritten
    for (int f = 1; f <= open_at; ++f) {
      if (f == open_at) Put8(kGroupCell + 33, 1);
      Call(game::kGridOpening, {Grid::kM});
      const u32 alpha = f == open_at ? 128u : 16u * f;
      EXPECT_EQ(Get32(Grid::Child(20) + 36), alpha) << f;
      EXPECT_EQ(Get32(Grid::Child(24) + 48), alpha) << f;
      EXPECT_EQ(Get32(Grid::Child(28) + 60), alpha) << f;
      EXPECT_EQ(Get32(Grid::Child(32) + 36), alpha) << f;
    }
    EXPECT_EQ(Get8(Grid::kM + 83), 7u);
    EXPECT_EQ(Get32(Grid::kM + 4), game::kGridStep);
  }
}

TEST(GridPicker, MovesInStepsUntilTheTargetIsReached) {
  Rows rows({game::kGridStep, game::kGridBox, game::kToFloats});
  struct Case {
    i16 from_x, from_y, to_x, to_y, step_x, step_y;
    int frames;  // the frame whose step reaches the target (0: never)
  };
  for (const Case& k :
       {Case{40, 20, 64, 20, 2, 0, 12}, Case{40, 20, 40, -3, 0, -1, 23}, Case{100, 20, 4, 20, -8, 0, 12},
        Case{40, 20, 30, 20, 0, 0, 1}, Case{40, 20, 50, 20, 0, 0, 0}, Case{40, 20, 45, 20, 2, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << k.from_x << "," << k.from_y << " -> " << k.to_x << "," << k.to_y);
    Grid grid(17, k.from_x, k.from_y, 6);
    PutRecord(Grid::kM, {U16(64, static_cast<u16>(k.to_x)), U16(66, static_cast<u16>(k.to_y)),
                         U16(72, static_cast<u16>(k.step_x)), U16(74, static_cast<u16>(k.step_y))});
    int ended = 0;
    for (int f = 1; f <= 30 && ended == 0; ++f) {
      Call(game::kGridStep, {Grid::kM});
      if (Get8(Grid::kM + 83) == 7) ended = f;
    }
    EXPECT_EQ(ended, k.frames);
    if (ended == 0) continue;
    const i32 x = k.to_x, y = k.to_y;
    EXPECT_EQ(static_cast<i16>(Get16(kGroupCell + 28)), x);
    EXPECT_EQ(static_cast<i16>(Get16(kGroupCell + 30)), y);
    EXPECT_EQ(GetWords(Grid::Child(20) + 16, 4),
              (std::vector<u32>{static_cast<u32>(x + 8) * 16, static_cast<u32>(y + 24) * 16,
                                static_cast<u32>(x + 136) * 16, static_cast<u32>(y + 152) * 16}));
    EXPECT_EQ(Get16(Grid::Child(24) + 44), static_cast<u16>((x + 8) * 16));
    EXPECT_EQ(Get16(Grid::Child(24) + 46), static_cast<u16>((y + 24) * 16));
    EXPECT_EQ(GetVec(Grid::Child(28) + 16),
              (std::vector<float>{static_cast<float>(x + 8), static_cast<float>(y + 24), static_cast<float>(x + 136),
                                  static_cast<float>(y + 152)}));
    EXPECT_EQ(Grid::C(), 1.0f);
    EXPECT_EQ(Grid::R(), 1.0f);
    EXPECT_EQ(Grid::BoxRect(), (std::vector<u32>{static_cast<u32>(x + 16), static_cast<u32>(y + 32),
                                                  static_cast<u32>(x + 22), static_cast<u32>(y + 38)}));
  }
}

TEST(GridPicker, ShownStateFollowsTheIndexAndCloseRequestsEndEveryState) {
  Rows rows({game::kGridStep, game::kGridBox});
  Grid grid(5, 40, 20, 7);
  Put32(Grid::kM + 36, Grid::kFocus);
  Call(game::kGridStep, {Grid::kM});
  EXPECT_EQ(Get8(Grid::kFocus + 58), 1u);  // the focus panel closed
  EXPECT_EQ(Get32(Grid::kM + 36), 0u);
  Put32(kIndex, 0x93);  // the owner writes the index: cursor and box follow in the same frame
  Call(game::kGridStep, {Grid::kM});
  EXPECT_EQ(Grid::C(), 3.0f);
  EXPECT_EQ(Grid::R(), 9.0f);
  EXPECT_EQ(Grid::BoxRect()[0], 40u + 8 + 24);
  // A stray state only closes the focus panel; the cursor is left.
  Put8(Grid::kM + 83, 4);
  Put32(kIndex, 0);
  Call(game::kGridStep, {Grid::kM});
  EXPECT_EQ(Grid::C(), 3.0f);
  // A close request while editing: state 2, the closing step next, the panel closed, the saved
  // index kept.
  for (u8 state : {1, 6, 7}) {
    SCOPED_TRACE(int(state));
    Grid g(9, 40, 20, state);
    PutRecord(Grid::kM, {U32(36, Grid::kFocus), U32(52, 33), U8(80, 1)});
    Call(game::kGridStep, {Grid::kM});
    EXPECT_EQ(Get8(kGroupCell + 32), 1u);
    EXPECT_EQ(Get8(Grid::kM + 83), 2u);
    EXPECT_EQ(Get32(Grid::kM + 4), game::kGridClosing);
    EXPECT_EQ(Get8(Grid::kFocus + 58), 1u);
    EXPECT_EQ(Get32(Grid::kM + 52), 33u);
    EXPECT_EQ(Get32(kIndex), 9u);
    EXPECT_EQ(Grid::BoxRect()[0], 40u + 8 + 72);
  }
}

TEST(GridPicker, ClosingFadesOutAndReleasesOnceTheFrameHasClosed) {
  Rows rows({game::kGridClosing});
  Grid grid(0, 40, 20, 2);
  for (u32 slot = 20; slot <= 32; slot += 4) Put32(Grid::Child(slot) + (slot == 24 ? 48 : slot == 28 ? 60 : 36), 128);
  Put32(Grid::kM + 28, 0);  // an empty word is skipped
  for (int f = 1; f <= 6; ++f) Call(game::kGridClosing, {Grid::kM});
  EXPECT_EQ(static_cast<i32>(Get32(Grid::Child(20) + 36)), 128 - 150);  // no lower bound
  EXPECT_EQ(static_cast<i32>(Get32(Grid::Child(24) + 48)), -22);
  EXPECT_EQ(Get32(Grid::Child(28) + 60), 128u);
  EXPECT_EQ(Get32(Grid::kM + 16), kGroupCell);
  Put8(kGroupCell + 33, 3);
  Call(game::kGridClosing, {Grid::kM});
  EXPECT_EQ(GetWords(Grid::kM + 16, 5), (std::vector<u32>{0, 0, 0, 0, 0}));
  for (u32 slot : {20u, 24u, 32u}) EXPECT_EQ(Get8(Grid::Child(slot) + 2), 1u) << slot;
  EXPECT_EQ(Get8(Grid::Child(28) + 2), 0u);
  EXPECT_EQ(Get8(kGroupCell + 2), 1u);
  EXPECT_EQ(Get8(Grid::kM + 83), 3u);
  EXPECT_EQ(Get32(Grid::kM + 4), 0u);
  EXPECT_EQ(Get8(Grid::kM + 2), 0u);  // the main cell itself stays
}

// ---- the editing state ----

void AddEditStandIns(StandIns& s) {
  s.Add(game::kPopUp, StandIns::Returns(Grid::kFocus));
  s.Add(game::kSound);
  s.Add(game::kItemSlots);
}

TEST(GridEditing, NothingHappensWhileThePanelGroupIsNotReady) {
  Rows rows({game::kGridStep, game::kGridBox});
  Grid grid(5, 40, 20, 1);
  Put8(kPanel + 49, 0);
  Put8(game::kRight, 1);
  Put8(game::kPadCross, 1);
  StandIns s;
  AddEditStandIns(s);
  Call(game::kGridStep, {Grid::kM});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get32(Grid::kM + 52), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kIndex), 5u);
  EXPECT_EQ(Grid::C(), 0.0f);
}

TEST(GridEditing, OpensTheFocusPanelAndSavesTheIndexOnce) {
  Rows rows({game::kGridStep, game::kGridBox});
  Grid grid(0x25, -40, 20, 1);
  PutRecord(Grid::kM, {F32(56, 5), F32(60, 2)});
  StandIns s;
  s.Add(game::kPopUp, StandIns::Script({StandIns::Returns(0), StandIns::Returns(Grid::kFocus)}));
  s.Add(game::kSound);
  s.Add(game::kItemSlots);
  Call(game::kGridStep, {Grid::kM});
  EXPECT_EQ(Get32(Grid::kM + 52), 0x25u);
  EXPECT_EQ(Get32(Grid::kM + 36), 0u);  // pool 0 full: asked again next frame
  Put32(kIndex, 0x99);
  Call(game::kGridStep, {Grid::kM});
  EXPECT_EQ(Get32(Grid::kM + 52), 0x25u);
  EXPECT_EQ(Get32(Grid::kM + 36), Grid::kFocus);
  Call(game::kGridStep, {Grid::kM});
  ASSERT_EQ(s.Calls(game::kPopUp).size(), 2u);
  const RecordedCall& f = s.Calls(game::kPopUp)[0];
  EXPECT_EQ(std::vector<u64>({f.Arg(0), f.Arg(1), f.Arg(2), f.Arg(3), f.Arg(4)}),
            (std::vector<u64>{static_cast<u64>(-40), 20, 144, 160, 0}));
  EXPECT_EQ(f.Ra(), game::kGridStep + 16);
  EXPECT_EQ(Get32(kIndex), 0x25u);  // the entry under the cursor (5, 2) published
}

TEST(GridEditing, DirectionButtonsRepeatWrapAndSkipEntryZero) {
  Rows rows({game::kGridStep, game::kGridBox});
  struct Case {
    float c, r;
    u32 button;
    u8 held;
    u8 skip;
    float to_c, to_r;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {3, 2.5f, game::kUp, 1, 0, 3, 1.5f},   {3, 0, game::kUp, 1, 0, 3, 15},     {0, 1, game::kUp, 1, 1, 0, 15},
      {0, 1, game::kUp, 1, 0, 0, 0},         {0, 15, game::kDown, 1, 1, 0, 1},   {0, 15, game::kDown, 1, 0, 0, 0},
      {1, 0, game::kLeft, 1, 1, 15, 0},      {0, 3, game::kLeft, 1, 0, 15, 3},   {15, 0, game::kRight, 1, 1, 1, 0},
      {15, 4, game::kRight, 1, 0, 0, 4},     {3, 3, game::kRight, 2, 0, 3, 3},   {3, 3, game::kRight, 23, 0, 3, 3},
      {3, 3, game::kRight, 24, 0, 4, 3},     {3, 3, game::kRight, 29, 0, 3, 3},  {3, 3, game::kRight, 30, 0, 4, 3},
      {3, 3, game::kRight, 252, 0, 4, 3},    {3, 3, game::kRight, 255, 0, 3, 3},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.c << "," << k.r << " held " << int(k.held) << " skip " << int(k.skip));
    Grid grid(0, 40, 20, 1);
    PutRecord(Grid::kM, {F32(56, k.c), F32(60, k.r), U32(36, Grid::kFocus), U8(81, k.skip)});
    Put8(k.button, k.held);
    StandIns s;
    AddEditStandIns(s);
    Call(game::kGridStep, {Grid::kM});
    EXPECT_EQ(Grid::C(), k.to_c);
    EXPECT_EQ(Grid::R(), k.to_r);
    EXPECT_EQ(Get32(kIndex), static_cast<u32>(static_cast<i32>(k.to_c) + 16 * static_cast<i32>(k.to_r)));
  }
}

TEST(GridEditing, PointerMotionIsScaledAndClamped) {
  Rows rows({game::kGridStep, game::kGridBox});
  struct Case {
    float c, r;
    i16 dx, dy;
    u8 skip;
    float to_c, to_r;
    u32 index;
  };
  // Scales 0.25 across and 0.5 down.
  // clang-format off
  const std::vector<Case> cases = {
      {2, 3, 3, 0, 0, 2.75f, 3, 50},      {2, 3, 0, -3, 0, 2, 1.5f, 18},   {2, 3, -20, 0, 0, 0, 3, 48},
      {2, 0.5f, -20, 0, 1, 1, 0.5f, 1},   {0.5f, 3, 0, -20, 1, 0.5f, 1, 16}, {14, 3, 20, 0, 0, 15, 3, 63},
      {2, 14, 0, 9, 0, 2, 15, 242},       {-3, 20, 0, 0, 0, -3, 20, static_cast<u32>(-3 + 320)},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.c << "," << k.r << " d " << k.dx << "," << k.dy);
    Grid grid(0, 40, 20, 1);
    PutRecord(Grid::kM, {F32(56, k.c), F32(60, k.r), U32(36, Grid::kFocus), U8(81, k.skip)});
    PutRecord(kWork, {U16(72, static_cast<u16>(k.dx)), U16(74, static_cast<u16>(k.dy))});
    StandIns s;
    AddEditStandIns(s);
    Call(game::kGridStep, {Grid::kM});
    EXPECT_EQ(Grid::C(), k.to_c);
    EXPECT_EQ(Grid::R(), k.to_r);
    EXPECT_EQ(Get32(kIndex), k.index);
  }
}

TEST(GridEditing, ConfirmAndCancelEndTheEditWithTheirSoundAndPrompt) {
  Rows rows({game::kGridStep, game::kGridBox});
  struct Case {
    u32 cross, circle, first, second;
    u8 enable;
    i32 saved;
    bool ends, cancel;
    u32 index;
  };
  // The cursor on entry (4, 2) = 36; the edit began at 7.
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 1, 7, true, false, 36},  {0, 0, 1, 0, 1, 7, true, false, 36}, {0, 1, 0, 0, 1, 7, true, true, 7},
      {0, 0, 0, 1, 1, 7, true, true, 7},    {1, 1, 0, 0, 1, 7, true, true, 7},   {0, 1, 0, 0, 1, -1, true, true, 36},
      {2, 2, 2, 2, 1, 7, false, false, 36}, {1, 0, 0, 0, 0, 7, false, false, 36}, {0, 1, 0, 0, 0, 7, false, false, 36},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.cross << k.circle << k.first << k.second << " enable " << int(k.enable)
                                    << " saved " << k.saved);
    Grid grid(k.saved, 40, 20, 1);
    PutRecord(Grid::kM, {F32(56, 4), F32(60, 2), U32(36, Grid::kFocus), U8(81, 1), U8(82, k.enable)});
    Put8(game::kPadCross, static_cast<u8>(k.cross));
    Put8(game::kPadCircle, static_cast<u8>(k.circle));
    PutRecord(kWork, {U8(80, static_cast<u8>(k.first)), U8(81, static_cast<u8>(k.second))});
    StandIns s;
    AddEditStandIns(s);
    Call(game::kGridStep, {Grid::kM});
    EXPECT_EQ(Get32(kIndex), k.index);
    if (!k.ends) {
      EXPECT_TRUE(s.Calls(game::kSound).empty());
      EXPECT_EQ(Get8(Grid::kM + 83), 1u);
      EXPECT_EQ(Get8(Grid::kM + 81), 1u);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), k.cancel ? 1003u : 1002u);
    EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), game::kGridStep + (k.cancel ? 24 : 32));
    EXPECT_EQ(s.Order().back(), game::kItemSlots);
    EXPECT_EQ(Get32(Grid::kM + 52), 0xFFFFFFFFu);
    EXPECT_EQ(Get8(Grid::kM + 81), 0u);
    EXPECT_EQ(Get8(Grid::kM + 83), 7u);
    EXPECT_EQ(Grid::C(), 4.0f);  // a cancel leaves the cursor to the shown state
  }
}

TEST(GridEditing, ThePromptValuesFollowTheModeAndVariant) {
  Rows rows({game::kGridStep, game::kGridBox});
  struct Case {
    i16 mode, variant;
    i32 second;
    std::vector<i64> args;  // a1 .. t1
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 3, 1, {6, 0, 3, -1, -1}},   {8, 1, 1, {6, 1, 3, 4, 5}},     {9, -1, 0, {6, 1, 3, 4, -1}},
      {8, 0, 2, {6, 0, 3, -1, 5}},    {9, 0, -4, {6, 0, 3, -1, -1}},  {16, 2, 0, {6, 0, 3, -1, 5}},
      {16, 0, 1, {6, 0, 3, -1, -1}},  {-1, 0, 1, {6, 1, 3, 4, 5}},    {7, 0, 0, {6, 1, 3, 4, -1}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.mode << " " << k.variant << " " << k.second);
    Grid grid(0, 40, 20, 1);
    PutRecord(Grid::kM,
              {U32(36, Grid::kFocus), U16(76, static_cast<u16>(k.mode)), U16(78, static_cast<u16>(k.variant))});
    Put32(kSecond, static_cast<u32>(k.second));
    Put8(game::kPadCross, 1);
    StandIns s;
    AddEditStandIns(s);
    Call(game::kGridStep, {Grid::kM});
    ASSERT_EQ(s.Calls(game::kItemSlots).size(), 1u);
    const RecordedCall& p = s.Calls(game::kItemSlots)[0];
    EXPECT_EQ(p.Arg(0), kPanel);
    std::vector<i64> args;
    for (int n = 1; n <= 5; ++n) args.push_back(static_cast<i64>(p.Arg(n)));
    EXPECT_EQ(args, k.args);
    EXPECT_EQ(p.Ra(), game::kGridStep + 40);
  }
}

}  // namespace

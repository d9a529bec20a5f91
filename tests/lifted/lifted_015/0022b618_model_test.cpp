// The widgets' pointer motion and texel mapping against an independent model of the EE's single
// precision (0022b618_motion_model.py over tests/oracle/ee_float_oracle.py): the picture view's
// cursor moved by the pointer at a speed that no binary fraction holds, with the column and row it
// maps to, and the grid picker's cursor moved by the pointer at its game-data scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

// Stands for the pointer's record: the tests put its address in the kAuxWord global and the signed
// movements at offsets 72 (across) and 74 (down), where the steps read them.
constexpr u32 kWork = 0x01C03000;

// Built on the source directory, so the script is found whatever directory the tests are started
// from.
std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_015/0022b618_motion_model.py"; }

// Floats go to the model as the hex digits of their bits, without a prefix, so no decimal rounding
// comes between the two sides. Eight digits and the terminator fit the buffer.
std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// One frame of pointer motion. 0.3, 0.7, 1.1 and 0.45 have no exact binary form, so a multiply or
// add that rounds otherwise than the EE can show in the last bit.
struct Motion {
  float x, y, speed;
  i16 dx, dy;
  i32 factor;  // the overlay's texel width and height factor (zoom 2)
};

TEST(WidgetMotionModel, PictureCursorFollowsThePointerAndMapsToItsTexel) {
  Rows rows({game::kViewCursor});
  constexpr u32 kMain = 0x01C00000, kOverlay = 0x01C01000, kMarker = 0x01C01100, kSprite = 0x01C01200;
  constexpr u32 kOrigin = 0x01C02000, kColumn = 0x01C02010, kRow = 0x01C02014;
  // Each start lies inside both rectangles laid in the main cell below, and the movements mix
  // signs and sizes up to 100.
  const std::vector<Motion> cases = {{100.1f, 57.7f, 0.3f, 7, -13, 3},  {20.25f, 250.9f, 0.3f, -3, 5, 3},
                                     {143.3f, 143.3f, 0.7f, 11, 11, 5}, {17.1f, 30.6f, 1.1f, -1, 1, 3},
                                     {200.9f, 99.99f, 0.45f, 100, -100, 7}};
  std::vector<std::string> commands;
  // Two commands a case, so the x result of case i is row 2 * i and the y result row 2 * i + 1.
  // The mapping commands keep the same layout.
  for (const Motion& k : cases) {
    commands.push_back("move " + Hex(Bits(k.x)) + " " + Hex(Bits(k.speed)) + " " + std::to_string(k.dx));
    commands.push_back("move " + Hex(Bits(k.y)) + " " + Hex(Bits(k.speed)) + " " + std::to_string(k.dy));
  }
  const std::vector<std::vector<u32>> moved = ModelRows(Model(), commands);
  std::vector<std::string> maps;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The texel size on screen is zoom times factor: factor 3 at zoom 2 gives 6 pixels.
    const std::string tw = std::to_string(2 * cases[i].factor);
    // The mapping starts from the moved cursor, not from the case's own x, so it needs the first
    // model run finished. 16.3 and 16.7 repeat the corner put at kMain + 16, and 10 and 20 the
    // view origin put at kOrigin; change them together.
    maps.push_back("map " + Hex(moved[2 * i].at(0)) + " " + Hex(Bits(16.3f)) + " " + tw + " 10");
    maps.push_back("map " + Hex(moved[2 * i + 1].at(0)) + " " + Hex(Bits(16.7f)) + " " + tw + " 20");
  }
  const std::vector<std::vector<u32>> mapped = ModelRows(Model(), maps);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Motion& k = cases[i];
    SCOPED_TRACE(commands[2 * i]);
    Poison(kMain, 256, 0);
    Poison(kOverlay, 0x300, 0);
    Poison(kWork, 128, 0);
    PutVec(kMain + 16, 16.3f, 16.7f, 272.3f, 272.7f);
    PutVec(kMain + 32, 0, 0, 400, 400);
    // Offsets 140, 144 and 148 hold the cursor and its speed as floats. The column and row are
    // reached through the pointers at 132 and 136, so the results land in the owner's words and
    // not in the main cell.
    PutRecord(kMain, {U32(112, kOverlay), U32(116, kMarker), U32(120, kSprite), U32(128, kOrigin), U32(132, kColumn),
                      U32(136, kRow), F32(140, k.x), F32(144, k.y), F32(148, k.speed), U8(154, 1), U8(155, 1)});
    PutRecord(kOverlay, {U32(32, 1), U32(36, static_cast<u32>(k.factor)), U32(40, static_cast<u32>(k.factor)),
                         U32(44, 2)});
    PutRecord(kOrigin, {U32(0, 10), U32(4, 20)});
    // A negative movement is stored as its 16-bit pattern, -13 as 0xFFF3, so the routine has to
    // sign-extend it when loading.
    PutRecord(kWork, {U16(72, static_cast<u16>(k.dx)), U16(74, static_cast<u16>(k.dy))});
    Put32(game::kAuxWord, kWork);
    for (u32 b = 0x00426110; b <= 0x00426113; ++b) Put8(b, 0);
    StandIns s;
    s.Add(game::kGridGet, StandIns::Returns(0));  // the texel: index 0 of the palette
    s.Add(game::kBracketUpdate);
    Call(game::kViewCursor, {kMain});
    // Compared as raw bits: a result one unit off in the last place fails, which a float
    // comparison with a tolerance would let through.
    EXPECT_EQ(Get32(kMain + 140), moved[2 * i].at(0));
    EXPECT_EQ(Get32(kMain + 144), moved[2 * i + 1].at(0));
    EXPECT_EQ(Get32(kColumn), mapped[2 * i].at(0));
    EXPECT_EQ(Get32(kRow), mapped[2 * i + 1].at(0));
  }
}

// Here the cursor is held in grid units, a column and a row with fractions, and the two axes have
// separate scales.
TEST(WidgetMotionModel, GridCursorFollowsThePointerAtItsScales) {
  Rows rows({game::kGridStep, game::kGridBox});
  constexpr u32 kM = 0x01C20000, kPanel = 0x01C26000, kIndex = 0x01C27000, kFocus = 0x01C25000;
  struct Case {
    float c, r, sx, sy;
    i16 dx, dy;
  };
  const std::vector<Case> cases = {{2.1f, 3.3f, 0.3f, 0.15f, 7, 5},
                                   {7.77f, 9.01f, 0.0625f, 0.3f, -9, 13},
                                   {14.2f, 1.9f, 0.1f, 0.7f, 3, -1}};
  std::vector<std::string> commands;
  for (const Case& k : cases) {
    commands.push_back("move " + Hex(Bits(k.c)) + " " + Hex(Bits(k.sx)) + " " + std::to_string(k.dx));
    commands.push_back("move " + Hex(Bits(k.r)) + " " + Hex(Bits(k.sy)) + " " + std::to_string(k.dy));
  }
  const std::vector<std::vector<u32>> moved = ModelRows(Model(), commands);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(commands[2 * i]);
    Poison(kM, 256, 0);
    Poison(kPanel, 256, 0);
    Poison(kWork, 128, 0);
    // The record is a picker already in state 1 with its step installed. The index goes out
    // through the pointer at offset 44, while the cursor stays in the cell at 56 and 60.
    PutRecord(kM, {U32(4, game::kGridStep), U32(16, 0x01C28000), U32(32, 0x01C29000), U32(36, kFocus), U32(40, kPanel),
                   U32(44, kIndex), U32(48, kIndex + 4), U32(52, 0xFFFFFFFF), F32(56, k.c), F32(60, k.r),
                   U8(82, 1), U8(83, 1)});
    Put8(kPanel + 49, 1);
    // Each case leads to an entry other than 0, so a step that never writes the index fails.
    Put32(kIndex, 0);
    // The scales are read from game data, not from the cell, so they must be set before the step
    // runs.
    PutF32(0x00440064, k.sx);
    PutF32(0x00440068, k.sy);
    PutRecord(kWork, {U16(72, static_cast<u16>(k.dx)), U16(74, static_cast<u16>(k.dy))});
    Put32(game::kAuxWord, kWork);
    for (u32 b = 0x00426110; b <= 0x0042611F; ++b) Put8(b, 0);
    Call(game::kGridStep, {kM});
    EXPECT_EQ(Get32(kM + 56), moved[2 * i].at(0));
    EXPECT_EQ(Get32(kM + 60), moved[2 * i + 1].at(0));
    // The fractions are cut off before the row is multiplied by the 16 columns. In the first case
    // 2.1 + 7 * 0.3 is about 4.2 and 3.3 + 5 * 0.15 about 4.05, giving 4 + 16 * 4 = 68. Scaling
    // the uncut row would let its fraction leak into the column.
    const i32 entry =
        static_cast<i32>(Float(moved[2 * i].at(0))) + 16 * static_cast<i32>(Float(moved[2 * i + 1].at(0)));
    EXPECT_EQ(Get32(kIndex), static_cast<u32>(entry));
  }
}

}  // namespace

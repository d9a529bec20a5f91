// Tests of the entry field (generated/guest/lifted_016/0023bc40.cpp): its constructor against
// recording stand-ins of the pool allocator and the child constructors (the records it hands them,
// byte for byte, with the real vector copy), its step routine over a hand-laid field state by
// state (cursor flag, blink, placement, close, slide), and a field among its real children walked
// frame by frame as the submenu layer pass steps the pools.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::kA1;
using lifted::kA3;

// Cells lie 0x100 apart, so the 256-byte fills in both fixtures cover one cell each without
// touching its neighbour.
constexpr u32 kField = 0x01C00000, kBox = 0x01C00100, kTitle = 0x01C00200, kText = 0x01C00300, kCursor = 0x01C00400;
// The field stores these two addresses, not copies of what they point to, so a test can change the
// length byte at kCount after the field exists and the next step sees it.
constexpr u32 kString = 0x01C10000, kCount = 0x01C10040;

// Eight floats make two x, y, width, height rectangles. The fractions and the negative x show how
// the constructor rounds, and the rising template bytes expose a shifted or short copy.
void LayGameData() {
  PutVec(game::kFieldRects, {296.7f, 56.2f, 600.0f, 108.0f, -12.9f, 112.0f, 292.0f, 164.0f});
  std::vector<u8> templ(28);
  for (u32 i = 0; i < 28; ++i) templ[i] = static_cast<u8>(0x90 + i);
  PutBytes(game::kCursorTemplate, templ);
}

class FieldMake : public testing::Test {
 protected:
  void SetUp() override {
    LayGameData();
    // The 0xEE fill makes bytes the constructor leaves alone visible; the tests rely on it for
    // offsets 64 and 69.
    Poison(kField, 256, 0xEE);
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kField));
    stand_ins_.Add(game::kBoxCell, StandIns::Returns(kBox));
    stand_ins_.Add(game::kBoxAppear);
    // The order matters: the first text cell made becomes the title and the second the entered
    // text.
    stand_ins_.Add(game::kTextCell, StandIns::Script({StandIns::Returns(kTitle), StandIns::Returns(kText)}));
    stand_ins_.Add(game::kSpriteCell, StandIns::Returns(kCursor));
    stand_ins_.Capture(game::kBoxCell, {StandIns::AtRegister(kA3, 16)});
    stand_ins_.Capture(game::kTextCell, {StandIns::AtRegister(kA1, 24)});
    stand_ins_.Capture(game::kSpriteCell, {StandIns::AtRegister(kA1, 45)});
    Poison(kCursor, 256, 0x33);
    Put8(kCount, 3);
  }
  Rows rows_{game::kOptionMake, game::kCopyQuadword};
  StandIns stand_ins_;
};

// Child positions derive from the truncated corner (296, 56): the title sits at +8, +4 = (304,
// 60), the text at +8, +22 = (304, 78).
TEST_F(FieldMake, VariantZeroBuildsBoxTitleCursorAndTextFromTheFirstRectangle) {
  const CallResult r = Call(game::kOptionMake, {0, kString, kCount, 0x100}, Returns::kWord);
  EXPECT_EQ(r.v0, kField);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kBoxCell, game::kBoxAppear, game::kTextCell,
                                    game::kSpriteCell, game::kTextCell}));
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Arg(0), 1u);
  const RecordedCall& box = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(WordsOf(box.windows[0]), (std::vector<u32>{Bits(296.7f), Bits(56.2f), Bits(600.0f), Bits(108.0f)}));
  EXPECT_EQ(box.Arg(0), 0u);
  EXPECT_EQ(box.Arg(1), 0u);
  EXPECT_EQ(box.Arg(2), 5u);
  EXPECT_EQ(box.Arg(4), 0x26377u);
  EXPECT_EQ(box.Arg(5), 1000000u);
  EXPECT_EQ(box.Arg(6), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Arg(0), kBox);
  const std::vector<u32> title = WordsOf(stand_ins_.Calls(game::kTextCell)[0].windows[0]);
  EXPECT_EQ(title, (std::vector<u32>{60u << 16 | 304, game::kTitle0, 210, 0, 1000001, title[5]}));
  // The mask keeps bytes 20 and 22 of the record. Bytes 21 and 23 are not pinned, which is why the
  // comparison above takes title[5] from the record itself.
  EXPECT_EQ(title[5] & 0x00FF00FF, 1u) << "byte 20 = 1, state byte 22 = 0";
  const std::vector<u32> text = WordsOf(stand_ins_.Calls(game::kTextCell)[1].windows[0]);
  EXPECT_EQ(text, (std::vector<u32>{78u << 16 | 304, kString, 210, 0, 1000010, text[5]}));
  EXPECT_EQ(text[5] & 0x00FF00FF, 4u);
  const RecordedCall& pic = stand_ins_.Calls(game::kSpriteCell)[0];
  EXPECT_EQ(pic.Arg(0), 4u);
  const std::vector<u8>& rec = pic.windows[0];
  EXPECT_EQ(std::vector<u8>(rec.begin(), rec.begin() + 28), GetBytes(game::kCursorTemplate, 28));
  // Cursor positions are in sixteenths of a unit. With three characters of 24 units each, x is 304
  // + 72 - 4 = 372, stored as 5952; y is 56 + 18 = 74.
  EXPECT_EQ(rec[28] | rec[29] << 8, 16 * 304 + 384 * 3 - 64);
  EXPECT_EQ(rec[30] | rec[31] << 8, 16 * 74);
  EXPECT_EQ(WordsOf(std::vector<u8>(rec.begin() + 32, rec.begin() + 44)), (std::vector<u32>{127, 0xC86438, 1000020}));
  EXPECT_EQ(rec[44], 0u);
  // The call passes 0x100 in a3, so a constructor that tested the whole register would show the
  // cursor here.
  EXPECT_EQ(Get8(kCursor + 3), 0u) << "the cursor's shown byte is the low byte of a3";
  EXPECT_EQ(WordsOf(GetBytes(kField + 16, 48)),
            (std::vector<u32>{kBox, kTitle, kText, kCursor, kCount, 296, 56, 296, 56, 0, 0, 304}));
  EXPECT_EQ(Get32(kField + 64), 0xEEEEEEEEu) << "the blink counter is not set";
  // In order: state 0, a byte left untouched, the cursor flag from a3, and no close request.
  EXPECT_EQ(GetBytes(kField + 68, 4), (std::vector<u8>{0, 0xEE, 0, 0}));
  EXPECT_EQ(Get8(kField), 0u);
  EXPECT_EQ(Get32(kField + 4), game::kFieldStep);
  const std::vector<u32> sites = {game::kOptionMake + 16, game::kOptionMake + 32, game::kOptionMake + 40,
                                  game::kOptionMake + 48, game::kOptionMake + 56, game::kOptionMake + 64};
  for (size_t i = 0; i < sites.size(); ++i) {
    const u32 a = stand_ins_.Order()[i];
    // The text constructor is called twice, so the sixth call in the overall order is the second
    // one recorded for that address.
    const size_t nth = a == game::kTextCell && i == 5 ? 1 : 0;
    EXPECT_EQ(stand_ins_.Calls(a)[nth].Ra(), sites[i]) << i;
  }
}

// The first argument is 5, so a value other than 1 also selects the second rectangle. Its x of
// -12.9 becomes -12, not -13, which puts the title at -4.
TEST_F(FieldMake, VariantOneTakesTheSecondRectangleAndTitleTruncatingTowardZero) {
  Put8(kCount, 0);
  Call(game::kOptionMake, {5, kString, kCount, 1}, Returns::kWord);
  EXPECT_EQ(WordsOf(stand_ins_.Calls(game::kBoxCell)[0].windows[0]),
            (std::vector<u32>{Bits(-12.9f), Bits(112.0f), Bits(292.0f), Bits(164.0f)}));
  const std::vector<u32> title = WordsOf(stand_ins_.Calls(game::kTextCell)[0].windows[0]);
  EXPECT_EQ(title[0], 116u << 16 | static_cast<u16>(-4));
  EXPECT_EQ(title[1], game::kTitle1);
  const std::vector<u8>& rec = stand_ins_.Calls(game::kSpriteCell)[0].windows[0];
  // With no characters x is 16 * -4 - 64 = -128, held as the 16-bit value 0xFF80.
  EXPECT_EQ(rec[28] | rec[29] << 8, static_cast<u16>(16 * -4 - 64));
  EXPECT_EQ(Get8(kCursor + 3), 1u);
  EXPECT_EQ(Get32(kField + 36), static_cast<u32>(-12));
  EXPECT_EQ(Get8(kField + 70), 1u);
}

// A zero from the pool allocator must end the constructor at once: no child is made, zero is
// returned and nothing is written to the cell.
TEST_F(FieldMake, AFullPoolOneMakesNothing) {
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  const MemorySnapshot before({{kField, 256}});
  EXPECT_EQ(Call(game::kOptionMake, {0, kString, kCount, 0}, Returns::kWord).v0, 0u);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kTakeCell}));
  EXPECT_EQ(before.Describe(), "");
}

// A field laid by hand at (296, 56) with its four children.
class FieldStep : public testing::Test {
 protected:
  void SetUp() override {
    for (u32 cell : {kField, kBox, kTitle, kText, kCursor}) Poison(cell, 256, 0);
    // Offsets 36 and 40 hold the current position, 44 and 48 the target, 60 the left edge of the
    // texts, and 68 the state, here 1 for active. The cursor flag at 70 stays 0.
    PutRecord(kField, {U8(1, 1), U8(3, 1), U32(4, game::kFieldStep), U32(16, kBox), U32(20, kTitle), U32(24, kText),
                       U32(28, kCursor), U32(32, kCount), U32(36, 296), U32(40, 56), U32(44, 296), U32(48, 56),
                       U32(60, 304), U8(68, 1)});
    PutRecord(kBox, {U8(1, 1), U8(112, 1)});
    PutRecord(kCursor, {U8(1, 1), U32(48, 127)});
    Put8(kCount, 0);
  }
  void Step() { Call(game::kFieldStep, {kField}); }
  i8 State() const { return static_cast<i8>(Get8(kField + 68)); }
  u16 CursorX() const { return Get16(kCursor + 44); }
  Rows rows_{game::kFieldStep, game::kOptionMove};
};

// In state 0 each step adds 16 to the cursor's alpha and caps it at 128. From 127 the cap is
// reached and the state becomes 1; from 100 it only gets to 116 and the state stays 0.
TEST_F(FieldStep, TheFirstStepMakesTheFieldActive) {
  Put8(kField + 68, 0);
  Step();
  EXPECT_EQ(Get32(kCursor + 48), 128u);
  EXPECT_EQ(State(), 1);
  Put8(kField + 68, 0);
  Put32(kCursor + 48, 100);
  Step();
  EXPECT_EQ(Get32(kCursor + 48), 116u);
  EXPECT_EQ(State(), 0);
}

// x is 304 + 24 * min(n, 11) - 4, so 11 and 12 characters both give 564. The length 200 also shows
// that the byte is read as unsigned.
TEST_F(FieldStep, TheCursorStandsAfterTheTextUpToSlotEleven) {
  for (const auto& [n, x] : std::vector<std::pair<u8, u32>>{{0, 300}, {1, 324}, {11, 564}, {12, 564}, {200, 564}}) {
    Put8(kCount, n);
    Step();
    EXPECT_EQ(CursorX(), 16 * x) << int(n);
  }
  EXPECT_EQ(Get16(kCursor + 46), 0u) << "the active field leaves the cursor's y";
}

TEST_F(FieldStep, TheCursorBlinksWithAPeriodOfSixtyFrames) {
  Put8(kField + 70, 1);
  std::vector<u32> alphas;
  for (int f = 0; f < 122; ++f) {
    Step();
    alphas.push_back(Get32(kCursor + 48));
  }
  EXPECT_EQ(Get8(kCursor + 3), 1u);
  for (int f = 0; f < 122; ++f) {
    // The counter is advanced before it is tested, so the first step sees 1. Values 0 to 39 light
    // the cursor and 40 to 59 hide it; after 122 steps the counter stands at 2.
    const int counter = (f + 1) % 60;
    EXPECT_EQ(alphas[f], counter <= 39 ? 127u : 0u) << f;
  }
  EXPECT_EQ(Get32(kField + 64), 2u);
  // Off: hidden, the alpha as it was.
  Put8(kField + 70, 0);
  Put32(kCursor + 48, 77);
  Step();
  EXPECT_EQ(Get8(kCursor + 3), 0u);
  EXPECT_EQ(Get32(kCursor + 48), 77u);
  EXPECT_EQ(Get32(kField + 64), 2u);
  // On again: the counter starts over in the same step.
  Put8(kField + 70, 1);
  Step();
  EXPECT_EQ(Get8(kCursor + 3), 1u);
  EXPECT_EQ(Get32(kField + 64), 1u);
  EXPECT_EQ(Get32(kCursor + 48), 127u);
}

// Closing takes several steps: the request at offset 71 is passed on to the box and both texts,
// then state 2 waits until the box's byte 112 reads 3 before anything is released.
TEST_F(FieldStep, ACloseRequestFadesTheTextsDimsTheCursorAndReleasesOnTheBox) {
  Put8(kField + 71, 1);
  Step();
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kBox + 113), 1u);
  EXPECT_EQ(Get8(kTitle + 37), 1u);
  EXPECT_EQ(Get8(kText + 37), 1u);
  Step();
  EXPECT_EQ(Get32(kCursor + 48), 25u);
  EXPECT_EQ(State(), 2);
  Put8(kBox + 112, 3);
  Step();
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kCursor + 2), 1u);
  EXPECT_EQ(Get8(kBox + 2), 1u);
  // The child pointers and the step routine are cleared together with the release, so the field
  // keeps no reference to cells that may be handed out again.
  EXPECT_EQ(Get32(kField + 16), 0u);
  EXPECT_EQ(Get32(kField + 28), 0u);
  EXPECT_EQ(Get32(kField + 4), 0u);
  EXPECT_EQ(Get8(kField + 2), 1u) << "the field releases itself";
  EXPECT_EQ(Get8(kTitle + 2), 0u) << "the texts release themselves";
}

// Each axis moves by its distance divided by 12, truncated toward zero. For 100 the step is 8:
// twelve steps cover 96 and the thirteenth would pass the target, so it is clamped. For 56 the
// step is 4 and the fourteenth lands exactly.
TEST_F(FieldStep, ASlideMovesInTwelfthsAndClampsAtItsTarget) {
  struct Case {
    i32 dx, dy;
    int steps;  // the step at which the field is active again
    i32 step_x;
  };
  // A distance of -5 gives step 0, which is tested as a positive move; x is already beyond the
  // target, so the first step clamps it and ends the slide.
  for (const Case& k : {Case{100, 0, 13, 8}, Case{-100, 0, 13, -8}, Case{0, 0, 1, 0}, Case{-5, 0, 1, 0},
                        Case{0, 56, 14, 0}, Case{-25, -24, 13, -2}}) {
    SCOPED_TRACE(testing::Message() << k.dx << " " << k.dy);
    PutRecord(kField, {U32(36, 296), U32(40, 56), U8(68, 1)});
    Call(game::kOptionMove,
         {kField, static_cast<u64>(static_cast<i64>(296 + k.dx)), static_cast<u64>(static_cast<i64>(56 + k.dy))});
    EXPECT_EQ(State(), 6);
    EXPECT_EQ(static_cast<i32>(Get32(kField + 52)), k.step_x);
    EXPECT_EQ(static_cast<i32>(Get32(kField + 56)), k.dy / 12);
    int steps = 0;
    // The limit of 20 turns a slide that does not finish into a failed count instead of an endless
    // loop.
    while (State() == 6 && steps < 20) {
      Step();
      ++steps;
      if (steps == 12 && k.dx == 100) {
        EXPECT_EQ(Get32(kField + 36), 296u + 96);
      }
    }
    EXPECT_EQ(steps, k.steps);
    EXPECT_EQ(static_cast<i32>(Get32(kField + 36)), 296 + k.dx);
    EXPECT_EQ(static_cast<i32>(Get32(kField + 40)), 56 + k.dy);
  }
}

TEST_F(FieldStep, ASlideOfFewUnitsUpwardOnAnAxisNeverEnds) {
  Call(game::kOptionMove, {kField, 301, 56});
  for (int f = 0; f < 30; ++f) Step();
  EXPECT_EQ(State(), 6) << "step 0 counts as positive and x never passes the target";
  EXPECT_EQ(Get32(kField + 36), 296u);
  Put8(kField + 71, 1);
  Step();
  EXPECT_EQ(Get8(kBox + 113), 0u) << "the sliding field does not see its close request";
}

TEST_F(FieldStep, ASlideLaysTheChildrenOutWithTheCursorInSlotN) {
  Put8(kCount, 12);
  Put8(kField + 71, 1);
  Call(game::kOptionMove, {kField, 296, 112});
  Step();
  EXPECT_EQ(Get32(kField + 40), 60u);
  // The slide rewrites the box's size as well as its corner, and the height becomes 112, not the
  // 108 the constructor takes from the first rectangle.
  EXPECT_EQ(GetVec(kBox + 32), (std::vector<float>{296.0f, 60.0f, 600.0f, 112.0f}));
  EXPECT_EQ(Get32(kField + 60), 304u);
  EXPECT_EQ(Get16(kTitle + 16), 304u);
  EXPECT_EQ(Get16(kTitle + 18), 64u);
  EXPECT_EQ(Get16(kText + 16), 304u);
  EXPECT_EQ(Get16(kText + 18), 82u);
  // For n = 12, 304 + 24 * 12 - 4 = 588, which is 296 + 292. The active state would stop at 564.
  EXPECT_EQ(CursorX(), 16 * (296 + 292)) << "n is not limited while sliding";
  EXPECT_EQ(Get16(kCursor + 46), 16 * 60 + 288);
  EXPECT_EQ(Get8(kBox + 113), 0u);
  // These complete the fourteen steps of a 56-unit slide. The close request is still pending, but
  // the step that ends the slide does not act on it, so the state reads 1 and not 2.
  for (int f = 0; f < 13; ++f) Step();
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Get32(kField + 40), 112u);
}

TEST(FieldChain, AFieldAppearsWithItsChildrenAndReleasesThemAndItselfOnClose) {
  using namespace submenu_kit;
  UseGameFunctions();
  LayArena();
  LayGameData();
  PutBytes(kString, {0x82, 0xA0, 0});
  Put8(kCount, 1);
  const u32 field = static_cast<u32>(Call(game::kOptionMake, {0, kString, kCount, 0}, Returns::kWord).v0);
  ASSERT_EQ(field, CellOf(1, 0));
  const u32 box = Get32(field + 16), title = Get32(field + 20), text = Get32(field + 24), cursor = Get32(field + 28);
  EXPECT_EQ(box, CellOf(0, 0));
  EXPECT_EQ(title, CellOf(0, 1));
  EXPECT_EQ(cursor, CellOf(4, 0));
  // The text takes the third cell of pool 0 because the box and title come first; the cursor, made
  // between title and text, comes from pool 4.
  EXPECT_EQ(text, CellOf(0, 2));
  EXPECT_EQ(Get32(text + 20), kString);
  for (int f = 0; f < 20; ++f) WalkFrame();
  EXPECT_EQ(Get8(field + 68), 1u);
  EXPECT_EQ(Get8(box + 112), 1u) << "the box has appeared";
  EXPECT_EQ(Get32(text + 28), 128u) << "the text has faded in";
  Put8(field + 71, 1);
  for (int f = 0; f < 40; ++f) WalkFrame();
  // Byte 1 marks a cell in use, so zero in all five means the walk has returned them to their
  // pools, including the two texts that the field does not release itself.
  for (u32 cell : {field, box, title, text, cursor}) EXPECT_EQ(Get8(cell + 1), 0u) << std::hex << cell;
}

}  // namespace

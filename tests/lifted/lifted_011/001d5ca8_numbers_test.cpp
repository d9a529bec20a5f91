// List panel E, the value number panel, at its interface: the text record its create lays on
// poisoned memory, the cross-fade and the fade-out frame by frame (steps chosen exact in single
// precision), the age word, the draw's lines of both sides (formatted by a recording stand-in of the
// guest's sprintf that prints the value in decimal, measured by the real text-width routine) with
// their positions, alphas, calls and return addresses, and the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlock = 0x01C10000;
constexpr u32 kAlphaA = kBlock + 0x1E4, kAlphaB = kBlock + 0x1E8, kShown = kBlock + 0x1D8;
constexpr u32 kLatch = kBlock + 0x1EC, kDone = kBlock + 0x1ED, kCrossFade = kBlock + 0x1EE;

// What the text drawer saw at one call.
struct Line {
  // Read from the text record at +0, +4 and +0x1C; the text itself is reached through the address
  // at +0x2C.
  float x, y, alpha;
  std::string text;
  bool operator==(const Line&) const = default;
};

struct Panel {
  Rows rows{game::kNumberCreate, game::kNumberUpdate, game::kNumberDraw, game::kNumberClose, game::kTextWidth};
  StandIns s;
  std::vector<Line> lines;
  Panel() {
    s.Add(game::kSlotAllocate, StandIns::Returns(48));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection}) s.Add(a);
    s.Add(game::kSprintf, [](lifted::Context& c) {
      // The cast to a signed 32-bit value is what makes a stored 0xFFFFFFD3 print as "-45" rather
      // than as a large positive number.
      const std::string text = std::to_string(static_cast<i32>(c.gpr[lifted::kA2]));
      PutString(static_cast<u32>(c.gpr[lifted::kA0]), text);
      c.gpr[lifted::kV0] = text.size();
    });
    s.Add(game::kDrawText, [this](lifted::Context& c) {
      const u32 r = static_cast<u32>(c.gpr[lifted::kA0]);
      // The string is copied during the call because the draw reuses one stack buffer for all its
      // lines; keeping only the address would leave every entry with the last text.
      lines.push_back({GetF32(r), GetF32(r + 4), GetF32(r + 0x1C), GetString(Get32(r + 0x2C))});
    });
    // The poison covers 0x200 bytes, past the 0x1F0 that create asks for, so a field create leaves
    // alone still reads 0xCD and can be told from one it sets to zero.
    Poison(kBlock, 0x200);
    Put32(game::kNumberPanel, 0);
    Put32(game::kItemWord, 3);
    Put32(game::kColumnWord, 1);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    PutString(game::kNumberFormat, "%d");
    // The steps are whole numbers, so the sums are exact: 128 falls to 96, 64, 32 and 0 by the
    // down step of 32, while the up step of 48 gives 48, 96 and then a clamp at 128.
    PutVec(0x43FCB8, {40.0f, 32.0f, 48.0f, 400.0f, 380.0f});  // fade-out, down, up, right edges A, B
  }
  void Update() { Call(game::kNumberUpdate, {48}); }
};

TEST(ValueNumberCreate, LaysTheTextRecordAndStartsTheCrossFade) {
  // Pairs of item word and expected block: the block is the item less one, with item 0 held at
  // block 0 instead of wrapping below it.
  const u32 items[][2] = {{0, 0}, {1, 0}, {3, 2}};
  for (const auto& [item, block] : items) {
    SCOPED_TRACE(item);
    Panel f;
    Put32(game::kItemWord, item);
    Put32(game::kColumnWord, 4);
    Call(game::kNumberCreate);
    EXPECT_EQ(Get32(game::kNumberPanel), kBlock);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 48), game::kNumberUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 48), game::kNumberDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 48), game::kNumberClose);
    EXPECT_EQ(GetWords(kBlock, 8), (std::vector<u32>{0, Bits(300), Bits(1), 0xCDCDCDCD, Bits(210), Bits(210),
                                                    Bits(210), 0}));
    EXPECT_EQ(GetBytes(kBlock + 0x20, 8), (std::vector<u8>{0x48, 0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD}));
    EXPECT_EQ(Get32(kBlock + 0x28), 0u);
    EXPECT_EQ(Get32(kBlock + 0x2C), 0xCDCDCDCDu) << "the text address is the draw's";
    EXPECT_EQ(GetBytes(kBlock + 0x30, 2), (std::vector<u8>{0, 1}));
    EXPECT_EQ(GetBytes(kBlock + 0x32, 0x1D0 - 0x32), std::vector<u8>(0x1D0 - 0x32, 0xCD));
    // In order: the age, the slot, the shown column, the block, the first line's y, then alphas A
    // and B, both zero. With the cross-fade byte set just after them, the first updates fade side
    // B in from nothing.
    EXPECT_EQ(GetWords(kBlock + 0x1D0, 7), (std::vector<u32>{0, 48, 4, block, Bits(300), 0, 0}));
    EXPECT_EQ(GetBytes(kBlock + 0x1EC, 4), (std::vector<u8>{0, 0, 1, 0xCD}));
    ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 48u);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D884Cu);
    EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Sp(), kTestSp - 32);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 496u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001D88A8u);
  }
}

// Side A carries the shown column and side B the current one. When A has reached 0 and B 128, the
// update makes the current column the shown one, puts A back at 128 and B at 0, and clears the
// cross-fade byte, all in the same frame.
TEST(ValueNumberUpdate, CrossFadesFromNothingAndThenFromTheShownColumn) {
  Panel f;
  Call(game::kNumberCreate);
  struct Frame {
    u32 column;  // the column word in that frame
    float a, b;
    u8 cross;
    u32 shown;
  };
  // The third frame ends the fade with column 2 current, so 2 becomes the shown column although
  // the fade began with 1. The fourth changes the word to 3 and nothing moves: a new column alone
  // starts no cross-fade.
  const Frame frames[] = {
      {1, 0, 48, 1, 1}, {1, 0, 96, 1, 1}, {2, 128, 0, 0, 2}, {3, 128, 0, 0, 2},  // ends with column 2
  };
  for (const Frame& w : frames) {
    Put32(game::kColumnWord, w.column);
    f.Update();
    EXPECT_EQ(GetF32(kAlphaA), w.a);
    EXPECT_EQ(GetF32(kAlphaB), w.b);
    EXPECT_EQ(Get8(kCrossFade), w.cross);
    EXPECT_EQ(Get32(kShown), w.shown);
  }
  // The pad bit starts the cross-fade and takes its first step in the same update: A goes from 128
  // to 96 and B from 0 to 48.
  Put64(game::kMenuPadWord, 0x10000000);
  f.Update();
  Put64(game::kMenuPadWord, 0);
  EXPECT_EQ(GetF32(kAlphaA), 96.0f);
  EXPECT_EQ(GetF32(kAlphaB), 48.0f);
  const float a[] = {64, 32, 0}, b[] = {96, 128, 0};
  for (int k = 0; k < 3; ++k) {
    f.Update();
    EXPECT_EQ(GetF32(kAlphaA), k < 2 ? a[k] : 128.0f) << k;
    EXPECT_EQ(GetF32(kAlphaB), b[k]) << "B waits at 128 for A to reach 0";
  }
  EXPECT_EQ(Get32(kShown), 3u);
  EXPECT_EQ(Get8(kCrossFade), 0u);
  // Four frames, the pad frame and three more make eight updates; the age counts each one, fading
  // or not.
  EXPECT_EQ(Get32(kBlock + 0x1D0), 8u) << "the age";
}

// While the decided word is set, both sides drop by the fade-out step of 40 and stop at zero: 128
// to 88, and 20 to 0. A at 88 also shows that the cross-fade's own step of 32 is not applied in
// that frame, though the pad bit has set its byte.
TEST(ValueNumberUpdate, TheDecidedWordFadesBothSidesAndLeavesThemDown) {
  Panel f;
  Call(game::kNumberCreate);
  PutF32(kAlphaA, 128.0f);
  PutF32(kAlphaB, 20.0f);
  Put8(kCrossFade, 0);
  Put32(game::kDecided, 1);
  Put64(game::kMenuPadWord, 0x10000000);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kNumberUpdate);
    // The fade-out loop passes its head once for each of the two sides.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001D8A00, 0x001D8A00}));
  }
  EXPECT_EQ(GetF32(kAlphaA), 88.0f);
  EXPECT_EQ(GetF32(kAlphaB), 0.0f);
  EXPECT_EQ(Get8(kCrossFade), 1u) << "set by TRIANGLE, left by the fade-out";
  EXPECT_EQ(Get8(kDone), 0u);
  Put64(game::kMenuPadWord, 0);
  Put8(kCrossFade, 0);
  Put32(game::kDecided, 0);
  f.Update();
  EXPECT_EQ(GetF32(kAlphaA), 88.0f) << "nothing fades it back in";
  // One frame of the leave word is enough, since it sets a latch that keeps the fade-out going
  // after the word is cleared. A runs 88, 48, 8, 0, and the done byte is set only in the update
  // that brings it to zero.
  Put32(game::kLeave, 1);
  f.Update();
  Put32(game::kLeave, 0);
  EXPECT_EQ(Get8(kLatch), 1u);
  f.Update();
  EXPECT_EQ(GetF32(kAlphaA), 8.0f);
  EXPECT_EQ(Get8(kDone), 0u);
  f.Update();
  EXPECT_EQ(Get32(kAlphaA), 0u);
  EXPECT_EQ(Get8(kDone), 1u);
}

TEST(ValueNumberUpdate, TheAgeStopsAtAMillion) {
  // The last pair fixes the comparison as unsigned: read as signed, 0x80000000 would be below a
  // million and the age would step on to 0x80000001.
  const u32 ages[][2] = {{999999, 1000000}, {1000000, 1000000}, {0x80000000, 0x80000000}};
  for (const auto& [from, to] : ages) {
    Panel f;
    Call(game::kNumberCreate);
    Put32(kBlock + 0x1D0, from);
    f.Update();
    EXPECT_EQ(Get32(kBlock + 0x1D0), to) << from;
  }
}

TEST(ValueNumberDraw, DrawsBothSidesRightAlignedLineByLine) {
  Panel f;
  Call(game::kNumberCreate);  // item 3: block 2; shown column 1
  // Filling the table with 0x77 makes a read from a wrong block or column print a number that
  // matches none of the expected lines.
  Poison(game::kColourTableA, 256, 0x77);
  const i32 shown[] = {7, 123, 200}, current[] = {0, -45, 1999};
  for (u32 i = 0; i < 3; ++i) {
    // A block takes 64 bytes and a column 12, three words each: block 2 starts at 128, with column
    // 1 at +12 and column 3 at +36.
    Put32(game::kColourTableA + 128 + 12 + 4 * i, static_cast<u32>(shown[i]));
    Put32(game::kColourTableA + 128 + 36 + 4 * i, static_cast<u32>(current[i]));
  }
  Put32(game::kColumnWord, 3);
  PutF32(kAlphaA, 128.0f);
  PutF32(kAlphaB, 64.0f);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kNumberDraw);
    std::vector<u32> own;  // the width routine charges its own loop
    for (u32 h : heads.Heads()) {
      if (h >= game::kNumberDraw && h < game::kNumberClose) own.push_back(h);
    }
    const std::vector<u32> want = {0x1D8BB0, 0x1D8BB0, 0x1D8BB0, 0x1D8C78, 0x1D8C78, 0x1D8C78};
    EXPECT_EQ(own, want);
  }
  // Each x is the side's right edge less the text's width, 12 a character here: "7" gives 400 - 12
  // = 388 and "1999" gives 380 - 48 = 332. Lines are 16 apart, and side B starts again at 300.
  const std::vector<Line> want = {{388, 300, 128, "7"},   {364, 316, 128, "123"}, {364, 332, 128, "200"},
                                  {368, 300, 64, "0"},    {344, 316, 64, "-45"},  {332, 332, 64, "1999"}};
  EXPECT_EQ(f.lines, want);
  EXPECT_EQ(GetF32(kBlock + 4), 348.0f) << "y is left after the last line";
  const u32 sp = kTestSp - 176;
  // The record's text address is left pointing at the bottom of the draw's own stack frame, so it
  // means nothing once the draw has returned.
  EXPECT_EQ(Get32(kBlock + 0x2C), sp);
  const auto& formats = f.s.Calls(game::kSprintf);
  ASSERT_EQ(formats.size(), 6u);
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(formats[k].Arg(0), sp);
    EXPECT_EQ(formats[k].Arg(1), game::kNumberFormat);
    EXPECT_EQ(formats[k].Arg(2), Arg32(static_cast<u32>(k < 3 ? shown[k] : current[k - 3])));
    EXPECT_EQ(formats[k].Ra(), k < 3 ? 0x001D8BE8u : 0x001D8CB0u);
    const RecordedCall& draw = f.s.Calls(game::kDrawText)[k];
    EXPECT_EQ(draw.Arg(0), kBlock);
    EXPECT_EQ(draw.Ra(), k < 3 ? 0x001D8C14u : 0x001D8CDCu);
  }
  const RecordedCall& open = f.s.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3)}),
            (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(open.Ra(), 0x001D8B68u);
  EXPECT_EQ(f.s.Calls(game::kCloseSection)[0].Ra(), 0x001D8CFCu);
  // The caller's values of float registers 20 and 21 are found in the draw's frame, which fixes
  // where it saves them.
  EXPECT_EQ(Get32(sp + 160), FloatCanary(20));
  EXPECT_EQ(Get32(sp + 168), FloatCanary(21));
}

TEST(ValueNumberDraw, TheWidthRoutineIsCalledFromItsSites) {
  Rows rows({game::kNumberDraw});
  StandIns s;
  for (u32 a : {game::kOpenSection, game::kCloseSection, game::kSprintf, game::kDrawText}) s.Add(a);
  s.Add(game::kTextWidth, StandIns::Returns(0));
  Put32(game::kNumberPanel, kBlock);
  PutF32(kAlphaA, 1.0f);
  PutF32(kAlphaB, 1.0f);
  Call(game::kNumberDraw, {48});
  ASSERT_EQ(s.Calls(game::kTextWidth).size(), 6u);
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(s.Calls(game::kTextWidth)[k].Arg(0), kTestSp - 176);
    EXPECT_EQ(s.Calls(game::kTextWidth)[k].Ra(), k < 3 ? 0x001D8BF8u : 0x001D8CC0u);
  }
}

// Create leaves both alphas at zero, so the draw skips both loops but still opens and closes its
// section, and y stays at 300.
TEST(ValueNumberDraw, ASideAtAlphaZeroDrawsNothing) {
  Panel f;
  Call(game::kNumberCreate);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kNumberDraw);
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kOpenSection, game::kCloseSection}));
  EXPECT_EQ(GetF32(kBlock + 4), 300.0f);
}

// Close is called on every pass and does nothing until the done byte is set. Then it clears the
// slot's update, draw and close words, frees the block and zeroes the panel pointer; the single
// heap free in the call list covers both closes.
TEST(ValueNumberClose, RemovesThePanelOnlyOnceDone) {
  Panel f;
  Call(game::kNumberCreate);
  Call(game::kNumberClose, {48});
  EXPECT_EQ(Get32(game::kNumberPanel), kBlock);
  Put8(kDone, 1);
  Call(game::kNumberClose, {48});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 48), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 48), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 48), 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001D8D7Cu);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
  EXPECT_EQ(Get32(game::kNumberPanel), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

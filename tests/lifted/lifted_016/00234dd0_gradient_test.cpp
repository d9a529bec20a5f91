// Tests of the colour gradient sub-screen (generated/guest/lifted_016/00234dd0.cpp): the blend
// (worked runs, either order of the ends, a falling component, neighbours, the copy table as the
// source and the entries by the exchanged index bits), the run marker's bits and calls, and the
// state routine run frame by frame with the real blend and marker: waiting, the anchor, the
// blend, Circle, leaving and the joins charged; recording stand-ins for the widget, text, sound
// and heap routines, and a bit setter that sets the bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kCell = 0x01C00000, kOwner = 0x01C01000, kText = 0x01C02000, kEntry = 0x01C03000, kCompanion = 0x01C04000,
              kGrid = 0x01C05000, kHighlight = 0x01C06000, kIndex = 0x01C07000, kAux = 0x01C08000, kBits = 0x01C09000,
              kTable = 0x01D00000, kCopy = 0x01D10000;

u32 Entry(u32 t, u32 i) { return t + 4 * i + ((i & 8) != 0 ? 32 : 0) - ((i & 16) != 0 ? 32 : 0); }

void PutTables() {
  Put32(game::kGridWord, kTable);
  Put32(game::kPaletteWord, kCopy);
  for (u32 k = 0; k < 1024; ++k) Put8(kTable + 0x4020 + k, 0x5A);
  for (u32 i = 0; i < 256; ++i) Put32(Entry(kCopy, i), 0x01000000u | (255 - i) << 16 | (i * 7 & 0xFF) << 8 | i);
}

// The blend by the game's rule, from the copy table's ends.
u32 Blended(u32 low, u32 high, u32 k) {
  const u32 s = Get32(Entry(kCopy, low)), e = Get32(Entry(kCopy, high));
  const i32 d = static_cast<i32>(high - low);
  u32 word = 0x80000000u;
  for (u32 n = 0; n < 3; ++n) {
    const i32 from = static_cast<i32>(s >> (8 * n) & 0xFF), to = static_cast<i32>(e >> (8 * n) & 0xFF);
    word |= static_cast<u32>(from + static_cast<i32>(k) * (to - from) / d) << (8 * n);
  }
  return word;
}

TEST(GradientBlend, FillsTheRunBetweenTheEnds) {
  Rows rows({game::kBlend});
  struct Case {
    u32 a, b;
  };
  for (const Case& k :
       {Case{10, 13}, Case{13, 10}, Case{200, 100}, Case{6, 18}, Case{0, 255}, Case{4, 5}, Case{7, 7}}) {
    SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.b));
    PutTables();
    const u32 low = k.a < k.b ? k.a : k.b, high = k.a < k.b ? k.b : k.a;
    const MemorySnapshot table({{kTable + 0x4020, 1024}, {kCopy, 1024}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a, k.b});
    const u64 s3 = ctx.gpr[lifted::kS3];
    CallGuest(ctx, game::kBlend);
    for (u32 i = 0; i < 256; ++i) {
      const u32 want = i > low && i < high ? Blended(low, high, i - low) : 0x5A5A5A5Au;
      ASSERT_EQ(Get32(Entry(kTable + 0x4020, i)), want) << i;
    }
    EXPECT_EQ(heads.Count(0x00237D10), high - low >= 2 ? high - low - 1 : 0);
    EXPECT_EQ(heads.Heads().size(), heads.Count(0x00237D10));
    EXPECT_EQ(Get64(kTestSp - 80 + 48), s3);
    std::string outside = table.ChangesOutside({{kTable + 0x4020, 1024}});
    EXPECT_EQ(outside, "");
  }
}

TEST(GradientBlend, WorkedNumbers) {
  Rows rows({game::kBlend});
  PutTables();
  // A falling red from 255 to 0 over d = 4: 192, 128, 64; green rising 0 to 30 over thirds.
  Put32(Entry(kCopy, 20), 0x00000FFu);
  Put32(Entry(kCopy, 24), 0x0000000u);
  Call(game::kBlend, {24, 20});
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 21)), 0x800000C0u);
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 22)), 0x80000080u);
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 23)), 0x80000040u);
  Put32(Entry(kCopy, 10), 0x00000000u);
  Put32(Entry(kCopy, 13), 0x00001E00u);
  Call(game::kBlend, {10, 13});
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 11)), 0x80000A00u);
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 12)), 0x80001400u);
  // The ends keep their colours in the colour table.
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 10)), 0x5A5A5A5Au);
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 13)), 0x5A5A5A5Au);
}

TEST(GradientMarkRun, SetsTheRunsBits) {
  Rows rows({game::kMarkRun});
  for (const auto& [anchor, current] : {std::pair<u32, u32>{5, 40}, {40, 5}, {9, 9}}) {
    SCOPED_TRACE(anchor);
    Poison(kCell, 256, 0);
    PutRecord(kCell, {U32(104, kHighlight), U32(112, kIndex), U32(116, anchor)});
    Put32(kIndex, current);
    StandIns s;
    s.Add(game::kSetBit);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kCell + 16});
    const MemorySnapshot frame({{kTestSp - 80, 80}});
    CallGuest(ctx, game::kMarkRun);
    const u32 low = anchor < current ? anchor : current, high = anchor < current ? current : anchor;
    ASSERT_EQ(s.Calls(game::kSetBit).size(), high - low + 1);
    for (u32 j = low; j <= high; ++j) {
      const RecordedCall& call = s.Calls(game::kSetBit)[j - low];
      EXPECT_EQ(std::vector<u64>({call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4)}),
                (std::vector<u64>{kHighlight + 16, j % 16, j / 16, current, anchor}));
      EXPECT_EQ(call.Sp(), kTestSp - 80);
    }
    EXPECT_EQ(heads.Count(0x00237BD8), high - low + 1);
    EXPECT_EQ(frame.Describe(), "");  // the frame is reserved, not written
  }
}

// The sub-screen's fixture: the cell as the main state routine leaves it, the highlight widget's
// bitmap record, and stand-ins (the bit setter and the clear, doing the routines' work).
struct Gradient {
  StandIns s;
  Gradient() {
    Poison(kCell, 256, 0);
    PutRecord(kCell, {U8(1, 1), U32(4, game::kGradient), U32(16, kOwner), U32(20, kText), U16(32, 0xFFF0), U16(34, 2),
                      U32(88, kEntry), U32(92, kCompanion), U32(96, kGrid), U32(104, kHighlight), U32(112, kIndex),
                      U32(116, 0xFFFFFFFF), U32(124, kBits)});
    Poison(kOwner, 256, 0);
    Poison(kGrid, 256, 0);
    Poison(kHighlight, 256, 0);
    PutRecord(kHighlight, {U32(16, kBits), U32(20, 32), U32(36, 16), U32(40, 16)});
    Poison(kBits, 32, 0xFF);
    Poison(kAux, 128, 0);
    Put32(game::kAuxWord, kAux);
    Put32(kIndex, 10);
    PutTables();
    Put8(game::kPadCross, 0);
    Put8(game::kPadCircle, 0);
    for (u32 a : {game::kGridStart, game::kLabelText, game::kSound, game::kFree, game::kGridMove, game::kCompanionMove,
                  game::kEntryWidgetRestart})
      s.Add(a);
    s.Add(game::kClearBits, [](Context& c) {
      const u32 rec = static_cast<u32>(c.gpr[lifted::kA0]);
      Poison(Get32(rec), Get32(rec + 4), 0);
    });
    s.Add(game::kSetBit, [](Context& c) {
      const u32 rec = static_cast<u32>(c.gpr[lifted::kA0]);
      const u32 x = static_cast<u32>(c.gpr[lifted::kA1]), y = static_cast<u32>(c.gpr[lifted::kA2]);
      const u32 at = Get32(rec) + y * (Get32(rec + 20) >> 3) + (x >> 3);
      Put8(at, static_cast<u8>(Get8(at) | 1u << (x % 8)));
    });
  }
  void Frame(u8 cross = 0, u8 circle = 0) {
    Put8(game::kPadCross, cross);
    Put8(game::kPadCircle, circle);
    if (Get32(kCell + 4) == game::kGradient) Call(game::kGradient, {kCell});
  }
  std::vector<u32> Lines() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kLabelText)) out.push_back(static_cast<u32>(call.Arg(2)));
    return out;
  }
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kSound)) out.push_back(static_cast<u32>(call.Arg(0)));
    return out;
  }
};

TEST(GradientScreen, WaitsThenAnchorsMarksAndBlends) {
  Rows rows({game::kGradient, game::kMarkRun, game::kBlend});
  Gradient g;
  g.Frame();
  Put8(kOwner + 49, 1);
  g.Frame();
  EXPECT_TRUE(g.s.Order().empty());
  Put8(kGrid + 83, 7);
  g.Frame();
  ASSERT_TRUE(CallsAre(g.s, {game::kGridStart, game::kLabelText}));
  const RecordedCall& start = g.s.Calls(game::kGridStart)[0];
  EXPECT_EQ(std::vector<u64>({start.Arg(0), start.Arg(1), start.Arg(2), start.Arg(3), start.Arg(4)}),
            (std::vector<u64>{kGrid, ~u64{15}, 2, 1, 0}));
  EXPECT_EQ(Get8(kCell + 36), 1u);
  // No anchor: the bitmap is cleared and stays clear.
  g.Frame();
  EXPECT_EQ(GetBytes(kBits, 32), std::vector<u8>(32, 0));
  // Cross: the anchor at index 5, then the run follows the index.
  Put32(kIndex, 5);
  g.Frame(1);
  EXPECT_EQ(Get32(kCell + 116), 5u);
  EXPECT_EQ(Get16(kCell + 34), 3u);
  Put32(kIndex, 40);
  g.Frame();
  std::vector<u8> want(32, 0);
  for (u32 j = 5; j <= 40; ++j) want[(j / 16) * 2 + (j % 16) / 8] |= static_cast<u8>(1u << (j % 8));
  EXPECT_EQ(GetBytes(kBits, 32), want);  // row 0 columns 5..15, row 1 all, row 2 columns 0..8
  // The second Cross blends 5 .. 40 from the copy table; the bitmap stays clear after it.
  g.Frame(1);
  EXPECT_EQ(Get32(Entry(kTable + 0x4020, 20)), Blended(5, 40, 15));
  EXPECT_EQ(Get8(kCell + 38), 1u);
  EXPECT_EQ(Get16(kCell + 34), 2u);
  EXPECT_EQ(GetBytes(kBits, 32), std::vector<u8>(32, 0));
  EXPECT_EQ(g.Lines(), (std::vector<u32>{5, 6, 5}));
  EXPECT_EQ(g.Sounds(), (std::vector<u32>{1006, 1009}));
  EXPECT_EQ(g.s.Calls(game::kLabelText)[0].Arg(0), kText);
}

TEST(GradientScreen, CircleDropsTheAnchorThenLeaves) {
  Rows rows({game::kGradient, game::kMarkRun, game::kBlend});
  Gradient g;
  Put8(kCell + 36, 1);
  Put32(kIndex, 30);
  g.Frame(1, 1);  // Cross and Circle: only Cross acts
  EXPECT_EQ(Get16(kCell + 34), 3u);
  const MemorySnapshot table({{kTable + 0x4020, 1024}});
  Put8(kAux + 81, 1);  // the back request
  g.Frame();
  EXPECT_EQ(Get16(kCell + 34), 2u);
  EXPECT_EQ(Get32(kCell + 116), 30u);  // the anchor word keeps its value
  EXPECT_EQ(table.Describe(), "");
  g.Frame();
  EXPECT_EQ(Get8(kCell + 36), 2u);
  EXPECT_EQ(g.Sounds(), (std::vector<u32>{1006, 1003, 1003}));
  Put8(kAux + 81, 0);
  g.Frame();  // leaving
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(Get8(kCell + 36), 0u);
  EXPECT_EQ(Get8(kHighlight + 2), 1u);
  EXPECT_EQ(Get32(kCell + 104), 0u);
  EXPECT_EQ(Get32(kCell + 124), 0u);
  EXPECT_EQ(Get32(kCell + 4), 0x00236E18u);
  EXPECT_EQ(g.s.Calls(game::kFree)[0].Arg(0), kBits);
  EXPECT_EQ(g.s.Calls(game::kGridMove)[0].Arg(2), 96u);
  EXPECT_EQ(g.s.Calls(game::kCompanionMove)[0].Arg(0), kCompanion);
  EXPECT_EQ(g.s.Calls(game::kEntryWidgetRestart)[0].Arg(0), kEntry);
}

TEST(GradientScreen, LeavingWithoutAHighlightWidget) {
  Rows rows({game::kGradient});
  Gradient g;
  Put8(kCell + 36, 2);
  Put32(kCell + 104, 0);
  const MemorySnapshot widget({{kHighlight, 256}});
  g.Frame();
  EXPECT_EQ(widget.Describe(), "");
  EXPECT_EQ(Get32(kCell + 4), 0x00236E18u);
}

TEST(GradientScreen, InteractiveWithoutAHighlightWidgetStops) {
  Rows rows({game::kGradient});
  Gradient g;
  Put8(kCell + 36, 1);
  Put32(kCell + 104, 0);
  try {
    g.Frame();
    ADD_FAILURE() << "no stop";
  } catch (const zo2zori::Unimplemented& e) {
    EXPECT_NE(e.text.find("0x00237DC8"), std::string::npos) << e.text;
  }
  EXPECT_TRUE(g.s.Order().empty());
}

TEST(GradientScreen, JoinsOfTheAuxTests) {
  Rows rows({game::kGradient, game::kMarkRun, game::kBlend});
  struct Case {
    u8 cross, aux80, circle, aux81;
    size_t at_cross, at_circle;
  };
  for (const Case& k :
       {Case{1, 0, 0, 0, 0, 0}, Case{0, 1, 0, 0, 1, 0}, Case{0, 0, 1, 0, 0, 0}, Case{0, 0, 0, 1, 0, 1}}) {
    SCOPED_TRACE(k.aux80 * 10 + k.aux81);
    Gradient g;
    Put8(kCell + 36, 1);
    Put8(game::kPadCross, k.cross);
    Put8(game::kPadCircle, k.circle);
    Put8(kAux + 80, k.aux80);
    Put8(kAux + 81, k.aux81);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kCell});
    CallGuest(ctx, game::kGradient);
    EXPECT_EQ(heads.Count(0x00237EA8), k.at_cross);
    EXPECT_EQ(heads.Count(0x00237F3C), k.at_circle);
  }
}

}  // namespace

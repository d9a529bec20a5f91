// Tests of the top and bottom bar windows handler F_002564A8
// (generated/guest/lifted_017/002551a8.cpp): the two layout records byte for byte on the
// state's first frame (wide or narrow top bar) with the menu's mode and flag words, the window
// openings by the frame count, the closing jump into the element animator with its registers and
// the animator's result, the saves in the frame, and the loop charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kWork = 0x00600000, kLayout = 0x00650000;

// A layout record as the game's table gives it (bytes +78 and +79 left as they were).
std::vector<u8> Record(float left, float top, float right, float bottom, u32 id, u8 keep78, u8 keep79) {
  std::vector<u8> r;
  auto word = [&](u32 v) {
    for (int b = 0; b < 4; ++b) r.push_back(static_cast<u8>(v >> (8 * b)));
  };
  for (float f : {left, top, right, bottom, 16.0f, 16.0f, 5.0f, 50.0f, 5.0f, 125.0f, 150.0f, 128.0f}) word(Bits(f));
  for (u32 v : {0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, id, 1u, 0xFFFFFFFFu}) word(v);
  r.insert(r.end(), {0, 255, keep78, keep79});
  return r;
}

std::vector<u8> Bytes(u32 a, u32 n) {
  std::vector<u8> v;
  for (u32 k = 0; k < n; ++k) v.push_back(Get8(a + k));
  return v;
}

void LayWork(i32 count, u8 kind, i16 grade, u8 threshold) {
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kScreenRecord, kLayout);
  Poison(kWork, 26960, 0xCD);
  Poison(kLayout, 176, 0xAB);
  Put32(kWork + 20, static_cast<u32>(count));
  Put16(kWork + 34, 3);
  Put8(kWork + 26432 + 12, kind);
  Put8(kWork + 19, 0xFE);  // -2
  Put16(game::kPlayerRank, static_cast<u16>(grade));
  Put8(game::kRankTable - 2, threshold);
  Put8(game::kRankTable, 200);  // the entry +19 = 0 would name
  Put32(game::kMenuWordE4, 0x5A5A5A5A);
  Put32(game::kSignal, 0x5A5A5A5A);
}

TEST(BarWindows, LayoutOnTheFirstFrame) {
  const struct {
    u8 kind;
    i16 grade;
    u8 threshold;
    bool wide;
  } cases[] = {{2, 100, 5, false}, {1, 5, 5, true}, {1, 4, 5, false}, {0, 0, 0, true},
               {3, -1, 0, false},  {0x82, 255, 255, true}, {1, 254, 255, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.kind) + " " + std::to_string(t.grade) + " " + std::to_string(t.threshold));
    ResetRuntime();
    Rows rows({game::kBars});
    StandIns s;
    s.Add(game::kWindow);
    s.Add(game::kAnimate);
    s.Strict({game::kBars});
    LayWork(0, t.kind, t.grade, t.threshold);
    MemorySnapshot before({{kWork, 26960}, {kLayout - 16, 192}, {game::kMenuWordE4, 8}});
    Call(game::kBars);
    EXPECT_EQ(Bytes(kLayout, 80), Record(140.0f, 24.0f, t.wide ? 488.0f : 392.0f, 40.0f, 10, 0xAB, 0xAB));
    EXPECT_EQ(Bytes(kLayout + 80, 80), Record(16.0f, 408.0f, 624.0f, 424.0f, 11, 0xAB, 0xAB));
    EXPECT_EQ(Get32(game::kMenuWordE4), t.wide ? 4u : 2u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(before.ChangesOutside({{kLayout, 160}, {game::kMenuWordE4, 8}}), "");
    EXPECT_EQ(s.Calls(game::kWindow).size(), 0u);
    EXPECT_EQ(s.Calls(game::kAnimate).size(), 1u);
  }
}

TEST(BarWindows, OpeningsByTheFrameCount) {
  for (i32 count : {-1, 1, 4, 5, 6, 10, 11, 12, 17, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    ResetRuntime();
    Rows rows({game::kBars});
    StandIns s;
    s.Add(game::kWindow);
    s.Add(game::kAnimate);
    s.Strict({game::kBars});
    LayWork(count, 1, 50, 5);
    MemorySnapshot before({{kWork, 26960}, {kLayout - 16, 192}, {game::kMenuWordE4, 8}});
    lifted::Context ctx = NewGuestContext();
    RecordList<u32> heads;
    {
      LoopHeads loop(ctx);
      CallGuest(ctx, game::kBars);
      heads = loop.Heads();
    }
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(heads, std::vector<u32>(2, game::kBars));
    const auto& w = s.Calls(game::kWindow);
    if (count == 5 || count == 11) {
      ASSERT_EQ(w.size(), 1u);
      EXPECT_EQ(w[0].Arg(0), count == 5 ? kLayout : kLayout + 80);
      EXPECT_EQ(w[0].Ra(), game::kBars + 16);
    } else {
      EXPECT_EQ(w.size(), 0u);
    }
    EXPECT_EQ(s.Calls(game::kAnimate).size(), 1u);
  }
}

// The jump into the animator: a0 = the element, v0 = 0, the caller's ra and sp; its v0 is the
// result. s3 holds the element during the window call and comes back; the saves are in the frame.
TEST(BarWindows, EndsInTheAnimatorAndKeepsTheSaves) {
  Rows rows({game::kBars});
  StandIns s;
  s.Add(game::kWindow);
  s.Add(game::kAnimate, StandIns::Returns(0xFFFFFFFF87654321ull));
  s.Strict({game::kBars});
  LayWork(5, 1, 50, 5);
  lifted::Context ctx = NewGuestContext();
  ctx.gpr[lifted::kS0] = 0x1111111122222222ull;
  ctx.gpr[lifted::kS1] = 0x3333;
  ctx.gpr[lifted::kS2] = 0x4444;
  ctx.gpr[lifted::kS3] = 0x5555555566666666ull;
  ctx.gpr[lifted::kV0] = 0x99;
  const GuestResult r = CallGuest(ctx, game::kBars, Returns::kWord);
  EXPECT_EQ(r.v0, 0xFFFFFFFF87654321ull);
  EXPECT_EQ(ctx.gpr[lifted::kS3], 0x5555555566666666ull);
  const RecordedCall& w = s.Calls(game::kWindow)[0];
  EXPECT_EQ(w.gpr[lifted::kS3], kWork + 26800);
  EXPECT_EQ(w.Sp(), kTestSp - 80);
  EXPECT_EQ(w.StackSlot(0), 0x1111111122222222ull);
  EXPECT_EQ(w.StackSlot(2), 0x3333u);
  EXPECT_EQ(w.StackSlot(4), 0x4444u);
  EXPECT_EQ(w.StackSlot(6), 0x5555555566666666ull);
  const RecordedCall& a = s.Calls(game::kAnimate)[0];
  EXPECT_EQ(a.Arg(0), kWork + 26800);
  EXPECT_EQ(a.gpr[lifted::kV0], 0u);
  EXPECT_EQ(a.Sp(), kTestSp);
  EXPECT_EQ(a.Ra(), kReturnSentinel);
  EXPECT_EQ(a.gpr[lifted::kS3], 0x5555555566666666ull);
}

}  // namespace

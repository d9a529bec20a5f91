// Tests of the top and bottom bar windows handler F_002564A8
// (generated/guest/lifted_017/002551a8.cpp): the two layout records byte for byte on the
// state's first frame (wide or narrow top bar) with the menu's mode and flag words, the window
// openings by the frame count, the closing jump into the element animator with its registers and
// the animator's result, the saves in the frame, and the loop charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kBars = 0x002564A8, kWindowBuild = 0x001B4D90, kAnimator = 0x0024C928;
constexpr u32 kWorkWord = 0x00440F78, kWork = 0x00600000, kLayoutWord = 0x00440D7C, kLayout = 0x00650000;
constexpr u32 kGradeWord = 0x003B8C94, kThresholds = 0x003B8DF0, kModeWord = 0x003F88E4, kFlagWord = 0x003F88E8;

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
  Put32(kWorkWord, kWork);
  Put32(kLayoutWord, kLayout);
  Poison(kWork, 26960, 0xCD);
  Poison(kLayout, 176, 0xAB);
  Put32(kWork + 20, static_cast<u32>(count));
  Put16(kWork + 34, 3);
  Put8(kWork + 26432 + 12, kind);
  Put8(kWork + 19, 0xFE);  // -2
  Put16(kGradeWord, static_cast<u16>(grade));
  Put8(kThresholds - 2, threshold);
  Put8(kThresholds, 200);  // the entry +19 = 0 would name
  Put32(kModeWord, 0x5A5A5A5A);
  Put32(kFlagWord, 0x5A5A5A5A);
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
    Rows rows({kBars});
    StandIns s;
    s.Add(kWindowBuild);
    s.Add(kAnimator);
    s.Strict({kBars});
    LayWork(0, t.kind, t.grade, t.threshold);
    MemorySnapshot before({{kWork, 26960}, {kLayout - 16, 192}, {kModeWord, 8}});
    Call(kBars);
    EXPECT_EQ(Bytes(kLayout, 80), Record(140.0f, 24.0f, t.wide ? 488.0f : 392.0f, 40.0f, 10, 0xAB, 0xAB));
    EXPECT_EQ(Bytes(kLayout + 80, 80), Record(16.0f, 408.0f, 624.0f, 424.0f, 11, 0xAB, 0xAB));
    EXPECT_EQ(Get32(kModeWord), t.wide ? 4u : 2u);
    EXPECT_EQ(Get32(kFlagWord), 1u);
    EXPECT_EQ(before.ChangesOutside({{kLayout, 160}, {kModeWord, 8}}), "");
    EXPECT_EQ(s.Calls(kWindowBuild).size(), 0u);
    EXPECT_EQ(s.Calls(kAnimator).size(), 1u);
  }
}

TEST(BarWindows, OpeningsByTheFrameCount) {
  for (i32 count : {-1, 1, 4, 5, 6, 10, 11, 12, 17, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    ResetRuntime();
    Rows rows({kBars});
    StandIns s;
    s.Add(kWindowBuild);
    s.Add(kAnimator);
    s.Strict({kBars});
    LayWork(count, 1, 50, 5);
    MemorySnapshot before({{kWork, 26960}, {kLayout - 16, 192}, {kModeWord, 8}});
    lifted::Context ctx = NewGuestContext();
    std::vector<u32> heads;
    {
      LoopHeads loop(ctx);
      CallGuest(ctx, kBars);
      heads = loop.Heads();
    }
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(heads, std::vector<u32>(2, kBars));
    const auto& w = s.Calls(kWindowBuild);
    if (count == 5 || count == 11) {
      ASSERT_EQ(w.size(), 1u);
      EXPECT_EQ(w[0].Arg(0), count == 5 ? kLayout : kLayout + 80);
      EXPECT_EQ(w[0].Ra(), kBars + 16);
    } else {
      EXPECT_EQ(w.size(), 0u);
    }
    EXPECT_EQ(s.Calls(kAnimator).size(), 1u);
  }
}

// The jump into the animator: a0 = the element, v0 = 0, the caller's ra and sp; its v0 is the
// result. s3 holds the element during the window call and comes back; the saves are in the frame.
TEST(BarWindows, EndsInTheAnimatorAndKeepsTheSaves) {
  Rows rows({kBars});
  StandIns s;
  s.Add(kWindowBuild);
  s.Add(kAnimator, StandIns::Returns(0xFFFFFFFF87654321ull));
  s.Strict({kBars});
  LayWork(5, 1, 50, 5);
  lifted::Context ctx = NewGuestContext();
  ctx.gpr[lifted::kS0] = 0x1111111122222222ull;
  ctx.gpr[lifted::kS1] = 0x3333;
  ctx.gpr[lifted::kS2] = 0x4444;
  ctx.gpr[lifted::kS3] = 0x5555555566666666ull;
  ctx.gpr[lifted::kV0] = 0x99;
  const GuestResult r = CallGuest(ctx, kBars, Returns::kWord);
  EXPECT_EQ(r.v0, 0xFFFFFFFF87654321ull);
  EXPECT_EQ(ctx.gpr[lifted::kS3], 0x5555555566666666ull);
  const RecordedCall& w = s.Calls(kWindowBuild)[0];
  EXPECT_EQ(w.gpr[lifted::kS3], kWork + 26800);
  EXPECT_EQ(w.Sp(), kTestSp - 80);
  EXPECT_EQ(w.StackSlot(0), 0x1111111122222222ull);
  EXPECT_EQ(w.StackSlot(2), 0x3333u);
  EXPECT_EQ(w.StackSlot(4), 0x4444u);
  EXPECT_EQ(w.StackSlot(6), 0x5555555566666666ull);
  const RecordedCall& a = s.Calls(kAnimator)[0];
  EXPECT_EQ(a.Arg(0), kWork + 26800);
  EXPECT_EQ(a.gpr[lifted::kV0], 0u);
  EXPECT_EQ(a.Sp(), kTestSp);
  EXPECT_EQ(a.Ra(), kReturnSentinel);
  EXPECT_EQ(a.gpr[lifted::kS3], 0x5555555566666666ull);
}

}  // namespace

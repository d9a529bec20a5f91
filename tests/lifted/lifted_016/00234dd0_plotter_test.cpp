// Tests of the line plotter (generated/guest/lifted_016/00234dd0.cpp): the points it hands the
// grid and bitmap plot routines, against worked lines and an independent model of its stepping
// rules (00234dd0_line_model.py) over steep and shallow lines in every direction; the arguments
// of each plot call, the loop heads, and the frame's saves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecord = 0x01C00000;

std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_line_model.py"; }

using Points = std::vector<std::pair<i32, i32>>;

// The points the plotter hands the grid routine (a0 = 1) or the bitmap routine (a0 = 0).
Points Plot(u32 target, i32 x0, i32 y0, i32 x1, i32 y1) {
  StandIns s;
  s.Add(game::kGridPut);
  s.Add(game::kSetBit);
  Call(game::kPlotter, {target, kRecord, Arg32(static_cast<u32>(x0)), Arg32(static_cast<u32>(y0)),
                        Arg32(static_cast<u32>(x1)), Arg32(static_cast<u32>(y1)), 0x5A});
  Points out;
  for (const RecordedCall& call : s.Calls(target != 0 ? game::kGridPut : game::kSetBit)) {
    const u32 x = static_cast<u32>(call.Arg(target != 0 ? 0 : 1)), y = static_cast<u32>(call.Arg(target != 0 ? 1 : 2));
    out.push_back({static_cast<i32>(x), static_cast<i32>(y)});
    if (target != 0) {
      EXPECT_EQ(call.Arg(2), 0x5Au);
    } else {
      EXPECT_EQ(call.Arg(0), kRecord);
    }
  }
  EXPECT_TRUE(s.Calls(target != 0 ? game::kSetBit : game::kGridPut).empty());
  return out;
}

TEST(LinePlotter, WorkedLines) {
  Rows rows({game::kPlotter});
  struct Case {
    i32 x0, y0, x1, y1;
    Points points;
  };
  const Case cases[] = {
      {7, 9, 7, 9, {{7, 9}}},
      {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
      {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
      {5, 5, 0, 5, {{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x1 * 100 + k.y1);
    EXPECT_EQ(Plot(1, k.x0, k.y0, k.x1, k.y1), k.points);
    EXPECT_EQ(Plot(0, k.x0, k.y0, k.x1, k.y1), k.points);
  }
}

TEST(LinePlotter, StepsAsTheModelInEveryDirection) {
  Rows rows({game::kPlotter});
  const std::vector<std::vector<i32>> lines = {
      // clang-format off
      {10, 10, 40, 17}, {40, 17, 10, 10}, {10, 10, 17, 40}, {17, 40, 10, 10}, {0, 127, 127, 0},
      {127, 0, 0, 127}, {64, 64, 0, 60}, {64, 64, 60, 0},   {3, 3, -20, 11},  {-5, -7, 6, 30},
      {100, 20, 20, 100}, {0, 0, 127, 64}, {0, 0, 64, 127}, {9, 2, 9, -13}, {2, 9, -13, 9}};
      // clang-format on
  std::vector<std::string> commands;
  for (const auto& l : lines)
    commands.push_back(std::to_string(l[0]) + " " + std::to_string(l[1]) + " " + std::to_string(l[2]) + " " +
                       std::to_string(l[3]));
  const std::vector<std::vector<u32>> expected = ModelRows(Model(), commands);
  for (size_t n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(commands[n]);
    Points want;
    for (size_t k = 0; k + 1 < expected[n].size(); k += 2)
      want.push_back({static_cast<i32>(expected[n][k]), static_cast<i32>(expected[n][k + 1])});
    const Points got = Plot(n % 2, lines[n][0], lines[n][1], lines[n][2], lines[n][3]);
    EXPECT_EQ(got, want);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), std::make_pair(lines[n][2], lines[n][3]));
  }
}

TEST(LinePlotter, LoopHeadsAndFrame) {
  Rows rows({game::kPlotter});
  struct Case {
    i32 x1, y1;
    u32 head;
    size_t points;
  };
  for (const Case& k : {Case{9, 4, 0x00236618, 10}, Case{4, 4, 0x00236618, 5}, Case{-2, 11, 0x00236688, 12}}) {
    SCOPED_TRACE(k.points);
    StandIns s;
    s.Add(game::kGridPut);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {1, 0, 0, 0, Arg32(static_cast<u32>(k.x1)), Arg32(static_cast<u32>(k.y1)), 3});
    const u64 s6 = ctx.gpr[lifted::kS6], fp = ctx.gpr[lifted::kFp];
    CallGuest(ctx, game::kPlotter);  // s0-s7, fp, sp and ra as they were
    EXPECT_EQ(heads.Count(k.head), k.points);
    EXPECT_EQ(heads.Heads().size(), k.points);
    // The frame: the steps at sp+0 and sp+4, s6 at +112, fp at +144, ra at +160.
    const u32 sp = kTestSp - 176;
    EXPECT_EQ(Get32(sp + 0), k.x1 > 0 ? 1u : 0xFFFFFFFFu);
    EXPECT_EQ(Get32(sp + 4), 1u);
    EXPECT_EQ(Get64(sp + 112), s6);
    EXPECT_EQ(Get64(sp + 144), fp);
    EXPECT_EQ(Get64(sp + 160), u64{kReturnSentinel});
    ASSERT_EQ(s.Calls(game::kGridPut).size(), k.points);
    EXPECT_EQ(s.Calls(game::kGridPut)[0].Sp(), sp);
  }
}

TEST(LinePlotter, StepsAreReadBackAfterEachPlot) {
  Rows rows({game::kPlotter});
  // A plot routine that rewrites the x step in the caller's frame: the next point follows it.
  StandIns s;
  s.Add(game::kGridPut, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kSp]) + 0, 2); });
  Call(game::kPlotter, {1, 0, 0, 0, 3, 0, 1});
  const auto& calls = s.Calls(game::kGridPut);
  ASSERT_EQ(calls.size(), 4u);
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(calls[n].Arg(0), 2 * n);
}

}  // namespace

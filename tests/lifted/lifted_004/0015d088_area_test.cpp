// Tests of the mission area weight rule 0x15ef58 (generated/guest/lifted_004/0015d088.cpp) on a
// hand-built mission block: the real rectangle test gives the area code, the two ramps stand in
// doing the routines' work (a host model of the rising and falling ramp) and record the
// value, centre and half-width they are given. Expected centres and half-widths come from the
// sides' formulas, the weights worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kMission = 0x00614000;

struct Areas {
  float c1x = 100, c1z = 100, c2x = -100, c2z = -100, o1x = 140, o1z = 160, o2x = -160, o2z = -160;
};

// The ramps as the routines compute them, on |h|.
float Ramp(bool rising, float v, float m, float h) {
  const double a = std::fabs(h);
  if (v > m + a) return rising ? 1.0f : 0.0f;
  if (v < m - a) return rising ? 0.0f : 1.0f;
  const double up = (v - (m - a)) / (2 * a);
  return static_cast<float>(rising ? up : 1 - up);
}

void Lay(const Areas& a, float x, float z) {
  Poison(kUnit, 64);
  Poison(kBody, 64);
  Poison(kMission, 448);
  Put32(game::kStageData, kMission);
  Put32(kUnit, kBody);
  PutF32(kBody + 16, x);
  PutF32(kBody + 24, z);
  PutVec(kMission + 368, a.c1x, 0.0f, a.c1z, 0.0f);
  PutVec(kMission + 384, a.c2x, 0.0f, a.c2z, 0.0f);
  PutVec(kMission + 400, a.o1x, 0.0f, a.o1z, 0.0f);
  PutVec(kMission + 416, a.o2x, 0.0f, a.o2z, 0.0f);
}

struct AreaRows {
  GuestTable table;
  StandIns stand_ins;
  AreaRows() {
    AddGameRow(table, game::kRule);
    AddGameRow(table, game::kRectangleTest);
    table.Register();
    for (bool rising : {true, false}) {
      stand_ins.Add(rising ? game::kRising : game::kFalling, [rising](lifted::Context& c) {
        c.fpr[0] = Bits(Ramp(rising, Float(c.fpr[12]), Float(c.fpr[13]), Float(c.fpr[14])));
      });
    }
  }
};

TEST(AreaWeight, SidesAndCornersRampToTwiceTheRampsValue) {
  struct Case {
    const char* name;
    float x, z;
    Areas areas;
    u32 ramp;     // 0: no ramp call
    u32 site;     // the ramp's call site
    float m, h;   // the centre and half-width it is given
    float v;      // the body coordinate it is given
    float want;   // f0
  };
  const Areas gap0{100, 100, -100, -100, 100, 160, -160, -160};
  // clang-format off
  const Case cases[] = {
      {"on the high x edge", 100, 0, {}, 0, 0, 0, 0, 0, 0.0f},
      {"inside", -20, 30, {}, 0, 0, 0, 0, 0, 0.0f},
      {"high x 120", 120, 0, {}, game::kRising, game::kRule + 24, 120, 20, 120, 1.0f},
      {"high x 110", 110, 0, {}, game::kRising, game::kRule + 24, 120, 20, 110, 0.5f},
      {"high x on the outer edge", 140, 0, {}, game::kRising, game::kRule + 24, 120, 20, 140, 2.0f},
      {"high x far beyond", 500, 0, {}, game::kRising, game::kRule + 24, 120, 20, 500, 2.0f},
      {"low x -130", -130, 0, {}, game::kFalling, game::kRule + 16, -130, 30, -130, 1.0f},
      {"low z -130", 0, -130, {}, game::kFalling, game::kRule + 32, -130, 30, -130, 1.0f},
      {"low z just past the bound", 0, -100.5f, {}, game::kFalling, game::kRule + 32, -130, 30, -100.5f,
       2 * Ramp(false, -100.5f, -130, 30)},
      {"high z 130", 0, 130, {}, game::kRising, game::kRule + 40, 130, 30, 130, 1.0f},
      {"corner 10, x further out", 120, 104, {}, game::kRising, game::kRule + 24, 120, 20, 120, 1.0f},
      {"corner 10, a tie: z decides", 103, 103, {}, game::kRising, game::kRule + 40, 130, 30, 103,
       2 * Ramp(true, 103, 130, 30)},
      {"corner 5, x beyond the outer bound", -200, -101, {}, game::kFalling, game::kRule + 16, -130, 30, -200, 2.0f},
      {"corner 6, z further out", 120, -150, {}, game::kFalling, game::kRule + 32, -130, 30, -150,
       2 * Ramp(false, -150, -130, 30)},
      {"corner 9, x further out", -150, 110, {}, game::kFalling, game::kRule + 16, -130, 30, -150,
       2 * Ramp(false, -150, -130, 30)},
      {"a side of gap 0", 100.5f, 0, gap0, game::kRising, game::kRule + 24, 100, 0, 100.5f, 2.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AreaRows s;
    Lay(k.areas, k.x, k.z);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, game::kRule, Returns::kFloat);
    EXPECT_EQ(ctx.fpr[0], Bits(k.want)) << Float(ctx.fpr[0]);
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kRule}) << "one unit at the entry";
    if (k.ramp == 0) {
      ASSERT_TRUE(CallsAre(s.stand_ins, {}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s.stand_ins, {k.ramp}));
    const RecordedCall& r = s.stand_ins.Calls(k.ramp)[0];
    EXPECT_EQ(r.fpr[0], Bits(k.v));
    EXPECT_EQ(r.fpr[1], Bits(k.m));
    EXPECT_EQ(r.fpr[2], Bits(k.h));
    EXPECT_EQ(r.Ra(), k.site + 8);
    EXPECT_EQ(r.Sp(), kTestSp - 32) << "the 32-byte frame";
    EXPECT_EQ(GetF32(kBody + 16), k.x) << "the body is only read";
  }
}

// An inner area whose corner 2 lies above corner 1 on x: code 11 returns with f0 as the
// rectangle test left it; codes 3 and 7 stop the run naming the routine and the code.
TEST(AreaWeight, CodeElevenKeepsTheRectangleTestsF0) {
  const Areas inverted{-10, 100, 10, -100, 140, 160, -160, -160};
  {
    AreaRows s;
    Lay(inverted, 0, 120);  // 1 + 2 + 8
    // The rectangle test stands in here, leaving a mark in f0 besides the code.
    s.stand_ins.Add(game::kRectangleTest, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = 11;
      c.fpr[0] = Bits(-7.25f);
    });
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, game::kRule, Returns::kFloat);
    EXPECT_EQ(ctx.fpr[0], Bits(-7.25f));
    ASSERT_TRUE(CallsAre(s.stand_ins, {game::kRectangleTest}));
    const RecordedCall& r = s.stand_ins.Calls(game::kRectangleTest)[0];
    EXPECT_EQ(r.Arg(0), kBody + 16);
    EXPECT_EQ(r.Arg(1), kMission + 368);
    EXPECT_EQ(r.Ra(), game::kRule + 16);
  }
}

TEST(AreaWeight, CodesThreeAndSevenStopTheRun) {
  const Areas inverted{-10, 100, 10, -100, 140, 160, -160, -160};
  for (const auto& [z, code] : {std::pair{0.0f, "case 3 "}, std::pair{-120.0f, "case 7 "}}) {
    AreaRows s;
    Lay(inverted, 0, z);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    std::string text;
    try {
      CallGuest(ctx, game::kRule, Returns::kFloat);
      ADD_FAILURE() << "the call came back";
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find(code), std::string::npos) << text;
    EXPECT_NE(text.find("0x0015EF58"), std::string::npos) << text;
    EXPECT_TRUE(CallsAre(s.stand_ins, {}));
  }
}

}  // namespace
}  // namespace zo2zori::testing

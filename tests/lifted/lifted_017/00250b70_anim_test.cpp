// Tests of the gauge boxes' open and close animation F_00250B70 (hub gauge label kind) and
// F_00251BB0 (save and load gauge kind) (generated/guest/lifted_017/00250b70.cpp), update by
// update with the real move-toward routines: a worked opening example, the hub gauge count's
// steps, the first closing steps with exact constants worked out by hand, the delay handling
// that differs between the kinds, the idle states and the loop head of the start.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kMoveIntBy = 0x0024B578;
constexpr u32 kRecord = 0x00500000;

struct Kind {
  u32 routine, size, state, rest, delay, alpha, c1, loop_head;
};
const Kind kKinds[] = {{game::kHub, 144, 32, 33, 34, 92, 0x00440220, 0x00250C38},
                       {game::kSpriteAnimate, 112, 48, 49, 50, 76, 0x0044024C, 0x00251C6C}};

void Lay(const Kind& k) {
  Poison(kRecord, k.size, 0x5A);
  PutF32(kRecord + 16, 100.0f);
  PutF32(kRecord + 20, 40.0f);
  PutF32(kRecord + 24, 120.0f);
  PutF32(kRecord + 28, 100.0f);
  Put8(kRecord + k.state, 0);
  Put8(kRecord + k.delay, 0);
  if (k.routine == game::kHub) {
    Put32(kRecord + 40, 7);
    PutF32(0x00440218, 30.0f);
    PutF32(0x0044021C, 30.0f);
  }
  PutF32(k.c1, 0.5f);
  PutF32(k.c1 + 4, 4.0f);
  PutF32(k.c1 + 8, 30.0f);
}

i64 Update(const Kind& k) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  const i64 budget = ctx.budget;
  const lifted::Context before = ctx;
  CallGuest(ctx, k.routine);
  EXPECT_EQ(ctx.gpr[lifted::kSp], before.gpr[lifted::kSp]);
  for (unsigned r = 16; r < 24; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]);
  return budget - ctx.budget;
}

TEST(GaugeAnimation, OpeningExampleBothKinds) {
  const float left[] = {150, 140, 130, 120, 110, 100, 100, 100};
  const float width[] = {20, 40, 60, 80, 100, 120, 120, 120};
  const float top[] = {-10, 15, 23.333334f, 27.5f, 30, 40, 40, 40};
  const float height[] = {200, 150, 133.33333f, 125, 120, 100, 100, 100};
  const u32 alpha[] = {25, 50, 75, 100, 125, 128, 128, 128};
  const u32 rest[] = {0, 0, 0, 0, 0, 1, 2, 3};
  const i32 count[] = {0, 0, 0, 0, 2, 4, 6, 7};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.routine);
    Rows rows({k.routine, game::kMoveToward, game::kMoveIntPercent, kMoveIntBy});
    Lay(k);
    for (int u = 0; u < 8; ++u) {
      SCOPED_TRACE(u + 1);
      Update(k);
      EXPECT_EQ(GetF32(kRecord + 0), left[u]);
      EXPECT_EQ(GetF32(kRecord + 4), top[u]);
      EXPECT_EQ(GetF32(kRecord + 8), width[u]);
      EXPECT_EQ(GetF32(kRecord + 12), height[u]);
      EXPECT_EQ(Get32(kRecord + k.alpha), alpha[u]);
      EXPECT_EQ(Get8(kRecord + k.state), 1);
      EXPECT_EQ(Get8(kRecord + k.rest), rest[u]);
      if (k.routine == game::kHub) {
        EXPECT_EQ(Get32(kRecord + 108), alpha[u]);
        EXPECT_EQ(static_cast<i32>(Get32(kRecord + 36)), count[u]);
      }
    }
  }
}

// C1 = 0.5, C2 = 4.0, C3 = 30.0: horizontal speeds 2, 6.5, 14.5, vertical 4, 8, 12, alpha 98, 68, 38.
TEST(GaugeAnimation, FirstClosingSteps) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.routine);
    Rows rows({k.routine, game::kMoveToward, game::kMoveIntPercent, kMoveIntBy});
    Lay(k);
    for (int u = 0; u < 6; ++u) Update(k);
    Put8(kRecord + k.state, 2);
    const float vx[] = {2, 6.5f, 14.5f}, vy[] = {4, 8, 12};
    const u32 alpha[] = {98, 68, 38};
    float x = 100, y = 40;
    for (int u = 0; u < 3; ++u) {
      SCOPED_TRACE(u + 1);
      Update(k);
      x -= vx[u];
      y += vy[u];
      EXPECT_EQ(GetF32(kRecord + 0), x);
      EXPECT_EQ(GetF32(kRecord + 4), y);
      EXPECT_EQ(GetF32(kRecord + 8), (60 + (100 - x)) * 2);
      EXPECT_EQ(GetF32(kRecord + 12), (50 + (40 - y)) * 2);
      EXPECT_EQ(Get32(kRecord + k.alpha), alpha[u]);
      EXPECT_EQ(Get8(kRecord + k.rest), 0);
    }
  }
}

// Closing with the alpha already 0: the hub kind drops the height to 0 at once, the other kind
// goes on closing by its edges.
TEST(GaugeAnimation, ClosingWithAlphaZero) {
  for (const Kind& k : kKinds) {
    Rows rows({k.routine, game::kMoveToward, game::kMoveIntPercent, kMoveIntBy});
    Lay(k);
    for (int u = 0; u < 6; ++u) Update(k);
    Put8(kRecord + k.state, 2);
    Put32(kRecord + k.alpha, 0);
    Update(k);
    if (k.routine == game::kHub) {
      EXPECT_EQ(GetF32(kRecord + 12), 0.0f);
      // The rest count goes on from the 1 that the opening left.
      EXPECT_EQ(Get8(kRecord + k.rest), 2);
      Update(k);
      EXPECT_EQ(Get8(kRecord + k.rest), 3);
    } else {
      EXPECT_EQ(GetF32(kRecord + 12), 92.0f);
      EXPECT_EQ(Get8(kRecord + k.rest), 0);
    }
  }
}

// A delay of 5 at the start: the hub kind clears it and opens at once; the other kind counts it
// down over five updates and opens on the sixth.
TEST(GaugeAnimation, StartDelay) {
  for (const Kind& k : kKinds) {
    Rows rows({k.routine, game::kMoveToward, game::kMoveIntPercent, kMoveIntBy});
    Lay(k);
    Put8(kRecord + k.delay, 5);
    Update(k);
    if (k.routine == game::kHub) {
      EXPECT_EQ(Get8(kRecord + k.delay), 0);
      EXPECT_EQ(GetF32(kRecord + 8), 20.0f);
    } else {
      EXPECT_EQ(Get8(kRecord + k.delay), 4);
      EXPECT_EQ(GetF32(kRecord + 8), 0.0f);
      for (int u = 0; u < 4; ++u) Update(k);
      EXPECT_EQ(Get8(kRecord + k.delay), 0);
      EXPECT_EQ(GetF32(kRecord + 8), 0.0f);
      Update(k);
      EXPECT_EQ(GetF32(kRecord + 8), 20.0f);
    }
  }
}

// The start passes the loop head once; an opening update from state 1 does not.
TEST(GaugeAnimation, LoopHeadOfStart) {
  for (const Kind& k : kKinds) {
    Rows rows({k.routine});
    StandIns s;
    s.Add(game::kMoveToward);
    s.Add(game::kMoveIntPercent);
    s.Strict({k.routine});
    Lay(k);
    EXPECT_EQ(Update(k), 1);
    EXPECT_EQ(Update(k), 0);
    ASSERT_EQ(s.Calls(game::kMoveToward).size(), 2u);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), k.routine + 16);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kTestSp - 48);
  }
}

TEST(GaugeAnimation, IdleStatesLeaveRecord) {
  for (const Kind& k : kKinds) {
    for (u8 state : {3, 200, 255}) {
      Rows rows({k.routine});
      StandIns s;
      s.Strict({k.routine});
      Poison(kRecord, k.size, 0x5A);
      Put8(kRecord + k.state, state);
      Put8(kRecord + k.delay, 5);
      MemorySnapshot record({{kRecord, k.size}});
      EXPECT_EQ(Update(k), 0);
      EXPECT_EQ(record.Describe(), "");
    }
  }
}

}  // namespace

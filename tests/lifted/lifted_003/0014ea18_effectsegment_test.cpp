// Tests of the point against effect segment test (generated/guest/lifted_003/0014ea18.cpp) with
// the game's own vector difference, scale, sum and quadword copy. The segment starts at
// S = (0, 0, 0) (w = 7) and runs along D = (1, 0, 0) (w = 5) for L = 10 unless a case says
// otherwise; R = 2 and the end threshold f22 = 4. Every coordinate is a small integer or a half,
// so X = D.(P - S), the squared distances s and the side measure w = s - X*X are exact and follow
// from the geometry by hand.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kP = 0x00700000, kS = 0x00700010, kD = 0x00700020, kPoint = 0x70000000, kFlag = 0x70000050;

TEST(EffectSegmentTest, EndsAndSide) {
  enum class Slot { kLeft, kStart, kEnd };
  struct Case {
    const char* what;
    float px, py, r, len, dx;
    u32 flag;
    Slot slot;
    std::vector<u32> heads;
  } cases[] = {
      {"near the start, X < 0", -1, 0.5f, 2, 10, 1, 1, Slot::kStart, {}},
      {"behind, near the line", -5, 1, 2, 10, 1, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"behind, off the line", -5, 2, 2, 10, 1, 0, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"over the span", 5, 1, 2, 10, 1, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"w exactly R", 5, 1, 1, 10, 1, 0, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"X exactly 0", 0, 1, 2, 10, 1, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"X exactly L", 10, 1, 2, 10, 1, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"near the far end", 11, 0.5f, 2, 10, 1, 1, Slot::kEnd, {0x150C0C}},
      {"far beyond, near the line", 20, 1, 2, 10, 1, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
      {"L = 0: E = S", 1, 0.5f, 2, 0, 1, 1, Slot::kStart, {0x150C0C}},
      {"D of length 2: w = 34 - 100", 5, 3, 2, 10, 2, 1, Slot::kLeft, {0x150C0C, 0x150C88}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    for (u32 a : {game::kPointSegment, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale})
      AddGameRow(table, a);
    table.Register();
    PutRecord(kP, {F32(0, k.px), F32(4, k.py), F32(8, 0), F32(12, 3)});
    PutRecord(kS, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 7)});
    PutRecord(kD, {F32(0, k.dx), F32(4, 0), F32(8, 0), F32(12, 5)});
    Poison(kPoint, 16);
    Put32(kFlag, 0x55);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kP, kS, kD});
    SetFloatArg(ctx, 0, k.r);
    SetFloatArg(ctx, 1, k.len);
    ctx.fpr[22] = Bits(4.0f);
    LoopHeads heads(ctx);
    const GuestResult g = CallGuest(ctx, game::kPointSegment, Returns::kWord);
    EXPECT_EQ(g.v0, 1u);
    EXPECT_EQ(Get32(kFlag), k.flag);
    EXPECT_EQ(ctx.fpr[12], Bits(k.len));
    EXPECT_EQ(heads.Heads(), k.heads);
    switch (k.slot) {
      case Slot::kLeft:
        EXPECT_EQ(GetBytes(kPoint, 16), std::vector<u8>(16, 0xCD));
        break;
      case Slot::kStart:
        EXPECT_EQ(GetBytes(kPoint, 16), GetBytes(kS, 16));
        break;
      case Slot::kEnd:  // S + L*D, w = S.w
        EXPECT_EQ(Get32(kPoint + 0), Bits(k.len * k.dx));
        EXPECT_EQ(Get32(kPoint + 4), 0u);
        EXPECT_EQ(Get32(kPoint + 8), 0u);
        EXPECT_EQ(Get32(kPoint + 12), Bits(7.0f));
        break;
    }
  }
}

}  // namespace

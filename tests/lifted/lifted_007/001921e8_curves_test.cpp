// Tests of the three-key channel curves of the effect slice 0x1921e8-0x1964c7
// (generated/guest/lifted_007/001921e8.cpp): linear interpolation, the three-point curve, the
// polynomial interpolator and the evaluation of a channel group, called through the dispatcher
// on fresh guest memory with their real callees. Inputs are dyadic so that every step is exact;
// the expected values were worked by hand from the game's formulas (and agree with a float32
// numpy evaluation of the same steps).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kMaxFloat = 0x7F7FFFFF;
void PutFloat(u32 a, float f) { generated::Write32(a, Bits(f)); }

TEST(EffectCurves, LinearInterpolation) {
  UseGameFunctions();
  struct Case {
    float a, b, t, expected;
  };
  const Case cases[] = {{1, 3, 0.25f, 1.5f}, {4, 8, 0, 4}, {4, 8, 1, 8}, {2, -6, 0.5f, -2}};
  for (const Case& k : cases) {
    lifted::Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.a);
    SetFloatArg(ctx, 1, k.b);
    SetFloatArg(ctx, 2, k.t);
    EXPECT_EQ(CallGuest(ctx, 0x001942E8, Returns::kFloat).Float(), k.expected);
  }
}

TEST(EffectCurves, PolynomialInterpolator) {
  UseGameFunctions();
  constexpr u32 kKeys = 0x00400000, kValues = 0x00400100;
  // Parabola through (0, 1), (0.5, 2), (1, 5) at 0.25: terms 0.375, 1.5, -0.625, sum 1.25.
  lifted::Context ctx = NewGuestContext();
  const float keys[] = {0, 0.5f, 1}, values[] = {1, 2, 5};
  for (u32 i = 0; i < 3; ++i) {
    PutFloat(kKeys + 4 * i, keys[i]);
    PutFloat(kValues + 4 * i, values[i]);
  }
  SetArgs(ctx, {kKeys, kValues, 3});
  SetFloatArg(ctx, 0, 0.25f);
  EXPECT_EQ(CallGuest(ctx, 0x00194340, Returns::kFloat).Float(), 1.25f);

  // Two equal keys: 1 / 0 gives the largest float, and so does their sum.
  lifted::Context ctx2 = NewGuestContext();
  PutFloat(kKeys, 0);
  PutFloat(kKeys + 4, 0);
  PutFloat(kValues, 1);
  PutFloat(kValues + 4, 1);
  SetArgs(ctx2, {kKeys, kValues, 2});
  SetFloatArg(ctx2, 0, 1);
  EXPECT_EQ(CallGuest(ctx2, 0x00194340, Returns::kFloat).f0, kMaxFloat);

  // n = 0 and n < 0: 0.0.
  for (i64 n : {0, -3}) {
    lifted::Context ctx3 = NewGuestContext();
    SetArgs(ctx3, {kKeys, kValues, static_cast<u64>(n)});
    SetFloatArg(ctx3, 0, 0.25f);
    EXPECT_EQ(CallGuest(ctx3, 0x00194340, Returns::kFloat).f0, 0u) << n;
  }
}

TEST(EffectCurves, ThreePointCurveLaysItsFrameAndCallsTheInterpolator) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  SetFloatArg(ctx, 0, 1);      // start
  SetFloatArg(ctx, 1, 2);      // middle
  SetFloatArg(ctx, 2, 5);      // end
  SetFloatArg(ctx, 3, 0.5f);   // middle position
  SetFloatArg(ctx, 4, 0.25f);  // x
  EXPECT_EQ(CallGuest(ctx, 0x001942F8, Returns::kFloat).Float(), 1.25f);
  const u32 frame = sp - 48;
  const float expected[] = {0, 0.5f, 1, 0, 1, 2, 5};
  const u32 offsets[] = {0, 4, 8, 12, 16, 20, 24};
  for (u32 i = 0; i < 7; ++i) {
    if (i == 3) continue;  // sp+12 is not written
    EXPECT_EQ(GetF32(frame + offsets[i]), expected[i]) << "frame +" << offsets[i];
  }
  EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kA0]), frame);
  EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kA1]), frame + 16);
  EXPECT_EQ(ctx.gpr[lifted::kA2], 3u);
}

// One channel group: the channel under test is j = 1 of three; channels 0 and 2 lie outside
// the range [1, 2) and must stay untouched.
constexpr u32 kDest = 0x00410000, kKeysArr = 0x00410100, kStarts = 0x00410200, kMiddles = 0x00410300,
              kEnds = 0x00410400;

struct GroupCase {
  const char* what;
  i32 steps;
  u16 key;
  u32 mode;
  float start, middle, end, p;
  float expected;
};

TEST(EffectCurves, GroupEvaluationInEachModeAndBranch) {
  UseGameFunctions();
  // S = 5 gives D = 4; key 2 is the middle position 0.5.
  const GroupCase cases[] = {
      {"linear before the middle", 5, 2, 0, 0, 4, 8, 0.125f, 1},
      {"eased before the middle: sqrt(0.25)", 5, 2, 2, 0, 4, 8, 0.125f, 2},
      {"p at the middle key: the middle value", 5, 2, 0, 0, 4, 8, 0.5f, 4},
      {"eased, p at the middle key", 5, 2, 2, 0, 4, 8, 0.5f, 4},
      {"linear after the middle", 5, 2, 0, 0, 4, 8, 0.75f, 6},
      {"eased after the middle: 0.5 squared", 5, 2, 2, 0, 4, 8, 0.75f, 5},
      {"p = 0 gives the start", 5, 2, 0, 3, 4, 8, 0, 3},
      {"p = 1 gives middle + (end - middle)", 5, 2, 0, 0, 4, 8, 1, 8},
      {"quadratic through the three keys", 5, 2, 1, 1, 2, 5, 0.25f, 1.25f},
      {"mode 7 is linear", 5, 2, 7, 0, 4, 8, 0.125f, 1},
      {"key 0 runs start to end", 5, 0, 0, 0, 100, 8, 0.5f, 4},
      {"key 0 eased: p squared", 5, 0, 2, 0, 100, 8, 0.5f, 2},
      {"key 0, quadratic mode is linear too", 5, 0, 1, 0, 100, 8, 0.5f, 4},
      {"key S - 1 eased: sqrt(p)", 5, 4, 2, 0, 100, 8, 0.25f, 4},
      {"key past the end", 5, 9, 0, 0, 100, 8, 0.25f, 2},
      {"S = 1: every m is the largest float", 1, 0, 0, 0, 100, 8, 0.25f, 2},
      {"S = 1 eased: sqrt(p)", 1, 2, 2, 0, 100, 8, 0.25f, 4},
  };
  for (const GroupCase& k : cases) {
    lifted::Context ctx = NewGuestContext();
    for (u32 j = 0; j < 3; ++j) {
      generated::Write16(kKeysArr + 2 * j, 1);
      PutFloat(kStarts + 4 * j, 50);
      PutFloat(kMiddles + 4 * j, 60);
      PutFloat(kEnds + 4 * j, 70);
      PutFloat(kDest + 4 * j, -1);
    }
    generated::Write16(kKeysArr + 2, k.key);
    PutFloat(kStarts + 4, k.start);
    PutFloat(kMiddles + 4, k.middle);
    PutFloat(kEnds + 4, k.end);
    SetArgs(ctx, {kDest, kKeysArr, kStarts, kMiddles, kEnds, static_cast<u64>(k.steps), 1, 2});
    SetStackArg(ctx, 0, k.mode);
    SetFloatArg(ctx, 0, k.p);
    MemorySnapshot snap({{kDest - 16, 64}});
    EXPECT_EQ(CallGuest(ctx, game::kKeyed, Returns::kWord).v0, 0u) << k.what;
    EXPECT_EQ(GetF32(kDest + 4), k.expected) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{kDest + 4, 4}}), "") << k.what;
  }
}

TEST(EffectCurves, GroupEvaluationWritesExactlyTheRange) {
  UseGameFunctions();
  struct Range {
    i32 first, last;
    std::vector<u32> written;
  };
  const Range ranges[] = {{1, 3, {1, 2}}, {2, 2, {}}, {3, 1, {}}, {0, 4, {0, 1, 2, 3}}};
  for (const Range& r : ranges) {
    lifted::Context ctx = NewGuestContext();
    for (u32 j = 0; j < 4; ++j) {
      generated::Write16(kKeysArr + 2 * j, 0);
      PutFloat(kStarts + 4 * j, static_cast<float>(j));
      PutFloat(kEnds + 4 * j, static_cast<float>(j) + 2);
    }
    SetArgs(ctx, {kDest, kKeysArr, kStarts, kMiddles, kEnds, 3, static_cast<u64>(r.first),
                  static_cast<u64>(r.last)});
    SetStackArg(ctx, 0, 0);
    SetFloatArg(ctx, 0, 0.5f);
    MemorySnapshot snap({{kDest - 16, 64}});
    CallGuest(ctx, game::kKeyed, Returns::kWord);
    for (u32 j : r.written) {
      EXPECT_EQ(GetF32(kDest + 4 * j), static_cast<float>(j) + 1) << "channel " << j;
    }
    if (r.written.empty()) {
      EXPECT_EQ(snap.Describe(), "") << r.first << ".." << r.last;
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kDest + 4 * r.written.front(),
                                      4 * static_cast<u32>(r.written.size())}}),
                "");
    }
  }
}

}  // namespace

// Tests of the wandering kind's turn, probe and walk state (generated/guest/lifted_005/00177d98.cpp),
// a function of the per-instruction form: its stretches are the entry (0x177f28 up to the first
// choice body, 222 instructions), the choice bodies 0x1782a0 (6), 0x1782b8 (5), 0x1782cc (2),
// 0x1782d4 (7), 0x1782f0 (2), 0x1782f8 (2) and the default body from 0x178300 to the routine's end
// (52). The table at 0x434190 holds the choice bodies in the fixture, masks 1 .. 6 in that order.
// Every callee is a recording stand-in; floats are exact binary fractions.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <sstream>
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

constexpr u32 kBodies[] = {0x001782A0, 0x001782B8, 0x001782CC, 0x001782D4, 0x001782F0, 0x001782F8};
constexpr u32 kBodyUnits[] = {6, 5, 2, 7, 2, 2};
constexpr u32 kDefaultUnits = 52, kEntryUnits = 222;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kOutside = 0x00200000;

std::vector<u32> Units(u32 from, u32 n) {
  std::vector<u32> pcs;
  for (u32 i = 0; i < n; ++i) pcs.push_back(from + 4 * i);
  return pcs;
}
// A stand-in handing out v0 values in order, from the first again when they run out.
StandIns::Behaviour Words(std::vector<u32> v) {
  auto i = std::make_shared<size_t>(0);
  return [v, i](Context& c) { c.gpr[lifted::kV0] = v[(*i)++ % v.size()]; };
}
// Fixture: probe offsets 0.25 (subtracted) and 0.5 (added), aim yaw 1.0, probe distance 100,
// walk heading 2.0, turn step 0.0625, height 3, body at (1, 7, 2), standing (motion 1), counter 5.
void Fixture(float x = 1.0f, float z = 2.0f, u8 motion = 1, u32 counter = 5) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  PutF32(0x0043EB48, 0.25f);
  PutF32(0x0043EB4C, 0.5f);
  for (u32 i = 0; i < 6; ++i) Put32(0x00434190 + 4 * i, kBodies[i]);
  PutF32(kUnit + 48, 1.0f);
  PutF32(kUnit + 56, 100.0f);
  PutF32(kUnit + 76, 2.0f);
  Put32(kUnit + 32, counter);
  PutF32(kParams + 76, 0.0625f);
  PutF32(kBody + 16, x);
  PutF32(kBody + 20, 7.0f);
  PutF32(kBody + 24, z);
  PutF32(kBody + 216, 3.0f);
  Put8(kParts + 185, motion);
}
// Stand-ins: the turn gives turn_v0, sine 0.5, cosine 0.25, the line test the bits of mask in
// turn (again from bit 0 after three calls), draws r, the move move_v0.
void StandInsFor(StandIns& s, u64 turn_v0, u32 mask, u32 r, u32 move_v0) {
  s.Add(game::kTrack);
  s.Add(game::kTurnTo, StandIns::Returns(turn_v0));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  auto bit = std::make_shared<u32>(0);
  s.Add(game::kProbe, [mask, bit](Context& c) { c.gpr[lifted::kV0] = (mask >> ((*bit)++ % 3)) & 1u; });
  s.Add(game::kRandom, Words({r}));
  s.Add(game::kMotionStart);
  s.Add(game::kMotionMove, StandIns::Returns(move_v0));
  s.Add(game::kSetState);
}
TEST(WanderState, TurnAndWalkingFrames) {
  Rows rows({game::kWander});
  struct Case {
    const char* name;
    u64 turn_v0;
    u8 motion;
    u32 counter;
    u32 move_v0;
    std::vector<u32> order;
    u32 counter_after;
    bool ends;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"still turning: nothing else", 0, 2, 5, 0, {game::kTrack, game::kTurnTo}, 5, false},
      {"still turning while standing: no probe", 0, 1, 5, 0, {game::kTrack, game::kTurnTo}, 5, false},
      {"walking, counted down", 1, 2, 5, 0, {game::kTrack, game::kTurnTo, game::kMotionMove}, 4, false},
      {"walking (already on the heading), counted to 0: the walk plan", ~u64{0}, 4, 1, 0,
       {game::kTrack, game::kTurnTo, game::kMotionMove, game::kMotionStart, game::kSetState}, 0, true},
      {"walking, contact: the counter left alone", 1, 5, 1, 1,
       {game::kTrack, game::kTurnTo, game::kMotionMove, game::kMotionStart, game::kSetState}, 1, true},
      {"walking, counter 0 becomes -1", 1, 0, 0, 0, {game::kTrack, game::kTurnTo, game::kMotionMove}, 0xFFFFFFFFu,
       false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    StandInsFor(s, k.turn_v0, 0, 0, k.move_v0);
    Fixture(1.0f, 2.0f, k.motion, k.counter);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 96;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kWander);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(Get32(kUnit + 32), k.counter_after);
    const RecordedCall& track = s.Calls(game::kTrack)[0];
    EXPECT_EQ(track.Ra(), 0x00177F4Cu);
    EXPECT_EQ(track.Arg(0), kUnit);
    EXPECT_EQ(track.Arg(1), kBody);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Ra(), 0x00177F60u);
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(2.0f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    if (!s.Calls(game::kMotionMove).empty()) {
      const RecordedCall& move = s.Calls(game::kMotionMove)[0];
      EXPECT_EQ(move.Ra(), 0x00178378u);
      EXPECT_EQ(move.Arg(0), kUnit);
      EXPECT_EQ(move.fpr[0], Bits(1.5f));
      EXPECT_EQ(move.fpr[1], Bits(1.0f));
    }
    if (k.ends) {
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Ra(), 0x001783A4u);
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      const RecordedCall& st = s.Calls(game::kSetState)[0];
      EXPECT_EQ(st.Ra(), 0x001783B4u);
      EXPECT_EQ(st.Arg(0), kUnit);
      EXPECT_EQ(st.Arg(1), game::kWalkPlan);
    }
    // The frame words: s0, s1, s2, ra as doublewords, f20 as a word.
    EXPECT_EQ(Get64(sp + 16), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp + 32), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp + 48), Canary(lifted::kS2));
    EXPECT_EQ(Get64(sp + 64), u64{kReturnSentinel});
    EXPECT_EQ(Get32(sp + 80), FloatCanary(20));
  }
}

// Each blocked mask through the direction table (or the default body), with the budget sweep.
TEST(WanderState, ProbeMasksThroughTheTable) {
  Rows rows({game::kWander});
  struct Case {
    u32 mask;
    int body;  // index into kBodies, -1: the default body
    u32 motion;
    size_t draws;
    u32 draw_ra;
  };
  // r = 0x8000: bit 15 set; (3 x 0x8000) >> 16 = 1, so the default gives 0.
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 4, 1, 0x001782A8}, {2, 1, 5, 1, 0x001782C0}, {3, 2, 2, 0, 0}, {4, 3, 4, 1, 0x001782DC},
      {5, 4, 4, 0, 0},          {6, 5, 5, 0, 0},          {0, -1, 2, 1, 0x00178308}, {7, -1, 2, 1, 0x00178308},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    {
      StandIns s;
      StandInsFor(s, 1, k.mask, 0x8000, 0);
      Fixture();
      Context ctx = NewGuestContext();
      const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 96;
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kWander);
      std::vector<u32> order = {game::kTrack, game::kTurnTo};
      for (int i = 0; i < 3; ++i) order.insert(order.end(), {game::kSine, game::kCos, game::kProbe});
      for (size_t i = 0; i < k.draws; ++i) order.push_back(game::kRandom);
      order.push_back(game::kMotionStart);
      ASSERT_EQ(s.Order(), order);
      // Angles 1 - 0.25, 1 + 0.5, 1 for sine and cosine alike.
      const float angles[] = {0.75f, 1.5f, 1.0f};
      const u32 sin_ras[] = {0x00177F88, 0x0017808C, 0x00178188};
      const u32 cos_ras[] = {0x00177FA8, 0x001780AC, 0x001781A4};
      const u32 line_ras[] = {0x00178070, 0x00178170, 0x00178268};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.Calls(game::kSine)[i].fpr[0], Bits(angles[i]));
        EXPECT_EQ(s.Calls(game::kCos)[i].fpr[0], Bits(angles[i]));
        EXPECT_EQ(s.Calls(game::kSine)[i].Ra(), sin_ras[i]);
        EXPECT_EQ(s.Calls(game::kCos)[i].Ra(), cos_ras[i]);
        const RecordedCall& line = s.Calls(game::kProbe)[i];
        EXPECT_EQ(line.Ra(), line_ras[i]);
        EXPECT_EQ(line.Arg(0), kBody);
        EXPECT_EQ(line.Arg(1), kBody + 16);
        EXPECT_EQ(line.Arg(2), sp);
        EXPECT_EQ(line.fpr[0], Bits(1.0f));
      }
      // Probe point: 1 + 100 x 0.5 = 51, 2 + 100 x 0.25 = 27; y and w not written.
      EXPECT_EQ(GetF32(sp), 51.0f);
      EXPECT_EQ(GetF32(sp + 8), 27.0f);
      if (k.draws != 0) {
        EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), k.draw_ra);
      }
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Ra(), 0x00178354u);
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      EXPECT_EQ(Get32(kUnit + 32), 5u);
    }
    StandIns s;
    StandInsFor(s, 1, k.mask, 0x8000, 0);
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          Fixture();
          MemorySnapshot snap({{kUnit, 0x80}, {kBody, 0x100}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kWander);
          std::ostringstream out;
          out << snap.Describe();
          return out.str();
        },
        game::kWander, game::kAimAndFireState);
    std::vector<u32> expected = Units(game::kWander, kEntryUnits);
    const std::vector<u32> block =
        k.body >= 0 ? Units(kBodies[k.body], kBodyUnits[k.body]) : Units(game::kDefaultDirection, kDefaultUnits);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(units, expected);
  }
}

// The square's bounds: a probe point outside it is blocked without a line test.
TEST(WanderState, SquareBounds) {
  Rows rows({game::kWander});
  struct Case {
    const char* name;
    float x, z;  // body position; probe points are (x + 50, z + 25)
    size_t lines;
    u32 motion;  // all clear: default with r 0 gives +1 (motion 5); all blocked: the same draw
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"inside, negative x", -250.0f, 0.0f, 3, 5},
      {"px exactly 0: the negated test, inside", -50.0f, 0.0f, 3, 5},
      {"px exactly 300: outside", 250.0f, 0.0f, 0, 5},
      {"px -300: outside", -350.0f, 0.0f, 0, 5},
      {"pz exactly 300: outside", 0.0f, 275.0f, 0, 5},
      {"pz -299.75: inside", 0.0f, -324.75f, 3, 5},
      {"pz -300: outside", 0.0f, -325.0f, 0, 5},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    StandInsFor(s, 1, 0, 0, 0);
    Fixture(k.x, k.z);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kWander);
    EXPECT_EQ(s.Calls(game::kProbe).size(), k.lines);
    ASSERT_EQ(s.Calls(game::kRandom).size(), 1u);
    EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x00178308u);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), k.motion);
  }
}

// A table word inside a choice body enters it there; a word outside the routine is a jump with
// the frame left.
TEST(WanderState, TableWordsInsideAndOutside) {
  Rows rows({game::kWander});
  {
    StandIns s;
    StandInsFor(s, 1, 1, 0x8000, 0);
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          Fixture();
          Put32(0x00434190, 0x001782DC);  // inside the body 0x1782d4: -1, motion 4
          MemorySnapshot snap({{kUnit, 0x80}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kWander);
          std::ostringstream out;
          out << snap.Describe();
          return out.str();
        },
        game::kWander, game::kAimAndFireState);
    std::vector<u32> expected = Units(game::kWander, kEntryUnits);
    const std::vector<u32> block = Units(0x001782DC, 5);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(units, expected);
    EXPECT_EQ(s.Calls(game::kMotionStart).back().Arg(1), 4u);
  }
  {
    StandIns s;
    StandInsFor(s, 1, 2, 0, 0);
    u64 sp_seen = 0, ra_seen = 0;
    s.Add(kOutside, [&](Context& c) {
      sp_seen = c.gpr[lifted::kSp];
      ra_seen = c.gpr[lifted::kRa];
      c.gpr[lifted::kV0] = 0x66;
    });
    Fixture();
    Put32(0x00434190 + 4, kOutside);
    Context ctx = NewGuestContext();
    const u64 sp = ctx.gpr[lifted::kSp];
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kWander);
    EXPECT_EQ(sp_seen, sp);
    EXPECT_EQ(static_cast<u32>(ra_seen), kReturnSentinel);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x66u);
    EXPECT_TRUE(s.Calls(game::kMotionStart).empty());
  }
}

}  // namespace

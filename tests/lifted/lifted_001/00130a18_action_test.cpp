// The computer pilot's action choice and climb check at their interface. The rising ramp is the
// real one; the climb check (from the action choice), the side-bit test and the four action
// routines are recording stand-ins. The base fixture gives an energy factor and a height factor
// of 0.5 each (energy 100 about the reserve 100 with half-width 20; height 10 about 10 with
// half-width 2.5), so each rating is a preference times a power of 0.5.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kAction[] = {0x001310C8, 0x00131100, 0x00131290, 0x00131338};
constexpr u32 kSlot = 0x00500000, kStage = 0x00510000;

struct Scene {
  float p[4] = {0, 0, 0, 0};
  u32 word = 0;
  u16 exhausted = 0, no_action3 = 0, state = 2;
  i16 countdown = 0;
  u8 mode = 0, grade = 6;
  i32 energy = 100, capacity = 200;
  float distance = 0, yaw_off = 1;
  u16 uses = 0, cost = 7, equipment_flags = 0x20;
  u32 sides = 0, climb = 0;
  i32 warning = 20;
};

class Action : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kActionChoice);
    AddGameRow(table_, game::kClimbCheck);
    AddGameRow(table_, game::kRising);
    table_.Register();
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kStageData, kStage);
    PutRecord(0x0043D858, {F32(0, 0.5f), F32(4, 0.2f)});
  }
  // Runs the choice; gives the action run (-1: none). With ramps, the rising ramp is a stand-in
  // too (its calls give the reserve and the height reference).
  static int Run(const Scene& k, u32 flags, StandIns& s, bool ramps = false) {
    Poison(game::kCpuPilotRecords, 12368);
    PutRecord(game::kCpuPilotRecords, {U32(12, k.word), F32(68, 10), F32(72, 20), F32(204, k.distance), F32(228, -10),
                        F32(264, k.yaw_off), F32(272, k.p[0]), F32(276, k.p[1]), F32(280, k.p[2]), F32(284, k.p[3]),
                        F32(10248, 0)});
    PutRecord(kSlot, {F32(28, 1), F32(32, 1), F32(36, 1), F32(40, 1)});
    PutRecord(game::kOwn,
              {U32(8, static_cast<u32>(k.energy)), U16(12, k.state), U16(16, k.exhausted), U16(20, k.no_action3),
               U8(28, 0), U16(234, static_cast<u16>(k.countdown)), U8(1952, k.mode), U8(1953, k.grade),
               U16(2224 + 24, k.uses), U16(2224 + 28, k.cost), U16(2224 + 44, k.equipment_flags),
               U32(2880, static_cast<u32>(k.capacity)), U32(2884, static_cast<u32>(k.warning)), U32(2892, 1)});
    s.Add(game::kClimbCheck, StandIns::Returns(k.climb));
    s.Add(game::kSides, StandIns::Returns(k.sides));
    for (u32 a : kAction) s.Add(a);
    if (ramps) s.Add(game::kRising, StandIns::ReturnsFloat(0.5f));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot, flags});
    CallGuest(ctx, game::kActionChoice);
    int ran = -1;
    for (int i = 0; i < 4; ++i) {
      for (const RecordedCall& call : s.Calls(kAction[i])) {
        if (call.Ra() != game::kActionChoice + 24) ran = i;  // the climb reply is made from its own site
      }
    }
    return ran;
  }
  GuestTable table_;
};

TEST_F(Action, BestRatedActionRuns) {
  struct Case {
    const char* what;
    Scene k;
    int want;
  };
  const Case cases[] = {
      {"all zero: action 0", {}, 0},
      {"action 1 alone", {.p = {0, 1, 0, 0}}, 1},
      {"action 2 with both factors", {.p = {0, 1, 4, 0}}, 2},  // 4 x 0.25 = 1 > 0.5
      {"equal: the lower", {.p = {0, 1, 0, 1}}, 1},
      {"action 3", {.p = {0.4f, 0, 0, 1}}, 3},
      {"DOWN held rules out 3", {.p = {0.4f, 0, 0, 1}, .word = 0x40}, 0},
      {"own +20 rules out 3", {.p = {0.4f, 0, 0, 1}, .no_action3 = 1}, 0},
      {"outside the stage rules out 3", {.p = {0.4f, 0, 0, 1}, .sides = 4}, 0},
      {"mode 1: no action 1", {.p = {0, 1, 0, 0}, .mode = 1}, 0},
      {"mode 3 keeps action 1", {.p = {0, 1, 0, 0}, .mode = 3}, 1},
  };
  for (const Case& c : cases) {
    StandIns s;
    EXPECT_EQ(Run(c.k, 0, s), c.want) << c.what;
    ASSERT_EQ(s.Calls(game::kSides).size(), 1u) << c.what;
    EXPECT_EQ(s.Calls(game::kSides)[0].Arg(0), game::kOwn + 80);
    EXPECT_EQ(s.Calls(game::kSides)[0].Arg(1), kStage + 368);
    EXPECT_EQ(s.Calls(game::kSides)[0].fpr[0], Bits(-50));
  }
  for (Scene k : {Scene{.exhausted = 4}, Scene{.countdown = 1}}) {
    StandIns s;
    EXPECT_EQ(Run(k, 0, s), -1);
    EXPECT_TRUE(s.Order().empty());  // not even the climb check
  }
}

TEST_F(Action, EnergyReserveHeightReferenceAndClimbReply) {
  struct Case {
    const char* what;
    Scene k;
    u32 flags;
    float reserve;
  };
  // clang-format off
  const Case cases[] = {
      {"half the capacity", {}, 0, 100},
      {"opponent beyond its reach", {.distance = 5}, 0, 110},
      {"opponent facing the pilot", {.yaw_off = 0.25f}, 0, 110},
      {"facing, negative side", {.yaw_off = -0.1f}, 0, 110},
      {"turned away, negative side", {.yaw_off = -0.25f}, 0, 100},
      {"little energy", {.energy = 5}, 0, 120},
      {"low grade", {.grade = 5}, 0, 110},
      {"energy equipment with uses", {.uses = 3}, 0, 114},
      {"no uses: no cost raise", {.uses = 0}, 0, 100},
      {"at most the capacity",
       {.grade = 5, .energy = 5, .capacity = 100, .distance = 5, .yaw_off = 0.25f, .uses = 3}, 0, 100},
      {"no raises with bit 1", {.grade = 5, .energy = 5, .capacity = 100, .distance = 5, .uses = 3}, 2, 50},
      {"mode 0, state 5 lowers", {.state = 5}, 0, 80},
      {"mode 1, state 5 does not", {.state = 5, .mode = 1}, 0, 100},
      {"mode 1, state 8 lowers", {.state = 8, .mode = 1}, 0, 80},
  };
  // clang-format on
  for (const Case& c : cases) {
    StandIns s;
    Run(c.k, c.flags, s, true);
    const auto& ramps = s.Calls(game::kRising);
    ASSERT_EQ(ramps.size(), 2u) << c.what;
    EXPECT_EQ(ramps[0].fpr[0], Bits(static_cast<float>(c.k.energy))) << c.what;
    EXPECT_EQ(ramps[0].fpr[1], Bits(c.reserve)) << c.what;
    EXPECT_EQ(ramps[0].fpr[2], Bits(20)) << c.what;
    EXPECT_EQ(ramps[1].fpr[0], Bits(10)) << c.what;  // minus the offset's y
    EXPECT_EQ(ramps[1].fpr[1], Bits(c.flags & 1 ? 20 : 10)) << c.what;
    EXPECT_EQ(ramps[1].fpr[2], Bits(c.flags & 1 ? 5 : 2.5f)) << c.what;
  }
  {
    StandIns s;
    Run({}, 1, s, true);
    EXPECT_EQ(s.Calls(game::kRising)[1].fpr[1], Bits(20));  // bit 0: the second height reference
  }
  // The climb reply: the CROSS routine at once when the climb overshoots and the energy is above
  // half the warning level.
  for (auto [warning, replies] : {std::pair<i32, bool>{199, true}, {200, false}}) {
    StandIns s;
    Run({.climb = 1, .warning = warning}, 0, s, true);
    const auto& cross = s.Calls(kAction[2]);
    const bool replied = !cross.empty() && cross[0].Ra() == game::kActionChoice + 24;
    EXPECT_EQ(replied, replies) << warning;
    if (replied) {
      EXPECT_EQ(cross[0].Arg(0), 100u);
      EXPECT_EQ(cross[0].Arg(1), 10u);
      EXPECT_EQ(s.Order()[0], game::kClimbCheck);
    }
  }
}

TEST_F(Action, ClimbCheck) {
  struct Case {
    u16 flags14;
    u64 word;
    float v, d, y, top;
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 3, 1, 3, 5, 1},          // n 3: 9 - 6 = 3 above the room 2
      {1, 0, 3, 1, 2, 5, 0},          // room 3: not above
      {0, 0, 3, 1, 3, 5, 0},          // the check is off
      {1, 0, 0, 1, 3, 5, 0},          // not climbing
      {1, 0x400000, 3, 1, 3, 5, 0},   // stopped by the mode word
      {1, 0, 1, 0, 0, 1e9f, 1},       // d = 0: n 0x7fffffff, travel about 2.1e9
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kOwn, {U16(14, k.flags14), U64(1952, k.word), F32(148, k.v), F32(2976, k.d), F32(84, k.y),
                     F32(172, k.top)});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kClimbCheck, Returns::kWord);
    EXPECT_EQ(r.Word(), k.v0) << k.flags14 << " " << k.v << " " << k.d;
  }
}

}  // namespace
}  // namespace zo2zori::testing

// The computer pilot's tactic slot, the close-range engagement tactic with its window test and
// installer, the cone test and the energy-and-danger tactic at their interface. The soft-double
// routines, the vector subtraction and the falling ramp are the real ones; the window test (from
// the engagement routine), the pending test, the direction angles, the wrapped sum and the
// raters (from the danger routine) are recording stand-ins. Expected values are the game's
// defaults and cases; the degree factor is a fixture of 180.0 so that the radian limits are
// whole numbers.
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

// Called directly at the end of the engagement test, where it adds 0x4000 in state 12 as well as
// in state 11: the state check belongs to the engagement routine and not to this entry.
constexpr u32 kCrossIn11 = 0x00133BB0;
constexpr u32 kSoftDouble[] = {0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029BBC0, 0x0029BE00, 0x0029BE58, 0x0029BEC0,
                               0x0029C168, 0x0029C2D0, 0x0029C3E8, 0x0029C660, 0x0029C690, 0x0029C6E8, 0x0029C7F8,
                               0x0029D258, 0x0029D288};
// The work block is part of the slot, 64 bytes in. The parameters and frame counters lie before
// it, from +8 to +0x38, and the routine address after it at +0x80.
constexpr u32 kSlot = game::kCpuPilotRecords + 9776, kWork = kSlot + 64;

class Tactic : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kInstallTactic, game::kEngage, kCrossIn11, game::kWindowTest, game::kInstaller,
                  game::kReinstall, game::kDangerTactic, game::kConeTest, game::kObjectInCone, game::kOpponentThreat,
                  game::kFalling, game::kVectorSub}) {
      AddGameRow(table_, a);
    }
    for (u32 a : kSoftDouble) AddGameRow(table_, a);
    table_.Register();
    Poison(game::kCpuPilotRecords, 12368);
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kOpponent, game::kMachine0);
  }
  GuestTable table_;
};

// The limits arrive as four float arguments, while the measured values come from the current pilot
// record. Height and bearing limits are exclusive, but both ends of the distance range count as
// inside: 0 and 50 pass, 50.5 fails.
TEST_F(Tactic, WindowTest) {
  struct Case {
    u32 sight;
    float dy, d, bearing;
    i32 want;
  };
  // Limits: |dy| < 5, 0 <= d <= 50, |bearing| < 0.5.
  // clang-format off
  const Case cases[] = {
      {1, 1, 20, 0.1f, 1},  {0, 1, 20, 0.1f, 0},   {1, -4.9f, 20, -0.4f, 1}, {1, 5, 20, 0.1f, 0},
      {1, -5, 20, 0.1f, 0}, {1, 1, 0, 0.1f, 1},    {1, 1, 50, 0.1f, 1},      {1, 1, 50.5f, 0.1f, 0},
      {1, 1, 20, 0.5f, 0},  {1, 1, 20, -0.5f, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    // The word at +0x280C is a gate of its own: when it is 0 the answer is 0, even with the other
    // three values well inside their limits.
    PutRecord(game::kCpuPilotRecords, {U32(0x280C, k.sight), F32(0xE4, k.dy), F32(0xD4, k.d), F32(0x100, k.bearing)});
    EXPECT_EQ(Call(game::kWindowTest, {}, Returns::kWord, {5, 0, 50, 0.5f}).Word(), k.want)
        << k.sight << " " << k.dy << " " << k.d << " " << k.bearing;
  }
}

TEST_F(Tactic, InstallerDefaultsParametersAndReinstall) {
  constexpr u32 kTuning = 0x003C3868 + 7232;
  PutF32(0x0043D88C, 180.0f);
  // Poison first, then byte 0 cleared: a zero there asks for the defaults, and the poison shows
  // which of the 26 bytes they cover.
  Poison(kTuning, 26);
  Put8(kTuning, 0);
  PutRecord(kSlot, {U16(2, 7), U32(4, 99), U32(8, 5), U32(12, 6)});
  Call(game::kInstaller, {kSlot, kTuning, kWork});
  // Halfwords are stored low byte first, so the closing 0x2C, 1 is 0x012C = 300. Bytes 8 to 16
  // stay poisoned because the defaults do not touch them, and byte 0 stays 0.
  const std::vector<u8> defaults = {0, 10, 0, 25, 50, 0, 5, 0, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                    0xCD, 0xCD, 0xCD, 0xCD, 10, 0, 20, 3, 0, 40, 0, 0x2C, 1};
  EXPECT_EQ(GetBytes(kTuning, 26), defaults);
  EXPECT_EQ(Get32(kSlot + 0x08), 0u);
  EXPECT_EQ(Get32(kSlot + 0x0C), 0u);
  EXPECT_EQ(Get32(kSlot + 0x10), 0u);
  // A percentage byte becomes a fraction: 10 / 100 under truncation ends in CC, where rounding to
  // nearest would end in CD.
  EXPECT_EQ(Get32(kSlot + 0x14), 0x3DCCCCCCu);  // 10 / 100 truncated (model)
  EXPECT_EQ(GetF32(kSlot + 0x18), 25.0f);
  EXPECT_EQ(GetF32(kSlot + 0x1C), 50.0f);
  EXPECT_EQ(GetF32(kSlot + 0x20), 5.0f);
  EXPECT_EQ(Get32(kSlot + 0x24), 0u);
  EXPECT_EQ(Get32(kSlot + 0x28), 0x3DCCCCCCu);
  EXPECT_EQ(GetF32(kSlot + 0x2C), 20.0f);
  EXPECT_EQ(GetF32(kSlot + 0x30), 40.0f);
  EXPECT_EQ(GetF32(kSlot + 0x34), 300.0f);
  EXPECT_EQ(GetF32(kSlot + 0x38), 3.0f);
  EXPECT_EQ(Get32(kSlot + 0x80), game::kEngage);
  EXPECT_EQ(Get16(kSlot + 2), 0u);
  EXPECT_EQ(Get32(kSlot + 4), 0u);
  // Own tuning (byte +0 not 0): used as it is; negative halfwords are signed.
  PutRecord(kTuning, {U8(0, 1), U8(2, 4), U16(4, 0xFFF6)});
  Call(game::kInstaller, {kSlot, kTuning, kWork});
  EXPECT_EQ(Get32(kSlot + 0x10), 4u);
  EXPECT_EQ(GetF32(kSlot + 0x1C), -10.0f);
  // The reinstall keeps parameters and counters.
  PutRecord(kSlot, {U16(2, 3), U32(4, 8), U32(8, 11), U32(0x80, 0)});
  Call(game::kReinstall);
  EXPECT_EQ(Get32(kSlot + 0x80), game::kEngage);
  EXPECT_EQ(Get16(kSlot + 2), 0u);
  EXPECT_EQ(Get32(kSlot + 4), 0u);
  EXPECT_EQ(Get32(kSlot + 8), 11u);
}

// Kind 0 runs the near step and kind 1 the far step, while bit 26 of the flag word gives kind 0
// the far step as well. A step counts frames inside its window and presses when the count has
// reached its limit, the queue is idle and the energy suffices. Leaving the window resets the
// count; a refused press lets it run on.
TEST_F(Tactic, EngagementPressesAfterItsWindowFrames) {
  struct Case {
    const char* what;
    u8 kind;
    u64 flags;
    u16 flags0e, state;
    u32 near_in, far_in, pending;
    float energy;
    u32 near_count, far_count;
    u32 want_word, want_near, want_far;
  };
  // Near: limit 1 frame, energy 0.5; far: limit 0 frames, energy 0.5.
  const Case cases[] = {
      {"kind 0, inside, counting", 0, 0, 0, 2, 1, 1, 0, 0.9f, 0, 0, 0, 1, 0},
      {"kind 0, inside long enough", 0, 0, 0, 2, 1, 1, 0, 0.9f, 1, 0, 0x2010, 0, 0},
      {"kind 0, equal energy presses", 0, 0, 0, 2, 1, 1, 0, 0.5f, 1, 0, 0x2010, 0, 0},
      {"kind 0, low energy keeps counting", 0, 0, 0, 2, 1, 1, 0, 0.4f, 1, 0, 0, 2, 0},
      {"kind 0, busy queue", 0, 0, 0, 2, 1, 1, 1, 0.9f, 1, 0, 0, 2, 0},
      {"kind 0, outside", 0, 0, 0, 2, 0, 1, 0, 0.9f, 5, 0, 0, 0, 0},
      {"kind 0 with bit 26: far step too", 0, 0x4000000, 0, 2, 0, 1, 0, 0.9f, 0, 0, 0x6000, 0, 0},
      {"kind 1, far press", 1, 0, 0, 2, 1, 1, 0, 0.9f, 0, 0, 0x6000, 0, 0},
      {"kind 1, equal energy does not", 1, 0, 0, 2, 1, 1, 0, 0.5f, 0, 0, 0, 0, 1},
      {"kind 1, outside", 1, 0, 0, 2, 1, 0, 0, 0.9f, 0, 4, 0, 0, 0},
      {"kind 1, state 11: CROSS", 1, 0, 0, 11, 1, 1, 0, 0.9f, 0, 4, 0x4000, 0, 4},
      {"kind 2 with bit 26 and flag: nothing", 2, 0x4000000, 1, 11, 1, 1, 0, 0.9f, 0, 4, 0, 0, 4},
  };
  for (const Case& k : cases) {
    // Near and far parameters differ wherever a mix-up could go unseen: bearing 0.3 against 0.2
    // and distance 50 against 40. The two energy thresholds are equal on purpose, because at 0.5
    // the near step presses and the far step does not.
    PutRecord(kSlot, {U32(0x08, k.near_count), U32(0x0C, k.far_count), U32(0x10, 1), F32(0x14, 0.5f),
                      F32(0x18, 0.3f), F32(0x1C, 50), F32(0x20, 5), U32(0x24, 0), F32(0x28, 0.5f), F32(0x2C, 0.2f),
                      F32(0x30, 40), F32(0x34, 300), F32(0x38, 3)});
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), F32(0xD0, k.energy)});
    PutRecord(game::kOwn, {U16(0x0C, k.state), U16(0x0E, k.flags0e), U64(0x7A0, k.flags), U8(0xB32, k.kind)});
    StandIns s;
    // Replies are handed out in call order. Kind 0 asks about the near window first, so its reply
    // has to lead; for the other kinds the first question can only be the far one.
    std::vector<StandIns::Behaviour> replies;
    if (k.kind == 0) replies.push_back(StandIns::Returns(k.near_in));
    replies.push_back(StandIns::Returns(k.far_in));
    s.Add(game::kWindowTest, StandIns::Script(replies));
    s.Add(game::kPendingTest, StandIns::Returns(k.pending));
    Call(game::kEngage, {kSlot, kWork});
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.want_word) << k.what;
    EXPECT_EQ(Get32(kSlot + 0x08), k.want_near) << k.what;
    EXPECT_EQ(Get32(kSlot + 0x0C), k.want_far) << k.what;
    for (const RecordedCall& call : s.Calls(game::kPendingTest))
      EXPECT_EQ(call.Arg(0), game::kCpuPilotRecords + 0x27B2);
    if (k.kind == 0) {
      ASSERT_GE(s.Calls(game::kWindowTest).size(), 1u);
      // The four limits come from +0x20, a constant 0, +0x1C and +0x18 of the slot, which is not
      // their order in memory.
      const RecordedCall& near = s.Calls(game::kWindowTest)[0];
      EXPECT_EQ(near.fpr[0], Bits(5));
      EXPECT_EQ(near.fpr[1], Bits(0));
      EXPECT_EQ(near.fpr[2], Bits(50));
      EXPECT_EQ(near.fpr[3], Bits(0.3f));
    }
  }
  PutRecord(game::kCpuPilotRecords, {U32(12, 0x1)});
  // Bit 0x1 must survive in both states, so the press is added to the word and does not replace
  // it.
  for (auto [state, want] : {std::pair<u16, u32>{11, 0x4001}, {12, 0x4001}}) {
    Put16(game::kOwn + 0x0C, state);
    Call(kCrossIn11);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), want);
  }
}

TEST_F(Tactic, ConeTestAndTheThreatRaters) {
  constexpr u32 kPoint = 0x00500000;
  // The floats at +0x87C and +0x880 widen the caller's limits: 0.1 + 0.5 = 0.6 for elevation and
  // 0.2 + 1.0 = 1.2 for heading. That is why 0.7 and 1.3 fall outside, while -1.1 is inside by
  // magnitude.
  PutRecord(game::kOwn, {F32(0x50, 1), F32(0x54, 2), F32(0x58, 3), F32(0x5C, 1), F32(0x64, 0.25f), F32(0x87C, 0.5f),
                   F32(0x880, 1.0f), F32(0xC30, 4)});
  PutF32(0x0043D898, 1.0f);
  PutRecord(kPoint, {F32(0, 5), F32(4, 6), F32(8, 7), F32(12, 9)});
  struct Case {
    float elevation, heading;
    i32 want;
  };
  // Limits 0.1 + 0.5 and 0.2 + 1.0 (truncated sums, compared after widening).
  const Case cases[] = {{0.3f, 0.3f, 1}, {-0.3f, -1.1f, 1}, {0.7f, 0, 0}, {0, 1.3f, 0}, {0, -1.3f, 0}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kAngles, [&](Context& c) {
      PutRecord(static_cast<u32>(c.gpr[lifted::kA0]), {F32(0, k.elevation), F32(4, 0.125f)});
    });
    s.Capture(game::kAngles, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kWrappedSum, StandIns::ReturnsFloat(k.heading));
    EXPECT_EQ(Call(game::kConeTest, {kPoint}, Returns::kWord, {0.1f, 0.2f}).Word(), k.want)
        << k.elevation << " " << k.heading;
    std::vector<u8> v;
    for (float f : {4.0f, 6.0f, 4.0f, 9.0f}) {  // (5, 6, 7) - (1, 2, 3), y + 0.5 x 4, w from the point
      for (int j = 0; j < 4; ++j) v.push_back(static_cast<u8>(Bits(f) >> (8 * j)));
    }
    EXPECT_EQ(s.Calls(game::kAngles)[0].windows[0], v);
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(0.75f));
  }

  // The raters through a cone stand-in.
  Put64(0x004339F0, 0x4000000000000000ull);  // divisor 2.0
  struct Threat {
    u32 inside;
    u8 kind;
    float distance, yaw_off, want;
  };
  // At distance 5 the yaw offset alone decides: 1 - 0.5 / 2 = 0.75 for either sign, and 0 at 2.
  // With no yaw offset the distance alone gives 0.5 at 12 and 0 at 16. Being outside the cone, or
  // an opponent of kind 1, gives 0 whatever the rest.
  const Threat threats[] = {
      {1, 0, 5, 0.5f, 0.75f}, {1, 0, 5, -0.5f, 0.75f}, {1, 0, 12, 0, 0.5f}, {1, 0, 16, 0, 0},
      {1, 0, 5, 2, 0},        {0, 0, 5, 0, 0},         {1, 1, 5, 0, 0},
  };
  for (const Threat& k : threats) {
    PutRecord(game::kMachine0, {U8(0xB32, k.kind)});
    PutRecord(game::kCpuPilotRecords, {F32(0xD4, k.distance), F32(0x108, k.yaw_off)});
    StandIns s;
    s.Add(game::kConeTest, StandIns::Returns(k.inside));
    EXPECT_EQ(Call(game::kOpponentThreat, {}, Returns::kFloat).f0, Bits(k.want)) << k.distance << " " << k.yaw_off;
    EXPECT_EQ(s.Calls(game::kConeTest)[0].Arg(0), game::kMachine0 + 0x50);
    // Both cone limits are a fixed 20, and the cone is asked even for the kind 1 opponent whose
    // rating ends up 0.
    EXPECT_EQ(s.Calls(game::kConeTest)[0].fpr[0], Bits(20));
    EXPECT_EQ(s.Calls(game::kConeTest)[0].fpr[1], Bits(20));
  }
  // A null entry rates 0 without the cone test being called, since there is no object whose
  // position at +0x80 could be read.
  for (auto [entry, inside, want] : {std::tuple<u32, u32, float>{0, 1, 0}, {0x510000, 1, 1}, {0x510000, 0, 0}}) {
    StandIns s;
    s.Add(game::kConeTest, StandIns::Returns(inside));
    EXPECT_EQ(Call(game::kObjectInCone, {entry}, Returns::kFloat).f0, Bits(want));
    ASSERT_EQ(s.Calls(game::kConeTest).size(), entry != 0 ? 1u : 0u);
    if (entry != 0) {
      EXPECT_EQ(s.Calls(game::kConeTest)[0].Arg(0), entry + 0x80);
    }
  }
}

// Danger is the mean of the two raters: 1 and 0.5 give 0.75, above 0.6, while 0 and 1 give 0.5 and
// do not press. State 0 also needs energy strictly above 0.4 and sets the count to 0. State 1
// counts frames and presses either at energy down to 0.2 or, once the limit is reached, when
// danger is low.
TEST_F(Tactic, DangerTacticPressesCircle) {
  PutRecord(0x0043D890, {F32(0, 0.5f), F32(4, 0.6f)});
  struct Case {
    const char* what;
    u8 kind, state;
    float a, b, energy;
    i32 count;
    u32 pending;
    u32 want_word;
    i32 want_count;
  };
  // Work: thresholds 0.4 (state not 1) and 0.2 (state 1), frame limit 30.
  const Case cases[] = {
      {"kind 1: nothing", 1, 1, 1, 1, 0.1f, 5, 0, 0, 5},
      {"state 1, low energy presses at once", 2, 1, 1, 1, 0.2f, 5, 0, 0x2000, 6},
      {"state 1, before the limit", 2, 1, 0, 0, 0.9f, 5, 0, 0, 6},
      {"state 1, at the limit, low danger", 2, 1, 0, 0, 0.9f, 29, 0, 0x2000, 30},
      {"state 1, at the limit, high danger", 2, 1, 1, 0, 0.9f, 29, 0, 0, 30},
      {"state 1, busy queue", 2, 1, 0, 0, 0.1f, 5, 1, 0, 6},
      {"state 0, danger 0.75 presses", 2, 0, 1, 0.5f, 0.9f, 5, 0, 0x2000, 0},
      {"state 0, danger 0.5 below 0.6", 2, 0, 0, 1, 0.9f, 5, 0, 0, 0},
      {"state 0, energy equal: no", 2, 0, 1, 1, 0.4f, 5, 0, 0, 0},
  };
  for (const Case& k : cases) {
    PutRecord(kWork, {U32(0, static_cast<u32>(k.count)), F32(4, 0.4f), F32(8, 0.2f), U32(12, 30)});
    // The pointer at +0x3028 of the record names the object to rate; it must reach the object
    // rater unchanged.
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), F32(0xD0, k.energy), U32(0x3028, 0x00510000)});
    PutRecord(game::kOwn, {U8(0xB32, k.kind), U8(0x19, k.state)});
    StandIns s;
    s.Add(game::kObjectInCone, StandIns::ReturnsFloat(k.a));
    s.Add(game::kOpponentThreat, StandIns::ReturnsFloat(k.b));
    s.Add(game::kPendingTest, StandIns::Returns(k.pending));
    Call(game::kDangerTactic, {kSlot, kWork});
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.want_word) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(kWork)), k.want_count) << k.what;
    if (k.kind == 2) {
      ASSERT_EQ(s.Calls(game::kObjectInCone).size(), 1u);
      EXPECT_EQ(s.Calls(game::kObjectInCone)[0].Arg(0), 0x00510000u);
    } else {
      // For kind 1 the routine leaves before asking anything: no rater and no queue test is
      // called, and the count keeps its 5.
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing

// The computer pilot's evasion step at its interface: one draw per new threat object against the
// evasion chance, the approach measures with their arguments, the double-precision cone test,
// the side-step heading, the one clearance check and the steering with the energy rule. The
// soft-double routines are the real ones; rand, the angle and planar measures, the probe and the
// steering are recording stand-ins with scripted results.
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

constexpr u32 kSoftDouble[] = {0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029BBC0, 0x0029BE00, 0x0029BE58, 0x0029BEC0,
                               0x0029C2D0, 0x0029C3E8, 0x0029C660, 0x0029C690, 0x0029C6E8, 0x0029C7F8, 0x0029D258,
                               0x0029D288};
// Only kThreatA is given motion and position. kThreatB appears just as the pointer remembered from
// the frame before, which is compared but not read through.
constexpr u32 kThreatA = 0x00500000, kThreatB = 0x00500200;

struct Scene {
  // By default a threat is present and none is remembered, so the step treats it as new and draws.
  u32 threat = kThreatA, last = 0;
  u8 state = 0;
  float chance = 1.0f;
  u32 rand = 0x1234;
  // dh and dv are the scripted results of the two angle differences, horizontal first. room is
  // what the probe reports and energy is the value at +208.
  float bearing = 1.0f, dh = 0.1f, dv = 0.1f, room = 20, energy = 0.9f;
};

class Evasion : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kEvasion);
    for (u32 a : kSoftDouble) AddGameRow(table_, a);
    table_.Register();
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put64(0x004339C0, 0x3FE0000000000000ull);  // cone limit 0.5
    // These limits give the headings of the table. A step adds 0.5 or takes off 0.25, a result
    // above 3 loses 6, and one below -3 gains 6. CROSS needs an energy above 0.5.
    PutRecord(0x0043D86C, {F32(0, 0.5f), F32(4, 3), F32(8, 6), F32(12, 0.25f), F32(16, -3), F32(20, 6), F32(24, 0.5f)});
    // Less the threat's position (7, 18, 26) this leaves (3, 2, 4), whose planar length is 5. The
    // threat's motion (3, 1, 4) also has planar length 5, so both slopes are taken against a round
    // number.
    PutRecord(game::kOwn, {F32(0x50, 10), F32(0x54, 20), F32(0x58, 30)});
    PutRecord(kThreatA, {F32(0x60, 3), F32(0x64, 1), F32(0x68, 4), F32(0x80, 7), F32(0x84, 18), F32(0x88, 26)});
  }
  static void Run(const Scene& k, StandIns& s) {
    Poison(game::kCpuPilotRecords, 12368);
    // +12328 is the present threat and +12332 the one of the last call. +12344 is the evasion
    // state and +60 the chance that the draw is held against.
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), F32(60, k.chance), F32(208, k.energy), U32(12328, k.threat),
                                       U32(12332, k.last), U8(12344, k.state)});
    s.Add(game::kRandom, StandIns::Returns(k.rand));
    // The results follow the order of the calls: the motion's heading and slope, then the bearing
    // from the threat to the machine and the slope of that line. Changing the call order would
    // hand the wrong angle to each difference.
    s.Add(game::kHeading, StandIns::Script({StandIns::ReturnsFloat(0.1f), StandIns::ReturnsFloat(0.2f),
                                      StandIns::ReturnsFloat(k.bearing), StandIns::ReturnsFloat(0.3f)}));
    s.Add(game::kPlanar, StandIns::ReturnsFloat(5));
    s.Add(game::kDiff, StandIns::Script({StandIns::ReturnsFloat(k.dh), StandIns::ReturnsFloat(k.dv)}));
    s.Add(game::kFreeRoomProbe, StandIns::ReturnsFloat(k.room));
    s.Add(game::kSteer);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kEvasion);
  }
  GuestTable table_;
};

TEST_F(Evasion, DrawConeSideStepAndSteering) {
  struct Case {
    const char* what;
    // The state after the step is 0 when no evasion is under way, 1 when the draw has passed but
    // the threat is outside the cone, and 2 once the side-step has begun.
    Scene k;
    bool draws, measures;
    float heading;  // of the steering, 0: none
    bool probes;
    u8 state;
    u32 word;
  };
  // The draw uses the low 16 bits of rand and passes when it is not above the chance: 0x7FFF0000
  // gives 0 and passes even at chance 0, while 1 fails. Headings from a bearing of 1: dh above 0
  // gives 1 + 0.5 = 1.5, dh 0 gives 1 - 0.25 = 0.75. Bearing 2.75 gives 3.25, past the limit, so
  // -2.75. Bearing -2.9 gives -3.15, so 2.85.
  const Case cases[] = {
      {"new threat, passed, room", {}, true, true, 1.5f, true, 2, 0x4000},
      {"chance 0 passes on 16 zero bits", {.chance = 0, .rand = 0x7FFF0000}, true, true, 1.5f, true, 2, 0x4000},
      {"chance 0 fails otherwise", {.chance = 0, .rand = 1}, true, false, 0, false, 0, 0},
      {"no threat", {.threat = 0, .last = kThreatB, .state = 2}, false, false, 0, false, 0, 0},
      {"same threat, state 0: no new draw", {.last = kThreatA, .state = 0}, false, false, 0, false, 0, 0},
      {"same threat, evading: no probe", {.last = kThreatA, .state = 2}, false, true, 1.5f, false, 2, 0x4000},
      {"another threat: drawn again", {.last = kThreatB, .state = 0}, true, true, 1.5f, true, 2, 0x4000},
      {"dh at the cone limit", {.dh = 0.5f}, true, true, 0, false, 1, 0},
      {"dv at the cone limit, negative", {.dv = -0.5f}, true, true, 0, false, 1, 0},
      {"dh 0 steps the other way", {.dh = 0}, true, true, 0.75f, true, 2, 0x4000},
      {"above the high limit: one step", {.bearing = 2.75f}, true, true, -2.75f, true, 2, 0x4000},
      {"below the low limit: one step", {.bearing = -2.9f, .dh = -0.1f}, true, true, 2.85f, true, 2, 0x4000},
      {"too little room", {.room = 14.9f}, true, true, 0, true, 0, 0},
      {"room exactly 15", {.room = 15}, true, true, 1.5f, true, 2, 0x4000},
      {"energy at the threshold: no CROSS", {.energy = 0.5f}, true, true, 1.5f, true, 2, 0},
  };
  for (const Case& c : cases) {
    StandIns s;
    Run(c.k, s);
    // A failed draw is not repeated for the same threat: the state stays 0 and the remembered
    // pointer matches, so one threat gets one chance.
    EXPECT_EQ(s.Calls(game::kRandom).size(), c.draws ? 1u : 0u) << c.what;
    ASSERT_EQ(s.Calls(game::kHeading).size(), c.measures ? 4u : 0u) << c.what;
    ASSERT_EQ(s.Calls(game::kFreeRoomProbe).size(), c.probes ? 1u : 0u) << c.what;
    EXPECT_EQ(Get8(game::kCpuPilotRecords + 12344), c.state) << c.what;
    // The pointer is remembered on all paths, including a failed draw and no threat at all. With 0
    // stored, a threat that comes back later counts as new.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12332), c.k.threat) << c.what;
    // The word was laid as 0, so anything in it comes from this step. The only bit expected is
    // CROSS, 0x4000.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), c.word) << c.what;
    if (c.heading != 0) {
      ASSERT_EQ(s.Calls(game::kSteer).size(), 1u) << c.what;
      EXPECT_EQ(s.Calls(game::kSteer)[0].fpr[0], Bits(c.heading)) << c.what;
      if (c.probes) {
        // The probe must be asked about the very heading that is then steered, after the wrap at
        // the limits. Otherwise the clearance found would belong to another direction.
        EXPECT_EQ(s.Calls(game::kFreeRoomProbe)[0].fpr[0], Bits(c.heading)) << c.what;
      }
    } else {
      // Without a side-step there must be no steering call at all, because the other routines of
      // the frame may already have steered.
      EXPECT_TRUE(s.Calls(game::kSteer).empty()) << c.what;
    }
    if (c.measures) {
      const auto& h = s.Calls(game::kHeading);
      // Calls 0 and 1 measure the threat's motion, calls 2 and 3 the line from the threat to the
      // machine. The slopes pass the height with the negated planar length.
      EXPECT_EQ(h[0].fpr[0], Bits(3));
      EXPECT_EQ(h[0].fpr[1], Bits(4));
      EXPECT_EQ(h[1].fpr[0], Bits(1));
      EXPECT_EQ(h[1].fpr[1], Bits(-5));  // the motion's planar length
      EXPECT_EQ(h[2].fpr[0], Bits(3));   // machine minus threat
      EXPECT_EQ(h[2].fpr[1], Bits(4));
      EXPECT_EQ(h[3].fpr[0], Bits(2));
      EXPECT_EQ(h[3].fpr[1], Bits(-5));  // the planar distance
      EXPECT_EQ(s.Calls(game::kPlanar)[0].fpr[0], Bits(3));
      // The first difference compares the bearing with the motion's heading 0.1, the second the
      // two slopes 0.3 and 0.2. Both small means that the threat is coming straight at the
      // machine.
      EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[0], Bits(c.k.bearing));
      EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[1], Bits(0.1f));
      EXPECT_EQ(s.Calls(game::kDiff)[1].fpr[0], Bits(0.3f));
      EXPECT_EQ(s.Calls(game::kDiff)[1].fpr[1], Bits(0.2f));
    }
    // Each call at a site of its own, whichever of them the case makes: the draw first, the
    // measures after the chance's conversions, the probe and the steering after the two cone
    // tests' double calls.
    constexpr u32 e = game::kEvasion;
    using V = std::vector<u32>;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kRandom)), c.draws ? (V{e + 16}) : V{}) << c.what;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kHeading)), c.measures ? (V{e + 56, e + 64, e + 72, e + 88}) : V{})
        << c.what;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kPlanar)), c.measures ? (V{e + 80}) : V{}) << c.what;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kDiff)), c.measures ? (V{e + 96, e + 104}) : V{}) << c.what;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kFreeRoomProbe)), c.probes ? (V{e + 176}) : V{}) << c.what;
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kSteer)), c.heading != 0 ? (V{e + 184}) : V{}) << c.what;
  }
}

}  // namespace
}  // namespace zo2zori::testing

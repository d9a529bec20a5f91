// Tests of the machine's interception of incoming threats and of the launch with a miss chance
// (generated/guest/lifted_002/001389f8.cpp): the two windows with their range and angle limits
// (the angle tests through the game's own soft-double routines), the percent rolls asserted by
// the count and order of the generator draws among the other calls, the answer counters, the
// cleared entries and the spawner's arguments.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kLaunchAt = 0x001399C0, kLaunch = 0x001399E8;
constexpr u32 kRespond = 0x00250000;  // the machine's window-B routine

// A raw generator value that rolls r (0..99): (v mod 1638400) >> 14 = r.
constexpr u32 RollOf(u32 r, u32 laps = 0) { return laps * 1638400u + r * 16384u + 77u; }

// The stand-ins: the angle pair stands for (elevation, heading) = (D.y, D.x), the angle sum adds,
// the generator gives `raws` one per draw (the last repeats), the spawner and the response
// routine record (the response answers `respond`).
void AddThreatCallees(StandIns& s, std::vector<u32> raws, u64 respond = 0) {
  s.Add(game::kAngles, [](Context& c) {
    const u32 pair = static_cast<u32>(c.gpr[lifted::kA0]), d = static_cast<u32>(c.gpr[lifted::kA1]);
    Put32(pair, Get32(d + 4));
    Put32(pair + 4, Get32(d));
  });
  s.Add(game::kWrappedSum, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) + Float(c.fpr[13])); });
  std::vector<StandIns::Behaviour> draws;
  for (u32 r : raws) draws.push_back(StandIns::Returns(r));
  s.Add(game::kRandom, StandIns::Script(draws));
  s.Add(game::kSpawnAtMount);
  s.Add(kRespond, StandIns::Returns(respond));
}

// Machine 0 at the origin facing heading 0 with pitch 0, height 2 (the aim point 1 up).
// Window A: range 10 (squared 100), pitch half-angle 0.5, yaw half-angle 0.25, chance 50.
// Window B: range 20 (squared 400), yaw half-angle 1.0, chance 30.
struct Threats {
  FixtureHeap heap;
  u32 m = game::kMachine0;
  Threats() {
    Put32(game::kCurrentMachine, m);
    Put8(m + 0x0, 0xFE);
    PutF32(m + 0xC30, 2.0f);
    PutF32(m + 0x824, 100.0f);
    PutF32(m + 0x828, 0.5f);
    PutF32(m + 0x82C, 0.25f);
    Put8(m + 0x822, 50);
    PutF32(m + 0x830, 400.0f);
    PutF32(m + 0x834, 1.0f);
    Put8(m + 0x838, 30);
    Put32(m + 0xD58, kRespond);
    Put8(m + 0xB3C, 0x91);
    Put8(m + 0x823, 0);
    PutF32(0x0043D9E4, 0.0f);
  }
  // A threat in entry k at offset D = (x, y, z) from the aim point; serial 0x2222.
  u32 Add(u32 k, float x, float y, float z, u16 serial = 0x2222) {
    const u32 p = heap.Record(256);
    Put16(p + 0x1E, 0x2222);
    PutF32(p + 0x80, x);
    PutF32(p + 0x84, y - 1.0f);
    PutF32(p + 0x88, z);
    Put32(m + 0x3800 + 8 * k, p);
    Put16(m + 0x3804 + 8 * k, serial);
    return p;
  }
};

TEST(ThreatScan, AnswersInWindowAAndEndsTheScanOnALaunchedInterceptor) {
  UseGameFunctions();
  StandIns s;
  AddThreatCallees(s, {RollOf(49), RollOf(99)});
  Threats f;
  const u32 stale = f.Add(1, 0, 0, 3, 0x1111);
  const u32 p = f.Add(4, 0.25f, 0.5f, 3);  // both angles exactly at their limits
  const u32 later = f.Add(9, 0, 0, 3);
  (void)stale;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  ctx.gpr[lifted::kV0] = 1;
  EXPECT_EQ(CallGuest(ctx, game::kIntercept, Returns::kWord).Word(), 1);
  ASSERT_TRUE(CallsAre(s, {game::kAngles, game::kWrappedSum, game::kWrappedSum, game::kRandom, game::kRandom,
                           game::kSpawnAtMount}))
      << "the stale entry draws nothing; one roll to answer, one for the launch's miss chance";
  EXPECT_EQ(Get32(f.m + 0x3808), 0u) << "stale entry cleared";
  EXPECT_EQ(Get32(f.m + 0x3820), 0u) << "answered entry cleared";
  EXPECT_EQ(Get32(f.m + 0x3848), later) << "the scan ended before entry 9";
  EXPECT_EQ(Get8(f.m + 0xC96), 1u);
  EXPECT_EQ(Get8(f.m + 0xC97), 0u);
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(-0.0f)) << "minus the pitch";
  const RecordedCall& spawn = s.Calls(game::kSpawnAtMount)[0];
  EXPECT_EQ(spawn.Arg(0), Arg32(0x91));
  EXPECT_EQ(spawn.Arg(1), 2u);
  EXPECT_EQ(spawn.Arg(2), Arg32(0xFFFFFFFE)) << "the owner byte, signed";
  EXPECT_EQ(spawn.Arg(3), 0u);
  EXPECT_EQ(spawn.Arg(4), Arg32(f.m + 0xF90));
  EXPECT_EQ(spawn.Arg(5), 0u);
  EXPECT_EQ(spawn.Arg(6), Arg32(p)) << "launched at the threat";
}

TEST(ThreatScan, WindowsRollsAndCountersDecideEachAnswer) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float x, y, z;
    u8 counter_a, counter_b, miss;
    bool respond;  // +0xd58 set
    std::vector<u32> raws;
    std::vector<u32> calls;  // after the angle pair and the two sums
    u8 counter_a_after, counter_b_after;
    bool cleared;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"A's roll fails, B's succeeds", 0, 0, 3, 0, 0, 0, true, {RollOf(50), RollOf(29)},
       {game::kRandom, game::kRandom, kRespond}, 0, 1,
       true},
      {"both rolls fail", 0, 0, 3, 0, 0, 0, true, {RollOf(50), RollOf(30)}, {game::kRandom, game::kRandom}, 0, 0,
       false},
      {"odd counters answer failed rolls", 0, 0, 3, 1, 3, 100, true, {RollOf(99, 2)},
       {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSpawnAtMount, game::kRandom,
        kRespond}, 2, 4, true},
      {"a missed launch: two more draws, then B", 0, 0, 3, 0, 0, 5, true, {RollOf(0), RollOf(4), RollOf(99)},
       {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSpawnAtMount, game::kRandom}, 1, 0, true},
      {"miss chance 9: three more draws", 0, 0, 3, 0, 0, 9, false, {RollOf(0), RollOf(8)},
       {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSpawnAtMount}, 1, 0, true},
      {"pitch outside A: only B", 0, 0.5001f, 3, 0, 0, 0, true, {RollOf(0)}, {game::kRandom, kRespond}, 0, 1, true},
      {"yaw outside A (negative side), inside B", -0.2501f, 0, 3, 0, 0, 0, true, {RollOf(0)}, {game::kRandom, kRespond},
       0, 1,
       true},
      {"negative yaw at A's limit", -0.25f, 0, 3, 0, 0, 0, false, {RollOf(60)}, {game::kRandom}, 0, 0, false},
      {"exactly A's range", 0, 0, 10, 0, 0, 0, false, {RollOf(60)}, {game::kRandom}, 0, 0, false},
      {"beyond A's range, inside B", 0, 0, 10.001f, 0, 0, 0, true, {RollOf(0)}, {game::kRandom, kRespond}, 0, 1, true},
      {"no response routine: B draws nothing", 0, 0, 15, 0, 0, 0, false, {RollOf(0)}, {}, 0, 0, false},
      {"outside both", 0, 0, 20.5f, 1, 1, 0, true, {RollOf(0)}, {}, 1, 1, false},
      {"B's yaw limit, no pitch limit", 1.0f, 3.0f, 0, 0, 0, 0, true, {RollOf(0)}, {game::kRandom, kRespond}, 0, 1,
       true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddThreatCallees(s, k.raws);
    Threats f;
    Put8(f.m + 0xC96, k.counter_a);
    Put8(f.m + 0xC97, k.counter_b);
    Put8(f.m + 0x823, k.miss);
    if (!k.respond) Put32(f.m + 0xD58, 0);
    const u32 p = f.Add(0, k.x, k.y, k.z);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, game::kIntercept, Returns::kWord).Word(), 0);
    std::vector<u32> expected = {game::kAngles, game::kWrappedSum, game::kWrappedSum};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(s.Order(), expected);
    EXPECT_EQ(Get8(f.m + 0xC96), k.counter_a_after);
    EXPECT_EQ(Get8(f.m + 0xC97), k.counter_b_after);
    EXPECT_EQ(Get32(f.m + 0x3800), k.cleared ? 0u : p);
    if (!s.Calls(kRespond).empty()) {
      EXPECT_EQ(s.Calls(kRespond)[0].Arg(0), Arg32(f.m));
      EXPECT_EQ(s.Calls(kRespond)[0].Arg(1), Arg32(p));
    }
    if (!s.Calls(game::kSpawnAtMount).empty()) {
      EXPECT_EQ(s.Calls(game::kSpawnAtMount)[0].Arg(6), 0u) << "a missed launch flies without a target";
    }
  }
}

TEST(ThreatScan, TheHeadingOffsetAndTheMachinesAnglesShiftBothWindows) {
  UseGameFunctions();
  StandIns s;
  AddThreatCallees(s, {RollOf(99)});
  Threats f;
  PutF32(0x0043D9E4, 0.5f);
  PutF32(f.m + 0x64, 0.75f);  // yaw difference = heading + 0.5 - 0.75
  PutF32(f.m + 0x30, 0.25f);  // pitch difference = elevation - 0.25
  f.Add(0, 0.25f, 0.75f, 3);  // differences (0.5, 0): inside A by angle
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  CallGuest(ctx, game::kIntercept);
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(0.75f));
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(-0.25f));
  EXPECT_EQ(s.Calls(game::kWrappedSum)[1].fpr[0], Bits(0.25f));
  EXPECT_EQ(s.Calls(game::kWrappedSum)[1].fpr[1], Bits(-0.25f));
  EXPECT_EQ(s.Calls(game::kRandom).size(), 2u) << "pitch 0.5 and yaw 0 pass A, yaw passes B: one roll each";
}

TEST(ThreatLaunch, OneDrawOnAHitThreeOrFourOnAMiss) {
  UseGameFunctions();
  struct Case {
    i32 chance;
    u32 raw;
    i32 launched;
    size_t draws;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, RollOf(0), 1, 1},       {1, RollOf(0), 0, 3},         {1, RollOf(0, 7), 0, 3}, {8, RollOf(7), 0, 3},
      {9, RollOf(8), 0, 4},       {99, RollOf(99), 1, 1},       {100, RollOf(99), 0, 4}, {50, RollOf(50), 1, 1},
      {-5, RollOf(0), 1, 1},      {50, 0x7FFFFFFF, 1, 1},  // 0x7fffffff mod 1638400 = 1179647: roll 71
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.chance << " " << k.raw);
    StandIns s;
    AddThreatCallees(s, {k.raw, 0x1234});
    Threats f;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m, 0x5678FFF0, 0x00300000, 0x00310000, Arg32(static_cast<u32>(k.chance))});
    EXPECT_EQ(CallGuest(ctx, kLaunch, Returns::kWord).Word(), k.launched);
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.draws);
    ASSERT_EQ(s.Calls(game::kSpawnAtMount).size(), 1u);
    EXPECT_EQ(s.Order().back(), game::kSpawnAtMount) << "the draws come before the spawn";
    const RecordedCall& spawn = s.Calls(game::kSpawnAtMount)[0];
    EXPECT_EQ(spawn.Arg(0), Arg32(0xFFFFFFF0)) << "low 16 bits of the id, signed";
    EXPECT_EQ(spawn.Arg(1), 2u);
    EXPECT_EQ(spawn.Arg(2), Arg32(0xFFFFFFFE));
    EXPECT_EQ(spawn.Arg(3), 0u);
    EXPECT_EQ(spawn.Arg(4), 0x00300000u);
    EXPECT_EQ(spawn.Arg(5), 0u);
    EXPECT_EQ(spawn.Arg(6), k.launched != 0 ? 0x00310000u : 0u);
  }
}

TEST(ThreatLaunch, TheMachinesInterceptorGoesThroughTheLaunch) {
  UseGameFunctions();
  StandIns s;
  s.Add(kLaunch, StandIns::Returns(1));
  Threats f;
  Put8(f.m + 0xB3C, 0xF3);
  Put8(f.m + 0x823, 0xC8);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m, 0x00320000});
  EXPECT_EQ(CallGuest(ctx, kLaunchAt, Returns::kWord).Word(), 1);
  ASSERT_EQ(s.Calls(kLaunch).size(), 1u);
  const RecordedCall& l = s.Calls(kLaunch)[0];
  EXPECT_EQ(l.Arg(0), Arg32(f.m));
  EXPECT_EQ(l.Arg(1), 0xF3u) << "the id byte, unsigned";
  EXPECT_EQ(l.Arg(2), Arg32(f.m + 0xF90));
  EXPECT_EQ(l.Arg(3), 0x00320000u);
  EXPECT_EQ(l.Arg(4), 0xC8u);
  EXPECT_NE(l.Ra(), kReturnSentinel) << "a call, not a jump";
}

}  // namespace

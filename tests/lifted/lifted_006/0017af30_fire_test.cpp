// Tests of the strafing gunner's two fire helpers (generated/guest/lifted_006/0017af30.cpp),
// against recording stand-ins. The absolute angle difference is a stand-in that returns a
// scripted yaw error; the limits in game data are fixture values, and the cases put each tested
// value at or just past its limit. Cooldowns: k = ((r & 0xFFFF) * 5) >> 16, base + 5 * k.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// Limits: pitch 0.25 and yaw 0.125 for the first helper, 0.5 and 0.375 for the second.
struct Fixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  explicit Fixture(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    PutF32(0x0043ECAC, 0.25f);
    PutF32(0x0043ECB0, 0.125f);
    PutF32(0x0043ECB4, 0.5f);
    PutF32(0x0043ECB8, 0.375f);
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(game::kUnitRecords + 48, 1.5f);
    PutF32(kBody + 36, 1.25f);
    Put32(kBody + 220, kParams);
    // The cooldown bases: 30 belongs to the first helper and 60 to the second.
    Put8(kParams + 178, 30);
    Put8(kParams + 194, 60);
  }
  // The default draw 0xCCCD is 52429, the smallest low half that gives k = 4: 52429 * 5 = 262145,
  // just over 4 * 65536, while 52428 would give 3. With base 30 the cooldown is then 50.
  void Script(u32 chance, float yaw_error, u32 blocked, u32 r = 0xCCCD) {
    s.Add(game::kChance, StandIns::Returns(chance));
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(yaw_error));
    s.Add(game::kLineBlocked, StandIns::Returns(blocked));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(r));
  }
  // The arguments are set again for every call, because the burst test reuses one context for
  // dozens of calls.
  void Run(u32 routine) {
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, routine, kCaller);
  }
};

// The call lists show how far each row gets: the roll comes first, then distance and pitch, which
// need no call, then the yaw error, the line test, the shot and the cooldown draw. A positive
// countdown only drops by one, and a countdown of 0 or below counts as run out and is not
// decremented, so the blocked row keeps its -3.
TEST(FirstFireHelper, CountdownChanceTestsShotAndCooldown) {
  struct Case {
    const char* what;
    i32 countdown;
    float distance, pitch, yaw_error;
    u32 chance, blocked;
    std::vector<u32> calls;
    u32 countdown_after;
  };
  const std::vector<u32> all = {game::kChance, game::kAngleDist, game::kLineBlocked, game::kUnitFire, game::kRandom};
  // clang-format off
  const Case cases[] = {
      {"counting down", 1, 100.0f, 0.0f, 0.0f, 1, 0, {}, 0},
      {"failed roll", 0, 100.0f, 0.0f, 0.0f, 0, 0, {game::kChance}, 0},
      {"at every limit", 0, 400.0f, -0.25f, 0.125f, 1, 0, all, 50},  // 30 + 5 * 4
      {"negative countdown", -3, 10.0f, 0.25f, 0.0f, 1, 0, all, 50},
      {"out of range", 0, 400.03125f, 0.0f, 0.0f, 1, 0, {game::kChance}, 0},
      {"pitch past", 0, 100.0f, -0.2500001f, 0.0f, 1, 0, {game::kChance}, 0},
      {"yaw past", 0, 100.0f, 0.0f, 0.1250001f, 1, 0, {game::kChance, game::kAngleDist}, 0},
      {"blocked", -3, 100.0f, 0.0f, 0.0f, 1, 1, {game::kChance, game::kAngleDist, game::kLineBlocked},
       static_cast<u32>(-3)},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fixture f(game::kFirstFire);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.countdown));
    // The words at + 20 and + 28 are the second helper's cooldown and burst counter. The markers
    // are in place before the snapshot, so the first helper would be caught changing either.
    Put32(game::kUnitRecords + 20, 0x11111111);
    Put32(game::kUnitRecords + 28, 0x22222222);
    PutF32(game::kUnitRecords + 56, k.distance);
    PutF32(game::kUnitRecords + 52, k.pitch);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kParams, 512}});
    f.Script(k.chance, k.yaw_error, k.blocked);
    f.s.Strict({game::kFirstFire});
    f.Run(game::kFirstFire);
    auto seen = f.s.Order();
    EXPECT_EQ(seen, k.calls);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.countdown_after);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4}}), "");
    // The argument checks are guarded because a row that stops early leaves some call lists empty,
    // and indexing those would read out of bounds.
    if (!f.s.Calls(game::kChance).empty()) {
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!f.s.Calls(game::kAngleDist).empty()) {
      EXPECT_EQ(f.s.Calls(game::kAngleDist)[0].fpr[0], Bits(1.5f));
      EXPECT_EQ(f.s.Calls(game::kAngleDist)[0].fpr[1], Bits(1.25f));
    }
    if (!f.s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& fire = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(fire.Arg(0), game::kUnitRecords);
      EXPECT_EQ(fire.Arg(1), kBody);
      EXPECT_EQ(fire.Arg(2), 0u);
      EXPECT_EQ(fire.Arg(3), kTarget);
      EXPECT_EQ(f.s.Calls(game::kLineBlocked)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kLineBlocked)[0].Arg(1), kBody);
    }
  }
}

// 41 calls with every test passing: one roll, shots on calls 8, 16, 24, 32 and 40 (weapon 1),
// the re-arm with 60 + 5 * 2 on call 41; the budget point after the roll once.
TEST(SecondFireHelper, WholeBurstRollsOnceFiresFiveTimesAndRearms) {
  // The counter at + 28 drops by one per call, and a shot falls where it lands on a multiple of 8:
  // 40 - 8 = 32 on call 8, down to 0 on call 40. Call 41 finds 0 and re-arms without a shot.
  Fixture f(game::kSecondFire);
  Put32(game::kUnitRecords + 20, 0);
  Put32(game::kUnitRecords + 28, 40);
  // Distance, pitch and the scripted yaw error all sit exactly on their limits, so every shot of
  // the burst also proves that the limits are inclusive.
  PutF32(game::kUnitRecords + 56, 400.0f);
  PutF32(game::kUnitRecords + 52, -0.5f);
  f.Script(1, 0.375f, 0, 0x8000);  // k = (0x8000 * 5) >> 16 = 2
  f.s.Strict({game::kSecondFire});
  LoopHeads heads(f.ctx);
  std::vector<int> shots;
  for (int call = 1; call <= 41; ++call) {
    // Comparing the number of shots before and after the call ties each shot to its call number.
    const size_t before = f.s.Calls(game::kUnitFire).size();
    f.Run(game::kSecondFire);
    if (f.s.Calls(game::kUnitFire).size() != before) shots.push_back(call);
    // Call 41 is left out because it puts the counter back to 40; that is checked after the loop.
    if (call < 41) {
      EXPECT_EQ(Get32(game::kUnitRecords + 28), static_cast<u32>(40 - call)) << call;
    }
  }
  EXPECT_EQ(shots, (std::vector<int>{8, 16, 24, 32, 40}));
  // The roll happens only while the counter is 40, which is true on call 1 alone.
  ASSERT_EQ(f.s.Calls(game::kChance).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), 1u);
  EXPECT_EQ(f.s.Calls(game::kRandom).size(), 1u);
  for (const RecordedCall& fire : f.s.Calls(game::kUnitFire)) {
    EXPECT_EQ(fire.Arg(2), 1u);
    EXPECT_EQ(fire.Arg(3), kTarget);
  }
  EXPECT_EQ(Get32(game::kUnitRecords + 28), 40u);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 70u);
  EXPECT_EQ(heads.Heads(), std::vector<u32>{0x0017BD68});
  // The cooldown now counts down without any call.
  const size_t calls = f.s.Order().size();
  f.Run(game::kSecondFire);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 69u);
  EXPECT_EQ(f.s.Order().size(), calls);
}

// A failed test leaves both counters as they were, so a paused burst resumes where it stopped. In
// the mid-burst row the counter goes from 9 to 8, a multiple of 8, and so that call fires. The
// budget point is charged only in the row whose roll passes.
TEST(SecondFireHelper, RollOnlyAtFortyAndTestsPauseTheBurst) {
  struct Case {
    const char* what;
    i32 countdown, burst;
    float distance, yaw_error;
    u32 chance;
    std::vector<u32> calls;
    u32 countdown_after, burst_after;
    size_t heads;
  };
  // clang-format off
  const Case cases[] = {
      {"cooldown", 1, 40, 10.0f, 0.0f, 1, {}, 0, 40, 0},
      {"failed roll", 0, 40, 10.0f, 0.0f, 0, {game::kChance}, 0, 40, 0},
      {"roll then out of range", -1, 40, 400.03125f, 0.0f, 1, {game::kChance}, static_cast<u32>(-1), 40, 1},
      {"mid-burst, no roll though the chance is 0", 0, 9, 10.0f, 0.0f, 0,
       {game::kAngleDist, game::kLineBlocked, game::kUnitFire}, 0, 8, 0},
      {"mid-burst paused", 0, 9, 10.0f, 0.3750001f, 1, {game::kAngleDist}, 0, 9, 0},
      {"over: re-arm, no shot", 0, -5, 10.0f, 0.0f, 0, {game::kAngleDist, game::kLineBlocked, game::kRandom}, 80, 40,
       0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fixture f(game::kSecondFire);
    // This is the first helper's countdown; the marker shows that the second helper leaves it
    // alone.
    Put32(game::kUnitRecords + 16, 0x11111111);
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.countdown));
    Put32(game::kUnitRecords + 28, static_cast<u32>(k.burst));
    PutF32(game::kUnitRecords + 56, k.distance);
    PutF32(game::kUnitRecords + 52, 0.5f);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kParams, 512}});
    f.Script(k.chance, k.yaw_error, 0, 0xFFFF);  // k = 4: 60 + 20
    f.s.Strict({game::kSecondFire});
    LoopHeads heads(f.ctx);
    f.Run(game::kSecondFire);
    EXPECT_EQ(f.s.Order(), k.calls);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), k.countdown_after);
    EXPECT_EQ(Get32(game::kUnitRecords + 28), k.burst_after);
    EXPECT_EQ(heads.Heads().size(), k.heads);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 20, 4}, {game::kUnitRecords + 28, 4}}), "");
  }
}

}  // namespace

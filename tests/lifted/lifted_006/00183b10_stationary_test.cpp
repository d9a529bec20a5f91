// Tests of the stationary kind's init and target-and-fire routine
// (generated/guest/lifted_006/00183b10.cpp). The vector subtraction is the real one; the angle
// callees are stand-ins with dyadic results (atan2 gives its x argument dx, wrap is the
// identity, the differences are a - b and |a - b|, the sine is the identity), so every EE
// operation is exact and the expectations are worked out by hand from the routine's steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kInit = 0x00184E18;

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kMachine = 0x01003000;
constexpr u32 kTable = 0x01100000;
// The table consists of 384-byte records: 94464 is the start of record 246 and 99456 that of
// record 259, so Reference(n) is the same slot as Candidate(13 + n). Candidates stay within 0 to 4
// here, which keeps the two ranges apart.
constexpr u32 Candidate(u32 i) { return kTable + 94464 + 384 * i; }
constexpr u32 Reference(u32 n) { return kTable + 99456 + 384 * n; }

std::vector<float> F12s(const StandIns& s, u32 address) {
  std::vector<float> out;
  for (const RecordedCall& r : s.Calls(address)) out.push_back(Float(r.fpr[0]));
  return out;
}

struct World {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  World(float machine_limit, float fire_limit, u8 variant, std::initializer_list<u32> more = {}) {
    for (u32 a : more) AddGameRow(table, a);
    AddGameRow(table, game::kTargetFire);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put8(game::kUnitRecords + 6, variant);
    Put32(game::kUnitRecords + 16, 3);
    // Leftovers of an earlier target at +36, +60 and +64. They match neither a found target nor
    // the no-target result, so a missed reset shows.
    PutF32(game::kUnitRecords + 60, 7.0f);
    Put32(game::kUnitRecords + 36, 0x12345678);
    PutF32(game::kUnitRecords + 64, 7.0f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    Put32(game::kPlayerBody, kMachine);
    Put32(game::kObjectTableWord, kTable);
    PutF32(0x0043F194, machine_limit);
    PutF32(0x0043F198, 0.5f);
    PutF32(0x0043F19C, fire_limit);
    for (u32 i = 0; i < 5; ++i) Put16(Candidate(i) + 2, 1);  // every candidate skipped
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDiff, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); });
    s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
    s.Add(game::kSine, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    SetArgs(ctx, {game::kUnitRecords, kBody});
  }
  // Sets the machine's position. The tests never write the body's own position, and the
  // expectations use dx, dy and dz directly as offsets from it.
  void Machine(float dx, float dy, float dz) {
    PutF32(kMachine + 16, dx);
    PutF32(kMachine + 20, dy);
    PutF32(kMachine + 24, dz);
  }
};

TEST(StationaryInit, InstallsTheStateClearsTheSecondRoutineAndDrawsTheCountdown) {
  struct Case {
    u32 rand, part;
  };
  // ((rand & 0xFFFF) * 5) >> 16: 0xCCCD -> 4, 0x3333 -> 0, 0x8000 -> 2 (high bits ignored).
  const Case cases[] = {{0x1234CCCD, 20}, {0x00003333, 0}, {0x7FFF8000, 10}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    // Non-zero beforehand, so the later check for 0 proves that init wrote the word.
    Put32(game::kUnitRecords + 192, 0x0015D260);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    MemorySnapshot snap({{game::kUnitRecords, 512}});
    StandIns s;
    s.Add(game::kSetState);
    s.Add(game::kRandom, StandIns::Returns(k.rand));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kInit);
    ASSERT_TRUE(CallsAre(s, {game::kSetState, game::kRandom}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTargetFire);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0u);
    // The draw d is scaled by 5 and added to the byte 30 at params + 178. For 0xCCCD the product
    // with 5 is 0x40001, so d = 4 and the countdown is 30 + 20 = 50; for 0x3333 it is 0xFFFF, one
    // short of d = 1, and the countdown is 30. v0 is left holding 5 * d and v1 holding d.
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 30 + k.part);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.part);
    EXPECT_EQ(ctx.gpr[lifted::kV1], k.part / 5);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4}, {game::kUnitRecords + 192, 4}}), "");
  }
}

// The machine passes three gates in turn: squared distance q below the limit, height, then side.
// At q = 100 its dy must be under -10, while at q = 400 a dy of 0 is accepted. The side is s =
// bearing - reference, the reference coming from +36 of the record for the class. An even class
// takes s < 0, an odd class s > 0, and s = 0 suits neither: with dx = 20 and reference 30, s =
// -10, so class 0 takes the machine.
TEST(StationaryTarget, MachineChosenByDistanceHeightAndSide) {
  struct Case {
    const char* what;
    u8 variant;
    float dx, dy, dz, limit, reference;
    u32 reference_record;
    bool chosen, head_184f34, side_test;
  };
  const Case cases[] = {
      {"far, even class, left", 2, 20, 0, 0, 1000, 30, 0, true, false, true},
      {"far, even class, right", 2, 20, 0, 0, 1000, 10, 0, false, false, true},
      {"far, odd class, right", 4, 20, 0, 0, 1000, 10, 0, true, false, true},
      {"odd class, s = 0", 4, 20, 0, 0, 1000, 20, 0, false, false, true},
      {"even class, s = 0", 2, 20, 0, 0, 1000, 20, 0, false, false, true},
      {"q = 100, dy = -10", 2, 6, -10, 8, 1000, 30, 0, false, false, false},
      {"q = 100, dy below -10", 2, 6, -10.5f, 8, 1000, 30, 0, true, true, true},
      {"q at the limit", 2, 20, 0, 0, 400, 30, 0, false, false, false},
      {"variant 0: class 0, record 259", 0, 20, 0, 0, 1000, 30, 0, true, false, true},
      {"variant 0x31: class 16, record 262", 0x31, 20, 0, 0, 1000, 30, 3, true, false, true},
  };
  for (const Case& k : cases) {
    World w(k.limit, 1.0e6f, k.variant);
    w.Machine(k.dx, k.dy, k.dz);
    PutF32(Reference(k.reference_record) + 36, k.reference);
    LoopHeads heads(w.ctx);
    CallGuest(w.ctx, game::kTargetFire);
    const float q = k.dz * k.dz + k.dx * k.dx;
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.chosen ? kMachine : 0u) << k.what;
    // 0x4F000000 is the float 2^31, stored while there is no target, so the first real q compares
    // as nearer.
    EXPECT_EQ(Get32(game::kUnitRecords + 64), k.chosen ? Bits(q) : 0x4F000000u) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), k.chosen ? k.dx : 0.0f) << k.what;
    // A case that fails on distance or height must stop before the side test, so no difference is
    // computed.
    ASSERT_EQ(w.s.Calls(game::kAngleDiff).size(), k.side_test ? 1u : 0u) << k.what;
    if (k.side_test) {
      EXPECT_EQ(Float(w.s.Calls(game::kAngleDiff)[0].fpr[1]), k.reference) << k.what;
      EXPECT_EQ(w.s.Calls(game::kAngleDiff)[0].Ra(), game::kTargetFire + 32) << k.what;
    }
    EXPECT_EQ(w.s.Calls(game::kAtan2)[0].Ra(), game::kTargetFire + 24) << k.what;
    // Chosen: the countdown 3 is counted; not chosen: v0 = 0 and the countdown stays.
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.chosen ? 2u : 3u) << k.what;
    EXPECT_EQ(w.ctx.gpr[lifted::kV0], k.chosen ? 2u : 0u) << k.what;
    // Integer division truncates toward zero, so variant 0 gives -1 / 3 = 0 and counts as even;
    // 0x31 gives 48 / 3 = 16.
    const bool odd = ((static_cast<int>(k.variant) - 1) / 3) % 2 != 0;
    std::vector<u32> expected;
    if (k.head_184f34) expected.push_back(0x00184F34);
    // An odd class also walks the five candidate records, with one head for each record even
    // though its flag skips it.
    if (odd) expected.insert(expected.end(), 5, 0x00185038);
    EXPECT_EQ(heads.Heads(), expected) << k.what;
    EXPECT_TRUE(w.s.Calls(game::kChance).empty());
  }
}

// A taken record becomes the one later records are measured against, so their order matters: 1, 3
// and 4 are taken in turn. A nearer record needs a larger sine than the stored one. If it fails
// that, or is farther but within twice the stored q, it still wins when its sine exceeds the
// stored sine / 1.5. Record 3 thus replaces record 1 although it is farther (1.25 against 1).
TEST(StationaryTarget, BodyTableScanTakesNearerOrBetterAngledRecords) {
  World w(0.0f, 0.0f, 4);  // class 1 (odd); the machine is never in range
  w.Machine(100, 0, 0);
  PutF32(kBody + 36, 0.0f);
  struct Rec {
    u16 flags;
    float dx, dz;
  };
  // off 0.5: w = dx + 0.5 = g. Record 1 (q 1) passes the first test (1.5 > 0); record 2 (q 4) is
  // not nearer and not within twice; record 3 (q 1.25) passes the second (1.5 > 1.5 / 1.5); record
  // 4 (q 0.625) fails the first (1.25 > 1.5) and passes the second (1.25 > 1.0).
  const Rec recs[] = {{1, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 1, 0.5f}, {0, 0.75f, 0.25f}};
  for (u32 i = 0; i < 5; ++i) {
    Put16(Candidate(i) + 2, recs[i].flags);
    PutF32(Candidate(i) + 16, recs[i].dx);
    PutF32(Candidate(i) + 24, recs[i].dz);
  }
  w.s.Capture(game::kWrap, {StandIns::At(game::kUnitRecords + 48, 8)});
  LoopHeads heads(w.ctx);
  CallGuest(w.ctx, game::kTargetFire);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00185038, 0x00185038, 0x00185110, 0x00185038, 0x00185038,
                                              0x00185038, 0x001850C0}));
  EXPECT_EQ(Get32(game::kUnitRecords + 36), Candidate(4));
  EXPECT_EQ(GetF32(game::kUnitRecords + 60), 1.25f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 64), 0.625f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 48), 1.25f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 52), 1.25f);
  // The sines come in pairs, the new record's angle and then the stored one's. Record 2 adds none,
  // as its q of 4 is beyond twice 1; record 4 adds two pairs, because its first test fails and the
  // second runs.
  EXPECT_EQ(F12s(w.s, game::kSine), (std::vector<float>{1.5f, 0.0f, 1.5f, 1.5f, 1.25f, 1.5f, 1.25f, 1.5f}));
  // One bearing for the machine, one for each of the four unskipped records and two for each of
  // the three takes: 1 + 4 + 6 = 11.
  EXPECT_EQ(w.s.Calls(game::kAtan2).size(), 11u);
  // The scan's calls keep their sites on every pass: each record's bearing + 48, the nearer test's
  // sines + 72 and + 80, the within-twice test's + 88 and + 96, the two stored bearings + 104 and
  // + 120 (after the machine's own bearing + 24).
  const u32 e = game::kTargetFire;
  EXPECT_EQ(ReturnAddresses(w.s.Calls(game::kSine)),
            (std::vector<u32>{e + 72, e + 80, e + 88, e + 96, e + 72, e + 80, e + 88, e + 96}));
  EXPECT_EQ(ReturnAddresses(w.s.Calls(game::kAtan2)),
            (std::vector<u32>{e + 24, e + 48, e + 104, e + 120, e + 48, e + 48, e + 104, e + 120, e + 48, e + 104,
                              e + 120}));
  // During the second wrap of the last take +52 holds the raw arc tangent 0.75.
  const std::vector<u8>& during = w.s.Calls(game::kWrap).back().windows[0];
  float r52 = 0;
  std::memcpy(&r52, during.data() + 4, 4);
  EXPECT_EQ(r52, 0.75f);
  // Beyond the fire limit 0: v0 = the target, the countdown frozen.
  EXPECT_EQ(w.ctx.gpr[lifted::kV0], Candidate(4));
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 3u);
}

// The countdown found on entry decides. Above 0 it is only decremented, so 1 becomes 0 without a
// roll, which waits for the next call. At 0 or below the roll is made, and a failed one leaves the
// countdown where it was.
TEST(StationaryFire, CountdownChanceShotAndReload) {
  struct Case {
    i32 count;
    u32 chance;
    bool fired;
    u32 count_after, v0;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, false, 0, 0},             // roll fails: tried again next frame
      {-2, 1, true, 50, 20},           // 0xCCCD -> 4: 30 + 20
      {1, 1, false, 0, 0},             // counting: 1 -> 0
  };
  // clang-format on
  for (const Case& k : cases) {
    World w(1000, 1.0e6f, 2);
    w.Machine(20, 0, 0);
    PutF32(Reference(0) + 36, 30);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.count));
    // Cleared first because the shot path is what stores the target at +304; the other paths must
    // leave it 0.
    Put32(game::kUnitRecords + 304, 0);
    w.s.Add(game::kChance, StandIns::Returns(k.chance));
    // The value 0x55 shows that v0 does not come from the shot: after firing it holds 20, the
    // random part of the reload.
    w.s.Add(game::kUnitFire, StandIns::Returns(0x55));
    w.s.Add(game::kRandom, StandIns::Returns(0x1234CCCD));
    CallGuest(w.ctx, game::kTargetFire);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.count_after);
    EXPECT_EQ(w.ctx.gpr[lifted::kV0], k.v0);
    ASSERT_EQ(w.s.Calls(game::kChance).size(), k.count > 0 ? 0u : 1u);
    if (k.count <= 0) {
      EXPECT_EQ(w.s.Calls(game::kChance)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(w.s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(w.s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    ASSERT_EQ(w.s.Calls(game::kUnitFire).size(), k.fired ? 1u : 0u);
    if (k.fired) {
      ASSERT_TRUE(CallsInclude(w.s, {game::kChance, game::kUnitFire, game::kRandom}));
      const RecordedCall& f = w.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(f.Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), kMachine);
      EXPECT_EQ(Get32(game::kUnitRecords + 304), kMachine);
      // The roll, the shot and the reload draw after the scan's calls: + 136, + 144 and + 152.
      EXPECT_EQ(w.s.Calls(game::kChance)[0].Ra(), game::kTargetFire + 136);
      EXPECT_EQ(f.Ra(), game::kTargetFire + 144);
      EXPECT_EQ(w.s.Calls(game::kRandom)[0].Ra(), game::kTargetFire + 152);
    } else {
      EXPECT_EQ(Get32(game::kUnitRecords + 304), 0u);
      EXPECT_TRUE(w.s.Calls(game::kRandom).empty());
    }
  }
}

TEST(StationaryChain, InitThroughTheRealStateChangeThenOneFrameCounts) {
  // The state change and the setter run as real code here, so the handler init installs lands at
  // +184 and the frame can be called through that word.
  World w(1000, 1.0e6f, 2, {kInit, game::kSetState, game::kSetter});
  w.Machine(20, 0, 0);
  PutF32(Reference(0) + 36, 30);
  w.s.Add(game::kRandom, StandIns::Returns(0x00008000));  // 2 -> 30 + 10
  Context init = NewGuestContext();
  SetArgs(init, {game::kUnitRecords, kBody});
  CallGuest(init, kInit);
  EXPECT_EQ(Get32(game::kUnitRecords + 184), game::kTargetFire);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 40u);
  CallGuest(w.ctx, Get32(game::kUnitRecords + 184));
  EXPECT_EQ(Get32(game::kUnitRecords + 36), kMachine);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 39u);
  EXPECT_EQ(w.ctx.gpr[lifted::kV0], 39u);
}

}  // namespace

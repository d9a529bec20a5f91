// Tests of the weapon-carrier kind's gun routine and second weapon routine
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee; the
// angular distances are scripted per case. All float inputs are exact binary fractions.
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kTarget = 0x01003000, kMounts = 0x01010000, kRecordTable = 0x01020000;

// Turns the list into one behaviour per call, so that successive calls in a row can return
// different integers, such as the choice draw and then the cooldown draw.
StandIns::Behaviour Values(std::vector<u64> values) {
  std::vector<StandIns::Behaviour> per;
  for (u64 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
// The same per-call script for float results; the gun rows list pitch before yaw because the
// routine measures them in that order.
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put32(kUnit + 304, kTarget);
  PutF32(kUnit + 48, 1.25f);
  PutF32(kUnit + 52, -0.25f);
  PutF32(kBody + 32, 0.125f);
  PutF32(kBody + 36, 0.75f);
}

// The burst count decides the path once the cooldown is not positive. A full count of 40 needs a
// successful roll first; a lower one goes straight to the aim checks. A positive count drops by
// one per passing call and a shot goes out when the new value is a multiple of 8: 9 to 8 fires, 8
// to 7 does not, so 40 gives five shots, the last at 0. A count of 0 or below is set back to 40
// with a new cooldown and no shot.
TEST(CarrierGun, ElevatesCoolsRollsChecksAndBursts) {
  Rows rows({game::kGun});
  struct Case {
    const char* name;
    i32 cooldown, burst;
    u64 roll;
    std::vector<float> distances;  // pitch, yaw
    u64 blocked;
    // Only the low 16 bits count: 0x1234FFFF gives the largest cooldown, 30, and 0x7FFF0000 the
    // smallest, 10, whatever the high half holds.
    u32 draw;
    i32 cooldown_after, burst_after;
    std::vector<u32> after_turns;  // the calls after the two turns
    std::vector<u32> heads;
  };
  // The address of the pitch distance call. It is expected just in rows that reach that call after
  // a successful roll; rows with a started burst arrive without it being recorded.
  constexpr u32 H = 0x0017A3F0;
  // clang-format off
  const std::vector<Case> cases = {
      {"cooldown 1", 1, 40, 1, {0, 0}, 0, 0, 0, 40, {}, {}},
      {"negative cooldown, failed roll", -3, 40, 0, {0, 0}, 0, 0, -3, 40, {game::kChance}, {}},
      {"roll, pitch out", 0, 40, 1, {0.5f, 0}, 0, 0, 0, 40, {game::kChance, game::kAngleDist}, {H}},
      {"roll, both at tolerance", 0, 40, 1, {0.25f, 0.5f}, 0, 0, 0, 39,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked}, {H}},
      {"count 8: no shot", 0, 8, 1, {0, 0}, 0, 0, 0, 7, {game::kAngleDist, game::kAngleDist, game::kLineBlocked}, {}},
      {"count 1: fifth shot", 0, 1, 1, {0, 0}, 0, 0, 0, 0,
       {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire}, {}},
      {"count 9: shot at 8", 0, 9, 1, {0, 0}, 0, 0, 0, 8,
       {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire}, {}},
      {"re-arm, r 0xFFFF", 0, 0, 1, {0, 0}, 0, 0x1234FFFF, 30, 40,
       {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kRandom}, {}},
      {"re-arm, r 0", -1, -2, 1, {0, 0}, 0, 0x7FFF0000, 10, 40,
       {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kRandom}, {}},
      {"yaw out", 0, 16, 1, {0, 0.75f}, 0, 0, 0, 16, {game::kAngleDist, game::kAngleDist}, {}},
      {"line blocked", 0, 16, 1, {0, 0}, 1, 0, 0, 16, {game::kAngleDist, game::kAngleDist, game::kLineBlocked}, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTurnTo);
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kAngleDist, Floats(k.distances));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    LinkUnit();
    PutF32(kParams + 76, 0.0625f);
    Put8(kParams + 178, 10);
    // Tolerances for pitch (0.25) and yaw (0.5). They are inclusive: distances of exactly 0.25 and
    // 0.5 pass, while 0.5 for pitch or 0.75 for yaw stops the attempt.
    PutF32(0x0043EC28, 0.25f);
    PutF32(0x0043EC2C, 0.5f);
    // The counters are signed in the guest, so negative values are stored as their bit patterns
    // and cast back for the final comparison.
    Put32(kUnit + 16, static_cast<u32>(k.cooldown));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kGun);
    // On the cooldown path the decremented value is also left in v0.
    if (k.cooldown > 0) {
      EXPECT_EQ(r.v0, static_cast<u64>(k.cooldown - 1));
    }
    EXPECT_EQ(heads.Heads(), k.heads);
    std::vector<u32> order = {game::kTurnTo, game::kTurnTo};
    order.insert(order.end(), k.after_turns.begin(), k.after_turns.end());
    EXPECT_EQ(s.Order(), order);
    const auto& turns = s.Calls(game::kTurnTo);
    ASSERT_EQ(turns.size(), 2u);
    // Both parts, 1024 bytes apart, are turned towards the same aim pitch by the step from params
    // + 76. This holds in every row, even while the gun is cooling down.
    const u32 turn_a0[] = {kParts + 1424, kParts + 2448}, turn_ra[] = {0x0017A394, 0x0017A3AC};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(turns[i].Arg(0), turn_a0[i]);
      EXPECT_EQ(turns[i].fpr[0], Bits(-0.25f));
      EXPECT_EQ(turns[i].fpr[1], Bits(0.0625f));
      EXPECT_EQ(turns[i].Ra(), turn_ra[i]);
      EXPECT_EQ(turns[i].Sp(), kTestSp - 80);
    }
    for (const RecordedCall& call : s.Calls(game::kChance)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Ra(), 0x0017A3E0u);
    }
    const auto& d = s.Calls(game::kAngleDist);
    // Rows stopped by the cooldown or the roll measure nothing, and a failed pitch check leaves
    // out the yaw call, hence the size guards.
    if (d.size() >= 1) {
      EXPECT_EQ(d[0].fpr[0], Bits(-0.25f));
      EXPECT_EQ(d[0].fpr[1], Bits(0.125f));
      EXPECT_EQ(d[0].Ra(), 0x0017A3F8u);
    }
    if (d.size() >= 2) {
      EXPECT_EQ(d[1].fpr[0], Bits(1.25f));
      EXPECT_EQ(d[1].fpr[1], Bits(0.75f));
      EXPECT_EQ(d[1].Ra(), 0x0017A418u);
    }
    for (const RecordedCall& call : s.Calls(game::kLineBlocked)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Ra(), 0x0017A438u);
    }
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), kTarget);
      EXPECT_EQ(call.Ra(), 0x0017A4A8u);
    }
    for (const RecordedCall& call : s.Calls(game::kRandom)) EXPECT_EQ(call.Ra(), 0x0017A454u);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.cooldown_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    // Apart from cooldown and burst count, the unit, body and params blocks must stay untouched.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 28, 4}}), "");
  }
}

// After the cooldown and the roll, mode 28 draws a number, and low 16 bits x 3 >> 16 must be 0 for
// the special shot to be considered: 21845 gives 0, 21846 gives 1. The heading distance must then
// be below its tolerance; at exactly 0.25 the routine falls back to the normal pitch and yaw
// checks. Either kind of shot ends with a cooldown draw, and without a shot the cooldown stays as
// it was.
TEST(CarrierSecondWeapon, CoolsRollsAndFiresNormalOrSpecialShots) {
  Rows rows({game::kSecondWeapon});
  struct Case {
    const char* name;
    u32 mode;
    i32 cooldown;
    u64 roll;
    // In mode 28 the first value is the shot choice and the second the cooldown draw; in mode 3
    // the first is already the cooldown draw.
    std::vector<u64> draws;
    std::vector<float> distances;
    i32 cooldown_after;
    std::vector<u32> order;
    std::vector<u32> heads;
  };
  // Reached on the mode 28 paths that go on to the normal pitch check; mode 3 rows and the special
  // shot do not record it.
  constexpr u32 H = 0x0017A5B8;
  // clang-format off
  const std::vector<Case> cases = {
      {"cooldown 1", 3, 1, 1, {0}, {0}, 0, {}, {}},
      {"failed roll", 3, 0, 0, {0}, {0}, 0, {game::kChance}, {}},
      // k = 0xFFFF * 7 >> 16 = 6: 30 + 7.
      {"mode 3, at tolerance", 3, -4, 1, {0xFFFF}, {0.5f, 0.5f}, 37,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kUnitFire, game::kRandom},
       {}},
      {"mode 3, pitch out", 3, 0, 1, {0}, {0.75f}, 0, {game::kChance, game::kAngleDist}, {}},
      {"mode 3, yaw out", 3, 0, 1, {0}, {0.0f, 0.75f}, 0, {game::kChance, game::kAngleDist, game::kAngleDist}, {}},
      // 21845 * 3 >> 16 = 0: the special shot; cooldown draw 0: the base.
      {"mode 28, special", 28, 0, 1, {21845, 0x7FFF0000}, {0.125f}, 7,
       {game::kChance, game::kRandom, game::kAtan2, game::kWrap, game::kAngleDist, game::kSpawnAtMount, game::kRandom},
       {}},
      // 21846: k = 1; 0x8000 * 7 >> 16 = 3: 15 + 7.
      {"mode 28, choice not taken", 28, 0, 1, {21846, 0x8000}, {0.25f, 0.25f}, 22,
       {game::kChance, game::kRandom, game::kAngleDist, game::kAngleDist, game::kUnitFire, game::kRandom}, {H}},
      {"mode 28, heading at tolerance", 28, 0, 1, {0, 0}, {0.25f, 0.0f, 0.0f}, 7,
       {game::kChance, game::kRandom, game::kAtan2, game::kWrap, game::kAngleDist, game::kAngleDist, game::kAngleDist,
        game::kUnitFire, game::kRandom}, {H}},
      {"mode 28, heading out, pitch out", 28, 0, 1, {0}, {0.5f, 0.75f}, 0,
       {game::kChance, game::kRandom, game::kAtan2, game::kWrap, game::kAngleDist, game::kAngleDist}, {H}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kRandom, Values(k.draws));
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, StandIns::ReturnsFloat(0.5f));
    std::vector<u32> f20_seen;
    auto dist = Floats(k.distances);
    // Notes f20 at each distance call before handing over to the scripted result, which shows when
    // the routine loads its tolerance into that register.
    s.Add(game::kAngleDist, [&](Context& c) {
      f20_seen.push_back(c.fpr[20]);
      dist(c);
    });
    s.Add(game::kSpawnAtMount);
    s.Add(game::kUnitFire);
    LinkUnit();
    Put32(game::kMissionNumber, k.mode);
    PutF32(kBody + 16, 3.0f);
    PutF32(kBody + 24, -2.0f);
    // With the high bit set, the halfword 0xFFFB and the byte 0x83 at unit + 6 reveal whether each
    // load is sign-extended or zero-extended.
    Put16(kParams + 192, 0xFFFB);
    // Base of the new cooldown, to which five times the drawn k is added: k = 3 gives 15 + 7 = 22.
    Put8(kParams + 194, 7);
    Put8(kUnit + 6, 0x83);
    Put32(game::kMountTable, kMounts);
    Put32(game::kObjectTableWord, kRecordTable);
    PutF32(0x0043EC30, 0.125f);
    PutF32(0x0043EC34, 0.25f);
    PutF32(0x0043EC38, 0.5f);
    Put32(kUnit + 20, static_cast<u32>(k.cooldown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kSecondWeapon);
    if (k.cooldown > 0) {
      EXPECT_EQ(r.v0, static_cast<u64>(k.cooldown - 1));
    }
    if (k.roll == 0) {
      EXPECT_EQ(r.v0, 0u);
    }
    EXPECT_EQ(heads.Heads(), k.heads);
    ASSERT_EQ(s.Order(), k.order);
    // The caller's f20 is saved in the frame in every row, including those that return early.
    EXPECT_EQ(Get32(kTestSp - 80 + 64), FloatCanary(20));
    for (const RecordedCall& call : s.Calls(game::kChance)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 1u);
      EXPECT_EQ(call.Ra(), 0x0017A500u);
      EXPECT_EQ(call.Sp(), kTestSp - 80);
    }
    const auto& rnd = s.Calls(game::kRandom);
    const bool special_test = !s.Calls(game::kAtan2).empty();
    if (k.mode == 28 && !rnd.empty()) {
      EXPECT_EQ(rnd[0].Ra(), 0x0017A51Cu);
    }
    // Normal and special shots share one cooldown draw, so the last draw must come from the same
    // call site for both.
    if (!s.Calls(game::kUnitFire).empty() || !s.Calls(game::kSpawnAtMount).empty()) {
      EXPECT_EQ(rnd.back().Ra(), 0x0017A60Cu);
    }
    const auto& d = s.Calls(game::kAngleDist);
    // Index of the normal pitch check among the distance calls; it moves to 1 when the heading
    // check has taken the first place.
    size_t normal = 0;
    if (special_test) {
      const RecordedCall& at = s.Calls(game::kAtan2)[0];
      // The position (3, -2) is passed negated, so the heading points from the body to the origin.
      // The angle 1.0 plus the offset 0.125 gives the 1.125 handed to the wrap.
      EXPECT_EQ(at.fpr[0], Bits(-3.0f));
      EXPECT_EQ(at.fpr[1], Bits(2.0f));
      EXPECT_EQ(at.Ra(), 0x0017A548u);
      EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.125f));
      EXPECT_EQ(s.Calls(game::kWrap)[0].Ra(), 0x0017A554u);
      EXPECT_EQ(d[0].fpr[0], Bits(0.5f));
      EXPECT_EQ(d[0].fpr[1], Bits(0.75f));
      EXPECT_EQ(d[0].Ra(), 0x0017A560u);
      // f20 still holds the caller's value during the heading check; the normal tolerance is
      // loaded later.
      EXPECT_EQ(f20_seen[0], FloatCanary(20));
      normal = 1;
    }
    if (d.size() > normal) {
      EXPECT_EQ(d[normal].fpr[0], Bits(-0.25f));
      EXPECT_EQ(d[normal].fpr[1], Bits(0.125f));
      EXPECT_EQ(d[normal].Ra(), 0x0017A5C4u);
      EXPECT_EQ(f20_seen[normal], Bits(0.5f)) << "f20 holds the tolerance";
    }
    if (d.size() > normal + 1) {
      EXPECT_EQ(d[normal + 1].fpr[0], Bits(1.25f));
      EXPECT_EQ(d[normal + 1].fpr[1], Bits(0.75f));
      EXPECT_EQ(d[normal + 1].Ra(), 0x0017A5E0u);
    }
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 1u);
      EXPECT_EQ(call.Arg(3), kTarget);
      EXPECT_EQ(call.Ra(), 0x0017A604u);
    }
    for (const RecordedCall& call : s.Calls(game::kSpawnAtMount)) {
      EXPECT_EQ(call.Arg(0), 0xFFFFFFFFFFFFFFFBull);
      EXPECT_EQ(call.Arg(1), 1u);
      // The same byte is used in two ways: sign-extended as this argument, but unsigned as the
      // mount index below, where 0x83 x 1920 = 251520 bytes.
      EXPECT_EQ(call.Arg(2), 0xFFFFFFFFFFFFFF83ull);
      EXPECT_EQ(call.Arg(3), kParams + 200);
      EXPECT_EQ(call.Arg(4), kMounts + 0x83 * 1920 + 160);
      EXPECT_EQ(call.Arg(5), 0u);
      EXPECT_EQ(call.Arg(6), kRecordTable + 8448);
      EXPECT_EQ(call.Ra(), 0x0017A5ACu);
    }
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.cooldown_after);
    // The cooldown word is the one permitted change, for special shots as well.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 20, 4}}), "");
  }
}

}  // namespace

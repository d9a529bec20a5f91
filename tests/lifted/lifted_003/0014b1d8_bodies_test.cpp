// Tests of the six body overlap probes (generated/guest/lifted_003/0014b1d8.cpp), with the game's
// own vector sum, copy, normalise and scale and a stand-in for the pairwise cylinder test of the
// subsystem's other pieces (a contact where the test says, at the point it scripts): the tables
// walked and the bodies each form leaves out, the push-out by margin + radius with its
// zero-direction case, the upward and downward probes' acceptance rules and first body, and the
// running value in f20. Push-out values come from an independent model of the EE and VU0
// arithmetic (exact result truncated toward zero to float32, numpy): d = (3, 0, 4) normalised
// with Q = 1 / 5 = 0x3E4CCCCC, scaled by 2 and added to (7, 16) is (0x41033333, 0x418CCCCC).
#include <gtest/gtest.h>

#include <bit>
#include <map>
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

constexpr u32 kUpM = 0x0014CE70, kDownM = 0x0014D0A8;
constexpr u32 kUnits = 0x00790000, kCounts = 0x00710000;
constexpr u32 kPoint = 0x00770000, kMove = 0x00770010, kOut = 0x00770020;

struct Body {
  float x, y, z, radius, height;
  u16 flags = 0;
};

void PutBodies(const std::vector<Body>& machines, const std::vector<Body>& units) {
  Put32(game::kMachineCount, static_cast<u32>(machines.size()));
  Put32(game::kStageData, kCounts);
  Put16(kCounts + 4, static_cast<u16>(units.size()));
  Put32(game::kBodyTableWord, kUnits);
  auto put = [](u32 at, const Body& b) {
    Put16(at + 2, b.flags);
    PutF32(at + 0x10, b.x);
    PutF32(at + 0x14, b.y);
    PutF32(at + 0x18, b.z);
    PutF32(at + 0xD4, b.radius);
    PutF32(at + 0xD8, b.height);
  };
  for (size_t i = 0; i < machines.size(); ++i) put(game::kMachines + 384 * static_cast<u32>(i), machines[i]);
  for (size_t i = 0; i < units.size(); ++i) put(kUnits + 384 * static_cast<u32>(i), units[i]);
  PutF32(0x0043DC18, 0.5f);
  PutF32(0x0043DC1C, 0.25f);
  PutF32(0x0043DC20, 1.5f);
  PutF32(0x0043DC24, 1.25f);
}

u32 MachineAt(u32 i) { return game::kMachines + 384 * i; }
u32 UnitAt(u32 i) { return kUnits + 384 * i; }

// The pair test's stand-in: contact for the bodies listed (by record address), 0x70000004 = that
// body's y, and for the push-out the scripted contact point.
struct Pairs {
  std::map<u32, std::pair<float, float>> contacts;  // record -> contact point x, z
  std::vector<u32> bodies;                           // the record of each call, in order
  std::vector<u32> f20;
  bool push = false;
  void operator()(Context& c) {
    const u32 pos = static_cast<u32>(c.gpr[push ? lifted::kA1 : lifted::kA0]);
    const u32 body = pos - 0x10;
    bodies.push_back(body);
    f20.push_back(c.fpr[20]);
    EXPECT_EQ(Get32(0x70000050), 0u) << "cleared before each test";
    const auto it = contacts.find(body);
    if (it == contacts.end()) return;
    Put32(0x70000050, 1);
    PutF32(0x70000000, it->second.first);
    Put32(0x70000004, Get32(pos + 4));
    PutF32(0x70000008, it->second.second);
  }
};

GuestTable* UseTable(GuestTable& table, u32 probe) {
  for (u32 a : {probe, game::kAdd, game::kCopyQuadword, game::kNorm, game::kScale}) AddGameRow(table, a);
  table.Register();
  return &table;
}

TEST(BodyProbes, EachFormWalksItsBodies) {
  // Machines 0-2 (machine 1 flagged 0x6, still tested), units 0-3 (unit 1 flag 0x2, unit 2 flag
  // 0x4); own index 2 / own record unit 3.
  const std::vector<Body> machines = {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1, 0x6}, {0, 0, 0, 1, 1}};
  const std::vector<Body> units = {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1, 0x2}, {0, 0, 0, 1, 1, 0x4}, {0, 0, 0, 1, 1}};
  struct Case {
    u32 probe;
    u32 self;
    std::vector<u32> bodies;
  } cases[] = {
      {game::kBodyProbe, 2, {MachineAt(0), MachineAt(1), UnitAt(0), UnitAt(3)}},
      {kUpM, 2, {MachineAt(0), MachineAt(1), UnitAt(0), UnitAt(3)}},
      {kDownM, 0, {MachineAt(1), MachineAt(2), UnitAt(0), UnitAt(3)}},
      {game::kBodyTest, UnitAt(3), {MachineAt(0), MachineAt(1), MachineAt(2), UnitAt(0)}},
      {game::kBodyGround, UnitAt(0), {MachineAt(0), MachineAt(1), MachineAt(2), UnitAt(3)}},
      {game::kBodyCeiling, UnitAt(3), {MachineAt(0), MachineAt(1), MachineAt(2), UnitAt(0)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.probe);
    GuestTable table;
    UseTable(table, k.probe);
    PutBodies(machines, units);
    StandIns s;
    Pairs pairs;
    pairs.push = k.probe == game::kBodyProbe || k.probe == game::kBodyTest;
    s.Add(game::kPair, [&](Context& c) { pairs(c); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.self, kPoint, pairs.push ? kMove : kOut, kOut});
    CallGuest(ctx, k.probe, Returns::kWord);
    EXPECT_EQ(pairs.bodies, k.bodies);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  }
  // A machine count of zero or below tests no machine.
  for (i32 count : {0, -1}) {
    GuestTable table;
    UseTable(table, game::kBodyCeiling);
    PutBodies(machines, {});
    Put32(game::kMachineCount, static_cast<u32>(count));
    StandIns s;
    s.Add(game::kPair);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kPoint, kOut});
    CallGuest(ctx, game::kBodyCeiling, Returns::kWord);
    EXPECT_TRUE(s.Calls(game::kPair).empty());
  }
}

TEST(BodyProbes, PushOutByMarginPlusRadius) {
  for (u32 probe : {game::kBodyProbe, game::kBodyTest}) {
    SCOPED_TRACE(testing::Message() << std::hex << probe);
    GuestTable table;
    UseTable(table, probe);
    // Machine margin 0.5 (machine form) or 1.5 (unit form) plus the radius gives 2.0 either way.
    const float radius = probe == game::kBodyProbe ? 1.5f : 0.5f;
    // The end (10, 3, 20): machine 0 at (7, 16) touches; unit 0 then sits on the pushed axis
    // (zero direction) with its contact point at (1, 2).
    PutBodies({{7, 5, 16, 1, 2}}, {{std::bit_cast<float>(0x41033333u), 5, std::bit_cast<float>(0x418CCCCCu), 1, 2}});
    PutRecord(kPoint, {F32(0, 9), F32(4, 2), F32(8, 18), F32(12, 7)});
    PutRecord(kMove, {F32(0, 1), F32(4, 1), F32(8, 2), F32(12, 99)});
    StandIns s;
    Pairs pairs;
    pairs.push = true;
    pairs.contacts = {{MachineAt(0), {7, 16}}, {UnitAt(0), {1, 2}}};
    s.Add(game::kPair, [&](Context& c) { pairs(c); });
    s.Capture(game::kPair, {StandIns::At(0x70000010, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {probe == game::kBodyProbe ? 5u : 0x00123450u, kPoint, kMove, kOut});
    SetFloatArg(ctx, 0, radius);
    SetFloatArg(ctx, 1, 4.0f);
    CallGuest(ctx, probe, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kPair).size(), 2u);
    const auto& first = s.Calls(game::kPair)[0];
    EXPECT_EQ(first.Arg(0), Arg32(0x70000010));
    EXPECT_EQ(first.fpr[0], Bits(radius));
    EXPECT_EQ(first.fpr[1], Bits(4.0f));
    EXPECT_EQ(first.fpr[2], Bits(1.0f));
    EXPECT_EQ(first.fpr[3], Bits(2.0f));
    const std::vector<u8>& w = s.Calls(game::kPair)[1].windows[0];
    auto word = [&](u32 i) {
      return u32{w[4 * i]} | u32{w[4 * i + 1]} << 8 | u32{w[4 * i + 2]} << 16 | u32{w[4 * i + 3]} << 24;
    };
    EXPECT_EQ(word(0), 0x41033333u) << "the second body sees the first push";
    EXPECT_EQ(word(1), Bits(3.0f)) << "y of start + movement";
    EXPECT_EQ(word(2), 0x418CCCCCu);
    EXPECT_EQ(pairs.f20[0], Bits(probe == game::kBodyProbe ? 0.5f : 1.5f));
    EXPECT_EQ(pairs.f20[1], Bits(probe == game::kBodyProbe ? 0.25f : 1.25f));
    EXPECT_EQ(Get32(kOut + 0), Bits(1.0f));
    EXPECT_EQ(Get32(kOut + 4), Bits(2.0f)) << "the start's y";
    EXPECT_EQ(Get32(kOut + 8), Bits(2.0f));
    EXPECT_EQ(Get32(kOut + 12), Bits(7.0f));
    EXPECT_EQ(ctx.fpr[0], Bits(2.0f));
    EXPECT_EQ(ctx.gpr[lifted::kV0], MachineAt(0));
    EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
  }
}

TEST(BodyProbes, PushOutWithoutBodiesAndOverTheStart) {
  for (bool same : {false, true}) {
    GuestTable table;
    UseTable(table, game::kBodyProbe);
    PutBodies({}, {});
    PutRecord(kPoint, {F32(0, 9), F32(4, 2), F32(8, 18), F32(12, 7)});
    PutRecord(kMove, {F32(0, 1), F32(4, 1), F32(8, 2), F32(12, 99)});
    StandIns s;
    const u32 out = same ? kPoint : kOut;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kPoint, kMove, out});
    SetFloatArg(ctx, 0, 1.0f);
    SetFloatArg(ctx, 1, 1.0f);
    CallGuest(ctx, game::kBodyProbe, Returns::kWord);
    EXPECT_EQ(Get32(out + 0), Bits(10.0f));
    EXPECT_EQ(Get32(out + 4), Bits(same ? 3.0f : 2.0f));
    EXPECT_EQ(Get32(out + 8), Bits(20.0f));
    EXPECT_EQ(Get32(out + 12), Bits(7.0f));
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  }
}

TEST(BodyProbes, UpwardAndDownwardAcceptance) {
  // a1 = (1, 10, 2, 1). Upward, reach 5: best 15; machine 0 (y 12, h 1) accepted: best 11;
  // machine 1 (y 11.5) not below 11; unit 0 (y 10.5, h 0.25) accepted: best 10.25; unit 1 (y 10)
  // not above a1.y. Downward, height 5: best 10; y 8 accepted, 9 not, 6 accepted: 6.
  const std::vector<Body> machines = {{0, 12, 0, 1, 1}, {0, 11.5f, 0, 1, 1}};
  const std::vector<Body> units_up = {{0, 10.5f, 0, 1, 0.25f}, {0, 10, 0, 1, 3}};
  const std::vector<Body> units_down = {{0, 6, 0, 1, 1}, {0, 10, 0, 1, 1}};
  struct Case {
    u32 probe;
    const std::vector<Body>* machines;
    const std::vector<Body>* units;
    std::vector<float> f20;  // best at each pair test
    float y;
    u32 first;
  };
  const std::vector<Body> down_machines = {{0, 8, 0, 1, 1}, {0, 9, 0, 1, 1}};
  const Case cases[] = {
      {kUpM, &machines, &units_up, {15, 11, 11, 10.25f}, 10.25f, MachineAt(0)},
      {game::kBodyGround, &machines, &units_up, {15, 11, 11, 10.25f}, 10.25f, MachineAt(0)},
      {kDownM, &down_machines, &units_down, {10, 8, 8, 6}, 6.0f, MachineAt(0)},
      {game::kBodyCeiling, &down_machines, &units_down, {10, 8, 8, 6}, 6.0f, MachineAt(0)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.probe);
    GuestTable table;
    UseTable(table, k.probe);
    PutBodies(*k.machines, *k.units);
    PutRecord(kPoint, {F32(0, 1), F32(4, 10), F32(8, 2), F32(12, 1)});
    Poison(kOut, 16);
    StandIns s;
    Pairs pairs;
    for (u32 b : {MachineAt(0), MachineAt(1), UnitAt(0), UnitAt(1)}) pairs.contacts[b] = {0, 0};
    s.Add(game::kPair, [&](Context& c) { pairs(c); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x7FFFFFFF, kPoint, kOut});
    SetFloatArg(ctx, 0, 5.0f);
    SetFloatArg(ctx, 1, 0.75f);
    CallGuest(ctx, k.probe, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kPair).size(), 4u);
    const auto& call = s.Calls(game::kPair)[0];
    EXPECT_EQ(call.Arg(0), Arg32(MachineAt(0) + 0x10));
    EXPECT_EQ(call.Arg(1), Arg32(0x70000010));
    EXPECT_EQ(call.fpr[0], Bits(1.0f));
    EXPECT_EQ(call.fpr[2], Bits(0.75f));
    EXPECT_EQ(call.fpr[3], Bits(5.0f));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pairs.f20[i], Bits(k.f20[i])) << i;
    EXPECT_EQ(Get32(kOut + 0), Bits(1.0f));
    EXPECT_EQ(Get32(kOut + 4), Bits(k.y));
    EXPECT_EQ(Get32(kOut + 8), Bits(2.0f));
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.first);
    EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
    EXPECT_EQ(Get32(0x70000058), Bits(0.75f));
    EXPECT_EQ(Get32(0x7000005C), Bits(5.0f));
  }
}

}  // namespace

// Tests of the effect object routines of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp) at their interface: the rotation spin step against
// fixture range words, the held-life kind's init and update, and the end routines, impact and
// hit object routines and the end with linked child with stand-ins for the object spawns and
// the end request.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kHeldInit = 0x0018B5D0;

constexpr u32 kRecordSize = 256;

u32 SignExtended(i32 v) { return static_cast<u32>(v); }

// ---- rotation spin step ----

// Range words per axis {U, S, L, T}, laid at 0x43f36c on. Distinct per axis so that a wrong
// axis's words show; every value and sum below is exact in single precision, so EE and IEEE
// rounding agree.
constexpr float kRanges[3][4] = {{180.0f, 360.0f, -180.0f, 360.0f}, {100.0f, 200.0f, -100.0f, 200.0f},
                                 {10.0f, 20.0f, -10.0f, 20.0f}};

void LayRanges() {
  for (u32 axis = 0; axis < 3; ++axis) {
    for (u32 k = 0; k < 4; ++k) PutF32(0x0043F36C + 16 * axis + 4 * k, kRanges[axis][k]);
  }
}

struct SpinCase {
  const char* what;
  float angle[3], rate[3], expected[3];
};

TEST(SpinStep, AdvancesEachAngleAndWrapsItIntoItsOwnRange) {
  const SpinCase cases[] = {
      {"inside, unchanged by a zero rate", {10.0f, -20.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, -20.0f, 3.0f}},
      {"plain advance", {10.0f, 20.0f, 1.0f}, {5.0f, -30.0f, 2.5f}, {15.0f, -10.0f, 3.5f}},
      {"landing exactly on U or L is kept", {170.0f, -90.0f, 5.0f}, {10.0f, -10.0f, 5.0f}, {180.0f, -100.0f, 10.0f}},
      {"a half above U and a half below L wrap once",
       {170.0f, -90.0f, 5.0f},
       {10.5f, -10.5f, 5.5f},
       {-179.5f, 99.5f, -9.5f}},
      {"a rate several steps above U", {0.0f, 0.0f, 0.0f}, {1000.0f, 450.0f, 75.0f}, {-80.0f, 50.0f, -5.0f}},
      {"an angle several steps below L", {-1000.0f, -450.0f, -75.0f}, {0.0f, 0.0f, 0.0f}, {80.0f, -50.0f, 5.0f}},
      {"only x wraps", {179.0f, 99.0f, 9.0f}, {2.0f, 0.5f, 0.5f}, {-179.0f, 99.5f, 9.5f}},
  };
  for (const SpinCase& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kSpinStep);
    table.Register();
    LayRanges();
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U8(4, 0xFB)});
    const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), F32(144, k.angle[0]), F32(148, k.angle[1]),
                                            F32(152, k.angle[2]), F32(240, k.rate[0]), F32(244, k.rate[1]),
                                            F32(248, k.rate[2])});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}, {0x0043F36C, 48}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    const GuestResult r = CallGuest(ctx, game::kSpinStep, Returns::kWordPair);
    for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(GetF32(e + 144 + 4 * axis), k.expected[axis]) << axis;
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, descriptor);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 144, 12}}), "");
  }
}

TEST(SpinStep, TheNoSpinBitLeavesEveryAngleAlone) {
  GuestTable table;
  AddGameRow(table, game::kSpinStep);
  table.Register();
  LayRanges();
  FixtureHeap heap;
  const u32 descriptor = heap.Record(160, {U8(4, 0x04)});
  const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), F32(144, 500.0f), F32(240, 10.0f), F32(248, -3.0f)});
  MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {e});
  const GuestResult r = CallGuest(ctx, game::kSpinStep, Returns::kWordPair);
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_EQ(r.v0, 4u);
  EXPECT_EQ(r.v1, descriptor);
}

// ---- held-life kind ----

TEST(HeldLifeKind, InitTakesTheDescriptorLifeAtLeastTwo) {
  struct Case {
    bool descriptor;
    u16 life, expected;
  };
  const Case cases[] = {{true, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 3, 3}, {true, 0xFFFF, 0xFFFF}, {false, 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, kHeldInit);
    table.Register();
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U16(8, k.life)});
    const u32 e = heap.Record(kRecordSize, {U16(8, 0x7777), U32(68, k.descriptor ? descriptor : 0)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, kHeldInit, Returns::kWord).Word(), 0x18B608);
    EXPECT_EQ(Get16(e + 8), k.expected);
    EXPECT_EQ(Get32(e + 48), 0x0018B608u);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 48, 4}}), "");
  }
}

TEST(HeldLifeKind, UpdatePutsTheCountBackToTwoOnlyWithTheHoldBit) {
  struct Case {
    u8 flags;
    u16 life, expected;
  };
  const Case cases[] = {{0x01, 1, 2}, {0xFF, 40, 2}, {0x00, 1, 1}, {0xFE, 40, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kHeldLifeUpdate);
    table.Register();
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U8(4, k.flags)});
    const u32 e = heap.Record(kRecordSize, {U16(8, k.life), U32(68, descriptor)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    const GuestResult r = CallGuest(ctx, game::kHeldLifeUpdate, Returns::kWordPair);
    EXPECT_EQ(r.v0, 2u);
    EXPECT_EQ(r.v1, descriptor);
    EXPECT_EQ(Get16(e + 8), k.expected);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}}), "");
  }
}

// ---- end routines ----

TEST(EndRoutines, ImpactCodesOneAndThreeTakeTheImpactRoutine) {
  struct Routine {
    u32 address, impact, other;
  };
  const Routine routines[] = {{game::kContactEvent, game::kImpactObjectA, game::kHitObject},
                              {game::kCarrierEvent, game::kImpactObjectB, game::kHitObject},
                              {game::kProjectileEvent, game::kEndChainImpact, game::kEndChainOther}};
  const u32 codes[] = {0, 1, 2, 3, 4, 255};
  for (const Routine& routine : routines) {
    for (u32 code : codes) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine.address << " code " << code);
      ResetRuntime();
      GuestTable table;
      AddGameRow(table, routine.address);
      table.Register();
      StandIns stand_ins;
      stand_ins.Add(routine.impact);
      stand_ins.Add(routine.other);
      FixtureHeap heap;
      const u32 e = heap.Record(kRecordSize);
      MemorySnapshot snapshot({{e, kRecordSize}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {e, code});
      CallGuest(ctx, routine.address);
      const u32 expected = code == 1 || code == 3 ? routine.impact : routine.other;
      ASSERT_TRUE(CallsAre(stand_ins, {expected}));
      const RecordedCall& call = stand_ins.Calls(expected)[0];
      EXPECT_EQ(call.Arg(0), e);
      EXPECT_EQ(call.Ra(), kReturnSentinel) << "passed on as a jump";
      EXPECT_EQ(call.Sp(), kTestSp);
      EXPECT_EQ(snapshot.Describe(), "");
    }
  }
}

// The 3D object spawn's arguments: a0-a3, t0-t3 and the stack word at sp + 0.
void ExpectSpawn(const RecordedCall& call, u32 id, u32 byte_a, u32 byte_b, u32 e) {
  EXPECT_EQ(call.Arg(0), static_cast<u64>(static_cast<i64>(static_cast<i32>(id))));
  EXPECT_EQ(call.Arg(1), static_cast<u64>(static_cast<i64>(static_cast<i32>(byte_a))));
  EXPECT_EQ(call.Arg(2), static_cast<u64>(static_cast<i64>(static_cast<i32>(byte_b))));
  EXPECT_EQ(call.Arg(3), 0u);
  EXPECT_EQ(call.Arg(4), e + 80);
  EXPECT_EQ(call.Arg(5), e + 144);
  EXPECT_EQ(call.Arg(6), 0u);
  EXPECT_EQ(call.Arg(7), 0u);
  EXPECT_EQ(call.Word(0), 0u);
}

TEST(EndRoutines, ImpactObjectRoutinesSpawnTheirIdAtTheImpactPointThenEnd) {
  struct Case {
    u32 routine, id_address;
    u16 id;
    u8 byte_a, byte_b;
  };
  const Case cases[] = {{game::kImpactObjectA, 0x003CC518, 0x0021, 0x05, 0x85},
                        {game::kImpactObjectB, 0x003CC51C, 0xFFF0, 0x80, 0x7F}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(0x1234));
    stand_ins.Add(game::kEndWithChild);
    // The other id word holds something else, so a swapped address shows.
    Put16(game::kImpactIdA, 0x0999);
    Put16(game::kImpactIdB, 0x0888);
    Put16(k.id_address, k.id);
    Poison(kTestSp - 0x400, 0x400);
    FixtureHeap heap;
    const u32 e = heap.Record(kRecordSize, {U8(44, k.byte_a), U8(45, k.byte_b), U8(41, 1)});
    MemorySnapshot snapshot({{e, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, 1});
    CallGuest(ctx, k.routine);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn, game::kEndWithChild}));
    const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
    ExpectSpawn(spawn, static_cast<u32>(static_cast<i16>(k.id)), static_cast<u32>(static_cast<i8>(k.byte_a)),
                static_cast<u32>(static_cast<i8>(k.byte_b)), e);
    EXPECT_EQ(spawn.Ra(), k.routine + 16);
    const RecordedCall& end = stand_ins.Calls(game::kEndWithChild)[0];
    EXPECT_EQ(end.Arg(0), e);
    EXPECT_EQ(end.Ra(), kReturnSentinel);
    EXPECT_EQ(end.Sp(), kTestSp);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

TEST(EndRoutines, HitObjectRoutineSpawnsTheHitObjectAndObjectElevenAsAsked) {
  struct Case {
    u32 hit_id;
    u8 contact_mode;
    bool hit, eleven;
    u32 id;
  };
  const Case cases[] = {{0, 0, false, false, 0},          {0x00000017, 2, true, false, 0x17},
                        {0x12340005, 3, true, true, 5},   {0x0001FFFF, 0, true, false, SignExtended(-1)},
                        {0x00050000, 0, true, false, 0},  {0, 1, false, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.hit_id << " mode " << int{k.contact_mode});
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kHitObject);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn);
    stand_ins.Add(game::kSpawnObject11);
    stand_ins.Add(game::kEndWithChild);
    Poison(kTestSp - 0x400, 0x400);
    FixtureHeap heap;
    const u32 e = heap.Record(kRecordSize, {U32(220, k.hit_id), U8(41, k.contact_mode), U8(44, 0x81), U8(45, 0x02)});
    MemorySnapshot snapshot({{e, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, 2});
    CallGuest(ctx, game::kHitObject);
    std::vector<u32> expected;
    if (k.hit) expected.push_back(game::kSpawn);
    if (k.eleven) expected.push_back(game::kSpawnObject11);
    expected.push_back(game::kEndWithChild);
    ASSERT_EQ(stand_ins.Order(), expected);
    if (k.hit) ExpectSpawn(stand_ins.Calls(game::kSpawn)[0], k.id, 0, 0, e);
    if (k.eleven) {
      const RecordedCall& eleven = stand_ins.Calls(game::kSpawnObject11)[0];
      EXPECT_EQ(eleven.Arg(0), e);
      EXPECT_EQ(eleven.Arg(1), 4u);
    }
    const RecordedCall& end = stand_ins.Calls(game::kEndWithChild)[0];
    EXPECT_EQ(end.Arg(0), e);
    EXPECT_EQ(end.Ra(), kReturnSentinel);
    EXPECT_EQ(end.Sp(), kTestSp);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

TEST(EndWithLinkedChild, EndsTheChildUnlinksItThenEndsTheRecord) {
  GuestTable table;
  AddGameRow(table, game::kEndWithChild);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kEffectEnd);
  FixtureHeap heap;
  const u32 child = heap.Record(kRecordSize, {U8(2, 0x00)});
  const u32 e = heap.Record(kRecordSize, {U8(2, 0x02), U16(10, 0x0033), U32(192, 0xAAAA5555), U32(208, child)});
  stand_ins.Capture(game::kEffectEnd, {StandIns::At(e + 192, 20)});
  MemorySnapshot snapshot({{e, kRecordSize}, {child, kRecordSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {e});
  CallGuest(ctx, game::kEndWithChild);
  const auto& calls = stand_ins.Calls(game::kEffectEnd);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Arg(0), child);
  EXPECT_EQ(calls[0].Arg(1), 0u);
  EXPECT_EQ(calls[0].Ra(), game::kEndWithChild + 16);
  EXPECT_EQ(calls[0].windows[0][16], static_cast<u8>(child)) << "the link is cut after the child's end";
  EXPECT_EQ(calls[1].Arg(0), e);
  EXPECT_EQ(calls[1].Arg(1), 0u);
  EXPECT_EQ(calls[1].Ra(), kReturnSentinel) << "passed on as a jump";
  EXPECT_EQ(calls[1].Sp(), kTestSp);
  EXPECT_EQ(calls[1].windows[0], std::vector<u8>(20, 0));
  EXPECT_EQ(snapshot.ChangesOutside({{e + 192, 4}, {e + 208, 4}}), "");
  EXPECT_EQ(Get32(e + 192), 0u);
  EXPECT_EQ(Get32(e + 208), 0u);
  EXPECT_EQ(Get16(e + 10), 0x0033u);

  // A second call finds no child and only ends the record.
  CallGuest(ctx, game::kEndWithChild);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].Arg(0), e);
}

TEST(EndWithLinkedChild, WithoutAChildNeitherLinkWordIsWritten) {
  GuestTable table;
  AddGameRow(table, game::kEndWithChild);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kEffectEnd);
  FixtureHeap heap;
  const u32 e = heap.Record(kRecordSize, {U32(192, 0xAAAA5555)});
  MemorySnapshot snapshot({{e, kRecordSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {e});
  CallGuest(ctx, game::kEndWithChild);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectEnd}));
  EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), e);
  EXPECT_EQ(snapshot.Describe(), "");
}

}  // namespace

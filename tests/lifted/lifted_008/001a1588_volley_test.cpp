// Tests of the effect pair and effect volley objects (generated/guest/lifted_008/001a1588.cpp).
// The effect spawner and the random angles are recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>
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

// Checks two kinds of object that spawn effects at their own position, through the arguments of
// the recorded calls and a full image of the object. The pair sets itself up in its init routine
// and spawns up to two effects in a separate update. The volley does everything from its init
// call: it picks a count, stores it, and draws fresh angles before each spawn.
constexpr u32 kPairInit = 0x001A3978, kVolleyInit = 0x001A3A30;
constexpr u32 kObject = 0x00333580 + 256 * 20, kDesc = 0x01D01400, kRecord = 0x01C70000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

TEST(EffectPair, InitAndUpdate) {
  struct Case {
    u16 first, second;
    std::vector<u16> types;
    u32 v0;
    // The return address tells which call site ran. With types {0, 0x12} the single call must
    // return to + 24, so a zero first type skips its own call and does not shift the second into
    // its place.
    std::vector<u32> ras;  // the update's effect calls return to + 16 (d+8's) and + 24 (d+10's)
  } cases[] = {{0x11, 0x12, {0x11, 0x12}, 0x01E00002, {16, 24}},
               {0, 0x12, {0x12}, 0x01E00001, {24}},
               {0x11, 0, {0x11}, 0, {16}},
               {0, 0, {}, 0, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first * 256 + k.second);
    Rows rows({kPairInit, game::kPairUpdate});
    StandIns stand_ins;
    // With two types the replies differ, and the update must return the second, 0x01E00002. With
    // one type the first reply is the row's own v0.
    stand_ins.Add(game::kEffectSpawn,
                  StandIns::Script({StandIns::Returns(Arg32(k.types.size() == 2 ? 0x01E00001 : k.v0)),
                                    StandIns::Returns(Arg32(0x01E00002))}));
    Poison(kObject, 256, 0x5A);
    Put32(kObject + 32, kDesc);
    Poison(kDesc, 256, 0);
    PutRecord(kDesc, {U16(8, k.first), U16(10, k.second)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kPairInit);
    Set32(want, 4, 2);
    Set32(want, 16, game::kPairUpdate);
    Set32(want, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    // A new context keeps the update from relying on registers left by init. The same image is
    // compared again afterwards, so the update must leave the life of 2 and its own routine
    // pointer alone.
    ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, game::kPairUpdate, Returns::kWord).v0, k.v0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    const auto& calls = stand_ins.Calls(game::kEffectSpawn);
    ASSERT_EQ(calls.size(), k.types.size());
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(game::kPairUpdate + o);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    for (size_t i = 0; i < calls.size(); ++i) {
      const std::vector<u64> args = {k.types[i], 0, 0, kObject + 128, 0, 0, 0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(calls[i].Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(calls[i].Word(0), 0u);
      EXPECT_EQ(calls[i].Word(2), 0u);
      EXPECT_EQ(calls[i].Sp(), kTestSp - 64);
    }
  }
}

TEST(EffectVolley, CountFromRecordOrDescriptor) {
  // A record at + 36 overrides the descriptor even when its count is smaller, as with 2 over 5.
  // The record's count is signed: -1 is stored as 0xFFFFFFFF but spawns nothing.
  struct Case {
    const char* name;
    u32 record;       // +36
    u32 record_count; // s32 at record + 64
    u16 desc_count;
    u32 effects;
  } cases[] = {
      {"descriptor count 3", 0, 0, 3, 3},
      {"record count 2 over descriptor 5", kRecord, 2, 5, 2},
      {"descriptor count 0", 0, 0, 0, 0},
      {"record count -1", kRecord, 0xFFFFFFFF, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kVolleyInit, game::kVolley});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn);
    stand_ins.Add(game::kRandomAngles);
    Poison(kObject, 256, 0x5A);
    PutRecord(kObject, {U32(32, kDesc), U32(36, k.record)});
    Poison(kDesc, 256, 0);
    PutRecord(kDesc, {U16(2, 0x77), U16(4, k.desc_count)});
    // Written in every row, but the object points here in just two of them. In the first row this
    // 0 must not displace the descriptor's 3.
    Put32(kRecord + 64, k.record_count);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kVolleyInit);
    Set32(want, 192, k.record != 0 ? k.record_count : k.desc_count);
    Set32(want, 16, 0);
    Set32(want, 4, 2);
    Set32(want, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    std::vector<u32> order;
    for (u32 i = 0; i < k.effects; ++i) {
      order.push_back(game::kRandomAngles);
      order.push_back(game::kEffectSpawn);
    }
    ASSERT_EQ(stand_ins.Order(), order);
    // The loop head must be reached once per effect, and not at all for counts 0 and -1.
    EXPECT_EQ(heads.Count(0x001A3AB8), k.effects);
    // Two nested frames, 32 bytes and then 96, lie below the test's stack pointer. The angle
    // buffer at + 16 is reused by every effect.
    const u32 sp = kTestSp - 32 - 96;
    for (u32 i = 0; i < k.effects; ++i) {
      EXPECT_EQ(stand_ins.Calls(game::kRandomAngles)[i].Arg(0), sp + 16);
      const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[i];
      const std::vector<u64> args = {0x77, kDesc + 32, 0, kObject + 128, sp + 16, 0, 0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Word(2), 0u);
    }
  }
}

}  // namespace

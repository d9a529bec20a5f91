// Tests of the mounted kind with four effect slots (generated/guest/lifted_008/001a5358.cpp): its
// start routine and its per-pass routine, the effect, random, matrix and vector routines being
// recording stand-ins.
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

constexpr u32 kMountRecord = 0x01C81000, kDescriptor = 0x01C90000;
// This address is both what the start routine installs at +16 and the base of the return addresses
// checked in the pass.
constexpr u32 kPass = 0x001A5560;
// The in-use halfword is 1 for kLive and 0 for kEnded. kNew is what a successful spawn returns, so
// in a slot it marks a refill made by this pass.
constexpr u32 kLive = 0x01C82000, kEnded = 0x01C82200, kNew = 0x01C82400;

// Replaces one word of the expected bytes, low byte first, as guest memory stores it.
void Put(std::vector<u8>& bytes, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
}

// This start spawns nothing; the four slots are filled later by the pass. With a mount it sets +4
// to 2, installs the pass and clears +20, and without one it only clears +4.
TEST(MountedObject, StartLivesOnlyOnAMountRecord) {
  for (u32 mount : {kMountRecord, 0u}) {
    SCOPED_TRACE(mount);
    GuestTable table;
    AddGameRow(table, 0x001A5530);
    table.Register();
    StandIns stand_ins;
    Poison(game::kSceneObjects, 256, 0xCD);
    // +16 and +20 get two different values that the routine does not write, so a cleared word, an
    // installed pass and an untouched word all look different.
    PutRecord(game::kSceneObjects, {U32(4, 1), U32(16, 0x11111111), U32(20, 0x22222222), U32(40, mount)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A5530);
    if (mount != 0) {
      Put(want, 4, 2);
      Put(want, 16, 0x001A5560);
      Put(want, 20, 0);
    } else {
      Put(want, 4, 0);  // the handler words are left alone
    }
    EXPECT_TRUE(stand_ins.Order().empty());
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

// Descriptor position (x, 2.0, 1.0), slot z step 0.5, extra z 0.25: slot j gets z = 1 + 0.5 j,
// plus 0.25 for a negative x (all exact). Random offsets: (r % (n * 16384)) >> 14, by hand:
// n = 3, r = 0x7FFFFFFF: 32767 >> 14 = 1; n = 3, r = 40000: 2.
TEST(MountedObject, PassRefillsSlotsInTheirQuarterAndFollowsTheReleaseState) {
  struct Case {
    const char* name;
    u16 state;
    // The counter is advanced first and runs from 0 to 31, eight passes for each slot: 7 becomes 8
    // and picks slot 1, 23 becomes 24 and picks slot 3, and 31 wraps to 0 and picks slot 0.
    i32 counter;                 // +220 before the pass
    // In state 0 an ended effect is cleared from its slot in whichever quarter the pass is, but
    // only the slot of the current quarter is refilled. At counter 17 slots 1 and 3 therefore stay
    // empty. In state 2 ended effects are left in place.
    std::vector<u32> slots;      // +192..+204 before
    u16 count;                   // descriptor +4
    u32 random;                  // what the generator returns
    // The case with -0.0 checks that x is compared as a number: it is not below zero, so slot 3
    // gets 1 + 0.5 * 3 = 2.5. A test of the sign bit would add the extra 0.25.
    float x;                     // descriptor +144
    u32 spawned;                 // what the effect spawn returns
    i32 refilled;                // slot spawned for, -1 none
    u32 type, z;                 // its type and z
    std::vector<u32> after;      // +192..+204 after
    // A requested release keeps the object for this pass and moves the state from 1 to 2. In state
    // 3 the pass writes no 2 to +4, so the 1 remains.
    bool keep;                   // +4 = 2 written
    u16 state_after;
  } cases[] = {
      // clang-format off
      {"fresh record: slot 0", 0, 0, {0, 0, 0, 0}, 0, 0, 3.0f, kNew, 0, 7, 0x3F800000, {kNew, 0, 0, 0}, true, 0},
      {"counter 8: slot 1, ended slot 0 emptied", 0, 7, {kEnded, 0, kLive, 0}, 0, 0, -3.0f, kNew, 1, 7,
       std::bit_cast<u32>(1.75f), {0, kNew, kLive, 0}, true, 0},
      {"counter 24: slot 3, random offset 1", 0, 23, {kLive, kLive, kLive, 0}, 3, 0x7FFFFFFF, -0.0f, kNew, 3, 8,
       std::bit_cast<u32>(2.5f), {kLive, kLive, kLive, kNew}, true, 0},
      {"counter wraps to 0: slot 0, offset 2, pool full", 0, 31, {0, 0, 0, 0}, 3, 40000, -1.0f, 0, 0, 9,
       std::bit_cast<u32>(1.25f), {0, 0, 0, 0}, true, 0},
      {"counter 17: slot 2 live, nothing to do", 0, 16, {kLive, 0, kLive, 0}, 0, 0, 3.0f, 0, -1, 0, 0,
       {kLive, 0, kLive, 0}, true, 0},
      {"release requested", 1, 0, {0, 0, 0, 0}, 0, 0, 3.0f, 0, -1, 0, 0, {0, 0, 0, 0}, true, 2},
      {"releasing, slot 2 live", 2, 0, {kEnded, 0, kLive, 0}, 0, 0, 3.0f, 0, -1, 0, 0, {kEnded, 0, kLive, 0},
       true, 2},
      {"releasing, only slot 3 live", 2, 0, {kEnded, 0, 0, kLive}, 0, 0, 3.0f, 0, -1, 0, 0,
       {kEnded, 0, 0, kLive}, false, 2},
      {"state 3", 3, 0, {0, 0, 0, 0}, 0, 0, 3.0f, 0, -1, 0, 0, {0, 0, 0, 0}, false, 3},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kPass);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate, game::kEffectOwner})
      stand_ins.Add(a);
    stand_ins.Add(game::kRandom, StandIns::Returns(k.random));
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(k.spawned));
    // The fourth argument points to a position in the pass's own frame, so its 16 bytes are copied
    // when the spawn is called.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kA3, 16)});
    Put16(kLive, 1);
    Put16(kEnded, 0);
    PutF32(0x0043F934, 1.0f);
    PutF32(0x0043F938, 4.0f);
    // These two floats are the z step from slot to slot and the extra z for a negative x.
    PutF32(0x0043F93C, 0.5f);
    PutF32(0x0043F940, 0.25f);
    Poison(kDescriptor, 160, 0xEE);
    // The halfword at +2 is the base type and the one at +4 the number of variants. The offset
    // drawn is added to the type: 7 + 1 = 8 and 7 + 2 = 9 in the two cases with three variants.
    PutRecord(kDescriptor, {U16(2, 7), U16(4, k.count), F32(144, k.x), F32(148, 2.0f), F32(152, 1.0f)});
    Poison(game::kSceneObjects, 256, 0xCD);
    // The mount word is 0, so the pass takes the branch that builds the matrix from the object's
    // angles. That happens in every state, before the slots are looked at.
    PutRecord(game::kSceneObjects, {U32(4, 1), U16(28, k.state), U32(32, kDescriptor), U32(40, 0), F32(144, 0.0f),
                        F32(148, 0.0f), F32(152, 6.5f), U32(192, k.slots[0]), U32(196, k.slots[1]),
                        U32(200, k.slots[2]), U32(204, k.slots[3]), U32(220, static_cast<u32>(k.counter))});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kPass);
    std::vector<u32> order = {game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate};
    // The built matrix's calls follow the mount's three in the pass's text (+ 40 to + 72); the
    // refill's draw, spawn and link come after them (+ 80, + 88, + 96).
    std::vector<u32> ras = {kPass + 40, kPass + 48, kPass + 56, kPass + 64, kPass + 72};
    EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], std::bit_cast<u32>(2.5f));  // this kind's E = 1, D = 4
    if (k.refilled >= 0) {
      // With a variant count of 0 the generator is not called at all, which also avoids a
      // remainder by 0. The effect then has the base type.
      if (k.count != 0) order.push_back(game::kRandom);
      if (k.count != 0) ras.push_back(kPass + 80);
      order.push_back(game::kEffectSpawn);
      ras.push_back(kPass + 88);
      if (k.spawned != 0) order.push_back(game::kEffectOwner);
      if (k.spawned != 0) ras.push_back(kPass + 96);
      const RecordedCall& s = stand_ins.Calls(game::kEffectSpawn)[0];
      const u32 v = s.Sp() + 16;
      // Two positions go into the spawn: the fourth argument is the copy with the adjusted z, the
      // seventh is the descriptor's own vector at +144.
      const std::vector<u64> args = {k.type, 0, 0, v, 0, 0, kDescriptor + 144, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(s.Word(0), 0u);
      EXPECT_EQ(s.Word(2), 0u);
      std::vector<u8> pos(16);
      // Only z differs from the descriptor: x is passed on with its bits unchanged, including the
      // sign of -0.0, y is 2.0 and the fourth component is 1.0.
      const u32 words[4] = {std::bit_cast<u32>(k.x), 0x40000000, k.z, 0x3F800000};
      for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) pos[4 * i + b] = static_cast<u8>(words[i] >> (8 * b));
      }
      EXPECT_EQ(s.windows[0], pos);
      // When the pool is full the slot keeps its 0 and nothing is tied, but the object lives on,
      // so a later pass in the same quarter can try again.
      if (k.spawned != 0) {
        EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(0), k.spawned);
        EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(1), game::kSceneObjects + 48);
      }
    }
    EXPECT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    // The counter moves on in every state, released or not, so its write is expected in all cases.
    Put(want, 220, static_cast<u32>((k.counter + 1) % 32));
    for (u32 j = 0; j < 4; ++j) Put(want, 192 + 4 * j, k.after[j]);
    if (k.keep) Put(want, 4, 2);
    // One byte is enough for the state because its values here are below 256 and the high byte of
    // the halfword was set up as 0.
    want[28] = static_cast<u8>(k.state_after);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

}  // namespace

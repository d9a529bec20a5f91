// Tests of the held-volley (kind C) slot routines of the second group (generated/guest/
// lifted_003/001468c8.cpp): the two shot routines, the id-87 side objects, the end-of-sequence
// kick, the put-away, the takeover mask, taking up and giving back the machine's parts, and the
// easing to rest. Expected values worked out by hand from the game's steps.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <utility>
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

constexpr u32 kMachine = 0x01C80000;
constexpr u32 kS = kMachine + 6624, kP = kMachine + 2224;

// Clears the machine area and links slot and parameters as a base for a case, then stores the id
// that the shot and side object routines branch on. Fields put before this call would be lost.
void LaySlot(u32 id) {
  Poison(kMachine, 0x2200, 0);
  Put8(kMachine + 2864, 1);
  Put32(kS, kP);
  Put32(kP, id);
}

TEST(KindCShots, AtTheMountWithTheAimPoint) {
  GuestTable table;
  AddGameRow(table, game::kCShot);
  table.Register();
  StandIns s;
  // Writes a recognisable first coordinate into the caller's buffer: 2.5f is 0x40200000, hence the
  // bytes 0, 0, 0x20, 0x40 expected at the end.
  s.Add(game::kAimPoint, [](Context& ctx) { PutF32(static_cast<u32>(ctx.gpr[lifted::kA0]), 2.5f); });
  // The sixth argument points to a buffer the shot routine fills for the call, so its first four
  // bytes are copied at the moment of the call and not looked up afterwards.
  s.Capture(game::kSpawnAtMount, {StandIns::AtRegister(lifted::kT1, 4)});
  s.Add(game::kSpawnAtMount, StandIns::Returns(0x01D00000));
  LaySlot(1);
  // The object id is a halfword and 255 must arrive unchanged, whereas the machine's first byte,
  // 0x81, is loaded signed and arrives as 0xFFFFFF81.
  Put16(kP + 20, 255);
  Put8(kMachine, 0x81);
  EXPECT_EQ(static_cast<u32>(Call(game::kCShot, {kMachine, kS, 3}, Returns::kWord).Word()), 0x01D00000u);
  const RecordedCall& sp = s.Calls(game::kSpawnAtMount)[0];
  EXPECT_EQ(sp.Arg(0), 255u);
  EXPECT_EQ(sp.Arg(1), 2u);
  EXPECT_EQ(sp.Arg(2), Arg32(0xFFFFFF81u));
  EXPECT_EQ(sp.Arg(3), kP + 44);
  // Mount 3 begins at 112 + 3 x 80 = 352 in the slot. Unlike the lock-on shot, this one passes no
  // target and gives the aim point instead.
  EXPECT_EQ(sp.Arg(4), kS + 112 + 240);
  EXPECT_EQ(sp.Arg(5), s.Calls(game::kAimPoint)[0].Arg(0));
  EXPECT_EQ(sp.Arg(6), 0u);
  EXPECT_EQ(sp.windows[0], (std::vector<u8>{0, 0, 0x20, 0x40}));
}

TEST(KindCShots, Id87FromTheMidpointTowardTheAimPoint) {
  GuestTable table;
  AddGameRow(table, game::kShot87);
  // The real vector subtraction is registered, so the differences checked below are computed by
  // guest code and not scripted.
  AddGameRow(table, game::kVectorSub);
  table.Register();
  // A count of 0 at kP + 24 makes the shot release the side objects; with 3 they are kept.
  // Everything else expected is the same in both runs.
  for (u16 count : {3, 0}) {
    StandIns s;
    s.Add(game::kReleaseSides);
    // Mount 0 at (2, 0, 4, 1), mount 1 at (4, 2, 8, 1): midpoint (3, 1, 6, 1).
    s.Add(game::kMountPos, [](Context& ctx) {
      const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]);
      const bool second = ctx.gpr[lifted::kA2] == 1;
      const float v[4] = {second ? 4.0f : 2.0f, second ? 2.0f : 0.0f, second ? 8.0f : 4.0f, 1.0f};
      for (u32 i = 0; i < 4; ++i) PutF32(out + 4 * i, v[i]);
    });
    // Aim point (6, 5, 10, 1): V = (3, 4, 4); h^2 = 25.
    s.Add(game::kAimPoint, [](Context& ctx) {
      const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]);
      const float v[4] = {6.0f, 5.0f, 10.0f, 1.0f};
      for (u32 i = 0; i < 4; ++i) PutF32(out + 4 * i, v[i]);
    });
    s.Add(game::kSqrt, StandIns::ReturnsFloat(5.0f));
    // The answers are given in call order. The elevation is asked first, from height 4 over
    // distance 5, then the heading from x 3 and z 4, so swapping the two calls would swap the
    // angles in the record.
    s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.675f), StandIns::ReturnsFloat(0.6435f)}));
    std::vector<u8> record;
    u32 ninth = 0;
    // The ninth argument lies at the top of the guest stack and the record is a caller's buffer,
    // so both are read while the call is in progress.
    s.Add(game::kSpawn, [&](Context& ctx) {
      ninth = Get32(static_cast<u32>(ctx.gpr[lifted::kSp]));
      record = GetBytes(static_cast<u32>(ctx.gpr[lifted::kT0]), 64);
      ctx.gpr[lifted::kV0] = 0x01D00000;
    });
    LaySlot(87);
    Put16(kP + 24, count);
    Put16(kP + 20, 9);
    EXPECT_EQ(static_cast<u32>(Call(game::kShot87, {kMachine, kS, 4}, Returns::kWord).Word()), 0x01D00000u);
    EXPECT_EQ(s.Calls(game::kReleaseSides).size(), count ? 0u : 1u);
    EXPECT_EQ(s.Calls(game::kMountPos)[0].Arg(2), 0u);
    EXPECT_EQ(s.Calls(game::kMountPos)[1].Arg(2), 1u);
    // The horizontal distance leaves out y: 3 x 3 + 4 x 4 = 25, whose root is the 5 used for the
    // elevation.
    EXPECT_EQ(s.Calls(game::kSqrt)[0].fpr[0], Bits(25.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(5.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(4.0f));
    const RecordedCall& sp = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(sp.Arg(0), 9u);
    EXPECT_EQ(sp.Arg(3), kP + 44);
    // One 64-byte record serves several arguments: the position at its start, also passed as the
    // ninth, and the angles 16 bytes further on.
    EXPECT_EQ(sp.Arg(5), sp.Arg(4) + 16);
    EXPECT_EQ(sp.Arg(6), 0u);
    EXPECT_EQ(sp.Arg(7), 0u);
    EXPECT_EQ(ninth, sp.Arg(4));
    // Rebuilds a little-endian float from the copied bytes by offset, so that record fields can be
    // compared as numbers.
    auto f = [&](u32 at) {
      return std::bit_cast<float>(
          static_cast<u32>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 | record[at + 3] << 24));
    };
    EXPECT_EQ(f(0), 3.0f);
    EXPECT_EQ(f(4), 1.0f);
    EXPECT_EQ(f(8), 6.0f);
    EXPECT_EQ(f(12), 1.0f);
    EXPECT_EQ(f(16), 0.675f);
    EXPECT_EQ(f(20), 0.6435f);
    EXPECT_EQ(f(24), 0.0f);
    // The last two quadwords of the record are constant: four floats of 1, then four of 128.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(f(32 + 4 * i), 1.0f);
      EXPECT_EQ(f(48 + 4 * i), 128.0f);
    }
  }
}

TEST(KindCShots, SideObjectsMadeWhereMissingAndReleased) {
  GuestTable table;
  AddGameRow(table, game::kCSideObjects);
  AddGameRow(table, game::kReleaseSides);
  table.Register();
  // first and second are the object pointers already at kS + 104 and kS + 108. An object is made
  // only where its word is 0, and only for id 87 with a non-zero count; the other two cases spawn
  // nothing.
  struct Case {
    const char* name;
    u32 id;
    u16 count;
    u32 first, second;
    std::vector<u32> made;  // object ids spawned
  } cases[] = {{"both missing", 87, 1, 0, 0, {105, 106}}, {"one present", 87, 1, 0x01D00000, 0, {106}},
               {"no count", 87, 0, 0, 0, {}}, {"other id", 86, 1, 0, 0, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kSpawnAtMount, StandIns::Returns(0x01D10000));
    LaySlot(k.id);
    Put16(kP + 24, k.count);
    Put32(kS + 104, k.first);
    Put32(kS + 108, k.second);
    Call(game::kCSideObjects, {kMachine, kS});
    ASSERT_EQ(s.Calls(game::kSpawnAtMount).size(), k.made.size());
    for (u32 n = 0; n < k.made.size(); ++n) {
      const RecordedCall& sp = s.Calls(game::kSpawnAtMount)[n];
      EXPECT_EQ(sp.Arg(0), k.made[n]);
      EXPECT_EQ(sp.Arg(3), 0u);
      // Object 105 belongs to mount 0 and 106 to mount 1, so their mount records start at slot
      // offsets 112 and 192.
      EXPECT_EQ(sp.Arg(4), kS + 112 + 80 * (k.made[n] - 105));
      EXPECT_EQ(sp.Arg(5), 0u);
    }
    // A pointer that was present must survive, as overwriting it would lose the object it refers
    // to; an empty one takes the spawned address.
    EXPECT_EQ(Get32(kS + 104), k.first ? k.first : (k.made.empty() ? 0u : 0x01D10000u));
  }
  for (u32 id : {87u, 86u}) {
    StandIns s;
    s.Add(game::kRelease);
    LaySlot(id);
    // Only the second object is present, so a single release shows that an empty word is skipped.
    // The pointer is cleared afterwards, which keeps a later call from releasing it twice; for id
    // 86 it is left alone.
    Put32(kS + 108, 0x01D20000);
    Call(game::kReleaseSides, {kMachine, kS});
    ASSERT_EQ(s.Calls(game::kRelease).size(), id == 87 ? 1u : 0u);
    EXPECT_EQ(Get32(kS + 108), id == 87 ? 0u : 0x01D20000u);
    if (id == 87) {
      EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0x01D20000u);
    }
  }
}

TEST(KindCShots, EndOfSequenceKicksPartThree) {
  GuestTable table;
  AddGameRow(table, game::kVolleySequenceEnd);
  table.Register();
  PutF32(0x43DBEC, 0.5f);
  // The length is two thirds of the countdown, rounded down: 255 gives 170, 6 gives 4 and 1 gives
  // 0. Strength 16 gives -11.25, or 0.703125 per unit; at that rate 43 would come to about -30.23,
  // but -30 is expected. With the byte at machine offset 1953 set, the angle is -15 instead.
  struct Case {
    i32 strength;
    u8 fixed;
    u16 hold;
    float want_angle;
    u16 want_length;
  } cases[] = {{43, 0, 255, -30.0f, 170}, {16, 0, 1, -11.25f, 0}, {16, 1, 6, -15.0f, 4}};
  for (const Case& k : cases) {
    LaySlot(1);
    Put32(kP + 40, static_cast<u32>(k.strength));
    Put8(kMachine + 1953, k.fixed);
    Put16(kS + 18, k.hold);
    // Filled so that the six bytes at +6 to +11, which the routine has to leave alone, can be
    // recognised below.
    Poison(kMachine + 5520, 32, 0xEE);
    Call(game::kVolleySequenceEnd, {kMachine, kS});
    const u32 kick = kMachine + 5520;
    EXPECT_EQ(Get16(kick + 0), 0);
    EXPECT_EQ(Get16(kick + 2), 0);
    EXPECT_EQ(Get16(kick + 4), k.want_length);
    EXPECT_EQ(GetF32(kick + 12), 1.0f);
    EXPECT_EQ(GetF32(kick + 16), k.want_angle);
    EXPECT_EQ(GetBytes(kick + 6, 6), std::vector<u8>(6, 0xEE));
  }
}

TEST(KindCShots, PutAwayGivesPartsBackOnlyWhileAnotherMotionPlays) {
  GuestTable table;
  AddGameRow(table, game::kCPutAway);
  table.Register();
  constexpr u32 kFirst = 0x01D00000, kSecond = 0x01D01000, kP1 = 0x01D10000, kP2 = 0x01D20000;
  // motion is the number playing on the first model, put_away the byte naming the motion to start.
  // The parts are given back only when the playing number is non-zero and differs from the
  // put-away motion; the last two calls are made in every case.
  struct Case {
    const char* name;
    u8 motion, put_away;
    u32 second;
    u16 action;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"playing another", 3, 0xFB, kSecond, 14,
       {game::kTakeoverMask, game::kGiveBack, game::kEndHold, game::kMotionStart1482E0, game::kEnterState,
        game::kSetState14A720, game::kReleaseSides}},
      {"not in state 14", 3, 0xFB, 0, 2,
       {game::kTakeoverMask, game::kGiveBack, game::kEndHold, game::kMotionStart1482E0, game::kSetState14A720,
        game::kReleaseSides}},
      {"playing the put-away motion", 5, 5, kSecond, 14, {game::kSetState14A720, game::kReleaseSides}},
      // the byte 251 against the sign-extended -5: different
      {"byte 0xFB against motion -5", 0xFB, 0xFB, kSecond, 14,
       {game::kTakeoverMask, game::kGiveBack, game::kEndHold, game::kMotionStart1482E0, game::kEnterState,
        game::kSetState14A720, game::kReleaseSides}},
      {"no motion", 0, 0xFB, kSecond, 14, {game::kSetState14A720, game::kReleaseSides}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // The mask 12 has to reach the give-back call unchanged, which ties the two routines together.
    s.Add(game::kTakeoverMask, StandIns::Returns(12));
    s.Add(game::kGiveBack);
    s.Add(game::kEndHold);
    s.Add(game::kMotionStart1482E0);
    s.Add(game::kEnterState);
    s.Add(game::kSetState14A720);
    s.Add(game::kReleaseSides);
    LaySlot(1);
    Put8(kP + 15, k.put_away);
    Put32(kS + 4, kFirst);
    Put32(kS + 8, k.second);
    Put8(kFirst + 264, k.motion);
    Put32(kFirst + 160, kP1);
    Put32(kSecond + 160, kP2);
    Put8(kP1 + 184, 1);
    Put8(kP2 + 184, 1);
    Put16(kMachine + 12, k.action);
    EXPECT_EQ(Call(game::kCPutAway, {kMachine, kS}, Returns::kWord).Word(), 1);
    ASSERT_EQ(s.Order(), k.calls);
    // The short cases list exactly two calls, so a longer list means that the parts were given
    // back and both models' flags should be cleared.
    const bool back = k.calls.size() > 2;
    EXPECT_EQ(Get8(kP1 + 184), back ? 0 : 1);
    // Without a second model its parts must not be touched, although they lie ready in memory
    // here.
    EXPECT_EQ(Get8(kP2 + 184), back && k.second ? 0 : 1);
    if (back) {
      EXPECT_EQ(s.Calls(game::kGiveBack)[0].Arg(1), 12u);
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(1), Arg32(static_cast<u32>(static_cast<i8>(k.put_away))));
    }
    if (!s.Calls(game::kEnterState).empty()) {
      // Action 14 is left for state 15; in the case with action 2 this call is absent.
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 15u);
    }
    EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), 0x00149680u);
  }
}

TEST(KindCShots, TakeoverMaskByModeAndFlags) {
  GuestTable table;
  AddGameRow(table, game::kTakeoverMask);
  table.Register();
  constexpr u32 kRec = 0x01D00000;
  // Mode 1 yields 8, mode 2 yields 4 and mode 4 both, 12. A non-zero word at machine offset 1948
  // takes the 4 away, so mode 2 drops to 0 and mode 5 yields 8. Without flag 0x40000, or with the
  // cancel byte set, the mask is 0 whatever the mode.
  struct Case {
    u32 flags;
    u8 mode;
    u32 w1948;
    u8 cancel;
    i32 want;
  } cases[] = {{0x40000, 1, 0, 0, 8}, {0x40000, 1, 5, 0, 8}, {0x40000, 2, 0, 0, 4}, {0x40000, 2, 5, 0, 0},
               {0x40000, 4, 0, 0, 12}, {0x40000, 5, 5, 0, 8}, {0x40000, 3, 0, 0, 0}, {0x40000, 6, 0, 0, 0},
               {0, 1, 0, 0, 0}, {0x40000, 4, 0, 1, 0}};
  for (const Case& k : cases) {
    LaySlot(1);
    Put32(kP + 16, k.flags);
    Put8(kP + 6, k.mode);
    Put32(kMachine + 1948, k.w1948);
    // The cancel byte is reached through this pointer, so the record address must be laid before
    // the routine runs.
    Put32(kMachine + 1904, kRec);
    Put8(kRec + 136, k.cancel);
    EXPECT_EQ(Call(game::kTakeoverMask, {kMachine, kS}, Returns::kWord).Word(), k.want) << static_cast<int>(k.mode);
  }
}

TEST(KindCShots, TakeUpAndGiveBackTheMachinesParts) {
  GuestTable table;
  AddGameRow(table, game::kTakeUp);
  AddGameRow(table, game::kGiveBack);
  table.Register();
  constexpr u32 kModel = 0x01D00000, kParts = 0x01D10000;
  // Mask 12 takes both groups and 4 only one; the running part action is ended only when bit 8 is
  // included.
  for (u64 mask : {12ull, 4ull}) {
    StandIns s;
    s.Add(game::kTakeoverMask, StandIns::Returns(mask));
    s.Add(game::kEndPartAction);
    s.Add(game::kPartMask);
    s.Add(game::kHoldParts);
    s.Add(game::kSetRoutine);
    LaySlot(1);
    Put32(kMachine + 3140, kModel);
    Put32(kMachine + 3144, kParts);
    Put16(kModel + 4, 4);
    // A part is taken when its own mask shares a bit with the takeover mask. For 12 those are
    // parts 0 (8) and 2 (4); for 4 only part 2. The masks 1 and 3 share no bit, so parts 1 and 3
    // stay with the machine.
    const u8 masks[4] = {0x8, 0x1, 0x4, 0x3};
    for (u32 j = 0; j < 4; ++j) {
      Put8(kParts + 256 * j + 186, masks[j]);
      Put8(kParts + 256 * j + 184, 1);
    }
    Call(game::kTakeUp, {kMachine, kS});
    EXPECT_EQ(s.Calls(game::kEndPartAction).size(), mask & 8 ? 1u : 0u);
    std::vector<u32> parts;
    for (const RecordedCall& call : s.Calls(game::kPartMask)) {
      parts.push_back(static_cast<u32>(call.Arg(1)));
      EXPECT_EQ(call.Arg(0), kModel);
      // 64 is the mask put on a part while the slot has it, and the mark by which give-back finds
      // it again.
      EXPECT_EQ(call.Arg(2), 64u);
    }
    EXPECT_EQ(parts, mask == 12 ? (std::vector<u32>{0, 2}) : (std::vector<u32>{2}));
    EXPECT_EQ(Get8(kParts + 184), mask == 12 ? 0 : 1);
    EXPECT_EQ(Get8(kParts + 512 + 184), 0);
    EXPECT_EQ(Get8(kParts + 256 + 184), 1);
    EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(1), 2u);
    EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(2), 30u);
    // The same record that the end of the hold empties, so take-up and put-away stay paired.
    EXPECT_EQ(s.Calls(game::kSetRoutine)[0].Arg(0), kMachine + 3472);
    EXPECT_EQ(s.Calls(game::kSetRoutine)[0].Arg(1), 0x0014A940u);
    EXPECT_EQ(s.Calls(game::kSetRoutine)[0].Arg(2), kS);
  }
  // The slot is not laid again, so give-back still finds the parts through the pointer left by the
  // loop above. A mask of 0 must return nothing even though marked parts are there.
  for (u32 k : {4u, 0u}) {
    StandIns s;
    s.Add(game::kPartMask);
    // Parts are 256 bytes apart with the mask at +186. Only 14, 19 and 20 carry the mark 64; the
    // others hold 9 and must be passed over.
    for (u32 part = 13; part <= 20; ++part)
      Put8(kParts + 256 * part + 186, part == 14 || part == 19 || part == 20 ? 64 : 9);
    Call(game::kGiveBack, {kMachine, k});
    std::vector<std::pair<u32, u32>> given;
    for (const RecordedCall& call : s.Calls(game::kPartMask))
      given.push_back({static_cast<u32>(call.Arg(1)), static_cast<u32>(call.Arg(2))});
    using Given = std::vector<std::pair<u32, u32>>;
    // Parts return with fixed masks and not remembered ones: 9 for part 14, 5 for parts 19 and 20.
    const Given want = k ? Given{{14, 9}, {19, 5}, {20, 5}} : Given{};
    EXPECT_EQ(given, want);
  }
}

TEST(KindCShots, EaseToRestAndTheBackgroundWrapper) {
  GuestTable table;
  AddGameRow(table, game::kEaseModels);
  AddGameRow(table, game::kBackground);
  table.Register();
  constexpr u32 kFirst = 0x01D00000, kSecond = 0x01D01000, kP1 = 0x01D10000, kP2 = 0x01D20000;
  // The wrapper is run with two models and the easing routine with one, which covers both the rest
  // flag and the missing second model.
  for (auto [fn, rest, second] :
       {std::tuple<u32, u32, u32>{game::kBackground, 0, kSecond}, {game::kEaseModels, 1, 0}}) {
    StandIns s;
    s.Add(game::kEase);
    s.Add(game::kWalk);
    LaySlot(1);
    PutF32(kMachine + 2180, -0.5f);
    Put32(kS + 4, kFirst);
    Put32(kS + 8, second);
    Put32(kFirst + 160, kP1);
    Put32(kSecond + 160, kP2);
    if (fn == game::kBackground) {
      // The stray third argument 7 must not get through: the wrapper has to ask for no rest by
      // itself, which the target of -0.5 below proves.
      Call(fn, {kMachine, kS, 7});
    } else {
      Call(fn, {kMachine, kS, rest});
    }
    const u32 models = second ? 2 : 1;
    ASSERT_EQ(s.Calls(game::kEase).size(), 3 * models);
    for (u32 m = 0; m < models; ++m) {
      const u32 q = m == 0 ? kP1 : kP2;
      EXPECT_EQ(Get8(q + 184), 1);
      EXPECT_EQ(s.Calls(game::kEase)[3 * m].Arg(0), q + 144);
      // Not at rest, the first angle is eased toward the machine's float at offset 2180; at rest
      // its target is 0.
      EXPECT_EQ(s.Calls(game::kEase)[3 * m].fpr[0], fn == game::kBackground ? Bits(-0.5f) : 0u);
      EXPECT_EQ(s.Calls(game::kEase)[3 * m + 2].Arg(0), q + 152);
      EXPECT_EQ(s.Calls(game::kEase)[3 * m + 1].fpr[1], Bits(10.0f));
      EXPECT_EQ(s.Calls(game::kWalk)[m].Arg(0), q);
      EXPECT_EQ(s.Calls(game::kWalk)[m].Arg(1), (m == 0 ? kFirst : kSecond) + 64);
    }
  }
}

}  // namespace

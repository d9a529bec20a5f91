// Tests of the commanded walker (generated/guest/lifted_019/00270df0.cpp): the decoder's passes
// and priorities, the mover's motion start, turn rate, yaw loops, pushes, speed limit, choice of
// mover with the charges the mover makes, the cooldown and the fire requests, and the idle count.
// The game's own vector routines run (scale, add, copy, subtract); the rest is stood in for.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// Entry addresses of the three guest routines under test. Expected return addresses below are
// written as kMover plus an offset, so each one names a single call site inside the mover, while
// loop heads are given as absolute guest addresses.
constexpr u32 kDecoder = 0x00273168, kMover = 0x002732B0, kIdle = 0x00273780;

// Each case runs the decoder once on a fresh record. The flag word decides a turn, a side and a
// forward value, each 0 or plus or minus 1.0, and an action code. The cases set competing flags
// together to fix which one wins, and check that the flag word is used up.
TEST(CommandedWalker, DecoderPassesAndPriorities) {
  GuestTable table;
  AddGameRow(table, kDecoder);
  table.Register();
  // 0.25 is a value the decoder never stores, so a field that still holds it was skipped, while a
  // field that reads 0 was cleared on purpose.
  const u32 keep = Bits(0.25f);  // the inputs' values before the call
  struct Case {
    const char* name;
    u32 flags;
    u8 byte12;
    u8 code;
    u32 forward, side, turn;
    u8 request;  // +10 after (9 = left as it was)
  } cases[] = {
      {"none", 0, 0, 0, 0, 0, 0, 9},
      {"turn both: -1 wins", 0x60, 0, 1, 0, 0, Bits(-1), 9},
      {"turn +1 over side 8", 0x40040, 0, 1, 0, Bits(1), Bits(1), 9},
      {"0x8 keeps the side", 0x8, 0, 4, 0, keep, 0, 9},
      {"0x10 keeps the side", 0x10 | 0x10000, 0, 5, Bits(1), keep, 0, 9},
      {"byte 12 bit 0x80", 0, 0x80, 8, 0, Bits(1), 0, 9},
      {"side -1 over forward", 0x80000 | 0x20000, 0, 9, Bits(-1), Bits(-1), 0, 9},
      {"0x2 over 0x10000", 0x10002, 0, 2, 0, 0, 0, 9},
      {"0x4", 0x4, 0, 3, 0, 0, 0, 9},
      {"forward -1", 0x20000, 0, 7, Bits(-1), 0, 0, 9},
      {"fire 1 over 2", 0xC00, 0, 0, 0, 0, 0, 1},
      {"fire 2", 0x800, 0, 0, 0, 0, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FixtureHeap heap;
    // The starting bytes all differ from what is expected later: code 6 must move into the
    // previous-code byte, which starts as 2, and request 9 is a number neither fire flag writes,
    // so a 9 afterwards proves the byte was left alone.
    const u32 record = heap.Record(384, {U8(8, 6), U8(9, 2), U8(10, 9), U8(12, k.byte12), U32(48, keep), U32(56, keep),
                                         U32(60, keep), U32(364, k.flags)});
    MemorySnapshot snap({{record, 384}});
    Context ctx = NewGuestContext();
    // A marker that no float store of 1.0 or -1.0 can produce. If it survives, none of the three
    // passes loaded f0.
    ctx.fpr[0] = 0x12345678;
    SetArgs(ctx, {record});
    // The pair returned is the old code (6) and the flag word as it stood before it was cleared,
    // which is why v1 is compared with the input and not with the record.
    const GuestResult r = CallGuest(ctx, kDecoder, Returns::kWordPair);
    EXPECT_EQ(r.v0, 6u);
    EXPECT_EQ(r.v1, k.flags);
    EXPECT_EQ(Get8(record + 8), k.code);
    EXPECT_EQ(Get8(record + 9), 6);
    EXPECT_EQ(Get8(record + 10), k.request);
    EXPECT_EQ(Get32(record + 56), k.forward);
    EXPECT_EQ(Get32(record + 60), k.side);
    EXPECT_EQ(Get32(record + 48), k.turn);
    EXPECT_EQ(Get32(record + 364), 0u);
    // The permitted changes are bytes 8 to 10, the turn word, the adjoining forward and side
    // words, and the flags. The word at +52, the turn rate that the mover owns, lies between them
    // and must not move.
    EXPECT_EQ(snap.ChangesOutside({{record + 8, 3}, {record + 48, 4}, {record + 56, 8}, {record + 364, 4}}), "");
    // f0: the last +-1.0 stored (the turn pass, then the side pass, then the forward pass).
    const u32 last = k.turn != 0                       ? k.turn
                     : (k.side != 0 && k.side != keep) ? k.side
                     : k.forward != 0                  ? k.forward
                                                       : 0x12345678;
    // A kept side does not count as stored. For flags 0x10010 the side remains 0.25, so f0 comes
    // from the forward pass and holds 1.0.
    EXPECT_EQ(ctx.fpr[0], last);
  }
}

// Guest addresses of the records one mover call needs. The body points to the block at +220; the
// target is only allocated, and a test that wants one must store its address in the record at
// +368.
struct Walker {
  u32 record, body, block, target;
};
// Writes the mover's fourteen float constants as consecutive words. Position is meaning here:
// inserting or reordering a value shifts every later constant. The mover tests call this before
// the mover runs, and their expected numbers are worked out from these values.
void PutWalkerConstants() {
  const float values[] = {0.5f, -3, 3, 180, 360, -180, 360, 4, 0, 0, 0.25f, 0.5f, 2, 0.75f};
  for (u32 i = 0; i < 14; ++i) PutF32(0x00440484 + 4 * i, values[i]);
}
// Builds a walker at rest apart from the values passed in. Position, axis and the angle 0.125 at
// body +32 are fixed, so tests can recognise them when they turn up as call arguments.
Walker PutWalker(FixtureHeap& heap, float turn, float rate, float yaw, float forward, float side, float vx, float vz) {
  Walker w{};
  // These two bytes are 16 apart, one for each fire request. They become the cooldown after a
  // shot: 21 for request 1, 42 for request 2.
  w.block = heap.Record(320, {U8(178, 21), U8(194, 42)});
  w.body = heap.Record(256, {F32(16, 1), F32(20, 2), F32(24, 3), F32(28, 1), F32(32, 0.125f), F32(36, yaw),
                             F32(64, 0), F32(68, 0), F32(72, 1), F32(76, 0), U32(220, w.block)});
  w.target = heap.Record(64);
  // Code and previous code are both 3, so by default the mover sees no change and starts no new
  // motion.
  w.record = heap.Record(384, {U8(8, 3), U8(9, 3), F32(48, turn), F32(52, rate), F32(56, forward), F32(60, side),
                               F32(144, vx), F32(152, vz), F32(156, 9)});
  return w;
}

// Follows one call from turn input to rate, from rate to yaw, and on to the choice between the
// walking mover and the motion move. The list of loop heads shows which branches and wrap loops
// were taken, which the final numbers alone could not tell.
TEST(CommandedWalker, MoverTurnPushLimitAndMoverChoice) {
  UseGameFunctions();  // the game's vector routines
  PutWalkerConstants();
  struct Case {
    const char* name;
    // The yaw is advanced by the rate already updated in the same call: 2.75 + 0.5 = 3.25 is
    // clamped to 3, and 10 + 3 gives 13. Wrapping repeats until the yaw is in range: -539.5 - 1 =
    // -540.5, then -180.5, then 179.5, with one loop head for each added 360.
    float turn, rate, yaw, forward, side, vx, vz;
    float rate_after, yaw_after;
    bool walks;
    std::vector<u32> heads;
  } cases[] = {
      {"no inputs: rate halves, motion move", 0, 2, 10, 0, 0, 0, 0, 1, 11, false, {0x002736AC}},
      {"turn exactly 0.5 is no input", 0.5f, 2, 10, 0, -0.25f, 0, 0, 1, 11, false, {}},
      {"turn +1: rate up, clamped", 1, 2.75f, 10, 0, 0, 0, 0, 3, 13, false, {0x00273340, 0x002736AC}},
      {"turn -1: rate down", -1, 0, 10, 0, 0, 0, 0, -0.5f, 9.5f, false, {0x002736AC}},
      {"yaw wraps down", 0, 2, 179.5f, 0, 0, 0, 0, 1, -179.5f, false, {0x002733C8, 0x002736AC}},
      {"yaw wraps up twice", 0, -2, -539.5f, 0, 0, 0, 0, -1, 179.5f, false, {0x00273408, 0x00273408, 0x002736AC}},
      {"side push walks", 0, 0, 0, 0, 1, 0, 0, 0, 0, true, {0x002734FC, 0x00273664}},
      {"side -1 walks", 0, 0, 0, 0, -1, 0, 0, 0, 0, true, {0x00273664}},
      {"forward walks", 0, 0, 0, 1, 0, 0, 0, 0, 0, true, {0x0027347C}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    // Registered so that its call count can be checked: both code bytes are equal in every case
    // here, and the count must stay zero.
    stand_ins.Add(game::kMotionKeep);
    // The direction (0, 0, 1) for the forward push.
    stand_ins.Add(game::kDirection, [](Context& c) {
      // a0 holds the address where the caller wants the four-float direction.
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(d, 0);
      PutF32(d + 4, 0);
      PutF32(d + 8, 1);
      PutF32(d + 12, 0);
    });
    // The result 0 has bit 1 clear. The next test returns 2 to cover the other outcome.
    stand_ins.Add(game::kStageMove, StandIns::Returns(0));
    stand_ins.Add(game::kMotionMove);
    FixtureHeap heap;
    const Walker w = PutWalker(heap, k.turn, k.rate, k.yaw, k.forward, k.side, k.vx, k.vz);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {w.record, w.body});
    LoopHeads hook(ctx);
    CallGuest(ctx, kMover);
    EXPECT_EQ(GetF32(w.record + 52), k.rate_after);
    EXPECT_EQ(GetF32(w.body + 36), k.yaw_after);
    EXPECT_EQ(hook.Heads(), k.heads);
    EXPECT_EQ(stand_ins.Calls(game::kMotionKeep).size(), 0u);  // the code did not change
    // Exactly one of the two movers may run. These are assertions that stop the test, because the
    // branches below index the first recorded call.
    ASSERT_EQ(stand_ins.Calls(game::kStageMove).size(), k.walks ? 1u : 0u);
    ASSERT_EQ(stand_ins.Calls(game::kMotionMove).size(), k.walks ? 0u : 1u);
    if (k.walks) {
      const RecordedCall& walk = stand_ins.Calls(game::kStageMove)[0];
      EXPECT_EQ(walk.Arg(0), w.record);
      EXPECT_EQ(walk.Arg(1), w.body);
      EXPECT_EQ(walk.Arg(2), w.record + 144);
      EXPECT_EQ(walk.fpr[0], Bits(2));
      EXPECT_EQ(walk.Ra(), kMover + 88);
      // The stand-in did not move the body: the velocity becomes the zero displacement.
      EXPECT_EQ(GetF32(w.record + 144), 0.0f);
      EXPECT_EQ(GetF32(w.record + 152), 0.0f);
    } else {
      const RecordedCall& m = stand_ins.Calls(game::kMotionMove)[0];
      EXPECT_EQ(m.Arg(0), w.record);
      EXPECT_EQ(m.fpr[0], Bits(0.75f));
      EXPECT_EQ(m.fpr[1], Bits(1));
      EXPECT_EQ(m.Ra(), kMover + 112) << "the motion move's own place, after the walking mover's";
    }
    // Only a forward input is turned into a push along the computed direction, so the call site is
    // checked for that case alone.
    if (k.forward != 0) {
      EXPECT_EQ(stand_ins.Calls(game::kDirection)[0].Ra(), kMover + 24);
    }
  }
}

// Looks at the velocity at the moment it is passed on: a push is added first, then the horizontal
// speed decides between scaling down to 2 and damping by half.
TEST(CommandedWalker, SpeedLimitAndPushes) {
  UseGameFunctions();
  PutWalkerConstants();
  // In the last case the push adds 1 x 0.25 to 1.75, giving exactly 2.0. The comparison is strict,
  // so the velocity is damped to 1 and not scaled by 2 / 2, which would have left it at 2.
  struct Case {
    const char* name;
    float forward, side, vx, vz;
    float x, z;  // the velocity handed to the walking mover
  } cases[] = {
      // Forward push (0, 0, 1) x 1 x 4 onto (0, 0): speed 4 > 2, scaled by 2 / 4.
      {"forward push, limited", 1, 0, 0, 0, 0, 2},
      // Side push: the sideways axis (0, 0, 1) x 1 x 0.25; speed 0.25: damped by 0.5.
      {"side push, damped", 0, 1, 0, 0, 0, 0.125f},
      // Exactly 2.0 horizontally is damped, not scaled.
      {"speed exactly 2", 0, 1, 0, 1.75f, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kDirection, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(d, 0);
      PutF32(d + 4, 0);
      PutF32(d + 8, 1);
      PutF32(d + 12, 0);
    });
    stand_ins.Add(game::kStageMove, StandIns::Returns(2));
    // The twelve bytes at a2 must be copied during the call. Once the walking mover returns, the
    // mover overwrites the same velocity with the displacement, so reading the record afterwards
    // would give zeros.
    stand_ins.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    FixtureHeap heap;
    const Walker w = PutWalker(heap, 0, 0, 0, k.forward, k.side, k.vx, k.vz);
    // A nonzero filling, so that the halfword reading 0 later shows it was really cleared.
    Put16(w.record + 362, 0x7777);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {w.record, w.body});
    CallGuest(ctx, kMover);
    ASSERT_EQ(stand_ins.Calls(game::kStageMove).size(), 1u);
    const std::vector<u8>& v = stand_ins.Calls(game::kStageMove)[0].windows[0];
    // Joins four captured bytes, lowest first as the guest stores them, into float number i of the
    // window. Valid indices are 0 to 2.
    auto f = [&](int i) {
      return std::bit_cast<float>(u32(v[4 * i] | v[4 * i + 1] << 8 | v[4 * i + 2] << 16 | v[4 * i + 3] << 24));
    };
    EXPECT_EQ(f(0), k.x);
    EXPECT_EQ(f(2), k.z);
    EXPECT_EQ(Get16(w.record + 362), 0);  // the mover's result had bit 1 set
    if (k.forward != 0) {
      const RecordedCall& d = stand_ins.Calls(game::kDirection)[0];
      EXPECT_EQ(d.fpr[0], Bits(0));
      // 0.125 is the angle PutWalker laid at body +32.
      EXPECT_EQ(d.fpr[1], Bits(0.125f));
    }
  }
}

// Covers what follows the movement. A positive cooldown loses one and blocks firing for that call,
// even when it reaches 0. At zero or below, request 1 or 2 with a target fires, clears the request
// and loads a new cooldown; otherwise the request is left waiting.
TEST(CommandedWalker, MotionCooldownAndFireRequests) {
  UseGameFunctions();
  PutWalkerConstants();
  struct Case {
    const char* name;
    u8 code, previous;
    // Signed on purpose: byte 0x80 is -128, which counts as ready. Read as unsigned it would be
    // 128 and would still be counting down.
    i8 cooldown, request;
    bool target;
    i8 cooldown_after, request_after;
    bool fires;
    std::vector<u32> heads;
  } cases[] = {
      {"code changed: motion", 5, 3, 2, 1, true, 1, 1, false, {0x002736AC}},
      {"cooldown counts down", 3, 3, 1, 1, true, 0, 1, false, {0x002736AC}},
      {"request 1 fires, entry 0", 3, 3, 0, 1, true, 21, 0, true, {0x002736AC, 0x00273720}},
      {"request 2 fires, entry 1", 3, 3, 0, 2, true, 42, 0, true, {0x002736AC}},
      {"cooldown 0x80 is ready", 3, 3, -128, 2, true, 42, 0, true, {0x002736AC}},
      {"no target", 3, 3, 0, 2, false, 0, 2, false, {0x002736AC}},
      {"request 3", 3, 3, 0, 3, true, 0, 3, false, {0x002736AC}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    // No walking mover is needed: all inputs and velocities are zero, so each case takes the
    // motion move.
    for (u32 a : {game::kMotionKeep, game::kMotionMove, game::kHeightPoint, game::kFire}) stand_ins.Add(a);
    FixtureHeap heap;
    Walker w = PutWalker(heap, 0, 0, 0, 0, 0, 0, 0);
    Put8(w.record + 8, k.code);
    // Replaces the equal code bytes from PutWalker. Only the first case makes them differ, 5
    // against 3, and so starts a motion.
    Put8(w.record + 9, k.previous);
    Put8(w.record + 10, static_cast<u8>(k.request));
    Put8(w.record + 11, static_cast<u8>(k.cooldown));
    Put32(w.record + 368, k.target ? w.target : 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {w.record, w.body});
    LoopHeads hook(ctx);
    CallGuest(ctx, kMover);
    // Request 1 passes one extra loop head that request 2 does not.
    EXPECT_EQ(hook.Heads(), k.heads);
    EXPECT_EQ(static_cast<i8>(Get8(w.record + 11)), k.cooldown_after);
    EXPECT_EQ(static_cast<i8>(Get8(w.record + 10)), k.request_after);
    ASSERT_EQ(stand_ins.Calls(game::kMotionKeep).size(), k.code != k.previous ? 1u : 0u);
    if (k.code != k.previous) {
      const RecordedCall& m = stand_ins.Calls(game::kMotionKeep)[0];
      EXPECT_EQ(m.Arg(0), w.body);
      EXPECT_EQ(m.Arg(1), k.code);
      EXPECT_EQ(m.Arg(2), 80u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    ASSERT_EQ(stand_ins.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    // The motion start (when the code changed), the motion move, the aim point and the shot each
    // from a place of its own.
    std::vector<u32> want;
    // The list is built in call order, so it fixes the sequence as well as the sites: motion
    // start, motion move, aim point, shot. The aim point has to come before the shot, which
    // receives its address.
    if (k.code != k.previous) want.push_back(kMover + 16);
    want.push_back(kMover + 112);
    if (k.fires) want.insert(want.end(), {kMover + 128, kMover + 136});
    EXPECT_EQ(ReturnAddresses(stand_ins), want);
    if (k.fires) {
      const RecordedCall& p = stand_ins.Calls(game::kHeightPoint)[0];
      const RecordedCall& f = stand_ins.Calls(game::kFire)[0];
      // The aim point is a local of the mover: its frame is 160 bytes and the point lies 48 bytes
      // above the frame's bottom. The shot must be given this same address as its fourth argument.
      EXPECT_EQ(p.Arg(0), kTestSp - 160 + 48);
      EXPECT_EQ(p.Arg(1), w.target);
      EXPECT_EQ(p.fpr[0], Bits(0.75f));
      EXPECT_EQ(f.Arg(0), w.record);
      EXPECT_EQ(f.Arg(1), w.body);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), p.Arg(0));
      EXPECT_EQ(f.Arg(4), 0u);
    }
  }
}

// The routine reads a halfword count at +4 of its second argument and goes round its loop that
// many times, so 3 gives three loop heads and 0 gives none. The result is 0 either way.
TEST(CommandedWalker, IdleCountCharges) {
  GuestTable table;
  AddGameRow(table, kIdle);
  table.Register();
  for (const u16 n : {u16{0}, u16{3}}) {
    FixtureHeap heap;
    const u32 rec = heap.Record(16, {U16(4, n)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, rec});
    LoopHeads hook(ctx);
    EXPECT_EQ(CallGuest(ctx, kIdle, Returns::kWord).v0, 0u);
    EXPECT_EQ(hook.Heads(), std::vector<u32>(n, 0x00273790));
  }
}

}  // namespace

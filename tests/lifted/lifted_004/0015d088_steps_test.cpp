// Tests of the unit sound requests and the voice silencing, the offsets in an object's frame, the
// body-frame thrust with its horizontal speed limit and the body movement steps
// (generated/guest/lifted_004/0015d088.cpp). The vector routines run for real; the matrix update,
// the thrust routines of the body's frame, the stage sweep, the voice stop and the sound handlers
// are recording stand-ins. Values are picked so that every EE product, sum and root is exact.
#include <gtest/gtest.h>

#include <array>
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

// The records and vectors lie 0x1000 bytes apart, so the fixtures, at most 384 bytes each, do not
// overlap.
constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kOwner = 0x00612000, kVec = 0x00613000;
constexpr u32 kRecord = 0x00614000, kHandlerA = 0x00275000, kHandlerB = 0x00276000;
constexpr u32 kBlock = 0x00615000;

using V4 = std::array<float, 4>;

// A vector is four consecutive floats. The fourth is written and read as well, so that tests can
// tell whether a routine disturbed it.
void PutV(u32 at, const V4& v) {
  for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, v[i]);
}
V4 GetV(u32 at) { return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)}; }

// The second handler argument packs the priority above the volume: 200 x 0.5 = 100 = 0x64 with
// priority 3 gives 0x30064. The scaled volume is truncated, so 0.8 becomes 0, and capped at 127
// but not from below: -200 leaves its low half, 0xFF38, which gives 0x5FF38 with priority 5. An
// index other than 0 or 1, or a null record, returns 0 without a call.
TEST(UnitSound, HandlerCallFromTheRecord) {
  struct Case {
    const char* name;
    u32 record;
    u64 which;
    u8 volume, priority;
    float factor;
    bool called;
    u32 handler, a1;
  } cases[] = {
      {"200 x 0.5", kRecord, 0, 200, 3, 0.5f, true, kHandlerA, 0x30064},
      {"255 x 1 capped at 127", kRecord, 1, 255, 3, 1.0f, true, kHandlerB, 0x3007F},
      {"200 x 0.004 truncated", kRecord, 0, 200, 3, 0.004f, true, kHandlerA, 0x30000},
      {"priority 0", kRecord, 0, 200, 0, 0.5f, true, kHandlerA, 100},
      {"negative volume: its low half", kRecord, 0, 200, 5, -1.0f, true, kHandlerA, 0x5FF38},
      {"handler -1", kRecord, ~0ull, 200, 3, 1.0f, false, 0, 0},
      {"handler 2", kRecord, 2, 200, 3, 1.0f, false, 0, 0},
      {"no record", 0, 0, 200, 3, 1.0f, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kSoundRecord);
    table.Register();
    StandIns s;
    s.Add(kHandlerA, StandIns::Returns(12));
    s.Add(kHandlerB, StandIns::Returns(13));
    // The handler table has 4-byte entries, and the index in a2 picks one: 0 for the first, 1 for
    // the second.
    Put32(0x004408F0, kHandlerA);
    Put32(0x004408F4, kHandlerB);
    // The id has its top bit set, so a sign-extending load would show up as a first argument other
    // than 0x8001.
    Put16(kRecord, 0x8001);
    Put8(kRecord + 2, k.volume);
    Put8(kRecord + 3, k.priority);
    PutF32(kRecord + 4, 0.375f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.record, kVec});
    // The index is written as a full 64-bit register, so that ~0ull arrives as -1.
    ctx.gpr[lifted::kA2] = k.which;
    ctx.fpr[12] = Bits(k.factor);
    const GuestResult r = CallGuest(ctx, game::kSoundRecord, Returns::kWord);
    // Calls to both handlers are counted together, so a call to the wrong one as well as the right
    // one fails the test.
    const size_t calls = s.Calls(kHandlerA).size() + s.Calls(kHandlerB).size();
    ASSERT_EQ(calls, k.called ? 1u : 0u);
    if (!k.called) {
      EXPECT_EQ(r.v0, 0u);
      continue;
    }
    const auto& call = s.Calls(k.handler)[0];
    EXPECT_EQ(call.Arg(0), 0x8001u);
    EXPECT_EQ(call.Arg(1), k.a1);
    EXPECT_EQ(call.Arg(2), kVec);
    // The fourth argument is 127 in each case that calls a handler, whatever the scaled volume is.
    EXPECT_EQ(call.Arg(3), 127u);
    EXPECT_EQ(Float(call.fpr[0]), 0.375f);
    EXPECT_EQ(call.Ra(), 0x0015E1B8u);
    EXPECT_EQ(r.v0, k.handler == kHandlerA ? 12u : 13u);
  }
}

// A valid record and index are not enough: a zero table entry must be skipped and not called as an
// address. The preset 0x77 shows that v0 is really set to 0.
TEST(UnitSound, EmptyHandlerSlotCallsNothing) {
  GuestTable table;
  AddGameRow(table, game::kSoundRecord);
  table.Register();
  Put32(0x004408F0, 0);
  Put16(kRecord, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, kVec, 0});
  ctx.gpr[lifted::kV0] = 0x77;
  const GuestResult r = CallGuest(ctx, game::kSoundRecord, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
}

// The count is the u16 at +4 of the block that the stage data pointer leads to, and it is read
// again after each stop. When it drops from 3 to 2 during the first stop, the second unit is still
// silenced and the third is not.
TEST(VoiceSilencing, EveryUnitRecordCountReadAgain) {
  struct Case {
    const char* name;
    u16 count;
    u16 count_after_first;  // the stop stand-in writes it at its first call
    u32 stopped;
  } cases[] = {{"no units", 0, 0, 0}, {"one", 1, 1, 1}, {"three", 3, 3, 3}, {"count drops to 2", 3, 2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kStopAllVoices);
    table.Register();
    StandIns s;
    const u16 after = k.count_after_first;
    s.Add(game::kVoiceStop, [after](Context&) { Put16(kBlock + 4, after); });
    Put32(game::kStageData, kBlock);
    Put16(kBlock + 4, k.count);
    Poison(game::kUnitRecords, 384 * 4);
    // Each record gets its own voice number, 10 to 13, so the argument of a stop call identifies
    // the unit. The fourth record is beyond the largest count and must stay as it is.
    for (u32 i = 0; i < 4; ++i) Put8(game::kUnitRecords + 384 * i + 121, static_cast<u8>(10 + i));
    MemorySnapshot snapshot({{game::kUnitRecords, 384 * 4}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kStopAllVoices);
    const auto& calls = s.Calls(game::kVoiceStop);
    ASSERT_EQ(calls.size(), k.stopped);
    for (u32 i = 0; i < k.stopped; ++i) {
      EXPECT_EQ(calls[i].Arg(0), 10u + i);
      EXPECT_EQ(calls[i].Arg(1), 0u);
      EXPECT_EQ(calls[i].Ra(), 0x0015E248u);
      // After the stop the voice byte holds 80 in place of the unit's old number.
      EXPECT_EQ(Get8(game::kUnitRecords + 384 * i + 121), 80u);
    }
    std::string changes;
    // A permitted change is a single byte at +121 of a record that was stopped. Anything else adds
    // a mark, so the string stays empty only if the rest of the four records is intact.
    for (const auto& c : snapshot.Changes()) {
      const u32 off = (c.address - game::kUnitRecords) % 384;
      if (off != 121 || c.after.size() != 1 || (c.address - game::kUnitRecords) / 384 >= k.stopped) changes += "x";
    }
    EXPECT_EQ(changes, "");
  }
}

// The matrix is four rows of 16 bytes from +64, which puts the translation row at +112.
void PutMatrix(u32 object, const std::array<V4, 4>& rows) {
  for (u32 i = 0; i < 4; ++i) PutV(object + 64 + 16 * i, rows[i]);
}

// The local x and z are negated on the way through the matrix: the result is -x row0 + y row1 - z
// row2 + w row3. With all four at 1, the first column gives -1 + 5 - 9 + 13 = 8. The two offset
// routines use w = 0, so the translation 7, 8, 9 must not appear in their results.
TEST(ObjectFrame, LocalVectorThroughTheMatrix) {
  const std::array<V4, 4> m = {V4{1, 2, 3, 4}, V4{5, 6, 7, 8}, V4{9, 10, 11, 12}, V4{13, 14, 15, 16}};
  const std::array<V4, 4> identity = {V4{1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, 1, 0}, V4{7, 8, 9, 1}};
  struct Case {
    const char* name;
    u32 routine;
    std::array<V4, 4> matrix;
    V4 local;  // from memory for 0x15f7f8; (f12, f13) = (local[0], local[2]) or d = local[2]
    V4 expected;
  } cases[] = {
      {"point: the translation row", 0x0015F7F8, m, {0, 0, 0, 1}, {13, 14, 15, 16}},
      {"local x: row 0 negated", 0x0015F7F8, m, {1, 0, 0, 0}, {-1, -2, -3, -4}},
      {"local y: row 1", 0x0015F7F8, m, {0, 1, 0, 0}, {5, 6, 7, 8}},
      {"mixed", 0x0015F7F8, m, {1, 1, 1, 1}, {8, 8, 8, 8}},  // -row0 + row1 - row2 + row3
      {"distance ahead", 0x0015F868, identity, {0, 0, 2, 0}, {0, 0, -2, 0}},
      {"horizontal offset", 0x0015F8D8, identity, {3, 0, 4, 0}, {-3, 0, -4, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    AddGameRow(table, game::kTransform);
    table.Register();
    StandIns s;
    // The matrix update does nothing here, so the rows put below are the ones the transform reads.
    s.Add(game::kMatrixUpdate);
    Poison(kBody, 256);
    PutMatrix(kBody, k.matrix);
    // Poison on both sides of the 16-byte result reveals a write that runs past it.
    Poison(kVec - 16, 48);
    PutV(kVec, k.local);
    MemorySnapshot snapshot({{kVec - 16, 48}, {kBody, 256}});
    Context ctx = NewGuestContext();
    // Source and destination are the same address, so the routine must not lose a local component
    // by storing a result over it too early.
    SetArgs(ctx, {kVec, kBody, kVec});  // result over the local vector
    // The distance routine takes its single value in f12, while the horizontal one takes x in f12
    // and z in f13.
    ctx.fpr[12] = Bits(k.routine == 0x0015F868 ? k.local[2] : k.local[0]);
    ctx.fpr[13] = Bits(k.local[2]);
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Calls(game::kMatrixUpdate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Ra(), k.routine + 16);
    EXPECT_EQ(GetV(kVec), k.expected);
    EXPECT_EQ(snapshot.ChangesOutside({{kVec, 16}}), "");
  }
}

TEST(ObjectFrame, MatrixRebuiltBeforeTheTransform) {
  GuestTable table;
  AddGameRow(table, 0x0015F7F8);
  AddGameRow(table, game::kTransform);
  table.Register();
  StandIns s;
  s.Add(game::kMatrixUpdate, [](Context&) { PutV(kBody + 112, {21, 22, 23, 1}); });
  Poison(kBody, 256);
  PutMatrix(kBody, {V4{1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, 1, 0}, V4{7, 8, 9, 1}});
  PutV(kVec, {0, 0, 0, 1});
  Context ctx = NewGuestContext();
  // The result goes to the next vector here, leaving the local one in place.
  SetArgs(ctx, {kVec + 16, kBody, kVec});
  CallGuest(ctx, 0x0015F7F8);
  EXPECT_EQ(GetV(kVec + 16), (V4{21, 22, 23, 1}));
}

// The velocity belongs to the unit at +144 and the position to the body at +16. Everything else is
// poisoned; a test that needs the matrix has to put it after this call, because the poison covers
// it.
void PutUnit(const V4& velocity, const V4& position) {
  Poison(kUnit, 384);
  Poison(kBody, 256);
  Put32(kUnit, kBody);
  PutV(kUnit + 144, velocity);
  PutV(kBody + 16, position);
}

// The thrust is turned by the matrix and added to the velocity, and then the horizontal speed is
// limited. Velocity (6, 2, 8) has speed 10, so limit 5 halves x and z to 3 and 4 and leaves y at
// 2. A negative limit reverses the motion, since 10 scaled to -5 is a factor of -0.5. The result
// in f0 is the horizontal speed after the limit.
TEST(BodyThrust, ThrustThroughTheMatrixThenTheHorizontalLimit) {
  // The translation row is nonzero on purpose: the thrust is a direction, so 50, 60, 70 must not
  // leak into the velocity.
  const std::array<V4, 4> level = {V4{1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, 1, 0}, V4{50, 60, 70, 1}};
  // Rows 1 and 2 are swapped, so a thrust ahead of 2 ends up in y. The horizontal speed is then 0,
  // and the limit has to leave the velocity alone.
  const std::array<V4, 4> pitched = {V4{1, 0, 0, 0}, V4{0, 0, 1, 0}, V4{0, 1, 0, 0}, V4{50, 60, 70, 1}};
  struct Case {
    const char* name;
    std::array<V4, 4> matrix;
    V4 velocity;
    float side, ahead, limit;
    V4 after;
    float f0;
  } cases[] = {
      {"thrust below the limit", level, {0, 0, 0, 9}, 3, 4, 10, {3, 0, 4, 9}, 5},
      {"no thrust, cut to the limit", level, {6, 2, 8, 9}, 0, 0, 5, {3, 2, 4, 9}, 5},
      {"exactly at the limit", level, {3, 0, 4, 9}, 0, 0, 5, {3, 0, 4, 9}, 5},
      {"limit 0", level, {3, 1, 4, 9}, 0, 0, 0, {0, 1, 0, 9}, 0},
      {"negative limit reverses", level, {6, 0, 8, 9}, 0, 0, -5, {-3, 0, -4, 9}, -5},
      {"pitched body: forward thrust goes to y", pitched, {0, 0, 0, 9}, 0, 2, 10, {0, 2, 0, 9}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0015D088);
    AddGameRow(table, game::kTransform);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    s.Add(game::kMatrixUpdate);
    PutUnit(k.velocity, {1, 2, 3, 1});
    PutMatrix(kBody, k.matrix);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    ctx.fpr[12] = Bits(k.side);
    ctx.fpr[13] = Bits(k.ahead);
    ctx.fpr[14] = Bits(k.limit);
    const GuestResult r = CallGuest(ctx, 0x0015D088, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kMatrixUpdate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Ra(), 0x0015D098u);
    EXPECT_EQ(GetV(kUnit + 144), k.after);
    // Only x, y and z of the velocity may change; the fourth float keeps its 9.
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 12}}), "");
    EXPECT_EQ(Float(r.f0), k.f0);
  }
}

// The scaled velocity is stored back and then added to the position. One routine works on x and z
// only: factor -2 turns (3, 5, 4) into (-6, 5, -8) and moves the body from (10, 20, 30) to (4, 20,
// 22). The other scales and moves y too. In both, f0 is the horizontal speed after scaling: (6,
// 10, 8) gives 10, without y.
TEST(VelocityStep, ScaledVelocityMovesTheBody) {
  struct Case {
    const char* name;
    u32 routine;
    float factor;
    V4 velocity, position;  // after the step
    float f0;
  } cases[] = {
      {"horizontal x 1", 0x001608F8, 1, {3, 5, 4, 9}, {13, 20, 34, 1}, 5},
      {"horizontal x 0", 0x001608F8, 0, {0, 5, 0, 9}, {10, 20, 30, 1}, 0},
      {"horizontal x -2", 0x001608F8, -2, {-6, 5, -8, 9}, {4, 20, 22, 1}, 10},
      {"whole x 2", 0x00160860, 2, {6, 10, 8, 9}, {16, 30, 38, 1}, 10},
      {"whole x -1", 0x00160860, -1, {-3, -5, -4, 9}, {7, 15, 26, 1}, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    AddGameRow(table, game::kScale);
    AddGameRow(table, game::kAdd);
    table.Register();
    PutUnit({3, 5, 4, 9}, {10, 20, 30, 1});
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    ctx.fpr[12] = Bits(k.factor);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kFloat);
    EXPECT_EQ(GetV(kUnit + 144), k.velocity);
    EXPECT_EQ(GetV(kBody + 16), k.position);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 12}, {kBody + 16, 12}}), "");
    EXPECT_EQ(Float(r.f0), k.f0);
    // The horizontal routine also leaves the body pointer in v0, which is not checked for the
    // other one.
    if (k.routine == 0x001608F8) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], kBody);
    }
  }
}

// These routines call a thrust routine with their own arguments and then move the body by the
// velocity it left. The step must read the velocity after the call: the unit starts with zero
// velocity, so reading it earlier would leave the body in place.
TEST(VelocityStep, ThrustRoutineThenTheStep) {
  // The thrust stand-in sets the velocity to (2, 3, 4) and f0 = 1.5.
  struct Case {
    u32 routine, thrust;
    V4 position;  // after the step from (10, 20, 30, 1)
  } cases[] = {{0x00160788, 0x0015CE90, {12, 23, 34, 1}},
               {0x001607D0, 0x0015CF90, {12, 23, 34, 1}},
               {0x00160818, 0x0015D088, {12, 20, 34, 1}}};  // x and z only
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    GuestTable table;
    AddGameRow(table, k.routine);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    s.Add(k.thrust, [](Context& ctx) {
      PutV(kUnit + 144, {2, 3, 4, 9});
      ctx.fpr[0] = Bits(1.5f);
    });
    PutUnit({0, 0, 0, 9}, {10, 20, 30, 1});
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kVec});
    ctx.fpr[12] = Bits(0.25f);
    ctx.fpr[13] = Bits(0.5f);
    ctx.fpr[14] = Bits(0.75f);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kFloat);
    ASSERT_EQ(s.Calls(k.thrust).size(), 1u);
    const auto& call = s.Calls(k.thrust)[0];
    // Both pointers and the three floats must reach the thrust routine unchanged.
    EXPECT_EQ(call.Arg(0), kUnit);
    EXPECT_EQ(call.Arg(1), kVec);
    EXPECT_EQ(Float(call.fpr[0]), 0.25f);
    EXPECT_EQ(Float(call.fpr[1]), 0.5f);
    EXPECT_EQ(Float(call.fpr[2]), 0.75f);
    EXPECT_EQ(call.Ra(), k.routine + 16);
    EXPECT_EQ(GetV(kBody + 16), k.position);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 16}, {kBody + 16, 12}}), "");
    // The 1.5 set by the thrust routine has to survive the position step, because it is the result
    // of the whole call.
    EXPECT_EQ(Float(r.f0), 1.5f);
    if (k.routine == 0x00160818) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], kBody);
    }
  }
}

// The sweep runs only if bit 0x2 of the body's flags and bit 59 of its owner's 64-bit flags are
// both clear. The open case sets the other body bits and the owner bits below 59, to show that
// none of them closes the gate. With the gate closed, the destination is start plus move, with the
// move's y cleared first, and the result is 0.
TEST(StageStep, SweepOnlyWithTheGateOpen) {
  struct Case {
    const char* name;
    u16 body_flags;
    u64 owner_flags;
    u64 sweep_v0;
    bool sweeps;
    u64 v0;
  } cases[] = {
      {"body flag 0x2", 0x0002, 0, 1, false, 0},
      {"owner bit 59", 0x0001, 1ull << 59, 1, false, 0},
      {"open, contact", 0xFFFD, (1ull << 59) - 1, 0x100000000ull, true, 1},
      {"open, free", 0, 0, 0, true, 0},
  };
  // Start, move and destination are consecutive 16-byte vectors, so an overlong write to one would
  // damage the next.
  constexpr u32 kStart = kVec, kMove = kVec + 16, kDest = kVec + 32;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kStageProbe);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    // In the contact case the sweep's result has only bit 32 set, so the routine must test all 64
    // bits of it and return a plain 1.
    s.Add(game::kStageSweep, StandIns::Returns(k.sweep_v0));
    Poison(kBody, 256);
    Put16(kBody + 2, k.body_flags);
    Put32(kBody + 12, kOwner);
    Put64(kOwner + 112, k.owner_flags);
    PutV(kStart, {1, 2, 3, 4});
    PutV(kMove, {10, 20, 30, 40});
    PutV(kDest, {-1, -1, -1, -1});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody, kStart, kMove, kDest});
    ctx.fpr[12] = Bits(0.5f);
    ctx.fpr[13] = Bits(6.0f);
    const GuestResult r = CallGuest(ctx, game::kStageProbe, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kStageSweep).size(), k.sweeps ? 1u : 0u);
    if (k.sweeps) {
      const auto& call = s.Calls(game::kStageSweep)[0];
      EXPECT_EQ(call.Arg(0), kStart);
      EXPECT_EQ(call.Arg(1), kMove);
      EXPECT_EQ(call.Arg(2), kDest);
      // The destination is passed twice, as the third and the fourth argument.
      EXPECT_EQ(call.Arg(3), kDest);
      EXPECT_EQ(Float(call.fpr[0]), 0.5f);
      EXPECT_EQ(Float(call.fpr[1]), 6.0f);
      EXPECT_EQ(call.Ra(), 0x0015F5B0u);
      // With the gate open the move keeps its y of 20 and its fourth float of 40.
      EXPECT_EQ(GetV(kMove), (V4{10, 20, 30, 40}));
    } else {
      // The closed path changes the caller's move vector in place: y becomes 0 and the fourth
      // float 1. The destination then gets 2 + 0 = 2 for y, and its fourth float is the 4 of the
      // start.
      EXPECT_EQ(GetV(kMove), (V4{10, 0, 30, 1}));
      EXPECT_EQ(GetV(kDest), (V4{11, 2, 33, 4}));
    }
    EXPECT_EQ(r.v0, k.v0);
  }
}

}  // namespace

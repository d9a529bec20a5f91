// Tests of the single steps of the shared unit update, the ground probe and the release handler
// (generated/guest/lifted_019/00270df0.cpp): the weapon fire with its aim point and refire
// countdown, the two drives with their idle scaling and horizontal speed clamp (the game's own
// vector routines run, the matrix build is stood in for), the velocity scale, the turn
// acceleration's bounds, the step sounds over the last part's track keys with their loop head,
// the probe's hit and miss, and the release of the two attached objects.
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

// Runs single guest routines on small fixtures and compares the memory, the registers left behind
// and the recorded calls with values worked out by hand. Callees are either stood in, to see their
// operands, or registered as well, to see the combined arithmetic; the drive is tested both ways.
// This helper supports the call checks: an ordinary call leaves a return address strictly between
// a routine's start and its end, whereas a tail call still carries the caller's. The size passed
// in must therefore be the routine's length in bytes. Snapshots follow the fixtures, so later
// writes by the test itself would count as changes.
bool RaInside(const RecordedCall& call, u32 start, u32 size) {
  return call.Ra() > start && call.Ra() < start + size;
}

// The drive that takes its direction from the fixed entry and does not look at the unit's
// direction code.
constexpr u32 kFixed = 0x002743D8;

// Weapons 1 to 5 are valid and select entry weapon - 1 of the block's 16-byte entries. The entry's
// byte at +178 becomes the refire countdown at unit +116, the aim point is built on the guest
// stack, and then the shot is fired. Weapon 0, 6 or 255, or a missing target, ends the routine
// before any call or write.
TEST(FireSelectedWeapon, FiresTheEntryOfTheWeaponAtTheTargetsCentre) {
  GuestTable table;
  AddGameRow(table, game::kFireSelected);
  table.Register();
  struct Case {
    const char* name;
    u8 weapon;
    bool target;
    // What v0 holds on an early exit: 0 for a weapon out of range, but 1 when the weapon was valid
    // and the target was missing.
    u64 v0;
    bool fires;
  } cases[] = {
      // clang-format off
      {"no weapon", 0, true, 0, false},      {"weapon 6", 6, true, 0, false},
      {"weapon 255", 255, true, 0, false},   {"no target", 3, false, 1, false},
      {"weapon 1", 1, true, 0, true},        {"weapon 5", 5, true, 0, true},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kHeightPoint);
    stand_ins.Add(game::kFire);
    FixtureHeap heap;
    const u32 block = heap.Record(320);
    // The five entries get the values 10 to 14, so the countdown names the entry it came from:
    // weapon 5 must store 14.
    for (u32 e = 0; e < 5; ++e) Put8(block + 178 + 16 * e, static_cast<u8>(10 + e));
    const u32 body = heap.Record(384, {U32(220, block)});
    const u32 target = heap.Record(384);
    // The countdown starts at 0x7777, so that both a missing store and an unwanted one are
    // noticed.
    const u32 unit =
        heap.Record(384, {U32(0, body), U8(9, k.weapon), U16(116, 0x7777), U32(368, k.target ? target : 0)});
    MemorySnapshot snap({{unit, 384}, {block, 320}, {target, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {unit, body});
    const GuestResult r = CallGuest(ctx, game::kFireSelected, Returns::kWord);
    if (!k.fires) {
      EXPECT_EQ(r.v0, k.v0);
      ASSERT_TRUE(CallsAre(stand_ins, {}));
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    const u32 entry = block + 16 * (k.weapon - 1u);
    // Besides the memory, the leftover registers are part of the contract: v0 keeps the entry's
    // address and v1 the refire value.
    EXPECT_EQ(r.v0, entry);
    EXPECT_EQ(ctx.gpr[lifted::kV1], 10u + k.weapon - 1);
    EXPECT_EQ(Get16(unit + 116), 10u + k.weapon - 1);
    EXPECT_EQ(snap.ChangesOutside({{unit + 116, 2}}), "");
    ASSERT_TRUE(CallsAre(stand_ins, {game::kHeightPoint, game::kFire}));
    const RecordedCall& point = stand_ins.Calls(game::kHeightPoint)[0];
    const RecordedCall& fire = stand_ins.Calls(game::kFire)[0];
    EXPECT_EQ(point.Arg(1), target);
    // The factor 0.5 asks for the point at half the target's height. The result goes to a 16-byte
    // aligned buffer below the caller's stack pointer, and the same address must reach the fire
    // call as its aim point.
    EXPECT_EQ(point.fpr[0], Bits(0.5f));
    EXPECT_EQ(point.Arg(0) % 16, 0u);
    EXPECT_LT(point.Arg(0), kTestSp);
    EXPECT_EQ(fire.Arg(0), unit);
    EXPECT_EQ(fire.Arg(1), body);
    EXPECT_EQ(fire.Arg(2), k.weapon - 1u);
    EXPECT_EQ(fire.Arg(3), point.Arg(0));
    EXPECT_EQ(fire.Arg(4), target);
    EXPECT_TRUE(RaInside(point, game::kFireSelected, 152) && RaInside(fire, game::kFireSelected, 152));
  }
}

// The drives with the game's vector routines: identity model matrix, direction entries (0, 0, 1)
// for code 3 and (1, 0, 0) for the fixed entry 8.
struct DriveFixture {
  // Guest addresses, not host pointers; they are read and written through the Get and Put helpers.
  u32 unit, body;
};
// Builds a unit and its body for the drives, with the velocity at unit +144 and the mode byte at
// +91. The velocity's fourth component is set to 7 so that a routine disturbing it is caught.
DriveFixture PutDrive(FixtureHeap& heap, u8 mode, float vx, float vy, float vz) {
  const u32 body = heap.Record(384);
  PutVec(body + 64, 1, 0, 0, 0);
  PutVec(body + 80, 0, 1, 0, 0);
  PutVec(body + 96, 0, 0, 1, 0);
  PutVec(body + 112, 0, 0, 0, 1);
  // Fills all sixteen entries with a vector no case expects, so a wrong index spoils the velocity.
  // The two useful entries have to be written after this loop; 0x0042B0D0 is entry 8, since 16 * 8
  // is 0x80.
  for (u32 code = 0; code < 16; ++code) PutVec(0x0042B050 + 16 * code, 9, 9, 9, 0);
  PutVec(0x0042B050 + 16 * 3, 0, 0, 1, 0);
  PutVec(0x0042B0D0, 1, 0, 0, 0);
  // The idle factor that direction code 8 applies to the velocity.
  PutF32(0x0044053C, 0.5f);
  const u32 unit = heap.Record(384, {U32(0, body), U8(91, mode)});
  PutVec(unit + 144, vx, vy, vz, 7);
  return {unit, body};
}

// The vector routines run for real, so the results are those of the whole chain: transform the
// direction, normalise it, scale by the acceleration, add, then clamp. The clamp measures x and z
// alone but rescales all three components, which is why y shrinks in the second case. The low four
// bits of the mode are the code: 0x13 and 0x23 both mean 3.
TEST(DriveTowardDirection, AcceleratesScalesAndClampsTheHorizontalSpeed) {
  GuestTable table;
  for (u32 a : {game::kDrive, kFixed, game::kTransform, game::kNormalise, game::kScale, game::kAdd})
    AddGameRow(table, a);
  table.Register();
  struct Case {
    const char* name;
    u32 routine;
    u8 mode;
    float vx, vy, vz, accel, max;
    // Code 8 halves (20, 40, 60) to (10, 20, 30) and stops there, although the maximum is 1. The
    // fixed drive with the same mode byte still accelerates: (1, 0, 1) plus 1 * (1, 0, 0) is (2,
    // 0, 1), with a horizontal speed of about 2.24, below 3.
    std::vector<float> velocity;  // x, y, z, w after
    bool matrix;
  } cases[] = {
      // (3, 0, 2) + 2 * (0, 0, 1) = (3, 0, 4): horizontal 5 exactly, not above the maximum 5.
      // clang-format off
      {"code 3, speed equal to the maximum", game::kDrive, 0x13, 3, 0, 2, 2, 5, {3, 0, 4, 7}, true},
      // Above 4.5: the whole vector (3, 6, 4) rescaled to length 4.5 ... y shrinks too.
      {"code 3, clamped with y", game::kDrive, 0x23, 3, 6, 2, 2, 4.5f,
       {3 * 4.5f / 7.8102497f, 6 * 4.5f / 7.8102497f, 4 * 4.5f / 7.8102497f, 7}, true},
      {"code 8 scales, no clamp", game::kDrive, 0x28, 20, 40, 60, 2, 1, {10, 20, 30, 7}, false},
      {"fixed vector, code ignored", kFixed, 0x28, 1, 0, 1, 1, 3, {2, 0, 1, 7}, true},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    // With the matrix build stood in, the identity matrix from the fixture stays in the body and
    // the direction entries pass through unturned.
    stand_ins.Add(game::kMatrixUpdate);
    FixtureHeap heap;
    const DriveFixture f = PutDrive(heap, k.mode, k.vx, k.vy, k.vz);
    MemorySnapshot snap({{f.unit, 384}, {f.body, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.unit, f.body});
    SetFloatArg(ctx, 0, k.accel);
    SetFloatArg(ctx, 1, k.max);
    CallGuest(ctx, k.routine);
    // Normalising and rescaling round in single precision, hence the small tolerance instead of
    // equality.
    for (u32 i = 0; i < 4; ++i) EXPECT_NEAR(GetF32(f.unit + 144 + 4 * i), k.velocity[i], 2e-6f) << i;
    EXPECT_EQ(snap.ChangesOutside({{f.unit + 144, 16}}), "");
    if (k.matrix) {
      ASSERT_EQ(stand_ins.Calls(game::kMatrixUpdate).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixUpdate)[0].Arg(0), f.body);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixUpdate)[0].Arg(1), f.body);
      // The drive's first call, after the code-8 scale's own place in the direction step.
      EXPECT_EQ(stand_ins.Calls(game::kMatrixUpdate)[0].Ra(), k.routine + (k.routine == kFixed ? 16u : 24u));
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {}));
    }
  }
}

TEST(DriveTowardDirection, CallsTheVectorRoutinesInOrderWithTheirOperands) {
  GuestTable table;
  AddGameRow(table, game::kDrive);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd}) stand_ins.Add(a);
  FixtureHeap heap;
  const DriveFixture f = PutDrive(heap, 0x05, 30, 0, 40);  // left as is by the stand-ins: 50 > 4
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.unit, f.body});
  SetFloatArg(ctx, 0, 1.5f);
  SetFloatArg(ctx, 1, 4.0f);
  CallGuest(ctx, game::kDrive);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd,
                                   game::kNormalise, game::kScale}));
  std::vector<u32> returns;
  // The return addresses run from +24 to +72 in steps of eight. Place +16 is the idle scale, which
  // code 5 does not reach, so counting starts at 1.
  for (u32 n = 1; n <= 7; ++n) returns.push_back(game::kDrive + 16 + 8 * n);
  EXPECT_EQ(ReturnAddresses(stand_ins), returns);
  // The address of the stack vector is taken from the first call that writes it; the normalise,
  // the scale and the add must then all work on this same vector.
  const u32 d = static_cast<u32>(stand_ins.Calls(game::kTransform)[0].Arg(0));
  EXPECT_EQ(stand_ins.Calls(game::kTransform)[0].Arg(1), f.body + 64);
  EXPECT_EQ(stand_ins.Calls(game::kTransform)[0].Arg(2), 0x0042B050u + 16 * 5);
  EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(0), d);
  EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(1), d);
  EXPECT_EQ(stand_ins.Calls(game::kScale)[0].Arg(0), d);
  EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], Bits(1.5f));
  EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(0), f.unit + 144);
  EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(1), f.unit + 144);
  EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(2), d);
  EXPECT_EQ(stand_ins.Calls(game::kNormalise)[1].Arg(0), f.unit + 144);
  EXPECT_EQ(stand_ins.Calls(game::kScale)[1].Arg(1), f.unit + 144);
  // The first scale takes the acceleration and the second the maximum. Swapping them would leave
  // the order of calls intact, so the values need their own check.
  EXPECT_EQ(stand_ins.Calls(game::kScale)[1].fpr[0], Bits(4.0f));
  EXPECT_LT(d, kTestSp);
}

// The step has to set up source and destination itself: the 0xDEAD0000 passed as second argument
// must be replaced by the velocity's address before the jump to the scale.
TEST(ScaleVelocity, ScalesXyzAndKeepsWThroughATailCall) {
  GuestTable table;
  AddGameRow(table, game::kScaleStep);
  AddGameRow(table, game::kScale);
  table.Register();
  FixtureHeap heap;
  const u32 unit = heap.Record(384);
  PutVec(unit + 144, 1, -2, 3, 9);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {unit, 0xDEAD0000});
  SetFloatArg(ctx, 0, 0.0f);
  CallGuest(ctx, game::kScaleStep);
  EXPECT_EQ(Get32(unit + 144), 0u);
  // Compared as a float because -0.0 equals 0.0 there, while its bits are not zero; the
  // neighbouring components must be positive zero and are compared as bits.
  EXPECT_EQ(GetF32(unit + 148), 0.0f);  // -2 * 0 = -0
  EXPECT_EQ(Get32(unit + 152), 0u);
  EXPECT_EQ(GetF32(unit + 156), 9.0f);
}

// The rate at unit +172 becomes rate + input * acceleration, limited to plus or minus the block's
// maximum at +76. From 0.25 with acceleration 0.25, input 2 gives 0.75, stored as 0.5, and input
// -4 gives -0.75, stored as -0.5.
TEST(TurnAcceleration, AddsTheInputTimesTheAccelerationWithinTheBounds) {
  GuestTable table;
  AddGameRow(table, game::kTurnRate);
  table.Register();
  struct Case {
    // f1 keeps the sum before limiting. f0 keeps the bound compared last: the maximum when the sum
    // was above it, otherwise the negated maximum, because the lower test came after.
    float input, stored, f0, f1;
  } cases[] = {
      // clang-format off
      {1.0f, 0.5f, -0.5f, 0.5f},   // exactly the maximum stays
      {2.0f, 0.5f, 0.5f, 0.75f},
      {-4.0f, -0.5f, -0.5f, -0.75f},
      {-3.0f, -0.5f, -0.5f, -0.5f},  // exactly the minimum stays
      {-1.0f, 0.0f, -0.5f, 0.0f},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.input);
    FixtureHeap heap;
    const u32 block = heap.Record(128, {F32(72, 0.25f), F32(76, 0.5f)});
    const u32 unit = heap.Record(384, {F32(172, 0.25f)});
    MemorySnapshot snap({{unit, 384}, {block, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {unit, 0, block});
    SetFloatArg(ctx, 0, k.input);
    CallGuest(ctx, game::kTurnRate);
    EXPECT_EQ(GetF32(unit + 172), k.stored);
    EXPECT_EQ(Float(ctx.fpr[0]), k.f0);
    EXPECT_EQ(Float(ctx.fpr[1]), k.f1);
    EXPECT_EQ(snap.ChangesOutside({{unit + 172, 4}}), "");
  }
}

// The last part decides: its motion at +185 picks a 48-byte track, and its current frame at +188
// is compared with the track's keys, which lie 128 bytes apart. The first and last keys are left
// out, so a track needs three keys to sound. Matching does not stop the loop, so two inner keys on
// frame 7 give two sounds.
TEST(StepSounds, SoundsOnceForEveryInnerKeyAtTheCurrentFrame) {
  GuestTable table;
  AddGameRow(table, game::kStepSound);
  table.Register();
  struct Case {
    const char* name;
    std::vector<u16> frames;  // the keys of the last part's track
    u16 current;
    u32 sounds;
  } cases[] = {
      // clang-format off
      {"no keys", {}, 0, 0},          {"one key", {5}, 5, 0},
      {"two keys", {5, 5}, 5, 0},     {"frame 10 of 0-30", {0, 10, 20, 30}, 10, 1},
      {"frame 20", {0, 10, 20, 30}, 20, 1},
      {"first key", {0, 10, 20, 30}, 0, 0},
      {"last key", {0, 10, 20, 30}, 30, 0},
      {"two inner keys alike", {0, 7, 7, 30}, 7, 2},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kSoundStart);
    FixtureHeap heap;
    const u32 parts = heap.Record(3 * 256);
    Put8(parts + 2 * 256 + 185, 2);  // the last of three parts: motion 2
    Put16(parts + 2 * 256 + 188, k.current);
    Put8(parts + 185, 0);            // part 0's motion would pick another track
    // One key more than needed, so that the record is not empty in the case without keys.
    const u32 keys = heap.Record(static_cast<u32>(128 * (k.frames.size() + 1)));
    for (size_t i = 0; i < k.frames.size(); ++i) Put16(keys + static_cast<u32>(128 * i), k.frames[i]);
    const u32 tracks = heap.Record(3 * 48, {U16(2 * 48, static_cast<u16>(k.frames.size())), U32(2 * 48 + 4, keys)});
    // Track tables hang from the header by part, one word each from +376; the third part's pointer
    // is thus at +384.
    const u32 header = heap.Record(400, {U32(376 + 8, tracks)});
    const u32 body = heap.Record(384, {U16(4, 3), U32(160, parts), U32(164, header)});
    const u32 sound = heap.Record(16, {U16(0, 0x123), U8(2, 0x45), U8(3, 0), F32(4, 250.0f)});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {body, sound});
    CallGuest(ctx, game::kStepSound);
    // The size is unsigned, so subtracting 2 from a shorter list would wrap to a huge count.
    const size_t inner = k.frames.size() > 2 ? k.frames.size() - 2 : 0;
    EXPECT_EQ(heads.Count(0x00274598), inner);
    // The total equals the count for the one expected address, so no other loop head was passed.
    EXPECT_EQ(heads.Heads().size(), inner);
    ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), k.sounds);
    for (const RecordedCall& call : stand_ins.Calls(game::kSoundStart)) {
      EXPECT_EQ(call.Arg(0), 0x123u);
      EXPECT_EQ(call.Arg(1), 0x45u);  // priority 0: below 0x10000
      EXPECT_EQ(call.Arg(2), body + 16);
      EXPECT_EQ(call.fpr[0], Bits(250.0f));
    }
  }
}

TEST(StepSounds, PassesThePriorityInTheHighHalfAndIgnoresANullBody) {
  GuestTable table;
  AddGameRow(table, game::kStepSound);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSoundStart);
  FixtureHeap heap;
  const u32 parts = heap.Record(256, {U16(188, 4)});
  const u32 keys = heap.Record(3 * 128, {U16(128, 4)});
  const u32 tracks = heap.Record(48, {U16(0, 3), U32(4, keys)});
  const u32 header = heap.Record(400, {U32(376, tracks)});
  const u32 body = heap.Record(384, {U16(4, 1), U32(160, parts), U32(164, header)});
  const u32 sound = heap.Record(16, {U16(0, 7), U8(2, 0x10), U8(3, 0x5A), F32(4, 1.0f)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, sound});
  CallGuest(ctx, game::kStepSound);
  ASSERT_TRUE(CallsAre(stand_ins, {}));
  SetArgs(ctx, {body, sound});
  CallGuest(ctx, game::kStepSound);
  ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].Arg(1), 0x5A0010u);
  EXPECT_TRUE(RaInside(stand_ins.Calls(game::kSoundStart)[0], game::kStepSound, 224));
}

// The search starts at the point's y plus the float argument, 10 - 8 = 2, on a copy, as the
// caller's point must stay unchanged. A hit returns the height found; a miss returns the original
// y plus the offset, 10 + 2.5 = 12.5, and not a value based on the lowered start.
TEST(GroundProbe, ReturnsTheHeightFoundOrThePointsYPlusTheMissOffset) {
  GuestTable table;
  AddGameRow(table, game::kProbe274608);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  for (bool hit : {true, false}) {
    SCOPED_TRACE(hit);
    StandIns stand_ins;
    std::vector<float> start;
    stand_ins.Add(game::kSurfaceSearch, [&](Context& c) {
      const u32 a1 = static_cast<u32>(c.gpr[lifted::kA1]), a2 = static_cast<u32>(c.gpr[lifted::kA2]);
      // The start point lies in the routine's stack frame, so it is read while the search is being
      // called.
      start = {GetF32(a1), GetF32(a1 + 4), GetF32(a1 + 8)};
      // Written on a miss too, so a routine that took the height without looking at v0 would
      // return 77 instead of 12.5.
      PutF32(a2 + 4, 77.0f);
      c.gpr[lifted::kV0] = hit ? 3 : 0;
    });
    FixtureHeap heap;
    PutF32(game::kProbeLength, 40.0f);
    PutF32(0x00440544, 2.5f);
    const u32 body = heap.Record(384, {F32(212, 6.0f)});
    const u32 point = heap.Record(16, {F32(0, 1.0f), F32(4, 10.0f), F32(8, 3.0f), F32(12, 1.0f)});
    MemorySnapshot snap({{body, 384}, {point, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {body, point});
    SetFloatArg(ctx, 0, -8.0f);
    CallGuest(ctx, game::kProbe274608, Returns::kWord);
    EXPECT_EQ(Float(ctx.fpr[0]), hit ? 77.0f : 12.5f);
    EXPECT_EQ(ctx.gpr[lifted::kV0], hit ? 3u : 0u);
    EXPECT_EQ(start, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(snap.Describe(), "");
    ASSERT_EQ(stand_ins.Calls(game::kSurfaceSearch).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kSurfaceSearch)[0];
    EXPECT_EQ(call.Arg(0), body);
    // The result buffer follows directly on the 16-byte start vector in the frame.
    EXPECT_EQ(call.Arg(2), call.Arg(1) + 16);
    EXPECT_EQ(call.fpr[0], Bits(40.0f));
    EXPECT_EQ(call.fpr[1], Bits(6.0f));
  }
}

// Both words, at +28 and +32, are handed on without a null test, so two release calls are expected
// even when both are zero. The record keeps the old values afterwards, which means that a caller
// must not take them for live objects.
TEST(ReleaseAttachedObjects, ReleasesBothWordsAndLeavesThemInTheRecord) {
  GuestTable table;
  AddGameRow(table, game::kReleaseBoth);
  table.Register();
  struct Case {
    u32 first, second;
  } cases[] = {{0x00600000, 0x00600100}, {0, 0x00600100}, {0, 0}};
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(game::kRelease);
    FixtureHeap heap;
    const u32 unit = heap.Record(384, {U32(28, k.first), U32(32, k.second)});
    MemorySnapshot snap({{unit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {unit});
    CallGuest(ctx, game::kReleaseBoth);
    ASSERT_EQ(stand_ins.Calls(game::kRelease).size(), 2u);
    EXPECT_EQ(stand_ins.Calls(game::kRelease)[0].Arg(0), k.first);
    EXPECT_TRUE(RaInside(stand_ins.Calls(game::kRelease)[0], game::kReleaseBoth, 48));
    EXPECT_EQ(stand_ins.Calls(game::kRelease)[1].Arg(0), k.second);
    EXPECT_EQ(stand_ins.Calls(game::kRelease)[1].Ra(), kReturnSentinel);  // the tail call keeps the caller's ra
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace

// Tests of the object pick ahead of a machine and the versus distance flags
// (generated/guest/lifted_004/00158638.cpp), with stand-ins for the matrix and vector routines
// that keep the arithmetic exact (the transform leaves D as it is). Values are the routines'
// own: L = 10, y window P.y - 30 .. P.y + 5, radius 15 (225 squared).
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

constexpr u32 kPickAhead = 0x0015A198, kVersusFlags = 0x0015A390;
constexpr u32 kStage = 0x01000000, kObjects = 0x01100000, kParams = 0x01200000, kPlace = 0x01300000;
// Both routines are called with index 1, and the pick is stored at +3148 of that machine's record.
constexpr u32 kMachine2Pick = 0x002bf1d0 + 3148;

// The rotation and the transform only record their calls, so the direction keeps its starting
// value (0, 0, 1) and the yaw affects nothing but the recorded angle. Copy, scale, add and
// subtract do the real arithmetic, which makes the point ahead and the distances exact.
void Vectors(StandIns& s) {
  s.Add(game::kRotateY);
  s.Add(game::kTransform);
  s.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(Lo(c, lifted::kA1));
    Put128(Lo(c, lifted::kA0), q.first, q.second);
  });
  s.Add(game::kScale, [](Context& c) {
    // Register f12 carries the first float argument, here the length that the direction is
    // multiplied by.
    const float l = std::bit_cast<float>(static_cast<u32>(c.fpr[12]));
    for (u32 i = 0; i < 3; ++i) PutF32(Lo(c, lifted::kA0) + 4 * i, GetF32(Lo(c, lifted::kA1) + 4 * i) * l);
  });
  s.Add(game::kAdd, [](Context& c) {
    for (u32 i = 0; i < 3; ++i) {
      PutF32(Lo(c, lifted::kA0) + 4 * i, GetF32(Lo(c, lifted::kA1) + 4 * i) + GetF32(Lo(c, lifted::kA2) + 4 * i));
    }
  });
  s.Add(game::kVectorSub, [](Context& c) {
    for (u32 i = 0; i < 3; ++i) {
      PutF32(Lo(c, lifted::kA0) + 4 * i, GetF32(Lo(c, lifted::kA1) + 4 * i) - GetF32(Lo(c, lifted::kA2) + 4 * i));
    }
  });
}

// Player 1 at (0, 2, 0) facing +z: P = (0, 2, 10) for L = 10.
void World(u32 objects) {
  Put32(game::kStageData, kStage);
  Put32(game::kObjectTableWord, kObjects);
  Put16(kStage, static_cast<u16>(objects));
  PutRecord(0x00433d30, {F32(0, 0.0f), F32(4, 0.0f), F32(8, 1.0f), F32(12, 0.0f)});
  PutRecord(game::kMachines + 384, {F32(16, 0.0f), F32(20, 2.0f), F32(24, 0.0f), F32(28, 1.0f), F32(36, 0.5f)});
  PutRecord(0x0043de78, {F32(0, 1.0f), F32(4, 6.0f), F32(8, -3.0f), F32(12, 6.0f)});
  PutRecord(0x0043de88, {F32(0, 1.0f), F32(4, 60.0f), F32(8, 6.0f), F32(12, -3.0f), F32(16, 6.0f), F32(20, 10.0f)});
}

void Object(u32 n, i16 script, u16 flags, float x, float y, float z, float size = 0.0f) {
  // An object is split over three blocks: the record with its flags and two pointers, the
  // parameters with the script number, and the place with position and size. The 0x100 spacing
  // leaves room for the highest offset used, 100, so neighbouring objects do not overlap.
  const u32 r = kObjects + 384 * n;
  PutRecord(r, {U16(2, flags), U32(188, kParams + 0x100 * n), U32(192, kPlace + 0x100 * n)});
  Put16(kParams + 0x100 * n + 100, static_cast<u16>(script));
  PutRecord(kPlace + 0x100 * n, {F32(16, x), F32(20, y), F32(24, z), F32(52, size)});
}

TEST(PickAhead, PicksTheLastScriptedObjectNearThePointAhead) {
  struct Case {
    const char* name;
    i16 script;
    u16 flags;
    float x, y, z;
    bool picked;
  };
  // Both ends of the height window count as inside: 2 + 5 = 7 and 2 - 30 = -28. The radius is
  // strict: 9 and 12 across give 81 + 144 = 225, which is out, while 14.9 squared is 222.01 and
  // in. At y = -20 the flat distance is 10, but with the height included it would be over 24.
  const std::vector<Case> cases = {
      {"at the point", 5, 0, 0.0f, 2.0f, 10.0f, true},
      {"no script", 0, 0, 0.0f, 2.0f, 10.0f, false},
      {"never picked", 5, 0x2, 0.0f, 2.0f, 10.0f, false},
      {"y at P.y + 5", 5, 0, 0.0f, 7.0f, 10.0f, true},
      {"y above P.y + 5", 5, 0, 0.0f, 7.5f, 10.0f, false},
      {"y at P.y - 30", 5, 0, 0.0f, -28.0f, 10.0f, true},
      {"y below P.y - 30", 5, 0, 0.0f, -28.5f, 10.0f, false},
      {"14.9 across", 5, 0, 14.9f, 2.0f, 10.0f, true},
      {"exactly 15 across is out", 5, 0, 9.0f, 2.0f, 22.0f, false},
      {"height ignored by the radius", 5, 0, 0.0f, -20.0f, 0.0f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kPickAhead});
    World(1);
    Object(0, k.script, k.flags, k.x, k.y, k.z);
    // A non-zero start value makes the rejected cases prove that zero is stored, not just that no
    // object is.
    Put32(kMachine2Pick, 0x5555);
    StandIns s;
    Vectors(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    CallGuest(ctx, kPickAhead);
    EXPECT_EQ(Get32(kMachine2Pick), k.picked ? kObjects : 0u);
    ASSERT_EQ(s.Calls(game::kRotateY).size(), 1u);
    // The angle is K0 - yaw = 1 - 0.5 = 0.5, and it is passed negated.
    EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(-0.5f));
    EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), 0x2ac180u);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), 0x2c2b10u + 384);
    EXPECT_EQ(s.Calls(game::kScale)[0].fpr[0], Bits(10.0f));
  }
}

// Object 0 lies exactly on the point and object 1 is one unit off, yet object 1 is kept, so table
// order decides and not distance. Object 2 is out of range and must not clear the pick. The angle
// starts as K0 - yaw: for -1 that is 2, above 1, so 6 is subtracted, and -4 is then below -3, so 6
// is added, giving 2.
TEST(PickAhead, TheLaterOfTwoMatchesWinsAndTheAngleIsCorrectedOnce) {
  struct Case {
    float yaw, rotation;
  };
  // K0 = 1, K1 = 6, K2 = -3, K3 = 6: yaw 0.5 -> a 0.5; yaw -1 -> 2 > 1 -> -4 < -3 -> 2; yaw 5 -> -4 -> 2.
  for (const Case& k : std::vector<Case>{{0.5f, -0.5f}, {-1.0f, -2.0f}, {5.0f, -2.0f}}) {
    SCOPED_TRACE(k.yaw);
    Rows rows({kPickAhead});
    World(3);
    PutF32(game::kMachines + 384 + 36, k.yaw);
    Object(0, 1, 0, 0.0f, 2.0f, 10.0f);
    Object(1, 2, 0, 1.0f, 2.0f, 10.0f);
    Object(2, 3, 0, 100.0f, 2.0f, 10.0f);
    StandIns s;
    Vectors(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    CallGuest(ctx, kPickAhead);
    EXPECT_EQ(Get32(kMachine2Pick), kObjects + 384);
    EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(k.rotation));
    EXPECT_TRUE(CallsAre(s, {game::kRotateY, game::kCopyQuadword, game::kTransform, game::kScale, game::kAdd,
                             game::kVectorSub, game::kVectorSub, game::kVectorSub}));
    // The point ahead's five calls, then the difference: one call, repeated for each object.
    constexpr u32 e = kPickAhead;
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 32, e + 40, e + 48, e + 56, e + 56, e + 56}));
  }
}

TEST(VersusFlags, FlagsObjectsFarFromThePoint) {
  // Versus L = 10, T = 60: P = (0, 2, 10). s = D.x^2 + D.z^2, compared as s - r*r with T.
  Rows rows({kVersusFlags});
  World(5);
  Object(0, 0, 0x0400, 10.0f, 99.0f, 10.0f, 6.0f);  // s 100, r 6: 64 not below 60: flagged
  Object(1, 0, 0x0401, 50.0f, 2.0f, 10.0f);         // left out: cleared, not flagged
  Object(2, 0, 0x0420, 50.0f, 2.0f, 10.0f);
  Object(3, 0, 0x0400, 1.0f, 2.0f, 10.0f);          // near: cleared
  Object(4, 0, 0x0002, 0.0f, 2.0f, 70.0f, 0.0f);    // 3600: flagged
  // The versus routine clears the pick word as well, so an old pick does not outlast it.
  Put32(game::kOwn + 3148, 0x7777);
  StandIns s;
  Vectors(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  CallGuest(ctx, kVersusFlags);
  EXPECT_EQ(Get16(kObjects + 2), 0x0400u);
  EXPECT_EQ(Get16(kObjects + 384 + 2), 0x0001u);
  EXPECT_EQ(Get16(kObjects + 384 * 2 + 2), 0x0020u);
  EXPECT_EQ(Get16(kObjects + 384 * 3 + 2), 0x0000u);
  EXPECT_EQ(Get16(kObjects + 384 * 4 + 2), 0x0402u);
  EXPECT_EQ(Get32(game::kOwn + 3148), 0u);
  EXPECT_EQ(s.Calls(game::kVectorSub).size(), 3u);
  constexpr u32 e = kVersusFlags;  // the point ahead's five calls, then the one difference repeated
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 32, e + 40, e + 48, e + 56, e + 56, e + 56}));
  EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(-0.5f));

  // Raising the threshold from 60 to 65 turns the same object, at 100 - 36 = 64, from flagged to
  // near. Its flags are reset first, so a wrong store would show as 0x0400.
  PutF32(0x0043de8c, 65.0f);
  Put16(kObjects + 2, 0);
  SetArgs(ctx, {1});
  CallGuest(ctx, kVersusFlags);
  EXPECT_EQ(Get16(kObjects + 2), 0x0000u) << "64 is below 65";
}

TEST(VersusFlags, AnEmptyTableChangesNoFlags) {
  Rows rows({kVersusFlags, kPickAhead});
  World(0);
  // The object would qualify for the pick, but the count is 0. Its flag staying set shows that the
  // clearing belongs to the loop over objects, while the pick word below is reset without any
  // object.
  Object(0, 5, 0x0400, 0.0f, 2.0f, 10.0f);
  StandIns s;
  Vectors(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  CallGuest(ctx, kVersusFlags);
  EXPECT_EQ(Get16(kObjects + 2), 0x0400u);
  SetArgs(ctx, {1});
  Put32(kMachine2Pick, 9);
  CallGuest(ctx, kPickAhead);
  EXPECT_EQ(Get32(kMachine2Pick), 0u);
}

}  // namespace

// Tests of the object move and turn tasks (generated/guest/lifted_008/001a7cc0.cpp): positions,
// angles, the attached record and the two shifted floats, the range corrections and the step
// wrap, the model refresh with its part loop, the motion step by object type, and the calls with
// their registers. The object fetch is the real one over the game's table as a fixture; the
// vector, matrix and motion routines are recording stand-ins. Every value is chosen so that each
// single-precision step is exact, so the expected values follow from plain arithmetic.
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

// Entry addresses of the four guest routines under test. The return addresses expected further
// down (0x001A9884 in the first one, for example) are code addresses inside these routines, so
// they belong to the entry they are checked with.
constexpr u32 kMoveSteps = 0x001A97B8, kTurnSteps = 0x001A9908, kMoveTo = 0x001AA140, kTurnTo = 0x001AA320;
// The task block, the two object tables and the attached record sit in separate guest areas, so a
// snapshot of one doesn't take in writes to another.
constexpr u32 kTask = 0x01C00000, kTable0 = 0x01C10000, kTable1 = 0x01C20000, kAttached = 0x01C30000;
// Part records are 0x100 bytes apart from here, each with the matrix that the refresh updates at
// +0x40.
constexpr u32 kParts = 0x01C40000;

// Both globals are replaced by Prepare, so a test has to call it before ExpectRefresh or
// ExpectSwing, which dereference g_stand_ins. Recorded calls pile up until the next Prepare, which
// is why tests with loops note the call counts before each run.
GuestTable* g_table = nullptr;
StandIns* g_stand_ins = nullptr;

// The stand-ins: the vector routines do their arithmetic (exact for the test's values), the
// transform turns the offset into a fixed vector (0.5, 0.25, 2), the rest only record.
void Prepare(u32 routine) {
  delete g_stand_ins;
  delete g_table;
  g_table = new GuestTable;
  AddGameRow(*g_table, routine);
  AddGameRow(*g_table, game::kOperand);
  g_table->Register();
  g_stand_ins = new StandIns;
  StandIns& s = *g_stand_ins;
  // These write nothing to guest memory, so a matrix change can't be seen in a record; the tests
  // check the arguments and return addresses of the calls instead.
  for (u32 a : {game::kObjectMatrix, game::kPartMatrix, game::kProduct, game::kRotateX, game::kRotateY, game::kRotZ,
                game::kMotion})
    s.Add(a);
  auto reg = [](Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); };
  s.Add(game::kVectorSub, [reg](Context& c) {
    for (u32 i = 0; i < 3; ++i)
      PutF32(reg(c, lifted::kA0) + 4 * i, GetF32(reg(c, lifted::kA1) + 4 * i) - GetF32(reg(c, lifted::kA2) + 4 * i));
    // The fourth word is copied as raw bits from the first operand, not subtracted.
    Put32(reg(c, lifted::kA0) + 12, Get32(reg(c, lifted::kA1) + 12));
  });
  // Writes x, y and z and leaves the fourth word alone, so the marker at +0x1C of a record
  // survives an add in place.
  s.Add(game::kAdd, [reg](Context& c) {
    for (u32 i = 0; i < 3; ++i)
      PutF32(reg(c, lifted::kA0) + 4 * i, GetF32(reg(c, lifted::kA1) + 4 * i) + GetF32(reg(c, lifted::kA2) + 4 * i));
  });
  // The factor comes in f12, which a recorded call holds as fpr[0]; the tests read the 1/N factor
  // back from there.
  s.Add(game::kScale, [reg](Context& c) {
    for (u32 i = 0; i < 3; ++i)
      PutF32(reg(c, lifted::kA0) + 4 * i, GetF32(reg(c, lifted::kA1) + 4 * i) * std::bit_cast<float>(c.fpr[12]));
  });
  // The result doesn't depend on the input, so a swung attached position is this vector plus the
  // object's position: with the object at (1, 2, 3) it is (1.5, 2.25, 5).
  s.Add(game::kTransform, [reg](Context& c) {
    PutF32(reg(c, lifted::kA0) + 0, 0.5f);
    PutF32(reg(c, lifted::kA0) + 4, 0.25f);
    PutF32(reg(c, lifted::kA0) + 8, 2.0f);
  });
  s.Capture(game::kVectorSub, {StandIns::AtRegister(lifted::kA0, 16)});
  PutJumpTable(0x00434AD0, {0x001A8798, 0x001A8760, 0x001A8774, 0x001A8780, 0x001A878C});
  // The guest finds the two object tables through these two words. Object() works from the same
  // constants, so the words and that function have to stay in step.
  Put32(game::kObjectTableWord, kTable0);
  Put32(0x00440734, kTable1);
}

// Object 2 of table 0 (kind 0) or 1 (kind 1).
u32 Object(u32 kind) { return (kind == 0 ? kTable0 : kTable1) + 384 * 2; }

// Fills the fields that the tests depend on and leaves the other bytes of the 384-byte record as
// they are. Both vectors need at least three elements, since they are indexed without a check.
void PutObject(u32 r, u32 type, u32 parts, std::vector<float> pos, std::vector<float> angles) {
  for (u32 i = 0; i < 3; ++i) {
    PutF32(r + 0x10 + 4 * i, pos[i]);
    PutF32(r + 0x20 + 4 * i, angles[i]);
  }
  // A marker in the word after the position; a routine that moved four floats instead of three
  // would change it.
  Put32(r + 0x1C, 0x77777777);
  Put16(r + 0x04, static_cast<u16>(parts));
  Put32(r + 0x80, type);
  Put32(r + 0xA0, kParts);
  Put32(r + 0xC0, kAttached);
  // These two floats follow the object's y when the attached record moves with it: a total y
  // change of -3 takes them to 7 and 17, one of +8 to 18 and 28.
  PutF32(r + 0x148, 10.0f);
  PutF32(r + 0x14C, 20.0f);
  // The attached position is far from the object's own, so adding a step to it and overwriting it
  // with a position give clearly different results.
  PutF32(kAttached + 0x10, 100.0f);
  PutF32(kAttached + 0x14, 200.0f);
  PutF32(kAttached + 0x18, 300.0f);
  Put32(kAttached + 0x1C, 0x66666666);
}

// Lays out a task with a non-zero type word, which the routines clear to show that the task has
// ended. Operand values are 8 bytes apart: the kind at +0x08, the object index 2 at +0x10, the
// three floats at +0x18, +0x20 and +0x28, the count at +0x30.
void PutTask(u32 kind, std::vector<float> xyz, i32 count) {
  // Zeroing the whole block matters for the move-to and turn-to tasks: they count their calls at
  // +0x84 and keep the starting values at +0xA0.
  Poison(kTask, 192, 0);
  Put32(kTask, 21);
  Put32(kTask + 0x08, kind);
  Put32(kTask + 0x10, 2);
  for (u32 i = 0; i < 3; ++i) PutF32(kTask + 0x18 + 8 * i, xyz[i]);
  Put32(kTask + 0x30, static_cast<u32>(count));
}

void ExpectXyz(u32 at, float x, float y, float z) {
  EXPECT_EQ(GetF32(at), x);
  EXPECT_EQ(GetF32(at + 4), y);
  EXPECT_EQ(GetF32(at + 8), z);
}

// Checks one model refresh: an object matrix call, then for each part a matrix call and a product
// that multiplies the part's matrix in place by the one at r + 0x40. The argument from is the
// number of part calls recorded before this refresh. The refresh has to be the latest one, since
// the object call is taken from the back and the part total must be exactly from + parts.
void ExpectRefresh(u32 r, size_t from, u32 parts, u32 object_ra, u32 part_ra, u32 product_ra) {
  const StandIns& s = *g_stand_ins;
  const RecordedCall& m = s.Calls(game::kObjectMatrix).back();
  EXPECT_EQ(m.Arg(0), r);
  EXPECT_EQ(m.Arg(1), r + 0x10);
  EXPECT_EQ(m.Arg(2), r + 0x20);
  EXPECT_EQ(m.Arg(3), r + 0x30);
  EXPECT_EQ(m.Ra(), object_ra);
  // Stops the helper before the loop would index past the recorded calls. A failed assertion here
  // returns from the helper, not from the test that called it.
  ASSERT_EQ(s.Calls(game::kPartMatrix).size(), from + parts);
  for (u32 j = 0; j < parts; ++j) {
    const RecordedCall& p = s.Calls(game::kPartMatrix)[from + j];
    EXPECT_EQ(p.Arg(1), kParts + 0x100 * j);
    EXPECT_EQ(p.Arg(2), kParts + 0x100 * j + 0x40);
    EXPECT_EQ(p.Ra(), part_ra);
    const RecordedCall& q = s.Calls(game::kProduct)[from + j];
    EXPECT_EQ(q.Arg(0), kParts + 0x100 * j + 0x40);
    EXPECT_EQ(q.Arg(1), r + 0x40);
    EXPECT_EQ(q.Arg(2), kParts + 0x100 * j + 0x40);
    EXPECT_EQ(q.Ra(), product_ra);
  }
}

TEST(ObjectMoveSteps, ThreeFramesWithTheAttachedRecord) {
  Prepare(kMoveSteps);
  const u32 r = Object(0);
  // Three steps of (0.5, -1, 2) add up to (1.5, -3, 6), so the object ends at (2.5, -1, 9) and the
  // attached record at (101.5, 197, 306).
  PutObject(r, 5, 2, {1, 2, 3}, {0, 0, 0});
  PutTask(0, {0.5f, -1.0f, 2.0f}, 3);
  for (int call = 1; call <= 3; ++call) {
    SCOPED_TRACE(call);
    const size_t parts_before = g_stand_ins->Calls(game::kPartMatrix).size();
    const GuestResult res = Call(kMoveSteps, {kTask}, Returns::kWordPair);
    // The routine returns the steps left: 2, 1, 0. The task's type word is cleared on the call
    // that brings it to 0.
    EXPECT_EQ(res.Word(), 3 - call);
    EXPECT_EQ(Get32(kTask), call < 3 ? 21u : 0u);
    ExpectRefresh(r, parts_before, 2, 0x001A9884, 0x001A98B0, 0x001A98C8);
  }
  ExpectXyz(r + 0x10, 2.5f, -1.0f, 9.0f);
  ExpectXyz(kAttached + 0x10, 101.5f, 197.0f, 306.0f);
  EXPECT_EQ(GetF32(r + 0x148), 7.0f);
  EXPECT_EQ(GetF32(r + 0x14C), 17.0f);
  EXPECT_EQ(Get32(r + 0x1C), 0x77777777u);
  EXPECT_EQ(Get32(kAttached + 0x1C), 0x66666666u);
  EXPECT_EQ(g_stand_ins->Calls(game::kMotion).size(), 0u);
}

// An object from the second table moves alone: the attached record and the shifted floats stay as
// they were. A count of 0 or -4 still gives one full step before the task ends, just as a count of
// 1 does.
TEST(ObjectMoveSteps, OtherKindsAndCountsOfZeroOrLess) {
  Prepare(kMoveSteps);
  const u32 r = Object(1);
  for (i32 count : {0, -4, 1}) {
    SCOPED_TRACE(count);
    PutObject(r, 1, 0, {1, 2, 3}, {0, 0, 0});
    PutTask(1, {0.5f, -1.0f, 2.0f}, count);
    // Taken after the fixture is written, so a difference can only come from the routine's run.
    MemorySnapshot snap({{kAttached, 0x40}});
    Call(kMoveSteps, {kTask}, Returns::kWordPair);
    EXPECT_EQ(Get32(kTask), 0u);
    ExpectXyz(r + 0x10, 1.5f, 1.0f, 5.0f);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_EQ(GetF32(r + 0x148), 10.0f);
  }
  // The object matrix is rebuilt on each of the three runs even though the object has no parts.
  EXPECT_EQ(g_stand_ins->Calls(game::kObjectMatrix).size(), 3u);
  EXPECT_EQ(g_stand_ins->Calls(game::kPartMatrix).size(), 0u);
}

// The difference (4, 8, -4) is scaled by 1/4, so each call moves the object by (1, 2, -1): the
// first call takes it from (1, 2, 3) to (2, 4, 2).
TEST(ObjectMoveTo, TypeOneReachesTheTargetInNSteps) {
  Prepare(kMoveTo);
  const u32 r = Object(0);
  PutObject(r, 1, 1, {1, 2, 3}, {0, 0, 0});
  PutTask(0, {5, 10, -1}, 4);
  for (int call = 1; call <= 4; ++call) {
    SCOPED_TRACE(call);
    const GuestResult res = Call(kMoveTo, {kTask}, Returns::kWordPair);
    EXPECT_EQ(res.v0, call < 4 ? 1u : 0u);
    EXPECT_EQ(res.v1, 4u);
    // The call counter at +0x84 goes up to N, while the count operand comes back unchanged in v1.
    EXPECT_EQ(Get32(kTask + 0x84), static_cast<u32>(call));
    EXPECT_EQ(Get32(kTask), call < 4 ? 21u : 0u);
    ExpectXyz(r + 0x10, 1.0f + call, 2.0f + 2 * call, 3.0f - call);
    EXPECT_EQ(std::bit_cast<float>(g_stand_ins->Calls(game::kScale).back().fpr[0]), 0.25f);
  }
  // The starting position stays in the task block while the object moves, so the step can be
  // worked out from the same difference on each call.
  ExpectXyz(kTask + 0xA0, 1, 2, 3);
  ExpectXyz(kAttached + 0x10, 104, 208, 296);
  EXPECT_EQ(GetF32(r + 0x148), 18.0f);
  EXPECT_EQ(GetF32(r + 0x14C), 28.0f);
  EXPECT_EQ(Get32(r + 0x1C), 0x77777777u);
  // With one part, the first three calls made three part calls, so the fourth refresh starts at
  // index 3.
  ExpectRefresh(r, 3, 1, 0x001AA298, 0x001AA2C0, 0x001AA2D8);
  const StandIns& s = *g_stand_ins;
  ASSERT_EQ(s.Calls(game::kMotion).size(), 4u);
  EXPECT_EQ(s.Calls(game::kMotion)[0].Ra(), 0x001AA2F0u);
  EXPECT_EQ(s.Calls(game::kScale)[0].Ra(), 0x001AA1FCu);
  // The scaled step is built in a local vector of the routine's frame, and the add then reads the
  // same address as its second operand.
  EXPECT_EQ(s.Calls(game::kScale)[0].Arg(0), static_cast<u64>(kTestSp - 0x60));
  EXPECT_EQ(s.Calls(game::kAdd)[0].Arg(0), r + 0x10);
  EXPECT_EQ(s.Calls(game::kAdd)[0].Arg(2), static_cast<u64>(kTestSp - 0x60));
  EXPECT_EQ(s.Calls(game::kAdd)[0].Ra(), 0x001AA20Cu);
  EXPECT_EQ(s.Calls(game::kOperand).size(), 0u);
}

// Types 0, 2 and 3 change the object's position and nothing else. Type 2 still makes the motion
// call, types 0 and 3 don't. With N = 1 the scale is 1, so one call lands on the target.
TEST(ObjectMoveTo, OtherTypesAndOneStep) {
  Prepare(kMoveTo);
  const u32 r = Object(0);
  struct Case {
    u32 type;
    i32 n;
    size_t motions;
  };
  for (const Case& k : {Case{0, 1, 0}, Case{3, 1, 0}, Case{2, 1, 1}}) {
    SCOPED_TRACE(k.type);
    PutObject(r, k.type, 2, {1, 2, 3}, {0, 0, 0});
    PutTask(0, {5, 10, -1}, k.n);
    const size_t motions = g_stand_ins->Calls(game::kMotion).size();
    MemorySnapshot snap({{r, 384}, {kAttached, 0x40}});
    const GuestResult res = Call(kMoveTo, {kTask}, Returns::kWordPair);
    EXPECT_EQ(res.v0, 0u);
    EXPECT_EQ(res.v1, 1u);
    EXPECT_EQ(Get32(kTask), 0u);
    ExpectXyz(r + 0x10, 5, 10, -1);
    // Twelve bytes are x, y and z. The word after them, the shifted floats and the attached record
    // all have to keep their values.
    EXPECT_EQ(snap.ChangesOutside({{r + 0x10, 12}}), "");
    EXPECT_EQ(g_stand_ins->Calls(game::kMotion).size(), motions + k.motions);
  }
  // No refresh happens for these types although the object has two parts.
  EXPECT_EQ(g_stand_ins->Calls(game::kObjectMatrix).size(), 0u);
  // Already at the target: a zero step on each of N calls.
  PutObject(r, 0, 0, {5, 10, -1}, {0, 0, 0});
  PutTask(0, {5, 10, -1}, 3);
  for (int call = 0; call < 3; ++call) Call(kMoveTo, {kTask}, Returns::kWordPair);
  EXPECT_EQ(Get32(kTask), 0u);
  ExpectXyz(r + 0x10, 5, 10, -1);
}

// With these values an angle above 4 loses 8, one below -4 gains 8, and the turn-to targets are
// multiplied by 2. Powers of two keep the sums exact.
void PutTurnConstants() {
  PutF32(0x0043FA08, 4.0f);   // K1
  PutF32(0x0043FA0C, 8.0f);   // K2
  PutF32(0x0043FA10, -4.0f);  // lower bound
  PutF32(0x0043FA14, 2.0f);   // unit factor
  PutF32(0x0043FA18, 4.0f);
  PutF32(0x0043FA1C, 8.0f);
  PutF32(0x0043FA20, -4.0f);
  PutF32(0x0043FA24, 8.0f);
  PutF32(0x0043FA28, 6.0f);
  PutF32(0x0043FA2C, 6.0f);
  PutF32(0x0043FA30, 8.0f);
}

// Checks the swing of the attached position round the object: a subtraction, rotations about X, Y
// and Z, then the transform. The X rotation reads the base matrix and writes the local matrix m,
// and the later steps work on m. The array ra holds the five return addresses in that order. The
// caller has to know that call number at exists, since nothing here checks the counts.
void ExpectSwing(size_t at, float x, float y, float z, u32 m, const u32 ra[5]) {
  const StandIns& s = *g_stand_ins;
  EXPECT_EQ(s.Calls(game::kVectorSub)[at].Arg(1), kAttached + 0x10);
  EXPECT_EQ(s.Calls(game::kVectorSub)[at].Ra(), ra[0]);
  const RecordedCall& rx = s.Calls(game::kRotateX)[at];
  EXPECT_EQ(std::bit_cast<float>(rx.fpr[0]), x);
  EXPECT_EQ(rx.Arg(0), m);
  EXPECT_EQ(rx.Arg(1), 0x002AC180u);
  EXPECT_EQ(rx.Ra(), ra[1]);
  EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kRotateY)[at].fpr[0]), y);
  EXPECT_EQ(s.Calls(game::kRotateY)[at].Arg(1), m);
  EXPECT_EQ(s.Calls(game::kRotateY)[at].Ra(), ra[2]);
  EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kRotZ)[at].fpr[0]), z);
  EXPECT_EQ(s.Calls(game::kRotZ)[at].Ra(), ra[3]);
  EXPECT_EQ(s.Calls(game::kTransform)[at].Arg(1), m);
  EXPECT_EQ(s.Calls(game::kTransform)[at].Ra(), ra[4]);
}

TEST(ObjectTurnSteps, AnglesWrappedStepsCorrectionsAndTheSwing) {
  Prepare(kTurnSteps);
  PutTurnConstants();
  // Both kinds go through the swing's calls, but only kind 0 has the result written to the
  // attached record.
  for (u32 kind : {0u, 1u}) {
    SCOPED_TRACE(kind);
    const u32 r = Object(kind);
    PutObject(r, 7, 1, {1, 2, 3}, {1.0f, 3.5f, -3.5f});
    PutTask(kind, {6.0f, 1.0f, -1.0f}, 1);
    // Calls from the first pass are still recorded, so the count taken now is the index of this
    // pass's swing.
    const size_t swings = g_stand_ins->Calls(game::kRotateX).size();
    const GuestResult res = Call(kTurnSteps, {kTask}, Returns::kWordPair);
    EXPECT_EQ(res.Word(), 0);
    EXPECT_EQ(Get32(kTask), 0u);
    // 7 > 4: 7 - 8; 4.5 > 4: -3.5; -4.5 < -4: 8 + -4.5.
    ExpectXyz(r + 0x20, -1.0f, -3.5f, 3.5f);
    // Wrapped steps: 6 -> (10 - 8) - 4 = -2; 1 and -1 stay.
    const u32 ra[5] = {0x001A998C, 0x001A99DC, 0x001A9A18, 0x001A9A54, 0x001A9A64};
    ExpectSwing(swings, -2.0f, 1.0f, -1.0f, kTestSp - 0xB0 + 0x10, ra);
    const std::vector<u8>& o = g_stand_ins->Calls(game::kVectorSub).back().windows[0];
    EXPECT_EQ(o.size(), 16u);
    if (kind == 0) {
      ExpectXyz(kAttached + 0x10, 1.5f, 2.25f, 5.0f);
    } else {
      ExpectXyz(kAttached + 0x10, 100, 200, 300);
    }
    EXPECT_EQ(Get32(kAttached + 0x1C), 0x66666666u);
    // The kind also serves as the number of earlier part calls: the object has one part, so there
    // were none before the first pass and one before the second.
    ExpectRefresh(r, kind, 1, 0x001A9B60, 0x001A9B88, 0x001A9BA0);
  }
}

TEST(ObjectTurnSteps, BoundsAreStrictAndCorrectionsHappenOnce) {
  Prepare(kTurnSteps);
  PutTurnConstants();
  const u32 r = Object(1);
  // 4 stays (not above 4); 12.5 loses 8 once and stays above the range; -12 gains 8 once.
  PutObject(r, 7, 0, {1, 2, 3}, {4.0f, 12.0f, -11.0f});
  PutTask(1, {0.0f, 0.5f, -1.0f}, 2);
  // A count of 2 leaves 1 after a single call, so the angles checked next come from one step and
  // one correction each.
  EXPECT_EQ(Call(kTurnSteps, {kTask}, Returns::kWordPair).Word(), 1);
  ExpectXyz(r + 0x20, 4.0f, 4.5f, -4.0f);
}

// Targets (2, 0.5, 5) are doubled to (4, 1, 10) before the current angles are taken off. The
// differences (3, -1, 7) are spread over two calls.
TEST(ObjectTurnTo, TypeOneTurnsToTheScaledTargets) {
  Prepare(kTurnTo);
  PutTurnConstants();
  const u32 r = Object(0);
  PutObject(r, 1, 2, {1, 2, 3}, {1, 2, 3});
  PutTask(0, {2.0f, 0.5f, 5.0f}, 2);
  const u32 ra[5] = {0x001AA4E0, 0x001AA52C, 0x001AA568, 0x001AA5A4, 0x001AA5B4};
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    const GuestResult res = Call(kTurnTo, {kTask}, Returns::kWordPair);
    EXPECT_EQ(res.v0, call < 2 ? 1u : 0u);
    EXPECT_EQ(res.v1, 2u);
    // Steps (2 x 2 - 1, 0.5 x 2 - 2, 5 x 2 - 3) / 2, wrapped unchanged.
    ExpectSwing(call - 1, 1.5f, -0.5f, 3.5f, kTestSp - 0xE0 + 0x20, ra);
  }
  // x ends exactly on the upper bound, z is never corrected.
  ExpectXyz(r + 0x20, 4.0f, 1.0f, 10.0f);
  ExpectXyz(kTask + 0xA0, 1, 2, 3);
  ExpectXyz(kAttached + 0x10, 1.5f, 2.25f, 5.0f);
  EXPECT_EQ(Get32(kTask), 0u);
  // The first call refreshed two parts, so the second one's part calls start at index 2.
  ExpectRefresh(r, 2, 2, 0x001AA5FC, 0x001AA628, 0x001AA640);
  ASSERT_EQ(g_stand_ins->Calls(game::kMotion).size(), 2u);
  EXPECT_EQ(g_stand_ins->Calls(game::kMotion)[1].Ra(), 0x001AA658u);
  EXPECT_EQ(g_stand_ins->Calls(game::kScale)[0].Ra(), 0x001AA3F8u);
  EXPECT_EQ(std::bit_cast<float>(g_stand_ins->Calls(game::kScale)[0].fpr[0]), 0.5f);
}

// For these types no swing and no refresh is made, and type 2 alone adds a motion call.
TEST(ObjectTurnTo, OtherTypesTurnOnlyTheAngles) {
  Prepare(kTurnTo);
  PutTurnConstants();
  const u32 r = Object(0);
  for (u32 type : {0u, 2u, 3u}) {
    SCOPED_TRACE(type);
    // x: 1 + (2 x 3 - 1) = 6 > 4: 6 - 8 = -2; y: -1 + (-2 x 2 + 1) = -4 not below -4.
    PutObject(r, type, 1, {1, 2, 3}, {1, -1, 0});
    PutTask(0, {3.0f, -2.0f, 0.0f}, 1);
    const size_t motions = g_stand_ins->Calls(game::kMotion).size();
    MemorySnapshot snap({{r, 384}, {kAttached, 0x40}});
    Call(kTurnTo, {kTask}, Returns::kWordPair);
    ExpectXyz(r + 0x20, -2.0f, -4.0f, 0.0f);
    // Only x and y may differ. The z target is 0 x 2 and the angle is already 0, so its step is 0.
    EXPECT_EQ(snap.ChangesOutside({{r + 0x20, 8}}), "");
    EXPECT_EQ(g_stand_ins->Calls(game::kMotion).size(), motions + (type == 2 ? 1 : 0));
  }
  EXPECT_EQ(g_stand_ins->Calls(game::kRotateX).size(), 0u);
  EXPECT_EQ(g_stand_ins->Calls(game::kObjectMatrix).size(), 0u);
}

}  // namespace

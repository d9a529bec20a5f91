// Tests of the aim geometry (body centre point, predictive aim point) and the lock entry upkeep
// routines (generated/guest/lifted_004/00158638.cpp). The predictive aim values come from a small
// numpy model of the EE FPU (each operation done in double and truncated toward zero to single
// precision, the square root likewise): target (30, 4, 0), velocity (3, -1, 2), shooter (2, 1, 0),
// speed 7; the vector subtraction stand-in follows the same rule.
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

constexpr u32 kFind = 0x00159EE8, kDrop = 0x00159F50, kMerge = 0x00159FD8;
constexpr u32 kAdd = 0x0015A098, kZero = 0x0015A388;
constexpr u32 kS = 0x01000000;

// Entries start 64 bytes into the block and are 128 bytes each. The tests treat the block as 1600
// bytes, which is 64 + 12 * 128, so indices run from 0 to 11. The find routine is passed the first
// entry, the other block routines the start of the block.
u32 Entry(u32 i) { return kS + 64 + 128 * i; }
u32 Cand(u32 k) { return game::kCand + 128 * k; }

// The cast to float rounds to nearest, which can move the result away from zero; in that case one
// step back toward zero gives the truncated value. For a = 1 and b = 2^-30 the cast yields 1.0,
// larger than the difference, and the step returns 1 - 2^-24.
float TruncSub(float a, float b) {
  const double r = static_cast<double>(a) - static_cast<double>(b);
  float f = static_cast<float>(r);
  if (std::fabs(static_cast<double>(f)) > std::fabs(r)) f = std::nextafter(f, 0.0f);
  return f;
}

// Really moves the 16 bytes from a1 to a0, since the tests check data that the routines pass on
// through this call. They are moved as raw bits, so a fourth word that is no sensible float
// survives.
void CopyStandIn(StandIns& s) {
  s.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(Lo(c, lifted::kA1));
    Put128(Lo(c, lifted::kA0), q.first, q.second);
  });
}

TEST(BodyCentre, IsHalfTheHeightBelowThePosition) {
  struct Case {
    float y, height, centre;
  };
  // The centre is y - height / 2: 10 - 2 = 8, and a negative height moves the point up, -2 + 1.5 =
  // -0.5. The same value must come back in f0.
  for (const Case& k : std::vector<Case>{{10.0f, 4.0f, 8.0f}, {1.0f, 0.0f, 1.0f}, {-2.0f, -3.0f, -0.5f}}) {
    SCOPED_TRACE(k.height);
    Rows rows({game::kCentre});
    PutRecord(0x01100000, {F32(16, 1.5f), F32(20, k.y), F32(24, -7.0f), U32(28, 0xabcdef01), F32(216, k.height)});
    // Twice the size of the result, so the word after the 16 bytes written must still show the
    // fill pattern.
    Poison(0x01200000, 32);
    StandIns s;
    CopyStandIn(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01200000, 0x01100000});
    const GuestResult r = CallGuest(ctx, game::kCentre, Returns::kFloat);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), 0x01100010u);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Ra(), game::kCentre + 16);
    EXPECT_EQ(GetF32(0x01200000), 1.5f);
    EXPECT_EQ(GetF32(0x01200004), k.centre);
    EXPECT_EQ(GetF32(0x01200008), -7.0f);
    EXPECT_EQ(Get32(0x0120000c), 0xabcdef01u);
    EXPECT_EQ(r.f0, Bits(k.centre));
    EXPECT_EQ(Get32(0x01200010), 0xcdcdcdcdu);
  }
}

// Each pass takes the distance from shooter to current aim point, divides it by the speed to get a
// time, and sets the point to target + velocity * time. Pass 1: the difference is (28, 3, 0), its
// length about 28.16, the time about 4.023, and the point about (42.07, -0.02, 8.05). The next
// pass starts again from the target, not from the moved point, with the new time.
TEST(PredictiveAim, RefinesTheMeetingPointPassByPass) {
  struct Case {
    u32 passes;
    u32 px, py, pz;  // the aim point (model)
    bool angles;
  };
  // With no passes the point is the target itself. The one-pass row hands in a null angle output,
  // which must suppress the angle call.
  const std::vector<Case> cases = {
      {0, Bits(30.0f), Bits(4.0f), Bits(0.0f), true},
      {1, 0x42284654, 0xbcbb8b00, 0x4100bb8b, false},
      {2, 0x423e150b, 0xbfeb8b24, 0x413ae2c9, true},
      {3, 0x4248b5d1, 0xc02e745c, 0x41573a2e, true},
  };
  constexpr u32 kOut = 0x01000000, kAng = 0x01000100, kTarget = 0x01000200, kVel = 0x01000300, kShooter = 0x01000400;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.passes);
    Rows rows({game::kMeetingPoint});
    PutRecord(kTarget, {F32(0, 30.0f), F32(4, 4.0f), F32(8, 0.0f), U32(12, 0x12345678)});
    // The fourth words of velocity and shooter differ from the target's, so a result that took its
    // w from either would show.
    PutRecord(kVel, {F32(0, 3.0f), F32(4, -1.0f), F32(8, 2.0f), U32(12, 0xffffffff)});
    PutRecord(kShooter, {F32(0, 2.0f), F32(4, 1.0f), F32(8, 0.0f), U32(12, 0x3f800000)});
    Poison(kAng, 16);
    StandIns s;
    CopyStandIn(s);
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 d = Lo(c, lifted::kA0), a = Lo(c, lifted::kA1), b = Lo(c, lifted::kA2);
      for (u32 i = 0; i < 3; ++i) PutF32(d + 4 * i, TruncSub(GetF32(a + 4 * i), GetF32(b + 4 * i)));
      // The fourth word comes from the first operand unsubtracted, which is how the target's w
      // reaches the difference given to the angle routine.
      Put32(d + 12, Get32(a + 12));
    });
    std::vector<u32> last_d;
    // The difference is read during the call, so nothing the routine writes afterwards can alter
    // what is compared.
    s.Add(game::kAnglesOf, [&](Context& c) {
      const u32 d = Lo(c, lifted::kA1);
      last_d = {Get32(d), Get32(d + 4), Get32(d + 8), Get32(d + 12)};
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, k.angles ? kAng : 0u, kTarget, kVel, kShooter, k.passes});
    SetFloatArg(ctx, 0, 7.0f);
    CallGuest(ctx, game::kMeetingPoint);
    EXPECT_EQ(Get32(kOut), k.px);
    EXPECT_EQ(Get32(kOut + 4), k.py);
    EXPECT_EQ(Get32(kOut + 8), k.pz);
    EXPECT_EQ(Get32(kOut + 12), 0x12345678u);
    // One subtraction more than there are passes: the last one follows the final move, so the
    // angles belong to the point that is returned. Stopping here on a mismatch also protects the
    // indexed lookups below.
    ASSERT_EQ(s.Calls(game::kVectorSub).size(), k.passes + 1);
    // The difference is one call in the loop: every pass returns to its site; the copy out and the
    // angles come after it at sites of their own.
    constexpr u32 e = game::kMeetingPoint;
    std::vector<u32> ras = {e + 16};
    for (u32 i = 0; i <= k.passes; ++i) ras.push_back(e + 24);
    ras.push_back(e + 32);
    if (k.angles) ras.push_back(e + 40);
    EXPECT_EQ(ReturnAddresses(s), ras);
    const u32 sp = s.Calls(game::kCopyQuadword)[0].Sp();
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), kTarget);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), kShooter);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(0), kOut);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(1), s.Calls(game::kCopyQuadword)[0].Arg(0)) << "P copied out";
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), sp) << "P in the frame";
    if (k.angles) {
      ASSERT_FALSE(last_d.empty());
      EXPECT_EQ(s.Calls(game::kAnglesOf)[0].Arg(0), kAng);
      // D of the last aim point: P - shooter, w = the target's w.
      EXPECT_EQ(last_d[0], Bits(TruncSub(std::bit_cast<float>(k.px), 2.0f)));
      EXPECT_EQ(last_d[1], Bits(TruncSub(std::bit_cast<float>(k.py), 1.0f)));
      EXPECT_EQ(last_d[3], 0x12345678u);
    } else {
      EXPECT_TRUE(s.Calls(game::kAnglesOf).empty());
    }
  }
}

TEST(PredictiveAim, AZeroVelocityAimsAtTheTarget) {
  Rows rows({game::kMeetingPoint});
  PutRecord(0x01000200, {F32(0, 30.0f), F32(4, 4.0f), F32(8, -1.0f), U32(12, 5)});
  Poison(0x01000300, 16, 0);
  PutRecord(0x01000400, {F32(0, 2.0f)});
  StandIns s;
  CopyStandIn(s);
  s.Add(game::kVectorSub);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x01000000, 0, 0x01000200, 0x01000300, 0x01000400, 5});
  SetFloatArg(ctx, 0, 0.0f);  // the largest float for a time: still no movement
  CallGuest(ctx, game::kMeetingPoint);
  EXPECT_EQ(Get128(0x01000000), Get128(0x01000200));
}

// ---- entries ----

TEST(LockEntryUpkeep, FindsAndSpendsLocks) {
  Rows rows({kFind, game::kLowerLock});
  // An entry is found only if it has both a target word and a non-zero count. Entry 0 lacks the
  // count and entry 1 the target, so the search has to go on to entry 2.
  PutRecord(Entry(0), {U32(0, 0x01500000), U16(16, 0)});
  PutRecord(Entry(1), {U16(16, 2)});
  PutRecord(Entry(2), {U32(0, 0x01500002), U16(14, 0x000f), U16(16, 1)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS + 64});
  EXPECT_EQ(CallGuest(ctx, kFind, Returns::kWord).v0, Entry(2));

  struct Case {
    u16 count, flags;
    u64 v0;
    u16 count_after, flags_after;
  };
  // A positive count drops by one. If some remain, v0 is the new count (3 gives 2); on reaching 0,
  // flag 0x0008 is cleared and v0 is the remaining flags (0x000f gives 0x0007). The count is
  // signed: 0xffff counts as -1, so it is returned sign-extended and nothing is stored. The flags
  // are not: 0x8000 comes back as it is.
  for (const Case& k : std::vector<Case>{{1, 0x000f, 0x0007, 0, 0x0007},
                                         {3, 0x000f, 2, 2, 0x000f},
                                         {0, 0x000f, 0, 0, 0x000f},
                                         {0xffff, 0x0008, Arg32(0xffffffff), 0xffff, 0x0008},
                                         {1, 0x8008, 0x8000, 0, 0x8000}}) {
    SCOPED_TRACE(k.count);
    PutRecord(Entry(3), {U16(14, k.flags), U16(16, k.count)});
    SetArgs(ctx, {Entry(3)});
    EXPECT_EQ(CallGuest(ctx, game::kLowerLock, Returns::kWord).v0, k.v0);
    EXPECT_EQ(Get16(Entry(3) + 16), k.count_after);
    EXPECT_EQ(Get16(Entry(3) + 14), k.flags_after);
  }
  Poison(kS, 1600, 0);
  SetArgs(ctx, {kS + 64});
  EXPECT_EQ(CallGuest(ctx, kFind, Returns::kWord).v0, 0u);
}

TEST(LockEntryUpkeep, DropsEntriesOutsideTheBoxKeepingItsEdges) {
  Rows rows({kDrop});
  PutRecord(0x01100000, {F32(8, 0.5f), F32(12, 0.25f)});
  struct Case {
    float x, y;
    bool kept;
  };
  // The limits are 0.5 for x and 0.25 for y on either side of zero. Both are exact in binary, so
  // the edge rows test equality itself and not a rounded neighbour.
  const std::vector<Case> cases = {{0.5f, 0.0f, true},    {-0.5f, 0.25f, true}, {0.0f, -0.25f, true},
                                   {0.51f, 0.0f, false},  {-0.6f, 0.0f, false}, {0.0f, 0.3f, false},
                                   {0.0f, -0.26f, false}, {0.0f, 0.0f, true}};
  for (u32 i = 0; i < cases.size(); ++i) {
    PutRecord(Entry(i), {U32(0, 0x01500000 + i), U16(14, 0x0b), U16(16, 4), F32(64, cases[i].x), F32(68, cases[i].y)});
  }
  PutRecord(Entry(9), {U16(16, 4), F32(64, 9.0f)});  // no target: left alone
  MemorySnapshot snap({{kS, 1600}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, 0x01100000});
  CallGuest(ctx, kDrop);
  for (u32 i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get32(Entry(i)), cases[i].kept ? 0x01500000 + i : 0u);
    EXPECT_EQ(Get16(Entry(i) + 16), cases[i].kept ? 4u : 0u);
    EXPECT_EQ(Get16(Entry(i) + 14), 0x0bu);
  }
  // Entries 3 to 6 are the rows marked as not kept, so this list has to follow the table if rows
  // are moved. It also covers entry 9, whose x is outside the box but which has no target and must
  // keep its count.
  EXPECT_EQ(snap.ChangesOutside({{Entry(3), 4}, {Entry(3) + 16, 2}, {Entry(4), 4}, {Entry(4) + 16, 2},
                                 {Entry(5), 4}, {Entry(5) + 16, 2}, {Entry(6), 4}, {Entry(6) + 16, 2}}),
            "");
}

// Entry 0 has a matching candidate and takes over its +4 value and two quadwords while its own
// count and +10 stay. Entry 2 has no match and loses just its target word; its count remains,
// unlike in the box test, where a drop clears both.
TEST(LockEntryUpkeep, MergesWithTheCandidatesOrFreesTheEntry) {
  Rows rows({kMerge});
  PutRecord(Entry(0), {U32(0, 0x01500000), F32(4, 1.0f), U16(10, 5), U16(14, 0x000d), U16(16, 2)});
  PutRecord(Entry(2), {U32(0, 0x01500002), U16(10, 3), U16(14, 0x000a), U16(16, 1)});
  PutRecord(Cand(1),
            {U32(0, 0x01500000), F32(4, 6.0f), U16(14, 0x0002), U32(48, 0xc48), U32(64, 0xc64), U32(68, 0xc68)});
  Put32(game::kCandCount, 2);
  StandIns s;
  CopyStandIn(s);
  // Only the target of entry 0 is known; 0 means no candidate. The two lookups expected below also
  // show that entries without a target are passed over.
  s.Add(game::kLookup, [](Context& c) { c.gpr[lifted::kV0] = Lo(c, lifted::kA0) == 0x01500000 ? Cand(1) : 0; });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS});
  CallGuest(ctx, kMerge);
  ASSERT_TRUE(CallsAre(s, {game::kLookup, game::kCopyQuadword, game::kCopyQuadword, game::kLookup}));
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kMerge + 16, kMerge + 24, kMerge + 32, kMerge + 16}))
      << "the lookup is one call, repeated for each entry";
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), Entry(0) + 48);
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(0), Entry(0) + 64);
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Ra(), kMerge + 32);
  EXPECT_EQ(GetF32(Entry(0) + 4), 6.0f);
  // Flags are combined, not replaced: from 0x000d bit 0 goes, bits 2 and 3 stay, and the candidate
  // supplies bit 1, giving 0x000e.
  EXPECT_EQ(Get16(Entry(0) + 14), 0x000eu);
  EXPECT_EQ(Get16(Entry(0) + 10), 5u);
  EXPECT_EQ(Get16(Entry(0) + 16), 2u);
  EXPECT_EQ(Get32(Entry(0) + 68), 0xc68u);
  // Clearing the target word marks the candidate as used, the state in which the add routine skips
  // it.
  EXPECT_EQ(Get32(Cand(1)), 0u);
  EXPECT_EQ(Get32(Entry(2)), 0u) << "freed";
  EXPECT_EQ(Get16(Entry(2) + 14), 0x000au);
  EXPECT_EQ(Get16(Entry(2) + 16), 1u);
}

// Entries 4 and 9 are the only free ones, and they are filled in order by candidates 1 and 3, the
// first two with a target and flag 0x0002. Candidate 4 qualifies too but finds the table full.
TEST(LockEntryUpkeep, AddsLockableCandidatesToFreeEntries) {
  Rows rows({kAdd, kZero});
  for (u32 i = 0; i < 12; ++i) {
    if (i != 4 && i != 9) PutRecord(Entry(i), {U32(0, 0x01400000 + i)});
  }
  // A free entry with leftovers from earlier use: taking it has to reset these fields, or the new
  // lock would start with an old count.
  PutRecord(Entry(4), {U16(8, 1), U16(10, 2), U16(12, 3), U16(14, 0x0008), U16(16, 4), U32(112, 7)});
  PutRecord(Cand(0), {U32(0, 0x01500000), U16(14, 0x0001)});                                 // not lockable
  PutRecord(Cand(1), {U32(0, 0x01400000), F32(4, 2.0f), U16(14, 0x0103), U32(48, 0xa48)});  // has an entry: added again
  PutRecord(Cand(2), {U32(0, 0), U16(14, 0x0002)});                                          // taken
  PutRecord(Cand(3), {U32(0, 0x01500003), U16(14, 0x0002), U32(64, 0xb64)});
  PutRecord(Cand(4), {U32(0, 0x01500004), U16(14, 0x0002)});  // no entry left
  Put32(game::kCandCount, 5);
  StandIns s;
  CopyStandIn(s);
  MemorySnapshot cands({{game::kCand, 128 * 5}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS});
  CallGuest(ctx, kAdd);
  EXPECT_EQ(s.Calls(game::kCopyQuadword).size(), 4u);
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kAdd + 16, kAdd + 24, kAdd + 16, kAdd + 24}))
      << "the two copies, repeated for each candidate taken";
  EXPECT_EQ(Get32(Entry(4)), 0x01400000u);
  EXPECT_EQ(GetF32(Entry(4) + 4), 2.0f);
  for (u32 off : {8u, 10u, 12u, 16u}) {
    EXPECT_EQ(Get16(Entry(4) + off), 0u) << off;
  }
  // Here the flags are replaced as a whole, so the leftover 0x0008 is gone, whereas merging would
  // have kept it.
  EXPECT_EQ(Get16(Entry(4) + 14), 0x0103u);
  EXPECT_EQ(Get32(Entry(4) + 48), 0xa48u);
  EXPECT_EQ(Get32(Entry(4) + 112), 0x8000u);
  EXPECT_EQ(Get32(Entry(4) + 116), 0x8000u);
  EXPECT_EQ(Get32(Entry(9)), 0x01500003u);
  EXPECT_EQ(Get32(Entry(9) + 64), 0xb64u);
  EXPECT_EQ(cands.Describe(), "") << "the candidates are not changed";

  Put32(game::kCandCount, 0);
  Poison(kS, 1600, 0);
  SetArgs(ctx, {kS});
  CallGuest(ctx, kAdd);
  EXPECT_EQ(Get32(Entry(0)), 0u);
  // Preloads v0 so that the 0 expected next has to be written by the routine itself.
  ctx.gpr[lifted::kV0] = 9;
  EXPECT_EQ(CallGuest(ctx, kZero, Returns::kWord).v0, 0u);
}

}  // namespace

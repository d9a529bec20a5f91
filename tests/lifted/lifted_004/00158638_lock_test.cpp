// Tests of the multi-lock update F_00158638 (generated/guest/lifted_004/00158638.cpp) over fixture
// LockOnState and LockParams records, with stand-ins for the search, reset, lookup, lock total,
// selection, turn, angle difference and sound routines. Values are worked by hand from the
// routine's steps; the cursor step 64 x 0.5 / 256 = 0.125 is exact in single precision.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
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

constexpr u32 kLock = 0x00158638;
constexpr u32 kS = 0x01000000, kP = 0x01010000, kOrigin = 0x01020000, kAim = 0x01020100;
constexpr u32 kRating = 0x00300400;

// Twelve entries of 128 bytes follow a 64-byte head, so the last one ends at 64 + 12 x 128 = 1600,
// the size the snapshot below covers.
u32 Entry(u32 i) { return kS + 64 + 128 * i; }
// Candidates have the entries' stride, and the fields the tests use in both lie at the same
// offsets: target at +0, flags at +14, quadwords at +48 and +64.
u32 Cand(u32 k) { return game::kCand + 128 * k; }

// Must run before the guest call, since the routine reads its limits, step and angle constants
// from what is stored here. The casts keep the bits of a negative value, so -1 reaches the guest
// as 0xffff.
void Params(i16 max_locks = 3, i16 lock_time = 2) {
  // +60 and +64 are the half-widths of the box an entry must stay in, 0.5 for angle 1 and 0.25 for
  // angle 2. +56, +68 and +72 reach the search as its three floats.
  PutRecord(kP, {U16(24, 100), U8(52, 7), U8(55, 0x21), F32(56, 1.0f), F32(60, 0.5f), F32(64, 0.25f),
                 F32(68, 2.0f), F32(72, 3.0f), U16(76, 64), U16(78, static_cast<u16>(max_locks)),
                 U16(80, static_cast<u16>(lock_time))});
  Put32(game::kRatingTable + 16 + 4, kRating);  // row 2, column 1
  PutF32(0x0043de5c, 0.5f);
  // 3 is the limit of angle 2 and 6 the full turn taken off when it is reached.
  PutF32(0x0043de60, 3.0f);
  PutF32(0x0043de64, 6.0f);
  // The window around the target is uneven, 0.1 on the positive side and 0.2 on the negative, and
  // both ends count as outside. Swapped constants or a lost sign would therefore change the
  // results of the window cases.
  PutF32(0x0043de68, 0.1f);
  PutF32(0x0043de6c, 0.2f);
  PutF32(0x0043de70, 0.1f);
  PutF32(0x0043de74, 0.2f);
  PutF32(kAim, 0.75f);
  PutF32(kAim + 4, -0.5f);
  // Two different halves, so a copy that moves only one of them or exchanges them is noticed.
  Put128(kOrigin, 0x1111111122222222ull, 0x3333333344444444ull);
}

// Stand-ins: the search leaves `count`; the lookup finds the candidate with the target; the copy
// copies; the total returns `total`; the selection returns `chosen`; the turn reaches f13; the
// differences come from `diffs`.
struct Lab {
  StandIns s;
  Lab(i32 count, u32 total, u32 chosen, std::vector<float> diffs = {0.0f, 0.0f}) {
    s.Add(game::kBodySearch, StandIns::Returns(Arg32(static_cast<u32>(count))));
    s.Add(game::kLockReset);
    // Reads the candidates at the time of the call, so one whose target the merge has already
    // zeroed is not found again. The first match wins, and 0 stands for no match.
    s.Add(game::kLookup, [count](Context& c) {
      u32 found = 0;
      for (i32 k = 0; k < count && found == 0; ++k) {
        if (Get32(Cand(static_cast<u32>(k))) == static_cast<u32>(c.gpr[lifted::kA0])) found = Cand(static_cast<u32>(k));
      }
      c.gpr[lifted::kV0] = found;
    });
    s.Add(game::kCopyQuadword, [](Context& c) {
      const auto q = Get128(static_cast<u32>(c.gpr[lifted::kA1]));
      Put128(static_cast<u32>(c.gpr[lifted::kA0]), q.first, q.second);
    });
    s.Add(game::kLockTotal, StandIns::Returns(total));
    s.Add(game::kPick, StandIns::Returns(chosen));
    // Reaching f13 at once makes the new cursor angle equal to the requested one; the step is only
    // checked as an argument.
    s.Add(game::kTurnToward, [](Context& c) { c.fpr[0] = c.fpr[13]; });
    // Held through a shared pointer so that copies of the callable use up one common list. It
    // needs one value for each difference call, and a call beyond the list would read an empty
    // vector; the default two serve one pass over both angles.
    auto left = std::make_shared<std::vector<float>>(diffs);
    s.Add(game::kDifference, [left](Context& c) {
      c.fpr[0] = Bits(left->front());
      left->erase(left->begin());
    });
    s.Add(game::kSound);
  }
};

// Even on an early return the routine stores the pointer to the parameters' +52 and the aim
// angles, so those 12 bytes are the only changes allowed. The occupied entry and the one scripted
// candidate are there to be disturbed if the routine ran on.
TEST(MultiLock, ReturnsEarlyWithoutLocksOrWhileSuspended) {
  struct Case {
    const char* name;
    i16 max_locks;
    u16 flags;
  };
  // The lock limit is signed: -1 must count as none, not as 65535.
  for (const Case& k : std::vector<Case>{{"no locks", 0, 0}, {"negative", -1, 0}, {"suspended", 3, 0x4}}) {
    SCOPED_TRACE(k.name);
    Rows rows({kLock});
    Params(k.max_locks);
    Put16(kS + 8, k.flags);
    Put32(Entry(0), 0x01500000);
    MemorySnapshot snap({{kS, 1600}, {game::kCand, 128 * 4}, {game::kCandCount, 4}});
    Lab lab(1, 0, Entry(0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kS, kOrigin, kAim, kP});
    CallGuest(ctx, kLock);
    EXPECT_TRUE(CallsAre(lab.s, {}));
    EXPECT_EQ(Get32(kS + 4), kP + 52);
    EXPECT_EQ(GetF32(kS + 32), 0.75f);
    EXPECT_EQ(GetF32(kS + 36), -0.5f);
    EXPECT_EQ(snap.ChangesOutside({{kS + 4, 4}, {kS + 32, 8}}), "");
  }
}

TEST(MultiLock, SearchesWithItsArgumentsAndResetsWhenNothingIsFound) {
  Rows rows({kLock});
  Params();
  Put16(kS + 8, 0x0001);
  Put16(kS + 14, 0x0100);
  Put32(kS + 40, 0xaaaa0001);
  Put32(kS + 44, 0xbbbb0002);
  Lab lab(0, 0, 0);
  // Clearing +4 here is what tells a second store after the reset from the one made at the start.
  lab.s.Add(game::kLockReset, [](Context&) { Put32(kS + 4, 0); });  // the reset clears +4
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, kOrigin, kAim, kP});
  CallGuest(ctx, kLock);
  ASSERT_TRUE(CallsAre(lab.s, {game::kBodySearch, game::kLockReset}));
  const RecordedCall& search = lab.s.Calls(game::kBodySearch)[0];
  EXPECT_EQ(search.Arg(0), game::kCand);
  EXPECT_EQ(search.Arg(1), kOrigin);
  EXPECT_EQ(search.Arg(2), kAim);
  EXPECT_EQ(search.Arg(3), 0x2101u);
  EXPECT_EQ(search.Arg(4), Arg32(0xaaaa0001));
  EXPECT_EQ(search.Arg(5), Arg32(0xbbbb0002));
  EXPECT_EQ(search.fpr[0], Bits(1.0f));
  EXPECT_EQ(search.fpr[1], Bits(2.0f));
  EXPECT_EQ(search.fpr[2], Bits(3.0f));
  // The return address identifies the call site. Sites lie 8 bytes apart, so the search at +16 is
  // followed by this reset at +24, and the other reset further down has +88.
  EXPECT_EQ(search.Ra(), kLock + 16);
  EXPECT_EQ(lab.s.Calls(game::kLockReset)[0].Arg(0), kS);
  EXPECT_EQ(lab.s.Calls(game::kLockReset)[0].Ra(), kLock + 24);
  EXPECT_EQ(Get128(kS + 48), Get128(kOrigin));
  EXPECT_EQ(Get32(game::kCandCount), 0u);
  EXPECT_EQ(Get32(kS + 4), kP + 52) << "stored again after the reset";
  EXPECT_EQ(Get16(kS + 8), 0x0001u) << "bit 0 left as it was";
}

TEST(MultiLock, DropsRefreshesAndTakesEntriesThenStopsAtTheLimit) {
  Rows rows({kLock});
  Params(3);
  constexpr u32 kA = 0x01500000, kB = 0x01500180, kX = 0x01500300, kD = 0x01500480, kN = 0x01500600;
  // Entry 0: out of the angle-1 box (0.6 > 0.5): dropped. Entry 1: inside, refreshed by candidate
  // 0. Entry 2: inside but not among the candidates: freed, lock count kept. Entry 3: angle 2 at
  // -0.25 exactly (inside).
  PutRecord(Entry(0), {U32(0, kA), U16(16, 2), F32(64, 0.6f), F32(68, 0.0f)});
  // Both angles lie exactly on the box's edges, -0.5 and 0.25, which still count as inside.
  PutRecord(Entry(1), {U32(0, kB), U16(14, 0x000b), U16(16, 1), F32(64, -0.5f), F32(68, 0.25f)});
  PutRecord(Entry(2), {U32(0, kX), U16(16, 3), F32(64, 0.0f), F32(68, 0.0f)});
  PutRecord(Entry(3), {U32(0, kN), F32(64, 0.0f), F32(68, -0.25f)});
  // Candidates: 0 = B, 1 = D lockable (goes to entry 0), 2 = not lockable, 3 = N.
  PutRecord(Cand(0), {U32(0, kB), F32(4, 9.0f), U16(14, 0x0001), U32(48, 0xb48), U32(64, 0xb64)});
  // Bit 1 of the flags marks a candidate as lockable: 3 has it, while candidate 2 with 1 does not
  // and must not be taken, though free entries remain.
  PutRecord(Cand(1), {U32(0, kD), F32(4, 5.0f), U16(14, 0x0003), U32(48, 0xd48), U32(64, 0xd64)});
  PutRecord(Cand(2), {U32(0, 0x01500900), U16(14, 0x0001)});
  PutRecord(Cand(3), {U32(0, kN), U16(14, 0x0002)});
  // Leftover timer, lock count and other words of the dropped target, so the zeros and 0x8000
  // values expected later can only come from the new target being taken.
  PutRecord(Entry(0), {U16(8, 5), U16(10, 6), U16(12, 7), U32(112, 1), U32(116, 2)});
  Put16(kS + 8, 0x0001);
  Lab lab(4, 0x10003, 0);  // total 3: the limit of 3 locks
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, kOrigin, kAim, kP});
  CallGuest(ctx, kLock);
  // The selection is absent: reaching the lock limit ends the routine right after the total. Entry
  // 0 gets no lookup because it was dropped before the merge.
  ASSERT_TRUE(CallsAre(lab.s, {game::kBodySearch, game::kLookup, game::kCopyQuadword, game::kCopyQuadword,
                               game::kLookup, game::kLookup, game::kCopyQuadword, game::kCopyQuadword,
                               game::kCopyQuadword, game::kCopyQuadword, game::kLockTotal}));
  // The merge's lookup and two copies and the add's two copies are calls of their own, each
  // repeated for every entry or candidate from the same site.
  constexpr u32 e = kLock;
  EXPECT_EQ(ReturnAddresses(lab.s),
            (std::vector<u32>{e + 16, e + 32, e + 40, e + 48, e + 32, e + 32, e + 40, e + 48, e + 56, e + 64, e + 72}));
  // Only entries that still have a target are looked up, in index order.
  EXPECT_EQ(lab.s.Calls(game::kLookup)[0].Arg(0), kB);
  EXPECT_EQ(lab.s.Calls(game::kLookup)[1].Arg(0), kX);
  EXPECT_EQ(lab.s.Calls(game::kLookup)[2].Arg(0), kN);
  EXPECT_EQ(lab.s.Calls(game::kLockTotal)[0].Arg(0), kS);
  EXPECT_EQ(Get32(game::kCandCount), 4u);
  // Entry 0 taken by D.
  EXPECT_EQ(Get32(Entry(0)), kD);
  EXPECT_EQ(GetF32(Entry(0) + 4), 5.0f);
  for (u32 off : {8u, 10u, 12u, 16u}) {
    EXPECT_EQ(Get16(Entry(0) + off), 0u) << off;
  }
  EXPECT_EQ(Get16(Entry(0) + 14), 0x0003u);
  EXPECT_EQ(Get32(Entry(0) + 48), 0xd48u);
  EXPECT_EQ(Get32(Entry(0) + 64), 0xd64u);
  EXPECT_EQ(Get32(Entry(0) + 112), 0x8000u);
  EXPECT_EQ(Get32(Entry(0) + 116), 0x8000u);
  // Entry 1 refreshed from candidate 0, which is consumed.
  EXPECT_EQ(Get32(Entry(1)), kB);
  EXPECT_EQ(GetF32(Entry(1) + 4), 9.0f);
  // Bit 3, which a lock sets, is kept from the entry, and the low bits come from the candidate:
  // 0xb with 0x1 gives 0x9, so the entry also stops being lockable.
  EXPECT_EQ(Get16(Entry(1) + 14), 0x0009u);
  EXPECT_EQ(Get16(Entry(1) + 16), 1u);
  EXPECT_EQ(Get32(Entry(1) + 48), 0xb48u);
  EXPECT_EQ(Get32(Entry(1) + 64), 0xb64u);
  // A zeroed target keeps the add pass from giving the same target a second entry.
  EXPECT_EQ(Get32(Cand(0)), 0u);
  // Entry 2 freed with its lock count kept; entry 3 refreshed from candidate 3 (consumed).
  EXPECT_EQ(Get32(Entry(2)), 0u);
  EXPECT_EQ(Get16(Entry(2) + 16), 3u);
  EXPECT_EQ(Get32(Entry(3)), kN);
  EXPECT_EQ(Get16(Entry(3) + 14), 0x0002u);
  EXPECT_EQ(Get32(Cand(3)), 0u);
  EXPECT_EQ(Get32(Cand(1)), kD) << "a taken candidate keeps its target";
  // The limit: total 3 (low half) is not below 3.
  EXPECT_EQ(Get16(kS + 10), 3u);
  EXPECT_EQ(Get16(kS + 8), 0x0000u);
}

TEST(MultiLock, ExtraCandidatesAreIgnoredWhenAllEntriesAreInUse) {
  Rows rows({kLock});
  Params(3);
  for (u32 i = 0; i < 12; ++i) PutRecord(Entry(i), {U32(0, 0x01500000 + 0x180 * i)});
  // The first twelve candidates match the twelve entries one to one, which leaves 12 and 13 as new
  // targets with no free entry.
  for (u32 k = 0; k < 13; ++k) PutRecord(Cand(k), {U32(0, 0x01500000 + 0x180 * k), U16(14, 2)});
  PutRecord(Cand(13), {U32(0, 0x01600000), U16(14, 2)});
  // A total of 3 equals the limit, so the routine stops before it would select an entry.
  Lab lab(14, 3, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, kOrigin, kAim, kP});
  CallGuest(ctx, kLock);
  EXPECT_EQ(lab.s.Calls(game::kLookup).size(), 12u);
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(Get32(Entry(i)), 0x01500000 + 0x180 * i);
  }
  EXPECT_EQ(Get32(Cand(12)), 0x01500000u + 0x180 * 12) << "candidate 12 is not queued";
  EXPECT_EQ(Get32(Cand(13)), 0x01600000u);
}

// One call with entry 0 selected: a target, lockable, cursor placed, the window and timer cases.
TEST(MultiLock, TurnsTheCursorCountsTheTimerAndMakesTheLock) {
  struct Case {
    const char* name;
    std::vector<float> diffs;
    i16 timer, lock_time;
    u16 total;
    u8 mode;
    u32 frame;
    bool player;  // the current machine's word equals 0x2b6914
    i16 timer_after;
    bool locked;
    std::vector<u32> sounds;
  };
  // The timer is compared before it is raised: with a lock time of 2, a timer of 2 is not above it
  // and becomes 3, and the next call finds 3 > 2, locks and sets it to 0. Starting from 0, a lock
  // time of 2 thus locks on the fourth call. Outside the window the timer does not advance.
  const std::vector<Case> cases = {
      {"outside angle 1 (+0.1)", {0.1f, 0.0f}, 0, 2, 0, 0, 10, true, 0, false, {}},
      {"outside angle 1 (-0.2)", {-0.2f, 0.0f}, 0, 2, 0, 0, 10, true, 0, false, {}},
      {"outside angle 2 (+0.1)", {0.0f, 0.1f}, 0, 2, 0, 0, 10, true, 0, false, {}},
      {"inside: counts, tick on frame 20", {0.09f, -0.19f}, 1, 2, 0, 0, 20, true, 2, false, {30}},
      {"inside: counts, no tick on frame 21", {0.0f, 0.0f}, 2, 2, 0, 0, 21, true, 3, false, {}},
      {"tick only for the player or mode 3", {0.0f, 0.0f}, 0, 2, 0, 0, 30, false, 1, false, {}},
      {"tick in mode 3", {0.0f, 0.0f}, 0, 2, 0, 3, 30, false, 1, false, {30}},
      {"above the lock time: lock, more to come", {0.0f, 0.0f}, 3, 2, 0, 0, 21, true, 0, true, {31}},
      {"lock time 0: the second call locks", {0.0f, 0.0f}, 1, 0, 0, 0, 21, true, 0, true, {31}},
      {"the last lock", {0.0f, 0.0f}, 3, 2, 2, 0, 21, true, 0, true, {32}},
      {"lock without the sound", {0.0f, 0.0f}, 3, 2, 2, 0, 21, false, 0, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kLock});
    Params(3, k.lock_time);
    // Starting with bit 0 clear shows that the 1 expected without a lock is set by this call.
    Put16(kS + 8, 0);
    PutF32(kS + 24, 0.0f);
    PutF32(kS + 28, 0.0f);
    PutRecord(Entry(0), {U32(0, 0x01500000), U16(10, static_cast<u16>(k.timer)), U16(14, 0x0002), U16(16, 1),
                         F32(64, 0.2f), F32(68, -0.1f)});
    // The merge copies the quadword at +64 over the entry's, so the candidate must repeat the
    // angles or the cursor would turn toward others.
    PutRecord(Cand(0), {U32(0, 0x01500000), U16(14, 0x0002), U32(64, Bits(0.2f)), U32(68, Bits(-0.1f))});
    Put8(game::kGameMode, k.mode);
    Put32(game::kFrameCounter, k.frame);
    // The routine follows this pointer and compares the word it finds with the view mode word. The
    // value itself is arbitrary; only equality matters.
    Put32(game::kCurrentMachine, 0x01700000);
    Put32(0x01700000, 0x5a5a);
    Put32(game::kViewMode, k.player ? 0x5a5a : 0x5a5b);
    Lab lab(1, k.total, Entry(0), k.diffs);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kS, kOrigin, kAim, kP});
    CallGuest(ctx, kLock);
    // Selection with its arguments, the turns with the step, the differences on the new angles.
    const RecordedCall& sel = lab.s.Calls(game::kPick)[0];
    // The selection gets the entry array as base, count and stride, and then the rating pointer
    // that Params put in the table.
    EXPECT_EQ(sel.Arg(0), kS + 64);
    EXPECT_EQ(sel.Arg(1), 12u);
    EXPECT_EQ(sel.Arg(2), 128u);
    EXPECT_EQ(sel.Arg(3), 0x157e70u);
    EXPECT_EQ(sel.Arg(4), kRating);
    EXPECT_EQ(sel.Arg(5), 0u);
    EXPECT_EQ(Get32(kS), Entry(0));
    ASSERT_EQ(lab.s.Calls(game::kTurnToward).size(), 2u);
    EXPECT_EQ(lab.s.Calls(game::kTurnToward)[0].fpr[0], Bits(0.0f));
    EXPECT_EQ(lab.s.Calls(game::kTurnToward)[0].fpr[1], Bits(0.2f));
    EXPECT_EQ(lab.s.Calls(game::kTurnToward)[0].fpr[2], Bits(0.125f));
    EXPECT_EQ(lab.s.Calls(game::kTurnToward)[1].fpr[1], Bits(-0.1f));
    EXPECT_EQ(lab.s.Calls(game::kTurnToward)[1].fpr[2], Bits(0.125f));
    ASSERT_EQ(lab.s.Calls(game::kDifference).size(), 2u);
    // The scripted differences do not depend on these arguments, so the angles are checked here
    // and the window is driven by the case.
    EXPECT_EQ(lab.s.Calls(game::kDifference)[0].fpr[0], Bits(0.2f));
    EXPECT_EQ(lab.s.Calls(game::kDifference)[1].fpr[0], Bits(-0.1f));
    EXPECT_EQ(Get16(Entry(0) + 10), static_cast<u16>(k.timer_after));
    EXPECT_EQ(Get16(Entry(0) + 14), k.locked ? 0x000au : 0x0002u);
    EXPECT_EQ(Get16(Entry(0) + 16), k.locked ? 2u : 1u);
    EXPECT_EQ(Get16(kS + 8), k.locked ? 0u : 1u);
    if (k.locked) {
      // Locks left after this one: a total of 0 leaves 3 - 0 - 1 = 2, and a total of 2 leaves 0,
      // which selects sound 32 instead of 31.
      EXPECT_EQ(Get16(kS + 12), static_cast<u32>(3 - k.total - 1));
      // A lock sends the cursor back to the first aim angle, but its second angle goes to 0 and
      // not to the aim's -0.5.
      EXPECT_EQ(GetF32(kS + 24), 0.75f);
      EXPECT_EQ(GetF32(kS + 28), 0.0f);
    } else {
      EXPECT_EQ(GetF32(kS + 24), 0.2f);
      EXPECT_EQ(GetF32(kS + 28), -0.1f);
    }
    ASSERT_EQ(lab.s.Calls(game::kSound).size(), k.sounds.size());
    for (size_t i = 0; i < k.sounds.size(); ++i) {
      EXPECT_EQ(lab.s.Calls(game::kSound)[i].Arg(0), k.sounds[i]);
      EXPECT_EQ(lab.s.Calls(game::kSound)[i].Arg(1), 128u);
    }
    // Every call at a site of its own: the search, the merge's lookup and copies, the total, the
    // selection, the two turns and differences, then the lock's sound or the timer's tick.
    constexpr u32 e = kLock;
    std::vector<u32> ras = {e + 16, e + 32, e + 40, e + 48, e + 72, e + 80, e + 96, e + 104, e + 112, e + 120};
    // The lock's sound and the tick exclude each other within one call, so at most one address is
    // added.
    if (!k.sounds.empty()) ras.push_back(k.locked ? e + 128 : e + 136);
    EXPECT_EQ(ReturnAddresses(lab.s), ras);
  }
}

TEST(MultiLock, NothingLockableToSelectResetsTheState) {
  struct Case {
    const char* name;
    u32 target;
    u16 flags;
    i16 locks;
  };
  // Each case fails one condition and meets the other two: a target, the lockable bit, and fewer
  // than twelve locks on the entry.
  for (const Case& k : std::vector<Case>{{"no target", 0, 2, 0}, {"not lockable", 0x01500000, 1, 0},
                                         {"twelve locks", 0x01500000, 2, 12}}) {
    SCOPED_TRACE(k.name);
    Rows rows({kLock});
    // A limit of 13 in all keeps the overall limit from ending the routine before the selection,
    // so the entry's own twelve locks decide.
    Params(13);
    Put16(kS + 8, 0x0001);
    PutRecord(Entry(5), {U32(0, k.target), U16(14, k.flags), U16(16, static_cast<u16>(k.locks))});
    // With no target in entry 5 the candidate needs a target of its own; it goes to the first free
    // entry and leaves the selected one empty.
    PutRecord(Cand(0), {U32(0, k.target == 0 ? 0x01600000 : k.target), U16(14, k.flags)});
    Lab lab(1, 0, Entry(5));
    lab.s.Add(game::kLockReset, [](Context&) { Put32(kS + 4, 0); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kS, kOrigin, kAim, kP});
    CallGuest(ctx, kLock);
    EXPECT_TRUE(CallsInclude(lab.s, {game::kLockTotal, game::kPick, game::kLockReset}));
    EXPECT_EQ(lab.s.Calls(game::kLockReset)[0].Ra(), kLock + 88) << "the second reset, a call of its own";
    EXPECT_TRUE(lab.s.Calls(game::kTurnToward).empty());
    EXPECT_EQ(Get16(kS + 8), 0u);
    EXPECT_EQ(Get32(kS + 4), kP + 52);
  }
}

TEST(MultiLock, Angle2AtItsLimitIsWrappedOnce) {
  Rows rows({kLock});
  Params();
  PutRecord(Entry(0), {U32(0, 0x01500000), U16(14, 2), F32(64, 0.0f), F32(68, 3.0f)});
  // The candidate carries the angle as well, because the entry's quadword at +64 comes from it
  // whether the entry is refreshed or filled anew.
  PutRecord(Cand(0), {U32(0, 0x01500000), U16(14, 2), F32(68, 3.0f)});
  // The second difference of 1 lies outside the window, so no lock is made and the wrapped cursor
  // stays in place to be checked.
  Lab lab(1, 0, Entry(0), {0.0f, 1.0f});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, kOrigin, kAim, kP});
  CallGuest(ctx, kLock);
  EXPECT_EQ(GetF32(kS + 28), -3.0f) << "3 - 6";
  // The difference receives the cursor after the wrap, -3, and not the 3 that the turn returned.
  EXPECT_EQ(lab.s.Calls(game::kDifference)[1].fpr[0], Bits(-3.0f));
}

}  // namespace

// Tests of the single-target picks, the lock iterator and the lock release
// (generated/guest/lifted_004/00158638.cpp). Values are worked by hand from the routines'
// steps, the iterator's included.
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

constexpr u32 kRelease = 0x00158DE0;
constexpr u32 kS = 0x01000000, kR = 0x01010000, kIt = 0x01020000;

// Entries start 64 bytes into the lock block and are 128 bytes each. Twelve of them end at 64 +
// 1536 = 1600, the size used for the snapshots here.
u32 Entry(u32 i) { return kS + 64 + 128 * i; }
u32 Cand(u32 k) { return game::kCand + 128 * k; }

// The routine searches, resets the lock block, picks the best candidate and copies it into entry 0
// only if bit 0x2 of its flags is set. The flags come back in v1 even when the candidate is
// refused, and with no candidates both results are what the reset returned.
TEST(SingleTargetPick, RecordsTheBestLockableCandidateInEntryZero) {
  struct Case {
    const char* name;
    i32 count;
    u16 flags;
    u64 v0, v1;
  };
  const std::vector<Case> cases = {
      {"lockable", 2, 0x0003, 0x01500000, 3},
      {"best not lockable", 2, 0x0001, 0, 1},
      {"no candidates: as the reset leaves them", 0, 0x0003, kS + 1600, Arg32(0xffffffff)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kLockOnSearch});
    PutRecord(kR, {F32(4, 1.0f), F32(8, 2.0f), F32(12, 3.0f)});
    PutRecord(kS, {U16(8, 0x0005), U16(14, 0x0040), U32(40, 7), U32(44, 8)});
    PutRecord(Entry(0), {U32(0, 0x01400000), F32(4, 4.0f), U16(10, 3), U16(14, 0x8), U16(16, 2), U32(48, 0xeeee)});
    PutRecord(Cand(1), {U32(0, 0x01500000), U16(14, k.flags), U32(48, 0xc48), U32(52, 0xc52)});
    MemorySnapshot snap({{kS, 1600}});
    StandIns s;
    s.Add(game::kBodySearch, StandIns::Returns(static_cast<u32>(k.count)));
    s.Add(game::kLockReset, StandIns::ReturnsPair(kS + 1600, Arg32(0xffffffff)));
    s.Add(game::kPick, StandIns::Returns(Cand(1)));
    s.Add(game::kCopyQuadword, [](Context& c) {
      const auto q = Get128(static_cast<u32>(c.gpr[lifted::kA1]));
      Put128(static_cast<u32>(c.gpr[lifted::kA0]), q.first, q.second);
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kS, 0x01030000, 0x01030100, kR});
    const GuestResult r = CallGuest(ctx, game::kLockOnSearch, Returns::kWordPair);
    const RecordedCall& search = s.Calls(game::kBodySearch)[0];
    EXPECT_EQ(search.Arg(0), game::kCand);
    EXPECT_EQ(search.Arg(1), 0x01030000u);
    EXPECT_EQ(search.Arg(2), 0x01030100u);
    EXPECT_EQ(search.Arg(3), 0x2041u);
    EXPECT_EQ(search.Arg(4), 7u);
    EXPECT_EQ(search.Arg(5), 8u);
    // The three floats are the words at +4, +8 and +12 of the record passed as the fourth
    // argument, while arguments 4 and 5 come from the lock block at +40 and +44.
    EXPECT_EQ(search.fpr[0], Bits(1.0f));
    EXPECT_EQ(search.fpr[1], Bits(2.0f));
    EXPECT_EQ(search.fpr[2], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kLockReset)[0].Arg(0), kS);
    EXPECT_EQ(Get32(game::kCandCount), static_cast<u32>(k.count));
    EXPECT_EQ(Get32(kS), Entry(0));
    EXPECT_EQ(Get32(kS + 4), 0u);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    const bool lockable = k.count > 0 && (k.flags & 2) != 0;
    if (k.count > 0) {
      const RecordedCall& sel = s.Calls(game::kPick)[0];
      EXPECT_EQ(sel.Arg(0), game::kCand);
      EXPECT_EQ(sel.Arg(1), 2u);
      EXPECT_EQ(sel.Arg(2), 128u);
      EXPECT_EQ(sel.Arg(3), 0x157e70u);
      EXPECT_EQ(sel.Arg(4), 0x157c88u);
      EXPECT_EQ(sel.Arg(5), kS + 64);
    }
    ASSERT_TRUE(CallsAre(s, lockable      ? std::initializer_list<u32>{game::kBodySearch, game::kLockReset, game::kPick,
                                                                       game::kCopyQuadword}
                            : k.count > 0 ? std::initializer_list<u32>{game::kBodySearch, game::kLockReset, game::kPick}
                                          : std::initializer_list<u32>{game::kBodySearch, game::kLockReset}));
    constexpr u32 e = game::kLockOnSearch;  // each call at a site of its own
    const std::vector<u32> ras = {e + 16, e + 24, e + 32, e + 40};
    // The calls form a fixed sequence that may stop early, so the expected addresses are the first
    // entries of the full list: two without candidates, three for a refused one, four for a
    // recorded one.
    EXPECT_EQ(ReturnAddresses(s), std::vector<u32>(ras.begin(), ras.begin() + s.Order().size()));
    EXPECT_EQ(Get32(Entry(0)), lockable ? 0x01500000u : 0u);
    if (lockable) {
      EXPECT_EQ(Get16(Entry(0) + 14), 0x0003u);
      EXPECT_EQ(Get32(Entry(0) + 48), 0xc48u);
      EXPECT_EQ(Get32(Entry(0) + 52), 0xc52u);
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Ra(), game::kLockOnSearch + 40);
    }
    // Only the block's first two words and entry 0's target, flags and quadword at +48 may change.
    // The values at +4, +10 and +16 of the entry must stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{kS, 8}, {Entry(0), 4}, {Entry(0) + 14, 2}, {Entry(0) + 48, 16}}), "");
  }
}

// Unlike the pick above, these routines do not look at the lockable bit and record nothing in a
// lock block. The count is stored even when it is 0 or -1, and it must be above zero as a signed
// number before the pick is called.
TEST(BestTargetPicks, SearchAndReturnTheBestCandidatesTarget) {
  struct Case {
    const char* name;
    u32 routine, search;
    i32 count;
    u64 v0;
  };
  const std::vector<Case> cases = {
      {"units and machines", game::kCandidates, game::kBodySearch, 3, 0x01500000},
      {"units and machines, none", game::kCandidates, game::kBodySearch, 0, 0},
      {"draw list", game::kBestDrawn, game::kEffectSearch, 1, 0x01500000},
      {"draw list, none", game::kBestDrawn, game::kEffectSearch, -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({k.routine});
    PutRecord(Cand(2), {U32(0, 0x01500000), U16(14, 0x0001)});  // not lockable: still returned
    StandIns s;
    s.Add(k.search, StandIns::Returns(Arg32(static_cast<u32>(k.count))));
    s.Add(game::kPick, StandIns::Returns(Cand(2)));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01030000, 0x01030100, 0x12345678, 0xa3, 0xb0});
    SetFloatArg(ctx, 0, 1.5f);
    SetFloatArg(ctx, 1, 2.5f);
    SetFloatArg(ctx, 2, 3.5f);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    const RecordedCall& search = s.Calls(k.search)[0];
    EXPECT_EQ(search.Arg(0), game::kCand);
    EXPECT_EQ(search.Arg(1), 0x01030000u);
    EXPECT_EQ(search.Arg(2), 0x01030100u);
    // Only the units and machines search narrows this argument to 16 bits, 0x12345678 to 0x5678.
    // The draw list search gets the whole word.
    EXPECT_EQ(search.Arg(3), k.routine == game::kCandidates ? 0x5678u : 0x12345678u);
    EXPECT_EQ(search.Arg(4), 0xa3u);
    if (k.routine == game::kCandidates) {
      EXPECT_EQ(search.Arg(5), 0xb0u);
    }
    EXPECT_EQ(search.fpr[0], Bits(1.5f));
    EXPECT_EQ(search.fpr[2], Bits(3.5f));
    EXPECT_EQ(search.Ra(), k.routine + 16);
    EXPECT_EQ(Get32(game::kCandCount), static_cast<u32>(k.count));
    ASSERT_EQ(s.Calls(game::kPick).size(), k.count > 0 ? 1u : 0u);
    if (k.count > 0) {
      const RecordedCall& sel = s.Calls(game::kPick)[0];
      EXPECT_EQ(sel.Arg(1), static_cast<u32>(k.count));
      EXPECT_EQ(sel.Arg(2), 128u);
      EXPECT_EQ(sel.Arg(3), 0x157e70u);
      EXPECT_EQ(sel.Arg(4), 0x157c88u);
      EXPECT_EQ(sel.Arg(5), 0u);
      EXPECT_EQ(sel.Ra(), k.routine + 24);
    }
  }
}

// ---- iterator ----

struct Step {
  u64 v0, v1;
  u32 entry;  // a1 when found
  i32 left;   // I+0 after the call
};

// Runs the set-up and then a number of steps over a lock block with the given entries locked,
// returning what each step gave. The iterator is four words: entries left, current entry, next
// entry and current target. Filling it with 0x5a first proves that the set-up writes all of them.
std::vector<Step> Walk(std::initializer_list<u32> locked, size_t calls) {
  Poison(kS, 1600, 0);
  Poison(kIt, 16, 0x5a);
  for (u32 i : locked) PutRecord(Entry(i), {U32(0, 0x01500000 + i), U16(16, 1)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kIt, kS});
  EXPECT_EQ(CallGuest(ctx, game::kCursorSetUp, Returns::kWord).v0, 12u);
  EXPECT_EQ(Get32(kIt + 8), kS + 64);
  EXPECT_EQ(Get32(kIt), 12u);
  EXPECT_EQ(Get32(kIt + 12), 0u);
  EXPECT_EQ(Get32(kIt + 4), 0u);
  std::vector<Step> out;
  for (size_t n = 0; n < calls; ++n) {
    SetArgs(ctx, {kIt});
    const GuestResult r = CallGuest(ctx, game::kCursorStep, Returns::kWordPair);
    // The entry in a1 is read only for a found step, since the register has no defined content at
    // the end; 0 stands for it there.
    out.push_back({r.v0, r.v1, r.v0 == 1 ? static_cast<u32>(ctx.gpr[lifted::kA1]) : 0u, static_cast<i32>(Get32(kIt))});
    if (r.v0 == 1) {
      EXPECT_EQ(Get32(kIt + 4), out.back().entry);
      EXPECT_EQ(Get32(kIt + 12), static_cast<u32>(r.v1));
      // The next pointer already stands one entry further, which keeps the following step from
      // returning the same lock twice.
      EXPECT_EQ(Get32(kIt + 8), out.back().entry + 128);
    }
  }
  return out;
}

void ExpectSteps(const std::vector<Step>& got, const std::vector<Step>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t n = 0; n < got.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(got[n].v0, want[n].v0);
    EXPECT_EQ(got[n].v1, want[n].v1);
    EXPECT_EQ(got[n].entry, want[n].entry);
    EXPECT_EQ(got[n].left, want[n].left);
  }
}

TEST(LockIterator, ReturnsEachLockedEntryOnceThenEnds) {
  Rows rows({game::kCursorSetUp, game::kCursorStep});
  const u64 kNone = Arg32(0xffffffff);
  {
    SCOPED_TRACE("no locks");
    ExpectSteps(Walk({}, 1), {{0, kNone, 0, -1}});
    // The end is found by count, and the next pointer then stands just past the twelfth entry.
    EXPECT_EQ(Get32(kIt + 8), kS + 1600);
  }
  {
    SCOPED_TRACE("entries 3 and 7");
    // Entries passed over also use up the count: reaching entry 3 consumes four, leaving 12 - 4 =
    // 8, and entry 7 leaves 4. A count of 0 means that the last entry was returned, and the step
    // after it ends with -1.
    ExpectSteps(Walk({3, 7}, 3),
                {{1, 0x01500003, Entry(3), 8}, {1, 0x01500007, Entry(7), 4}, {0, kNone, 0, -1}});
  }
  {
    SCOPED_TRACE("entry 11 only");
    ExpectSteps(Walk({11}, 2), {{1, 0x0150000b, Entry(11), 0}, {0, kNone, 0, -1}});
  }
  {
    SCOPED_TRACE("a count without a target is skipped");
    Poison(kS, 1600, 0);
    // Zero steps are taken here just to set the iterator up. The entry is written afterwards,
    // because Walk clears the lock block. The iterator lives in guest memory, so a new context can
    // carry on with it.
    ExpectSteps(Walk({}, 0), {});
    PutRecord(Entry(2), {U16(16, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kIt});
    EXPECT_EQ(CallGuest(ctx, game::kCursorStep, Returns::kWordPair).v0, 0u);
  }
}

// An entry is released only when it has both a target and a count: its count goes to zero and bit
// 3 of its flags is cleared, with the other bits kept. Entry 6 lacks the target and entry 8 the
// count, so neither may change.
TEST(LockRelease, TakesEveryLockOffTheEntriesWithTargets) {
  Rows rows({kRelease});
  PutRecord(Entry(1), {U32(0, 0x01500001), U16(10, 9), U16(14, 0x000f), U16(16, 3)});
  PutRecord(Entry(4), {U32(0, 0x01500004), U16(14, 0x000a), U16(16, 1)});
  PutRecord(Entry(6), {U16(14, 0x0008), U16(16, 2)});  // freed entry: its count stays
  PutRecord(Entry(8), {U32(0, 0x01500008), U16(14, 0x000b)});  // no count: bit 3 stays
  MemorySnapshot snap({{kS, 1600}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS});
  ctx.gpr[lifted::kV0] = 0x77;
  EXPECT_EQ(CallGuest(ctx, kRelease, Returns::kWord).v0, 0u);
  // Entry 1 starts at 0x010000C0, so its flags are at 0x010000CE and its count at 0x010000D0.
  // Comparing the complete list of changes also shows that the targets stay in place.
  EXPECT_EQ(snap.Describe(),
            "0x010000CE: 0F -> 07\n"
            "0x010000D0: 03 -> 00\n"
            "0x0100024E: 0A -> 02\n"
            "0x01000250: 01 -> 00\n");
}

}  // namespace

// Tests of the lock-on tracking with lead prediction (generated/guest/lifted_003/00154540.cpp).
// The search and the pick are recording stand-ins (the search writes a scripted candidate table),
// the angles of a direction and the wrapped difference are stand-ins (the difference answers
// f12 - f13), the sound call records; the vector copy and difference, the memory fill and the
// soft-double routines run for real. The lead cases keep the target on the ray (3, 0, 4) from the
// origin with a displacement of 0.5 (3, 0, 4) per call and a shot speed of 10 x 0.5 = 5, so every
// pass is exact: the point 10 (3, 0, 4) at length 50 gives t = 10 and P = 15 (3, 0, 4) = (45, 0,
// 60); then t = 15, P = 17.5 (3, 0, 4) = (52.5, 0, 70); then t = 17.5, P = (56.25, 0, 75).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Calls the tracking routine on a lock state, an origin, reference angles and a weapon slot, and
// checks the state it leaves. The path under test stores the header, searches, picks a candidate
// and compares it with the target in entry 0. A new target is copied over; a known one is updated,
// with lead passes, counters and sounds when it lies inside the aim window. Fixture sets up a
// known target inside that window, and each case changes only what it needs before the call. The
// chain test builds its own records and runs the real search and pick.
constexpr u32 kTrack = 0x00157FB8;
// the soft-double routines with the library routines they call
constexpr u32 kReal[] = {0x00276440, 0x00276940, 0x0029E048, 0x0029D288, 0x0029BEC0, 0x0029C690, 0x0029C660,
                         0x0029C7F8, 0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029D258, 0x0029C6E8};
// kL is the lock state and kE its entry 0, which starts 0x40 bytes in.
constexpr u32 kL = 0x002bb9e0, kE = kL + 0x40;
constexpr u32 kO = 0x01C81000, kS = 0x01C82000;
constexpr u32 kC = game::kCand + 0x80;
// kTarget is what entry 0 already tracks; putting kOther in the candidate turns the call into a
// change of target.
constexpr u32 kTarget = 0x01D00000, kOther = 0x01D00400;

// Gives the low byte first, so whole vectors compare bit for bit with guest memory.
std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}
// Reads a counter as signed, as the cases give some of them negative start values.
i16 S16(u32 a) { return static_cast<i16>(Get16(a)); }

// Wraps the reset in a type so that it can run as a member's constructor, ahead of the members
// declared after it.
struct Fresh {
  Fresh() { ResetRuntime(); }
};

struct Fixture {
  Fresh fresh;  // fresh guest memory and runtime for every case, before the table and stand-ins
  GuestTable table;
  StandIns s;
  u32 n = 2;
  Fixture() {
    AddGameRow(table, kTrack);
    for (u32 a : kReal) AddGameRow(table, a);
    table.Register();
    // Captures the fixture's address, so a fixture has to stay where it was built.
    s.Add(game::kBodySearch, [this](Context& ctx) { ctx.gpr[lifted::kV0] = n; });
    s.Add(game::kPick, StandIns::Returns(kC));
    // Fixed angles: less the reference (0.25, 1.0) they give differences 0.125 and 0.5, whatever
    // lead point was computed.
    s.Add(game::kAnglesOf, [](Context& ctx) { PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {0.375f, 1.5f, 0, 0}); });
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kDifference, [](Context& ctx) {
      ctx.fpr[0] = Bits(std::bit_cast<float>(ctx.fpr[12]) - std::bit_cast<float>(ctx.fpr[13]));
    });
    s.Add(game::kSound);
    s.Add(game::kSqrt);
    PutVec(kO, {0, 0, 0, 1});
    PutVec(game::kCopyPacketUp, {0.25f, 1.0f});
    // the slot: passes 3, speed 10, cost index 5, range and windows, aim windows 0.5, divisor 10
    Put16(kS + 0x16, 3);
    PutF32(kS + 0x24, 10);
    // Only the low four bits choose the cost routine: 0xF5 selects index 5, the table word filled
    // below.
    Put8(kS + 0x37, 0xF5);
    PutVec(kS + 0x38, {100, 0.75f, 1.5f, 0.5f, 0.5f});
    Put16(kS + 0x4c, 10);
    Put16(kS + 0x4e, 1);
    // The factor on the shot speed, as a double: 10 x 0.5 = 5 units per call.
    Put64(0x00433d28, 0x3FE0000000000000);  // 0.5
    Put32(game::kRatingTable + 4 * 5, 0x00157C88);
    Put32(game::kCurrentMachine, 0x002bb8f0);
    Put32(game::kMachine0, 1);
    Put32(game::kViewMode, 1);
    Put16(kL + 0x0e, 0x0100);
    // Kind 2 and index 0 go to the search as its skip arguments, which leaves out machine 0.
    Put32(kL + 0x28, 2);
    Put32(kL + 0x2c, 0);
    // 21 is no multiple of 10, so the periodic sound 28 stays silent unless a case changes the
    // counter.
    Put32(game::kFrameCounter, 21);
    // entry 0 tracks kTarget at the previous point; the picked candidate has moved by 0.5 (3, 0, 4)
    Poison(kE, 128, 0xCD);
    Put32(kE, kTarget);
    // The candidate's point (30, 0, 40) less this one is the displacement (1.5, 0, 2).
    PutVec(kE + 0x30, {28.5f, 0, 38, 1});
    Put16(kE + 0x08, 5);
    Put16(kE + 0x0a, 0);
    Put16(kE + 0x0c, 0);
    // Bit 0x0008 is clear, so the target counts as not yet confirmed and the lock sound is still
    // due.
    Put16(kE + 0x0e, 0x0003);
    // A fill different from entry 0's 0xCD, so a byte in the entry shows whether it was copied
    // from the candidate.
    Poison(kC, 128, 0xAB);
    Put32(kC, kTarget);
    PutF32(kC + 0x04, 50);
    Put16(kC + 0x0e, 0x0003);
    PutVec(kC + 0x30, {30, 0, 40, 1});
    PutVec(kC + 0x40, {0.125f, -0.25f, 7, 9});
  }
  // Makes its own context; tests that count loop arrivals or read registers afterwards build the
  // call themselves.
  GuestResult Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kL, kO, game::kCopyPacketUp, kS});
    return CallGuest(ctx, kTrack, Returns::kWord);
  }
  // Lists the sound numbers in call order and checks on the way that each call has 128 as its
  // second argument.
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const auto& c : s.Calls(game::kSound)) {
      EXPECT_EQ(c.Arg(1), 128u);
      out.push_back(static_cast<u32>(c.Arg(0)));
    }
    return out;
  }
};

// The header is written before the enable word and the state flags are looked at, so it changes
// even on these exits. The result is the value that stopped the routine: 0, -2 sign-extended, or
// the flag 4. The candidate count keeps its old 0x1234 because no search has run.
TEST(LockOnTracking, EarlyExitsStoreTheHeaderOnly) {
  struct Case {
    const char* name;
    i16 enabled;
    u16 state_flags;
    u64 v0;
  } cases[] = {
      {"slot without lock-on", 0, 0, 0},
      {"negative enable", -2, 0, Arg32(0xFFFFFFFE)},
      {"suspended", 1, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Put16(kS + 0x4e, static_cast<u16>(c.enabled));
    Put16(kL + 0x08, c.state_flags);
    Put32(game::kCandCount, 0x1234);
    MemorySnapshot snap({{kL, 1600}, {game::kCandCount, 4}, {game::kCand, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kL, kO, game::kCopyPacketUp, kS});
    EXPECT_EQ(CallGuest(ctx, kTrack, Returns::kWord).v0, c.v0);
    EXPECT_EQ(ctx.fpr[0], Bits(1.0f));
    EXPECT_EQ(Get32(kL + 0x04), kS + 0x34);
    EXPECT_EQ(GetF32(kL + 0x20), 0.25f);
    EXPECT_EQ(GetF32(kL + 0x24), 1.0f);
    EXPECT_EQ(snap.ChangesOutside({{kL + 0x04, 4}, {kL + 0x20, 8}}), "");
    EXPECT_TRUE(f.s.Order().empty());
  }
}

// Entry 0 loses only its target word and its flags; the snapshot shows that its counters and point
// remain. The pick is not called for an empty table.
TEST(LockOnTracking, NoCandidateEmptiesEntryZero) {
  Fixture f;
  f.n = 0;
  PutVec(kO, {1, 2, 3, 4});
  Put32(game::kCandCount, 0x1234);
  MemorySnapshot snap({{kL, 1600}});
  const GuestResult r = f.Run();
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(Get32(game::kCandCount), 0u);
  EXPECT_EQ(Get32(kL), kE);
  EXPECT_EQ(GetBytes(kL + 0x30, 16), FloatBytes({1, 2, 3, 4}));
  EXPECT_EQ(Get32(kE), 0u);
  EXPECT_EQ(Get16(kE + 0x0e), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kL, 8}, {kL + 0x20, 8}, {kL + 0x30, 16}, {kE, 4}, {kE + 0x0e, 2}}), "");
  ASSERT_TRUE(CallsAre(f.s, {game::kBodySearch}));
  const RecordedCall& c = f.s.Calls(game::kBodySearch)[0];
  EXPECT_EQ(c.Arg(0), game::kCand);
  EXPECT_EQ(c.Arg(1), kO);
  EXPECT_EQ(c.Arg(2), game::kCopyPacketUp);
  // 0x2101 contains the 0x0100 stored at kL + 0x0e and the bit 0x2000 that shuts out a body in the
  // chain test.
  EXPECT_EQ(c.Arg(3), 0x2101u);
  EXPECT_EQ(c.Arg(4), 2u);
  EXPECT_EQ(c.Arg(5), 0u);
  EXPECT_EQ(c.fpr[0], Bits(100));
  EXPECT_EQ(c.fpr[1], Bits(0.75f));
  EXPECT_EQ(c.fpr[2], Bits(1.5f));
  EXPECT_EQ(c.Ra(), 0x00158084u);
}

// Flag bit 0x0002 decides whether the new target is held. 0x000B becomes 3 and the lock stands;
// 0x0009 becomes 1, so the target word is cleared, the result is 0 and the aim angles at +0x10
// keep their old values.
TEST(LockOnTracking, NewTargetCopiesTheCandidate) {
  for (u16 flags : {u16{0x000B}, u16{0x0009}}) {
    SCOPED_TRACE(flags);
    Fixture f;
    Put32(kC, kOther);
    Put16(kC + 0x0e, flags);
    Put32(game::kFrameCounter, 30);  // a multiple of 10: still no sound on a new target
    PutVec(kL + 0x10, {-3, -4});
    const std::vector<u8> cand = GetBytes(kC, 128);
    MemorySnapshot snap({{kL, 1600}, {game::kCand, 0x200}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kL, kO, game::kCopyPacketUp, kS});
    const GuestResult r = CallGuest(ctx, kTrack, Returns::kWord);
    // The expected entry is the candidate with some parts reset: +0x50 to +0x6f zero, the words at
    // +0x70 and +0x74 set to 0x00008000, the three counters zero and bit 0x0008 removed.
    std::vector<u8> want = cand;
    for (u32 i = 0x50; i < 0x70; ++i) want[i] = 0;
    for (u32 off : {0x70u, 0x74u}) {
      want[off] = 0;
      want[off + 1] = 0x80;
      want[off + 2] = want[off + 3] = 0;
    }
    for (u32 off : {0x08u, 0x0au, 0x0cu}) want[off] = want[off + 1] = 0;
    want[0x0e] = static_cast<u8>(flags & 0xf7);
    const bool keep = (flags & 2) != 0;
    if (!keep) want[0] = want[1] = want[2] = want[3] = 0;
    EXPECT_EQ(GetBytes(kE, 128), want);
    EXPECT_EQ(Get32(game::kCandCount), 2u);
    EXPECT_EQ(heads.Count(0x00158430), 4u);
    EXPECT_TRUE(f.Sounds().empty());
    const RecordedCall& pick = f.s.Calls(game::kPick)[0];
    EXPECT_EQ(pick.Arg(0), game::kCand);
    EXPECT_EQ(pick.Arg(1), 2u);
    EXPECT_EQ(pick.Arg(2), 128u);
    EXPECT_EQ(pick.Arg(3), 0x00157E70u);
    EXPECT_EQ(pick.Arg(4), 0x00157C88u);
    // The pick is told the target held before the call, not the new one it returns.
    EXPECT_EQ(pick.Arg(5), kTarget);
    EXPECT_EQ(pick.Ra(), 0x001580c4u);
    EXPECT_EQ(r.v0, keep ? 2u : 0u);
    EXPECT_EQ(GetF32(kL + 0x10), keep ? 0.375f : -3.0f);  // B0 + 0.125
    // Only the pitch takes the candidate's difference. The yaw stays at the reference 1.0; adding
    // -0.25 would give 0.75.
    EXPECT_EQ(GetF32(kL + 0x14), keep ? 1.0f : -4.0f);
    EXPECT_EQ(snap.ChangesOutside({{kL, 8}, {kL + 0x10, 8}, {kL + 0x20, 8}, {kL + 0x30, 16}, {kE, 128}}), "");
  }
}

// The aim window is 0.5 each way, so 0.75 and -0.625 miss it. In the third case 0.125 would fit,
// but flags 1 mean the search windows failed, which also counts as outside and drops the target.
TEST(LockOnTracking, SameTargetOutsideTheAimWindow) {
  struct Case {
    const char* name;
    float d0;
    u16 flags;
    u32 counter;
    std::vector<u32> sounds;
  } cases[] = {
      {"pitch difference beyond the window", 0.75f, 3, 21, {}},
      {"below the window, counter a multiple of 10", -0.625f, 3, 40, {28}},
      {"outside the search windows", 0.125f, 1, 21, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    PutF32(kC + 0x40, c.d0);
    Put16(kC + 0x0e, c.flags);
    Put32(game::kFrameCounter, c.counter);
    // Both counters start above zero so that their reset to 0 can be seen.
    Put16(kE + 0x0a, 3);
    Put16(kE + 0x0c, 4);
    MemorySnapshot snap({{kL, 1600}, {game::kCand, 0x200}});
    const std::vector<u8> e_before = GetBytes(kE, 128);
    const GuestResult r = f.Run();
    // The displacement is written into the candidate's record; entry 0 keeps its own bytes at
    // +0x60, as checked below.
    EXPECT_EQ(GetBytes(kC + 0x60, 12), FloatBytes({1.5f, 0, 2}));
    EXPECT_EQ(GetBytes(kE + 0x30, 16), FloatBytes({30, 0, 40, 1}));
    // Outside the window the aim point is simply the target's current point, without lead.
    EXPECT_EQ(GetBytes(kE + 0x50, 16), FloatBytes({30, 0, 40, 1}));
    EXPECT_EQ(GetBytes(kE + 0x40, 16), FloatBytes({c.d0, -0.25f, 7, 9}));
    EXPECT_EQ(GetF32(kE + 0x04), 50.0f);
    EXPECT_EQ(Get16(kE + 0x0e), c.flags);
    EXPECT_EQ(S16(kE + 0x08), 6);
    EXPECT_EQ(S16(kE + 0x0a), 0);
    EXPECT_EQ(S16(kE + 0x0c), 0);
    EXPECT_EQ(f.Sounds(), c.sounds);
    const bool keep = (c.flags & 2) != 0;
    EXPECT_EQ(Get32(kE), keep ? kTarget : 0u);
    EXPECT_EQ(r.v0, keep ? 2u : 0u);
    EXPECT_EQ(GetBytes(kE + 0x60, 0x10), std::vector<u8>(e_before.begin() + 0x60, e_before.begin() + 0x70));
    EXPECT_EQ(snap.ChangesOutside({{kL, 8}, {kL + 0x10, 8}, {kL + 0x20, 8}, {kL + 0x30, 16}, {kE, 0x10},
                                   {kE + 0x30, 0x30}, {kC + 0x60, 12}}),
              "");
    EXPECT_TRUE(f.s.Calls(game::kAnglesOf).empty());
  }
}

// The number of passes is the window counter divided by the divisor 10, rounded down and capped by
// the slot's 3: 25 gives 2, and 40 gives 4, cut to 3. Each pass divides the length of the last
// point by the shot speed and moves the original point by that many displacements.
TEST(LockOnTracking, InsideTheWindowLeadPasses) {
  struct Case {
    const char* name;
    i16 window;
    u32 heads;  // k + 1 arrivals at the lead loop's head
    std::vector<float> aim;
  } cases[] = {
      {"fresh lock: no pass", 0, 1, {30, 0, 40, 1}},
      {"9 / 10: no pass", 9, 1, {30, 0, 40, 1}},
      {"one pass", 10, 2, {45, 0, 60, 1}},
      {"25 / 10: two passes", 25, 3, {52.5f, 0, 70, 1}},
      {"40 / 10 bounded by +0x16 = 3", 40, 4, {56.25f, 0, 75, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Put16(kE + 0x0c, static_cast<u16>(c.window));
    Put16(kE + 0x0a, 3);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kL, kO, game::kCopyPacketUp, kS});
    const GuestResult r = CallGuest(ctx, kTrack, Returns::kWord);
    EXPECT_EQ(heads.Count(0x001582c0), c.heads);
    EXPECT_EQ(GetBytes(kE + 0x50, 16), FloatBytes({c.aim[0], c.aim[1], c.aim[2], c.aim[3]}));
    ASSERT_EQ(f.s.Calls(game::kAnglesOf).size(), 1u);
    // The angles are written straight to entry +0x40 and then replaced there by their differences
    // from the reference.
    EXPECT_EQ(f.s.Calls(game::kAnglesOf)[0].Arg(0), kE + 0x40);
    EXPECT_EQ(f.s.Calls(game::kAnglesOf)[0].windows[0], GetBytes(kE + 0x50, 16));  // D = P - 0
    const auto& d = f.s.Calls(game::kDifference);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].fpr[0], Bits(0.375f));
    EXPECT_EQ(d[0].fpr[1], Bits(0.25f));
    EXPECT_EQ(d[1].fpr[0], Bits(1.5f));
    EXPECT_EQ(d[1].fpr[1], Bits(1.0f));
    EXPECT_EQ(GetBytes(kE + 0x40, 16), FloatBytes({0.125f, 0.5f, 0, 0}));
    // The counter is raised only after it was used for the passes: 9 makes no pass although it
    // leaves as 10.
    EXPECT_EQ(S16(kE + 0x0c), c.window + 1);
    EXPECT_EQ(S16(kE + 0x0a), 3);
    // The 3 from the candidate, plus 0x0004 for being inside the aim window and 0x0008 for the
    // confirmed lock.
    EXPECT_EQ(Get16(kE + 0x0e), 0x000Fu);
    EXPECT_EQ(f.Sounds(), std::vector<u32>{29});
    EXPECT_EQ(r.v0, 2u);
    EXPECT_EQ(GetF32(kL + 0x10), 0.375f);
    EXPECT_EQ(GetF32(kL + 0x14), 1.0f);
    EXPECT_TRUE(f.s.Calls(game::kSqrt).empty());
  }
}

// A shot speed of 0: t = 50 / 0 is the largest finite float, so the lead point runs out along the
// displacement (1.5, 0, 2) to the largest float on x and z and stays on y.
TEST(LockOnTracking, ShotSpeedZeroLeadsToTheLargestFloat) {
  Fixture f;
  PutF32(kS + 0x24, 0);
  // 10 / 10 gives the one pass needed to reach the division by the shot speed.
  Put16(kE + 0x0c, 10);
  f.Run();
  EXPECT_EQ(Get32(kE + 0x50), 0x7F7FFFFFu);
  EXPECT_EQ(Get32(kE + 0x54), 0u);
  EXPECT_EQ(Get32(kE + 0x58), 0x7F7FFFFFu);
  EXPECT_EQ(GetF32(kE + 0x5c), 1.0f);
}

// Sound 29 marks a lock newly confirmed, so it depends on bit 0x0008 in the old flags and not on
// the counter's size. It needs a machine word of 1 or game mode 3. A counter going from -1 to 0
// does not confirm: the second counter goes up instead, and sound 28 plays when the frame counter
// is a multiple of 10.
TEST(LockOnTracking, WindowCounterAndSounds) {
  struct Case {
    const char* name;
    i16 window;
    u16 old_flags;
    u32 counter;
    i8 mode;
    u32 machine_word;
    i16 window_after, second_after;
    u16 flags_after;
    std::vector<u32> sounds;
  } cases[] = {
      {"confirmed before: no lock sound", 0, 0x000B, 21, 0, 1, 1, 3, 0x000F, {}},
      {"not listened", 0, 0x0003, 20, 0, 2, 1, 3, 0x000F, {}},
      {"two-player mode: listened", 0, 0x0003, 20, 3, 2, 1, 3, 0x000F, {29}},
      {"counter ends at 0: no confirmation", -1, 0x0003, 20, 0, 1, 0, 4, 0x0007, {28}},
      {"counter ends at 0, not a multiple of 10", -1, 0x0003, 21, 0, 1, 0, 4, 0x0007, {}},
      {"counters at the limit stay", 0x4000, 0x0003, 20, 0, 1, 0x4000, 3, 0x000F, {29}},
      {"one below the limit", 0x3fff, 0x0003, 20, 0, 1, 0x4000, 3, 0x000F, {29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // With the slot's usual cap of 3, the large counters here would bring in lead passes that this
    // test does not look at.
    Put16(kS + 0x16, 0);  // no lead pass
    // The tracking counter starts at its limit of 0x4000 and has to stay there in every case.
    Put16(kE + 0x08, 0x4000);
    Put16(kE + 0x0a, 3);
    Put16(kE + 0x0c, static_cast<u16>(c.window));
    Put16(kE + 0x0e, c.old_flags);
    Put32(game::kFrameCounter, c.counter);
    Put8(game::kGameMode, static_cast<u8>(c.mode));
    Put32(game::kMachine0, c.machine_word);
    f.Run();
    EXPECT_EQ(S16(kE + 0x08), 0x4000);
    EXPECT_EQ(S16(kE + 0x0c), c.window_after);
    EXPECT_EQ(S16(kE + 0x0a), c.second_after);
    EXPECT_EQ(Get16(kE + 0x0e), c.flags_after);
    EXPECT_EQ(f.Sounds(), c.sounds);
  }
}

// The search, the candidate test, the pick, the comparison and the cost routine 0x157c88 for real
// over three stage bodies (one more excluded by the kind bit 0x2000 of the tracking's search
// bits) and machine 1's body, machine 0 skipped as the searcher. The angles stand-in answers
// pitch = dy / 16 and yaw = dx / 16 of the offset. The costs and the pick come from the Python
// model of the cost rules (EE truncation; weights 1.7 and 0.05): 0x3fa8cccc, 0x3f146666,
// 0x40f7ffff, 0x3f946666, so body 1 is picked.
TEST(LockOnTracking, ChainSearchAndPickOverStageRecords) {
  GuestTable table;
  for (u32 a : {kTrack, game::kBodySearch, game::kCandidateTest, game::kPick, game::kLockComparer, game::kRatingRoutine,
                game::kBaseCost})
    AddGameRow(table, a);
  for (u32 a : kReal) AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kAnglesOf, [](Context& ctx) {
    const u32 v = static_cast<u32>(ctx.gpr[lifted::kA1]);
    PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {GetF32(v + 4) / 16, GetF32(v + 0) / 16, 0, 0});
  });
  s.Add(game::kDifference, [](Context& ctx) {
    ctx.fpr[0] = Bits(std::bit_cast<float>(ctx.fpr[12]) - std::bit_cast<float>(ctx.fpr[13]));
  });
  s.Add(game::kSound);
  s.Add(game::kSqrt);
  PutF32(0x0043de44, 1.7f);
  PutF32(0x0043de48, 0.05f);
  PutF32(0x0043de50, 0.8f);
  constexpr u32 kHeader = 0x01C90000, kBodies = 0x01CA0000, kMachineBody = 0x01CB0000, kSelf = 0x01CB0400;
  Put32(game::kStageData, kHeader);
  Put16(kHeader + 4, 4);
  Put32(game::kBodyTableWord, kBodies);
  // After half the height of 2 is taken off y, the offsets are (6, 0, 8), (0, 3, 4) and (12, 0,
  // 5), with lengths 10, 5 and 13. Body 2 has yaw 12 / 16 = 0.75, beyond the window of 0.5, and so
  // gets flags 1.
  const float pos[4][3] = {{6, 1, 8}, {0, 4, 4}, {12, 1, 5}, {1, 1, 1}};
  for (u32 i = 0; i < 4; ++i) {
    PutVec(kBodies + 384 * i + 0x10, {pos[i][0], pos[i][1], pos[i][2], 1});
    PutF32(kBodies + 384 * i + 0xd8, 2);
  }
  // Body 3 would be the nearest of all, so it is this bit alone that keeps it out.
  Put16(kBodies + 384 * 3 + 0x8c, 0x2000);
  Put32(game::kMachineCount, 2);
  Put32(game::kMachine0 + 0xc44, kSelf);
  Put32(game::kOwn + 0xc44, kMachineBody);
  // The searcher's own body is also well within range; a count of 4 below proves that it was
  // skipped.
  PutVec(kSelf + 0x10, {0, 1, 1, 1});
  PutVec(kMachineBody + 0x10, {0, -5, 8, 1});
  PutF32(kMachineBody + 0xd8, 2);
  PutVec(kO, {0, 0, 0, 1});
  PutVec(game::kCopyPacketUp, {0, 0});
  Put8(kS + 0x37, 0x05);
  Put32(game::kRatingTable + 4 * 5, 0x00157C88);
  PutVec(kS + 0x38, {100, 0.5f, 0.5f, 0.5f, 0.5f});
  Put16(kS + 0x4c, 10);
  Put16(kS + 0x4e, 1);
  Put32(kL + 0x28, 2);
  Put32(kL + 0x2c, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kL, kO, game::kCopyPacketUp, kS});
  EXPECT_EQ(CallGuest(ctx, kTrack, Returns::kWord).v0, 2u);
  EXPECT_EQ(Get32(game::kCandCount), 4u);
  const u32 candidates[] = {kBodies, kBodies + 384, kBodies + 768, kMachineBody};
  const float dist[] = {10, 5, 13, 10};
  const u16 flags[] = {3, 3, 1, 3};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get32(game::kCand + 0x80 * i), candidates[i]);
    EXPECT_EQ(GetF32(game::kCand + 0x80 * i + 4), dist[i]);
    EXPECT_EQ(Get16(game::kCand + 0x80 * i + 0x0e), flags[i]);
  }
  // Body 1 has the lowest of the four costs, 0x3f146666.
  EXPECT_EQ(Get32(kE), kBodies + 384);
  EXPECT_EQ(GetBytes(kE + 0x30, 16), FloatBytes({0, 3, 4, 1}));
  EXPECT_EQ(GetF32(kE + 0x40), 0.1875f);
  // The reference pitch 0 plus body 1's 3 / 16 = 0.1875.
  EXPECT_EQ(GetF32(kL + 0x10), 0.1875f);
  EXPECT_TRUE(s.Calls(game::kSound).empty());
}

TEST(LockOnTracking, ADivisorOfZeroInsideTheWindowTraps) {
  Fixture f;
  // The fixture's target lies inside the aim window, where the division takes place; the window
  // counter of 0 does not avoid it.
  Put16(kS + 0x4c, 0);
  try {
    f.Run();
    // Reached only if the call returns normally, which would mean that the division by zero went
    // unnoticed.
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    // The abort must carry the guest address of the trap, so a trap raised at another place in the
    // routine does not satisfy the test.
    EXPECT_EQ(a.address, 0x001581ecu);
    EXPECT_EQ(a.reason, 1u);
  }
}

}  // namespace

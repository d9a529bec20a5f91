// The memory-card step routines with the memory-card layer stood in for: the card check's poll,
// card-stop flag, entry table refresh (empty, read, the fill results), the two phases of the slot
// test with every verdict pair, its frame and the quadword slots around the entry fills, its loop
// heads; the attach of the layer (alignment, a declined arm, the tail jump to the check request);
// the end of the card's use; and the three tail jumps to the starters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x4E00;

// A slot has eight entry records of 48 bytes, 384 in all, starting at +0x90, and the word tested
// here is at +36 in each: 0x90 + 0x24 = 0xB4. Slot 1, entry 7 is therefore at 0xB4 + 384 + 336 =
// 0x384.
u32 EntryWord(u32 s, u32 e) { return kWork + 0xB4 + 384 * s + 48 * e; }
// One flag byte per entry, eight to a slot: slot 0 from +0x40 and slot 1 from +0x48.
u32 EntryFlag(u32 s, u32 e) { return kWork + 0x40 + 8 * s + e; }

// A work record of poison with the given slot card statuses, phase and card-stop flag.
void LayWork(i32 card0, i32 card1, i32 phase = 0, u32 stop = 0) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  // The signed arguments are stored as single bytes, so a phase of -1 becomes 0xFF. These writes
  // must follow the poison, which would otherwise leave the stop flag at a non-zero 0xCD.
  Put8(kWork + 0x64, static_cast<u32>(card0));
  Put8(kWork + 0x84, static_cast<u32>(card1));
  Put8(kWork + 0x15, static_cast<u32>(phase));
  Put8(kWork + 0xDD9, stop);
}

struct Checked {
  i64 v0;
  std::string changes;  // outside the status byte
};

Checked RunCheck(StandIns& s, u32 mode, u32 status) {
  s.Add(game::kCardFrame, StandIns::Returns(Arg32(status)));
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {mode});
  const GuestResult r = CallGuest(ctx, game::kCardPoll, Returns::kWord);
  EXPECT_EQ(Get8(kWork + 0x30), status & 0xFF) << "the status byte";
  const RecordedCall& poll = s.Calls(game::kCardFrame).back();
  EXPECT_EQ(poll.Arg(0), 1u);
  EXPECT_EQ(poll.Ra(), 0x002642C0u);
  return {static_cast<i64>(r.v0), before.ChangesOutside({{kWork + 0x30, 1}})};
}

// Cases in which the check must stop after the poll. Both cards are set to 2, a usable status, so
// the lack of further calls comes from the stop flag, the status or the phase and not from an
// absent card.
TEST(CardCheck, TheStopFlagAndAZeroStatusOnlyPoll) {
  Rows rows({game::kCardPoll});
  struct Case {
    u32 mode, status, stop;
    i32 phase;
  };
  // The status counts as a signed byte: 0x100 is zero and 0xFFFFFF80 is negative. In mode 1
  // neither a zero nor a negative status moves phase 1 or 2 on, and phases 0, 3 and -1 do nothing
  // even with a positive one.
  for (const Case k : {Case{0, 1, 1, 0}, Case{1, 1, 1, 2}, Case{1, 0xFF, 1, 1}, Case{0, 0, 0, 0}, Case{0, 0x100, 0, 0},
                       Case{1, 0, 0, 1}, Case{1, 0xFFFFFF80, 0, 1}, Case{1, 0, 0, 2}, Case{1, 0xFF, 0, 2},
                       Case{1, 1, 0, 0}, Case{1, 1, 0, 3}, Case{1, 1, 0, -1}}) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.status) + " " + std::to_string(k.stop) + " " +
                 std::to_string(k.phase));
    LayWork(2, 2, k.phase, k.stop);
    StandIns s;
    s.Strict({game::kCardPoll});
    s.Add(game::kCardFrame);
    const Checked r = RunCheck(s, k.mode, k.status);
    EXPECT_EQ(r.v0, 0);
    EXPECT_EQ(r.changes, "");
    EXPECT_TRUE(CallsAre(s, {game::kCardFrame}));
  }
}

// In mode 0 a negative status clears both slots without asking the layer for entries: the slot
// flags and entry flags go to 0 and the entry words to -1, although both cards were marked usable.
TEST(CardCheck, ANegativeStatusEmptiesBothSlots) {
  Rows rows({game::kCardPoll});
  LayWork(2, 2);
  StandIns s;
  s.Strict({game::kCardPoll});
  s.Add(game::kCardFrame);
  const Checked r = RunCheck(s, 0, 0xFFFFFFFD);
  EXPECT_EQ(r.v0, 0);
  EXPECT_TRUE(CallsAre(s, {game::kCardFrame}));
  EXPECT_EQ(GetBytes(kWork + 0x32, 2), std::vector<u8>(2, 0));
  EXPECT_EQ(GetBytes(kWork + 0x40, 16), std::vector<u8>(16, 0));
  for (u32 sl = 0; sl < 2; ++sl)
    for (u32 e = 0; e < 8; ++e) EXPECT_EQ(Get32(EntryWord(sl, e)), 0xFFFFFFFFu) << sl << " " << e;
  // The first and last entry of each slot again, at offsets written out by hand, so that an error
  // in EntryWord cannot hide one in the routine.
  EXPECT_EQ(Get32(kWork + 0xB4), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kWork + 0x204), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kWork + 0x234), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kWork + 0x384), 0xFFFFFFFFu);
}

// Slot 0 has status 2 and is read; slot 1 has status 0 and is skipped, so eight queries are
// expected and not sixteen.
TEST(CardCheck, APositiveStatusReadsTheUsableSlotsEntries) {
  Rows rows({game::kCardPoll});
  LayWork(2, 0);
  StandIns s;
  s.Strict({game::kCardPoll});
  // Entry e's fill: e 1 answers -2 (its word set to 5), e 2 answers -1 after writing 7 into the
  // word, e 3 answers 3, the rest 0 with the word set to e.
  s.Add(game::kEntryQuery, [](lifted::Context& c) {
    // a0 is the entry record and a2 the entry number. The answer decides what the check does next:
    // -2 sets the entry's flag and keeps the word, -1 replaces the word with -1, and 0 or 3 leaves
    // the word with the flag at 0.
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 e = static_cast<u32>(c.gpr[lifted::kA2]);
    Put32(rec + 36, e == 1 ? 5 : e == 2 ? 7 : e);
    c.gpr[lifted::kV0] = e == 1 ? Arg32(0xFFFFFFFE) : e == 2 ? Arg32(0xFFFFFFFF) : e == 3 ? 3 : 0;
    // Scratch the kept registers: the check takes them back from its frame.
    c.gpr[lifted::kA3] = 0x1111;
    c.gpr[lifted::kT0] = 0x2222;
  });
  const Checked r = RunCheck(s, 0, 1);
  EXPECT_EQ(r.v0, 0);
  ASSERT_EQ(s.Calls(game::kEntryQuery).size(), 8u);
  for (u32 e = 0; e < 8; ++e) {
    SCOPED_TRACE(e);
    const RecordedCall& f = s.Calls(game::kEntryQuery)[e];
    EXPECT_EQ(f.Arg(0), kWork + 0x90 + 48 * e);
    EXPECT_EQ(f.Arg(1), 1u);
    EXPECT_EQ(f.Arg(2), e);
    EXPECT_EQ(f.Ra(), 0x00264500u);
    EXPECT_EQ(f.Arg(3), kWork + 0x32) << "a3 as kept";
    EXPECT_EQ(f.gpr[lifted::kT0], 384u);
    EXPECT_EQ(f.StackSlot(0), kWork + 0x32) << "a3's quadword slot";
    EXPECT_EQ(f.StackSlot(2), 384u) << "t0's quadword slot";
    EXPECT_EQ(Get8(EntryFlag(0, e)), e == 1 ? 1u : 0u);
    EXPECT_EQ(Get32(EntryWord(0, e)), e == 1 ? 5u : e == 2 ? 0xFFFFFFFFu : e);
  }
  // The slot flag records whether the slot was read: 1 for slot 0, 0 for the skipped slot 1.
  EXPECT_EQ(Get8(kWork + 0x32), 1u);
  EXPECT_EQ(Get8(kWork + 0x33), 0u);
  // Nothing else: slot 0's records beyond their entry words, slot 1's records and entry flags.
  for (u32 e = 0; e < 8; ++e) {
    std::vector<u8> rec = GetBytes(kWork + 0x90 + 48 * e, 48);
    // Drops the four bytes of the entry word, which leaves 44 of the 48 that must still be poison.
    rec.erase(rec.begin() + 36, rec.begin() + 40);
    EXPECT_EQ(rec, std::vector<u8>(44, 0xCD)) << e;
  }
  // A skipped slot keeps its old entry flags and records, whereas a negative status clears the
  // flags and words of both slots.
  EXPECT_EQ(GetBytes(kWork + 0x48, 8), std::vector<u8>(8, 0xCD)) << "slot 1's entry flags";
  EXPECT_EQ(GetBytes(kWork + 0x210, 384), std::vector<u8>(384, 0xCD)) << "slot 1's entry records";
  EXPECT_EQ(GetBytes(kWork + 0x34, 12), std::vector<u8>(12, 0xCD));
}

// Mode 1 works across calls: phase 1 starts the operation, and phase 2 collects one result per
// slot and turns the pair into a return code.
TEST(CardCheck, TheSlotTestsPhasesAndVerdicts) {
  Rows rows({game::kCardPoll});
  // Phase 1: a started operation 6 raises the phase; a refused one keeps it.
  for (const u32 answer : {0u, 0xFFFFFFFFu}) {
    LayWork(2, 2, 1);
    StandIns s;
    s.Strict({game::kCardPoll});
    s.Add(game::kStartScan, StandIns::Returns(Arg32(answer)));
    const Checked r = RunCheck(s, 1, 1);
    EXPECT_EQ(r.v0, 0);
    ASSERT_EQ(s.Calls(game::kStartScan).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStartScan)[0].Arg(0), 1u);
    EXPECT_EQ(s.Calls(game::kStartScan)[0].gpr[lifted::kV0], 0u);
    EXPECT_EQ(s.Calls(game::kStartScan)[0].Ra(), 0x00264310u);
    EXPECT_EQ(Get8(kWork + 0x15), answer == 0 ? 2u : 1u);
  }
  // Phase 2: the slot tests' results, the verdicts and the code.
  struct Case {
    // r0 and r1 are the slot tests' answers, v0 and v1 the verdict bytes expected at +0x16 and
    // +0x17. An answer of 0 gives verdict 1, 8 gives 2, and the other values tried give 3.
    u32 r0, r1, v0, v1;
    i32 code;
  };
  // A verdict of 1 in either slot makes the code 1. Otherwise the pair decides: (2, 3) is -1, (3,
  // 2) is -2, (2, 2) is -3 and (3, 3) is -4.
  const Case cases[] = {{0, 2, 1, 3, 1},   {8, 8, 2, 2, -3}, {8, 1, 2, 3, -1}, {2, 8, 3, 2, -2},
                        {1, 2, 3, 3, -4},  {0, 0, 1, 1, 1},  {8, 0, 2, 1, 1},  {5, 0, 3, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.r0) + " " + std::to_string(k.r1));
    LayWork(2, 2, 2);
    StandIns s;
    s.Strict({game::kCardPoll});
    s.Add(game::kSlotTest, StandIns::Script({StandIns::Returns(k.r0), StandIns::Returns(k.r1)}));
    const Checked r = RunCheck(s, 1, 3);
    EXPECT_EQ(r.v0, k.code);
    ASSERT_EQ(s.Calls(game::kSlotTest).size(), 2u);
    EXPECT_EQ(s.Calls(game::kSlotTest)[0].Arg(0), 1u);
    EXPECT_EQ(s.Calls(game::kSlotTest)[1].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kSlotTest)[1].Ra(), 0x0026435Cu);
    EXPECT_EQ(Get8(kWork + 0x16), k.v0);
    EXPECT_EQ(Get8(kWork + 0x17), k.v1);
    // Collecting the results does not advance or reset the phase.
    EXPECT_EQ(Get8(kWork + 0x15), 2u);
  }
}

TEST(CardCheck, KeepsItsRegistersInItsFrameAndChargesItsLoopHeads) {
  Rows rows({game::kCardPoll});
  struct Case {
    u32 mode, status;
    i32 phase, card0, card1;
    std::vector<std::pair<u32, size_t>> heads;
  };
  // Each named head is charged on every pass, the first included.
  const Case cases[] = {
      {0, 0xFF, 0, 2, 2, {{0x264430, 2}, {0x264468, 16}}},
      {0, 1, 0, 2, 2, {{0x264430, 2}, {0x2644E8, 16}}},
      {0, 1, 0, 0, 2, {{0x264430, 2}, {0x2644E8, 8}}},
      {1, 1, 2, 2, 2, {{0x264350, 2}}},
  };
  // The first head runs once per slot. Emptying covers 2 x 8 entries, reading covers 8 per usable
  // slot, so a missing first card halves 16 to 8, and phase 2 loops just over the two slots.
  for (const Case& k : cases) {
    LayWork(k.card0, k.card1, k.phase);
    StandIns s;
    s.Add(game::kCardFrame, StandIns::Returns(k.status));
    s.Add(game::kEntryQuery);
    s.Add(game::kSlotTest);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.mode});
    CallGuest(ctx, game::kCardPoll, Returns::kWord);
    size_t total = 0;
    for (const auto& [head, count] : k.heads) {
      EXPECT_EQ(heads.Count(head), count) << std::hex << head;
      total += count;
    }
    // Equal totals mean that no head outside the case's list was charged.
    EXPECT_EQ(heads.Heads().size(), total);
    const RecordedCall& poll = s.Calls(game::kCardFrame)[0];
    EXPECT_EQ(poll.Sp(), kTestSp - 192u);
    const unsigned saved[] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                              lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp};
    // Nine registers lie 16 bytes apart from +32 to +160, with the return address next at +176.
    // The space below +32 holds the a3 and t0 slots used around the entry queries.
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(Get64(poll.Sp() + 32 + 16 * i), Canary(saved[i])) << i;
    EXPECT_EQ(Get64(poll.Sp() + 176), kReturnSentinel);
  }
}

// The free address is rounded up to 16, stored, and handed to the layer, whose answer then
// replaces it. An answer of 0 is stored like any other, and the check is still requested.
TEST(CardAttach, AlignsTheFreeWordArmsTheLayerAndRequestsTheCheck) {
  Rows rows({game::kStartOperation});
  struct Case {
    u32 kind, free, arm;
    u32 aligned;
  };
  for (const Case k : {Case{0, 0x00B00008, 0x00B01234, 0x00B00010}, Case{1, 0x00B00040, 0x00B07000, 0x00B00040},
                       Case{0, 0x00B0000F, 0, 0x00B00010}}) {
    SCOPED_TRACE(k.free);
    LayWork(0, 0);
    Put32(kWork + 0x20, k.free);
    StandIns s;
    s.Strict({game::kStartOperation});
    s.Add(game::kRoundUp, [](lifted::Context& c) {
      const u32 a = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]);
      // Leaves a multiple as it is and lifts anything else to the next one: 0x00B0000F has
      // remainder 15, so it becomes 0x00B0000F + 16 - 15 = 0x00B00010.
      c.gpr[lifted::kV0] = Arg32(a % b == 0 ? a : a + b - a % b);
    });
    const u32 arm = k.arm, aligned = k.aligned;
    s.Add(game::kLayerArm, [arm, aligned](lifted::Context& c) {
      EXPECT_EQ(Get32(kWork + 0x20), aligned) << "stored before the arm";
      c.gpr[lifted::kV0] = arm;
      // A marker in a0 shows that the following jump does not reload the argument registers.
      c.gpr[lifted::kA0] = 0xAAAA;
    });
    s.Add(game::kRequestCheck, StandIns::Returns(0));
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.kind});
    const GuestResult r = CallGuest(ctx, game::kStartOperation, Returns::kWord);
    // The result is the check request's 0, not the address the arm returned.
    EXPECT_EQ(r.v0, 0u);
    ASSERT_TRUE(CallsAre(s, {game::kRoundUp, game::kLayerArm, game::kRequestCheck}));
    const RecordedCall& round = s.Calls(game::kRoundUp)[0];
    EXPECT_EQ(round.Arg(0), k.free);
    EXPECT_EQ(round.Arg(1), 16u);
    EXPECT_EQ(round.Ra(), 0x00265538u);
    EXPECT_EQ(round.Sp(), kTestSp - 32u);
    EXPECT_EQ(round.StackSlot(0), Canary(lifted::kS0)) << "s0 at +0";
    EXPECT_EQ(round.StackSlot(2), kReturnSentinel) << "ra at +16";
    EXPECT_EQ(round.gpr[lifted::kS0], k.kind) << "the kind kept in s0";
    const RecordedCall& a = s.Calls(game::kLayerArm)[0];
    EXPECT_EQ(a.Arg(0), kWork + 0x50);
    EXPECT_EQ(a.Arg(1), kWork + 0x70);
    EXPECT_EQ(a.Arg(2), k.kind);
    EXPECT_EQ(a.Arg(3), k.aligned);
    EXPECT_EQ(a.Ra(), 0x00265554u);
    const RecordedCall& q = s.Calls(game::kRequestCheck)[0];
    // The frame is already released when the request starts: it sees the caller's return address,
    // stack pointer and s0, and returns straight to the caller.
    EXPECT_EQ(q.Ra(), kReturnSentinel) << "a tail jump";
    EXPECT_EQ(q.Sp(), kTestSp);
    EXPECT_EQ(q.gpr[lifted::kV0], k.arm);
    EXPECT_EQ(q.Arg(0), 0xAAAAu) << "a0-a3 as the arm left them";
    EXPECT_EQ(q.gpr[lifted::kS0], Canary(lifted::kS0));
    EXPECT_EQ(Get32(kWork + 0x20), k.arm);
    EXPECT_EQ(before.ChangesOutside({{kWork + 0x20, 4}}), "");
  }
}

// The layer's own return value is dropped in favour of 1. The flag set at +0xDD9 is the one that
// makes later card checks stop after their poll.
TEST(CardLetGo, ClearsTheKeepAliveAndSetsTheCardStopFlag) {
  Rows rows({game::kCancel});
  LayWork(0, 0);
  StandIns s;
  s.Strict({game::kCancel});
  s.Add(game::kLayerLetGo, StandIns::Returns(0x1D10000));
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, game::kCancel, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, kWork);
  ASSERT_TRUE(CallsAre(s, {game::kLayerLetGo}));
  EXPECT_EQ(s.Calls(game::kLayerLetGo)[0].Ra(), 0x00265580u);
  EXPECT_EQ(s.Calls(game::kLayerLetGo)[0].Sp(), kTestSp - 16u);
  EXPECT_EQ(Get8(kWork + 0xDD9), 1u);
  EXPECT_EQ(before.ChangesOutside({{kWork + 0xDD9, 1}}), "");
}

TEST(CardStarterJumps, JumpWithEveryRegisterAsItCame) {
  struct Case {
    u32 routine, target;
  };
  for (const Case k : {Case{0x00264588, 0x001AFB60}, Case{0x00264590, 0x001B0DB8}, Case{0x00264598, 0x001AE9A8}}) {
    Rows rows({k.routine});
    StandIns s;
    s.Strict({k.routine});
    s.Add(k.target, StandIns::Returns(Arg32(0xFFFFFFFF)));
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {2, Arg32(0xFFFFFFFF)});
    // None of these registers may be touched on the way, so v0 gets a value that the target must
    // see unchanged, and the target's -1 must come back as the result.
    ctx.gpr[lifted::kV0] = 0x77;
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.Word(), -1);
    ASSERT_TRUE(CallsAre(s, {k.target}));
    const RecordedCall& t = s.Calls(k.target)[0];
    EXPECT_EQ(t.Ra(), kReturnSentinel);
    EXPECT_EQ(t.Sp(), kTestSp);
    EXPECT_EQ(t.Arg(0), 2u);
    EXPECT_EQ(t.Arg(1), Arg32(0xFFFFFFFF));
    EXPECT_EQ(t.gpr[lifted::kV0], 0x77u);
  }
}

}  // namespace
}  // namespace zo2zori::testing

// Tests of the save list entry routines and of the failure ending of a card operation with its
// case blocks (generated/guest/lifted_009/001af458.cpp), on fresh guest memory with the
// memory-card layer as scripted stand-ins; the expected values are the documented tables.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

// ---- find or claim ----

TEST(SaveEntryFind, FindsAnInUseEntryOfTheNumberOrClaimsTheEntryAtTheCount) {
  // As the expected values use the flag word, bit 0 marks the entry in use and bits 4 to 7 hold
  // its number: 0x51 is number 5 in use, 0x50 is number 5 not in use. A claim replaces only bits 4
  // to 7, so 0xAB00000F claimed for number 5 becomes 0xAB00005F, and a claim does not set the
  // in-use bit: 0x11223300 becomes 0x11223350.
  struct Case {
    const char* what;
    std::vector<u32> flags;  // the first entries' flag words
    // Also the index a claim takes, the entry just past those counted. At 8 that index would lie
    // outside the table of eight, so a search without a match then gives 0 whatever the claim flag
    // says.
    i8 count;
    // The number is compared whole but stored in four bits: 21 is 0x15, so it does not match a
    // stored 5, yet claiming it stores 5 and turns the fill 0xCDCDCDCD into 0xCDCDCD5D. A claim
    // value of 2 is refused like 0.
    u32 number, claim;
    i32 found;       // index of the entry returned, -1 for 0
    u32 claimed;     // the flag word the claimed entry gets (0: nothing written)
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"count 0, claim 1: entry 0 claimed", {0x11223300}, 0, 5, 1, 0, 0x11223350},
      {"count 0, claim 0: nothing", {0x11223300}, 0, 5, 0, -1, 0},
      {"found at index 2", {0x11, 0x21, 0x51, 0x01}, 3, 5, 1, 2, 0},
      {"right number but not in use: claim at the count", {0x50, 0x31, 0xAB00000F}, 2, 5, 1, 2, 0xAB00005F},
      {"right number but not in use, claim 0", {0x50, 0x31}, 2, 5, 0, -1, 0},
      {"claim flag 2 claims nothing", {0x01}, 1, 7, 2, -1, 0},
      {"count 8 and no match: 0 even with claim 1",
       {0x01, 0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x71}, 8, 9, 1, -1, 0},
      {"count 8, found at 7", {0x01, 0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x91}, 8, 9, 1, 7, 0},
      {"number 21 never matches, claim stores its low bits", {0x51}, 1, 21, 1, 1, 0xCDCDCD5D},
      {"negative number never matches", {0xF1}, 1, 0xFFFFFFFF, 1, 1, 0xCDCDCDFD},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kSaveEntryFind});
    SaveRecords();
    for (size_t i = 0; i < k.flags.size(); ++i) Put32(Entry(static_cast<u32>(i)), k.flags[i]);
    Put8(kRecord1 + 0x16, static_cast<u8>(k.count));
    MemorySnapshot snap({{kEntries, 8 * 36}, {kRecord0, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, Arg32(k.number), k.claim});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kSaveEntryFind, Returns::kWord);
    EXPECT_EQ(static_cast<u32>(r.v0), k.found < 0 ? 0u : Entry(static_cast<u32>(k.found)));
    // A claim also leaves the new flag word in v1, and that word is the only watched memory that
    // may change. A find or a refusal must leave the watched memory as it was.
    if (k.claimed != 0) {
      EXPECT_EQ(Get32(Entry(static_cast<u32>(k.found))), k.claimed);
      EXPECT_EQ(static_cast<u32>(r.v1), k.claimed);
      EXPECT_EQ(snap.ChangesOutside({{Entry(static_cast<u32>(k.found)), 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({}), "");
    }
  }
}

TEST(SaveEntryFind, ChargesOneUnitPerEntryExamined) {
  Rows rows({game::kSaveEntryFind});
  SaveRecords();
  PutWords(kEntries, {0x01});
  // Entry i is in use with number i, so entry 5 holds 0x51. The search for 5 passes entries 0 to 4
  // and stops at the match, which makes six passes rather than eight.
  for (u32 i = 0; i < 8; ++i) Put32(Entry(i), 0x10 * i + 1);
  Put8(kRecord0 + 0x16, 8);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 5, 0});
  LoopHeads heads(ctx);
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kSaveEntryFind, Returns::kWord).v0), Entry(5));
  EXPECT_EQ(heads.Count(game::kSaveEntryFind), 6u);
}

// ---- reset ----

TEST(SaveEntryReset, ClearsUseNumberMarksAndTextAndSetsTheKindBitOfEveryEntry) {
  // Only bit 0 of the kind counts: 3 sets the kind bit like 1, and 0xFFFFFFFE leaves it clear like
  // 0.
  for (const u32 kind : {0u, 1u, 3u, 0xFFFFFFFEu}) {
    SCOPED_TRACE(kind);
    Rows rows({game::kSlotsReset});
    SaveRecords();
    // The low bytes run from 0xFF down to 0xF8, so the in-use bit (in every other entry) and the
    // number bits start set and have to be cleared. For entry 0 an odd kind turns 0xA5B6C7FF into
    // 0xA500C702 and an even kind into 0xA500C700.
    for (u32 i = 0; i < 8; ++i) Put32(Entry(i), 0xA5B6C7FF - i);
    // The snapshot below reaches one entry before the table and one past it, so a loop that starts
    // early or runs a pass too long shows up as a change outside the eight entries.
    Poison(kEntries + 8 * 36, 36);
    MemorySnapshot snap({{kEntries - 36, 10 * 36}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kind)});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kSlotsReset, Returns::kWordPair);
    const u32 low = (kind & 1) ? 0x02 : 0x00;
    for (u32 i = 0; i < 8; ++i) {
      std::vector<u8> want(36, 0xCD);
      const u32 old = 0xA5B6C7FF - i;
      want[0] = static_cast<u8>(low);
      want[1] = static_cast<u8>(old >> 8);
      want[2] = 0;
      want[3] = static_cast<u8>(old >> 24);
      want[0x1C] = want[0x1D] = 0;
      for (int b = 0x20; b < 0x24; ++b) want[b] = 0;
      EXPECT_EQ(GetBytes(Entry(i), 36), want) << i;
    }
    EXPECT_EQ(snap.ChangesOutside({{kEntries, 8 * 36}}), "");
    EXPECT_EQ(static_cast<u32>(r.v0), Get32(Entry(7)));
    EXPECT_EQ(static_cast<u32>(r.v1), Entry(7));
    EXPECT_EQ(heads.Count(game::kSlotsReset), 8u);
  }
}

// ---- the failure ending ----

// Frames of the failure ending: each row is one call with the layer's state machine answering
// `busy` (above 0: a request running) and its result word `result`.
struct EndFrame {
  // The routine is called once per frame: v0 is 0 while it must be called again and -1 once the
  // ending is over. Step 0 waits for an idle layer to start the check, step 1 waits for the check
  // to finish, step 2 is done.
  u32 busy, result;
  i32 v0;
  u8 step_after;
};

// In the first case two busy frames hold step 0, an idle one requests the check, a busy one holds
// step 1, and the next idle one reads the result, writes status 1 and moves to step 2. Later calls
// keep giving -1 even when the layer would answer 5. A result of 100 ends the same way as 0,
// without the case blocks.
TEST(FailureEnding, ChecksTheCardOnceTheLayerIsIdleAndLeavesStatusOne) {
  struct Case {
    const char* what;
    u32 result;  // the check's result word
    std::vector<EndFrame> frames;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"layer busy twice, then check, usable card", 0,
       {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, -1, 2}, {0, 0, -1, 2}, {5, 0, -1, 2}}},
      {"check failed (100)", 100, {{0, 100, 0, 1}, {0, 100, -1, 2}, {0, 100, -1, 2}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kCardFailureStep});
    StandIns s;
    u32 busy = 0, result = 0;
    s.Add(game::kLayerStep, [&](Context& c) { c.gpr[lifted::kV0] = busy; });
    s.Add(game::kResult, [&](Context& c) { c.gpr[lifted::kV0] = Arg32(result); });
    s.Add(game::kCheckRequest, StandIns::Returns(0));
    s.Add(game::kFailureCases);
    SaveRecords();
    Operation(1, 4);
    Put8(kRecord1 + 0x15, 1);
    int frame = 0;
    for (const EndFrame& f : k.frames) {
      SCOPED_TRACE(frame++);
      busy = f.busy;
      result = f.result;
      // Both marks are undone before each frame, so every call, busy and finished ones included,
      // has to write 99 and 2 again itself.
      Put16(game::kOpCode, 4);
      Put8(kRecord1 + 0x15, 0);
      Context ctx = NewGuestContext();
      // The arguments are junk on purpose: the port given to the check must come from the
      // operation state, which Operation set to 1.
      SetArgs(ctx, {0x77, 0x77, 0x77, 0x77});
      EXPECT_EQ(CallGuest(ctx, game::kCardFailureStep, Returns::kWord).Word(), f.v0);
      EXPECT_EQ(Get16(game::kOpCode), 99u);
      EXPECT_EQ(Get8(kRecord1 + 0x15), 2u);
      EXPECT_EQ(Get8(game::kEndStep), f.step_after);
      EXPECT_EQ(Get8(game::kEndCount), 0u);
    }
    EXPECT_EQ(Get16(kRecord1 + 0x1C), 1u);
    EXPECT_EQ(Get16(kRecord0 + 0x1C), 0xCDCDu);
    ASSERT_EQ(s.Calls(game::kCheckRequest).size(), 1u);
    const RecordedCall& check = s.Calls(game::kCheckRequest)[0];
    EXPECT_EQ(check.Arg(0), 1u);
    EXPECT_EQ(check.Arg(1), 0u);
    EXPECT_EQ(check.Ra(), game::kCardFailureStep + 48);
    EXPECT_EQ(check.Sp(), kTestSp - 0x70);
    EXPECT_TRUE(s.Calls(game::kFailureCases).empty());
    // The layer is polled on every call but the finished ones; the result word read once.
    ASSERT_EQ(s.Calls(game::kResult).size(), 1u);
    EXPECT_EQ(s.Calls(game::kResult)[0].Ra(), game::kCardFailureStep + 24);
  }
}

// These result words, unlike 0 and 100, are handed on to the case blocks as their first argument.
// The ending still gives -1 and moves to step 2 in the same call.
TEST(FailureEnding, ACardProblemGoesToTheCaseBlocksWithTheResultWord) {
  for (const u32 result : {1u, 2u, 3u, 4u, 31u}) {
    SCOPED_TRACE(result);
    Rows rows({game::kCardFailureStep});
    StandIns s;
    s.Add(game::kLayerStep, StandIns::Returns(0));
    s.Add(game::kResult, StandIns::Returns(result));
    s.Add(game::kCheckRequest, StandIns::Returns(1));
    s.Add(game::kFailureCases);
    SaveRecords();
    Operation(0, 3);
    EXPECT_EQ(Step(game::kCardFailureStep), 0);  // the check's answer is not examined
    EXPECT_EQ(Step(game::kCardFailureStep), -1);
    ASSERT_EQ(s.Calls(game::kFailureCases).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFailureCases)[0].Arg(0), result);
    EXPECT_EQ(s.Calls(game::kFailureCases)[0].Ra(), game::kCardFailureStep + 32);
    EXPECT_EQ(Get16(kRecord0 + 0x1C), 0xCDCDu);
    EXPECT_EQ(Get8(game::kEndStep), 2u);
  }
}

TEST(FailureEnding, TheCounterAtFourEndsAtOnceAndOddStepsOnlyMark) {
  {
    Rows rows({game::kCardFailureStep});
    StandIns s;
    s.Add(game::kLayerStep, StandIns::Returns(0));
    s.Add(game::kCheckRequest, StandIns::Returns(0));
    SaveRecords();
    Operation(0, 5);
    // From 4 this call raises the counter to 5, still requests the check, then writes status 1 and
    // gives -1 with the step left at 0. With the counter at 0, the same idle frame gives 0 and
    // moves to step 1.
    Put8(game::kEndCount, 4);
    EXPECT_EQ(Step(game::kCardFailureStep), -1);
    EXPECT_EQ(Get8(game::kEndCount), 5u);
    EXPECT_EQ(Get8(game::kEndStep), 0u);
    EXPECT_EQ(Get16(kRecord0 + 0x1C), 1u);
    EXPECT_EQ(s.Calls(game::kCheckRequest).size(), 1u);
  }
  // For a step value other than 0, 1 or 2, the routine does not even poll the layer. It gives 0
  // and leaves the step as it is, so only the two marks change.
  for (const u8 step : {3, 0x80, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(step));
    Rows rows({game::kCardFailureStep});
    StandIns s;
    s.Add(game::kLayerStep, StandIns::Returns(0));
    SaveRecords();
    Operation(1, 6);
    Put8(game::kEndStep, step);
    MemorySnapshot snap({{game::kOpPort, 32}, {kRecord0, 0x200}});
    EXPECT_EQ(Step(game::kCardFailureStep), 0);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(snap.ChangesOutside({{game::kOpCode, 2}, {kRecord1 + 0x15, 1}}), "");
    EXPECT_EQ(Get16(game::kOpCode), 99u);
    EXPECT_EQ(Get8(kRecord1 + 0x15), 2u);
  }
}

// ---- the case blocks ----

// The five table words: case blocks inside the routine, in the routine's order.
void CaseTable() { PutJumpTable(game::kFailureTable, {0x001B15D0, 0x001B1600, 0x001B1650, 0x001B16A0, 0x001B16F0}); }

// The answer of kCardSame picks the outcome: 0 gives status 1, 1 only the status of the kind, 2
// also clears +0x1a, and a negative answer clears +0x14 and +0x19 as well.
TEST(FailureCases, StatusAndForgottenCardByOperationKindAndClassification) {
  struct Case {
    u16 kind;
    i32 cls;
    u16 status;
    bool unusable;  // +0x1a cleared
    bool forgotten; // +0x14 and +0x19 cleared too
  };
  std::vector<Case> cases;
  // Indexed by kind - 2, like the jump table: kind 4 takes index 2, the block at 0x001B1650, and
  // status 9. The two rows differ only for kind 3, which gives 4 for a changed card and 5 for a
  // missing one.
  const u16 changed[] = {6, 4, 9, 5, 5}, missing[] = {6, 5, 9, 5, 5};
  for (u16 kind = 2; kind <= 6; ++kind) {
    cases.push_back({kind, 0, 1, false, false});
    cases.push_back({kind, 1, changed[kind - 2], false, false});
    cases.push_back({kind, 2, changed[kind - 2], true, false});
    cases.push_back({kind, -1, missing[kind - 2], true, true});
    cases.push_back({kind, -6, missing[kind - 2], true, true});
  }
  // Kinds outside 2 to 6 have no table word. They give status 1 and clear nothing even for a
  // negative answer, though kCardSame is still asked once.
  for (const u16 kind : {0, 1, 7, 99, 0xFFFF}) cases.push_back({kind, -5, 1, false, false});
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " cls " << k.cls);
    Rows rows({game::kFailureCases});
    StandIns s;
    s.Add(game::kCardSame, StandIns::Returns(Arg32(static_cast<u32>(k.cls))));
    // The frame has to be copied while the call is running, since the saved registers are checked
    // in the routine's own 80 bytes of stack.
    s.Capture(game::kCardSame, {StandIns::AtRegister(lifted::kSp, 80)});
    SaveRecords();
    CaseTable();
    Operation(0, 99);
    // The operation code is already 99 here, as the failure ending leaves it, so the kind has to
    // be taken from kOpStarted.
    Put16(game::kOpStarted, k.kind);
    Put8(game::kOpStep, 2);  // kind 6: port 0, step 2
    Put8(kRecord0 + 0x1A, 1);
    MemorySnapshot snap({{kRecord0, 0x200}, {game::kOpPort, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x55, 0x66});
    CallGuest(ctx, game::kFailureCases);
    EXPECT_EQ(Get16(kRecord0 + 0x1C), k.status);
    std::vector<std::pair<u32, u32>> allowed = {{kRecord0 + 0x1C, 2}};
    EXPECT_EQ(Get8(kRecord0 + 0x1A), k.unusable ? 0u : 1u);
    EXPECT_EQ(Get8(kRecord0 + 0x14), k.forgotten ? 0u : 0xCDu);
    EXPECT_EQ(Get8(kRecord0 + 0x19), k.forgotten ? 0u : 0xCDu);
    EXPECT_EQ(snap.ChangesOutside({{kRecord0 + 0x1C, 2}, {kRecord0 + 0x1A, 1}, {kRecord0 + 0x14, 1},
                                   {kRecord0 + 0x19, 1}}),
              "");
    ASSERT_EQ(s.Calls(game::kCardSame).size(), 1u);
    const RecordedCall& call = s.Calls(game::kCardSame)[0];
    EXPECT_EQ(call.Arg(0), 0u);
    EXPECT_EQ(call.Arg(1), 0u);
    EXPECT_EQ(call.Ra(), game::kFailureCases + 16);
    EXPECT_EQ(call.Sp(), kTestSp - 80);
    // s0-s3 and ra saved as doublewords at +0x00 ... +0x40.
    const std::vector<u32> frame = WordsOf(call.windows.at(0));
    for (const unsigned r : {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3}) {
      // Each register has a 16-byte slot, four words apart, of which the low doubleword is
      // compared: s1 is at words 4 and 5, and ra follows the four registers at word 16.
      const unsigned slot = 4 * (r - lifted::kS0);
      EXPECT_EQ(frame[slot] | static_cast<u64>(frame[slot + 1]) << 32, Canary(r)) << r;
    }
    EXPECT_EQ(frame[16], kReturnSentinel);
  }
}

TEST(FailureCases, AListingOfAnUnusableCardGivesThreeAndKindSixWritesThePortOfTheStep) {
  {
    Rows rows({game::kFailureCases});
    StandIns s;
    s.Add(game::kCardSame, StandIns::Returns(Arg32(0xFFFFFFFB)));
    SaveRecords();
    CaseTable();
    Operation(1, 99);
    Put16(game::kOpStarted, 3);
    // With +0x1a already 0, kind 3 and a negative answer give status 3 instead of 5, and +0x14 and
    // +0x19 are not cleared.
    Put8(kRecord1 + 0x1A, 0);
    MemorySnapshot snap({{kRecord0, 0x200}});
    Step(game::kFailureCases);
    EXPECT_EQ(Get16(kRecord1 + 0x1C), 3u);
    EXPECT_EQ(snap.ChangesOutside({{kRecord1 + 0x1C, 2}}), "");
  }
  struct Case {
    u32 port;
    u8 step;
    u32 into;
  };
  // For kind 6 the step, not the operation's port, selects the record that gets the status: step 7
  // on port 0 writes record 1, and steps 4 and 0xFC on port 1 write record 0. The card question
  // still uses the operation's port.
  for (const Case& k : {Case{0, 7, kRecord1}, Case{1, 4, kRecord0}, Case{1, 0xFC, kRecord0}}) {
    SCOPED_TRACE(static_cast<int>(k.step));
    Rows rows({game::kFailureCases});
    StandIns s;
    s.Add(game::kCardSame, StandIns::Returns(1));
    SaveRecords();
    CaseTable();
    Operation(k.port, 99);
    Put16(game::kOpStarted, 6);
    Put8(game::kOpStep, k.step);
    MemorySnapshot snap({{kRecord0, 0x200}});
    Step(game::kFailureCases);
    EXPECT_EQ(Get16(k.into + 0x1C), 5u);
    EXPECT_EQ(snap.ChangesOutside({{k.into + 0x1C, 2}}), "");
    EXPECT_EQ(s.Calls(game::kCardSame)[0].Arg(0), k.port);
  }
}

TEST(FailureCases, ATableWordOutsideTheRoutineIsAJumpThere) {
  constexpr u32 kElsewhere = 0x00200000;
  Rows rows({game::kFailureCases});
  StandIns s;
  s.Add(game::kCardSame, StandIns::Returns(1));
  s.Add(kElsewhere, StandIns::Returns(0x1234));
  SaveRecords();
  // Kind 4 reads the third word, so only that one is replaced.
  PutJumpTable(game::kFailureTable, {0x001B15D0, 0x001B1600, kElsewhere, 0x001B16A0, 0x001B16F0});
  Operation(0, 99);
  Put16(game::kOpStarted, 4);
  MemorySnapshot snap({{kRecord0, 0x200}});
  Step(game::kFailureCases);
  ASSERT_EQ(s.Calls(kElsewhere).size(), 1u);
  // The code at the foreign address must see the caller's stack pointer and return address, with
  // the 80-byte frame already released, so that it returns straight to the routine's caller. No
  // status is written on the way.
  EXPECT_EQ(s.Calls(kElsewhere)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(kElsewhere)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

}  // namespace

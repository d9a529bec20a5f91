// Tests of the memory-card layer's start-up, the screens' check set-up, the port record reset and
// the operation state with its per-frame step, dispatcher and starters
// (generated/guest/lifted_009/001aace0.cpp), with the card layer, the two-port check and the step
// routines as stand-ins; the work-area addresses are the layout's, worked out by hand.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

// The records are 32 bytes long and 0x100 apart, so 0x200 bytes from kPort0 cover both and the gap
// between them.
constexpr u32 kPort0 = 0x01300000, kPort1 = 0x01300100;

TEST(CardCheckSetUp, LaysTheWorkAreasOutResetsBothRecordsAndTurnsTheCheckOn) {
  // In these rows slots and header are each an address plus its own remainder by 64. For p =
  // 0x1010, slots is 0x1010 + 0x10 = 0x1020; 1764 bytes on is 0x1704, and 0x1704 + 4 = 0x1708 is
  // the header. The result is the end of the header area, 0x1708 + 656 = 0x1998. The listing lies
  // 0x120 past slots and area3 0x320 past it.
  struct Case {
    u32 p, slots, listing, area3, header, result;
  };
  for (const Case& k : {Case{0x1000, 0x1000, 0x1120, 0x1320, 0x1708, 0x1998},
                        Case{0x1010, 0x1020, 0x1140, 0x1340, 0x1708, 0x1998},
                        Case{0x1020, 0x1040, 0x1160, 0x1360, 0x1748, 0x19D8}}) {
    SCOPED_TRACE(k.p);
    Rows rows({game::kLayerArm, game::kClearWords, game::kPortReset});
    StandIns s;
    // With -1 the set-up goes ahead; the next test shows that 1 stops it.
    s.Add(game::kLayerStep, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    Poison(0x1000, 0x1000);
    Poison(kPort0, 32);
    Poison(kPort1, 32);
    Poison(game::kOpPort, 64);
    Poison(game::kSaveRecords, 28);
    MemorySnapshot snap({{0x1000, 0x1000}, {kPort0, 0x200}, {game::kOpPort, 64}, {game::kSaveRecords, 28}});
    EXPECT_EQ(Call(game::kLayerArm, {Arg32(kPort0), Arg32(kPort1), 0x101, Arg32(k.p)}, Returns::kWord).Word(),
              static_cast<i32>(k.result));
    // Seven words in 28 bytes: the two record addresses, a cleared kKindEArray and the four area
    // addresses.
    EXPECT_EQ(Get32(game::kSaveRecords), kPort0);
    EXPECT_EQ(Get32(0x441444), kPort1);
    EXPECT_EQ(Get32(game::kKindEArray), 0u);
    EXPECT_EQ(Get32(game::kListing), k.listing);
    EXPECT_EQ(Get32(game::kCardDirectoryWord), k.slots);
    EXPECT_EQ(Get32(game::kHeaderWord), k.area3);
    EXPECT_EQ(Get32(0x441458), k.header);
    EXPECT_EQ(Get16(game::kCheckMode), 1u);
    EXPECT_EQ(Get8(game::kCheckStep), 0u);
    EXPECT_EQ(Get8(game::kCheckRetries), 0u);
    EXPECT_EQ(Get8(game::kKeepChecking), 1u);
    // This span takes in the listing and area3 as well: 0x120 + 0x200 + 964 bytes make 1764.
    EXPECT_EQ(GetBytes(k.slots, 1764), std::vector<u8>(1764, 0));
    EXPECT_EQ(GetBytes(k.header, 656), std::vector<u8>(656, 0));
    for (u32 r : {kPort0, kPort1}) {
      std::vector<u8> want(32, 0);
      // Byte 21 is the check mark and byte 23 the kind; both start at 1. The reset stops after 30
      // bytes, so the last two keep the poison.
      want[21] = 1;
      want[23] = 1;
      want[30] = want[31] = 0xCD;
      EXPECT_EQ(GetBytes(r, 32), want);
    }
    // The operation's own words, such as kOpPort and kOpCode, are in none of these ranges: setting
    // up the check must not disturb them.
    EXPECT_EQ(snap.ChangesOutside({{k.slots, 1764},
                                   {k.header, 656},
                                   {kPort0, 32},
                                   {kPort1, 32},
                                   {game::kSaveRecords, 28},
                                   {game::kCheckMode, 2},
                                   {game::kCheckStep, 2},
                                   {game::kKeepChecking, 1}}),
              "");
  }
}

TEST(CardCheckSetUp, ARunningRequestOrAMissingRecordOrMemorySetsNothingUp) {
  struct Case {
    u64 step;
    u32 a0, a1, a3;
  };
  // The first row has a request running; the others lack one record, the other record, or the
  // memory.
  for (const Case& k : {Case{1, kPort0, kPort1, 0x1000}, Case{0, 0, kPort1, 0x1000}, Case{0, kPort0, 0, 0x1000},
                        Case{0, kPort0, kPort1, 0}}) {
    Rows rows({game::kLayerArm, game::kClearWords, game::kPortReset});
    StandIns s;
    s.Add(game::kLayerStep, StandIns::Returns(k.step));
    Poison(game::kOpPort, 64);
    Poison(game::kSaveRecords, 28);
    Poison(kPort0, 0x200);
    MemorySnapshot snap({{kPort0, 0x200}, {game::kOpPort, 64}, {game::kSaveRecords, 28}, {0x1000, 0x1000}});
    EXPECT_EQ(Call(game::kLayerArm, {Arg32(k.a0), Arg32(k.a1), 0, Arg32(k.a3)}, Returns::kWord).Word(), 0);
    // The layer is asked once even when an argument is 0, and a refusal writes nothing.
    EXPECT_EQ(s.Calls(game::kLayerStep).size(), 1u);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(CardSmallRoutines, WordClearRecordResetNullAndTheKeepCheckingFlag) {
  Rows rows({game::kClearWords, game::kPortReset, game::kLayerLetGo});
  // The count is signed and in words: 0 and -5 clear nothing, 3 clears the 12 bytes from 0x1004.
  // The poison on both sides shows a clear that starts early or runs over.
  for (const i32 n : {0, -5, 3}) {
    Poison(0x1000, 32);
    Call(game::kClearWords, {0x1004, Arg32(static_cast<u32>(n))}, Returns::kWord);
    std::vector<u8> want(32, 0xCD);
    if (n == 3) std::fill(want.begin() + 4, want.begin() + 16, 0);
    EXPECT_EQ(GetBytes(0x1000, 32), want) << n;
  }
  // Poison at guest address 0 would show a write made through the null record before the -1 is
  // returned.
  Poison(0, 64);
  MemorySnapshot snap({{0, 64}});
  EXPECT_EQ(Call(game::kPortReset, {0}, Returns::kWord).Word(), -1);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  Poison(kPort0, 32);
  EXPECT_EQ(Call(game::kPortReset, {Arg32(kPort0)}, Returns::kWord).Word(), static_cast<i32>(kPort0));
  // The frame step reads this flag when a check pass ends: 1 starts another pass, 0 turns the
  // check off and drops the work-area addresses.
  Put8(game::kKeepChecking, 1);
  Call(game::kLayerLetGo, {}, Returns::kWord);
  EXPECT_EQ(Get8(game::kKeepChecking), 0u);
}

TEST(CardStartUp, ClearsTheCardWordsAndCopiesTheOperationHalfUnlessTheLayerFails) {
  // Any write before the layer has answered would show in the 5 case, which returns -1 with the
  // poison intact.
  for (const u64 answer : {0ull, 5ull}) {
    SCOPED_TRACE(answer);
    Rows rows({game::kCardLayerStart});
    StandIns s;
    s.Add(game::kLayerStart, StandIns::Returns(answer));
    Poison(game::kOpPort, 64);
    Poison(game::kSaveRecords, 8);
    MemorySnapshot snap({{game::kOpPort, 64}, {game::kSaveRecords, 8}});
    EXPECT_EQ(Call(game::kCardLayerStart, {}, Returns::kWord).Word(), answer ? -1 : 0);
    if (answer) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    // Both 32-byte halves end up alike, the operation's first and the check's second; bytes other
    // than these four keep what they held. The two record addresses become 0 as well.
    std::vector<u8> half(32, 0xCD);
    half[16] = half[17] = half[20] = half[21] = 0;  // state, sub-step, retry count
    EXPECT_EQ(GetBytes(game::kOpPort, 32), half);
    EXPECT_EQ(GetBytes(game::kOpPort + 32, 32), half);
    EXPECT_EQ(GetBytes(game::kSaveRecords, 8), std::vector<u8>(8, 0));
  }
}

// The port records with their check marks, the state, the check half.
void CardState(i16 state, u8 mark0, u8 mark1, u16 mode, u8 keep, u8 kind0 = 0) {
  // The poison goes first because the state, the check mode and the keep flag are set on top of
  // it.
  Poison(game::kOpPort, 64);
  Put32(game::kSaveRecords, kPort0);
  Put32(0x441444, kPort1);
  // Four different nonzero words for the area addresses, so that a test can see whether they were
  // cleared.
  PutWords(game::kListing, {1, 2, 3, 4});
  Poison(kPort0, 32);
  Poison(kPort1, 32);
  Put8(kPort0 + 21, mark0);
  Put8(kPort1 + 21, mark1);
  Put8(kPort0 + 23, kind0);
  Put16(game::kOpCode, static_cast<u16>(state));
  Put16(game::kCheckMode, mode);
  Put8(game::kKeepChecking, keep);
}

TEST(CardFrameStep, TheCheckRunsWhileItIsOnAndTheOperationGetsItsStepAfterAPass) {
  // An idle state answers 1 when the keep flag is set or the pass has ended, otherwise 0. A pass
  // that ends while idle either goes back to step 0 or, without the flag, switches the check off.
  // With an operation set, a running pass answers 0 and holds the operation back; an ended one
  // lets the dispatcher run in the same call.
  struct Case {
    const char* what;
    i16 state;
    u8 mark0, mark1;
    u16 mode;
    u8 keep;
    u64 check;  // the check step's answer
    std::vector<u32> calls;
    i32 v0;
    i16 state_after;
    u16 mode_after;
    u8 step_after;
  };
  const std::vector<Case> cases = {
      {"idle, pass running, keep", 0, 1, 1, 1, 1, 0, {game::kTwoPortCheck}, 1, 0, 1, 0xCD},
      {"idle, pass running, no keep", 0, 1, 1, 1, 0, 0, {game::kTwoPortCheck}, 0, 0, 1, 0xCD},
      {"idle, pass ended, keep", 0, 1, 0, 1, 1, 1, {game::kTwoPortCheck}, 1, 0, 1, 0},
      {"idle, pass ended, no keep", 0, 1, 0, 1, 0, 1, {game::kTwoPortCheck}, 1, 0, 0, 0xCD},
      {"marked 2: straight to the dispatcher", 0, 2, 1, 1, 1, 0, {}, 1, 0, 1, 0xCD},
      {"waiting, pass ended", 1, 0, 0, 1, 1, 1, {game::kTwoPortCheck}, 1, 0, 1, 0xCD},
      {"waiting, pass running", 1, 0, 0, 1, 1, 0, {game::kTwoPortCheck}, 0, 1, 1, 0xCD},
      {"waiting, check off: idle", 1, 0, 0, 0, 1, 0, {}, 1, 0, 0, 0xCD},
      {"format, pass running", 2, 0, 0, 1, 1, 0, {game::kTwoPortCheck}, 0, 2, 1, 0xCD},
      {"format, pass ended", 2, 0, 0, 1, 1, 1, {game::kTwoPortCheck, game::kFormatStep}, -1, 2, 1, 0xCD},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kCardFrame, game::kCardDispatch});
    StandIns s;
    s.Add(game::kTwoPortCheck, StandIns::Returns(k.check));
    s.Add(game::kFormatStep, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    CardState(k.state, k.mark0, k.mark1, k.mode, k.keep);
    // Argument 1 asks for a single step; the test below passes 0, which loops.
    EXPECT_EQ(Call(game::kCardFrame, {1}, Returns::kWord).Word(), k.v0);
    std::vector<u32> order(s.Order().begin(), s.Order().end());
    EXPECT_EQ(order, k.calls);
    EXPECT_EQ(static_cast<i16>(Get16(game::kOpCode)), k.state_after);
    EXPECT_EQ(Get16(game::kCheckMode), k.mode_after);
    EXPECT_EQ(Get8(game::kCheckStep), k.step_after);
    // True for the one row where the check is switched off, and there the four area addresses are
    // dropped with it. The row that starts with mode 0 does not count and keeps its 1, 2, 3, 4.
    const bool ended = k.mode == 1 && k.mode_after == 0;
    EXPECT_EQ(Get32(game::kListing), ended ? 0u : 1u);
    EXPECT_EQ(Get32(game::kCardDirectoryWord), ended ? 0u : 2u);
    EXPECT_EQ(Get32(game::kHeaderWord), ended ? 0u : 3u);
    EXPECT_EQ(Get32(0x441458), ended ? 0u : 4u);
    if (k.state == 1 && k.state_after == 0) {
      EXPECT_EQ(Get8(game::kOpStep), 0u);
      EXPECT_EQ(Get8(game::kOpRefusals), 0u);
    }
  }
}

TEST(CardFrameStep, TheBlockingModeStepsUntilTheOperationAnswers) {
  Rows rows({game::kCardFrame, game::kCardDispatch});
  StandIns s;
  s.Add(game::kListStep,
        StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(0xFFFFFFFFFFFFFFFFull)}));
  // Mode 0 keeps the two-port check out of the loop, and kind 0 picks kListStep.
  CardState(3, 0, 0, 0, 0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {0});
  EXPECT_EQ(CallGuest(ctx, game::kCardFrame, Returns::kWord).Word(), -1);
  EXPECT_EQ(s.Calls(game::kListStep).size(), 3u);
  // Two answers of 0 send the loop round again; the third, -1, ends it although it reports no
  // success.
  EXPECT_EQ(heads.Count(game::kCardFrame), 2u);
}

TEST(CardDispatch, EachStatePicksItsStepRoutineAndAnEndReturnsTheStateToIdle) {
  // State 3 alone looks at the kind in port 0's record: 0 takes kListStep, while 1 and 0xFF take
  // kListKindESaves.
  struct Case {
    i16 state;
    u8 kind0;
    u32 routine;  // 0: none
  };
  const std::vector<Case> cases = {{2, 0, game::kFormatStep},
                                   {3, 0, game::kListStep},
                                   {3, 1, game::kListKindESaves},
                                   {3, 0xFF, game::kListKindESaves},
                                   {4, 0, game::kSaveWriteStep},
                                   {5, 0, game::kSaveLoadStep},
                                   {6, 0, game::kCardScanStep},
                                   {99, 0, game::kCardFailureStep},
                                   {0, 0, 0},
                                   {1, 0, 0},
                                   {7, 0, 0},
                                   {-1, 0, 0}};
  for (const Case& k : cases) {
    for (const u64 answer : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull}) {
      SCOPED_TRACE(k.state * 1000 + k.kind0 * 10 + static_cast<i32>(answer));
      Rows rows({game::kCardDispatch});
      StandIns s;
      for (u32 a : {game::kFormatStep, game::kListStep, game::kListKindESaves, game::kSaveWriteStep,
                    game::kSaveLoadStep, game::kCardScanStep, game::kCardFailureStep})
        s.Add(a, StandIns::Returns(answer));
      CardState(k.state, 0, 0, 0, 0, k.kind0);
      Context ctx = NewGuestContext();
      const GuestResult r = CallGuest(ctx, game::kCardDispatch, Returns::kWord);
      if (k.routine == 0) {
        ASSERT_TRUE(CallsAre(s, {}));
      } else {
        ASSERT_TRUE(CallsAre(s, {k.routine}));
        // The state arrives sign-extended to 64 bits.
        EXPECT_EQ(s.Calls(k.routine)[0].Arg(0), static_cast<u64>(static_cast<i64>(k.state)));
      }
      // A state without a routine counts as ended at once. An answer of 0 or -1 is passed on and
      // leaves the state in place, so state 5 answered with -1 stays 5 and its sub-step and retry
      // count are untouched.
      const bool ends = k.routine == 0 || answer == 1;
      EXPECT_EQ(r.Word(), ends ? 1 : static_cast<i32>(answer));
      if (!ends) {
        EXPECT_EQ(r.v1, r.v0);
      }
      EXPECT_EQ(static_cast<i16>(Get16(game::kOpCode)), ends ? 0 : k.state);
      EXPECT_EQ(Get8(game::kOpStep), ends ? 0u : 0xCDu);
      EXPECT_EQ(Get8(game::kOpRefusals), ends ? 0u : 0xCDu);
    }
  }
}

TEST(CardStarters, EachClaimsTheIdleStateAndRefusesABusyOne) {
  // Both 0 and 99 let kRequestCheck in, while the other two starters accept 0 but not 99. A
  // refusal is -1, except from kCardRequest, which returns an address and so refuses with 0.
  struct Case {
    u32 fn;
    i16 state;
    u8 kind0;
    i32 v0;
    i16 state_after;
  };
  const u32 buffer = 0x00800000;
  // clang-format off
  const std::vector<Case> cases = {
      {game::kRequestCheck, 0, 0, 0, 1},     {game::kRequestCheck, 99, 0, 0, 1},   {game::kRequestCheck, 2, 0, -1, 2},
      {game::kStartOp2, 0, 0, 0, 2},        {game::kStartOp2, 99, 0, -1, 99},    {game::kStartOp2, 3, 0, -1, 3},
      {game::kCardRequest, 0, 0, static_cast<i32>(buffer), 3},
      {game::kCardRequest, 0, 1, static_cast<i32>(buffer + 0x22100), 3},
      {game::kCardRequest, 0, 2, static_cast<i32>(buffer), 3}, {game::kCardRequest, 99, 0, 0, 99},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fn + k.state);
    Rows rows({k.fn});
    // Port 0 starts with mark 2 and port 1 with mark 0, so the check request below shows that it
    // turns the 2 into 1 and leaves the 0.
    CardState(k.state, 2, 0, 0, 0, k.kind0);
    MemorySnapshot snap({{game::kOpPort, 64}, {kPort0, 32}, {kPort1, 32}, {game::kSaveRecords, 28}});
    EXPECT_EQ(Call(k.fn, {2, Arg32(buffer)}, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(static_cast<i16>(Get16(game::kOpCode)), k.state_after);
    // An accepted row changes the state, so an equal state means a refusal, which must write
    // nothing.
    if (k.state_after == k.state) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    if (k.fn == game::kRequestCheck) {
      EXPECT_EQ(Get16(game::kOpStarted), 1u);
      EXPECT_EQ(Get8(kPort0 + 21), 1u);
      EXPECT_EQ(Get8(kPort1 + 21), 0u);
      EXPECT_EQ(snap.ChangesOutside({{game::kOpCode, 4}, {kPort0 + 21, 1}}), "");
    } else {
      // The port argument counts from 1 and is stored from 0: 2 becomes 1.
      EXPECT_EQ(Get32(game::kOpPort), 1u);
      EXPECT_EQ(Get16(game::kOpStarted), k.fn == game::kStartOp2 ? 2u : 3u);
      EXPECT_EQ(GetBytes(game::kOpStep, 4), std::vector<u8>(4, 0));
      if (k.fn == game::kCardRequest) {
        // The buffer is stored as given, even in the kind 1 row, where the answer is 0x00800000 +
        // 0x22100 = 0x00822100.
        EXPECT_EQ(Get32(game::kKindEArray), buffer);
      }
      // For kStartOp2 the last range has length 0, so a change to kKindEArray would be reported.
      EXPECT_EQ(snap.ChangesOutside({{game::kOpPort, 4},
                                     {game::kOpCode, 8},
                                     {game::kKindEArray, k.fn == game::kCardRequest ? 4u : 0u}}),
                "");
    }
  }
}

}  // namespace

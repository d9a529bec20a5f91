// Tests of the memory-card format operation's step routine (generated/guest/lifted_009/001aace0.cpp)
// with the card layer, the save-slot reset and the error recovery as stand-ins with scripted
// answers: the operation runs step by step as the dispatcher calls it.
#include <gtest/gtest.h>

#include <set>
#include <string>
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

constexpr u32 kRecord0 = 0x01300000, kRecord1 = 0x01300100;

i32 Step() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {2});
  return CallGuest(ctx, game::kFormatStep, Returns::kWord).Word();
}

// The format of port 1's card (records of both ports poisoned, kind 0xFF of port 1).
void Operation() {
  Put32(game::kOpPort, 1);
  Put32(game::kSaveRecords, kRecord0);
  Put32(0x00441444, kRecord1);
  Poison(kRecord0, 32);
  Poison(kRecord1, 32);
  Put8(kRecord1 + 23, 0xFF);
  Put8(game::kOpStep, 0);
  Put8(game::kOpRefusals, 0);
}

TEST(CardFormat, ASameUnformattedCardIsFormattedAfterTheChecksAndRetries) {
  Rows rows({game::kFormatStep});
  StandIns s;
  // Busy once before the check, once before the format result.
  s.Add(game::kLayerStep, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0), StandIns::Returns(0),
                                      StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(0),
                                      StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(0)}));
  s.Add(game::kCheckRequest, StandIns::Returns(0));
  s.Add(game::kResult, StandIns::Script({StandIns::Returns(3), StandIns::Returns(3), StandIns::Returns(3),
                                         StandIns::Returns(3), StandIns::Returns(3), StandIns::Returns(52)}));
  s.Add(game::kCardFormatStart, StandIns::Script({StandIns::Returns(1), StandIns::Returns(1), StandIns::Returns(1),
                                        StandIns::Returns(1), StandIns::Returns(0)}));
  s.Add(game::kSlotsReset);
  s.Add(game::kCardFailureStep);
  Operation();
  MemorySnapshot other({{kRecord0, 32}});
  std::vector<i32> answers;
  std::vector<u32> subs;
  for (int i = 0; i < 16; ++i) {
    answers.push_back(Step());
    subs.push_back(Get8(game::kOpStep));
    if (answers.back() != 0) break;
  }
  // busy, check started, 5 results of 3, 4 refused formats, format started, busy, result 52.
  EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(subs, (std::vector<u32>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3}));
  EXPECT_TRUE(s.Calls(game::kCardFailureStep).empty());
  for (const RecordedCall& r : s.Calls(game::kCheckRequest)) EXPECT_EQ(r.Arg(0), 1u);
  for (const RecordedCall& r : s.Calls(game::kCardFormatStart)) {
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(1), 0u);
  }
  ASSERT_EQ(s.Calls(game::kSlotsReset).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSlotsReset)[0].Arg(0), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(Get16(kRecord1 + 28), 0u);
  EXPECT_EQ(Get8(kRecord1 + 21), 0u);
  EXPECT_EQ(Get8(kRecord1 + 25), 1u);
  for (u32 off : {22u, 24u, 26u, 27u}) EXPECT_EQ(Get8(kRecord1 + off), 0u) << off;
  EXPECT_EQ(Get32(kRecord1 + 16), 0u);
  EXPECT_EQ(Get8(kRecord1 + 20), 0xCDu);
  EXPECT_EQ(Get8(game::kOpRefusals), 0u);
  EXPECT_EQ(other.ChangesOutside({}), "");
  // Each written call returns to a place of its own, whichever sub-step makes it: the busy polls of
  // sub-steps 0, 1 and 3, the check, the two result reads, the format start and the slots' reset.
  const u32 e = game::kFormatStep;
  const auto places = [&s](u32 callee) {
    const std::vector<u32> returns = ReturnAddresses(s.Calls(callee));
    return std::set<u32>(returns.begin(), returns.end());
  };
  EXPECT_EQ(places(game::kLayerStep), (std::set<u32>{e + 16, e + 32, e + 64}));
  EXPECT_EQ(places(game::kCheckRequest), (std::set<u32>{e + 24}));
  EXPECT_EQ(places(game::kResult), (std::set<u32>{e + 40, e + 72}));
  EXPECT_EQ(places(game::kCardFormatStart), (std::set<u32>{e + 48}));
  EXPECT_EQ(places(game::kSlotsReset), (std::set<u32>{e + 56}));
}

TEST(CardFormat, UnexpectedAnswersHandOverToTheErrorRecovery) {
  struct Case {
    const char* what;
    u8 sub;
    u64 result;
    u64 format;
    u8 retries;
    i32 v0;
    bool recovery;
    u16 status;  // u16 +28 after the step
  };
  const std::vector<Case> cases = {
      {"formatted meanwhile", 1, 0, 0, 0, -1, true, 0xCDCD},
      {"newly inserted", 1, 2, 0, 0, -1, true, 0xCDCD},
      {"no card", 1, 100, 0, 0, -1, true, 0xCDCD},
      {"fifth refused format", 2, 0, 1, 4, -1, true, 0xCDCD},
      {"format answer not 52", 3, 51, 0, 0, -1, true, 0xCDCD},
      {"unknown sub-step", 9, 0, 0, 0, 0, false, 0xCDCD},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kFormatStep});
    StandIns s;
    s.Add(game::kLayerStep, StandIns::Returns(0));
    s.Add(game::kResult, StandIns::Returns(k.result));
    s.Add(game::kCardFormatStart, StandIns::Returns(k.format));
    s.Add(game::kCardFailureStep, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    Operation();
    Put8(game::kOpStep, k.sub);
    Put8(game::kOpRefusals, k.retries);
    EXPECT_EQ(Step(), k.v0);
    EXPECT_EQ(s.Calls(game::kCardFailureStep).size(), k.recovery ? 1u : 0u);
    EXPECT_EQ(Get16(kRecord1 + 28), k.status);
    EXPECT_EQ(Get8(game::kOpStep), k.sub);
    if (k.sub == 9) {
      EXPECT_TRUE(CallsAre(s, {}));
    }
  }
}

TEST(CardFormat, FiveRefusedChecksEndTheOperationWithNoCard) {
  Rows rows({game::kFormatStep});
  StandIns s;
  s.Add(game::kLayerStep, StandIns::Returns(0));
  s.Add(game::kCheckRequest, StandIns::Returns(1));
  Operation();
  std::vector<i32> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(Step());
  EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Get16(kRecord1 + 28), 1u);
  EXPECT_EQ(Get8(kRecord1 + 21), 2u);
  EXPECT_EQ(Get8(game::kOpStep), 0u);
  EXPECT_EQ(Get8(game::kOpRefusals), 5u);
}

}  // namespace

// The card check (operation 3) and directory listing (operation 4) steps, run as the game runs
// them: started by their request routines and stepped once per frame by the real state machine
// (operation table filled with the step call addresses), with the real card verdict. Stand-ins
// play the card library: the start routines answer started or not, the completion check answers
// from a script of results. Expected values are the game's phase tables and result codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kCheckStep = 0x0027AC90, kListStep = 0x0027AE40;
constexpr u32 kOp = game::kMemoryCardRequest + 8, kPhase = game::kMemoryCardRequest + 12,
              kEntries = game::kMemoryCardRequest + 0x14, kResult = game::kMemoryCardRequest + 0x18,
              kRetry = game::kMemoryCardRequest + 0x1C;

u64 R(i32 v) { return Arg32(static_cast<u32>(v)); }

// One answer of the completion check: still running, or finished with a result.
struct Poll {
  bool finished;
  i32 result;
};

class CardSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {kCheckStep, kListStep, game::kVerdict, game::kLayerStep, game::kCheckRequest, game::kListRequest})
      AddGameRow(table_, a);
    table_.Register();
    PutCardOperationTable();
  }
  // The library: starts answered from starts (the last repeats), polls from polls in turn.
  void Library(StandIns& s, u32 start, std::vector<i32> starts, std::vector<Poll> polls) {
    s.Add(start, [this, starts](Context& c) {
      c.gpr[lifted::kV0] = R(starts[std::min(start_calls_++, starts.size() - 1)]);
    });
    s.Add(game::kMcSync, [this, polls](Context& c) {
      const Poll p = polls[std::min(poll_calls_++, polls.size() - 1)];
      if (p.finished) Put32(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(p.result));
      c.gpr[lifted::kV0] = p.finished ? 1 : 0;
    });
  }
  // Frames of the state machine until the request ends; the last answer.
  i32 RunToEnd(int most = 20) {
    for (int frame = 0; frame < most; ++frame) {
      Context ctx = NewGuestContext();
      const i32 v0 = CallGuest(ctx, game::kLayerStep, Returns::kWord).Word();
      if (v0 <= 0 && Get32(kOp) == 0) return v0;
      if (v0 < 0) return v0;
    }
    ADD_FAILURE() << "the request did not end";
    return 0;
  }
  GuestTable table_;
  size_t start_calls_ = 0, poll_calls_ = 0;
};

TEST_F(CardSteps, TheCardCheckQueriesUntilTheCardAnswersOrThreeQueriesFail) {
  struct Case {
    std::string name;
    u32 port, type, format;
    std::vector<i32> starts;
    std::vector<Poll> polls;
    i32 machine;  // the state machine's last answer
    u32 result, check, queries;
  };
  const Case cases[] = {
      {"usable after -1 then 0", 0, 2, 1, {0}, {{false, 0}, {true, -1}, {true, 0}}, 0, 0, 0, 2},
      {"no card at port 1", 1, 2, 1, {0}, {{true, -10}}, -3, 100, static_cast<u32>(-10), 3},
      {"type 3 card", 0, 3, 1, {0}, {{true, 0}}, -100, 1, 0, 1},
      {"unformatted", 0, 2, 0, {0}, {{true, 0}}, -100, 3, 0, 1},
      {"last code -2", 0, 2, 1, {0}, {{true, -2}}, -3, 4, static_cast<u32>(-2), 3},
      {"never started", 0, 2, 1, {1}, {{true, 0}}, -3, 100, 0xEEEEEEEE, 3},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    start_calls_ = poll_calls_ = 0;
    StandIns s;
    Library(s, game::kGetInfo, t.starts, t.polls);
    Poison(game::kCardType, 0x80, 0xEE);
    const u32 card = t.port * 16 + 2 * 4;
    s.Add(game::kGetInfo, [this, &t, card](Context& c) {
      const bool started = t.starts[std::min(start_calls_++, t.starts.size() - 1)] == 0;
      if (started) {  // the words the completion will have stored
        Put32(game::kCardType + card, t.type);
        Put32(game::kCardType + 0x20 + card, 8000);
        Put32(game::kCardType + 0x40 + card, t.format);
      }
      c.gpr[lifted::kV0] = started ? 0 : 1;
    });
    Put32(kOp, 0);
    ASSERT_EQ(Call(game::kCheckRequest, {t.port, 2}, Returns::kWord).Word(), 0);
    EXPECT_EQ(RunToEnd(), t.machine);
    EXPECT_EQ(Get32(kResult), t.result);
    EXPECT_EQ(Get32(game::kCardType + 0x60 + card), t.check) << "check word";
    EXPECT_EQ(s.Calls(game::kGetInfo).size(), t.queries);
    for (const RecordedCall& call : s.Calls(game::kGetInfo)) {
      EXPECT_EQ(call.Arg(0), t.port);
      EXPECT_EQ(call.Arg(1), 2u);
      EXPECT_EQ(call.Arg(2), game::kCardType + card);
      EXPECT_EQ(call.Arg(3), game::kCardType + 0x20 + card);
      EXPECT_EQ(call.Arg(4), game::kCardType + 0x40 + card);
    }
    for (const RecordedCall& call : s.Calls(game::kMcSync)) {
      EXPECT_EQ(call.Arg(0), 1u);
      EXPECT_EQ(call.Arg(1), 0u);
    }
  }
}

TEST_F(CardSteps, TheListingCountsEntriesOrGivesUpWithTheLibraryCode) {
  struct Case {
    std::string name;
    std::vector<i32> starts;
    std::vector<Poll> polls;
    i32 machine;
    u32 result, entries, lists;
  };
  const Case cases[] = {
      {"three entries", {0}, {{false, 0}, {true, 3}}, 0, 0, 3, 1},
      {"no match", {0}, {{true, 0}}, 0, 0, 0, 1},
      {"-4 three times", {0}, {{true, -4}}, -4, 100, 0x5A5A5A5A, 3},
      {"unformatted", {0}, {{true, -2}}, -4, 3, 0x5A5A5A5A, 3},
      {"never started", {1}, {{true, 0}}, -100, 100, 0x5A5A5A5A, 3},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    start_calls_ = poll_calls_ = 0;
    StandIns s;
    Library(s, game::kGetDir, t.starts, t.polls);
    Put32(kOp, 0);
    Put32(kEntries, 0x5A5A5A5A);
    ASSERT_EQ(Call(game::kListRequest, {1, 0, 0x00300000, 0, 18, 0x00310000}, Returns::kWord).Word(), 0);
    EXPECT_EQ(RunToEnd(), t.machine);
    EXPECT_EQ(Get32(kResult), t.result);
    EXPECT_EQ(Get32(kEntries), t.entries);
    EXPECT_EQ(s.Calls(game::kGetDir).size(), t.lists);
    for (const RecordedCall& call : s.Calls(game::kGetDir)) {
      const u64 want[] = {1, 0, 0x00300000, 0, 18, 0x00310000};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(call.Arg(k), want[k]) << k;
    }
  }
}

TEST_F(CardSteps, AStrayPhasePollsOnceAndEndsWithResult100) {
  // A phase outside 0..2, above or below: each call polls once, and the first poll that finds no
  // command running ends the request (no start, no verdict, the retry count left as it was).
  struct Case {
    u32 step;
    i32 phase;
    std::vector<Poll> polls;
    i32 failed;
  };
  const Case cases[] = {
      {kCheckStep, 7, {{false, 0}, {true, 5}}, -10},
      {kCheckStep, -1, {{true, 5}}, -10},
      {kListStep, 7, {{false, 0}, {true, 5}}, -1},
      {kListStep, -1, {{true, 5}}, -1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.step << std::dec << " phase " << t.phase);
    start_calls_ = poll_calls_ = 0;
    StandIns s;
    Library(s, game::kGetDir, {0}, t.polls);
    const u32 op = t.step == kCheckStep ? 3 : 4;
    Put32(kOp, op);
    Put32(kPhase, static_cast<u32>(t.phase));
    Put32(kResult, 0);
    Put32(kRetry, 9);
    for (size_t k = 0; k + 1 < t.polls.size(); ++k) {
      EXPECT_EQ(Call(t.step, {}, Returns::kWord).Word(), 0) << "still running";
      EXPECT_EQ(Get32(kOp), op);
    }
    EXPECT_EQ(Call(t.step, {}, Returns::kWord).Word(), t.failed);
    EXPECT_EQ(Get32(kResult), 100u);
    EXPECT_EQ(Get32(kOp), 0u);
    EXPECT_EQ(Get32(kPhase), static_cast<u32>(t.phase)) << "untouched";
    EXPECT_EQ(Get32(kRetry), 9u) << "untouched";
    EXPECT_EQ(s.Order(), std::vector<u32>(t.polls.size(), game::kMcSync));
  }
}

}  // namespace
}  // namespace zo2zori::testing

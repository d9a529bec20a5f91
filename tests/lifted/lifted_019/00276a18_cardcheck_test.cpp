// The memory-card layer's card check 0x27aa58 at its interface: every phase's step, with the
// information command started or refused and the poll still running or done with a result; the
// check table written by the third query alone; phases of 6 or more returned at once; the calls
// and their registers; one budget unit per call at the entry. Expected values are the numbers of
// the check's phase table.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

struct Case {
  const char* name;
  u32 phase;
  u32 started;   // v0 of the information command
  u32 finished;  // v0 of the poll
  u32 result;    // what the poll leaves in the result slot
  u32 v0;
  std::vector<u32> calls;
  bool writes_table;
};

TEST(CardCheck, EachPhaseStepAndItsNextPhase) {
  const u32 kMinus100 = static_cast<u32>(-100), kMinus10 = static_cast<u32>(-10);
  // clang-format off
  const Case cases[] = {
      {"phase 0 started", 0, 0, 0, 0, 1, {game::kGetInfo}, false},
      {"phase 0 refused: the first query is skipped", 0, static_cast<u32>(-1), 0, 0, 2, {game::kGetInfo}, false},
      {"phase 2 started", 2, 0, 0, 0, 3, {game::kGetInfo}, false},
      {"phase 2 refused", 2, 1, 0, 0, 4, {game::kGetInfo}, false},
      {"phase 4 started", 4, 0, 0, 0, 5, {game::kGetInfo}, false},
      {"phase 4 refused: -100", 4, 1, 0, 0, kMinus100, {game::kGetInfo}, false},
      {"phase 1 running", 1, 0, 0, 0, 1, {game::kMcSync}, false},
      {"phase 1 done, the same card", 1, 0, 1, 0, 2, {game::kMcSync}, false},
      {"phase 1 done, a new card ends the check", 1, 0, 1, static_cast<u32>(-1), static_cast<u32>(-1), {game::kMcSync},
       false},
      {"phase 3 done, the same card", 3, 0, 1, 0, 4, {game::kMcSync}, false},
      {"phase 3 done, no card", 3, 0, 1, kMinus10, kMinus10, {game::kMcSync}, false},
      {"phase 5 running", 5, 0, 0, 0, 5, {game::kMcSync}, false},
      {"phase 5 done, the same card", 5, 0, 1, 0, 0, {game::kMcSync}, true},
      {"phase 5 done, a new card", 5, 0, 1, static_cast<u32>(-1), static_cast<u32>(-1), {game::kMcSync}, true},
      {"phase 6", 6, 0, 0, 0, 6, {}, false},
      {"phase -3 (unsigned, 6 or more)", static_cast<u32>(-3), 0, 0, 0, static_cast<u32>(-3), {}, false},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kCardCheck);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kGetInfo, StandIns::Returns(k.started));
    const u32 result = k.result, finished = k.finished;
    s.Add(game::kMcSync, [result, finished](Context& c) {
      if (finished != 0) Put32(static_cast<u32>(c.gpr[lifted::kA2]), result);
      c.gpr[lifted::kV0] = finished;
    });
    Poison(game::kCardType, 0x80, 0);
    Put32(game::kInfoResult + 24, 0x77);  // port 1, slot 2
    MemorySnapshot snap({{game::kCardType, 0x80}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {1, 2, game::kCardType + 24, game::kCardType + 0x20 + 24, game::kCardType + 0x40 + 24, k.phase});
    EXPECT_EQ(CallGuest(ctx, game::kCardCheck, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kCardCheck});
    ASSERT_EQ(s.Order(), k.calls);
    if (k.writes_table) {
      EXPECT_EQ(Get32(game::kInfoResult + 24), k.result);
      EXPECT_EQ(snap.Describe().find("0x01D6A278") != std::string::npos, true) << snap.Describe();
    } else {
      EXPECT_EQ(snap.Describe(), "") << "only the third query writes the check table";
    }
    if (!s.Calls(game::kGetInfo).empty()) {
      const RecordedCall& g = s.Calls(game::kGetInfo)[0];
      EXPECT_EQ(std::vector<u64>({g.Arg(0), g.Arg(1), g.Arg(2), g.Arg(3), g.Arg(4)}),
                std::vector<u64>(
                    {1, 2, game::kCardType + 24, game::kCardType + 0x20 + 24, game::kCardType + 0x40 + 24}));
    }
    if (!s.Calls(game::kMcSync).empty()) {
      const RecordedCall& p = s.Calls(game::kMcSync)[0];
      EXPECT_EQ(p.Arg(0), 1u);
      EXPECT_EQ(p.Arg(1), 0u);
      EXPECT_EQ(static_cast<u32>(p.Arg(2)), p.Sp()) << "the slot at the base of the check's own frame";
    }
  }
}

// A whole check, one call a frame, the way the file steps drive it: three queries reporting the
// same card end in 0 after six calls; a refused first query is skipped.
TEST(CardCheck, AWholeCheckFromPhase0) {
  GuestTable table;
  AddGameRow(table, game::kCardCheck);
  table.Register();
  struct Run { u32 first_start; std::vector<u32> phases; };
  for (const Run& r : {Run{0, {1, 2, 3, 4, 5, 0}}, Run{1, {2, 3, 4, 5, 0}}}) {
    StandIns s;
    int starts = 0;
    const u32 first_start = r.first_start;
    s.Add(game::kGetInfo, [&starts, first_start](Context& c) { c.gpr[lifted::kV0] = starts++ == 0 ? first_start : 0; });
    s.Add(game::kMcSync, [](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0);
      c.gpr[lifted::kV0] = 1;
    });
    Put32(game::kInfoResult, 0x55);
    u32 phase = 0;
    std::vector<u32> seen;
    for (int i = 0; i < 8 && (seen.empty() || seen.back() != 0); ++i) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0, 0, game::kCardType, game::kCardType + 0x20, game::kCardType + 0x40, phase});
      phase = CallGuest(ctx, game::kCardCheck, Returns::kWord).Word();
      seen.push_back(phase);
    }
    EXPECT_EQ(seen, r.phases);
    EXPECT_EQ(Get32(game::kInfoResult), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing

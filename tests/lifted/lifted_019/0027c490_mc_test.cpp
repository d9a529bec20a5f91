// The memory-card request layer at its interface: the eleven request routines with the words each
// writes and leaves, their refusals; the layer start-up; the card-status check, the free-space
// routines and the accessors; the state machine through a hand-built operation table with its
// step calls, its ends, its unknown and outside targets and the budget sweep; the four short
// steps frame by frame against scripted card-library calls; and the whole chain of request, state
// machine, short step and card library against the runtime's memory card server over a host
// folder. Expected values are the layer's own numbers and codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
namespace fs = std::filesystem;

constexpr u32 kOperation = game::kMemoryCardRequest + 0x08, kPhase = game::kMemoryCardRequest + 0x0C,
              kCheck = game::kMemoryCardRequest + 0x10;
constexpr u32 kListed = game::kMemoryCardRequest + 0x14, kResult = game::kMemoryCardRequest + 0x18,
              kRetries = game::kMemoryCardRequest + 0x1C;

u64 R(i64 v) { return static_cast<u64>(v); }
std::vector<u32> BlockWords() { return GetWords(game::kMemoryCardRequest, 16); }

// The block filled with distinct words 0x5A000000 + offset, operation word 0.
void DistinctBlock() {
  for (u32 o = 0; o < 64; o += 4) Put32(game::kMemoryCardRequest + o, 0x5A000000 + o);
  Put32(kOperation, 0);
}

// ---- request routines ----

TEST(McRequests, EachRecordsItsOperationArgumentsPresetAndPhaseAndLeavesTheOtherWords) {
  struct Case {
    u32 routine, operation;
    i64 preset;                               // -1: none
    bool clears_check;
    std::vector<std::pair<u32, int>> words;   // block offset <- argument n (2 = a2 ... 5 = t1)
  };
  const std::vector<Case> cases = {
      {0x0027D3E0, 3, -1, false, {}},
      {0x0027D430, 4, -1, false, {{0x20, 2}, {0x28, 3}, {0x2C, 4}, {0x30, 5}}},
      {0x0027D490, 5, 60, true, {{0x20, 2}, {0x38, 3}, {0x28, 4}}},
      {0x0027D4F8, 6, 70, true, {{0x20, 2}, {0x34, 3}, {0x28, 4}}},
      {0x0027D560, 7, 60, true, {{0x20, 2}, {0x38, 3}, {0x28, 4}}},
      {0x0027D5C8, 8, 60, true, {{0x20, 2}, {0x24, 3}, {0x2C, 4}}},
      {0x0027D630, 12, 70, true, {{0x20, 2}, {0x34, 3}, {0x28, 4}}},
      {0x0027D698, 9, 51, false, {}},
      {0x0027D6F0, 10, -1, false, {{0x20, 2}, {0x24, 3}}},
      {0x0027D748, 11, -1, false, {{0x20, 2}}},
      {0x0027D798, 13, -1, false, {{0x20, 2}}},
  };
  const u32 args[] = {0, 0, 0x00310000, 0x00320004, 0x00000123, 0x00330008};
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine));
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Strict({k.routine});
    DistinctBlock();
    // game::kCardType: card type, free space, format state, information result
    Poison(game::kCardType, 0x80);
    MemorySnapshot tables({{game::kCardType, 0x80}});
    std::vector<u32> expected = BlockWords();
    expected[0] = 1;
    expected[1] = 3;
    expected[2] = k.operation;
    expected[3] = 0;
    if (k.clears_check) expected[4] = 0;
    if (k.preset >= 0) expected[6] = static_cast<u32>(k.preset);
    for (const auto& [offset, n] : k.words) expected[offset / 4] = args[n];
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 3, args[2], args[3], args[4], args[5]});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), 0);
    EXPECT_EQ(BlockWords(), expected);
    EXPECT_EQ(tables.Describe(), "");
  }
}

TEST(McRequests, AreRefusedWhileOneRunsAndForAPortAbove2OrASlotAbove4) {
  GuestTable table;
  for (const u32 a : {game::kCheckRequest, game::kCheckedWrite, game::kExistRequest}) AddGameRow(table, a);
  table.Register();
  struct Case {
    u32 routine;
    u32 operation;  // the word found
    u64 port, slot;
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {0x0027D490, 3, 0, 0, 1},          // the first request is still running
      {0x0027D798, 13, 9, 9, 1},         // busy wins over a bad port
      {0x0027D490, 0, 3, 0, -1},
      {0x0027D490, 0, 0, 5, -1},
      {0x0027D3E0, 0, R(-1), 0, -1},     // a negative port, unsigned
      {0x0027D3E0, 0, 0x100000000ull, 0, -1},  // 64-bit compare: the upper half counts
      {0x0027D798, 0, 0, R(-2), -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + " port " + std::to_string(k.port) + " slot " + std::to_string(k.slot));
    DistinctBlock();
    Put32(kOperation, k.operation);
    const std::vector<u32> before = BlockWords();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.port, k.slot, 0x00310000, 0x00320000, 7});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(BlockWords(), before);
  }
  // Port 2 and slot 4 pass the test; a second request then finds the first.
  DistinctBlock();
  Context ctx = NewGuestContext();
  SetArgs(ctx, {2, 4, 0x00310000});
  EXPECT_EQ(CallGuest(ctx, game::kExistRequest, Returns::kWord).Word(), 0);
  SetArgs(ctx, {0, 0});
  EXPECT_EQ(CallGuest(ctx, game::kCheckRequest, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(kOperation), 13u);
  EXPECT_EQ(Get32(game::kMemoryCardRequest + 0x00), 2u);
  EXPECT_EQ(Get32(game::kMemoryCardRequest + 0x04), 4u);
}

// ---- start-up, card status, free space, accessors ----

TEST(McLayer, StartUpClearsTheBlockStateAndTheInformationResultsOnlyWhenTheLibraryStarted) {
  for (const i32 status : {0, -120, 5}) {
    SCOPED_TRACE(status);
    GuestTable table;
    AddGameRow(table, game::kLayerStart);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kMcStartUp, StandIns::Returns(R(status)));
    stand_ins.Strict({game::kLayerStart});
    DistinctBlock();
    Put32(kOperation, 5);
    Poison(game::kCardType, 0x80, 0xEE);
    MemorySnapshot snapshot({{game::kCardType, 0xC0}});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kLayerStart, Returns::kWord).Word(), status);
    EXPECT_TRUE(CallsAre(stand_ins, {game::kMcStartUp}));
    if (status != 0) {
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(snapshot.ChangesOutside({{game::kInfoResult, 32}, {kOperation, 8}}), "");
    EXPECT_EQ(GetWords(game::kInfoResult, 8), std::vector<u32>(8, 0));
    EXPECT_EQ(Get32(kOperation), 0u);
    EXPECT_EQ(Get32(kPhase), 0u);
  }
}

TEST(McLayer, TheCardStatusCheckReadsTypeThenInformationResultInItsOrder) {
  struct Case {
    i32 type, info;
    u32 result;
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 1, -1},  {1, -5, 1, -1}, {2, -3, 1, -2}, {0, -3, 1, -2}, {0, 0, 1, -5}, {4, -1, 1, -5},
      {3, 0, 1, -6},  {2, 0, 0, 0},   {2, -1, 2, 1},  {2, -2, 3, 2},  {2, 7, 1, -6},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kCardSame);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.info));
    Poison(game::kCardType, 0x80);
    DistinctBlock();
    // Port 1, slot 2: the word at base + 16 + 8.
    Put32(game::kCardType + 24, static_cast<u32>(k.type));
    Put32(game::kInfoResult + 24, static_cast<u32>(k.info));
    MemorySnapshot snapshot({{game::kCardType, 0xC0}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2});
    EXPECT_EQ(CallGuest(ctx, game::kCardSame, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(snapshot.ChangesOutside({{kResult, 4}}), "");
  }
}

TEST(McLayer, FreeSpaceKeepsTwoUnitsAndTheTestComparesTheNeedUnsigned) {
  GuestTable table;
  for (const u32 a :
       {game::kCardFree, 0x0027DBA0u, game::kLastInfo, game::kCardTypeOf, game::kListedCount, game::kResult}) {
    AddGameRow(table, a);
  }
  table.Register();
  struct Usable {
    i32 free, type;
    i32 v0;
    u32 result;
  };
  for (const Usable& k : {Usable{0, 0, -1, 1}, Usable{0, 2, 0, 0}, Usable{2, 2, 0, 0}, Usable{3, 2, 1, 0},
                          Usable{8000, 2, 7998, 0}, Usable{1, 0, 0, 0}}) {
    SCOPED_TRACE(k.free);
    DistinctBlock();
    Put32(game::kFreeSpace + 16, static_cast<u32>(k.free));  // port 1, slot 0
    Put32(game::kCardType + 16, static_cast<u32>(k.type));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 0});
    EXPECT_EQ(CallGuest(ctx, game::kCardFree, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
  }
  struct Test {
    i32 free;
    u64 need;
    i32 v0;
    u32 result;  // 0x5A000018: left as it was
  };
  for (const Test& k : {Test{12, 10, 10, 0x5A000018}, Test{12, 11, -2, 31}, Test{2, 0, -1, 30}, Test{0, 0, -1, 30},
                        Test{3, 1, 1, 0x5A000018}, Test{12, R(-1), -2, 31}}) {
    SCOPED_TRACE(std::to_string(k.free) + " " + std::to_string(k.need));
    DistinctBlock();
    Put32(game::kFreeSpace + 4, static_cast<u32>(k.free));  // port 0, slot 1
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 1, k.need});
    EXPECT_EQ(CallGuest(ctx, 0x0027DBA0, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
  }
  // The accessors.
  Put32(game::kCardType + 16 + 12, 2);
  Put32(game::kInfoResult + 16 + 12, static_cast<u32>(-2));
  Put32(kListed, 17);
  Put32(kResult, 46);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, 3});
  EXPECT_EQ(CallGuest(ctx, game::kCardTypeOf, Returns::kWord).Word(), 2);
  SetArgs(ctx, {1, 3});
  EXPECT_EQ(CallGuest(ctx, game::kLastInfo, Returns::kWord).Word(), -2);
  EXPECT_EQ(CallGuest(ctx, game::kListedCount, Returns::kWord).Word(), 17);
  EXPECT_EQ(CallGuest(ctx, game::kResult, Returns::kWord).Word(), 46);
}

// ---- the state machine ----

// The step of each operation 3-13 and its call's address.
struct StepRow {
  u32 operation, call, step;
};
// clang-format off
const std::vector<StepRow> kStepRows = {
    {3, 0x0027D824, 0x0027AC90}, {4, 0x0027D834, 0x0027AE40},  {5, 0x0027D844, 0x0027AFB0},
    {6, 0x0027D854, 0x0027B7D0}, {7, 0x0027D864, 0x0027BEF8},  {8, 0x0027D874, 0x0027C490},
    {9, 0x0027D884, 0x0027CF20}, {10, 0x0027D894, 0x0027D038}, {11, 0x0027D8A4, 0x0027D168},
    {12, 0x0027D8B4, 0x0027CAD0}, {13, 0x0027D8C4, 0x0027D280},
};
// clang-format on

// A step that answers `answer`, moves the phase to 7 and clears the operation word when told.
StandIns::Behaviour StepAnswer(i32 answer, bool clears = false) {
  return [answer, clears](Context& c) {
    Put32(kPhase, 7);
    if (clears) Put32(kOperation, 0);
    c.gpr[lifted::kV0] = R(answer);
  };
}

void UseMachine(GuestTable& table) {
  AddGameRow(table, game::kLayerStep);
  table.Register();
}

TEST(McStateMachine, RunsTheOperationsStepOnceFromItsCallAndTurnsTheAnswerIntoTheBlocksState) {
  GuestTable table;
  UseMachine(table);
  struct Case {
    i32 answer;
    bool clears;
    i32 v0;
    u32 operation, phase;  // afterwards
  };
  // clang-format off
  const Case cases[] = {
      {0, false, -1, 0, 7},     // still running: v0 = the operation (filled below)
      {1, false, 0, 0, 0},
      {5, true, 0, 0, 0},
      {-10, false, -2, 0, 0},   // minus the operation (filled below)
      {-3, true, -100, 0, 0},
  };
  // clang-format on
  for (const StepRow& row : kStepRows) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(row.operation) + " answer " + std::to_string(k.answer));
      StandIns stand_ins;
      for (const StepRow& other : kStepRows) stand_ins.Add(other.step, StepAnswer(k.answer, k.clears));
      stand_ins.Strict({game::kLayerStep});
      PutCardOperationTable(game::kReturnZero);
      DistinctBlock();
      Put32(kOperation, row.operation);
      Put32(kPhase, 1);
      MemorySnapshot snapshot({{game::kMemoryCardRequest, 64}});
      Context ctx = NewGuestContext();
      const i32 v0 = CallGuest(ctx, game::kLayerStep, Returns::kWord).Word();
      const i32 op = static_cast<i32>(row.operation);
      EXPECT_EQ(v0, k.answer == 0 ? op : k.v0 == -2 ? -op : k.v0);
      ASSERT_TRUE(CallsAre(stand_ins, {row.step}));
      EXPECT_EQ(stand_ins.Calls(row.step)[0].Ra(), row.call + 8);
      EXPECT_EQ(Get32(kOperation), k.answer == 0 ? row.operation : k.operation);
      EXPECT_EQ(Get32(kPhase), k.phase);
      EXPECT_EQ(snapshot.ChangesOutside({{kOperation, 8}}), "");
    }
  }
}

TEST(McStateMachine, IdleOperationsLeadToTheTablesPointAndACorruptOperationIsDropped) {
  GuestTable table;
  UseMachine(table);
  struct Case {
    u32 idle_point;
    u32 operation;
    i32 v0;
    bool cleared;
  };
  // clang-format off
  const Case cases[] = {
      {game::kReturnZero, 0, 0, false}, {game::kReturnZero, 2, 0, false}, {game::kFailure, 0, -100, true},
      {game::kFailure, 1, -1, true},
      {game::kReturnZero, 14, -14, true}, {game::kReturnZero, 0x80000000u, static_cast<i32>(0x80000000u), true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.idle_point) + " op " + std::to_string(k.operation));
    StandIns stand_ins;
    stand_ins.Strict({game::kLayerStep});
    PutCardOperationTable(k.idle_point);
    DistinctBlock();
    Put32(kOperation, k.operation);
    Put32(kPhase, 3);
    const std::vector<u32> before = BlockWords();
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kLayerStep, Returns::kWord).Word(), k.v0);
    EXPECT_TRUE(stand_ins.Order().empty());
    std::vector<u32> expected = before;
    if (k.cleared) expected[2] = expected[3] = 0;
    EXPECT_EQ(BlockWords(), expected);
  }
}

TEST(McStateMachine, AStepAnsweringZeroKeepsTheOperationFrameAfterFrame) {
  GuestTable table;
  UseMachine(table);
  StandIns stand_ins;
  int calls = 0;
  stand_ins.Add(0x0027CF20, [&](Context& c) {
    Put32(kPhase, static_cast<u32>(++calls));
    c.gpr[lifted::kV0] = calls < 4 ? 0 : R(-10);
  });
  stand_ins.Strict({game::kLayerStep});
  PutCardOperationTable(game::kReturnZero);
  DistinctBlock();
  Put32(kOperation, 9);
  Put32(kPhase, 0);
  Context ctx = NewGuestContext();
  for (int frame = 1; frame <= 3; ++frame) {
    EXPECT_EQ(CallGuest(ctx, game::kLayerStep, Returns::kWord).Word(), 9);
    EXPECT_EQ(Get32(kPhase), static_cast<u32>(frame));
  }
  EXPECT_EQ(CallGuest(ctx, game::kLayerStep, Returns::kWord).Word(), -9);
  EXPECT_EQ(Get32(kOperation), 0u);
  EXPECT_EQ(Get32(kPhase), 0u);
  EXPECT_EQ(Get32(kResult), 0x5A000018u) << "the result word is the step's";
}

TEST(McStateMachine, ATableWordOutsideTheRoutineIsATailJumpAndOneInsideButUnknownStops) {
  GuestTable table;
  UseMachine(table);
  StandIns stand_ins;
  constexpr u32 kElsewhere = 0x00300000;
  stand_ins.Add(kElsewhere, StandIns::Returns(77));
  stand_ins.Strict({game::kLayerStep});
  PutCardOperationTable(game::kReturnZero);
  Put32(game::kOperationTable + 4 * 5, kElsewhere);
  Put32(game::kOperationTable + 4 * 6, 0x0027D828);  // the delay slot of operation 3's call
  DistinctBlock();
  Put32(kOperation, 5);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kLayerStep, Returns::kWord).Word(), 77);
  ASSERT_TRUE(CallsAre(stand_ins, {kElsewhere}));
  EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Ra(), kReturnSentinel) << "a jump, not a call";
  Put32(kOperation, 6);
  Context again = NewGuestContext();
  EXPECT_THROW(CallGuest(again, game::kLayerStep, Returns::kWord), Unimplemented);
}

TEST(McStateMachine, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  GuestTable table;
  UseMachine(table);
  for (const auto& [operation, answer] : std::vector<std::pair<u32, i32>>{{9, 0}, {9, 1}, {13, -4}, {0, 0}, {14, 0}}) {
    SCOPED_TRACE(std::to_string(operation) + " " + std::to_string(answer));
    StandIns stand_ins;
    stand_ins.Add(0x0027CF20, StepAnswer(answer));
    stand_ins.Add(0x0027D280, StepAnswer(answer));
    stand_ins.Strict({game::kLayerStep});
    const auto run = [&](Context& ctx) {
      PutCardOperationTable(game::kFailure);
      DistinctBlock();
      Put32(kOperation, operation);
      const i32 v0 = CallGuest(ctx, game::kLayerStep, Returns::kWord).Word();
      std::string out = std::to_string(v0);
      for (const u32 w : BlockWords()) out += " " + Hex32(w);
      return out;
    };
    const auto units = BudgetSweep(run, game::kLayerStep, game::kLayerStep + 4 * 82);
    EXPECT_EQ(units.front(), game::kLayerStep);
    EXPECT_EQ(units.size(), operation >= 3 && operation < 14 ? 15u + 4 + 21 : 15u + 21);
  }
}

// ---- the short steps ----

// A scripted card library: the phase-1 call answers from `issues` one per call (the last
// repeats), the sync from `syncs` as {v0, result} pairs.
struct Library {
  std::vector<i32> issues;
  std::vector<std::pair<i32, i32>> syncs;
};

struct Frames {
  std::vector<i32> answers;
  RecordList<RecordedCall> issued, synced;
};

Frames RunStep(u32 step, u32 call, const Library& lib, int frames) {
  GuestTable table;
  AddGameRow(table, step);
  table.Register();
  StandIns stand_ins;
  size_t issue = 0, sync = 0;
  stand_ins.Add(call, [&](Context& c) {
    c.gpr[lifted::kV0] = R(lib.issues[std::min(issue++, lib.issues.size() - 1)]);
  });
  stand_ins.Add(game::kMcSync, [&](Context& c) {
    const auto [v0, result] = lib.syncs[std::min(sync++, lib.syncs.size() - 1)];
    if (v0 == 1) Put32(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(result));
    c.gpr[lifted::kV0] = R(v0);
  });
  stand_ins.Strict({step});
  Frames out;
  Context ctx = NewGuestContext();
  for (int i = 0; i < frames; ++i) out.answers.push_back(CallGuest(ctx, step, Returns::kWord).Word());
  out.issued = stand_ins.Calls(call);
  out.synced = stand_ins.Calls(game::kMcSync);
  return out;
}

// A request of operation op in progress at phase 0 for port 1, slot 0 with its paths.
void PostedRequest(u32 op) {
  DistinctBlock();
  Put32(game::kMemoryCardRequest + 0x00, 1);
  Put32(game::kMemoryCardRequest + 0x04, 0);
  Put32(kOperation, op);
  Put32(kPhase, 0);
  Put32(game::kMemoryCardRequest + 0x20, 0x00310000);
  Put32(game::kMemoryCardRequest + 0x24, 0x00320000);
}

struct StepCase {
  std::string what;
  u32 step, call, op;
  Library lib;
  int frames;
  std::vector<i32> answers;
  u32 result, operation, phase, retries;
  size_t issued, synced;
};

TEST(McShortSteps, RunOnePhaseAFrameWithThreeTriesInAllForRefusalsAndFailedEnds) {
  // clang-format off
  const std::vector<StepCase> cases = {
      {"procedure 16 done", 0x0027CF20, game::kMcProcedure16, 9, {{0}, {{0, 0}, {1, 0}}}, 4, {0, 0, 0, 1}, 52, 0, 2, 0,
       1, 2},
      {"procedure 16 refused thrice", 0x0027CF20, game::kMcProcedure16, 9, {{3}, {{1, 0}}}, 4, {0, 0, 0, -10}, 50, 9, 1,
       2, 3, 0},
      {"procedure 16 fails thrice positive", 0x0027CF20, game::kMcProcedure16, 9, {{0}, {{1, 4}}}, 7,
       {0, 0, 0, 0, 0, 0, 4}, 50, 0, 2, 2, 3, 3},
      {"change directory done", 0x0027D038, game::kMcChangeDirectory, 10, {{0}, {{1, 0}}}, 3, {0, 0, 1}, 0, 0, 2, 0, 1,
       1},
      {"change directory -2 thrice", 0x0027D038, game::kMcChangeDirectory, 10, {{0}, {{1, -2}}}, 7,
       {0, 0, 0, 0, 0, 0, -2}, 3, 0, 2,
       2, 3, 3},
      {"change directory -4 thrice", 0x0027D038, game::kMcChangeDirectory, 10, {{0}, {{1, -4}}}, 7,
       {0, 0, 0, 0, 0, 0, -4}, 100, 0,
       2, 2, 3, 3},
      {"change directory refused", 0x0027D038, game::kMcChangeDirectory, 10, {{-100}, {{1, 0}}}, 4, {0, 0, 0, -10}, 100,
       10, 1, 2, 3,
       0},
      {"make directory refused once then done", 0x0027D168, game::kMcMakeDirectory, 11, {{2, 0}, {{1, 0}}}, 4,
       {0, 0, 0, 1}, 0, 0, 2, 1, 2, 1},
      {"make directory -2 thrice", 0x0027D168, game::kMcMakeDirectory, 11, {{0}, {{1, -2}}}, 7, {0, 0, 0, 0, 0, 0, -2},
       100,
       0, 2, 2, 3, 3},
      {"existence: none", 0x0027D280, game::kGetDir, 13, {{0}, {{1, 0}}}, 3, {0, 0, 1}, 45, 0, 2, 0, 1, 1},
      {"existence: found", 0x0027D280, game::kGetDir, 13, {{0}, {{1, 1}}}, 3, {0, 0, 1}, 46, 0, 2, 0, 1, 1},
      {"existence: -4 thrice", 0x0027D280, game::kGetDir, 13, {{0}, {{1, -4}}}, 7, {0, 0, 0, 0, 0, 0, -4}, 100, 13, 2,
       2, 3,
       3},
      {"existence: -2 thrice", 0x0027D280, game::kGetDir, 13, {{0}, {{1, -2}}}, 7, {0, 0, 0, 0, 0, 0, -2}, 3, 13, 2, 2,
       3,
       3},
      {"existence: refused", 0x0027D280, game::kGetDir, 13, {{1}, {{1, 0}}}, 4, {0, 0, 0, -1}, 100, 0, 1, 2, 3, 0},
      {"existence: running long", 0x0027D280, game::kGetDir, 13, {{0}, {{0, 0}}}, 8, {0, 0, 0, 0, 0, 0, 0, 0},
       0x5A000018,
       13, 2, 0, 1, 6},
  };
  // clang-format on
  for (const StepCase& k : cases) {
    SCOPED_TRACE(k.what);
    PostedRequest(k.op);
    Put32(kRetries, 9);
    Poison(game::kListEntry, 64);
    MemorySnapshot snapshot({{game::kCardType, 0x80}, {game::kMemoryCardRequest, 64}, {game::kListEntry, 64}});
    const Frames f = RunStep(k.step, k.call, k.lib, k.frames);
    EXPECT_EQ(f.answers, k.answers);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(Get32(kOperation), k.operation);
    EXPECT_EQ(Get32(kPhase), k.phase);
    EXPECT_EQ(Get32(kRetries), k.retries);
    EXPECT_EQ(snapshot.ChangesOutside({{kOperation, 8}, {kResult, 8}}), "");
    ASSERT_EQ(f.issued.size(), k.issued);
    ASSERT_EQ(f.synced.size(), k.synced);
    for (const RecordedCall& call : f.issued) {
      EXPECT_EQ(call.Arg(0), 1u);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Ra(), k.step + 16);
      if (k.call == game::kMcChangeDirectory) {
        EXPECT_EQ(call.Arg(2), 0x00310000u);
        EXPECT_EQ(call.Arg(3), 0x00320000u);
      }
      if (k.call == game::kMcMakeDirectory) {
        EXPECT_EQ(call.Arg(2), 0x00310000u);
      }
      if (k.call == game::kGetDir) {
        EXPECT_EQ(call.Arg(2), 0x00310000u);
        EXPECT_EQ(call.Arg(3), 0u) << "mode";
        EXPECT_EQ(call.Arg(4), 1u) << "at most one entry";
        EXPECT_EQ(call.Arg(5), game::kListEntry);
      }
    }
    for (const RecordedCall& call : f.synced) {
      EXPECT_EQ(call.Arg(0), 1u) << "checks once";
      EXPECT_EQ(call.Arg(1), 0u);
      const u32 slot = static_cast<u32>(call.Arg(2));
      EXPECT_LT(slot, call.Sp() + 32) << "a word of the step's own frame";
      EXPECT_GE(slot, call.Sp());
      EXPECT_EQ(call.Ra(), k.step + 24);
    }
  }
}

// ---- the chain against the memory card server ----

class McLayerServer : public CardServerTest {
 protected:
  McLayerServer() : CardServerTest("mc_layer") {}

};

TEST_F(McLayerServer, RequestsRunFrameByFrameThroughTheStepsAndTheCardLibraryIntoTheCardFolder) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  guest.Stands().Add(game::kStringLength, [](Context& c) {
    u32 n = 0;
    while (Get8(static_cast<u32>(c.gpr[lifted::kA0]) + n) != 0) ++n;
    c.gpr[lifted::kV0] = n;
  });
  PutCardOperationTable(game::kReturnZero);
  constexpr u32 kPath = 0x00300000, kPrevious = 0x00300100, kPattern = 0x00300500, kNone = 0x00300600;
  PutString(kPath, "/SAVE");
  PutString(kPattern, "/SAVE");
  PutString(kNone, "/NONE");
  std::string log;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, game::kLayerStart, {})) + "\n";
    auto run = [&](const std::string& what, u32 routine, std::initializer_list<u64> args) {
      const i32 posted = sdk::GuestCall(c, routine, args);
      i32 v = 0;
      int frames = 0;
      do {
        v = sdk::GuestCall(c, game::kLayerStep, {});
        ++frames;
      } while (v > 0 && frames < 1000);
      log += what + ": " + std::to_string(posted) + " " + std::to_string(v) + " " +
             std::to_string(sdk::GuestCall(c, game::kResult, {})) + (frames >= 3 ? "" : " too fast") + "\n";
    };
    run("exists /SAVE", game::kExistRequest, {0, 0, kPattern});
    run("make /SAVE", game::kMakeDir, {0, 0, kPath});
    run("exists /SAVE", game::kExistRequest, {0, 0, kPattern});
    run("exists /NONE", game::kExistRequest, {0, 0, kNone});
    run("make /SAVE again", game::kMakeDir, {0, 0, kPath});
    run("change to /SAVE", 0x0027D6F0, {0, 0, kPath, kPrevious});
    run("procedure 16", game::kCardFormatStart, {0, 0});
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(log,
            "start-up 0\n"
            "exists /SAVE: 0 -13 100\n"  // a fresh card has no root folder yet: -4 three times
            "make /SAVE: 0 0 0\n"
            "exists /SAVE: 0 0 46\n"
            "exists /NONE: 0 0 45\n"
            "make /SAVE again: 0 -100 100\n"
            "change to /SAVE: 0 0 0\n"
            "procedure 16: 0 0 52\n");
  EXPECT_TRUE(fs::is_directory(card_ / "SAVE"));
  EXPECT_EQ(GetString(kPrevious), "/");
  EXPECT_EQ(Get32(kOperation), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

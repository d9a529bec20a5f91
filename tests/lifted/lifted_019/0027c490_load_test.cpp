// The small-file load step of memory-card operation 12 at its interface: frame by frame against a
// scripted card library that holds one file (the real memory fill and copy, card verdict and
// failure-code routines beside it): whole and cut files, size 0, empty files, long files, the
// three tries of the open, read and close, the error exit with and without an open file; the
// phase table's entries (inside a phase's stretch, outside the routine, the never-set phases) and
// the budget sweep; and the chain of request, state machine, step and card library against the
// runtime's memory card server over a host folder. Expected values are the step's phases, codes and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/folders.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kStepEnd = game::kCardLoadFile + 1104;
constexpr u32 kOperation = game::kMemoryCardRequest + 0x08, kPhase = game::kMemoryCardRequest + 0x0C,
              kCheck = game::kMemoryCardRequest + 0x10;
constexpr u32 kResult = game::kMemoryCardRequest + 0x18, kRetries = game::kMemoryCardRequest + 0x1C;
constexpr u32 kPath = 0x00310000, kDestination = 0x00320000;
constexpr u32 kPort = 1, kSlot = 2, kCard = 16 * kPort + 4 * kSlot;

// The handlers' addresses, by phase (0-9, then 100-102).
constexpr u32 kHandlers[] = {0x0027CB1C, 0x0027CB38, 0x0027CBC4, 0x0027CC10, 0x0027CC98, 0x0027CCBC, 0x0027CCF4,
                             0x0027CDB4, 0x0027CDC4, 0x0027CDF8, 0x0027CE60, 0x0027CE8C, 0x0027CED8};

u64 R(i64 v) { return static_cast<u64>(v); }
constexpr u32 W(i32 v) { return static_cast<u32>(v); }

// The phase table as the game lays it for the stored phases; phases 10-99 lead to the error exit
// (never used).
void PutPhaseTable() {
  for (u32 p = 0; p < 103; ++p) {
    const u32 h = p < 10 ? kHandlers[p] : p >= 100 ? kHandlers[p - 90] : kHandlers[10];
    Put32(game::kLoadTable + 4 * p, h);
  }
}

// A card library with one file: each command is accepted or refused as its script says (the last
// entry repeats; empty: accepted) and finishes at the next sync with its scripted result (read:
// the bytes it delivers, unless an error is scripted).
struct Script {
  std::vector<i32> check = {0};        // the card check's answers, one per call
  std::vector<i32> open_sent = {0}, open_result = {7};
  std::vector<i32> read_sent = {0}, read_result = {};  // read_result empty: the file's bytes
  std::vector<i32> close_sent = {0}, close_result = {0};
  std::vector<i32> running = {};       // syncs answering "still running" before each finishes: first n
  u32 type = 2, format = 1;
};

struct Outcome {
  std::vector<i32> answers;
  size_t opens = 0, reads = 0, closes = 0, checks = 0;
  std::vector<std::pair<u32, u32>> copies;  // {destination, count}
  std::vector<std::pair<u32, u32>> calls;   // {callee, return address} of every stand-in call
};

// Where each callee's calls return to: each stretch numbers its calls from its own address (the
// check's card check, an open, a wait's sync, the clear, a read, the read wait's cut and whole
// copies, a close).
const std::map<u32, std::set<u32>> kPlaces = {
    {game::kCardCheck, {kHandlers[1] + 16}},
    {game::kMcOpen, {kHandlers[2] + 16}},
    {game::kMcSync, {kHandlers[3] + 16, kHandlers[6] + 16, kHandlers[9] + 16, kHandlers[12] + 16}},
    {game::kFill, {kHandlers[4] + 16}},
    {game::kMcRead, {kHandlers[5] + 16}},
    {game::kMemCopy, {kHandlers[6] + 24, kHandlers[6] + 32}},
    {game::kMcClose, {kHandlers[8] + 16, kHandlers[11] + 16}},
};

i32 Pick(const std::vector<i32>& v, size_t i) { return v[std::min(i, v.size() - 1)]; }

// One file of n bytes: byte i = (i * 7 + i / 256) & 0xff.
std::vector<u8> File(u32 n) {
  std::vector<u8> f(n);
  for (u32 i = 0; i < n; ++i) f[i] = static_cast<u8>(i * 7 + i / 256);
  return f;
}

void PostLoad(u32 size) {
  for (u32 o = 0; o < 64; o += 4) Put32(game::kMemoryCardRequest + o, 0x5A000000 + o);
  Put32(game::kMemoryCardRequest + 0x00, kPort);
  Put32(game::kMemoryCardRequest + 0x04, kSlot);
  Put32(kOperation, 12);
  Put32(kPhase, 0);
  Put32(kCheck, 0);
  Put32(kResult, 70);
  Put32(game::kMemoryCardRequest + 0x20, kPath);
  Put32(game::kMemoryCardRequest + 0x28, size);
  Put32(game::kMemoryCardRequest + 0x34, kDestination);
  Put32(game::kByteCount, 0x11111111);
  Put32(game::kMcFileDescriptor, 0x22222222);
}

// The C library's fill and copy as the routines do them (bytes upward, v0 = a0).
void CLibrary(StandIns& stand_ins) {
  stand_ins.Add(game::kFill, [](Context& c) {
    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(a + i, static_cast<u8>(c.gpr[lifted::kA1]));
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
  stand_ins.Add(game::kMemCopy, [](Context& c) {
    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(a + i, Get8(b + i));
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
}

void UseStepRows(GuestTable& table) {
  for (const u32 a : {game::kCardLoadFile, game::kVerdict, game::kResultFrom}) AddGameRow(table, a);
  table.Register();
}

// Calls the step until it answers nonzero or ends the request itself (at most `limit` calls).
Outcome RunLoad(const Script& s, const std::vector<u8>& file, int limit = 60) {
  StandIns stand_ins;
  Outcome run;
  size_t opens = 0, reads = 0, closes = 0, syncs = 0, waited = 0;
  size_t position = 0;
  i32 pending = 0;
  bool has_pending = false;
  stand_ins.Add(game::kCardCheck, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], kPort);
    EXPECT_EQ(c.gpr[lifted::kA1], kSlot);
    EXPECT_EQ(c.gpr[lifted::kA2], game::kCardType + kCard);
    EXPECT_EQ(c.gpr[lifted::kA3], game::kFreeSpace + kCard);
    EXPECT_EQ(c.gpr[lifted::kT0], game::kFormatState + kCard);
    EXPECT_EQ(c.gpr[lifted::kT1], R(run.checks == 0 ? 0 : Pick(s.check, run.checks - 1))) << "the state it returned";
    Put32(game::kCardType + kCard, s.type);
    Put32(game::kFormatState + kCard, s.format);
    c.gpr[lifted::kV0] = R(Pick(s.check, run.checks++));
  });
  const auto command = [&](Context& c, const std::vector<i32>& sent, size_t n, i32 result) {
    const i32 v0 = sent.empty() ? 0 : Pick(sent, n);
    if (v0 == 0) {
      EXPECT_FALSE(has_pending) << "one pending command";
      pending = result;
      has_pending = true;
    }
    c.gpr[lifted::kV0] = R(v0);
  };
  stand_ins.Add(game::kMcOpen, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], kPort);
    EXPECT_EQ(c.gpr[lifted::kA1], kSlot);
    EXPECT_EQ(c.gpr[lifted::kA2], kPath);
    EXPECT_EQ(c.gpr[lifted::kA3], 1u) << "read only";
    const size_t n = opens++;
    command(c, s.open_sent, n, Pick(s.open_result, n));
  });
  stand_ins.Add(game::kMcRead, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], 7u);
    EXPECT_EQ(c.gpr[lifted::kA1], game::kMcTransfer);
    EXPECT_EQ(c.gpr[lifted::kA2], 1024u);
    const size_t n = reads++;
    i32 result;
    if (!s.read_result.empty()) {
      result = Pick(s.read_result, n);
    } else {
      const size_t count = std::min<size_t>(1024, file.size() - position);
      result = static_cast<i32>(count);
    }
    const bool sent = s.read_sent.empty() || Pick(s.read_sent, n) == 0;
    if (sent && result > 0) {
      PutBytes(game::kMcTransfer, std::vector<u8>(file.begin() + static_cast<long>(position),
                                       file.begin() + static_cast<long>(position) + result));
      position += static_cast<size_t>(result);
    }
    command(c, s.read_sent, n, result);
  });
  stand_ins.Add(game::kMcClose, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], 7u);
    const size_t n = closes++;
    command(c, s.close_sent, n, Pick(s.close_result, n));
  });
  stand_ins.Add(game::kMcSync, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], 1u) << "checks once";
    EXPECT_EQ(c.gpr[lifted::kA1], 0u);
    const u32 slot = static_cast<u32>(c.gpr[lifted::kA2]);
    EXPECT_GE(slot, static_cast<u32>(c.gpr[lifted::kSp]));
    EXPECT_LT(slot, static_cast<u32>(c.gpr[lifted::kSp]) + 32) << "a word of the step's frame";
    EXPECT_TRUE(has_pending);
    const size_t k = syncs++;
    if (k < s.running.size() && waited < static_cast<size_t>(s.running[k])) {
      ++waited;
      --syncs;
      c.gpr[lifted::kV0] = 0;
      return;
    }
    waited = 0;
    Put32(slot, static_cast<u32>(pending));
    has_pending = false;
    c.gpr[lifted::kV0] = 1;
  });
  CLibrary(stand_ins);
  stand_ins.Strict({game::kCardLoadFile, game::kVerdict, game::kResultFrom});
  Context ctx = NewGuestContext();
  for (int i = 0; i < limit; ++i) {
    const i32 v0 = CallGuest(ctx, game::kCardLoadFile, Returns::kWord).Word();
    run.answers.push_back(v0);
    if (v0 != 0 || Get32(kOperation) == 0) break;
  }
  run.opens = opens;
  run.reads = reads;
  run.closes = closes;
  for (const RecordedCall& call : stand_ins.Calls(game::kMemCopy)) {
    run.copies.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(2)));
  }
  const std::vector<u32> returns = ReturnAddresses(stand_ins);
  for (size_t i = 0; i < returns.size(); ++i) run.calls.emplace_back(stand_ins.Order()[i], returns[i]);
  return run;
}

std::vector<i32> Zeros(int n, i32 last) {
  std::vector<i32> v(static_cast<size_t>(n - 1), 0);
  v.push_back(last);
  return v;
}

struct LoadCase {
  std::string what;
  u32 file_size, size;
  Script script;
  std::vector<i32> answers;
  u32 result, phase, retries, check, byte_count;
  u32 descriptor;
  size_t opens, reads, closes;
  std::vector<std::pair<u32, u32>> copies;  // {offset into the destination, count}
  std::vector<std::pair<u32, u32>> landed;  // {destination offset, file offset}: runs up to the next run
  u32 landed_count;                         // where the last run ends
};

TEST(McLoadStep, LoadsTheFileFrameByFrameWithThreeTriesForEachRequestAndEndsAsEachPhaseSays) {
  const u32 kNoFile = 0xFFFFFFFF;
  // clang-format off
  const std::vector<LoadCase> cases = {
      // 0+1, 2 open, 3 wait, 4 clear, 5 read, 6 wait, 7, 8 close, 9 wait.
      {"300 bytes, size 512", 300, 512, {}, Zeros(9, 1), 72, 9, 0, 0, 300, 7, 1, 1, 1, {{0, 300}}, {{0, 0}}, 300},
      {"300 bytes, size 100: cut, then the empty read fits", 300, 100, {}, Zeros(11, 1), 72, 9, 0, 0, 0, 7, 1, 2, 1,
       {{0, 100}, {0, 0}}, {{0, 0}}, 100},
      {"an empty file", 0, 512, {}, Zeros(9, 1), 72, 9, 0, 0, 0, 7, 1, 1, 1, {{0, 0}}, {}, 0},
      {"size 0: blocks until the end of the file", 2000, 0, {}, Zeros(13, 1), 72, 9, 0, 0, 0, 7, 1, 3, 1,
       {{0, 0}, {0, 0}, {0, 0}}, {}, 0},
      {"3000 bytes, size 2048: the first block fits", 3000, 2048, {}, Zeros(9, 1), 72, 9, 0, 0, 1024, 7, 1, 1, 1,
       {{0, 1024}}, {{0, 0}}, 1024},
      {"1500 bytes, size 600: the tail lands at the start", 1500, 600, {}, Zeros(11, 1), 72, 9, 0, 0, 476, 7, 1, 2, 1,
       {{0, 600}, {0, 476}}, {{0, 1024}, {476, 476}}, 600},
      {"the check runs two frames", 300, 512, {.check = {1, 3, 0}}, Zeros(11, 1), 72, 9, 0, 0, 300, 7, 1, 1, 1,
       {{0, 300}}, {{0, 0}}, 300},
      {"the card verdict is not 0", 300, 512, {.check = {-10}}, {-10}, 100, 1, 0, W(-10), 0, kNoFile, 0, 0, 0, {},
       {}, 0},
      {"the card is not of type 2: no open", 300, 512, {.type = 1}, {0, 0}, 71, 100, 0, 0, 0, kNoFile, 0, 0, 0, {},
       {}, 0},
      {"no such file (-4): three opens", 0, 512, {.open_result = {-4}}, Zeros(7, -4), 71, 100, 2, W(-1), 0, kNoFile,
       3, 0, 0, {}, {}, 0},
      {"no such file (-2)", 0, 512, {.open_result = {-2}}, Zeros(7, -2), 3, 100, 2, W(-1), 0, kNoFile, 3, 0, 0, {},
       {}, 0},
      {"open fails with -3", 0, 512, {.open_result = {-3}}, Zeros(7, -3), 30, 100, 2, W(-1), 0, kNoFile, 3, 0, 0, {},
       {}, 0},
      {"open fails with -11", 0, 512, {.open_result = {-11}}, Zeros(7, -11), 1, 100, 2, W(-1), 0, kNoFile, 3, 0, 0,
       {}, {}, 0},
      {"open refused three times", 0, 512, {.open_sent = {2}}, {0, 0, 0, 0, 0}, 71, 100, 2, 0, 0, kNoFile, 3, 0, 0,
       {}, {}, 0},
      {"open refused twice, then one failure gives up", 0, 512, {.open_sent = {2, 2, 0}, .open_result = {-4}},
       Zeros(5, -4), 71, 100, 2, W(-1), 0, kNoFile, 3, 0, 0, {}, {}, 0},
      {"the first close fails once", 300, 512, {.close_result = {-4, 0}}, Zeros(11, 1), 72, 9, 1, 0, 300, 7, 1, 1, 2,
       {{0, 300}}, {{0, 0}}, 300},
      {"read refused three times: closed after the error", 300, 512, {.read_sent = {1}}, Zeros(10, -100), 71, 102, 0,
       0, 0, 7, 1, 3, 1, {}, {}, 0},
      {"read fails three times", 300, 512, {.read_result = {-5}}, Zeros(13, -100), 71, 102, 0, W(-5), 0, 7, 1, 3, 1,
       {}, {}, 0},
      {"close refused three times", 300, 512, {.close_sent = {1}}, Zeros(10, -1), 71, 8, 2, 0, 300, 7, 1, 1, 3,
       {{0, 300}}, {{0, 0}}, 300},
      {"close fails three times", 300, 512, {.close_result = {-6}}, Zeros(13, -6), 71, 9, 2, 0, 300, 7, 1, 1, 3,
       {{0, 300}}, {{0, 0}}, 300},
      {"the close after an error is refused three times", 300, 512, {.read_sent = {1}, .close_sent = {1}},
       Zeros(11, 0), 71, 101, 3, 0, 0, 7, 1, 3, 3, {}, {}, 0},
      {"waits answer 0 while the card works", 300, 512, {.running = {2, 0, 1}}, Zeros(12, 1), 72, 9, 0, 0, 300, 7,
       1, 1, 1, {{0, 300}}, {{0, 0}}, 300},
  };
  // clang-format on
  for (const LoadCase& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    UseStepRows(table);
    PutPhaseTable();
    PostLoad(k.size);
    Poison(kDestination, 0x1000, 0xEE);
    Poison(game::kMcTransfer, 1024, 0x99);
    MemorySnapshot others({{0x01D6A200, 0x80}, {kDestination - 0x100, 0x1200}, {game::kSourceDescriptor, 0x20}});
    const std::vector<u8> file = File(k.file_size);
    const Outcome run = RunLoad(k.script, file);
    EXPECT_EQ(run.answers, k.answers);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(Get32(kOperation), 0u) << "the step ends the request itself";
    EXPECT_EQ(Get32(kPhase), k.phase);
    EXPECT_EQ(Get32(kRetries), k.retries);
    EXPECT_EQ(Get32(kCheck), k.check);
    EXPECT_EQ(Get32(game::kMcFileDescriptor), k.descriptor);
    EXPECT_EQ(Get32(game::kByteCount), k.byte_count);
    EXPECT_EQ(run.opens, k.opens);
    EXPECT_EQ(run.reads, k.reads);
    EXPECT_EQ(run.closes, k.closes);
    std::vector<std::pair<u32, u32>> copies;
    for (const auto& [destination, count] : run.copies) copies.emplace_back(destination - kDestination, count);
    EXPECT_EQ(copies, k.copies);
    for (const auto& [callee, ra] : run.calls) {
      ASSERT_EQ(kPlaces.count(callee), 1u) << Hex32(callee);
      EXPECT_EQ(kPlaces.at(callee).count(ra), 1u) << Hex32(callee) << " returns to " << Hex32(ra);
    }
    // What the destination holds: the landed runs, then the poison up to the end.
    std::vector<u8> expected(0x1000, 0xEE);
    for (size_t r = 0; r < k.landed.size(); ++r) {
      const auto [at, from] = k.landed[r];
      const u32 end = r + 1 < k.landed.size() ? k.landed[r + 1].first : k.landed_count;
      for (u32 i = at; i < end; ++i) expected[i] = file[from + i - at];
    }
    EXPECT_EQ(GetBytes(kDestination, 0x1000), expected);
    EXPECT_EQ(others.ChangesOutside({{game::kCardType + kCard, 4},
                                     {game::kFormatState + kCard, 4},
                                     {kDestination, k.size},
                                     {game::kByteCount, 8}}),
              "");
  }
}

TEST(McLoadStep, PhasesPastTheTableOrNeverSetReturn0AndTableWordsEnterTheirStretches) {
  GuestTable table;
  UseStepRows(table);
  StandIns stand_ins;
  constexpr u32 kElsewhere = 0x00300000;
  stand_ins.Add(kElsewhere, StandIns::Returns(55));
  CLibrary(stand_ins);
  stand_ins.Strict({game::kCardLoadFile, game::kVerdict, game::kResultFrom});
  PutPhaseTable();
  // Phases 103, -1, 0x80000000 and 10-99 change nothing and call nothing.
  for (const u32 phase : {103u, 0xFFFFFFFFu, 0x80000000u, 10u, 50u, 99u}) {
    SCOPED_TRACE(phase);
    PostLoad(64);
    Put32(kPhase, phase);
    MemorySnapshot all({{0x01D6A200, 0x600}, {game::kSourceDescriptor, 0x20}, {game::kLoadTable, 4 * 103}});
    Put32(game::kLoadTable + 4 * 50, kElsewhere);  // not read
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kCardLoadFile, Returns::kWord).Word(), 0);
    EXPECT_EQ(all.ChangesOutside({{game::kLoadTable + 4 * 50, 4}}), "");
    PutPhaseTable();
  }
  ASSERT_TRUE(CallsAre(stand_ins, {}));
  // A word past the routine is a jump there.
  PostLoad(64);
  Put32(kPhase, 4);
  Put32(game::kLoadTable + 4 * 4, kElsewhere);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kCardLoadFile, Returns::kWord).Word(), 55);
  ASSERT_TRUE(CallsAre(stand_ins, {kElsewhere}));
  EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Ra(), kReturnSentinel) << "a jump, not a call";
  EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Sp(), kTestSp) << "the frame left first";
  // A word inside the clear phase's stretch runs the clear; one naming phase 7's bridge from
  // phase 100's slot runs the bridge.
  struct Entry {
    u32 phase, word, next_phase;
  };
  for (const Entry& e : {Entry{4, 0x0027CC98 + 8, 5}, Entry{100, 0x0027CDB4, 8}, Entry{8, 0x0027CDB4 + 4, 8}}) {
    SCOPED_TRACE(Hex32(e.word));
    PostLoad(64);
    Put32(kPhase, e.phase);
    Put32(kRetries, 2);
    Put32(game::kMcFileDescriptor, 7);
    Poison(game::kMcTransfer, 1024, 0x99);
    PutPhaseTable();
    Put32(game::kLoadTable + 4 * e.phase, e.word);
    Context again = NewGuestContext();
    EXPECT_EQ(CallGuest(again, game::kCardLoadFile, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(kPhase), e.next_phase);
    EXPECT_EQ(Get32(kRetries), 0u);
    EXPECT_EQ(Get8(game::kMcTransfer + 1023), e.next_phase == 5 ? 0u : 0x99u);
  }
}

TEST(McLoadStep, EachCallChargesItsEntryAndItsPhasesStretchesAndStoppedAnywhereLeavesWhatOneRunLeaves) {
  GuestTable table;
  UseStepRows(table);
  struct Case {
    u32 phase, descriptor;
    std::vector<std::pair<u32, u32>> stretches;  // {first, units}
  };
  // The entry's 19 units, then the stretch of each phase the call runs.
  const std::vector<Case> cases = {
      {0, 0xFFFFFFFF, {{game::kCardLoadFile, 19}, {0x0027CB1C, 7}, {0x0027CB38, 35}}},
      {4, 7, {{game::kCardLoadFile, 19}, {0x0027CC98, 9}}},
      {6, 7, {{game::kCardLoadFile, 19}, {0x0027CCF4, 48}}},
      {100, 7, {{game::kCardLoadFile, 19}, {0x0027CE60, 11}}},
      {102, 7, {{game::kCardLoadFile, 19}, {0x0027CED8, 18}}},
      {200, 7, {{game::kCardLoadFile, 19}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.phase);
    StandIns stand_ins;
    stand_ins.Add(game::kCardCheck, StandIns::Returns(0));
    stand_ins.Add(game::kMcSync, [](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), 40);
      c.gpr[lifted::kV0] = 1;
    });
    CLibrary(stand_ins);
  stand_ins.Strict({game::kCardLoadFile, game::kVerdict, game::kResultFrom});
    const auto run = [&](Context& ctx) {
      PutPhaseTable();
      PostLoad(64);
      Put32(kPhase, k.phase);
      Put32(game::kMcFileDescriptor, k.descriptor);
      Put32(game::kByteCount, 0);
      Put32(game::kCardType + kCard, 2);
      Put32(game::kFormatState + kCard, 1);
      Poison(game::kMcTransfer, 1024, 0x99);
      Poison(kDestination, 64, 0xEE);
      const i32 v0 = CallGuest(ctx, game::kCardLoadFile, Returns::kWord).Word();
      std::string out = std::to_string(v0);
      for (u32 o = 0; o < 64; o += 4) out += " " + Hex32(Get32(game::kMemoryCardRequest + o));
      out += " " + Hex32(Get32(game::kByteCount)) + " " + Hex32(Get32(game::kMcFileDescriptor)) + " " +
             Hex32(Get32(game::kMcTransfer)) + " " + Hex32(Get32(kDestination));
      return out;
    };
    const auto units = BudgetSweep(run, game::kCardLoadFile, kStepEnd);
    std::vector<u32> expected;
    for (const auto& [first, n] : k.stretches) {
      for (u32 i = 0; i < n; ++i) expected.push_back(first + 4 * i);
    }
    EXPECT_EQ(units, expected);
  }
}

// ---- the chain against the memory card server ----

class McLoadServer : public CardServerTest {
 protected:
  McLoadServer() : CardServerTest("mc_load") {}
  void SetUp() override {
    CardServerTest::SetUp();
    std::filesystem::create_directories(card_ / "SAVE");
  }

  void PutCardFile(const std::string& name, const std::vector<u8>& bytes) { PutFile(card_ / "SAVE" / name, bytes); }
};

TEST_F(McLoadServer, LoadsCardFilesFrameByFrameThroughTheStateMachineAndTheCardLibrary) {
  Guest guest(kTestEntry + 0x100);
  // The card check of the file steps is another slice's: it stands in here as a check that finds
  // the same card of type 2, formatted.
  guest.Stands().Add(game::kCardCheck, [](Context& c) {
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), 2);
    Put32(static_cast<u32>(c.gpr[lifted::kT0]), 1);
    c.gpr[lifted::kV0] = 0;
  });
  PutCardOperationTable();
  PutPhaseTable();
  const std::vector<u8> big = File(1500), small = File(300);
  PutCardFile("BIG", big);
  PutCardFile("SMALL", small);
  constexpr u32 kBig = 0x00300000, kSmall = 0x00300040, kNone = 0x00300080;
  PutString(kBig, "/SAVE/BIG");
  PutString(kSmall, "/SAVE/SMALL");
  PutString(kNone, "/SAVE/NONE");
  Poison(kDestination, 0x1000, 0xEE);
  std::string log;
  std::vector<std::vector<u8>> landed;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, game::kLayerStart, {})) + "\n";
    // At least the calls the step needs with every command answered at its first check.
    const auto load = [&](const std::string& what, u32 path, u32 size, int least) {
      Poison(kDestination, 0x1000, 0xEE);
      const i32 posted = sdk::GuestCall(c, 0x0027D630, {0, 0, path, kDestination, size});
      i32 v = 0;
      int frames = 0;
      do {
        v = sdk::GuestCall(c, game::kLayerStep, {});
        ++frames;
      } while (v > 0 && frames < 1000);
      log += what + ": " + std::to_string(posted) + " " + std::to_string(v) + " " + std::to_string(Get32(kResult)) +
             " " + std::to_string(Get32(game::kByteCount)) + (frames >= least ? "" : " too fast") + "\n";
      landed.push_back(GetBytes(kDestination, 0x1000));
    };
    load("big into 2048", kBig, 2048, 9);
    load("small into 512", kSmall, 512, 9);
    load("small into 100", kSmall, 100, 11);
    load("none", kNone, 512, 7);
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(log,
            "start-up 0\n"
            "big into 2048: 0 0 72 1024\n"   // the first block fits: only it is delivered
            "small into 512: 0 0 72 300\n"
            "small into 100: 0 0 72 0\n"     // cut to 100, then the empty read at the end fits
            "none: 0 -100 71 0\n");          // three failed opens (-4): the step ends the request
  ASSERT_EQ(landed.size(), 4u);
  const auto expected = [](const std::vector<u8>& file, u32 count) {
    std::vector<u8> bytes(0x1000, 0xEE);
    std::copy(file.begin(), file.begin() + count, bytes.begin());
    return bytes;
  };
  EXPECT_EQ(landed[0], expected(big, 1024));
  EXPECT_EQ(landed[1], expected(small, 300));
  EXPECT_EQ(landed[2], expected(small, 100));
  EXPECT_EQ(landed[3], expected(small, 0));
  EXPECT_EQ(Get32(kOperation), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

// Tests of the event script interpreter (generated/guest/lifted_008/001a7cc0.cpp): scripts built
// word by word with the game's jump tables and task routine table laid as fixtures, run frame by
// frame through the real reset, start, runs, execute loop, task start and task routines and
// compared with script_model.py, an independent model of the threads; the statement stepper,
// the execute loop's entries, the object fetch, the operand decoder and the stores against their
// tables of cases and under the budget sweep; the calculation statement, the unit passes, the
// count-down, run-script and stop tasks and the scene-state tasks at their interfaces.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnitPass = 0x001A7CC0, kUnitVoicePass = 0x001A7DE8;
constexpr u32 kMarkedRun = 0x001A8338;
constexpr u32 kEndTask = 0x001A9418;
constexpr u32 kWaitTask = 0x001A9420, kForever = 0x001A97A8;
constexpr u32 kForever2 = 0x001A97B0;

constexpr u32 kThreadSize = 2444;
constexpr u32 kScript = 0x01C80000;

u32 Slot(u32 i) { return game::kScriptThreads + kThreadSize * i; }
u32 BlockOf(u32 slot, u32 k) { return slot + 12 + 192 * k; }

const std::vector<u32> kInterpreterRows = {
    // clang-format off
    kUnitPass, kUnitVoicePass, game::kWordFill, game::kPointerFill, game::kScriptReset, game::kScriptStart,
    game::kSlotInUse, game::kFreeBlock, game::kStepper, game::kScriptFrame,
    kMarkedRun, game::kThreadTasksAdvance, game::kAdvanceMarked, game::kExecute, game::kOperand, game::kCalculation,
    game::kDecode, game::kStorePointer, game::kStoreGlobal,
    game::kStoreCurrent, game::kStoreLocal, game::kTaskStart, game::kStoreInt, game::kStoreFloat, kEndTask, kWaitTask,
    game::kRunTask, game::kStopTask,
    kForever, kForever2};
    // clang-format on

void AddRows(GuestTable& table, std::initializer_list<u32> more = {}) {
  for (u32 a : kInterpreterRows) AddGameRow(table, a);
  for (u32 a : more) AddGameRow(table, a);
}

// ---- the game's tables, as fixtures ----

// Size rules of the stepper's five entries.
constexpr u32 kSizeCondition = 0x001A8264, kSizeWords = 0x001A8278, kSizeOverlay = 0x001A8280;
constexpr u32 kSizeTask = 0x001A828C, kSizeWord = 0x001A8294;
// Control entries of the execute loop.
constexpr u32 kDoEnd = 0x001A8650, kDoBegin = 0x001A865C, kDoSkip = 0x001A8660, kDoEndGroup = 0x001A8668;
constexpr u32 kDoParallelOff = 0x001A866C, kDoCondition = 0x001A8674, kDoJump = 0x001A8694;
constexpr u32 kDoCalculation = 0x001A86A8, kDoOverlay = 0x001A86BC, kDoTask = 0x001A86F0;

// Opcodes 400..413 of the fixture: label, end, begin group, end group, parallel off, no-op word,
// relative jump, condition, calculation, overlay, then four task-form opcodes.
void PutStatementTables() {
  PutJumpTable(0x00434A50, {kSizeWord, kSizeWord, kSizeWord, kSizeWord, kSizeWord, kSizeWord, kSizeWord,
                            kSizeCondition, kSizeWords, kSizeOverlay, kSizeTask, kSizeTask, kSizeTask, kSizeTask});
  PutJumpTable(0x00434A90, {kDoSkip, kDoEnd, kDoBegin, kDoEndGroup, kDoParallelOff, kDoSkip, kDoJump, kDoCondition,
                            kDoCalculation, kDoOverlay, kDoTask, kDoTask, kDoTask, kDoTask});
}

// The decoder's tables: kinds 0 and 4 immediates, 1 pointer table, 2 locals, 3 globals, 17-19
// references, the rest bad; types 0..6 as signed byte, unsigned byte, signed half, unsigned half,
// word, word, word.
void PutOperandTables() {
  for (u32 k = 0; k < 20; ++k) {
    u32 t = 0x001A8E34;
    if (k == 0 || k == 4) t = 0x001A8E1C;
    if (k == 1) t = 0x001A8DEC;
    if (k == 2) t = 0x001A8DFC;
    if (k == 3) t = 0x001A8E0C;
    if (k >= 17 && k <= 19) t = 0x001A8E28;
    Put32(0x00434B30 + 4 * k, t);
  }
  const u32 loads[3] = {0x001A8E94, 0x001A8F94, 0x001A8F18};  // pointer, local, global blocks
  const u32 tables[3] = {0x00434B80, 0x00434BC0, 0x00434BA0};
  for (int b = 0; b < 3; ++b)
    for (u32 ty = 0; ty < 7; ++ty) Put32(tables[b] + 4 * ty, loads[b] + 8 * (ty < 4 ? ty : 4));
}

// ---- scripts: the same text script_model.py reads ----

constexpr u32 kImmediateWord = 4u << 16;  // kind 0, type 4

std::vector<u32> Assemble(const std::string& script) {
  std::vector<u32> out;
  std::stringstream all(script);
  std::string text;
  while (std::getline(all, text, ';')) {
    std::stringstream in(text);
    std::string name;
    if (!(in >> name)) continue;
    std::vector<i64> args;
    std::string a;
    while (in >> a) args.push_back(std::stoll(a, nullptr, 0));
    const std::vector<std::pair<std::string, u32>> control = {{"label", 400},  {"end", 401},    {"par", 402},
                                                              {"endpar", 403}, {"paroff", 404}, {"nop", 405},
                                                              {"jump", 406}};
    const std::vector<std::pair<std::string, u32>> tasks = {{"wait", 10}, {"now", 11},     {"run", 12},
                                                            {"stop", 13}, {"forever", 14}, {"mwait", 0x8005}};
    bool done = false;
    if (name == "cond") {
      // mode, skip, then (global offset, operator, value) triples.
      const u32 n = static_cast<u32>(args.size() - 2) / 3;
      out.push_back(407u << 16 | n << 8 | static_cast<u32>(args[0]));
      out.push_back(static_cast<u32>(args[1]));
      for (u32 j = 0; j < n; ++j) {
        out.insert(out.end(), {4u << 16 | 3, static_cast<u32>(args[2 + 3 * j]), static_cast<u32>(args[3 + 3 * j]),
                               kImmediateWord, static_cast<u32>(args[4 + 3 * j])});
      }
      done = true;
    }
    if (name == "set" || name == "add") {
      // The global word at the offset = value, or = itself + value.
      const u32 offset = static_cast<u32>(args[0]), value = static_cast<u32>(args[1]);
      std::vector<u32> words = {4u << 16 | 3, offset};
      if (name == "set") {
        words.insert(words.end(), {kImmediateWord, value});
      } else {
        words.insert(words.end(), {4u << 16 | 3, offset, 0u << 8 | 4, kImmediateWord, value});
      }
      words.push_back(0xFF);
      out.push_back(408u << 16 | static_cast<u32>(words.size()));
      out.insert(out.end(), words.begin(), words.end());
      done = true;
    }
    for (auto& [n, op] : control)
      if (n == name) {
        out.push_back(op << 16 | (args.empty() ? 0u : static_cast<u32>(args[0]) & 0xFFFF));
        done = true;
      }
    for (auto& [n, op] : tasks)
      if (n == name) {
        out.push_back(op << 16 | static_cast<u32>(args.size()));
        for (i64 v : args) {
          out.push_back(kImmediateWord);
          out.push_back(static_cast<u32>(v));
        }
        done = true;
      }
    EXPECT_TRUE(done) << name;
  }
  return out;
}

void PutTaskRoutines() {
  Put32(game::kHandlers + 4 * 10, kWaitTask);
  Put32(game::kHandlers + 4 * 11, kEndTask);
  Put32(game::kHandlers + 4 * 12, game::kRunTask);
  Put32(game::kHandlers + 4 * 13, game::kStopTask);
  Put32(game::kHandlers + 4 * 14, kForever);
  Put32(game::kHandlers + 4 * 0x8005, kWaitTask);
}

std::string Describe(u32 frame) {
  std::ostringstream out;
  for (u32 s = 0; s < 16; ++s) {
    const u32 slot = Slot(s);
    std::ostringstream blocks;
    bool busy = false;
    for (u32 k = 0; k < 12; ++k) {
      const u32 b = BlockOf(slot, k);
      if (Get32(b) == 0) continue;
      busy = true;
      blocks << " " << k << ":" << Get32(b) << ":" << Get32(b + 8) << ":" << Get32(b + 132) << ":" << Get32(b + 136);
    }
    if (Get16(slot) == 0 && !busy) continue;
    out << "f" << frame << " s" << s << " id=" << Get16(slot) << " pc=" << Get32(slot + 4) - kScript << blocks.str()
        << "\n";
  }
  return out.str();
}

// The real interpreter over the script, against the model.
void CompareWithModel(const std::string& script, const std::string& starts, const std::string& frames) {
  SCOPED_TRACE(script);
  GuestTable table;
  AddRows(table, {game::kZeroWords, game::kCondition});
  table.Register();
  PutStatementTables();
  PutOperandTables();
  PutJumpTable(0x00434AF0, {0x001A8868, 0x001A8874, 0x001A8890, 0x001A889C, 0x001A88A8, 0x001A88B4});
  PutJumpTable(0x00434B10, {0x001A88F4, 0x001A8914, 0x001A8934, 0x001A894C, 0x001A8968, 0x001A8988});
  for (u32 ty = 0; ty < 7; ++ty) Put32(0x00434C00 + 4 * ty, 0x001A9090 + 12 * (ty < 2 ? 0 : ty < 4 ? 1 : 2));
  PutTaskRoutines();
  PutWords(kScript, Assemble(script));
  Call(game::kScriptReset, {kScript});
  std::ostringstream got;
  got << "starts";
  std::stringstream list(starts);
  std::string pair;
  while (std::getline(list, pair, ',')) {
    const size_t colon = pair.find(':');
    const u32 id = static_cast<u32>(std::stoul(pair.substr(0, colon), nullptr, 0));
    const u32 arg = static_cast<u32>(std::stoul(pair.substr(colon + 1), nullptr, 0));
    got << " " << Call(game::kScriptStart, {id, Arg32(arg)}, Returns::kWord).Word();
  }
  got << "\n";
  for (u32 f = 0; f < frames.size(); ++f) {
    Call(frames[f] == 'm' ? kMarkedRun : game::kScriptFrame, {}, Returns::kWordPair);
    got << Describe(f) << "f" << f << " g";
    for (u32 i = 0; i < 4; ++i) got << " " << Get32(game::kScriptGlobals + 4 * i);
    got << "\n";
  }
  got << "flags " << int(Get8(game::kScriptErrorFlags)) << " " << int(Get8(game::kScriptErrorFlags + 1)) << "\n";
  std::ostringstream cmd;
  cmd << "python3 " << ZO2ZORI_SOURCE_DIR << "/tests/lifted/lifted_008/script_model.py '" << script << "' '" << starts
      << "' '" << frames << "'";
  int status = -1;
  const std::string want = CommandOutput(cmd.str(), &status);
  ASSERT_EQ(status, 0) << want;
  EXPECT_EQ(got.str(), want);
}

struct ScriptCase {
  const char* script;
  const char* starts;
  const char* frames;
};

class ScriptThreads : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptThreads, RunAsTheModelRunsThem) {
  CompareWithModel(GetParam().script, GetParam().starts, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptThreads,
    ::testing::Values(
        // waits of n frames, a parallel group, a jump over a word, a run-and-wait.
        ScriptCase{"label 1; wait 2; par; now; wait 3; endpar; jump 1; nop; run 2 0; end; label 2; wait 2; end", "1:7",
                   "nnnnnnnnnn"},
        // two nops and a task in one call; the end leaves its pc on the end statement.
        ScriptCase{"nop; label 3; nop; nop; wait 1; end", "3:0", "nnnn"},
        // a backward jump (0xFFFE) loops a wait; a second script starts beside it.
        ScriptCase{"label 5; wait 1; jump 0xFFFB; label 6; wait 3; end", "5:0,6:1,5:0", "nnnnnn"},
        // parallel off inside a group: the next task statement ends the call.
        ScriptCase{"label 1; par; now; wait 1; paroff; wait 2; now; end", "1:0", "nnnnn"},
        // the marked wait advances only in the second run and keeps its thread waiting.
        ScriptCase{"label 1; mwait 2; wait 1; end", "1:0", "nnmnnmnn"},
        // run without waiting; the stop task frees every slot and every block.
        ScriptCase{"label 1; run 2 1; forever; label 2; wait 2; stop; end", "1:0", "nnnnn"},
        // thirteen tasks in a group: the thirteenth takes block 0 and sets the flag.
        ScriptCase{"label 1; par; forever; forever; forever; forever; forever; forever; forever; forever; forever; "
                   "forever; forever; forever; wait 2; endpar; end",
                   "1:0", "nnn"},
        // a counting loop: a calculation and a condition over a global, a wait each pass.
        ScriptCase{"label 1; set 4 0; add 4 1; wait 1; cond 0 1 4 3 3; jump 0xFFEC; set 8 -2; end", "1:0", "nnnnnnn"},
        // any-of and all-of conditions, false skips over a task.
        ScriptCase{"label 2; set 0 5; set 12 -1; cond 0 1 0 0 4 12 2 0; now; cond 7 1 0 5 5 12 5 0; now; cond 7 3 0 0 "
                   "5 12 2 0; wait 2; forever",
                   "2:0", "nnnn"},
        // sixteen scripts run; a seventeenth start gives 0 and sets the flag; starting a running id gives -1.
        ScriptCase{"label 1; label 2; label 3; label 4; label 5; label 6; label 7; label 8; label 9; label 10; label "
                   "11; "
                   "label 12; label 13; label 14; label 15; label 16; label 17; forever",
                   "1:0,2:0,3:0,4:0,5:0,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:0,14:0,15:0,16:0,17:0,4:0", "n"}));

// ---- reset and start ----

TEST(ScriptReset, ClearsTheAreasAndPointsEverySlotAtTheData) {
  GuestTable table;
  AddRows(table);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kZeroWords);
  Put32(game::kObjectTableWord, 0x11111110);
  Put32(0x00440734, 0x22222220);
  Put32(game::kBodyTableWord, 0x33333330);
  Put32(0x0044073C, 0x44444440);
  Poison(game::kScriptThreads, 16 * kThreadSize);
  Poison(game::kTaskCount, 12);
  Poison(game::kPointerTable, 20);
  MemorySnapshot snap({{game::kScriptThreads, 16 * kThreadSize}, {game::kTaskCount, 16}, {game::kPointerTable, 20}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kScript});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kScriptReset);
  EXPECT_EQ(Get32(game::kScriptDataBase), kScript);
  EXPECT_EQ(Get32(game::kTaskCount), 0u);
  EXPECT_EQ(Get32(game::kSphereCount), 0u);
  EXPECT_EQ(Get32(game::kBandCount), 0u);
  EXPECT_EQ(Get32(game::kPointerTable), 0xCDCDCDCDu);  // entry 0 is not written
  EXPECT_EQ(Get32(game::kPointerTable + 4), 0x11111110u);
  EXPECT_EQ(Get32(game::kPointerTable + 8), 0x22222220u);
  EXPECT_EQ(Get32(game::kPointerTable + 12), 0x33333330u);
  EXPECT_EQ(Get32(game::kPointerTable + 16), 0x44444440u);
  std::vector<std::pair<u32, u32>> allowed;
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(Get16(Slot(i)), 0u);
    EXPECT_EQ(Get32(Slot(i) + 4), kScript);
    for (u32 o = 0; o < 192; o += 4) EXPECT_EQ(Get32(Slot(i) + 12 + o), 0u);
  }
  EXPECT_EQ(snap.ChangesOutside({{Slot(0), 2},
                                 {Slot(0) + 4, 4},
                                 {Slot(0) + 12, 192},
                                 {Slot(1), 2},
                                 {Slot(1) + 4, 4},
                                 {Slot(1) + 12, 192},
                                 {Slot(2), 2},
                                 {Slot(2) + 4, 4},
                                 {Slot(2) + 12, 192},
                                 {Slot(3), 2},
                                 {Slot(3) + 4, 4},
                                 {Slot(3) + 12, 192},
                                 {Slot(4), 2},
                                 {Slot(4) + 4, 4},
                                 {Slot(4) + 12, 192},
                                 {Slot(5), 2},
                                 {Slot(5) + 4, 4},
                                 {Slot(5) + 12, 192},
                                 {Slot(6), 2},
                                 {Slot(6) + 4, 4},
                                 {Slot(6) + 12, 192},
                                 {Slot(7), 2},
                                 {Slot(7) + 4, 4},
                                 {Slot(7) + 12, 192},
                                 {Slot(8), 2},
                                 {Slot(8) + 4, 4},
                                 {Slot(8) + 12, 192},
                                 {Slot(9), 2},
                                 {Slot(9) + 4, 4},
                                 {Slot(9) + 12, 192},
                                 {Slot(10), 2},
                                 {Slot(10) + 4, 4},
                                 {Slot(10) + 12, 192},
                                 {Slot(11), 2},
                                 {Slot(11) + 4, 4},
                                 {Slot(11) + 12, 192},
                                 {Slot(12), 2},
                                 {Slot(12) + 4, 4},
                                 {Slot(12) + 12, 192},
                                 {Slot(13), 2},
                                 {Slot(13) + 4, 4},
                                 {Slot(13) + 12, 192},
                                 {Slot(14), 2},
                                 {Slot(14) + 4, 4},
                                 {Slot(14) + 12, 192},
                                 {Slot(15), 2},
                                 {Slot(15) + 4, 4},
                                 {Slot(15) + 12, 192},
                                 {game::kTaskCount, 4},
                                 {game::kPointerTable + 4, 16},
                                 {game::kSphereCount, 12}}),
            "");
  // The three clears: globals, the sphere list, then the band list as the tail call.
  ASSERT_EQ(stand_ins.Calls(game::kZeroWords).size(), 3u);
  const u32 want[3][3] = {{0x01D00060, 128, 0x001A7FDC},
                          {0x01D09B20, 512, 0x001A8044},
                          {0x01D0A320, 64, kReturnSentinel}};
  for (int i = 0; i < 3; ++i) {
    const RecordedCall& call = stand_ins.Calls(game::kZeroWords)[i];
    EXPECT_EQ(call.Arg(0), want[i][0]);
    EXPECT_EQ(call.Arg(1), want[i][1]);
    EXPECT_EQ(call.Ra(), want[i][2]);
  }
  // 16 slot passes, each with the fill's 48 words.
  EXPECT_EQ(heads.Count(0x001A7FF8), 16u);
  EXPECT_EQ(heads.Count(0x001A7F28), 16u * 48u);
}

TEST(ScriptStart, WordFillOfNoWordsWritesNothing) {
  GuestTable table;
  AddRows(table);
  table.Register();
  Poison(0x01C00000, 16);
  MemorySnapshot snap({{0x01C00000, 16}});
  EXPECT_EQ(Call(game::kWordFill, {0x01C00000, 0, 7}, Returns::kWord).Word(), -1);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(Call(game::kWordFill, {0x01C00004, 2, Arg32(0x89ABCDEF)}, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(0x01C00004), 0x89ABCDEFu);
  EXPECT_EQ(Get32(0x01C00008), 0x89ABCDEFu);
  EXPECT_EQ(Get32(0x01C0000C), 0xCDCDCDCDu);
}

TEST(ScriptStart, RunningIdLowestFreeSlotAndLocalsKept) {
  GuestTable table;
  AddRows(table);
  table.Register();
  PutStatementTables();
  // A condition-sized statement with operand 0x0300 (68 bytes), then the label of script 5.
  PutWords(kScript, {407u << 16 | 0x0300});
  PutWords(kScript + 68, {400u << 16 | 5});
  Put32(game::kScriptDataBase, kScript);
  Put16(Slot(0), 9);
  Put16(Slot(2), 11);
  Put32(Slot(1) + 2316, 0x5A5A5A5A);  // the slot's previous locals
  for (u32 k = 0; k < 12; ++k) Put32(BlockOf(Slot(1), k), 0x77);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {5, Arg32(0xDEADBEEF)});
  EXPECT_EQ(CallGuest(ctx, game::kScriptStart, Returns::kWord).Word(), 2);
  EXPECT_EQ(Get16(Slot(1)), 5u);
  EXPECT_EQ(Get32(Slot(1) + 4), kScript + 68);
  EXPECT_EQ(Get32(Slot(1) + 8), 0xDEADBEEFu);
  EXPECT_EQ(Get32(Slot(1) + 2316), 0x5A5A5A5Au);
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(Get32(BlockOf(Slot(1), k)), 0u);
  // Script 11 runs: -1 and nothing changes.
  MemorySnapshot snap({{game::kScriptThreads, 16 * kThreadSize}});
  EXPECT_EQ(Call(game::kScriptStart, {11, 0}, Returns::kWord).Word(), -1);
  EXPECT_EQ(snap.Describe(), "");
  // Id 0 matches the first free slot.
  EXPECT_EQ(Call(game::kScriptStart, {0, 0}, Returns::kWord).Word(), -1);
  EXPECT_EQ(Call(game::kSlotInUse, {1}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kSlotInUse, {3}, Returns::kWord).Word(), 0);
}

// The stepper's sizes by the rule of the entry its opcode's table word names.
TEST(StatementStepper, SizesByTheTablesEntry) {
  GuestTable table;
  AddRows(table);
  table.Register();
  PutStatementTables();
  struct Case {
    u32 opcode, operand, size;
  };
  // clang-format off
  const Case cases[] = {
      {400, 7, 4},                   // one word
      {407, 0x0300, 8 + 3 * 20},     // condition size
      {407, 0x00FF, 8},              // operand >> 8 = 0
      {409, 5, 8 + 4 * 5},           // overlay size
      {408, 6, 4 + 4 * 6},           // words
      {410, 3, 4 + 8 * 3},           // task form through the table
      {12, 16, 4 + 8 * 16},          // outside 400..413
      {399, 2, 4 + 16},              // below the range
      {414, 1, 12},                  // above the range
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.opcode);
    Put32(kScript, k.opcode << 16 | k.operand);
    EXPECT_EQ(static_cast<u32>(Call(game::kStepper, {kScript}, Returns::kWord).Word()), kScript + k.size);
  }
}

TEST(StatementStepper, EntriesOfTheTableInsideAndOutside) {
  GuestTable table;
  AddRows(table);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(0x001A829C, StandIns::Returns(0x1234));
  PutStatementTables();
  Put32(kScript, 400u << 16 | 3);
  // Entering at a delay slot runs it alone and goes on with the next instruction: 0x1a8274's
  // v0 + 4 is then replaced by 0x1a8278's operand x 4.
  Put32(0x00434A50, 0x001A8274);
  EXPECT_EQ(static_cast<u32>(Call(game::kStepper, {kScript}, Returns::kWord).Word()), kScript + 4 + 4 * 3);
  // A word that is no instruction address (not a multiple of 4 from the start) leaves the routine.
  Put32(0x00434A50, 0x001A8266);
  stand_ins.Add(0x001A8266);
  Call(game::kStepper, {kScript});
  ASSERT_TRUE(CallsAre(stand_ins, {0x001A8266}));
  // 0x1a8298: v0 = a1, then the code after the routine.
  Put32(0x00434A50, 0x001A8298);
  Call(game::kStepper, {kScript});
  ASSERT_TRUE(CallsAre(stand_ins, {0x001A8266, 0x001A829C}));
  EXPECT_EQ(stand_ins.Calls(0x001A829C)[0].gpr[lifted::kV0], kScript + 4);
}

TEST(StatementStepper, BudgetSweep) {
  GuestTable table;
  AddRows(table);
  table.Register();
  for (u32 entry : {kSizeCondition, kSizeWords, kSizeOverlay, kSizeTask, kSizeWord}) {
    SCOPED_TRACE(entry);
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          PutJumpTable(0x00434A50, {entry});
          Put32(kScript, 400u << 16 | 0x0203);
          SetArgs(ctx, {kScript});
          const GuestResult r = CallGuest(ctx, game::kStepper, Returns::kWord);
          return std::to_string(r.v0);
        },
        game::kStepper, game::kStepper + 116);
    EXPECT_EQ(units.front(), game::kStepper);
  }
}

// ---- the execute loop's entries ----

TEST(ExecuteLoop, JumpsConditionAndOverlay) {
  GuestTable table;
  AddRows(table);
  table.Register();
  PutStatementTables();
  const u32 thread = Slot(3);
  struct Case {
    const char* what;
    std::vector<u32> words;
    u32 pc_before, pc_after;  // offsets from the script
    i32 started;
    u32 id_after;
  };
  // 406 jump: 0xFFFE continues one word before the jump statement; 0 with the next word.
  const Case cases[] = {
      {"jump back", {401u << 16, 406u << 16 | 0xFFFE}, 4, 0, 0, 0},
      {"jump 0", {406u << 16, 401u << 16}, 0, 4, 0, 0},
      {"skips then task", {405u << 16, 405u << 16, 12u << 16, 401u << 16}, 0, 12, 1, 8},
      {"end", {401u << 16}, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(game::kTaskStart, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] + 4; });
    PutWords(kScript, k.words);
    Put16(thread, 8);
    Put32(thread + 4, kScript + k.pc_before);
    EXPECT_EQ(Call(game::kExecute, {thread}, Returns::kWord).Word(), k.started);
    EXPECT_EQ(Get32(thread + 4), kScript + k.pc_after);
    EXPECT_EQ(Get16(thread), k.id_after);
  }
}

TEST(ExecuteLoop, ConditionSkipWordAndCalls) {
  GuestTable table;
  AddRows(table);
  table.Register();
  PutStatementTables();
  const u32 thread = Slot(0);
  for (i32 skip : {0, 3, -3}) {
    SCOPED_TRACE(skip);
    StandIns stand_ins;
    // The condition sets the pc past its 8-byte block and returns the skip word.
    stand_ins.Add(game::kCondition, [skip](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, static_cast<u32>(c.gpr[lifted::kA1]) + 8);
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(skip));
    });
    stand_ins.Add(game::kTaskStart, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] + 4; });
    PutWords(kScript, {405u << 16, 405u << 16, 405u << 16, 12u << 16, 407u << 16, 0, 12u << 16, 405u << 16, 405u << 16,
                       12u << 16, 401u << 16});
    Put32(thread + 4, kScript + 16);
    EXPECT_EQ(Call(game::kExecute, {thread}, Returns::kWord).Word(), 1);
    const u32 task_at = kScript + 24 + static_cast<u32>(4 * skip);
    ASSERT_EQ(stand_ins.Calls(game::kTaskStart).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kTaskStart)[0].Arg(1), task_at);
    EXPECT_EQ(Get32(thread + 4), task_at + 4);
    EXPECT_EQ(stand_ins.Calls(game::kCondition)[0].Ra(), 0x001A8680u);
    EXPECT_EQ(stand_ins.Calls(game::kCondition)[0].Arg(0), thread);
    EXPECT_EQ(stand_ins.Calls(game::kTaskStart)[0].Ra(), 0x001A86FCu);
  }
}

TEST(ExecuteLoop, OverlayWithAllBlocksBusyTakesBlockZero) {
  GuestTable table;
  AddRows(table);
  table.Register();
  PutStatementTables();
  StandIns stand_ins;
  stand_ins.Add(game::kOverlayStatement, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 12; });
  const u32 thread = Slot(1);
  for (u32 k = 0; k < 12; ++k) Put32(BlockOf(thread, k), 30 + k);
  PutWords(kScript, {409u << 16 | 1, 0, 0, 401u << 16});
  Put32(thread + 4, kScript);
  EXPECT_EQ(Call(game::kExecute, {thread}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(BlockOf(thread, 0)), 4u);
  EXPECT_EQ(Get32(BlockOf(thread, 1)), 31u);
  EXPECT_EQ(Get8(game::kScriptErrorFlags + 1), 1u);
  EXPECT_EQ(Get32(thread + 4), kScript + 12);
  EXPECT_EQ(stand_ins.Calls(game::kOverlayStatement)[0].Ra(), 0x001A86C8u);
}

TEST(ExecuteLoop, BudgetSweep) {
  GuestTable table;
  AddRows(table);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kTaskStart, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] + 4; });
  const auto units = BudgetSweep(
      [&](Context& ctx) {
        PutStatementTables();
        const u32 thread = Slot(2);
        PutWords(kScript, {402u << 16, 405u << 16, 406u << 16 | 1, 0, 12u << 16, 12u << 16, 404u << 16, 403u << 16});
        Put32(thread + 4, kScript);
        SetArgs(ctx, {thread});
        const size_t before = stand_ins.Calls(game::kTaskStart).size();
        const GuestResult r = CallGuest(ctx, game::kExecute, Returns::kWord);
        return std::to_string(r.v0) + " " + std::to_string(Get32(thread + 4)) + " " +
               std::to_string(stand_ins.Calls(game::kTaskStart).size() - before);
      },
      game::kExecute, game::kExecute + 336);
  EXPECT_GT(units.size(), 40u);
}

// ---- the per-frame runs ----

TEST(ScriptRuns, TaskRoutinesCalledWithTheirBlocksAndReturnAddresses) {
  GuestTable table;
  AddRows(table);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(0x00300000);
  stand_ins.Add(0x00300100);
  Put32(game::kHandlers + 4 * 7, 0x00300000);
  Put32(game::kHandlers + 4 * 150, 0x00300100);
  Put32(game::kHandlers + 4 * 0x8007, 0x00300000);
  const u32 thread = Slot(4);
  Put16(thread, 3);
  Put32(BlockOf(thread, 1), 7);
  Put32(BlockOf(thread, 5), 150);
  Put32(BlockOf(thread, 9), 0x8007);
  const GuestResult r = Call(game::kScriptFrame, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 16u);
  EXPECT_EQ(Get32(game::kCurrentScriptThread), thread);
  ASSERT_TRUE(CallsAre(stand_ins, {0x00300000, 0x00300100}));
  const RecordedCall& first = stand_ins.Calls(0x00300000)[0];
  EXPECT_EQ(first.Arg(0), BlockOf(thread, 1));
  EXPECT_EQ(first.Ra(), 0x001A8490u);
  EXPECT_EQ(first.gpr[lifted::kV0], game::kHandlers + 28);
  EXPECT_EQ(first.gpr[lifted::kV1], 0x00300000u);
  EXPECT_EQ(stand_ins.Calls(0x00300100)[0].Ra(), 0x001A8478u);
  // The second run calls only the marked task, and counts all three blocks.
  const GuestResult m = Call(kMarkedRun, {}, Returns::kWordPair);
  EXPECT_EQ(m.v0, 3u);
  ASSERT_EQ(stand_ins.Calls(0x00300000).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(0x00300000)[1].Arg(0), BlockOf(thread, 9));
  EXPECT_EQ(stand_ins.Calls(0x00300000)[1].Ra(), 0x001A8584u);
  // No busy slot: only the count changes.
  Put16(thread, 0);
  Put32(game::kTaskCount, 99);
  MemorySnapshot snap(
      {{game::kScriptThreads, 16 * kThreadSize}, {game::kCurrentScriptThread, 4}, {game::kTaskCount, 4}});
  EXPECT_EQ(Call(game::kScriptFrame, {}, Returns::kWordPair).v0, 0u);
  EXPECT_EQ(snap.ChangesOutside({{game::kTaskCount, 4}}), "");
  EXPECT_EQ(Get32(game::kTaskCount), 0u);
}

TEST(ScriptRuns, FreeBlockSearch) {
  GuestTable table;
  AddRows(table);
  table.Register();
  const u32 thread = Slot(0);
  for (u32 k = 0; k < 5; ++k) Put32(BlockOf(thread, k), 1);
  EXPECT_EQ(Call(game::kFreeBlock, {thread}, Returns::kWord).Word(), 5);
  EXPECT_EQ(Get8(game::kScriptErrorFlags + 1), 0u);
  for (u32 k = 0; k < 12; ++k) Put32(BlockOf(thread, k), 1);
  EXPECT_EQ(Call(game::kFreeBlock, {thread}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get8(game::kScriptErrorFlags + 1), 1u);
}

}  // namespace

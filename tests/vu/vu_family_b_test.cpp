// The family-B VU1 programs 5, 10, 14, 22, 24, 25, 26 and 30 as translated blocks (generated/vu/)
// against the interpreter, and their rebuilt words against a model of what the game's programs
// compute: the registry's rows by
// value, the signatures against the image, the blocks' costs, successors and exits as tables, a
// model of what the set-up, the prologue and a batch compute against the interpreter running the
// rebuilt words, random runs on what earlier runs leave (old registers with infinities, NaN and
// denormals, work of a prelude in flight, budget stops and resumption), a stop at every pair, every
// block form called directly, the Safe entry of a resumed loop, a chain of batches through program
// 10, program 26 against program 30 behind its zero pairs, the rows a run finds by its entry and
// its code, and proof that the blocks ran in every form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_10.h"
#include "generated/vu/vu_blocks_14.h"
#include "generated/vu/vu_blocks_22.h"
#include "generated/vu/vu_blocks_24.h"
#include "generated/vu/vu_blocks_25.h"
#include "generated/vu/vu_blocks_26.h"
#include "generated/vu/vu_blocks_30.h"
#include "generated/vu/vu_blocks_5.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/family_b_kit.h"
#include "tests/vu/family_b_model.h"
#include "tests/vu/block_sources.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_b;
using testing::vu::Capture;
using testing::vu::Lines;
using testing::vu::ReadBlockCalls;
using testing::vu::ReadSource;
using testing::vu::ContinueBothWays;
using testing::vu::Differences;
using testing::vu::Equivalence;
using testing::vu::RunBothWays;
using testing::vu::RunResult;
using testing::vu::SameResultsDifferences;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x1000000;

// One form of one block: its function, the block's start, whether it is an entry copy and a
// Fast form.
struct Form {
  const char* name;
  VuBlock block;
  u32 start;
  bool entry_copy, fast;
};

#define VU_LOOP_FORMS(N)                                                                     \
  {"31D8", vu_generated::Vu1Program##N##Block31D8, 0x31D8, false, false},                    \
      {"31D8Fast", vu_generated::Vu1Program##N##Block31D8Fast, 0x31D8, false, true},         \
      {"31D8Safe", vu_generated::Vu1Program##N##Block31D8Safe, 0x31D8, false, false},        \
      {"31D8FastSafe", vu_generated::Vu1Program##N##Block31D8FastSafe, 0x31D8, false, true}, \
      {"31D8E0", vu_generated::Vu1Program##N##Block31D8E0, 0x31D8, true, false},             \
      {"31D8FastE0", vu_generated::Vu1Program##N##Block31D8FastE0, 0x31D8, true, true},      \
      {"3428", vu_generated::Vu1Program##N##Block3428, 0x3428, false, false},                \
      {"3428Fast", vu_generated::Vu1Program##N##Block3428Fast, 0x3428, false, true},         \
      {"3428E0", vu_generated::Vu1Program##N##Block3428E0, 0x3428, true, false},             \
      {"3428FastE0", vu_generated::Vu1Program##N##Block3428FastE0, 0x3428, true, true}

#define VU_FORMS(N, H)                                                                                         \
  {                                                                                                            \
    {#H, vu_generated::Vu1Program##N##Block##H, 0x##H, false, false},                                          \
        {#H "Fast", vu_generated::Vu1Program##N##Block##H##Fast, 0x##H, false, true}, VU_LOOP_FORMS(N),        \
  }

// A program as its rows, its tables and the tests need it.
struct Program {
  int number;
  std::vector<u32> rows, entries;  // program 10: two
  const u32* code;
  std::vector<u32> starts;
  std::vector<u8> knows;
  std::vector<u64> costs;  // per start
  u32 head;                // the entry block's start
  u32 words;               // of the signature's one segment
  std::vector<Form> forms;
  u64 before_loop;         // pairs from the (first) entry to 0x31D8
  bool set_up;             // the program's code holds the set-up
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> kAll = [] {
    std::vector<Program> p;
    const auto longer = [&](int n, u32 row, u32 entry, const u32* code, u32 words, std::vector<Form> forms) {
      const u64 cost = (0x31D8 - entry) / 8;
      p.push_back({n, {row}, {entry}, code, {entry, 0x31D8, 0x3428}, {0, 1, 0}, {cost, 74, 2}, entry, words,
                   std::move(forms), cost, true});
    };
    longer(5, 5, 0x28C8, vu_generated::kVu1Program5Code, 732, VU_FORMS(5, 28C8));
    longer(14, 15, 0x2830, vu_generated::kVu1Program14Code, 770, VU_FORMS(14, 2830));
    longer(22, 23, 0x2AA8, vu_generated::kVu1Program22Code, 612, VU_FORMS(22, 2AA8));
    longer(24, 25, 0x2A10, vu_generated::kVu1Program24Code, 650, VU_FORMS(24, 2A10));
    longer(25, 26, 0x2A90, vu_generated::kVu1Program25Code, 618, VU_FORMS(25, 2A90));
    longer(26, 27, 0x2910, vu_generated::kVu1Program26Code, 714, VU_FORMS(26, 2910));
    longer(30, 31, 0x3000, vu_generated::kVu1Program30Code, 270, VU_FORMS(30, 3000));
    p.push_back({10, {10, 11}, {0x3430, 0x3438}, vu_generated::kVu1Program10Code,
                 {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438}, {0, 1, 0, 0, 0}, {29, 74, 1, 1, 2}, 0x30F0, 214,
                 VU_FORMS(10, 30F0), 3 + 29, false});
    for (const Form f : std::initializer_list<Form>{
             // clang-format off
             {"3430", vu_generated::Vu1Program10Block3430, 0x3430, false, false},
             {"3430Fast", vu_generated::Vu1Program10Block3430Fast, 0x3430, false, true},
             {"3438", vu_generated::Vu1Program10Block3438, 0x3438, false, false},
             {"3438Fast", vu_generated::Vu1Program10Block3438Fast, 0x3438, false, true}}) {
             // clang-format on
      p.back().forms.push_back(f);
    }
    return p;
  }();
  return kAll;
}

const Program& Find(int number) {
  return *std::find_if(Programs().begin(), Programs().end(), [&](const Program& p) { return p.number == number; });
}
const Form& FormOf(const Program& p, const std::string& name) {
  return *std::find_if(p.forms.begin(), p.forms.end(), [&](const Form& f) { return name == f.name; });
}
u64 CostAt(const Program& p, u32 start) {
  return p.costs.at(static_cast<size_t>(std::find(p.starts.begin(), p.starts.end(), start) - p.starts.begin()));
}

// Pairs of a whole run of n >= 3 vertices from the (first) entry: the prologue path, 19 a pass,
// the drain (55, or 47 when the batch's packet is skipped) and the end (2).
u64 RunPairs(const Program& p, u32 n, bool drawn) { return p.before_loop + 19 * (n - 2) + (drawn ? 55 : 47) + 2; }

// The program's code alone in micro memory (zeros elsewhere) and the batch; a program without the
// set-up finds the registers an earlier run's set-up left.
void Load(Vu& unit, const Program& p, const Batch& b) {
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  LoadCode(unit, p.code);
  Lay(unit, b);
}
void Prepared(Vu& unit, const Program& p, const Batch& b) {
  if (!p.set_up) SetUpRegisters(unit, b);
}

Batch Plain(u32 n, bool drawn, u32 seed = 7, u32 vi10 = 0) {
  Random r(seed);
  Options o;
  o.n = n;
  o.fail_percent = drawn ? 0 : 100;
  o.vi10 = vi10;
  return RandomBatch(r, o);
}

// The row a run that resumes at pc in the program's code (zeros elsewhere) takes: the first
// registered row with a block at pc whose signature that code holds.
const VuCompiled* FirstRowAt(const std::vector<u8>& micro, u32 pc) {
  for (const VuCompiled& row : vu_generated::kPrograms) {
    if (row.code == nullptr ||
        std::find(row.starts, row.starts + row.block_count, pc) == row.starts + row.block_count) {
      continue;
    }
    bool holds = true;
    const u32* t = row.code + 1;
    for (u32 i = 0; i < row.code[0]; ++i)
      holds = holds && std::memcmp(micro.data() + t[0], t + 2, 4 * t[1]) == 0, t += 2 + t[1];
    if (holds) return &row;
  }
  return nullptr;
}
const VuCompiled* FirstRowAt(const Program& p, u32 pc) {
  std::vector<u8> micro(0x4000, 0);
  const u32* s = p.code + 1;
  std::memcpy(micro.data() + s[0], s + 2, 4 * s[1]);
  return FirstRowAt(micro, pc);
}

class FamilyB : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  void TearDown() override {
    vu.fast = 0;
    vu.jit_on = 1;
    vu.translated_on = 1;
    vu.packet_sink = nullptr;
  }
};

// ---- the registry ----

// The rows of the family against the registry's table: unit, entry, signature segment, block
// starts, knows flags, no null field; rows 10 and 11 the same seven tables; the Safe tables the
// plain ones but at the loop; each row's tables naming its own program's functions.
TEST_F(FamilyB, TheRegistryRowsAreTheTablesRows) {
  const struct {
    u32 row, entry;
    std::pair<u32, u32> segment;
    std::vector<u32> starts;
    std::vector<u8> knows;
  } kRows[] = {
      {5, 0x28C8, {0x28C8, 732}, {0x28C8, 0x31D8, 0x3428}, {0, 1, 0}},
      {10, 0x3430, {0x30F0, 214}, {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438}, {0, 1, 0, 0, 0}},
      {11, 0x3438, {0x30F0, 214}, {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438}, {0, 1, 0, 0, 0}},
      {15, 0x2830, {0x2830, 770}, {0x2830, 0x31D8, 0x3428}, {0, 1, 0}},
      {23, 0x2AA8, {0x2AA8, 612}, {0x2AA8, 0x31D8, 0x3428}, {0, 1, 0}},
      {25, 0x2A10, {0x2A10, 650}, {0x2A10, 0x31D8, 0x3428}, {0, 1, 0}},
      {26, 0x2A90, {0x2A90, 618}, {0x2A90, 0x31D8, 0x3428}, {0, 1, 0}},
      {27, 0x2910, {0x2910, 714}, {0x2910, 0x31D8, 0x3428}, {0, 1, 0}},
      {31, 0x3000, {0x3000, 270}, {0x3000, 0x31D8, 0x3428}, {0, 1, 0}},
  };
  ASSERT_EQ(vu_generated::kPrograms.size(), 38u);
  for (const auto& e : kRows) {
    const VuCompiled& row = vu_generated::kPrograms[e.row];
    const std::string at = "row " + std::to_string(e.row);
    EXPECT_EQ(row.vu, 1u) << at;
    EXPECT_EQ(row.entry, e.entry) << at;
    ASSERT_NE(row.code, nullptr) << at;
    ASSERT_EQ(row.code[0], 1u) << at;
    EXPECT_EQ(std::make_pair(row.code[1], row.code[2]), e.segment) << at;
    ASSERT_EQ(row.block_count, e.starts.size()) << at;
    EXPECT_EQ(std::vector<u32>(row.starts, row.starts + row.block_count), e.starts) << at;
    ASSERT_NE(row.knows, nullptr) << at;
    EXPECT_EQ(std::vector<u8>(row.knows, row.knows + row.block_count), e.knows) << at;
    for (const VuBlock* table : {row.blocks, row.fast_blocks, row.safe_blocks, row.fast_safe_blocks}) {
      ASSERT_NE(table, nullptr) << at;
      for (u64 i = 0; i < row.block_count; ++i) EXPECT_NE(table[i], nullptr) << at;
    }
    for (u64 i = 0; i < row.block_count; ++i) {
      if (row.knows[i] != 0) continue;
      EXPECT_EQ(row.safe_blocks[i], row.blocks[i]) << at << " block " << i;
      EXPECT_EQ(row.fast_safe_blocks[i], row.fast_blocks[i]) << at << " block " << i;
    }
  }
  const VuCompiled &ten = vu_generated::kPrograms[10], &eleven = vu_generated::kPrograms[11];
  EXPECT_TRUE(ten.code == eleven.code && ten.starts == eleven.starts && ten.blocks == eleven.blocks &&
              ten.fast_blocks == eleven.fast_blocks && ten.knows == eleven.knows &&
              ten.safe_blocks == eleven.safe_blocks && ten.fast_safe_blocks == eleven.fast_safe_blocks);
  for (const Program& p : Programs()) {
    for (const u32 r : p.rows) {
      const VuCompiled& row = vu_generated::kPrograms[r];
      EXPECT_EQ(row.code, p.code) << p.number;
      for (u64 i = 0; i < row.block_count; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%04X", row.starts[i]);
        const std::string n = name, safe = row.knows[i] != 0 ? "Safe" : "";
        EXPECT_EQ(row.blocks[i], FormOf(p, n).block) << p.number << " " << n;
        EXPECT_EQ(row.fast_blocks[i], FormOf(p, n + "Fast").block) << p.number << " " << n;
        EXPECT_EQ(row.safe_blocks[i], FormOf(p, n + safe).block) << p.number << " " << n;
        EXPECT_EQ(row.fast_safe_blocks[i], FormOf(p, n + (safe.empty() ? "Fast" : "FastSafe")).block)
            << p.number << " " << n;
      }
    }
  }
}

// Each signature is the image's words from 0x3000 behind zeros from its entry (program 10: the
// image from 0x30F0 with its branch pair), no zero word after the zeros.
TEST_F(FamilyB, EachSignatureHoldsTheImagesWordsBehindItsZeros) {
  std::map<u32, std::pair<u32, u32>> image;
  std::istringstream lines(ReadSource("tools/vu_translator/family_b.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string a, l, u;
    f >> a >> l >> u;
    image[static_cast<u32>(std::stoul(a, nullptr, 16))] = {static_cast<u32>(std::stoul(l, nullptr, 16)),
                                                           static_cast<u32>(std::stoul(u, nullptr, 16))};
  }
  ASSERT_EQ(image.size(), 137u);
  for (const Program& p : Programs()) {
    ASSERT_EQ(p.code[0], 1u);
    const u32 from = p.code[1], words = p.code[2];
    EXPECT_EQ(words, p.words) << p.number;
    EXPECT_EQ(from, p.set_up ? p.entries[0] : 0x30F0u) << p.number;
    EXPECT_EQ(from + 4 * words, p.set_up ? 0x3438u : 0x3448u) << p.number;
    for (u32 w = 0; w < words; w += 2) {
      const u32 at = from + 4 * w;
      const std::pair<u32, u32> pair{p.code[3 + w], p.code[4 + w]};
      if (at < 0x3000) {
        EXPECT_EQ(pair, std::make_pair(0u, 0u)) << p.number << std::hex << " 0x" << at;
      } else {
        ASSERT_EQ(image.count(at), 1u) << p.number << std::hex << " 0x" << at;
        EXPECT_EQ(pair, image.at(at)) << p.number << std::hex << " 0x" << at;
      }
    }
  }
}

// ---- costs, successors and exits ----

// One pair short of its cost a block changes nothing, not even VI00; at its cost it runs.
TEST_F(FamilyB, EveryBlockRunsWithinItsCostAndNotOnePairShort) {
  for (const Program& p : Programs()) {
    const Batch b = Plain(6, true, 40 + p.number);
    for (const Form& f : p.forms) {
      const u64 cost = CostAt(p, f.start);
      for (const u64 shortfall : {1u, 0u}) {
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.fast = f.fast;
        VuRunState rs;
        const VuFloatMode mode;
        vu.translated_on = 0;
        rs.pc = p.entries[0];
        while (rs.pc != f.start && !rs.stop) vu.Interpret(rs, rs.cycles + 1);
        ASSERT_EQ(rs.pc, f.start) << p.number << " " << f.name;
        rs = VuRunState{};
        rs.pc = f.start;
        rs.cycles = 1000;
        vu.regs.vi[0] = 0x1234;
        RunResult before = Capture(vu, 0);
        before.rs = rs;
        f.block(vu, rs, rs.cycles + cost - shortfall);
        if (shortfall == 1) {
          RunResult after = Capture(vu, 0);
          after.rs = rs;
          EXPECT_EQ(Differences(before, after), std::vector<std::string>{}) << p.number << " " << f.name;
        } else {
          EXPECT_GT(rs.cycles, 1000u) << p.number << " " << f.name;
          EXPECT_LE(rs.cycles, 1000u + cost) << p.number << " " << f.name;
          EXPECT_EQ(vu.regs.vi[0], 0u) << p.number << " " << f.name;
        }
      }
    }
  }
}

// The functions each block form tail-calls, read from the generated code (a function that is the
// same code as an earlier program's calls that one, whose successors are then its own program's
// namesakes): the entry blocks continue in the loop's entry copy, the loop's table copies in its
// entry copy and the end's, the entry copies and the end blocks in nothing, program 10's 0x3430
// and 0x3438 in its prologue; a Fast form calls only Fast forms.
TEST_F(FamilyB, EachBlockContinuesInTheSuccessorsItsTableGives) {
  std::vector<int> numbers;
  for (const Program& p : Programs()) numbers.push_back(p.number);
  testing::vu::BlockCalls graph = ReadBlockCalls(numbers);
  const auto successors = [&](int n, const std::string& suffix) { return graph.Successors(n, suffix); };
  using S = std::set<std::string>;
  for (const Program& p : Programs()) {
    char head[8];
    std::snprintf(head, sizeof head, "%04X", p.head);
    EXPECT_EQ(successors(p.number, head), S{"31D8E0"}) << p.number;
    EXPECT_EQ(successors(p.number, std::string(head) + "Fast"), S{"31D8FastE0"}) << p.number;
    for (const char* plain : {"31D8", "31D8Safe"})
      EXPECT_EQ(successors(p.number, plain), (S{"31D8E0", "3428E0"})) << p.number;
    for (const char* fast : {"31D8Fast", "31D8FastSafe"}) {
      EXPECT_EQ(successors(p.number, fast), (S{"31D8FastE0", "3428FastE0"})) << p.number;
    }
    for (const char* none : {"31D8E0", "31D8FastE0", "3428", "3428Fast", "3428E0", "3428FastE0"}) {
      EXPECT_EQ(successors(p.number, none), S{}) << p.number << " " << none;
    }
  }
  EXPECT_EQ(successors(10, "3430"), S{"30F0"});
  EXPECT_EQ(successors(10, "3438"), S{"30F0"});
  EXPECT_EQ(successors(10, "3430Fast"), S{"30F0Fast"});
  EXPECT_EQ(successors(10, "3438Fast"), S{"30F0Fast"});
  // Programs 14, 22, 24, 25, 26 and 30 share program 5's loop and end; their entry blocks are their own.
  for (const int n : {14, 22, 24, 25, 26, 30}) {
    for (const char* shared : {"31D8", "31D8E0", "31D8Safe", "31D8Fast", "31D8FastE0", "31D8FastSafe", "3428",
                               "3428E0", "3428Fast", "3428FastE0"}) {
      EXPECT_EQ(graph.owner[std::to_string(n) + " " + shared], std::string("5 ") + shared) << n;
    }
  }
}

// The entry blocks' exits with nothing pending (the loop's entry copy refusing, so that the block's
// own exit is the result): pairs, clock and pc as their table gives them; with a quotient still in
// flight the DIV waits for it, the clock ends 17 past its due cycle and the pairs stay the cost;
// the early exits when the first pair is a delay slot, the zero pair's flag update queued by the
// plain form only, with a full ring dropped or queued behind the entries due.
TEST_F(FamilyB, TheEntryBlocksExitsAreTheTablesExits) {
  for (const Program& p : Programs()) {
    const u64 cost = CostAt(p, p.head), div = cost - 17;
    for (const bool fast : {false, true}) {
      const Form& f = FormOf(p, std::string(p.forms[0].name) + (fast ? "Fast" : ""));
      const Batch b = Plain(5, true, 3);
      // 0 whole, 1 end pending, 2 branch pending, 3 Q in flight, 4 end pending and eight ring entries
      // none of them due, 5 the same with the first three due
      for (const int how : {0, 1, 2, 3, 4, 5}) {
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.cycle = 500;
        vu.status = 0x0F3C;  // status bits the blocks keep
        if (how == 3) vu.q_pending = 1, vu.q_due = 500 + div + 12, vu.q_next = Bits(3.0f), vu.next_landing = vu.q_due;
        if (how >= 4) {
          vu.ring_head = 2, vu.ring_count = 8;
          for (u32 i = 0; i < 8; ++i) {
            const u64 due = how == 5 && i < 3 ? 498 + i : 600 + i;
            vu.flag_ring[(2 + i) & 7] = FlagUpdate{due, 0x30u + i, 0, 0, 1, 0};
          }
        }
        VuRunState rs;
        rs.pc = p.head;
        if (how == 1 || how >= 4) rs.end_pending = 1;
        if (how == 2) rs.branch_target = 0x0800;
        const VuFloatMode mode;
        f.block(vu, rs, cost);
        const std::string at = std::to_string(p.number) + " " + f.name + " how " + std::to_string(how);
        if (how == 1 || how == 2) {
          EXPECT_EQ(rs.pc, how == 1 ? p.head + 8 : 0x0800u) << at;
          EXPECT_EQ(rs.stop, how == 1 ? 1 : 0) << at;
          EXPECT_EQ(rs.enter_safe, how == 2 ? 1 : 0) << at;
          EXPECT_EQ(rs.branch_target, 0xFFFFFFFFu) << at;
          EXPECT_EQ(rs.cycles, 1u) << at;
          EXPECT_EQ(vu.cycle, 501u) << at;
          // The zero pair of the long entry blocks queues its update (MAC 0, Z and S cleared) in
          // the plain form, program 30's SUB VF19, VF00, VF00 its own (every field zero: MAC 0xF,
          // Z and the sticky ZS); the prologue's XTOP sets no flag.
          const bool sub = p.number == 30;
          EXPECT_EQ(vu.ring_count, p.set_up && !fast ? 1u : 0u) << at;
          if (vu.ring_count == 1) {
            EXPECT_EQ(vu.flag_ring[vu.ring_head].due, 504u) << at;
            EXPECT_EQ(vu.flag_ring[vu.ring_head].mac, sub ? 0xFu : 0u) << at;
            if (sub) {
              EXPECT_EQ(vu.flag_ring[vu.ring_head].status & 0x43u, 0x41u) << at;
            }
          }
          // What the first pair wrote is in flight: program 30's VF19 (the SUB) and VF01 (the LQ of
          // quadword 0) ready at t0 + 4, the zero pair's nothing.
          for (const int reg : {1, 19}) {
            for (int lane = 0; lane < 4; ++lane) {
              EXPECT_EQ(vu.ready[reg][lane], sub ? 504u : 0u) << at << " VF" << reg << " lane " << lane;
            }
          }
          if (sub) {
            EXPECT_EQ(std::memcmp(vu.regs.vf[1].u, vu.Quad(0), 16), 0) << at;
            EXPECT_EQ(std::vector<u32>(vu.regs.vf[19].u, vu.regs.vf[19].u + 4), std::vector<u32>(4, 0u)) << at;
          }
          continue;
        }
        if (how >= 4) {
          // The zero pair's update with a full ring: dropped when no entry is due, queued behind the
          // rest once the due ones have landed (the plain form; the Fast form lands nothing).
          EXPECT_EQ(rs.pc, p.head + 8) << at;
          if (!p.set_up) continue;
          const u32 left = fast ? 8 : how == 4 ? 8 : 6;
          EXPECT_EQ(vu.ring_count, left) << at;
          EXPECT_EQ(vu.ring_head, fast || how == 4 ? 2u : 5u) << at;
          if (!fast && how == 5) {
            EXPECT_EQ(vu.flag_ring[(vu.ring_head + 5) & 7].due, 504u) << at;
            EXPECT_EQ(vu.mac, 0x30u + 2) << at;  // the last landed entry's MAC
          } else {
            EXPECT_EQ(vu.flag_ring[(vu.ring_head + 7) & 7].due, 600u + 7) << at;
          }
          continue;
        }
        EXPECT_EQ(rs.pc, 0x31D8u) << at;
        EXPECT_EQ(rs.stop, 0) << at;
        EXPECT_EQ(rs.cycles, cost) << at;
        EXPECT_EQ(vu.cycle, how == 3 ? 500 + div + 12 + 17 : 500 + cost) << at;
        EXPECT_EQ(vu.q_pending, 0) << at;
        EXPECT_EQ(vu.ring_count, 0u) << at;
        EXPECT_EQ(vu.status & 0xF3Cu, 0xF3Cu & 0x0F3Cu) << at;
        EXPECT_EQ(vu.regs.vi[lifted::kVuI], p.set_up ? Bits(2048.0f) : 0u) << at;
        EXPECT_EQ(vu.regs.vi[14], p.set_up ? 21u : 0u) << at;
        EXPECT_EQ(vu.clip >> 12, 0u) << at;
      }
    }
  }
}

// The loop's entry copy at its known limits: three passes (VI11 = 3) in one call as far as the
// limit allows; one pass with the batch's packet kicked or skipped, the end run, refused, or
// (program 10) cut between the E bit and its delay slot; four passes without a stall; the early
// exits. Pairs, clock, pc and the end state as its table gives them.
TEST_F(FamilyB, TheLoopsEntryCopyChargesItsTablesPairs) {
  for (const Program& p : Programs()) {
    const bool ten = p.number == 10;
    for (const bool fast : {false, true}) {
      const Form& e0 = FormOf(p, fast ? "31D8FastE0" : "31D8E0");
      const auto at_loop = [&](const Batch& b) {
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.fast = fast;
        VuRunState rs;
        const VuFloatMode mode;
        vu.translated_on = 0;
        rs.pc = p.entries[0];
        while (rs.pc != 0x31D8) vu.Interpret(rs, rs.cycles + 1);
        rs.cycles = 0;
        vu.LandFlags(~u64{0});  // nothing in flight: the copy's known state
        return rs;
      };
      const auto run = [&](const Batch& b, u64 limit) {
        VuRunState rs = at_loop(b);
        const u64 c0 = vu.cycle;
        const VuFloatMode mode;
        e0.block(vu, rs, limit);
        return std::make_pair(rs, vu.cycle - c0);
      };
      const std::string at = std::to_string(p.number) + (fast ? " fast" : "");
      // VI11 = 3 (n = 5): the known limits.
      const Batch five = Plain(5, true, 11);
      EXPECT_EQ(run(five, 93).first.cycles, 38u) << at;
      EXPECT_EQ(run(five, 93).first.pc, 0x31D8u) << at;
      EXPECT_EQ(run(five, 92).first.cycles, 19u) << at;
      EXPECT_EQ(run(five, 73).first.cycles, 0u) << at;
      // One pass (n = 3), limit 74: all out (IBGEZ taken), the run ends; all in, it stops at 0x3428.
      // Limit 75: program 10 stops between the E bit and its delay slot. Limit 76: it ends.
      const Batch out = Plain(3, false, 12), in = Plain(3, true, 12);
      const auto [skipped, clock] = run(out, 74);
      EXPECT_TRUE(skipped.stop && skipped.end_pending && skipped.pc == 0x3438 && skipped.cycles == 68) << at;
      EXPECT_EQ(clock, 69u) << at;  // the drain's one stall
      const auto [stopped, c1] = run(in, 74);
      EXPECT_TRUE(stopped.pc == 0x3428 && !stopped.stop && !stopped.end_pending && stopped.cycles == 74) << at;
      EXPECT_EQ(c1, 75u) << at;
      const auto [cut, c2] = run(in, 75);
      if (ten) {
        EXPECT_TRUE(cut.pc == 0x3430 && cut.end_pending && !cut.stop && cut.cycles == 75) << at;
      } else {
        EXPECT_TRUE(cut.pc == 0x3428 && !cut.end_pending && !cut.stop && cut.cycles == 74) << at;
      }
      const auto [ended, c3] = run(in, 76);
      EXPECT_TRUE(ended.pc == 0x3438 && ended.stop && ended.end_pending && ended.cycles == 76) << at;
      EXPECT_EQ(c3, 77u) << at;
      // Four passes (n = 6), nothing in flight: no stall but the drain's.
      for (const bool drawn : {true, false}) {
        const auto [rs, clock] = run(Plain(6, drawn, 13), kBudget);
        EXPECT_EQ(rs.cycles, drawn ? 133u : 125u) << at;
        EXPECT_EQ(clock, drawn ? 134u : 126u) << at;
        EXPECT_EQ(vu.kicks, drawn ? 2u : 1u) << at;
      }
      // An end or a branch pending before the first pair: the SQ runs, and only it.
      for (const int how : {1, 2}) {
        VuRunState rs = at_loop(five);
        if (how == 1) rs.end_pending = 1, rs.branch_target = 0x0800;
        if (how == 2) rs.branch_target = 0x30F0;
        const u64 c0 = vu.cycle;
        const VuFloatMode mode;
        e0.block(vu, rs, kBudget);
        EXPECT_EQ(rs.cycles, 1u) << at << " how " << how;
        EXPECT_EQ(vu.cycle, c0 + 1) << at << " how " << how;
        EXPECT_EQ(rs.pc, how == 1 ? 0x31E0u : 0x30F0u) << at << " how " << how;
        EXPECT_EQ(rs.stop, how == 1 ? 1 : 0) << at << " how " << how;
        EXPECT_EQ(rs.branch_target, 0xFFFFFFFFu) << at << " how " << how;  // as the interpreter ends a run
        EXPECT_EQ(std::memcmp(vu.Quad(five.top + 0x105), vu.regs.vf[20].u, 16), 0) << at << " how " << how;
      }
    }
  }
}

// The end blocks and program 10's continuation blocks with every state their table names:
// pairs, pc, stop, end pending, the pending branch and the dynamic-entry byte.
TEST_F(FamilyB, TheEndAndContinuationBlocksFollowTheirTable) {
  struct Case {
    int program;
    const char* form;
    u64 room;  // limit - pairs run at entry
    int how;   // 0 nothing pending, 1 end pending, 2 branch pending
    u32 pc;
    u64 pairs;
    u8 stop, end_pending;
    u32 branch;
    u8 enter_safe;
  };
  // clang-format off
  const Case kCases[] = {
      {5, "3428", 1, 0, 0x3428, 0, 0, 0, 0xFFFFFFFF, 0},
      {5, "3428", 2, 0, 0x3438, 2, 1, 1, 0xFFFFFFFF, 0},
      {5, "3428", 2, 1, 0x3430, 1, 1, 1, 0xFFFFFFFF, 0},
      {5, "3428", 2, 2, 0x0800, 1, 0, 1, 0xFFFFFFFF, 1},
      {10, "3428", 0, 0, 0x3428, 0, 0, 0, 0xFFFFFFFF, 0},
      {10, "3428", 1, 0, 0x3430, 1, 0, 1, 0xFFFFFFFF, 0},
      {10, "3428", 2, 0, 0x3438, 2, 1, 1, 0xFFFFFFFF, 0},
      {10, "3428", 1, 1, 0x3430, 1, 1, 1, 0xFFFFFFFF, 0},
      {10, "3428", 1, 2, 0x0800, 1, 0, 1, 0xFFFFFFFF, 1},
      {10, "3430", 0, 0, 0x3430, 0, 0, 0, 0xFFFFFFFF, 0},
      {10, "3430", 1, 0, 0x3438, 1, 0, 0, 0xFFFFFFFF, 0},
      {10, "3430", 2, 0, 0x3438, 1, 0, 0, 0xFFFFFFFF, 0},
      {10, "3430", 3, 0, 0x30F0, 3, 0, 0, 0xFFFFFFFF, 0},  // the prologue (29 more) refused
      {10, "3430", 1, 1, 0x3438, 1, 1, 1, 0xFFFFFFFF, 0},
      {10, "3430", 1, 2, 0x0800, 1, 0, 0, 0xFFFFFFFF, 1},
      {10, "3438", 1, 0, 0x3438, 0, 0, 0, 0xFFFFFFFF, 0},
      {10, "3438", 2, 0, 0x30F0, 2, 0, 0, 0xFFFFFFFF, 0},
      {10, "3438", 2, 1, 0x3440, 1, 1, 1, 0xFFFFFFFF, 0},
      {10, "3438", 2, 2, 0x0800, 1, 0, 0, 0x30F0, 1},
  };
  // clang-format on
  for (const Case& c : kCases) {
    for (const bool fast : {false, true}) {
      const Program& p = Find(c.program);
      const Form& f = FormOf(p, std::string(c.form) + (fast ? "Fast" : ""));
      testing::vu::Clear(vu);
      Load(vu, p, Plain(4, true, 2));
      Prepared(vu, p, Plain(4, true, 2));
      vu.cycle = 300;
      VuRunState rs;
      rs.pc = f.start;
      rs.cycles = 50;
      if (c.how == 1) rs.end_pending = 1;
      if (c.how == 2) rs.branch_target = 0x0800;
      const VuFloatMode mode;
      f.block(vu, rs, 50 + c.room);
      const std::string at = std::to_string(c.program) + " " + f.name + " room " + std::to_string(c.room) + " how " +
                             std::to_string(c.how);
      EXPECT_EQ(rs.pc, c.pc) << at;
      EXPECT_EQ(rs.cycles, 50 + c.pairs) << at;
      EXPECT_EQ(rs.stop, c.stop) << at;
      EXPECT_EQ(rs.end_pending, c.end_pending) << at;
      EXPECT_EQ(rs.branch_target, c.branch) << at;
      EXPECT_EQ(rs.enter_safe, c.enter_safe) << at;
      EXPECT_EQ(vu.cycle, 300 + c.pairs) << at;
    }
  }
}

// ---- the rebuilt words against the model ----

// The interpreter running the rebuilt words hands the loop the state the model's set-up and
// prologue give, and a batch leaves the records, kicks and registers the model gives: for the long entries
// through the set-up, for program 10 on the composite matrix an earlier set-up left. Batches of 3
// and 63 vertices and between, all in, all out, only vertex 0 in, one vertex other than vertex 0
// in, one out in the middle, VI10 at 0, 1, 0x8000 and 0x8001, the window's edges, a zero w; and
// every side of the window (-x, +x, -y, +y, behind, a clip w of 0) crossed by one vertex at each
// place of a batch of 3 and of 4, and all of them in a batch of 63. Every third vertex's colour
// lies beyond what FTOI0 holds (both signs: it saturates), and vertex 0's light has a negative
// lane (the prologue's MAX makes it 0).
TEST_F(FamilyB, TheRebuiltWordsComputeWhatTheModelComputes) {
  struct Case {
    std::string what;
    u32 n;
    u32 vi10;
    // per vertex: 'i' inside, 'o' out at -x, 'r' out at +x, 'u' at +y, 'd' at -y, 'z' behind,
    // 'w' a clip w of 0, '.' random (fail_percent 20); the last letter repeats
    std::string pattern;
    int edge = 0;  // 1: x/w exactly 4095 and y/w 1 (inside) on vertex 1; 2: 4095.5 (out); 3: z/w -0; 4: w 0
  };
  // clang-format off
  std::vector<Case> kCases = {
      {"three in", 3, 0, "i"},
      {"three out", 3, 0, "o"},
      {"sixty-three in", 63, 0, "i"},
      {"sixty-three random", 63, 0, "."},
      {"sixty-three out", 63, 0, "o"},
      {"only vertex 0 in", 7, 0, "io"},
      {"one other in", 7, 0, "ooooioo"},
      {"one out in the middle", 9, 0, "iiiioi"},
      {"VI10 1, all in", 6, 1, "i"},
      {"VI10 0x8000, all in", 6, 0x8000, "i"},
      {"VI10 0x8000, one out", 6, 0x8000, "iiiiio"},
      {"VI10 0x8001, the last three out", 8, 0x8001, "iiiiiooo"},
      {"VI10 0x8001, three", 3, 0x8001, "oio"},
      {"VI10 1, three in", 3, 1, "i"},
      {"VI10 0x8000, sixty-three in", 63, 0x8000, "i"},
      {"VI10 0x8001, sixty-three, the last three out", 63, 0x8001,
       "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiooo"},
      {"x/w 4095, y/w 1", 5, 0, "i", 1},
      {"x/w 4095.5", 5, 0, "i", 2},
      {"z/w -0", 5, 0, "i", 3},
      {"w 0", 5, 0, "i", 4},
      {"random twenty", 20, 0x7FFF, "."},
  };
  // clang-format on
  for (const u32 n : {3u, 4u}) {
    for (const char side : std::string("orudzw")) {
      for (u32 k = 0; k < n; ++k) {
        std::string pattern(n, 'i');
        pattern[k] = side;
        kCases.push_back({pattern, n, 0, pattern});
      }
    }
  }
  kCases.push_back(
      {"sixty-three, every side", 63, 0, "iiioiiriiiuiiidiiiziiiwiiioriudzwiiiiiiiiiiiiiiiiiiiiiiiiiiiiiio"});
  Random r(1919);
  for (const Program& p : {Find(5), Find(26), Find(30), Find(10)}) {
    for (const Case& c : kCases) {
      Options o;
      o.n = c.n;
      o.vi10 = c.vi10;
      Batch b = RandomBatch(r, o);
      // Force the pattern: an inside vertex near the window's middle, an out one far left.
      const size_t letters = c.pattern.size();
      const auto letter = [&](u32 k) { return c.pattern[std::min<size_t>(k, letters - 1)]; };
      for (u32 k = 0; k < c.n; ++k) {
        Vertex& v = b.vertices[k];
        if (k % 3 == 1) v.colour = Floats(3e9f, -3e9f, 5e10f, r.Between(256, 1000));
        const char want = letter(k);
        if (want == '.') continue;
        const float w = want == 'w' ? 1.0f : F(v.position.w[3]);
        const float x = want == 'o' ? -500.0f : want == 'r' ? 4600.0f : 100.0f + 30.0f * k;
        const float y = want == 'u' ? 4600.0f : want == 'd' ? -500.0f : 2000.0f + k;
        const float z = want == 'z' ? -10.0f : 10.0f;
        v.position.w[0] = Bits(x * w);
        v.position.w[1] = Bits(y * w);
        v.position.w[2] = Bits(z * w);
        if (want == 'w') v.position.w[3] = 0;
      }
      b.vertices[0].second.w[0] = Bits(-r.Between(0.5f, 4.0f));
      // Identity matrices: the positions project exactly where they are put.
      for (u32 i = 0; i < 4; ++i) {
        b.a[i] = b.b[i] = Quad{};
        b.a[i].w[i] = b.b[i].w[i] = Bits(1.0f);
      }
      Vertex& v1 = b.vertices[1];
      if (c.edge == 1) v1.position = Floats(4095.0f * 2, 1.0f * 2, 8.0f, 2.0f);
      if (c.edge == 2) v1.position = Floats(4095.5f * 2, 100.0f * 2, 8.0f, 2.0f);
      if (c.edge == 3) v1.position = Floats(200.0f, 200.0f, -0.0f, 2.0f);
      if (c.edge == 4) v1.position = Floats(200.0f, 200.0f, 8.0f, 0.0f);
      const std::string at = std::to_string(p.number) + " " + c.what;
      {
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.translated_on = 0;
        vu.jit_on = 0;
        std::vector<u32> gif;
        vu.packet_sink = [&gif](const u32* words, u32 count) { gif.insert(gif.end(), words, words + count); };
        const VuFloatMode mode;
        Quad found_p[4], found_b[3], old30;
        for (int i = 0; i < 4; ++i) std::memcpy(found_p[i].w, vu.regs.vf[1 + i].u, 16);
        for (int i = 0; i < 3; ++i) std::memcpy(found_b[i].w, vu.regs.vf[5 + i].u, 16);
        std::memcpy(old30.w, vu.regs.vf[30].u, 16);
        const HandOver h = ModelHandOver(b, p.set_up, found_p, found_b, old30);
        const BatchResult m = ModelBatch(vu, b, h.p);
        VuRunState rs;
        rs.pc = p.entries[0];
        while (rs.pc != 0x31D8) vu.Interpret(rs, rs.cycles + 1);
        EXPECT_EQ(rs.cycles, p.before_loop) << at;
        // The hand-over.
        const auto quad = [&](int v) {
          Quad q;
          std::memcpy(q.w, vu.regs.vf[v].u, 16);
          return std::vector<u32>(q.w, q.w + 4);
        };
        const auto same = [](const Quad& q) { return std::vector<u32>(q.w, q.w + 4); };
        for (int i = 0; i < 4; ++i) EXPECT_EQ(quad(1 + i), same(h.p[i])) << at << " VF0" << 1 + i;
        EXPECT_EQ(quad(31), same(h.vf31)) << at;
        EXPECT_EQ(quad(30), same(h.vf30)) << at;
        EXPECT_EQ(quad(25), same(h.vf25)) << at;
        EXPECT_EQ(quad(26), same(h.vf26)) << at;
        EXPECT_EQ(quad(28), same(h.vf28)) << at;
        EXPECT_EQ(quad(22), same(h.vf22)) << at;
        EXPECT_EQ(quad(12), same(h.vf12)) << at;
        EXPECT_EQ(std::vector<u32>(vu.regs.acc.u, vu.regs.acc.u + 4), same(h.acc)) << at;
        vu.LandNow();
        EXPECT_EQ(vu.regs.vi[lifted::kVuQ], h.q) << at;
        EXPECT_EQ(vu.clip_next, h.clip) << at;
        for (const int i : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13})
          EXPECT_EQ(vu.regs.vi[i], h.vi[i]) << at << " VI" << i;
        if (p.set_up) {
          EXPECT_EQ(quad(18), same(Floats(2048.0f, 2048.0f, 0, 2047.0f))) << at;
          EXPECT_EQ(quad(19), same(Floats(255.0f, 255.0f, 255.0f, 255.0f))) << at;
          EXPECT_EQ(quad(24), same(Floats(0, 0, 0, 0))) << at;
          EXPECT_EQ(quad(17), same(Floats(0, 0, 0, 16777000.0f))) << at;
          for (int i = 0; i < 4; ++i) EXPECT_EQ(quad(5 + i), same(b.b[i])) << at;
          for (int i = 0; i < 3; ++i) EXPECT_EQ(quad(9 + i), same(h.p[i])) << at;
          for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(vu.Quad(8 + i), h.p[i].w, 16), 0) << at;
          EXPECT_EQ(vu.regs.vi[14], 21u) << at;
          EXPECT_EQ(vu.regs.vi[lifted::kVuI], Bits(2048.0f)) << at;
          EXPECT_NE(vu.status_next & 0x40u, 0u) << at;  // sticky Z from VF0 - VF0
        }
        // The batch.
        rs = VuRunState{};
        rs.pc = 0x31D8;
        vu.Interpret(rs, kBudget);
        EXPECT_TRUE(rs.stop) << at;
        EXPECT_EQ(rs.pc, 0x3438u) << at;
        EXPECT_EQ(rs.cycles, m.pairs_from_loop) << at;
        EXPECT_EQ(vu.kicks, m.drawn ? 2u : 1u) << at;
        EXPECT_EQ(gif, m.gif) << at;
        for (size_t i = 0; i < m.records.size(); ++i) {
          EXPECT_EQ(std::memcmp(vu.Quad(b.top + 0x107 + static_cast<u32>(i)), m.records[i].w, 16), 0)
              << at << " record qword " << i;
        }
        EXPECT_EQ(std::memcmp(vu.Quad(b.top + 0x105), m.fill.w, 16), 0) << at;
        EXPECT_EQ(std::memcmp(vu.Quad(b.top + 0x106), b.header.w, 16), 0) << at;
        EXPECT_EQ(quad(20), same(m.vf20)) << at;
        EXPECT_EQ(quad(21), same(m.vf21)) << at;
        EXPECT_EQ(quad(25), same(m.vf25)) << at;
        EXPECT_EQ(quad(27), same(m.vf27)) << at;
        EXPECT_EQ(quad(28), same(m.vf28)) << at;
        EXPECT_EQ(quad(29), same(m.vf29)) << at;
        EXPECT_EQ(quad(31), same(m.vf31)) << at;
        EXPECT_EQ(std::vector<u32>(vu.regs.acc.u, vu.regs.acc.u + 4), same(m.acc)) << at;
        vu.LandNow();
        EXPECT_EQ(vu.regs.vi[lifted::kVuQ], m.q) << at;
        for (const int i : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13}) EXPECT_EQ(vu.regs.vi[i], m.vi[i]) << at << " VI" << i;
        // The cases mean what they say.
        const auto is = [&](const char* what) { return c.what == what; };
        for (u32 k = 0; k < c.n; ++k) {
          const char want = letter(k);
          if (want != '.' && want != 'w' && c.edge == 0) {
            EXPECT_EQ(m.out[k], want != 'i') << at << " vertex " << k;
          }
        }
        EXPECT_EQ(h.vf22.w[0], 0u) << at;  // the light clamp acted
        if (is("three in") || is("only vertex 0 in")) {
          EXPECT_TRUE(m.drawn) << at;
        }
        if (is("three out") || is("one other in")) {
          EXPECT_FALSE(m.drawn) << at;
        }
        if (c.edge != 0) {
          EXPECT_EQ(m.out[1], c.edge == 2 || c.edge == 4) << at;
        }
        if (is("VI10 1, all in")) {
          EXPECT_EQ(m.adc, (std::vector<bool>{false, false, false, false, true, true})) << at;
        }
        if (is("one out in the middle")) {
          EXPECT_EQ(m.adc, (std::vector<bool>{false, false, false, false, true, true, true, false, false})) << at;
        }
        if (is("VI10 0x8001, the last three out")) {
          EXPECT_TRUE(m.adc[5] && !m.adc[6] && !m.adc[7] && m.drawn) << at;
        }
      }
    }
  }
}

// ---- against the interpreter ----

// The state a program starts from in these runs: its code, a batch, and old registers (random,
// with special lanes and, when wild, non-finite VF24 and VF18.z), or those a set-up leaves.
struct Start {
  const Program* p;
  Batch b;
  u32 seed = 0;
  u32 special = 0;
  bool wild = false;
  bool old = true;
  int late = -1;  // a register whose lanes are ready late_by cycles ahead; -1 none
  u64 late_by = 0;
  int prelude = -1;  // -1 none; a Handover's number
  u32 elsewhere = 0;
  u32 entry = 0;
};

void Build(Vu& unit, const Start& s) {
  Load(unit, *s.p, s.b);
  if (s.old) {
    Random old(s.seed ^ 0x5EED);
    OldRegisters(unit, old, s.b, s.special, s.wild);
    std::memcpy(unit.regs.vf[20].u, s.b.vf20.w, 16);  // what the batch says the previous run left
    std::memcpy(unit.regs.vf[21].u, s.b.vf21.w, 16);
    std::memcpy(unit.regs.vf[27].u, s.b.vf27.w, 16);
    std::memcpy(unit.regs.vf[29].u, s.b.vf29.w, 16);
    if (!s.p->set_up && !s.wild && (s.seed & 1) != 0) SetUpRegisters(unit, s.b);
  } else {
    Prepared(unit, *s.p, s.b);
    unit.cycle = 1000;
  }
  if (s.late > 0) {
    for (u32 l = 0; l < 4; ++l) unit.ready[s.late][l] = unit.cycle + s.late_by;
  }
  if (s.prelude >= 0) {
    Random p(s.seed);
    WritePrelude(unit, p, s.entry, static_cast<Handover>(s.prelude), s.elsewhere, {}, kPreludeAt);
  }
}

// Random batches of 3 to 63 vertices (and a few of 0 to 2, whose loop wraps its 16-bit counter
// around data memory) on old registers, some behind a prelude whose results, flag updates and Q
// are in flight when the program starts (after a branch, or as the delay slot of an end or of
// another branch), some with a register the first pairs read ready late, some stopped for the
// budget at random or at a block's edge and resumed. The plain and Safe forms agree with the
// interpreter in every field, the Fast forms in every field but MAC and status; a whole run is
// proven to have run in the blocks, in the row its entry names.
TEST_F(FamilyB, RandomRunsOnWhatEarlierRunsLeaveAreTheInterpretersRuns) {
  Random r(91091);
  for (const Program& p : Programs()) {
    for (int round = 0; round < 40; ++round) {
      Options o;
      o.n = round == 7 ? r.Below(3) : round % 5 == 1 ? 63 : 3 + r.Below(round % 2 == 0 ? 12 : 61);
      o.special_percent = round % 3 == 0 ? 4 : 0;
      o.fail_percent = round % 5 == 0 ? 95 : r.Below(60);
      static constexpr u32 kVi10[] = {0, 0, 0, 1, 0x8000, 0x8001, 0x7FFF, 0xFFFF};
      o.vi10 = kVi10[r.Below(8)];
      Start s{&p, RandomBatch(r, o)};
      s.seed = r.Word();
      s.special = round % 4 == 0 ? 0 : 6;
      s.wild = round % 2 == 1;
      s.old = round % 6 != 5;
      s.entry = p.entries[static_cast<size_t>(round) % p.entries.size()];
      static constexpr int kLate[] = {1, 2, 4, 5, 18, 19, 20, 21, 24, 25, 28, 31};
      if (round % 3 == 1) s.late = kLate[r.Below(12)], s.late_by = 1 + r.Below(3);
      const int how = round % 7;  // 0-2: a prelude hands over (a branch, a pending branch, a pending end)
      if (how <= 2) s.prelude = how, s.elsewhere = r.Chance(50) ? 0x31D8 : 0x3428;
      const u64 prelude = how <= 2 ? PreludePairs(s.seed) : 0;
      const u64 before = s.entry == 0x3438 ? p.before_loop - 1 : p.before_loop;
      const u64 kEdges[] = {before - 1, before, before + 1, before + 19, before + 73, before + 74, before + 75};
      const u64 budget = round % 4 == 3   ? prelude + kEdges[r.Below(7)]
                         : round % 4 == 2 ? prelude + r.Below(600)
                                          : kBudget;
      const u32 start = how <= 2 ? kPreludeAt : s.entry;
      for (const u8 fast : {u8{0}, u8{1}}) {
        const u64 aot = vu.aot_pairs;
        const Equivalence e = RunBothWays(
            vu,
            [&](Vu& unit) {
              Build(unit, s);
              unit.fast = fast;
            },
            start, budget);
        const std::vector<std::string> differences =
            fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{})
            << "program " << p.number << " round " << round << " n " << o.n << " fast " << int{fast} << " late "
            << s.late << " by " << s.late_by << "\n" << Lines(differences);
        // (Program 10's entry pair 0x3438, B 0x30F0, as the delay slot of a branch to the end block
        // runs the end there and stops before any block.)
        const bool ends_before = s.prelude == static_cast<int>(Handover::kPendingEnd) ||
                                 (s.entry == 0x3438 && s.prelude == static_cast<int>(Handover::kPendingBranch) &&
                                  s.elsewhere == 0x3428);
        if (budget == kBudget && !ends_before) {
          EXPECT_GT(vu.aot_pairs, aot) << p.number << " round " << round;  // the blocks ran
          const VuCompiled* row =
              s.prelude == static_cast<int>(Handover::kPendingBranch)
                  ? FirstRowAt(p, s.elsewhere)
                  : &vu_generated::kPrograms[p.rows[static_cast<size_t>(round) % p.rows.size()]];
          EXPECT_EQ(vu.last_row, row) << p.number << " round " << round;
        }
      }
    }
  }
}

// A stop at every pair of a run and its resumption, plain and Fast: the same as one run of the
// interpreter, cycle for cycle (n = 3, every vertex out, the drain left by IBGEZ); and a run with a
// budget of every pair count, the interpreter's run of it (n = 4, a loop back and the second kick).
TEST_F(FamilyB, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const Program& p : Programs()) {
    for (const u32 n : {3u, 4u}) {
      Start s{&p, Plain(n, n == 4, 60 + n)};
      s.old = false;
      const u64 total = RunPairs(p, n, n == 4);
      for (u64 stop = 0; stop <= total + 1; ++stop) {
        for (const u8 fast : {u8{0}, u8{1}}) {
          if (n == 4) {
            const Equivalence cut = RunBothWays(
                vu,
                [&](Vu& unit) {
                  Build(unit, s);
                  unit.fast = fast;
                },
                p.entries[0], stop);
            const std::vector<std::string> cut_differences =
                fast ? SameResultsDifferences(cut.interpreted, cut.translated) : cut.differences;
            ASSERT_EQ(cut_differences, std::vector<std::string>{}) << "program " << p.number << " run of " << stop
                                                                   << " fast " << int{fast} << "\n"
                                                                   << Lines(cut_differences);
            continue;
          }
          const Equivalence e = ContinueBothWays(
              vu,
              [&](Vu& unit) {
                Build(unit, s);
                unit.fast = fast;
              },
              [&](Vu&, VuRunState& rs) {
                rs = VuRunState{};
                rs.pc = p.entries[0];
              },
              kBudget, nullptr, {stop});
          const std::vector<std::string> differences =
              fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
          ASSERT_EQ(differences, std::vector<std::string>{}) << "program " << p.number << " n " << n << " stop " << stop
                                                             << " fast " << int{fast} << "\n" << Lines(differences);
          ASSERT_EQ(e.translated.rs.cycles, total) << p.number << " stop " << stop;
        }
      }
    }
  }
}

// Every block form called directly: the table forms behind a prelude's work in flight (a taken
// branch to the block, or its first pair as the delay slot of an end or of a branch), the entry
// copies as the program's flow leaves them, with an end or a branch pending or not; old registers
// with non-finite lanes where no value fact covers them; the whole run, or a stop for the budget
// at the block's end or after a pass of its loop.
TEST_F(FamilyB, EveryBlockFormRunsFromWhatTheProgramAndAPreludeLeave) {
  Random r(4291);
  for (const Program& p : Programs()) {
    for (const Form& f : p.forms) {
      for (int round = 0; round < 8; ++round) {
        const Batch b = Plain(round % 3 == 0 ? 3 : 4 + r.Below(20), round % 4 != 3, r.Word(), round % 5 == 4 ? 1 : 0);
        const u32 seed = r.Word();
        const int how = round % 4;  // 0 branch, 1 pending end, 2 pending branch, 3 (entry copies) none
        const u32 elsewhere = r.Chance(50) ? 0x31D8 : 0x3428;
        const auto setup = [&](Vu& unit) {
          Load(unit, p, b);
          Random old(seed);
          OldRegisters(unit, old, b, 4, false);
          if (!p.set_up) {
            SetUpRegisters(unit, b);
            if (round % 2 == 1) {  // program 10 relies on none of them
              unit.regs.vf[24].u[3] = 0x7F800000u;
              unit.regs.vf[19].u[3] = 0xFFC00000u;
              unit.regs.vf[18].u[0] = 0xFF800000u;
            }
          }
          unit.fast = f.fast;
        };
        const auto prepare = [&](Vu& unit, VuRunState& rs) {
          rs = VuRunState{};
          rs.pc = p.entries[0];
          while (rs.pc != f.start && !rs.stop) unit.Interpret(rs, rs.cycles + 1);
          ASSERT_EQ(rs.pc, f.start) << f.name;
          if (f.entry_copy) {
            unit.LandFlags(~u64{0});
            if (how == 1) rs.end_pending = 1;
            if (how == 2) rs.branch_target = elsewhere;
            return;
          }
          Random pr(seed);
          const Handover handover =
              how == 1 ? Handover::kPendingEnd : how == 2 ? Handover::kPendingBranch : Handover::kBranch;
          const Prelude prelude = WritePrelude(unit, pr, f.start, handover, elsewhere, {18, 19, 24, 31}, kPreludeAt);
          rs = VuRunState{};
          rs.pc = kPreludeAt;
          unit.Interpret(rs, prelude.pairs);
        };
        // Half the rounds stop where the block or a later pass of its loop no longer fits, so that
        // what a pass leaves (VF30 from its SUB, say) is the result.
        u64 limit = kBudget;
        if (round >= 4 && (!f.entry_copy || f.start == 0x31D8)) {
          const u64 base = f.entry_copy ? p.before_loop : PreludePairs(seed);
          limit = base + CostAt(p, f.start) + (f.start == 0x31D8 ? 19 * r.Below(3) + r.Below(19) : r.Below(3));
        }
        const Equivalence e = ContinueBothWays(vu, setup, prepare, limit, f.block);
        const std::vector<std::string> differences =
            f.fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << "program " << p.number << " " << f.name << " round "
                                                           << round << " limit " << limit << "\n"
                                                           << Lines(differences);
      }
    }
  }
}

// A run stopped in the loop and started again at 0x31D8 takes the Safe (FastSafe) copy of the row
// the block map gives, which clamps what it finds there, and so do the entry copies it continues in
// (they rely only on what every caller leaves): VF18.x = +infinity gives the interpreter's finite
// VF30.x, not minus infinity, in every program.
TEST_F(FamilyB, AResumedLoopTakesTheSafeCopyAndClampsWhatItFindsThere) {
  for (const Program& p : Programs()) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const u64 passes : {0u, 1u, 3u}) {
        const Batch b = Plain(7, true, 5);
        Start s{&p, b};
        s.old = false;
        const u64 stop = p.before_loop + 19 * passes;
        const Equivalence e = ContinueBothWays(
            vu,
            [&](Vu& unit) {
              Build(unit, s);
              unit.fast = fast;
            },
            [&](Vu& unit, VuRunState& rs) {
              rs = VuRunState{};
              rs.pc = p.entries[0];
              unit.Interpret(rs, stop);
              unit.regs.vf[18].u[0] = 0x7F800000u;
              unit.regs.vf[19].u[3] = 0x7F800000u;
              unit.regs.vf[24].u[3] = 0xFFC00000u;
              unit.regs.vf[31].u[1] = 0xFFC00000u;
            },
            kBudget);
        const std::vector<std::string> differences =
            fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{})
            << p.number << " fast " << int{fast} << " passes " << passes << "\n" << Lines(differences);
        EXPECT_EQ(e.translated.rs.stop, 1);
        const VuCompiled* row = FirstRowAt(p, 0x31D8);
        EXPECT_EQ(vu.last_row, row) << p.number;
        EXPECT_EQ(vu.last_safe[0x31D8 / 8], (fast ? row->fast_safe_blocks : row->safe_blocks)[1]) << p.number;
        // x/w - (largest finite value) rounded toward zero: finite and negative.
        EXPECT_EQ(e.translated.vf[30].u[0] & 0xFF800000u, 0xFF000000u) << std::hex << e.translated.vf[30].u[0];
      }
    }
  }
}

// ---- chains of batches ----

// A chain as the game runs it: the first batch through a long entry, then batches started where
// the run before stopped (0x3438, program 10's second row) or one pair before (0x3430, its first),
// on the composite matrix and constants the first batch's set-up left (even where data 0-7 changed
// since) and the registers the batch before left. Each later batch's run, both ways, is the
// interpreter's, and its records, packets and pairs are the model's on the first batch's matrix;
// the same batch gives the same packets from every long entry and from 0x3438.
TEST_F(FamilyB, ALaterBatchOfAChainRunsAsProgram10OnTheFirstBatchsSetUp) {
  const Batch first = Plain(9, true, 91);
  const Batch later[] = {Plain(12, true, 92), Plain(5, false, 93), Plain(63, true, 94)};
  // A batch's data laid for a continuing run: the registers stay as the run before left them.
  const auto lay_data = [](Vu& unit, const Batch& b) {
    lifted::Vector keep[4];
    const int kept[4] = {20, 21, 27, 29};
    for (int i = 0; i < 4; ++i) keep[i] = unit.regs.vf[kept[i]];
    Lay(unit, b);
    for (int i = 0; i < 4; ++i) unit.regs.vf[kept[i]] = keep[i];
  };
  Quad p[4];
  {
    const VuFloatMode mode;
    for (int i = 0; i < 4; ++i) p[i] = Apply(first.a, first.b[i]);
  }
  for (const Program& head : Programs()) {
    if (!head.set_up) continue;
    for (const u8 fast : {u8{0}, u8{1}}) {
      // The head's zeros and the family from 0x3000 with program 10's pair; batches before `upto`.
      const auto chain = [&](Vu& unit, size_t upto) {
        Load(unit, head, first);
        LoadCode(unit, Find(10).code);
        unit.fast = fast;
        unit.jit_on = 0;
        unit.Run(head.entries[0], kBudget);
        for (u32 q = 0; q < 8; ++q) std::memset(unit.Quad(q), 0x55, 16);  // A and B change: no matter
        for (size_t i = 0; i < upto; ++i) {
          lay_data(unit, later[i]);
          unit.Run(unit.tpc, kBudget);
        }
      };
      for (size_t i = 0; i < 3; ++i) {
        const u32 entry = i == 1 ? 0x3430 : 0x3438;
        const std::string at =
            std::to_string(head.number) + " fast " + std::to_string(fast) + " batch " + std::to_string(i);
        const Equivalence e = RunBothWays(
            vu,
            [&](Vu& unit) {
              chain(unit, i);
              lay_data(unit, later[i]);
            },
            entry, kBudget);
        const std::vector<std::string> differences =
            fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[entry == 0x3438 ? 11 : 10]) << at;
        // Against the model, with what the batch before left in VF20, VF27 and VF29.
        testing::vu::Clear(vu);
        chain(vu, i);
        lay_data(vu, later[i]);
        Batch b = later[i];
        std::memcpy(b.vf20.w, vu.regs.vf[20].u, 16);
        std::memcpy(b.vf27.w, vu.regs.vf[27].u, 16);
        std::memcpy(b.vf29.w, vu.regs.vf[29].u, 16);
        std::vector<u32> gif;
        vu.packet_sink = [&gif](const u32* words, u32 count) { gif.insert(gif.end(), words, words + count); };
        BatchResult m;
        {
          const VuFloatMode mode;
          m = ModelBatch(vu, b, p);
        }
        const u64 pairs = vu.Run(entry, kBudget);
        vu.packet_sink = nullptr;
        EXPECT_EQ(pairs, (entry == 0x3438 ? 2u : 3u) + 29 + m.pairs_from_loop) << at;
        EXPECT_EQ(gif, m.gif) << at;
        for (size_t q = 0; q < m.records.size(); ++q) {
          EXPECT_EQ(std::memcmp(vu.Quad(b.top + 0x107 + static_cast<u32>(q)), m.records[q].w, 16), 0)
              << at << " record qword " << q;
        }
      }
    }
  }
  // The same batch, the same registers: the same packets from every long entry and from 0x3438.
  std::vector<u32> reference;
  for (const Program& p10 : Programs()) {
    RunResult r;
    testing::vu::Clear(vu);
    testing::vu::CapturePackets(vu, r);
    Load(vu, p10, later[0]);
    Prepared(vu, p10, later[0]);
    vu.jit_on = 0;
    vu.Run(p10.set_up ? p10.entries[0] : 0x3438, kBudget);
    Capture(vu, 0, r);
    vu.packet_sink = nullptr;
    if (reference.empty()) reference = r.sink_kept;
    EXPECT_EQ(r.sink_kept, reference) << p10.number;
    EXPECT_EQ(r.kicks, 2u) << p10.number;
  }
}

// Program 26 is program 30 behind 222 zero pairs: the same batch on the same registers gives the
// same memory, packets, registers, Q, P and clip flag (and, outside fast mode, MAC and status);
// the run's pairs and the clock are 222 larger, and so is every cycle it leaves behind.
TEST_F(FamilyB, Program26IsProgram30BehindItsZeroPairs) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const u32 seed : {3u, 4u, 5u}) {
      const Batch b = Plain(7 + seed, seed != 4, 60 + seed);
      RunResult r[2];
      for (const int i : {0, 1}) {
        const Program& p = Find(i == 0 ? 26 : 30);
        testing::vu::Clear(vu);
        testing::vu::CapturePackets(vu, r[i]);
        Load(vu, p, b);
        Random old(seed);
        for (const int v : {20, 21, 27, 29}) {
          for (int lane = 0; lane < 4; ++lane) vu.regs.vf[v].u[lane] = old.Lane(-100.0f, 100.0f, 20);
        }
        vu.fast = fast;
        vu.jit_on = 0;
        const u64 pairs = vu.Run(p.entries[0], kBudget);
        Capture(vu, pairs, r[i]);
        vu.packet_sink = nullptr;
        EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[i == 0 ? 27 : 31]) << int{fast} << " " << seed;
      }
      const std::string at = "fast " + std::to_string(fast) + " seed " + std::to_string(seed);
      EXPECT_EQ(r[0].pairs, r[1].pairs + 222) << at;
      EXPECT_EQ(r[0].cycle, r[1].cycle + 222) << at;
      EXPECT_EQ(r[0].kicks, r[1].kicks) << at;
      for (int v = 0; v < 32; ++v) {
        for (int lane = 0; lane < 4; ++lane) {
          if (r[1].ready[v][lane] != 0) {
            EXPECT_EQ(r[0].ready[v][lane], r[1].ready[v][lane] + 222) << at << " VF" << v;
          }
        }
      }
      if (r[1].q_due != 0) {
        EXPECT_EQ(r[0].q_due, r[1].q_due + 222) << at;
      }
      // The empty ring's head moves past every update queued, the zero pairs' too (plain form).
      EXPECT_EQ(r[0].ring_head, (r[1].ring_head + (fast ? 0 : 222)) & 7) << at;
      // The rest is the same; the cycles and the head compared above are taken out.
      for (RunResult& x : r) {
        x.pairs = x.cycle = x.q_due = x.p_due = x.next_landing = 0;
        x.ring_head = 0;
        std::memset(x.ready, 0, sizeof x.ready);
        for (FlagUpdate& e : x.ring) e.due = 0;
      }
      EXPECT_EQ(Differences(r[0], r[1]), std::vector<std::string>{}) << at << "\n" << Lines(Differences(r[0], r[1]));
      EXPECT_FALSE(r[0].sink_kept.empty()) << at;
    }
  }
}

// ---- which row a run finds ----

// The zero runs nest: micro memory with zeros from 0x2830 and the family's code serves every long
// entry with its own row, a word at 0x2A8C (or 0x2FFC) set turns away the rows whose zeros cover
// it, a run at 0x3000 finds program 30's row (a word of its code changed, none); without the branch
// at 0x3438 the runs at 0x3430 and 0x3438 find none and count a stale entry; a run resumed at
// 0x31D8 finds the first row of the block map whose code micro memory holds.
TEST_F(FamilyB, ARunFindsTheRowItsEntryAndItsCodeName) {
  const Batch b = Plain(4, true, 1);
  const auto micro = [&](u32 zeros_from, u32 poke, bool branch) {
    std::vector<u8> m(0x4000, 0);
    const u32* s = Find(5).code + 1;
    std::memcpy(m.data() + s[0], s + 2, 4 * s[1]);
    std::memset(m.data() + 0x2000, 0x11, zeros_from - 0x2000);  // not zero below the run
    if (branch) {
      const u32* t = Find(10).code + 1;
      std::memcpy(m.data() + t[0], t + 2, 4 * t[1]);
    }
    if (poke != 0) m[poke] = 1;
    return m;
  };
  const struct {
    u32 zeros_from, poke;
    bool branch;
    u32 entry;
    int row;  // -1: no row
  } kCases[] = {
      // clang-format off
      {0x2830, 0, false, 0x2830, 15}, {0x2830, 0, false, 0x28C8, 5},   {0x2830, 0, false, 0x2910, 27},
      {0x2830, 0, false, 0x2A10, 25}, {0x2830, 0, false, 0x2A90, 26},  {0x2830, 0, false, 0x2AA8, 23},
      {0x2830, 0, false, 0x3000, 31}, {0x2830, 0x3004, false, 0x3000, -1}, {0x28C8, 0, false, 0x2830, -1},
      {0x2910, 0, false, 0x28C8, -1},
      {0x2910, 0x2A8C, false, 0x2910, -1}, {0x2910, 0x2A8C, false, 0x2A10, -1}, {0x2910, 0x2A8C, false, 0x2A90, 26},
      {0x2910, 0x2A8C, false, 0x2AA8, 23}, {0x2830, 0x2FFC, false, 0x28C8, -1}, {0x2830, 0x2FFC, false, 0x2AA8, -1},
      {0x2830, 0, false, 0x3438, -1}, {0x2830, 0, false, 0x3430, -1},  {0x2830, 0, true, 0x3438, 11},
      {0x2830, 0, true, 0x3430, 10},
      // clang-format on
  };
  for (const auto& c : kCases) {
    const std::vector<u8> m = micro(c.zeros_from, c.poke, c.branch);
    testing::vu::Clear(vu);
    std::memcpy(vu.micro.bytes, m.data(), m.size());
    ++vu.code_generation;
    Lay(vu, b);
    SetUpRegisters(vu, b);
    const u64 stale = vu.stale;
    VuRunState rs;
    rs.pc = c.entry;
    const VuFloatMode mode;
    const bool entered = vu.RunCompiled(rs, kBudget);
    const std::string at =
        std::to_string(c.zeros_from) + " poke " + std::to_string(c.poke) + " entry " + std::to_string(c.entry);
    EXPECT_EQ(entered, c.row >= 0) << at;
    if (c.row >= 0) {
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[static_cast<size_t>(c.row)]) << at;
      EXPECT_TRUE(rs.stop) << at;
    } else if (c.entry == 0x3430 || c.entry == 0x3438 || c.entry == 0x2830 || c.entry == 0x28C8 || c.entry == 0x2910 ||
               c.entry == 0x2A10 || c.entry == 0x2AA8 || c.entry == 0x3000) {
      EXPECT_EQ(vu.stale, stale + 1) << at;  // a registered entry whose code is not there
    }
  }
  // Resumed at 0x31D8 after the set-up ran elsewhere: zeros from 0x2910 give row 10 with the branch,
  // row 23 without it (programs 5 and 14 need zeros from lower addresses).
  for (const bool branch : {true, false}) {
    const std::vector<u8> m = micro(0x2910, 0, branch);
    EXPECT_EQ(FirstRowAt(m, 0x31D8), &vu_generated::kPrograms[branch ? 10 : 23]);
    testing::vu::Clear(vu);
    std::memcpy(vu.micro.bytes, m.data(), m.size());
    ++vu.code_generation;
    vu.last_row = nullptr;
    Lay(vu, b);
    VuRunState rs;
    rs.pc = 0x2910;
    const VuFloatMode mode;
    vu.translated_on = 0;
    vu.Interpret(rs, (0x31D8 - 0x2910) / 8);
    vu.translated_on = 1;
    ASSERT_EQ(rs.pc, 0x31D8u);
    EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[branch ? 10 : 23]);
    EXPECT_TRUE(rs.stop);
  }
}

// ---- proof that the blocks ran ----

// From each entry the block runner takes the whole run (RunCompiled true, every pair counted as a
// translated pair) in the plain and the Fast forms; resumed at the loop it takes it in the Safe
// and FastSafe copies.
TEST_F(FamilyB, TheBlocksRunInEveryForm) {
  for (const Program& p : Programs()) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const u32 entry : p.entries) {
        const Batch b = Plain(10, true, 77);
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.fast = fast;
        const u64 aot = vu.aot_pairs;
        VuRunState rs;
        rs.pc = entry;
        {
          const VuFloatMode mode;
          EXPECT_TRUE(vu.RunCompiled(rs, kBudget)) << p.number;
        }
        EXPECT_EQ(rs.stop, 1) << p.number;
        EXPECT_EQ(rs.cycles, RunPairs(p, 10, true) - (entry == 0x3438 ? 1 : 0)) << p.number;
        EXPECT_EQ(vu.aot_pairs - aot, rs.cycles) << p.number;
        EXPECT_EQ(vu.kicks, 2u) << p.number;
      }
      // Resumed at the loop after the interpreter ran the entry block.
      const Batch b = Plain(10, true, 78);
      testing::vu::Clear(vu);
      Load(vu, p, b);
      Prepared(vu, p, b);
      vu.fast = fast;
      VuRunState at;
      at.pc = p.entries[0];
      const VuFloatMode mode;
      vu.translated_on = 0;
      vu.Interpret(at, p.before_loop);
      vu.translated_on = 1;
      ASSERT_EQ(at.pc, 0x31D8u) << p.number;
      const u64 before = vu.aot_pairs, cycles = at.cycles;
      EXPECT_TRUE(vu.RunCompiled(at, kBudget)) << p.number;
      EXPECT_EQ(at.stop, 1) << p.number;
      EXPECT_EQ(vu.aot_pairs - before, at.cycles - cycles) << p.number;
      const VuCompiled* row = FirstRowAt(p, 0x31D8);
      EXPECT_EQ(vu.last_row, row) << p.number;
      EXPECT_EQ(vu.last_safe[0x31D8 / 8], (fast ? row->fast_safe_blocks : row->safe_blocks)[1]) << p.number;
    }
  }
}

// ---- fast mode ----

// The Fast forms leave MAC and status as they found them (an empty ring), the plain forms the
// flags of the run's last flag-setting operation (the ADD.w at 0x3370: MAC 0, Z and S clear, the
// sticky bits gathered); both leave the same clip flag.
TEST_F(FamilyB, TheFastFormsLeaveMacAndStatusAsTheyFoundThem) {
  for (const Program& p : Programs()) {
    u32 clip[2] = {};
    for (const u8 fast : {u8{0}, u8{1}}) {
      testing::vu::Clear(vu);
      const Batch b = Plain(8, true, 8);
      Load(vu, p, b);
      Prepared(vu, p, b);
      vu.mac = 0x0012, vu.status = 0x0F43, vu.mac_next = 0x1234, vu.status_next = 0x0FFF;
      vu.fast = fast;
      vu.jit_on = 0;
      const u64 aot = vu.aot_pairs;
      const u32 entry = p.entries.back();
      EXPECT_EQ(vu.Run(entry, kBudget), RunPairs(p, 8, true) - (entry == 0x3438 ? 1 : 0)) << p.number;
      EXPECT_EQ(vu.aot_pairs - aot, RunPairs(p, 8, true) - (entry == 0x3438 ? 1 : 0)) << p.number;
      clip[fast] = vu.clip;
      if (fast) {
        EXPECT_EQ(vu.mac, 0x0012u) << p.number;
        EXPECT_EQ(vu.status, 0x0F43u) << p.number;
        EXPECT_EQ(vu.mac_next, 0x1234u) << p.number;
        EXPECT_EQ(vu.status_next, 0x0FFFu) << p.number;
      } else {
        EXPECT_EQ(vu.mac, 0u) << p.number;
        EXPECT_EQ(vu.status & 0x3u, 0u) << p.number;
        EXPECT_EQ(vu.status & 0xF3Cu, 0xF00u) << p.number;  // bits 2-5 and 8-11 as found
      }
    }
    EXPECT_EQ(clip[0], clip[1]) << p.number;
  }
}

}  // namespace
}  // namespace zo2zori

// The family-A VU1 programs 3, 8, 18, 20, 21 and 29 as translated blocks (generated/vu/) against
// the interpreter: the registry's rows by value, their signatures against the image, the blocks'
// costs, successors and exits as tables, random runs on what earlier runs leave (old registers with
// infinities, NaN and denormals, work of a prelude in flight, budget stops and resumption), a stop
// at every pair, every block form called directly, the Safe entry of a resumed loop, the state one
// program leaves for the next, and proof that the blocks ran in every form.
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

#include "generated/vu/vu_blocks_18.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_20.h"
#include "generated/vu/vu_blocks_21.h"
#include "generated/vu/vu_blocks_29.h"
#include "generated/vu/vu_blocks_3.h"
#include "generated/vu/vu_blocks_8.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
#include "tests/vu/block_sources.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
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

#define VU_FORMS(N, H)                                                                                        \
  {                                                                                                           \
    {#H, vu_generated::Vu1Program##N##Block##H, 0x##H, false, false},                                         \
        {#H "Fast", vu_generated::Vu1Program##N##Block##H##Fast, 0x##H, false, true},                         \
        {"0238", vu_generated::Vu1Program##N##Block0238, 0x0238, false, false},                               \
        {"0238Fast", vu_generated::Vu1Program##N##Block0238Fast, 0x0238, false, true},                        \
        {"0238Safe", vu_generated::Vu1Program##N##Block0238Safe, 0x0238, false, false},                       \
        {"0238FastSafe", vu_generated::Vu1Program##N##Block0238FastSafe, 0x0238, false, true},                \
        {"0238E0", vu_generated::Vu1Program##N##Block0238E0, 0x0238, true, false},                            \
        {"0238FastE0", vu_generated::Vu1Program##N##Block0238FastE0, 0x0238, true, true},                     \
        {"04A0", vu_generated::Vu1Program##N##Block04A0, 0x04A0, false, false},                               \
        {"04A0Fast", vu_generated::Vu1Program##N##Block04A0Fast, 0x04A0, false, true},                        \
        {"04A0E0", vu_generated::Vu1Program##N##Block04A0E0, 0x04A0, true, false},                            \
        {"04A0FastE0", vu_generated::Vu1Program##N##Block04A0FastE0, 0x04A0, true, true},                     \
  }

// A program as its row, its tables and the tests need it.
struct Program {
  int number;
  u32 row, entry;
  const u32* code;
  std::vector<u32> starts;
  std::vector<u8> knows;
  std::vector<u64> costs;           // per start
  u32 head;                         // the block the run enters first after the entry's own
  std::vector<u32> facts;           // registers the plain loop reads unclamped besides VF31
  std::vector<Form> forms;
  u64 before_set_up;                // pairs from the entry to 0x0128
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> kAll = [] {
    std::vector<Program> p;
    p.push_back({3, 3, 0x04B0, vu_generated::kVu1Program3Code, {0x0128, 0x0238, 0x04A0, 0x04B0}, {0, 1, 0, 0},
                 {34, 77, 2, 2}, 0x0128, {}, VU_FORMS(3, 0128), 2});
    p.back().forms.push_back({"04B0", vu_generated::Vu1Program3Block04B0, 0x04B0, false, false});
    p.back().forms.push_back({"04B0Fast", vu_generated::Vu1Program3Block04B0Fast, 0x04B0, false, true});
    p.push_back({8, 8, 0x0020, vu_generated::kVu1Program8Code, {0x0020, 0x0238, 0x04A0}, {0, 1, 0}, {67, 77, 2},
                 0x0020, {19}, VU_FORMS(8, 0020), 33});
    p.push_back({18, 19, 0x3900, vu_generated::kVu1Program18Code, {0x0000, 0x0238, 0x04A0, 0x3900}, {0, 1, 0, 0},
                 {71, 77, 2, 224}, 0x0000, {18, 19, 24}, VU_FORMS(18, 0000), 224 + 37});
    p.back().forms.push_back({"3900", vu_generated::Vu1Program18Block3900, 0x3900, false, false});
    p.back().forms.push_back({"3900Fast", vu_generated::Vu1Program18Block3900Fast, 0x3900, false, true});
    p.push_back({20, 21, 0x0118, vu_generated::kVu1Program20Code, {0x0118, 0x0238, 0x04A0}, {0, 1, 0}, {36, 77, 2},
                 0x0118, {}, VU_FORMS(20, 0118), 2});
    p.push_back({21, 22, 0x0120, vu_generated::kVu1Program21Code, {0x0120, 0x0238, 0x04A0}, {0, 1, 0}, {35, 77, 2},
                 0x0120, {}, VU_FORMS(21, 0120), 1});
    p.push_back({29, 30, 0x0000, vu_generated::kVu1Program29Code, {0x0000, 0x0238, 0x04A0}, {0, 1, 0}, {71, 77, 2},
                 0x0000, {18, 19, 24}, VU_FORMS(29, 0000), 37});
    return p;
  }();
  return kAll;
}

// Pairs of a whole run of n >= 3 vertices from the entry.
u64 RunPairs(const Program& p, u32 n, bool drawn) { return p.before_set_up + 34 + 22 * (n - 2) + (drawn ? 57 : 49); }

// The program's code alone in micro memory (zeros elsewhere) and the batch.
void Load(Vu& unit, const Program& p, const Batch& b) {
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  LoadCode(unit, p.code);
  Lay(unit, b);
}

Batch Plain(u32 n, bool drawn, u32 seed = 7) {
  Random r(seed);
  BatchOptions o;
  o.n = n;
  o.fail_percent = drawn ? 0 : 100;
  return RandomBatch(r, o);
}

// The registers the initialisation sets up (as a run of program 29 leaves them on A and B of the
// batch), for the programs that start after it: so that their batches draw where the set-up says.
void SetUpRegisters(Vu& unit, const Batch& b) {
  const VuFloatMode mode;
  for (u32 c = 0; c < 4; ++c) SetQuad(unit.regs.vf[1 + c], Apply(b.a, b.b[c]));
  for (u32 c = 0; c < 3; ++c) SetQuad(unit.regs.vf[5 + c], b.b[c]);
  SetQuad(unit.regs.vf[17], Floats(0, 0, 0, 16777216.0f));
  SetQuad(unit.regs.vf[18], Floats(2048.0f, 2048.0f, 0, 2047.0f));
  SetQuad(unit.regs.vf[19], Floats(255.0f, 255.0f, 255.0f, 255.0f));
  SetQuad(unit.regs.vf[24], Floats(0, 0, 0, 0));
  unit.regs.vi[3] = 0x8000;
  unit.regs.vi[lifted::kVuI] = Bits(1.0f);
}

// SetUpRegisters, with the registers a program adds its constants to cleared first, so that its
// window is the set-up's: program 8 adds to VF17-VF19, program 20 2048 to VF18.xy, program 21 the
// I it finds (1.0) to VF18.xy.
void Prepared(Vu& unit, const Program& p, const Batch& b) {
  SetUpRegisters(unit, b);
  if (p.number == 8) {
    for (const u32 v : {17u, 18u, 19u}) std::memset(unit.regs.vf[v].u, 0, 16);
  }
  if (p.number == 20) unit.regs.vf[18].f[0] = unit.regs.vf[18].f[1] = 0.0f;
  if (p.number == 21) unit.regs.vf[18].f[0] = unit.regs.vf[18].f[1] = 2047.0f;
}

// The row a run that resumes at pc in the program's code (zeros elsewhere) takes: the first
// registered row with a block at pc whose signature that code holds.
const VuCompiled* FirstRowAt(const Program& p, u32 pc) {
  std::vector<u8> micro(0x4000, 0);
  const u32* s = p.code + 1;
  for (u32 i = 0; i < p.code[0]; ++i) std::memcpy(micro.data() + s[0], s + 2, 4 * s[1]), s += 2 + s[1];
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

class FamilyA : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  void TearDown() override {
    vu.fast = 0;
    vu.jit_on = 1;
    vu.translated_on = 1;
  }
};

// ---- the registry ----

// Every row of the registry against its table: unit, entry, program, signature segments, block
// starts, knows flags and null fields; the rows no program has yet are empty.
TEST_F(FamilyA, TheRegistryRowsAreTheTablesRows) {
  const struct {
    u32 row, entry;
    std::vector<std::pair<u32, u32>> segments;
    std::vector<u32> starts;
    std::vector<u8> knows;
  } kRows[] = {
      {2, 0x3CC0, {{0x0000, 300}, {0x3CC0, 208}}, {0x0000, 0x0238, 0x04A0, 0x3CC0}, {0, 1, 0, 0}},
      {3, 0x04B0, {{0x0128, 230}}, {0x0128, 0x0238, 0x04A0, 0x04B0}, {0, 1, 0, 0}},
      {8, 0x0020, {{0x0020, 292}}, {0x0020, 0x0238, 0x04A0}, {0, 1, 0}},
      {16, 0x00A0, {{0x00A0, 260}}, {0x00A0, 0x0238, 0x04A0}, {0, 1, 0}},
      {19, 0x3900, {{0x0000, 300}, {0x3900, 448}}, {0x0000, 0x0238, 0x04A0, 0x3900}, {0, 1, 0, 0}},
      {21, 0x0118, {{0x0118, 230}}, {0x0118, 0x0238, 0x04A0}, {0, 1, 0}},
      {22, 0x0120, {{0x0120, 228}}, {0x0120, 0x0238, 0x04A0}, {0, 1, 0}},
      {30, 0x0000, {{0x0000, 300}}, {0x0000, 0x0238, 0x04A0}, {0, 1, 0}},
  };
  ASSERT_EQ(vu_generated::kPrograms.size(), 38u);
  // family B's, checked by vu_family_b_test, programs 6, 7, 9, 11, 12, 17, 27 and 28 (family C,
  // rows 6, 7, 9, 12, 13, 18, 28 and 29), by vu_family_c_blocks_test, and the single-block programs
  // 4, 13, 16, 19, 23, 31 and 32 (rows 4, 14, 17, 20, 24, 32 and 33), by vu_single_block_test; program
  // 34 (family C, row 35) by vu_family_c_blocks_test; programs 0 and 1 (family D, rows 0 and 1) by
  // vu_family_d_test; program 33 (family E, row 34) by vu_family_e_test, program 35 (family E, row
  // 36) by vu_program35_test and program 36 (row 37) by vu_single_block_test
  std::set<u32> filled = {0,  1,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 17, 18, 20, 23, 24, 25,
                          26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37};
  for (const auto& e : kRows) {
    filled.insert(e.row);
    const VuCompiled& row = vu_generated::kPrograms[e.row];
    const std::string at = "row " + std::to_string(e.row);
    EXPECT_EQ(row.vu, 1u) << at;
    EXPECT_EQ(row.entry, e.entry) << at;
    ASSERT_NE(row.code, nullptr) << at;
    std::vector<std::pair<u32, u32>> segments;
    const u32* s = row.code + 1;
    for (u32 i = 0; i < row.code[0]; ++i) segments.emplace_back(s[0], s[1]), s += 2 + s[1];
    EXPECT_EQ(segments, e.segments) << at;
    ASSERT_EQ(row.block_count, e.starts.size()) << at;
    EXPECT_EQ(std::vector<u32>(row.starts, row.starts + row.block_count), e.starts) << at;
    EXPECT_EQ(std::vector<u8>(row.knows, row.knows + row.block_count), e.knows) << at;
    for (const VuBlock* table : {row.blocks, row.fast_blocks, row.safe_blocks, row.fast_safe_blocks}) {
      ASSERT_NE(table, nullptr) << at;
      for (u64 i = 0; i < row.block_count; ++i) EXPECT_NE(table[i], nullptr) << at;
    }
    // Knows 0: the Safe tables hold the plain and Fast functions themselves.
    for (u64 i = 0; i < row.block_count; ++i) {
      if (row.knows[i] != 0) continue;
      EXPECT_EQ(row.safe_blocks[i], row.blocks[i]) << at << " block " << i;
      EXPECT_EQ(row.fast_safe_blocks[i], row.fast_blocks[i]) << at << " block " << i;
    }
  }
  for (u32 r = 0; r < 38; ++r) {
    if (filled.count(r) != 0) continue;
    const VuCompiled& row = vu_generated::kPrograms[r];
    EXPECT_TRUE(row.code == nullptr && row.starts == nullptr && row.blocks == nullptr && row.block_count == 0)
        << "row " << r << " should be empty";
  }
  // The tables of the six programs name their own functions.
  for (const Program& p : Programs()) {
    const VuCompiled& row = vu_generated::kPrograms[p.row];
    EXPECT_EQ(row.code, p.code) << p.number;
    std::map<std::string, VuBlock> by_name;
    for (const Form& f : p.forms) by_name[f.name] = f.block;
    for (u64 i = 0; i < row.block_count; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "%04X", row.starts[i]);
      const std::string n = name, safe = row.knows[i] != 0 ? "Safe" : "";
      EXPECT_EQ(row.blocks[i], by_name.at(n)) << p.number << " " << n;
      EXPECT_EQ(row.fast_blocks[i], by_name.at(n + "Fast")) << p.number << " " << n;
      EXPECT_EQ(row.safe_blocks[i], by_name.at(n + safe)) << p.number << " " << n;
      EXPECT_EQ(row.fast_safe_blocks[i], by_name.at(n + (safe.empty() ? "Fast" : "FastSafe"))) << p.number << " " << n;
    }
  }
}

// Each signature holds the image's words at their addresses (zeros for program 18's slide), three
// pairs known of the game's code among them; the image is the game's own table of family A's
// words, word for word.
TEST_F(FamilyA, EachSignatureHoldsTheImagesWordsFromItsEntry) {
  std::map<u32, std::pair<u32, u32>> image;
  std::istringstream lines(ReadSource("tools/vu_translator/family_a.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string a, l, u;
    f >> a >> l >> u;
    image[static_cast<u32>(std::stoul(a, nullptr, 16))] = {static_cast<u32>(std::stoul(l, nullptr, 16)),
                                                           static_cast<u32>(std::stoul(u, nullptr, 16))};
  }
  ASSERT_EQ(image.size(), 152u);
  EXPECT_EQ(image.at(0x04B0), std::make_pair(0x4000078Eu, 0x000002FFu));  // B 0x0128
  EXPECT_EQ(image.at(0x0118), std::make_pair(0x45000000u, 0x80208C62u));  // ADDi.w vf17 | LOI 2048.0
  EXPECT_EQ(image.at(0x0120), std::make_pair(0x81EB1B7Cu, 0x018094A2u));  // ADDi.xy vf18 | LQI vf11
  for (const Program& p : Programs()) {
    const u32* s = p.code + 1;
    for (u32 i = 0; i < p.code[0]; ++i) {
      for (u32 w = 0; w < s[1]; w += 2) {
        const u32 at = s[0] + 4 * w;
        const std::pair<u32, u32> words{s[2 + w], s[3 + w]};
        if (s[0] == 0x3900) {
          EXPECT_EQ(words, std::make_pair(0u, 0u)) << p.number << std::hex << " 0x" << at;
        } else {
          ASSERT_EQ(image.count(at), 1u) << p.number << std::hex << " 0x" << at;
          EXPECT_EQ(words, image.at(at)) << p.number << std::hex << " 0x" << at;
        }
      }
      s += 2 + s[1];
    }
  }
}

// ---- costs, successors and exits ----

// One pair short of its cost a block changes nothing, not even VI00; at its cost it runs.
TEST_F(FamilyA, EveryBlockRunsWithinItsCostAndNotOnePairShort) {
  for (const Program& p : Programs()) {
    const Batch b = Plain(6, true, 40 + p.number);
    for (const Form& f : p.forms) {
      const size_t i = std::find(p.starts.begin(), p.starts.end(), f.start) - p.starts.begin();
      const u64 cost = p.costs.at(i);
      for (const u64 shortfall : {1u, 0u}) {
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.fast = f.fast;
        VuRunState rs;
        const VuFloatMode mode;
        vu.translated_on = 0;
        rs.pc = p.entry;
        while (rs.pc != f.start && !rs.stop) vu.Interpret(rs, rs.cycles + 1);
        ASSERT_EQ(rs.pc, f.start) << p.number << " " << f.name;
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
// namesakes): the head blocks continue in the loop's entry copies, the loop's copies in its entry
// copies and the end's, the entry copies in nothing (they loop and end inside), 0x04B0 in 0x0128's
// plain or Fast copy; a Fast form never calls a plain one.
TEST_F(FamilyA, EachBlockContinuesInTheSuccessorsItsTableGives) {
  testing::vu::BlockCalls graph = ReadBlockCalls({2, 3, 8, 15, 18, 20, 21, 29});
  const auto successors = [&](int n, const std::string& suffix) { return graph.Successors(n, suffix); };
  using S = std::set<std::string>;
  for (const Program& p : Programs()) {
    char head[8];
    std::snprintf(head, sizeof head, "%04X", p.head);
    EXPECT_EQ(successors(p.number, head), S{"0238E0"}) << p.number;
    EXPECT_EQ(successors(p.number, std::string(head) + "Fast"), S{"0238FastE0"}) << p.number;
    for (const char* plain : {"0238", "0238Safe"})
      EXPECT_EQ(successors(p.number, plain), (S{"0238E0", "04A0E0"})) << p.number;
    for (const char* fast : {"0238Fast", "0238FastSafe"}) {
      EXPECT_EQ(successors(p.number, fast), (S{"0238FastE0", "04A0FastE0"})) << p.number;
    }
    for (const char* none : {"0238E0", "0238FastE0", "04A0", "04A0Fast", "04A0E0", "04A0FastE0"}) {
      EXPECT_EQ(successors(p.number, none), S{}) << p.number << " " << none;
    }
  }
  EXPECT_EQ(successors(3, "04B0"), S{"0128"});
  EXPECT_EQ(successors(3, "04B0Fast"), S{"0128Fast"});
  EXPECT_EQ(successors(18, "3900"), S{"0238E0"});  // after the body of 0x0000 inside itself
  EXPECT_EQ(successors(18, "3900Fast"), S{"0238FastE0"});
}

// The exits of the head blocks with nothing pending: pairs charged, the clock and pc, as their
// tables give them, and the early exits when the first pair is a delay slot.
TEST_F(FamilyA, TheHeadBlocksExitsAreTheTablesExits) {
  const struct {
    int program;
    u32 start;
    u64 cost;
    u32 after_first;  // pc when the first pair was an E bit's delay slot
  } kHeads[] = {
      // clang-format off
      {3, 0x04B0, 2, 0x04B8}, {3, 0x0128, 34, 0x0130}, {8, 0x0020, 67, 0x0028}, {18, 0x3900, 224, 0x3908},
      {18, 0x0000, 71, 0x0008}, {20, 0x0118, 36, 0x0120}, {21, 0x0120, 35, 0x0128}, {29, 0x0000, 71, 0x0008},
      // clang-format on
  };
  for (const auto& h : kHeads) {
    const Program& p =
        *std::find_if(Programs().begin(), Programs().end(), [&](const Program& x) { return x.number == h.program; });
    for (const bool fast : {false, true}) {
      char name[16];
      std::snprintf(name, sizeof name, "%04X%s", h.start, fast ? "Fast" : "");
      const Form& f =
          *std::find_if(p.forms.begin(), p.forms.end(), [&](const Form& x) { return std::string(x.name) == name; });
      const Batch b = Plain(5, true, 3);
      for (const int how : {0, 1, 2}) {  // 0 whole, 1 end pending, 2 branch pending
        testing::vu::Clear(vu);
        Load(vu, p, b);
        Prepared(vu, p, b);
        vu.cycle = 500;
        VuRunState rs;
        rs.pc = h.start;
        if (how == 1) rs.end_pending = 1;
        if (how == 2) rs.branch_target = 0x0800;
        const VuFloatMode mode;
        f.block(vu, rs, h.cost);  // exactly the block: the successor refuses
        const std::string at = std::string(name) + " how " + std::to_string(how);
        if (how == 1) {
          EXPECT_EQ(rs.pc, h.after_first) << at;
          EXPECT_EQ(rs.stop, 1) << at;
          EXPECT_EQ(rs.cycles, 1u) << at;
          EXPECT_EQ(vu.cycle, 501u) << at;
        } else if (how == 2) {
          EXPECT_EQ(rs.pc, 0x0800u) << at;
          EXPECT_EQ(rs.enter_safe, 1) << at;
          EXPECT_EQ(rs.branch_target, h.start == 0x04B0 ? 0x0128u : 0xFFFFFFFFu) << at;
          EXPECT_EQ(rs.cycles, 1u) << at;
        } else {
          const u32 next = h.start == 0x04B0 ? 0x0128u : h.start == 0x3900 ? 0x0000u : 0x0238u;
          EXPECT_EQ(rs.pc, next) << at;
          EXPECT_EQ(rs.stop, 0) << at;
          EXPECT_EQ(rs.cycles, h.cost) << at;
          EXPECT_EQ(vu.cycle, 500u + h.cost) << at;
          EXPECT_EQ(rs.branch_target, 0xFFFFFFFFu) << at;
        }
      }
    }
  }
}

// The entry copy's paths: k passes in one call, the tail with or without the second kick, the end
// block run or refused, and the early exits; pairs and clock as its table gives them.
TEST_F(FamilyA, TheLoopsEntryCopyChargesItsTablesPairs) {
  for (const Program& p : Programs()) {
    for (const bool fast : {false, true}) {
      const Form& e0 = *std::find_if(p.forms.begin(), p.forms.end(), [&](const Form& f) {
        return std::string(f.name) == (fast ? "0238FastE0" : "0238E0");
      });
      for (const bool drawn : {true, false}) {
        const u32 n = 6;  // k = 4 passes
        const Batch b = Plain(n, drawn, 11);
        const auto at_loop = [&] {
          testing::vu::Clear(vu);
          Load(vu, p, b);
          Prepared(vu, p, b);
          vu.fast = fast;
          VuRunState rs;
          const VuFloatMode mode;
          vu.translated_on = 0;
          rs.pc = p.entry;
          while (rs.pc != 0x0238) vu.Interpret(rs, rs.cycles + 1);
          rs.cycles = 0;
          return rs;
        };
        const u64 last = drawn ? 77 : 69;
        const struct {
          u64 limit, cycles, pc;
          u8 stop;
        } kPaths[] = {
            // clang-format off
            {76, 0, 0x0238, 0},                             // refused
            {22 + 76, 22, 0x0238, 0},                       // one pass, the second refused
            {3 * 22 + 76, 3 * 22, 0x0238, 0},               // three passes
            {3 * 22 + 77, 3 * 22 + last + (drawn ? 0 : 2), drawn ? 0x04A0u : 0x04B0u, u8(drawn ? 0 : 1)},
            {3 * 22 + 79, 3 * 22 + last + 2, 0x04B0, 1},    // the end block runs
            // clang-format on
        };
        for (const auto& path : kPaths) {
          VuRunState rs = at_loop();
          const u64 c0 = vu.cycle, kicks = vu.kicks;
          const VuFloatMode mode;
          e0.block(vu, rs, path.limit);
          const std::string at = std::to_string(p.number) + (fast ? " fast" : "") + (drawn ? " drawn" : " skipped") +
                                 " limit " + std::to_string(path.limit);
          EXPECT_EQ(rs.cycles, path.cycles) << at;
          EXPECT_EQ(rs.pc, path.pc) << at;
          EXPECT_EQ(rs.stop, path.stop) << at;
          // One stall in the tail (0x0378); nothing else waits.
          EXPECT_EQ(vu.cycle - c0, path.cycles + (path.cycles > 3 * 22 ? 1 : 0)) << at;
          if (path.cycles > 3 * 22) {
            EXPECT_EQ(vu.kicks - kicks, drawn ? 2u : 1u) << at;
          }
        }
        // Early exits: an end or a branch pending before the first pair.
        for (const int how : {1, 2}) {
          VuRunState rs = at_loop();
          if (how == 1) rs.end_pending = 1;
          if (how == 2) rs.branch_target = 0x0128;
          const u64 c0 = vu.cycle;
          const VuFloatMode mode;
          e0.block(vu, rs, kBudget);
          EXPECT_EQ(rs.cycles, 1u) << p.number << " how " << how;
          EXPECT_EQ(vu.cycle, c0 + 1) << p.number << " how " << how;
          EXPECT_EQ(rs.pc, how == 1 ? 0x0240u : 0x0128u) << p.number << " how " << how;
          EXPECT_EQ(rs.stop, how == 1 ? 1 : 0) << p.number << " how " << how;
        }
      }
    }
  }
}

// ---- against the interpreter ----

// The state a program starts from in these runs: its code, a batch, and old registers (random,
// with special lanes and always non-finite VF24 and VF18.z when wild), or those the set-up leaves.
struct Start {
  const Program* p;
  Batch b;
  u32 seed = 0;
  u32 special = 0;
  bool wild = false;
  bool old = true;
  int late = -1;       // a register whose lanes are ready late_by cycles ahead; -1 none
  u64 late_by = 0;
  int prelude = -1;    // -1 none; a Handover's number
  u32 elsewhere = 0;
};

void Build(Vu& unit, const Start& s) {
  Load(unit, *s.p, s.b);
  if (s.old) {
    Random old(s.seed ^ 0x5EED);
    OldRegisters(unit, old, s.b, s.special, s.wild);
  } else {
    Prepared(unit, *s.p, s.b);
    unit.cycle = 1000;
  }
  if (s.late > 0) {
    for (u32 l = 0; l < 4; ++l) unit.ready[s.late][l] = unit.cycle + s.late_by;
  }
  if (s.prelude >= 0) {
    Random p(s.seed);
    WritePrelude(unit, p, s.p->entry, static_cast<Handover>(s.prelude), s.elsewhere);
  }
}

// Random batches on old registers, some behind a prelude whose results, flag updates and Q are in
// flight when the program starts (after a branch, or as the delay slot of an end or of another
// branch), some with a register the first pairs read ready late, some stopped for the budget at
// random or at a block's edge and resumed; n from 0 (65,536 passes around data memory) to 100.
// The plain and Safe forms agree with the interpreter in every field, the Fast forms in every
// field but MAC and status; a whole run is proven to have run in the blocks.
TEST_F(FamilyA, RandomRunsOnWhatEarlierRunsLeaveAreTheInterpretersRuns) {
  Random r(90090);
  for (const Program& p : Programs()) {
    for (int round = 0; round < 48; ++round) {
      BatchOptions o;
      o.n = round == 7 ? r.Below(3) : 3 + r.Below(round % 2 == 0 ? 30 : 98);
      o.special_percent = round % 3 == 0 ? 4 : 0;
      o.fail_percent = round % 5 == 0 ? 95 : r.Below(60);
      o.header_flag = r.Chance(50);
      Start s{&p, RandomBatch(r, o)};
      s.seed = r.Word();
      s.special = round % 4 == 0 ? 0 : 6;
      s.wild = round % 2 == 1;
      s.old = round % 6 != 5;
      static constexpr int kLate[] = {1, 2, 4, 5, 17, 18, 20, 21, 31};
      // (No run path leaves a lane more than three cycles from ready: the latency is four.)
      if (round % 3 == 1) s.late = kLate[r.Below(9)], s.late_by = 1 + r.Below(3);
      const int how = round % 7;  // 0-2: a prelude hands over (a branch, a pending branch, a pending end)
      if (how <= 2) s.prelude = how, s.elsewhere = r.Chance(50) ? 0x0238 : 0x04A0;
      const u64 prelude = how <= 2 ? PreludePairs(s.seed) : 0;
      const u64 head = p.costs.at(std::find(p.starts.begin(), p.starts.end(), p.entry) - p.starts.begin());
      const u64 kEdges[] = {head - 1, head, head + 1, p.before_set_up + 34, p.before_set_up + 34 + 22,
                            p.before_set_up + 34 + 77, p.before_set_up + 34 + 76};
      const u64 budget = round % 4 == 3   ? prelude + kEdges[r.Below(7)]
                         : round % 4 == 2 ? prelude + r.Below(400)
                                          : kBudget;
      const u32 start = how <= 2 ? kPreludeAt : p.entry;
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
            << "program " << p.number << " round " << round << " fast " << int{fast} << " late " << s.late << " by "
            << s.late_by << "\n" << Lines(differences);
        // (Program 3's entry pair, B 0x0128, as the delay slot of a branch to the end block runs the
        // end there and stops with nothing handed over.)
        const bool ends_before = s.prelude == static_cast<int>(Handover::kPendingEnd) ||
                                 (p.number == 3 && s.prelude == static_cast<int>(Handover::kPendingBranch) &&
                                  s.elsewhere == 0x04A0);
        if (budget == kBudget && !ends_before) {
          EXPECT_GT(vu.aot_pairs, aot) << p.number << " round " << round;  // the blocks ran
          // Entered at its entry the program is its own row; resumed at another block (after a
          // pending branch) the first row that has that block and whose signature the code holds.
          const VuCompiled* row = s.prelude == static_cast<int>(Handover::kPendingBranch)
                                      ? FirstRowAt(p, s.elsewhere)
                                      : &vu_generated::kPrograms[p.row];
          EXPECT_EQ(vu.last_row, row) << p.number << " round " << round;
        }
      }
    }
  }
}

// A stop at every pair of a run and its resumption, plain and Fast: the same as one run of the
// interpreter, cycle for cycle (n = 3, the loop left by IBGEZ); and a run with a budget of every
// pair count, the interpreter's run of it (n = 4, a loop back and the second kick).
TEST_F(FamilyA, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const Program& p : Programs()) {
    for (const u32 n : {3u, 4u}) {
      Start s{&p, Plain(n, n == 4, 60 + n)};  // n = 3: every vertex rejected
      s.old = false;
      const u64 total = RunPairs(p, n, n == 4);
      for (u64 stop = 0; stop <= total + 1; ++stop) {
        for (const u8 fast : {u8{0}, u8{1}}) {
          if (n == 4) {
            // The run that ends there: no block passes its limit.
            const Equivalence cut = RunBothWays(
                vu,
                [&](Vu& unit) {
                  Build(unit, s);
                  unit.fast = fast;
                },
                p.entry, stop);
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
                rs.pc = p.entry;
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
// with non-finite lanes where no value fact covers them.
TEST_F(FamilyA, EveryBlockFormRunsFromWhatTheProgramAndAPreludeLeave) {
  Random r(4290);
  for (const Program& p : Programs()) {
    std::vector<u32> keep = {31};
    for (const u32 f : p.facts) keep.push_back(f);
    for (const Form& f : p.forms) {
      for (int round = 0; round < 8; ++round) {
        const Batch b = Plain(round % 3 == 0 ? 3 : 4 + r.Below(12), round % 4 != 3, r.Word());
        const u32 seed = r.Word();
        const int how = round % 4;  // 0 branch, 1 pending end, 2 pending branch, 3 (entry copies) none
        const u32 elsewhere = r.Chance(50) ? 0x0238 : 0x04A0;
        const auto setup = [&](Vu& unit) {
          Load(unit, p, b);
          Random old(seed);
          OldRegisters(unit, old, b, 4, p.facts.empty());
          Prepared(unit, p, b);  // the registers a set-up gives; every other one old
          unit.fast = f.fast;
        };
        const auto prepare = [&](Vu& unit, VuRunState& rs) {
          rs = VuRunState{};
          rs.pc = p.entry;
          while (rs.pc != f.start && !rs.stop) unit.Interpret(rs, rs.cycles + 1);
          ASSERT_EQ(rs.pc, f.start) << f.name;
          if (f.entry_copy) {
            if (how == 1) rs.end_pending = 1;
            if (how == 2) rs.branch_target = elsewhere;
            return;
          }
          Random pr(seed);
          const Handover handover =
              how == 1 ? Handover::kPendingEnd : how == 2 ? Handover::kPendingBranch : Handover::kBranch;
          const Prelude prelude = WritePrelude(unit, pr, f.start, handover, elsewhere, keep);
          rs = VuRunState{};
          rs.pc = kPreludeAt;
          unit.Interpret(rs, prelude.pairs);
        };
        const Equivalence e = ContinueBothWays(vu, setup, prepare, kBudget, f.block);
        const std::vector<std::string> differences =
            f.fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{})
            << "program " << p.number << " " << f.name << " round " << round << "\n" << Lines(differences);
      }
    }
  }
}

// A run stopped in the loop and started again at 0x0238 takes the Safe (FastSafe) copy, which
// clamps what it finds there; the entry copies it continues in clamp what the Safe pass did not
// write as well, so that VF18.z = +infinity gives the interpreter's finite VF30.z in programs 18
// and 29 too, and VF19.w = +infinity is clamped in program 8's later passes.
TEST_F(FamilyA, AResumedLoopTakesTheSafeCopyAndClampsWhatItFindsThere) {
  for (const Program& p : Programs()) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const u64 passes : {0u, 1u}) {
        const Batch b = Plain(6, true, 5);
        Start s{&p, b};
        s.old = false;
        const u64 stop = p.before_set_up + 34 + 22 * passes;
        VuBlock safe = nullptr;
        for (const Form& f : p.forms) {
          if (std::string(f.name) == (fast ? "0238FastSafe" : "0238Safe")) safe = f.block;
        }
        const Equivalence e = ContinueBothWays(
            vu,
            [&](Vu& unit) {
              Build(unit, s);
              unit.fast = fast;
            },
            [&](Vu& unit, VuRunState& rs) {
              rs = VuRunState{};
              rs.pc = p.entry;
              unit.Interpret(rs, stop);
              unit.regs.vf[18].u[2] = 0x7F800000u;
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
        // The first row with the block whose signature the code holds: program 2's for 18 and 29.
        const VuCompiled* row = FirstRowAt(p, 0x0238);
        EXPECT_EQ(vu.last_row, row) << p.number;
        if (row == &vu_generated::kPrograms[p.row]) {
          EXPECT_EQ(vu.last_safe[0x0238 / 8], safe) << p.number;
        }
        EXPECT_EQ(vu.last_safe[0x0238 / 8], (fast ? row->fast_safe_blocks : row->safe_blocks)[1]) << p.number;
        EXPECT_NE(e.translated.vf[30].u[2] & 0x7FFFFFFFu, 0x7F800000u) << p.number << ": VF30.z infinite";
      }
    }
  }
}

// The entry copy of the loop that a Safe pass hands over to clamps VF18 as well (it is the same
// code for every program, program 3's among them, which sets none of VF18, VF19 and VF24): program
// 29 resumed at 0x0238 with VF18.z = +infinity and two passes to go ends with the finite
// VF30.z = VF31.z - 0x7F7FFFFF rounded toward zero, 0xFF7FFFFE, the interpreter's value, not with
// the infinity an unclamped later pass would leave.
TEST_F(FamilyA, Program29ResumedWithAnInfiniteVf18zEndsWithAFiniteVf30z) {
  const Program& p =
      *std::find_if(Programs().begin(), Programs().end(), [](const Program& x) { return x.number == 29; });
  for (const u8 fast : {u8{0}, u8{1}}) {
    Start s{&p, Plain(4, true, 5)};
    s.old = false;
    const Equivalence e = ContinueBothWays(
        vu,
        [&](Vu& unit) {
          Build(unit, s);
          unit.fast = fast;
        },
        [&](Vu& unit, VuRunState& rs) {
          rs = VuRunState{};
          rs.pc = p.entry;
          unit.Interpret(rs, p.before_set_up + 34);
          ASSERT_EQ(rs.pc, 0x0238u);
          ASSERT_EQ(unit.regs.vi[11], 2u);
          unit.regs.vf[18].u[2] = 0x7F800000u;
        },
        kBudget);
    const std::vector<std::string> differences =
        fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
    ASSERT_EQ(differences, std::vector<std::string>{}) << "fast " << int{fast} << "\n" << Lines(differences);
    EXPECT_EQ(e.translated.rs.stop, 1);
    EXPECT_EQ(e.translated.vf[18].u[2], 0x7F800000u);
    EXPECT_EQ(e.translated.vf[30].u[2], 0xFF7FFFFEu) << "fast " << int{fast};
  }
}

// ---- one run after another ----

// A run of program 29 sets up what the later entries build on: after it, program 3 draws the next
// batch as the set-up says, program 20 moves the window by 2048 (vf18.xy 4096) and program 21 by
// the I it finds (1.0); program 8 adds its constants to what it finds; and each, both ways, is the
// interpreter's run. Program 18 from its slide leaves what program 29 leaves.
TEST_F(FamilyA, EachEntryBuildsOnWhatTheRunBeforeItLeft) {
  const auto find = [](int n) {
    return &*std::find_if(Programs().begin(), Programs().end(), [n](const Program& x) { return x.number == n; });
  };
  const Program& p29 = *find(29);
  const Batch first = Plain(7, true, 29), second = Plain(9, true, 30);
  const auto program29 = [&](Vu& unit) {
    Load(unit, p29, first);
    unit.translated_on = 1;
    unit.jit_on = 0;
    unit.Run(0x0000, kBudget);
  };
  const struct {
    int program;
    std::vector<u32> vf18, vf17;
  } kAfter[] = {
      {3, {Bits(2048.0f), Bits(2048.0f), 0, Bits(2047.0f)}, {0, 0, 0, Bits(16777216.0f)}},
      {20, {Bits(4096.0f), Bits(4096.0f), 0, Bits(2047.0f)}, {0, 0, 0, Bits(16777216.0f)}},
      {21, {Bits(2049.0f), Bits(2049.0f), 0, Bits(2047.0f)}, {0, 0, 0, Bits(16777216.0f)}},
      {8, {Bits(4096.0f), Bits(4096.0f), 0, Bits(4094.0f)}, {0, 0, 0, Bits(33554432.0f)}},
  };
  for (const auto& a : kAfter) {
    const Program& p = *find(a.program);
    const auto then = [&](Vu& unit) {
      program29(unit);
      LoadCode(unit, p.code);  // over the same image: the words are the same
      Lay(unit, second);
    };
    vu.fast = 0;
    then(vu);
    vu.jit_on = 0;
    const u64 aot = vu.aot_pairs;
    EXPECT_EQ(vu.Run(p.entry, kBudget), RunPairs(p, 9, true)) << p.number;
    EXPECT_EQ(vu.aot_pairs - aot, RunPairs(p, 9, true)) << p.number;
    EXPECT_EQ(std::vector<u32>(vu.regs.vf[18].u, vu.regs.vf[18].u + 4), a.vf18) << p.number;
    EXPECT_EQ(std::vector<u32>(vu.regs.vf[17].u, vu.regs.vf[17].u + 4), a.vf17) << p.number;
    EXPECT_EQ(vu.regs.vi[lifted::kVuI], Bits(1.0f)) << p.number;
    EXPECT_EQ(vu.regs.vi[3], 0x8000u) << p.number;
    for (const u8 fast : {u8{0}, u8{1}}) {
      const Equivalence e = RunBothWays(
          vu,
          [&](Vu& unit) {
            then(unit);
            unit.fast = fast;
          },
          p.entry, kBudget);
      const std::vector<std::string> differences =
          fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      EXPECT_EQ(differences, std::vector<std::string>{}) << p.number << " fast " << int{fast} << "\n"
                                                         << Lines(differences);
    }
  }
  // Program 3 after program 29 draws the second batch as program 29 draws it: the same packets
  // after 29's own set-up packet.
  RunResult whole, batch;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, whole);
  Load(vu, p29, second);
  vu.jit_on = 0;
  Capture(vu, vu.Run(0x0000, kBudget), whole);
  testing::vu::Clear(vu);
  vu.packet_sink = nullptr;
  Load(vu, p29, second);
  vu.Run(0x0000, kBudget);
  testing::vu::CapturePackets(vu, batch);
  LoadCode(vu, find(3)->code);
  Lay(vu, second);
  Capture(vu, vu.Run(0x04B0, kBudget), batch);
  std::vector<u32> set_up;
  Packet(vu, 21, &set_up);
  ASSERT_GE(whole.sink_kept.size(), set_up.size());
  EXPECT_EQ(std::vector<u32>(whole.sink_kept.begin() + static_cast<long>(set_up.size()), whole.sink_kept.end()),
            batch.sink_kept);
  vu.packet_sink = nullptr;
  // Program 18: 224 pairs of slide, then program 29's run, with the same registers and packets.
  RunResult slid;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, slid);
  Load(vu, *find(18), second);
  Capture(vu, vu.Run(0x3900, kBudget), slid);
  EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[19]);
  EXPECT_EQ(slid.pairs, whole.pairs + 224);
  EXPECT_EQ(slid.sink_kept, whole.sink_kept);
  for (u32 v = 0; v < 32; ++v) {
    EXPECT_EQ(std::vector<u32>(slid.vf[v].u, slid.vf[v].u + 4), std::vector<u32>(whole.vf[v].u, whole.vf[v].u + 4))
        << v;
  }
  EXPECT_EQ(std::vector<u32>(slid.vi, slid.vi + 16), std::vector<u32>(whole.vi, whole.vi + 16));
  vu.packet_sink = nullptr;
}

// Program 18's slide: with a budget of 224 pairs it stops at 0x0000 with the slide done, with 295
// the head block runs too; micro memory not zero above 0x3900 leaves the run to the interpreter.
TEST_F(FamilyA, Program18sSlideStopsAtItsTwoCostChecks) {
  const Program& p =
      *std::find_if(Programs().begin(), Programs().end(), [](const Program& x) { return x.number == 18; });
  const Batch b = Plain(5, true, 18);
  for (const bool fast : {false, true}) {
    for (const u64 limit : {223u, 224u, 294u, 295u}) {
      testing::vu::Clear(vu);
      Load(vu, p, b);
      vu.fast = fast;
      VuRunState rs;
      rs.pc = 0x3900;
      const VuFloatMode mode;
      (fast ? vu_generated::Vu1Program18Block3900Fast : vu_generated::Vu1Program18Block3900)(vu, rs, limit);
      EXPECT_EQ(rs.cycles, limit < 224 ? 0u : limit < 295 ? 224u : 295u) << limit;
      EXPECT_EQ(rs.pc, limit < 224 ? 0x3900u : limit < 295 ? 0x0000u : 0x0238u) << limit;
      EXPECT_EQ(vu.kicks, limit < 295 ? 0u : 1u) << limit;
    }
  }
  for (const u32 at : {0x3900u, 0x3C00u, 0x3FFCu}) {
    testing::vu::Clear(vu);
    Load(vu, p, b);
    vu.micro.bytes[at] ^= 0x40;
    ++vu.code_generation;
    VuRunState rs;
    rs.pc = 0x3900;
    const VuFloatMode mode;
    EXPECT_FALSE(vu.RunCompiled(rs, kBudget)) << std::hex << at;
    const Equivalence e = RunBothWays(
        vu,
        [&](Vu& unit) {
          Load(unit, p, b);
          unit.micro.bytes[at] ^= 0x40;
          ++unit.code_generation;
          unit.fast = 0;
        },
        0x3900, kBudget);
    EXPECT_EQ(e.differences, std::vector<std::string>{}) << std::hex << at << "\n" << Lines(e.differences);
  }
}

// ---- proof that the blocks ran ----

// From the entry the block runner takes the whole run (RunCompiled true, every pair counted as a
// translated pair) in the plain and the Fast forms; resumed at the loop it takes it in the Safe
// and FastSafe copies.
TEST_F(FamilyA, TheBlocksRunInEveryForm) {
  for (const Program& p : Programs()) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      const Batch b = Plain(10, true, 77);
      testing::vu::Clear(vu);
      Load(vu, p, b);
      Prepared(vu, p, b);
      vu.fast = fast;
      const u64 aot = vu.aot_pairs;
      VuRunState rs;
      rs.pc = p.entry;
      {
        const VuFloatMode mode;
        EXPECT_TRUE(vu.RunCompiled(rs, kBudget)) << p.number;
      }
      EXPECT_EQ(rs.stop, 1) << p.number;
      EXPECT_EQ(rs.cycles, RunPairs(p, 10, true)) << p.number;
      EXPECT_EQ(vu.aot_pairs - aot, rs.cycles) << p.number;
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[p.row]) << p.number;
      // Resumed at the loop after the interpreter ran the set-up.
      testing::vu::Clear(vu);
      Load(vu, p, b);
      Prepared(vu, p, b);
      VuRunState at;
      at.pc = p.entry;
      const VuFloatMode mode;
      vu.translated_on = 0;
      vu.Interpret(at, p.before_set_up + 34);
      vu.translated_on = 1;
      ASSERT_EQ(at.pc, 0x0238u) << p.number;
      const u64 before = vu.aot_pairs, cycles = at.cycles;
      EXPECT_TRUE(vu.RunCompiled(at, kBudget)) << p.number;
      EXPECT_EQ(at.stop, 1) << p.number;
      EXPECT_EQ(vu.aot_pairs - before, at.cycles - cycles) << p.number;
      const VuCompiled* row = FirstRowAt(p, 0x0238);
      EXPECT_EQ(vu.last_row, row) << p.number;
      EXPECT_EQ(vu.last_safe[0x0238 / 8], (fast ? row->fast_safe_blocks : row->safe_blocks)[1]) << p.number;
    }
  }
}

// ---- fast mode ----

// The Fast forms leave MAC and status as they found them (an empty ring), the plain forms the
// flags of the run's last flag-setting operation; both leave the same clip flag.
TEST_F(FamilyA, TheFastFormsLeaveMacAndStatusAsTheyFoundThem) {
  for (const Program& p : Programs()) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      testing::vu::Clear(vu);
      const Batch b = Plain(8, true, 8);
      Load(vu, p, b);
      Prepared(vu, p, b);
      vu.mac = 0x0012, vu.status = 0x0041, vu.mac_next = 0x1234, vu.status_next = 0x0FFF;
      vu.fast = fast;
      vu.jit_on = 0;
      const u64 aot = vu.aot_pairs;
      EXPECT_EQ(vu.Run(p.entry, kBudget), RunPairs(p, 8, true)) << p.number;
      EXPECT_EQ(vu.aot_pairs - aot, RunPairs(p, 8, true)) << p.number;
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[p.row]) << p.number;
      if (fast) {
        EXPECT_EQ(vu.mac, 0x0012u) << p.number;
        EXPECT_EQ(vu.status, 0x0041u) << p.number;
        EXPECT_EQ(vu.mac_next, 0x1234u) << p.number;
        EXPECT_EQ(vu.status_next, 0x0FFFu) << p.number;
      } else {
        EXPECT_NE(vu.status_next, 0x0FFFu) << p.number;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori

// The registry of translated VU programs and the block runner, with hand-written rows and block
// functions that keep the translated block contract: the signature check and its per-generation
// memo, the per-pc cache, rows sharing an entry, mid-program entries and Safe forms, declined
// runs, the last-program memo, Fast forms, pcs beyond micro memory and the cycle limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

std::vector<std::string> g_ran;  // "<start> <form><row>" of every block that ran

enum class Exit {
  kGoOn,  // a statically known successor at Next
  kEnd,   // the last pair carries the E bit's delay slot: the program ends
  kJump,  // a jump the translation does not know: pc = Next, enter_safe
};

// A block of Pairs instruction pairs at Start. Form: 'p' plain, 'f' Fast, 's' Safe, 'F' FastSafe.
template <u32 Start, u32 Pairs, Exit How, u32 Next, char Form, char Row = 'a'>
void Block(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + Pairs > limit) return;
  char name[16];
  std::snprintf(name, sizeof name, "%04X %c%c", Start, Form, Row);
  g_ran.emplace_back(name);
  rs.cycles += Pairs;
  vu.cycle += Pairs;
  vu.regs.vi[0] = 0;
  switch (How) {
    case Exit::kGoOn:
      rs.pc = Next;
      break;
    case Exit::kEnd:
      rs.pc = Start + 8 * Pairs;
      rs.end_pending = 1;
      rs.stop = 1;
      break;
    case Exit::kJump:
      rs.pc = Next;
      rs.enter_safe = 1;
      break;
  }
}

// Distinct microcode words laid into VU1 micro memory, returned as one signature segment.
std::vector<u32> Lay(u32 address, u32 words, u32 seed) {
  std::vector<u32> segment = {address, words};
  for (u32 i = 0; i < words; ++i) {
    const u32 w = seed * 0x10000 + address + 4 * i;
    std::memcpy(Vu1().micro.bytes + address + 4 * i, &w, 4);
    segment.push_back(w);
  }
  return segment;
}

std::vector<u32> Signature(std::initializer_list<std::vector<u32>> segments) {
  std::vector<u32> code = {static_cast<u32>(segments.size())};
  for (const auto& s : segments) code.insert(code.end(), s.begin(), s.end());
  return code;
}

// A row and the arrays it points at; kept at a fixed address for the test.
struct Program {
  std::vector<u32> code;
  std::vector<u32> starts;
  std::vector<VuBlock> plain, fast, safe, fast_safe;
  std::vector<u8> knows;
  VuCompiled row{};

  const VuCompiled* Register(u32 unit, u32 entry) {
    const auto or_null = [](auto& v) { return v.empty() ? nullptr : v.data(); };
    row = {unit, entry, code.data(), starts.data(), plain.data(), starts.size(), or_null(fast), or_null(knows),
           or_null(safe), or_null(fast_safe)};
    RegisterVuProgram(&row);
    return &row;
  }
};

class VuRunner : public ::testing::Test {
 protected:
  void SetUp() override { g_ran.clear(); }

  Program& Make() { return programs_.emplace_back(); }

  static bool Run(VuRunState& rs, u64 limit = 1000) { return Vu1().RunCompiled(rs, limit); }
  static VuRunState At(u32 pc) {
    VuRunState rs;
    rs.pc = pc;
    return rs;
  }

  std::deque<Program> programs_;
};

using Ran = std::vector<std::string>;

// A two-block program at 0x100: 0x100 (2 pairs) goes on at 0x110 (2 pairs), which ends.
const VuCompiled* TwoBlocks(Program& p) {
  p.code = Signature({Lay(0x100, 8, 1)});
  p.starts = {0x100, 0x110};
  p.plain = {Block<0x100, 2, Exit::kGoOn, 0x110, 'p'>, Block<0x110, 2, Exit::kEnd, 0, 'p'>};
  return p.Register(1, 0x100);
}

TEST_F(VuRunner, TheFirstRunVerifiesTheSignatureAndTheNextIsACacheHit) {
  Vu& vu = Vu1();
  const VuCompiled* row = TwoBlocks(Make());
  VuRunState rs = At(0x100);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0100 pa", "0110 pa"}));
  EXPECT_EQ(rs.pc, 0x120u);
  EXPECT_EQ(rs.cycles, 4u);
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(rs.end_pending, 1);
  EXPECT_EQ(vu.bytes_compared, 8u + 4 * 8);
  EXPECT_EQ(vu.entered, 1u);
  EXPECT_EQ(vu.aot_pairs, 4u);
  EXPECT_EQ(vu.block_cache[0x100 / 8].row, row);
  EXPECT_EQ(vu.verified.at(row), vu.code_generation);

  g_ran.clear();
  rs = At(0x100);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0100 pa", "0110 pa"}));
  EXPECT_EQ(vu.bytes_compared, 8u + 4 * 8);  // no comparison
  EXPECT_EQ(vu.entered, 2u);
  EXPECT_EQ(vu.aot_pairs, 8u);
}

TEST_F(VuRunner, AMicroMemoryWriteForcesARecompareAndAMismatchCountsAsStale) {
  Vu& vu = Vu1();
  TwoBlocks(Make());
  VuRunState rs = At(0x100);
  ASSERT_TRUE(Run(rs));
  const u64 one = vu.bytes_compared;

  // A write anywhere in micro memory: the code is compared again, and still matches.
  GuestMemory().Write(0x11008000 + 0x3000, 0x1234, 4);
  rs = At(0x100);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(vu.bytes_compared, 2 * one);
  EXPECT_EQ(vu.stale, 0u);

  // A write that changes the program: no row matches at the entry any more.
  const u32 original = static_cast<u32>(GuestMemory().Read(0x11008104, 4));
  GuestMemory().Write(0x11008104, original ^ 1, 4);
  g_ran.clear();
  rs = At(0x100);
  const VuRunState before = rs;
  EXPECT_FALSE(Run(rs));
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(std::memcmp(&rs, &before, sizeof rs), 0);
  EXPECT_EQ(vu.stale, 1u);

  // Writing the same word back makes it match again.
  GuestMemory().Write(0x11008104, original, 4);
  rs = At(0x100);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(vu.stale, 1u);
}

TEST_F(VuRunner, OfTwoRowsUnderOneEntryTheOneMatchingMicroMemoryRuns) {
  Vu& vu = Vu1();
  Program& other = Make();
  other.code = Signature({Lay(0x200, 4, 7)});  // laid first, then overwritten below
  other.starts = {0x200};
  other.plain = {Block<0x200, 2, Exit::kEnd, 0, 'p', 'x'>};
  other.Register(1, 0x200);
  Program& here = Make();
  here.code = Signature({Lay(0x200, 6, 8)});
  here.starts = {0x200};
  here.plain = {Block<0x200, 3, Exit::kEnd, 0, 'p', 'y'>};
  here.Register(1, 0x200);
  VuRunState rs = At(0x200);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0200 py"}));
  EXPECT_EQ(vu.bytes_compared, (8u + 4 * 4) + (8u + 4 * 6));
  EXPECT_EQ(vu.stale, 0u);
}

// 0x300 (2 pairs) goes on to 0x310 (knows 1), which goes on to 0x320, which ends.
void KnowingProgram(Program& p, bool with_safe) {
  p.code = Signature({Lay(0x300, 12, 3)});
  p.starts = {0x300, 0x310, 0x320};
  p.knows = {0, 1, 0};
  p.plain = {Block<0x300, 2, Exit::kGoOn, 0x310, 'p'>, Block<0x310, 2, Exit::kGoOn, 0x320, 'p'>,
             Block<0x320, 2, Exit::kEnd, 0, 'p'>};
  if (with_safe) {
    p.safe = {p.plain[0], Block<0x310, 2, Exit::kGoOn, 0x320, 's'>, p.plain[2]};
  }
}

TEST_F(VuRunner, AMidProgramEntryAtAKnowingBlockTakesItsSafeForm) {
  KnowingProgram(Make(), true);
  programs_.back().Register(1, 0x300);
  VuRunState rs = At(0x310);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0310 sa", "0320 pa"}));
  EXPECT_EQ(rs.enter_safe, 0);
  // From the entry, the translated edge into 0x310 keeps the plain form.
  g_ran.clear();
  rs = At(0x300);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0300 pa", "0310 pa", "0320 pa"}));
  // The cached choice at 0x310 still says Safe.
  g_ran.clear();
  rs = At(0x310);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0310 sa", "0320 pa"}));
}

TEST_F(VuRunner, WithoutASafeFormAMidProgramEntryIsNotTakenAndAnUnplannedJumpDeclines) {
  Vu& vu = Vu1();
  KnowingProgram(Make(), false);
  programs_.back().Register(1, 0x300);
  VuRunState rs = At(0x310);
  EXPECT_FALSE(Run(rs));
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(rs.leave_compiled, 0);

  Program& jumping = Make();
  jumping.code = Signature({Lay(0x400, 8, 4)});
  jumping.starts = {0x400, 0x410};
  jumping.knows = {0, 1};
  jumping.plain = {Block<0x400, 2, Exit::kJump, 0x410, 'p'>, Block<0x410, 2, Exit::kEnd, 0, 'p'>};
  jumping.Register(1, 0x400);
  rs = At(0x400);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0400 pa"}));
  EXPECT_EQ(rs.leave_compiled, 1);
  EXPECT_EQ(rs.pc, 0x410u);
  EXPECT_EQ(rs.cycles, 2u);
  EXPECT_EQ(vu.aot_pairs, 2u);
}

TEST_F(VuRunner, AResumedRunPrefersTheProgramEnteredLast) {
  // Another row holds a matching block at 0x510 and comes first in the block list there.
  Program& first = Make();
  first.code = Signature({Lay(0x510, 4, 5)});
  first.starts = {0x510, 0x5F0};
  first.plain = {Block<0x510, 2, Exit::kEnd, 0, 'p', 'x'>, Block<0x5F0, 1, Exit::kEnd, 0, 'p', 'x'>};
  first.Register(1, 0x5F0);
  Program& last = Make();
  last.code = Signature({Lay(0x500, 4, 5), Lay(0x510, 4, 5)});
  last.starts = {0x500, 0x510};
  last.knows = {0, 1};
  last.plain = {Block<0x500, 2, Exit::kGoOn, 0x510, 'p', 'y'>, Block<0x510, 2, Exit::kEnd, 0, 'p', 'y'>};
  last.safe = {last.plain[0], Block<0x510, 2, Exit::kEnd, 0, 's', 'y'>};
  last.Register(1, 0x500);

  VuRunState rs = At(0x500);
  EXPECT_TRUE(Run(rs, 2));  // the limit stops the run before 0x510
  EXPECT_EQ(g_ran, (Ran{"0500 py"}));
  EXPECT_EQ(rs.pc, 0x510u);
  const u64 compared = Vu1().bytes_compared;
  VuRunState resumed = At(0x510);
  EXPECT_TRUE(Run(resumed));
  EXPECT_EQ(g_ran, (Ran{"0500 py", "0510 sy"}));
  EXPECT_EQ(Vu1().bytes_compared, compared);  // taken from the memo, not compared
  // In a new code generation the memo is void: the block list decides.
  ++Vu1().code_generation;
  g_ran.clear();
  resumed = At(0x510);
  EXPECT_TRUE(Run(resumed));
  EXPECT_EQ(g_ran, (Ran{"0510 px"}));
}

TEST_F(VuRunner, ARunGoesOnIntoAnotherProgram) {
  Vu& vu = Vu1();
  Program& a = Make();
  a.code = Signature({Lay(0x600, 4, 6)});
  a.starts = {0x600};
  a.plain = {Block<0x600, 2, Exit::kGoOn, 0x700, 'p', 'a'>};
  a.Register(1, 0x600);
  Program& b = Make();
  b.code = Signature({Lay(0x700, 4, 6)});
  b.starts = {0x700};
  b.plain = {Block<0x700, 2, Exit::kEnd, 0, 'p', 'b'>};
  b.Register(1, 0x700);
  VuRunState rs = At(0x600);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"0600 pa", "0700 pb"}));
  EXPECT_EQ(vu.entered, 2u);
  EXPECT_EQ(vu.aot_pairs, 4u);
  EXPECT_EQ(rs.stop, 1);
}

TEST_F(VuRunner, APcBeyondMicroMemoryNeitherUsesNorFillsTheCache) {
  Vu& vu = Vu1();
  Program& p = Make();
  p.code = Signature({Lay(0x0000, 4, 9)});
  p.starts = {0x0008, 0x4008};
  p.plain = {Block<0x0008, 1, Exit::kEnd, 0, 'p'>, Block<0x4008, 1, Exit::kEnd, 0, 'p', 'z'>};
  p.Register(1, 0x4008);
  for (int run = 0; run < 2; ++run) {
    VuRunState rs = At(0x4008);
    EXPECT_TRUE(Run(rs));
    for (const Vu::CacheEntry& e : vu.block_cache) ASSERT_EQ(e.row, nullptr);
  }
  // The table holds only the start inside micro memory; the pc runs it through its mask.
  EXPECT_EQ(g_ran, (Ran{"0008 pa", "0008 pa"}));
  EXPECT_EQ(vu.bytes_compared, 8u + 4 * 4);
  EXPECT_EQ(vu.entered, 2u);
}

TEST_F(VuRunner, FastModeRunsFastFormsWhereARowHasThemAndPlainFormsElsewhere) {
  Vu& vu = Vu1();
  Program& plain_only = Make();
  plain_only.code = Signature({Lay(0x800, 4, 10)});
  plain_only.starts = {0x800};
  plain_only.plain = {Block<0x800, 2, Exit::kEnd, 0, 'p'>};
  plain_only.Register(1, 0x800);
  Program& both = Make();
  both.code = Signature({Lay(0x900, 8, 10)});
  both.starts = {0x900, 0x910};
  both.knows = {0, 1};
  both.plain = {Block<0x900, 2, Exit::kGoOn, 0x910, 'p'>, Block<0x910, 2, Exit::kEnd, 0, 'p'>};
  both.fast = {Block<0x900, 2, Exit::kGoOn, 0x910, 'f'>, Block<0x910, 2, Exit::kEnd, 0, 'f'>};
  both.safe = {both.plain[0], Block<0x910, 2, Exit::kEnd, 0, 's'>};
  both.fast_safe = {both.fast[0], Block<0x910, 2, Exit::kEnd, 0, 'F'>};
  both.Register(1, 0x900);

  struct Case {
    u8 fast;
    u32 pc;
    Ran ran;
  };
  const Case cases[] = {
      {1, 0x800, {"0800 pa"}},
      {1, 0x900, {"0900 fa", "0910 fa"}},
      {1, 0x910, {"0910 Fa"}},
      {0, 0x900, {"0900 pa", "0910 pa"}},  // the cached Fast choice is not taken
      {0, 0x910, {"0910 sa"}},
      {1, 0x900, {"0900 fa", "0910 fa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fast) + " at " + std::to_string(c.pc));
    vu.fast = c.fast;
    g_ran.clear();
    VuRunState rs = At(c.pc);
    EXPECT_TRUE(Run(rs));
    EXPECT_EQ(g_ran, c.ran);
  }
}

TEST_F(VuRunner, AFirstBlockThatRefusesToStartLeavesTheRunStateUnchanged) {
  Vu& vu = Vu1();
  Program& p = Make();
  p.code = Signature({Lay(0xA00, 8, 11)});
  p.starts = {0xA00};
  p.plain = {Block<0xA00, 4, Exit::kEnd, 0, 'p'>};
  p.Register(1, 0xA00);
  VuRunState rs = At(0xA00);
  rs.cycles = 10;
  const VuRunState before = rs;
  const u64 cycle = vu.cycle;
  EXPECT_TRUE(Run(rs, 13));  // 10 + 4 pairs would pass the limit
  EXPECT_EQ(std::memcmp(&rs, &before, sizeof rs), 0);
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(vu.cycle, cycle);
  EXPECT_EQ(vu.entered, 1u);
  EXPECT_EQ(vu.aot_pairs, 0u);
  // Exactly at the limit it runs.
  EXPECT_TRUE(Run(rs, 14));
  EXPECT_EQ(rs.cycles, 14u);
}

TEST_F(VuRunner, NothingRunsWhenSwitchedOffUnregisteredOrMidDelaySlot) {
  Vu& vu = Vu1();
  TwoBlocks(Make());
  struct Case {
    const char* name;
    u8 translated_on, blocks_on;
    VuRunState rs;
  };
  VuRunState branch = At(0x100);
  branch.branch_target = 0x200;
  VuRunState ending = At(0x100);
  ending.end_pending = 1;
  VuRunState stopped = At(0x100);
  stopped.stop = 1;
  VuRunState spent = At(0x100);
  spent.cycles = 1000;
  const Case cases[] = {
      {"translated off", 0, 1, At(0x100)}, {"blocks off", 1, 0, At(0x100)}, {"no program here", 1, 1, At(0x108)},
      {"branch pending", 1, 1, branch},    {"E bit pending", 1, 1, ending},  {"stopped", 1, 1, stopped},
      {"limit reached", 1, 1, spent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vu.translated_on = c.translated_on;
    vu.blocks_on = c.blocks_on;
    VuRunState rs = c.rs;
    EXPECT_FALSE(Run(rs));
    EXPECT_EQ(std::memcmp(&rs, &c.rs, sizeof rs), 0);
  }
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(vu.stale, 0u);
  EXPECT_EQ(vu.entered, 0u);
}

TEST_F(VuRunner, KnowsAtIsTrueExactlyAtAStartWhoseFlagIsSet) {
  Program& p = Make();
  p.code = {0};
  p.starts = {0x10, 0x20, 0x30};
  p.knows = {1, 0, 1};
  p.plain = {nullptr, nullptr, nullptr};
  const VuCompiled* row = p.Register(0, 0x10);
  const std::pair<u32, bool> cases[] = {{0x10, true}, {0x20, false}, {0x30, true}, {0x18, false},
                                        {0x00, false}, {0x40, false}};
  for (const auto& [pc, knows] : cases) EXPECT_EQ(KnowsAt(row, pc), knows) << pc;
  Program& q = Make();
  q.code = {0};
  q.starts = {0x10};
  q.plain = {nullptr};
  EXPECT_FALSE(KnowsAt(q.Register(0, 0x10), 0x10));
}

// ---- a row registered before main ----

const u32 kStaticCode[] = {0};  // no segments: matches whatever micro memory holds
const u32 kStaticStarts[] = {0x3F00};
const VuBlock kStaticBlocks[] = {Block<0x3F00, 1, Exit::kEnd, 0, 'p', 's'>};
const VuCompiled kStaticRow = {1, 0x3F00, kStaticCode, kStaticStarts, kStaticBlocks, 1,
                               nullptr, nullptr, nullptr, nullptr};
const bool kStaticRegistered = (RegisterVuProgram(&kStaticRow), true);

TEST_F(VuRunner, ARowRegisteredByAStaticInitialiserRunsAndOutlivesTheTestReset) {
  ASSERT_TRUE(kStaticRegistered);
  VuRunState rs = At(0x3F00);
  EXPECT_TRUE(Run(rs));
  EXPECT_EQ(g_ran, (Ran{"3F00 ps"}));
  EXPECT_EQ(Vu1().bytes_compared, 8u);
  EXPECT_EQ(rs.pc, 0x3F08u);
}

TEST_F(VuRunner, TheRowsOfEarlierTestsAreGone) {
  VuRunState rs = At(0x100);
  EXPECT_FALSE(Run(rs));
  EXPECT_EQ(Vu1().stale, 0u);  // no row is registered at 0x100 any more
  rs = At(0x3F00);
  EXPECT_TRUE(Run(rs));
}

}  // namespace
}  // namespace zo2zori

// The VU JIT's entry and its caches, with a stand-in compiler whose programs say which program
// ran: when VuJitRun declines, when it reuses a program and when it compiles one; the pairs
// reachable from a start; an arena that cannot map memory; and exceptions that runtime routines
// kept while compiled code ran, rethrown by the run.
#include "host/vu/vu_jit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using namespace testing::vu_jit;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

const Pair kNop{lo::Nop(), up::Nop()};
const Pair kEnd{lo::Nop(), up::Nop() | up::kE};

class VuJit : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  WithStandInCompiler compiler;

  // VuJitRun from pc with the run's budget; the program that ran is VI1 (0: none).
  bool Run(u32 pc, u64 limit = 100, u64 cycles = 0) {
    vu.regs.vi[1] = 0;
    run = VuRunState{};
    run.pc = pc;
    run.cycles = cycles;
    const VuMode mode;
    return VuJitRun(vu, run, limit);
  }

  VuRunState run;
};

TEST_F(VuJit, CachedProgramsAreReusedWhileTheirReachableCodeIsUnchanged) {
  Write(vu, 0x100, {kEnd, kNop});
  const u64 compiled = g_jit_compiled.load();
  ASSERT_TRUE(Run(0x100));
  const u32 first = vu.regs.vi[1];
  EXPECT_NE(first, 0u);
  EXPECT_EQ(g_jit_compiled.load(), compiled + 1);
  EXPECT_EQ(run.pc, 0x108u);
  EXPECT_EQ(run.cycles, 1u);
  EXPECT_EQ(run.stop, 1);
  EXPECT_EQ(vu.jit_pairs, 1u);
  EXPECT_EQ(vu.jit_entries, 1u);

  struct Row {
    const char* what;
    std::function<void()> change;
    bool compiles;
  };
  u32 latest = first;
  // clang-format off
  const Row rows[] = {
      {"the same code uploaded again", [&] { Write(vu, 0x100, {kEnd, kNop}); }, false},
      {"a guest store of the same word", [&] { GuestMemory().Write(0x11008000 + 0x104, up::Nop() | up::kE, 4); },
       false},
      {"a word no path reaches", [&] { Write(vu, 0x200, {{lo::Iaddiu(1, 1, 5), up::Nop()}}); }, false},
      {"a word in the delay slot of the end", [&] { Write(vu, 0x108, {{lo::Iaddiu(1, 1, 5), up::Nop()}}); }, true},
      {"the old delay slot again: the first program matches", [&] { Write(vu, 0x108, {kNop}); }, false},
      {"a guest store into the start pair", [&] { GuestMemory().Write(0x11008000 + 0x100, lo::Iaddiu(2, 2, 1), 4); },
       true},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const u64 before = g_jit_compiled.load();
    r.change();
    ASSERT_TRUE(Run(0x100));
    EXPECT_EQ(g_jit_compiled.load(), before + (r.compiles ? 1 : 0));
    if (r.compiles) {
      EXPECT_NE(vu.regs.vi[1], latest);
      latest = vu.regs.vi[1];
    } else if (std::string(r.what).find("old delay slot") != std::string::npos) {
      EXPECT_EQ(vu.regs.vi[1], first);
      latest = first;
    } else {
      EXPECT_EQ(vu.regs.vi[1], latest);
    }
  }
}

TEST_F(VuJit, EachStartFastFlagAndUnitHasItsOwnProgram) {
  Write(vu, 0x100, {kNop, kEnd, kNop});
  ASSERT_TRUE(Run(0x100, 1));
  const u32 at_100 = vu.regs.vi[1];
  ASSERT_TRUE(Run(0x108));
  const u32 at_108 = vu.regs.vi[1];
  EXPECT_NE(at_100, at_108);
  // A pc inside a pair and beyond micro memory selects the pair it wraps to.
  ASSERT_TRUE(Run(0x4000 + 0x108 + 3));
  EXPECT_EQ(vu.regs.vi[1], at_108);
  EXPECT_EQ(vu.regs.vi[2], 0x108u);
  EXPECT_EQ(run.pc, 0x110u);
  // Fast mode is part of the key: its own program, and the plain one again without it.
  const u64 compiled = g_jit_compiled.load();
  vu.fast = 1;
  ASSERT_TRUE(Run(0x108));
  const u32 fast = vu.regs.vi[1];
  EXPECT_NE(fast, at_108);
  vu.fast = 0;
  ASSERT_TRUE(Run(0x108));
  EXPECT_EQ(vu.regs.vi[1], at_108);
  EXPECT_EQ(g_jit_compiled.load(), compiled + 1);
  // The same code in VU0.
  Vu& vu0 = Vu0();
  Write(vu0, 0x108, {kEnd, kNop});
  VuRunState r0;
  r0.pc = 0x108;
  ASSERT_TRUE(VuJitRun(vu0, r0, 10));
  EXPECT_NE(vu0.regs.vi[1], at_108);
  EXPECT_NE(vu0.regs.vi[1], fast);
}

TEST_F(VuJit, ItRunsProgramAfterProgramUntilTheLimitOrTheEnd) {
  Write(vu, 0x100, {kNop, kNop, kNop, kEnd, kNop});
  ASSERT_TRUE(Run(0x100, 2));
  EXPECT_EQ(run.cycles, 2u);
  EXPECT_EQ(run.pc, 0x110u);
  EXPECT_EQ(run.stop, 0);
  EXPECT_EQ(vu.regs.vi[3], 2u);  // two programs, one pair each
  ASSERT_TRUE(Run(0x100));
  EXPECT_EQ(run.cycles, 4u);
  EXPECT_EQ(run.pc, 0x120u);
  EXPECT_EQ(run.stop, 1);
  EXPECT_EQ(vu.jit_pairs, 6u);
  EXPECT_EQ(vu.jit_entries, 6u);
}

TEST_F(VuJit, ItDeclinesWhenItMayNotRunOrNothingIsLeftToRun) {
  Write(vu, 0x100, {kEnd, kNop});
  struct Row {
    const char* what;
    std::function<void()> set;
    u64 limit, cycles;
  };
  const Row rows[] = {
      {"the run stands at its limit", [] {}, 5, 5},
      {"the run stands past its limit", [] {}, 5, 6},
      {"compiled code is not allowed (--vu-interpret)", [&] { vu.translated_on = 0; }, 100, 0},
      {"the JIT is not allowed for the unit", [&] { vu.jit_on = 0; }, 100, 0},
      {"there is no compiler", [] { SetJitCompiler(nullptr); }, 100, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing::ResetRuntime();
    SetJitCompiler(&StandInCompiler);
    r.set();
    const u64 compiled = g_jit_compiled.load();
    EXPECT_FALSE(Run(0x100, r.limit, r.cycles));
    EXPECT_EQ(vu.regs.vi[1], 0u);
    EXPECT_EQ(run.cycles, r.cycles);
    EXPECT_EQ(g_jit_compiled.load(), compiled);
    EXPECT_EQ(vu.jit_entries, 0u);
  }
  // A run that has stopped.
  SetJitCompiler(&StandInCompiler);
  run = VuRunState{};
  run.pc = 0x100;
  run.stop = 1;
  EXPECT_FALSE(VuJitRun(vu, run, 100));
}

TEST_F(VuJit, TheRunHandsOverToTheJitAndTheInterpreterTakesWhatIsLeft) {
  // The stand-in makes no program for the pair at 0x108: the interpreter runs from there on.
  ASSERT_EQ(kNoProgram, lo::Xitop(15));
  vu.itop = 0x2A;
  Write(vu, 0x100, {kNop, {kNoProgram, up::Nop()}, kEnd, kNop});
  EXPECT_EQ(vu.Run(0x100, 100), 4u);
  EXPECT_EQ(vu.jit_pairs, 1u);
  EXPECT_EQ(vu.regs.vi[15], 0x2Au);
  // A program that stops the run: nothing is left for the interpreter.
  Write(vu, 0x200, {kEnd, kNop});
  EXPECT_EQ(vu.Run(0x200, 100), 1u);
  EXPECT_EQ(vu.jit_pairs, 2u);
}

TEST_F(VuJit, ExceptionsKeptByRuntimeRoutinesEndTheRun) {
  Write(vu, 0x100, {{lo::Xgkick(0), up::Nop() | up::kE}, kNop});
  g_shape = Shape::kRefusedWord;
  {
    const VuMode mode;
    run = VuRunState{};
    run.pc = 0x100;
    try {
      VuJitRun(vu, run, 100);
      ADD_FAILURE() << "no exception";
    } catch (const lifted::Abort& abort) {
      EXPECT_EQ(abort.reason, lifted::kAbortCop2);
      EXPECT_EQ(abort.address, 0x4A000000u | (kRefused & 0x1FFFFFF));
    }
  }
  EXPECT_EQ(vu.jit_fault, 0);
  EXPECT_FALSE(vu.jit_error);
  EXPECT_EQ(run.pc, 0x100u);  // where it stood

  // Through the whole run: the GS feed's failure reaches the caller, the mode comes back.
  testing::ResetRuntime();
  g_shape = Shape::kFailedKick;
  Write(vu, 0x200, {{lo::Xgkick(0), up::Nop() | up::kE}, kNop});
  vu.Quad(0)[0] = 1u << 15;
  vu.packet_sink = [](const u32*, u32) { throw std::runtime_error("the GS thread stopped"); };
  const u32 mxcsr = _mm_getcsr();
  EXPECT_THROW(vu.Run(0x200, 100), std::runtime_error);
  EXPECT_EQ(_mm_getcsr(), mxcsr);
  EXPECT_EQ(vu.jit_fault, 0);
}

TEST_F(VuJit, AnArenaThatCannotMapMemoryLeavesTheRunToTheInterpreter) {
  // Fill the cache's current chunk so that the next program needs a new one, which fails.
  static const ExecArena::System kRefusing{
      [](const char*, unsigned) -> int { return errno = ENOMEM, -1; },
      ExecArena::RealSystem().ftruncate,
      ExecArena::RealSystem().mmap,
      ExecArena::RealSystem().munmap,
      ExecArena::RealSystem().close,
  };
  SharedJitCache& cache = Cache();
  {
    const std::lock_guard lock(cache.mutex);
    if (cache.arena.chunks().empty()) {
      Asm first;
      first.Ret();
      ASSERT_NE(cache.arena.Install(first), nullptr);
    }
    Asm filler;
    filler.Ret();
    while (filler.size() < cache.arena.chunks().back().size - cache.arena.used()) filler.E1(0x90);
    ASSERT_NE(cache.arena.Install(filler), nullptr);
    ASSERT_EQ(cache.arena.used(), cache.arena.chunks().back().size);
    cache.arena.set_system(&kRefusing);
  }
  const std::function<void(Vu&)> setup = [](Vu& unit) {
    Write(unit, 0x300,
          {{lo::Iaddiu(1, 0, 7), up::Add(kXYZW, 2, 1, 1)},
           {lo::Iaddiu(1, 1, 1), up::Mul(kX, 3, 2, 2)},
           {lo::Nop(), up::Nop() | up::kE},
           kNop});
    for (u32 l = 0; l < 4; ++l) unit.regs.vf[1].f[l] = 1.5f + static_cast<float>(l);
  };
  const u64 compiled = g_jit_compiled.load();
  testing::OutputCapture err;
  RunResult results[2];
  for (const u8 jit : {u8{0}, u8{1}}) {
    Clear(vu);
    setup(vu);
    vu.jit_on = jit;
    results[jit] = Capture(vu, vu.Run(0x300, 100));
  }
  const std::vector<std::string> d = Differences(results[0], results[1]);
  EXPECT_TRUE(d.empty()) << d.front();
  EXPECT_EQ(results[1].pairs, 4u);
  EXPECT_EQ(vu.jit_pairs, 0u);
  EXPECT_EQ(g_jit_compiled.load(), compiled);
  EXPECT_NE(err.Text().find("[host] the VU JIT cannot map executable memory (memfd_create: "), std::string::npos)
      << err.Text();
  {
    const std::lock_guard lock(cache.mutex);
    cache.arena.set_system(&ExecArena::RealSystem());
  }
  // The next compile maps again.
  EXPECT_TRUE(Run(0x300));
}

TEST_F(VuJit, AProgramsFirstRunsAreLeftToTheInterpreterAndItsThirdCompilesIt) {
  const u32 before = SetJitInterpretedRuns(2);
  // A program no test has run: its first two runs, whatever the code generation, decline.
  Write(vu, 0x500, {{lo::Iaddiu(4, 4, 1), up::Nop() | up::kE}, kNop});
  const u64 compiled = g_jit_compiled.load();
  EXPECT_FALSE(Run(0x500));
  EXPECT_EQ(run.cycles, 0u);
  Write(vu, 0x500, {{lo::Iaddiu(4, 4, 1), up::Nop() | up::kE}, kNop});  // uploaded again
  EXPECT_FALSE(Run(0x500));
  EXPECT_EQ(g_jit_compiled.load(), compiled);
  EXPECT_TRUE(Run(0x500));
  EXPECT_EQ(g_jit_compiled.load(), compiled + 1);
  EXPECT_EQ(vu.regs.vi[2], 0x500u);  // the stand-in's program ran
  // Compiled once, it is found again at once, also after another upload.
  Write(vu, 0x500, {{lo::Iaddiu(4, 4, 1), up::Nop() | up::kE}, kNop});
  EXPECT_TRUE(Run(0x500));
  EXPECT_EQ(g_jit_compiled.load(), compiled + 1);
  // Through the run entry, the declined runs are the interpreter's, with its results.
  Write(vu, 0x600, {{lo::Iaddiu(5, 0, 0x33), up::Nop()}, kEnd, kNop});
  vu.regs.vi[5] = 0;
  EXPECT_EQ(vu.Run(0x600, 100), 3u);
  EXPECT_EQ(vu.regs.vi[5], 0x33u);
  EXPECT_EQ(vu.jit_pairs, 2u);  // only the two compiled runs at 0x500, one pair each
  SetJitInterpretedRuns(before);
}

// ---- reachability ----

TEST(VuJitReachable, PathsEndAfterDelaySlotsAndJumpsThroughRegistersAreNotFollowed) {
  Vu vu(1);
  const auto at = [&](u32 pc, std::initializer_list<Pair> pairs) { Write(vu, pc, pairs); };
  struct Row {
    const char* what;
    std::function<void()> code;
    u32 start;
    std::vector<u32> reachable;
  };
  const u32 e = up::kE, i = up::kI;
  // clang-format off
  const Row rows[] = {
      {"an end runs its delay slot", [&] { at(0, {kNop, {lo::Nop(), e}, kNop, kNop}); }, 0, {0, 8, 16}},
      {"the start pair itself ends", [&] { at(0x40, {{lo::Nop(), e}, kNop}); }, 0x40, {0x40, 0x48}},
      {"an immediate with the E bit ends too", [&] { at(0, {{lo::B(5), i | e}, kNop}); }, 0, {0, 8}},
      {"an immediate never branches", [&] { at(0, {{lo::B(5), i}, kEnd, kNop}); }, 0, {0, 8, 16}},
      {"B: the delay slot and the target",
       [&] { at(0, {{lo::B(lo::Offset(0, 0x20)), up::Nop()}, kNop, {lo::Iaddiu(1, 1, 1), e}, kNop, kEnd, kNop}); },
       0,
       {0, 8, 0x20, 0x28}},
      {"a conditional branch falls through as well",
       [&] { at(0, {{lo::Ibne(1, 2, lo::Offset(0, 0x20)), up::Nop()}, kNop, kEnd, kNop, kEnd, kNop}); },
       0,
       {0, 8, 0x10, 0x18, 0x20, 0x28}},
      {"JR: only its delay slot", [&] { at(0, {{lo::Jr(1), up::Nop()}, kNop, kEnd, kNop}); }, 0, {0, 8}},
      {"a branch in a delay slot reaches its target too",
       [&] { at(0, {{lo::Jr(1), up::Nop()}, {lo::B(lo::Offset(8, 0x20)), up::Nop()}, kNop, kNop, kEnd, kNop}); },
       0,
       {0, 8, 0x20, 0x28}},
      {"but not in the pair after an end",
       [&] { at(0, {{lo::Nop(), e}, {lo::B(lo::Offset(8, 0x20)), up::Nop()}, kNop, kNop, kEnd, kNop}); },
       0,
       {0, 8}},
      {"the E bit wins over a branch in its pair",
       [&] { at(0, {{lo::B(lo::Offset(0, 0x20)), e}, kNop}); },
       0,
       {0, 8}},
      {"a branch target past the end wraps",
       [&] { at(0x3FF8, {{lo::B(1), up::Nop()}}); at(0, {kNop, kEnd, kNop}); },
       0x3FF8,
       {0, 8, 0x10, 0x3FF8}},
      {"a pair reached as a delay slot and later followed is followed",
       [&] {
         at(0,
            {{lo::Ibeq(0, 0, lo::Offset(0, 0x20)), up::Nop()}, kNop, kEnd, {lo::B(lo::Offset(0x18, 0x30)), up::Nop()},
                {lo::B(lo::Offset(0x20, 0x18)), up::Nop()}, kNop, kEnd, kNop});
       },
       0,
       {0, 8, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38}},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::memset(vu.micro.bytes, 0, vu.micro.size);
    // Everything else ends at once: an E bit in every pair not written.
    for (u32 pc = 0; pc < vu.micro.size; pc += 8) {
      const u32 end = up::Nop() | e;
      std::memcpy(vu.micro.bytes + pc + 4, &end, 4);
    }
    r.code();
    EXPECT_EQ(ReachableFrom(vu.micro, r.start), r.reachable);
  }
}

}  // namespace
}  // namespace zo2zori

// The VU JIT under two threads (run under ThreadSanitizer in CI): compiled code runs without
// interruption while another thread copies thousands of programs into the same chunk and into
// new ones; a fresh start of the cache while another thread is inside compiled code keeps that
// code until the thread leaves, declining the compiles that do not fit meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/vu/vu_jit.h"
#include "host/vu/vu_jit_asm.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

TEST(ArenaThreads, CodeRunsWhileOtherProgramsAreCopiedIntoItsChunk) {
  ExecArena arena;
  std::mutex mutex;  // the cache's mutex: one installer at a time
  // *counter += 1, run over and over by the other thread.
  Asm count;
  count.Load32(RAX, RDI, 0);
  count.Add32Imm(RAX, 1);
  count.Store32(RDI, 0, RAX);
  count.Ret();
  const u8* entry;
  {
    const std::lock_guard lock(mutex);
    entry = arena.Install(count);
  }
  ASSERT_NE(entry, nullptr);
  std::atomic<bool> started{false}, done{false};
  u32 runs = 0;
  std::thread runner([&] {
    const auto call = reinterpret_cast<void (*)(u32*)>(const_cast<u8*>(entry));
    while (!done.load(std::memory_order_acquire)) {
      call(&runs);
      started.store(true, std::memory_order_release);
    }
  });
  while (!started.load(std::memory_order_acquire)) std::this_thread::yield();
  int wrong = 0;
  for (u32 i = 0; i < 5000; ++i) {
    Asm a;
    a.MovImm32(RAX, i * 7 + 1);
    a.Ret();
    for (u32 pad = 0; pad < i % 1000; ++pad) a.E1(0x90);
    const u8* program;
    {
      const std::lock_guard lock(mutex);
      program = arena.Install(a);
    }
    ASSERT_NE(program, nullptr);
    if (reinterpret_cast<u32 (*)()>(const_cast<u8*>(program))() != i * 7 + 1) ++wrong;
  }
  done.store(true, std::memory_order_release);
  runner.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(runs, 0u);
  EXPECT_GE(arena.chunks().size(), 8u);
}

using namespace testing::vu;
using testing::vu_jit::Against;
using testing::vu_jit::CompileAtFirstRun;
using testing::vu_jit::StartState;
using testing::vu_jit::WriteDistinctProgram;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

// A program that hands a packet to the GS sink (where the test holds it) and ends.
void WriteKick(Vu& vu) {
  vu.Quad(0)[0] = 0x8000;  // an empty packet with EOP
  Write(vu, 0,
        {{lo::Iaddiu(9, 0, 0x77), up::Nop()},
         {lo::Xgkick(0), up::Nop()},
         {lo::Nop(), up::Nop() | up::kE},
         {lo::Nop(), up::Nop()}});
}

TEST(JitCacheThreads, AFreshStartKeepsCodeAnotherThreadIsRunningUntilItLeaves) {
  const CompileAtFirstRun first;
  const JitCacheLimits saved = SetJitCacheLimits({u64{1} << 20, u64{256} << 10});
  testing::OutputCapture err;
  Vu held(1), other(1), oracle(1);
  oracle.jit_on = 0;
  // The held unit's program, compiled before the thread takes it.
  WriteKick(held);
  ASSERT_EQ(held.Run(0, 100), 4u);
  ASSERT_EQ(held.jit_pairs, 4u);

  std::mutex m;
  std::condition_variable cv;
  bool in_sink = false, release = false;
  held.packet_sink = [&](const u32*, u32) {
    std::unique_lock lock(m);
    in_sink = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
  };
  held.regs.vi[9] = 0;
  u64 held_pairs = 0;
  std::thread runner([&] { held_pairs = held.Run(0, 100); });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return in_sink; });
  }
  // The runner is inside its compiled program. Distinct programs on this thread fill the
  // cache: the first fresh start sets the runner's code aside and cannot free it.
  const JitCacheUse before = JitCacheUsage();
  StartState(other);
  StartState(oracle);
  u32 serial = 500000;
  bool waiting = false;
  int wrong = 0;
  for (; serial < 500000 + 2000; ++serial) {
    WriteDistinctProgram(other, serial);
    WriteDistinctProgram(oracle, serial);
    const u64 a = other.Run(0, 100000), b = oracle.Run(0, 100000);
    if (!Against(oracle, b, other, a).empty()) ++wrong;
    const JitCacheUse use = JitCacheUsage();
    ASSERT_LE(use.code_bytes, u64{1} << 20);
    ASSERT_LE(use.record_bytes, u64{256} << 10);
    if (use.fresh_starts > before.fresh_starts) {
      waiting = use.retired_waiting;
      break;
    }
  }
  EXPECT_TRUE(waiting) << "the set-aside code was freed while the runner was still inside it";
  // While that set is held it fills the bound: compiles are declined and the interpreter runs
  // the programs, with the same results.
  const u64 pairs_at_full = other.jit_pairs;
  for (u32 k = 0; k < 50; ++k) {
    ++serial;
    WriteDistinctProgram(other, serial);
    WriteDistinctProgram(oracle, serial);
    const u64 a = other.Run(0, 100000), b = oracle.Run(0, 100000);
    if (!Against(oracle, b, other, a).empty()) ++wrong;
    const JitCacheUse use = JitCacheUsage();
    ASSERT_LE(use.code_bytes, u64{1} << 20);
    ASSERT_LE(use.record_bytes, u64{256} << 10);
  }
  EXPECT_EQ(other.jit_pairs, pairs_at_full) << "a program was compiled into a cache with no room";
  EXPECT_TRUE(JitCacheUsage().retired_waiting);
  // The runner goes on in the code set aside, ends, and on its way out frees it.
  {
    const std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  runner.join();
  EXPECT_EQ(held_pairs, 4u);
  EXPECT_EQ(held.regs.vi[9], 0x77u);
  EXPECT_EQ(held.jit_pairs, 8u);
  EXPECT_FALSE(JitCacheUsage().retired_waiting);
  EXPECT_EQ(wrong, 0);
  // The held unit's entry for its program is of the old epoch: the next run compiles it again
  // rather than calling code that is gone.
  held.packet_sink = nullptr;
  held.regs.vi[9] = 0;
  const u64 compiled = g_jit_compiled.load();
  EXPECT_EQ(held.Run(0, 100), 4u);
  EXPECT_EQ(held.regs.vi[9], 0x77u);
  EXPECT_EQ(g_jit_compiled.load(), compiled + 1);
  // Compiles go on in the room freed.
  const u64 pairs_before = other.jit_pairs;
  WriteDistinctProgram(other, ++serial);
  other.Run(0, 100000);
  EXPECT_GT(other.jit_pairs, pairs_before);
  SetJitCacheLimits(saved);
}

}  // namespace
}  // namespace zo2zori

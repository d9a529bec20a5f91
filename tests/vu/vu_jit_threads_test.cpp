// The executable arena under two threads: compiled code runs without interruption while another
// thread copies thousands of programs into the same chunk and into new ones (run under
// ThreadSanitizer in CI).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "host/vu/vu_jit_asm.h"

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

}  // namespace
}  // namespace zo2zori

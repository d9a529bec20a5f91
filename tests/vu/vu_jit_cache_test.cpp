// The VU JIT's cache under its bound, with the real compiler: a hundred thousand distinct
// programs keep the cache's memory (and the process's) under the bound while every result equals
// the interpreter's; a fresh start while another thread is inside compiled code waits for it
// before the old code is unmapped, and compiles that do not fit meanwhile are left to the
// interpreter; a program larger than the whole bound is never compiled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/vu/vu_jit.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using testing::vu_jit::CompileAtFirstRun;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

constexpr u64 kBound = kJitCodeBytes + kJitRecordBytes;

// Distinct program number serial: VI1, VI2 from its number, then a loop of transforms, two
// iterations, stores into data memory, and an end (28 pairs, about 5 KiB of code).
void WriteProgram(Vu& vu, u32 serial) {
  const u32 a = serial & 0x7FFF, b = serial >> 15 & 0x3F;
  Write(vu, 0,
        {{lo::Iaddiu(1, 0, a & 0x1FF), up::Nop()},
         {lo::Iaddiu(2, 0, 512 + b), up::Nop()},
         {lo::Iaddiu(3, 0, 2), up::AddBc(kLaneX, kXYZW, 20, 0, 0)},
         {lo::Iaddiu(4, 0, a >> 9), up::Nop()},
         // the loop
         {lo::Lqi(kXYZW, 1, 1), up::Nop()},
         {lo::Lqi(kXYZW, 2, 1), up::MulaBc(kLaneX, kXYZW, 10, 1)},
         {lo::Nop(), up::MaddaBc(kLaneY, kXYZW, 11, 1)},
         {lo::Nop(), up::MaddaBc(kLaneZ, kXYZW, 12, 1)},
         {lo::Nop(), up::MaddBc(kLaneW, kXYZW, 3, 13, 1)},
         {lo::Nop(), up::MulaBc(kLaneX, kXYZ, 14, 2)},
         {lo::Nop(), up::MaddaBc(kLaneY, kXYZ, 15, 2)},
         {lo::Nop(), up::MaddBc(kLaneZ, kXYZ, 4, 16, 2)},
         {lo::Div(0, kLaneW, 3, kLaneW), up::Clip(3, 3)},
         {lo::Nop(), up::Mul(kXYZ, 5, 4, 17)},
         {lo::Nop(), up::AddBc(kLaneY, kX, 5, 5, 5)},
         {lo::Fsand(6, 0xFFF), up::MaxBc(kLaneX, kX, 5, 5, 0)},
         {lo::Nop(), up::MulBc(kLaneX, kXYZ, 6, 18, 5)},
         {lo::Waitq(), up::Add(kXYZ, 6, 6, 19)},
         {lo::Iadd(7, 7, 4), up::MulQ(kXYZ, 7, 3)},
         {lo::Nop(), up::Ftoi(1, kXYZ, 8, 7)},
         {lo::Nop(), up::Ftoi(0, kXYZ, 9, 6)},
         {lo::Sqi(kXYZW, 9, 2), up::Nop()},
         {lo::Sqi(kXYZW, 8, 2), up::Nop()},
         {lo::Iaddi(3, 3, -1), up::Nop()},
         {lo::Ibne(3, 0, lo::Offset(24 * 8, 4 * 8)), up::Nop()},
         {lo::Nop(), up::Nop()},
         {lo::Nop(), up::Nop() | up::kE},
         {lo::Nop(), up::Nop()}});
}

void Start(Vu& vu) {
  Clear(vu);
  for (u32 r = 1; r < 32; ++r) {
    for (u32 i = 0; i < 4; ++i) vu.regs.vf[r].f[i] = 0.25f * static_cast<float>(r) - 0.5f * static_cast<float>(i);
  }
  for (u32 q = 0; q < 1024; ++q) {
    for (u32 i = 0; i < 4; ++i) vu.Quad(q)[i] = Bits(1.0f + 0.001f * static_cast<float>(q * 4 + i));
  }
}

u64 ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  unsigned long long size = 0, resident = 0;
  if (f != nullptr) {
    if (std::fscanf(f, "%llu %llu", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<u64>(sysconf(_SC_PAGESIZE));
}

// What the interpreter's run left against the JIT's, as Differences has it (only worked out
// when a quick comparison finds something: a hundred thousand runs are compared).
std::vector<std::string> Against(Vu& oracle, u64 oracle_pairs, Vu& jit, u64 jit_pairs) {
  const RunResult a = testing::vu_jit::Observe(oracle, oracle_pairs), b = testing::vu_jit::Observe(jit, jit_pairs);
  const auto same_ring = [&] {
    if (a.ring.size() != b.ring.size()) return false;
    for (size_t i = 0; i < a.ring.size(); ++i) {
      const FlagUpdate &x = a.ring[i], &y = b.ring[i];
      if (x.due != y.due || x.mac != y.mac || x.status != y.status || x.clip != y.clip || x.has_mac != y.has_mac ||
          x.has_clip != y.has_clip) {
        return false;
      }
    }
    return true;
  };
  const bool same = a.pairs == b.pairs && std::memcmp(a.vf, b.vf, sizeof a.vf) == 0 &&
                    std::memcmp(a.vi, b.vi, sizeof a.vi) == 0 && std::memcmp(&a.acc, &b.acc, sizeof a.acc) == 0 &&
                    a.mac == b.mac && a.status == b.status && a.clip == b.clip && a.p == b.p && a.tpc == b.tpc &&
                    a.cycle == b.cycle && std::memcmp(a.ready, b.ready, sizeof a.ready) == 0 &&
                    a.q_next == b.q_next && a.p_next == b.p_next && a.q_due == b.q_due && a.p_due == b.p_due &&
                    a.q_pending == b.q_pending && a.p_pending == b.p_pending && a.next_landing == b.next_landing &&
                    a.mac_next == b.mac_next && a.status_next == b.status_next && a.clip_next == b.clip_next &&
                    a.ring_count == b.ring_count && same_ring() && a.data == b.data && a.kicks == b.kicks;
  return same ? std::vector<std::string>{} : Differences(a, b);
}

std::string First(const std::vector<std::string>& d) { return d.empty() ? std::string() : d.front(); }

TEST(JitCache, OverAHundredThousandProgramsItsMemoryStaysUnderTheBoundAndResultsEqualTheInterpreters) {
  const CompileAtFirstRun first;
  SetJitCacheLimits({kJitCodeBytes, kJitRecordBytes});  // the bound is stated again below
  testing::OutputCapture err;
  Vu& jit = Vu1();
  Vu oracle(1);
  oracle.jit_on = 0;
  Start(jit);
  Start(oracle);
  const JitCacheUse before = JitCacheUsage();
  u64 resident_at_start = 0, resident_most = 0, held_most = 0;
  int wrong = 0;
  constexpr u32 kPrograms = 100000;
  for (u32 serial = 0; serial < kPrograms; ++serial) {
    WriteProgram(jit, serial);
    WriteProgram(oracle, serial);
    const u64 a = jit.Run(0, 100000), b = oracle.Run(0, 100000);
    const std::vector<std::string> d = Against(oracle, b, jit, a);
    if (!d.empty() && ++wrong <= 3) ADD_FAILURE() << "program " << serial << ", interpreter / JIT: " << d.front();
    const JitCacheUse use = JitCacheUsage();
    held_most = std::max(held_most, use.code_bytes + use.record_bytes);
    ASSERT_LE(use.code_bytes, kJitCodeBytes) << "after program " << serial;
    ASSERT_LE(use.record_bytes, kJitRecordBytes) << "after program " << serial;
    if (serial == 1000) resident_at_start = ResidentBytes();
    if (serial > 1000 && serial % 1000 == 0) resident_most = std::max(resident_most, ResidentBytes());
  }
  EXPECT_EQ(wrong, 0);
  const JitCacheUse after = JitCacheUsage();
  // Every program was compiled (none left to the interpreter for want of room), and the bound
  // was reached several times over.
  EXPECT_GE(jit.jit_entries, kPrograms);
  EXPECT_GE(after.fresh_starts, before.fresh_starts + 10);
  EXPECT_GT(held_most, kBound / 2);
  EXPECT_FALSE(after.retired_waiting);
  // Without the bound the code of these programs alone would take several hundred MiB; the
  // process grows by the bound at most, with room for the allocator and the compiler's buffers.
  EXPECT_LE(resident_most, resident_at_start + kBound + (u64{16} << 20))
      << "resident " << (resident_most >> 20) << " MiB, " << (resident_at_start >> 20) << " MiB after 1,000 programs";
  const std::string text = err.Text();
  EXPECT_NE(text.find("[vu] the JIT keeps compiled programs in at most 32 MiB (24 MiB of code, 8 MiB of records); "
                      "when that is full it starts afresh\n"),
            std::string::npos)
      << text;
  if (before.fresh_starts == 0) {
    EXPECT_NE(text.find("[vu] the JIT's 32 MiB are full ("), std::string::npos) << text;
    EXPECT_NE(text.find("): it starts afresh\n"), std::string::npos) << text;
  }
}

// A program that hands a packet to the GS sink (where the test holds it) and ends.
void WriteKick(Vu& vu) {
  vu.Quad(0)[0] = 0x8000;  // an empty packet with EOP
  Write(vu, 0, {{lo::Iaddiu(9, 0, 0x77), up::Nop()}, {lo::Xgkick(0), up::Nop()}, {lo::Nop(), up::Nop() | up::kE}, {lo::Nop(), up::Nop()}});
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
  Start(other);
  Start(oracle);
  u32 serial = 500000;
  bool waiting = false;
  int wrong = 0;
  for (; serial < 500000 + 2000; ++serial) {
    WriteProgram(other, serial);
    WriteProgram(oracle, serial);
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
    WriteProgram(other, serial);
    WriteProgram(oracle, serial);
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
  WriteProgram(other, ++serial);
  other.Run(0, 100000);
  EXPECT_GT(other.jit_pairs, pairs_before);
  SetJitCacheLimits(saved);
}

TEST(JitCache, AProgramLargerThanTheBoundIsLeftToTheInterpreter) {
  const CompileAtFirstRun first;
  const JitCacheLimits saved = SetJitCacheLimits({u64{64} << 10, kJitRecordBytes});
  Vu& vu = Vu1();
  Vu oracle(1);
  oracle.jit_on = 0;
  // 2,047 pairs of arithmetic and an end: some 300 KiB of code.
  for (Vu* unit : {&vu, &oracle}) {
    Start(*unit);
    for (u32 i = 0; i < 2047; ++i) {
      const Pair p{lo::Iaddiu(1 + i % 6, 1 + i % 6, i & 0x7FFF), up::MaddBc(i & 3, kXYZW, 1 + i % 30, 1 + (i + 7) % 30, 2)};
      std::memcpy(unit->micro.bytes + 8 * i, &p, 8);
    }
    const Pair end{lo::Nop(), up::Nop() | up::kE};
    std::memcpy(unit->micro.bytes + 8 * 2047, &end, 8);
    ++unit->code_generation;
  }
  const u64 jit_before = vu.jit_pairs;
  const u64 a = vu.Run(0, 100000), b = oracle.Run(0, 100000);
  EXPECT_EQ(vu.jit_pairs, jit_before);
  const std::vector<std::string> d = Against(oracle, b, vu, a);
  EXPECT_TRUE(d.empty()) << First(d);
  EXPECT_LE(JitCacheUsage().code_bytes, u64{64} << 10);
  SetJitCacheLimits(saved);
}

}  // namespace
}  // namespace zo2zori

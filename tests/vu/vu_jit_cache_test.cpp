// The VU JIT's cache under its bound, with the real compiler: a hundred thousand distinct
// programs keep the cache's memory (and the process's) under the bound while every result equals
// the interpreter's, and a program larger than the whole bound is never compiled. (A fresh start
// while another thread runs compiled code: vu_jit_threads_test.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/vu/vu_jit.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using testing::vu_jit::Against;
using testing::vu_jit::CompileAtFirstRun;
using testing::vu_jit::StartState;
using testing::vu_jit::WriteDistinctProgram;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

constexpr u64 kBound = kJitCodeBytes + kJitRecordBytes;

u64 ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  unsigned long long size = 0, resident = 0;
  if (f != nullptr) {
    if (std::fscanf(f, "%llu %llu", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<u64>(sysconf(_SC_PAGESIZE));
}

std::string First(const std::vector<std::string>& d) { return d.empty() ? std::string() : d.front(); }

TEST(JitCache, OverAHundredThousandProgramsItsMemoryStaysUnderTheBoundAndResultsEqualTheInterpreters) {
  const CompileAtFirstRun first;
  testing::OutputCapture err;
  Vu& jit = Vu1();
  Vu oracle(1);
  oracle.jit_on = 0;
  StartState(jit);
  StartState(oracle);
  const JitCacheUse before = JitCacheUsage();
  u64 resident_at_start = 0, resident_most = 0, held_most = 0;
  int wrong = 0;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr u32 kPrograms = 20000;  // the same programs, fewer of them, under the sanitizers
  constexpr u64 kFreshStarts = 2;
#else
  constexpr u32 kPrograms = 100000;
  constexpr u64 kFreshStarts = 10;
#endif
  for (u32 serial = 0; serial < kPrograms; ++serial) {
    WriteDistinctProgram(jit, serial);
    WriteDistinctProgram(oracle, serial);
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
  std::printf(
      "%u programs: the cache held at most %llu KiB, started afresh %llu times; resident %llu MiB at most, "
      "%llu MiB after 1,000 programs\n",
      kPrograms, static_cast<unsigned long long>(held_most >> 10),
      static_cast<unsigned long long>(after.fresh_starts - before.fresh_starts),
      static_cast<unsigned long long>(resident_most >> 20), static_cast<unsigned long long>(resident_at_start >> 20));
  // Every program was compiled (none left to the interpreter for want of room), and the bound
  // was reached several times over.
  EXPECT_GE(jit.jit_entries, kPrograms);
  EXPECT_GE(after.fresh_starts, before.fresh_starts + kFreshStarts);
  EXPECT_GT(held_most, kBound / 2);
  EXPECT_FALSE(after.retired_waiting);
  // Without the bound the code of these programs alone would take several hundred MiB; the
  // process grows by the bound at most, with room for the allocator and the compiler's buffers.
  // (Not under AddressSanitizer, whose quarantine keeps freed memory.)
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kFreedMemoryGoes = false;
#else
  constexpr bool kFreedMemoryGoes = true;
#endif
  if (kFreedMemoryGoes) {
    EXPECT_LE(resident_most, resident_at_start + kBound + (u64{16} << 20))
        << "resident " << (resident_most >> 20) << " MiB, " << (resident_at_start >> 20) << " MiB after 1,000 programs";
  }
  EXPECT_EQ(JitBoundLine(), "[vu] the JIT keeps compiled programs in at most 32 MiB (24 MiB of code, 8 MiB of "
                            "records); when that is full it starts afresh");
  if (before.fresh_starts == 0) {
    const std::string text = err.Text();
    EXPECT_NE(text.find("[vu] the JIT's 32 MiB are full ("), std::string::npos) << text;
    EXPECT_NE(text.find("): it starts afresh\n"), std::string::npos) << text;
  }
}

TEST(JitCache, AProgramLargerThanTheBoundIsLeftToTheInterpreter) {
  const CompileAtFirstRun first;
  const JitCacheLimits saved = SetJitCacheLimits({u64{64} << 10, kJitRecordBytes});
  Vu& vu = Vu1();
  Vu oracle(1);
  oracle.jit_on = 0;
  // 2,047 pairs of arithmetic and an end: some 300 KiB of code.
  for (Vu* unit : {&vu, &oracle}) {
    StartState(*unit);
    for (u32 i = 0; i < 2047; ++i) {
      const Pair p{lo::Iaddiu(1 + i % 6, 1 + i % 6, i & 0x7FFF),
                   up::MaddBc(i & 3, kXYZW, 1 + i % 30, 1 + (i + 7) % 30, 2)};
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

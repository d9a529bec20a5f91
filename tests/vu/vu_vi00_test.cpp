// VI00 reads as zero on the unit whatever word a state set from outside holds there (a snapshot
// file, a test's set-up, a run resumed from a recorded state): every program of the registry, run
// from such a state by the interpreter alone, by the translated blocks (with the interpreter as
// they hand over to it) and by the JIT (with the interpreter), leaves what the interpreter leaves
// from the same state with VI00 = 0, on random registers and data memory with lanes and a
// quotient still in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "generated/vu/vu_programs.h"
#include "host/vu/vu_jit.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/vu_jit_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using testing::family_a::LoadCode;
using testing::family_a::Quad;
using testing::family_a::Random;
using testing::family_a::SetQuad;
using testing::vu::CapturePackets;
using testing::vu::Clear;
using testing::vu::Differences;
using testing::vu::RunResult;

enum class Path { kInterpreter, kBlocks, kJit };

constexpr u64 kBudget = 6000;

// The words stored in VI00 before a run: the low half alone, the high half alone, both.
constexpr u32 kStored[] = {0x0144u, 0x8000u, 0xFFFFu};

// A state as an earlier run and a set-up may leave it: finite lanes, integer registers and a data
// memory of small floats and small integers (vertex counts, addresses), lanes and a quotient in
// flight, the flags anything; then the row's words.
void Build(Vu& unit, const VuCompiled& row, u32 seed, u32 vi0) {
  Random r(seed);
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  LoadCode(unit, row.code);
  for (u32 v = 1; v < 32; ++v) SetQuad(unit.regs.vf[v], r.Lanes(-300, 300, 0));
  SetQuad(unit.regs.acc, r.Lanes(-300, 300, 0));
  for (u32 i = 1; i < 16; ++i) unit.regs.vi[i] = r.Chance(50) ? r.Below(64) : r.Word() & 0xFFFF;
  unit.regs.vi[lifted::kVuI] = r.Lane(-10, 10, 0);
  unit.regs.vi[lifted::kVuQ] = r.Lane(-10, 10, 0);
  const u32 words = unit.data.size / 4;
  for (u32 w = 0; w < words; ++w) {
    const u32 word = r.Chance(60) ? r.Lane(-4, 4, 0) : r.Below(48);
    std::memcpy(unit.data.bytes + 4 * w, &word, 4);
  }
  unit.top = r.Below(unit.data_mask + 1);
  unit.itop = r.Below(unit.data_mask + 1);
  unit.mac = r.Word() & 0xFF, unit.status = r.Word() & 0xFFF, unit.clip = r.Word() & 0xFFFFFF;
  unit.mac_next = unit.mac, unit.status_next = unit.status, unit.clip_next = unit.clip;
  unit.cycle = 1000 + r.Below(1000);
  for (u32 v = 1; v < 32; ++v) {
    for (u32 l = 0; l < 4; ++l) {
      if (r.Chance(15)) unit.ready[v][l] = unit.cycle + 1 + r.Below(4);
    }
  }
  if (r.Chance(50)) {
    unit.q_pending = 1;
    unit.q_next = r.Lane(-10, 10, 0);
    unit.q_due = unit.cycle + 1 + r.Below(6);
    unit.next_landing = unit.q_due;
  }
  unit.regs.vi[0] = vi0;
}

struct Outcome {
  RunResult state;
  u64 compiled_pairs = 0;  // run by the blocks or the JIT
};

// What the run leaves that the rest of a program can observe (the JIT records ready cycles and
// flag updates only where something reads them: tests/vu/vu_jit_kit.h).
Outcome RunOne(const VuCompiled& row, u32 seed, u32 vi0, Path path) {
  Vu& unit = row.vu == 1 ? Vu1() : Vu0();
  Outcome o;
  Clear(unit);
  CapturePackets(unit, o.state);
  Build(unit, row, seed, vi0);
  unit.translated_on = path == Path::kInterpreter ? 0 : 1;
  unit.blocks_on = path == Path::kBlocks ? 1 : 0;
  unit.jit_on = path == Path::kJit ? 1 : 0;
  unit.fast = 0;
  const u64 aot = unit.aot_pairs, jit = unit.jit_pairs;
  const u64 pairs = unit.Run(row.entry, kBudget);
  o.compiled_pairs = unit.aot_pairs - aot + unit.jit_pairs - jit;
  const RunResult kicked = o.state;
  o.state = testing::vu_jit::Observe(unit, pairs);
  o.state.sink_calls = kicked.sink_calls, o.state.sink_words = kicked.sink_words;
  o.state.sink_hash = kicked.sink_hash, o.state.sink_kept = kicked.sink_kept;
  unit.packet_sink = nullptr;
  unit.translated_on = 1, unit.blocks_on = 1, unit.jit_on = 1;
  return o;
}

class Vi00 : public ::testing::Test {
 protected:
  void SetUp() override {
    runs_ = SetJitInterpretedRuns(0);
    compiler_ = SetJitCompiler(&CompileProgram);
  }
  void TearDown() override {
    SetJitInterpretedRuns(runs_);
    SetJitCompiler(compiler_);
  }

 private:
  u32 runs_ = 0;
  JitCompiler compiler_ = nullptr;
};

TEST_F(Vi00, EveryProgramReadsAStoredWordInVi00AsZeroOnEveryPath) {
  ASSERT_TRUE(JitEnabled()) << "ZO2ZORI_VU_JIT switches the JIT off";
  const char* const kPath[] = {"interpreter", "blocks", "JIT"};
  for (size_t index = 0; index < vu_generated::kPrograms.size(); ++index) {
    const VuCompiled& row = vu_generated::kPrograms[index];
    ASSERT_NE(row.code, nullptr) << "row " << index;
    for (u32 seed = 1; seed <= 4; ++seed) {
      const u32 s = static_cast<u32>(index) * 100 + seed;
      const Outcome reference = RunOne(row, s, 0, Path::kInterpreter);
      for (const u32 vi0 : kStored) {
        for (const Path path : {Path::kInterpreter, Path::kBlocks, Path::kJit}) {
          const Outcome o = RunOne(row, s, vi0, path);
          const std::vector<std::string> differences = Differences(reference.state, o.state);
          ASSERT_EQ(differences, std::vector<std::string>{})
              << "row " << index << " entry 0x" << std::hex << row.entry << " VI00 0x" << vi0 << " seed "
              << std::dec << s << " " << kPath[static_cast<int>(path)] << "\n"
              << testing::vu::Lines(differences);
          if (path != Path::kInterpreter) {
            EXPECT_GT(o.compiled_pairs, 0u) << "row " << index << " " << kPath[static_cast<int>(path)];
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori

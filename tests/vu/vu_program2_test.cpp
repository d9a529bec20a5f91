// VU1 program 2 as translated blocks (generated/vu/vu_blocks_2.cpp) against the interpreter: whole
// runs of random batches, entries with the pipeline state real code leaves, the first pair as the
// delay slot of an end or a branch, budget stops and their resumption, the costs, and the
// arithmetic's edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/vu/vu_blocks_2.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::vu::ContinueBothWays;
using testing::vu::Equivalence;
using testing::vu::RunBothWays;

constexpr u64 kBudget = 0x1000000;

class Program2 : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
};

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size() && i < 12; ++i) s += lines[i] + "\n";
  return s;
}

TEST_F(Program2, RandomBatchesRunAsTheInterpreterRunsThem) {
  Random r(20240601);
  for (int round = 0; round < 60; ++round) {
    BatchOptions o;
    o.n = 3 + r.Below(61);
    o.special_percent = round % 3 == 0 ? 4 : 0;
    o.fail_percent = r.Below(60);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    const Equivalence e = RunBothWays(
        vu,
        [&](Vu& unit) {
          LoadCode(unit, vu_generated::kVu1Program2Code);
          Lay(unit, b);
        },
        0x3CC0, kBudget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << "round " << round << " n " << o.n << "\n"
                                                         << Join(e.differences);
  }
}

}  // namespace
}  // namespace zo2zori

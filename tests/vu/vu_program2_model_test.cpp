// VU1 program 2 against a scalar model of the batch written from its formulas (family_a_model.h):
// the GIF words both the interpreter and the translated blocks hand on, the records they leave, and
// the batch rules (window test, ADC, the kick rule) on chosen vertex patterns.
#include <gtest/gtest.h>

#include <vector>

#include "generated/vu/vu_blocks_2.h"
#include "tests/vu/family_a_model.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::vu::Equivalence;
using testing::vu::RunBothWays;
using testing::vu::RunResult;
using testing::vu::VuFloatMode;

class Program2Model : public ::testing::Test {
 protected:
  Vu& vu = Vu1();

  // Runs b both ways; checks both against the model and returns it.
  Model Check(const Batch& b, const char* what) {
    Model m;
    {
      LoadCode(vu, vu_generated::kVu1Program2Code);
      Lay(vu, b);
      const VuFloatMode mode;
      m = RunModel(vu, b);
    }
    const Equivalence e = RunBothWays(
        vu,
        [&](Vu& unit) {
          LoadCode(unit, vu_generated::kVu1Program2Code);
          Lay(unit, b);
        },
        0x3CC0, 0x1000000);
    EXPECT_EQ(e.differences, std::vector<std::string>{}) << what;
    for (const RunResult* r : {&e.interpreted, &e.translated}) {
      EXPECT_EQ(r->sink_kept, m.gif) << what;
      EXPECT_EQ(r->sink_words, m.gif.size()) << what;
    }
    // The records; a batch that is not kicked leaves vertex n-1's STQ only.
    const size_t n = b.vertices.size();
    for (size_t k = 0; k < n; ++k) {
      for (u32 q = 0; q < 3; ++q) {
        if (!m.drawn && k + 1 == n && q != 0) continue;
        const u32* got = vu.Quad(b.top + 0x107 + 3 * static_cast<u32>(k) + q);
        EXPECT_EQ(std::vector<u32>(got, got + 4), std::vector<u32>(m.records[3 * k + q].w, m.records[3 * k + q].w + 4))
            << what << " vertex " << k << " qword " << q;
      }
    }
    return m;
  }
};

TEST_F(Program2Model, RandomFiniteBatchesGiveTheModelsPacketsAndRecords) {
  Random r(9001);
  for (int round = 0; round < 80; ++round) {
    BatchOptions o;
    o.n = 3 + r.Below(61);
    o.fail_percent = round % 5 == 0 ? 100 : r.Below(40);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    const Model m = Check(b, "random batch");
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
    EXPECT_EQ(m.drawn, o.fail_percent != 100) << round;
  }
}

// Batches of n vertices of which those in fails are projected outside the window.
Batch Pattern(u32 n, const std::vector<u32>& fails, bool header_flag) {
  Random r(5);
  BatchOptions o;
  o.n = n;
  o.fail_percent = 0;
  o.header_flag = header_flag;
  Batch b = RandomBatch(r, o);
  for (u32 c = 0; c < 4; ++c) {
    b.a[c] = b.b[c] = Quad{};
    b.a[c].w[c] = b.b[c].w[c] = Bits(1.0f);
  }
  for (u32 k = 0; k < n; ++k) b.vertices[k].position = Floats(100.0f + k, 200, 5, 1);
  for (const u32 k : fails) b.vertices[k].position = Floats(-10.0f, 200, 5, 1);
  return b;
}

TEST_F(Program2Model, TheAdcBitsAndTheKickFollowTheFailingVertices) {
  struct Case {
    const char* what;
    u32 n;
    std::vector<u32> fails;
    bool flag;
    std::vector<bool> adc;
    bool drawn;
  };
  const Case kCases[] = {
      {"all pass", 5, {}, false, {0, 0, 0, 0, 0}, true},
      {"only vertex 2 fails", 5, {2}, false, {0, 0, 1, 1, 1}, true},
      {"vertex 0 fails, flag set", 5, {0}, true, {1, 1, 1, 1, 1}, true},
      {"vertex 0 fails, flag clear", 5, {0}, false, {1, 1, 1, 0, 0}, true},
      {"vertex 0 fails, one other passes", 4, {0, 1, 2}, false, {1, 1, 1, 1}, false},
      {"vertex 0 passes, all others fail", 4, {1, 2, 3}, false, {0, 1, 1, 1}, true},
      {"all fail", 3, {0, 1, 2}, false, {1, 1, 1}, false},
      {"three vertices, one loop pass", 3, {}, false, {0, 0, 0}, true},
  };
  for (const Case& c : kCases) {
    const Model m = Check(Pattern(c.n, c.fails, c.flag), c.what);
    EXPECT_EQ(m.adc, c.adc) << c.what;
    EXPECT_EQ(m.drawn, c.drawn) << c.what;
  }
}

}  // namespace
}  // namespace zo2zori

// ZO2ZORI_VU_JIT, read once per process: run once for each value in tests/vu/CMakeLists.txt,
// with ZO2ZORI_TEST_JIT_EXPECTED saying whether the JIT must be on (1) or off (0).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "zo2zori/vu.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

using namespace testing::vu;

TEST(VuJitSwitch, TheEnvironmentSwitchesTheJitOffOnlyWithZeroOrOff) {
  const char* expected = std::getenv("ZO2ZORI_TEST_JIT_EXPECTED");
  ASSERT_NE(expected, nullptr) << "run by ctest with ZO2ZORI_TEST_JIT_EXPECTED set";
  const bool on = std::string(expected) == "1";
  EXPECT_EQ(JitEnabled(), on);
  const testing::vu_jit::WithStandInCompiler compiler;
  Vu& vu = Vu1();
  Write(vu, 0, {{lower::Nop(), upper::Nop() | upper::kE}, {lower::Nop(), upper::Nop()}});
  VuRunState run;
  EXPECT_EQ(VuJitRun(vu, run, 10), on);
  EXPECT_EQ(run.cycles, on ? 1u : 0u);
}

}  // namespace
}  // namespace zo2zori

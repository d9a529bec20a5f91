// The VU1 per-program profile and its report, on a clock of the test's own: the exact lines,
// runs before ZO2ZORI_VU_PROFILE_FROM, VU0, runs of no pairs, the cap of 40 programs; and with
// ZO2ZORI_VU_PROFILE=0 nothing at all. The variables are read once: each suite has its ctest
// entry with its environment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/vu/vif.h"
#include "host/vu/vu_tools.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;
using testing::OutputCapture;
using testing::vu::Pair;
using testing::vu::Write;

const Pair kNop{lo::Nop(), up::Nop()};

// Each reading of the clock moves it on by g_step: a run takes g_step nanoseconds.
u64 g_now = 0;
u64 g_step = 0;
u64 Clock() { return g_now += g_step; }

// The code hash of the profile: 64 words from the start, wrapping.
std::string Hash(const Vu& vu, u32 start) {
  u64 h = 0x14650FB0739D0383ull;
  for (u32 k = 0; k < 64; ++k) {
    u32 w;
    std::memcpy(&w, vu.micro.bytes + ((start + 4 * k) & 0x3FFF), 4);
    h = (h ^ w) * 0x100000001B3ull;
  }
  char text[20];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(h));
  return text;
}

// A program of `pairs` pairs (1 or 2 before the end's delay slot) at address, told apart by k.
void WriteProgram(Vu& vu, u32 address, u32 k, bool two) {
  if (two) {
    Write(vu, address, {{lo::Iaddiu(1, 0, k), up::Nop()}, {lo::Nop(), up::Nop() | up::kE}, kNop});
  } else {
    Write(vu, address, {{lo::Iaddiu(1, 0, k), up::Nop() | up::kE}, kNop});
  }
}

class VuProfileOn : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetVuProfileClock(Clock);
    Vu1().translated_on = 0;
  }
};

TEST_F(VuProfileOn, TheReportListsVu1ProgramsByTimeFromTheStartFrameOn) {
  ASSERT_NE(VuProfile(), nullptr);
  Vu& vu = Vu1();
  WriteProgram(vu, 0, 1, true);
  WriteProgram(vu, 0x200, 2, false);
  WriteProgram(vu, 0x400, 3, false);
  g_step = 1000000;
  Vu::SnapshotFrame(99);  // ZO2ZORI_VU_PROFILE_FROM is 100
  vu.Run(0, 0x1000000);
  {
    OutputCapture err(2);
    VuProfileReport();
    EXPECT_EQ(err.Text(), "");
  }
  Vu::SnapshotFrame(100);
  g_step = 2000000;
  vu.Run(0, 0x1000000);
  vu.Run(0, 0x1000000);
  g_vu_thing_kind = 12;
  g_step = 1500000;
  vu.Run(0x200, 0x1000000);
  g_vu_thing_kind = 0;
  g_step = 500000;
  vu.Run(0x4400, 0);  // no pairs: still a run
  Write(Vu0(), 0, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  Vu0().Run(0, 0x1000000);  // never profiled
  OutputCapture err(2);
  VuProfileReport();
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             "[vu profile] VU1: 6.0 ms in 4 runs, 3 microprograms (by their code at the start)",
                             "[vu profile]  " + Hash(vu, 0) +
                                 " at 0x0000, things of   0 words:  66.7%       4.0 ms,        2 runs,           6 "
                                 "pairs (3 a run), 100% interpreted",
                             "[vu profile]  " + Hash(vu, 0x200) +
                                 " at 0x0200, things of  12 words:  25.0%       1.5 ms,        1 runs,           2 "
                                 "pairs (2 a run), 100% interpreted",
                             "[vu profile]  " + Hash(vu, 0x400) +
                                 " at 0x0400, things of   0 words:   8.3%       0.5 ms,        1 runs,           0 "
                                 "pairs (0 a run), 0% interpreted",
                         }));
}

TEST_F(VuProfileOn, OnlyTheFortyProgramsWithTheMostTimeAreListed) {
  Vu& vu = Vu1();
  Vu::SnapshotFrame(100);
  for (u32 k = 0; k <= 40; ++k) {
    WriteProgram(vu, k * 0x100, k + 1, false);
    g_step = (k + 1) * 1000;
    vu.Run(k * 0x100, 0x1000000);
  }
  OutputCapture err(2);
  VuProfileReport();
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "[vu profile] VU1: 0.9 ms in 41 runs, 41 microprograms (by their code at the start)");
  EXPECT_EQ(lines[1].substr(0, 40), "[vu profile]  " + Hash(vu, 0x2800) + " at 0x2800");
  EXPECT_EQ(lines[40].substr(0, 40), "[vu profile]  " + Hash(vu, 0x100) + " at 0x0100");
  for (const std::string& line : lines) EXPECT_EQ(line.find(Hash(vu, 0)), std::string::npos) << line;
}

// Run with ZO2ZORI_VU_PROFILE=0.
TEST(VuProfileOff, NothingIsCollectedOrReported) {
  testing::SetVuProfileClock(Clock);
  EXPECT_EQ(VuProfile(), nullptr);
  WriteProgram(Vu1(), 0, 1, true);
  Vu::SnapshotFrame(1000);
  Vu1().Run(0, 0x1000000);
  OutputCapture err(2);
  VuProfileReport();
  EXPECT_EQ(err.Text(), "");
}

}  // namespace
}  // namespace zo2zori

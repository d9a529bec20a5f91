// Program records of VU0 (the EE thread) and VU1 (the VIF1 worker) written at the same time:
// every line whole, each once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/vu/vu_tools.h"
#include "tests/support/folders.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

TEST(VuRecordThreads, Vu0AndVu1RecordAtTheSameTime) {
  const auto folder = testing::FreshTestFolder("vu_record_threads");
  const std::string path = (folder / "programs.txt").string();
  ASSERT_TRUE(Vu::RecordPrograms(path.c_str()));
  Vu vu0(0), vu1(1);
  // Every pair ends a program: each entry is a program of two pairs.
  for (Vu* vu : {&vu0, &vu1}) {
    for (u32 a = 0; a < vu->micro.size; a += 8)
      testing::vu::Write(*vu, a, {{lo::Iaddiu(1, 0, a / 8), up::Nop() | up::kE}});
  }
  constexpr u32 kEntries = 400;
  const auto record = [](Vu* vu, int unit) {
    for (int round = 0; round < 2; ++round) {
      for (u32 i = 0; i < kEntries; ++i) RecordProgram(vu->micro, unit, (i * 8) % static_cast<u32>(vu->micro.size));
    }
  };
  std::thread ee(record, &vu0, 0);
  std::thread worker(record, &vu1, 1);
  ee.join();
  worker.join();
  std::ifstream in(path);
  std::set<std::string> lines;
  size_t count = 0;
  for (std::string line; std::getline(in, line); ++count) {
    EXPECT_TRUE(line.rfind("vu0 ", 0) == 0 || line.rfind("vu1 ", 0) == 0) << line;
    lines.insert(line);
  }
  EXPECT_EQ(count, 2 * kEntries);
  EXPECT_EQ(lines.size(), 2 * kEntries);
  testing::RemoveTestFolder(folder);
}

}  // namespace
}  // namespace zo2zori

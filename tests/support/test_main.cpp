// Main of every unit-test program: each test starts on a fresh runtime.
#include <gtest/gtest.h>

#include "host/base/reset.h"

namespace {

class FreshRuntime : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { zo2zori::testing::ResetRuntime(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntime);
  return RUN_ALL_TESTS();
}

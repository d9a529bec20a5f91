// Sizes taken from an untrusted image are checked before anything is allocated for them: a root
// directory or a file claiming almost 4 GiB on a small ISO is refused without a large allocation.
// The program links tests/support/allocations.cpp to see the largest request.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/allocations.h"

namespace zo2zori::testing {
namespace {

TEST(DiscUntrustedSizes, NoAllocationForAnExtentPastTheImage) {
  constexpr std::size_t kLimit = 1u << 20;  // the fixture ISOs are under 1 MiB
  for (const char* name : {"disc/huge_root.iso", "disc/huge_file.iso", "disc/extent_past_image.iso"}) {
    SCOPED_TRACE(name);
    const std::string path = RequireFixture(name);
    if (path.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    ResetLargestAllocation();
    std::vector<u8> bytes;
    EXPECT_FALSE(disc.ReadFile("/DATA/FILE.BIN", &bytes));
    disc.BootPath();
    disc.VerifyBootExecutable("KRVX_319.07", "0", nullptr);
    EXPECT_LT(LargestAllocation(), kLimit);
  }
}

}  // namespace
}  // namespace zo2zori::testing

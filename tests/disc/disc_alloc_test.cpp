// Sizes taken from an untrusted image are checked before anything is allocated for them: a root
// directory or a file claiming almost 4 GiB on a small ISO is refused without a large allocation,
// and so are a SYSTEM.CNF or a boot executable claiming hundreds of MiB on a sparse image that
// really is that large, and a huge file named as a CUE sheet. The program links
// tests/support/allocations.cpp to see the largest request.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/allocations.h"
#include "tests/support/capture.h"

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

// A folder of its own, removed with everything in it.
struct TempDir {
  TempDir() {
    char name[] = "/tmp/zo2zori-disc-alloc-XXXXXX";
    path = mkdtemp(name) != nullptr ? name : "";
  }
  ~TempDir() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  std::string path;
};

u32 Le32(const u8* p) { return p[0] | p[1] << 8 | p[2] << 16 | u32{p[3]} << 24; }

void PutBoth32(u8* p, u32 v) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<u8>(v >> (8 * i));
    p[7 - i] = static_cast<u8>(v >> (8 * i));
  }
}

// The byte offset of the root directory's record of name (ISO 9660 as genisoimage writes it).
size_t RootRecord(const std::vector<u8>& image, const std::string& name) {
  const u8* pvd = image.data() + 16 * 2048;
  const size_t extent = Le32(pvd + 158), size = Le32(pvd + 166);
  for (size_t at = extent * 2048; at < extent * 2048 + size;) {
    const u8 length = image[at];
    if (length == 0) {
      at = (at / 2048 + 1) * 2048;
      continue;
    }
    if (image[at + 32] >= name.size() && std::memcmp(image.data() + at + 33, name.data(), name.size()) == 0) return at;
    at += length;
  }
  return 0;
}

// test.iso with the root record of name claiming size bytes, written as a sparse file of
// image_bytes (the claim then fits inside the image).
std::string ClaimingImage(const TempDir& dir, const std::string& name, u32 size, u64 image_bytes) {
  const std::string source = RequireFixture("disc/test.iso");
  if (source.empty()) return {};
  std::ifstream in(source, std::ios::binary);
  std::vector<u8> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t record = RootRecord(image, name);
  EXPECT_NE(record, 0u) << name;
  if (record == 0) return {};
  PutBoth32(image.data() + record + 10, size);
  const std::string path = dir.path + "/claiming.iso";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, image.data(), image.size()), static_cast<ssize_t>(image.size()));
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(image_bytes)), 0);
  ::close(fd);
  return path;
}

TEST(DiscUntrustedSizes, LargeClaimsInsideASparseImageAreNotAllocatedWhole) {
  constexpr std::size_t kLimit = 2u << 20;
  constexpr u32 kClaim = 600u << 20;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  {
    SCOPED_TRACE("SYSTEM.CNF");
    const std::string path = ClaimingImage(dir, "SYSTEM.CNF", kClaim, 700ull << 20);
    if (path.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    ResetLargestAllocation();
    std::string why;
    EXPECT_EQ(disc.BootPath(&why), "");
    EXPECT_EQ(why, "SYSTEM.CNF is 629145600 bytes, larger than any real one (64 KiB at most)");
    why.clear();
    EXPECT_FALSE(disc.VerifyBootExecutable("KRVX_319.07", "", &why));
    EXPECT_EQ(why, "SYSTEM.CNF is 629145600 bytes, larger than any real one (64 KiB at most)");
    EXPECT_LT(LargestAllocation(), kLimit);
  }
  {
    SCOPED_TRACE("the boot executable");
    const std::string path = ClaimingImage(dir, "KRVX_319.07", kClaim, 700ull << 20);
    if (path.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    ResetLargestAllocation();
    std::string why;
    EXPECT_FALSE(disc.VerifyBootExecutable("KRVX_319.07", std::string(64, '0'), &why));
    EXPECT_EQ(why.rfind("KRVX_319.07 checksum mismatch", 0), 0u) << why;
    EXPECT_LT(LargestAllocation(), kLimit);
  }
}

TEST(DiscUntrustedSizes, AHugeCueSheetIsRefusedUnread) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string cue = dir.path + "/game.cue";
  {
    std::ofstream out(cue);
    out << "FILE \"game.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n";
  }
  ASSERT_EQ(::truncate(cue.c_str(), 2ll << 30), 0);  // sparse: 2 GiB, the rest zeros
  { std::ofstream(dir.path + "/game.bin") << std::string(4096, 'x'); }
  Disc disc;
  ResetLargestAllocation();
  {
    OutputCapture errors;
    EXPECT_FALSE(disc.Open(cue));
    EXPECT_EQ(errors.Text(), "[disc] " + cue + ": not read as a CUE sheet, it is larger than 64 KiB\n");
  }
  EXPECT_FALSE(disc.HasImage());
  EXPECT_LT(LargestAllocation(), std::size_t{1} << 20);
  // The same sheet at its real size opens its BIN.
  ASSERT_EQ(::truncate(cue.c_str(), 100), 0);
  EXPECT_TRUE(disc.Open(cue));
}

}  // namespace
}  // namespace zo2zori::testing

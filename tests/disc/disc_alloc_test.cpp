// Sizes taken from an untrusted image are checked before anything is allocated for them: a root
// directory or a file claiming almost 4 GiB on a small ISO is refused without a large allocation,
// and so are a SYSTEM.CNF or a boot executable claiming hundreds of MiB on a sparse image that
// really is that large, a directory claiming more than any real one on a sparse image that holds
// the claim, and a huge file named as a CUE sheet; a directory that lists itself does not make a
// lookup of thousands of names walk them. The program links tests/support/allocations.cpp to see
// the largest request.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "tests/support/iso_claims.h"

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

std::vector<u8> FixtureImage() {
  const std::string source = RequireFixture("disc/test.iso");
  if (source.empty()) return {};
  std::ifstream in(source, std::ios::binary);
  return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// image written as dir/name, a sparse file of image_bytes (at least the image's own size).
std::string WriteSparse(const TempDir& dir, const std::string& name, const std::vector<u8>& image, u64 image_bytes) {
  const std::string path = dir.path + "/" + name;
  EXPECT_TRUE(WriteSparseImage(path, image, image_bytes)) << path;
  return path;
}

// test.iso with the root record of name claiming size bytes, written as a sparse file of
// image_bytes (the claim then fits inside the image).
std::string ClaimingImage(const TempDir& dir, const std::string& name, u32 size, u64 image_bytes) {
  std::vector<u8> image = FixtureImage();
  if (image.empty()) return {};
  const size_t record = IsoRootRecord(image, name);
  EXPECT_NE(record, 0u) << name;
  if (record == 0) return {};
  PutIsoBoth32(image.data() + record + 10, size);
  return WriteSparse(dir, "claiming.iso", image, image_bytes);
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

// A directory's size from the image is bounded before it is read: one claiming more than any
// real directory (on a sparse image large enough to hold the claim) is refused at once with a
// reason naming it, nothing of its size allocated or read; one within the bound is read a
// sector at a time up to the match. Both records that give a directory's size are set, the one
// pointing to it and its own "." record.
TEST(DiscDirectories, ADirectoryLargerThanAnyRealOneIsRefusedUnreadWithItsName) {
  constexpr u32 kBound = 4u << 20;
  const std::string too_large = " bytes, larger than any real one (4 MiB at most)";
  struct Case {
    const char* what;
    const char* directory;  // "" for the root
    u32 claim;
    const char* path;
    bool found;
    std::string why;
  } const cases[] = {
      {"the root at 4 GiB - 1", "", 0xFFFFFFFFu, "SYSTEM.CNF", false, "root directory is 4294967295" + too_large},
      {"the root one byte past the bound", "", kBound + 1, "/SYSTEM.CNF;1", false,
       "root directory is 4194305" + too_large},
      {"the root at the bound", "", kBound, "SYSTEM.CNF", true, ""},
      {"DATA at 4 GiB - 1", "DATA", 0xFFFFFFFFu, "/data/file.bin", false, "directory \\DATA is 4294967295" + too_large},
      {"DATA at 4 GiB - 1, not walked into", "DATA", 0xFFFFFFFFu, "/DATA", true, ""},
  };
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> image = FixtureImage();
    if (image.empty()) return;
    size_t pointer = kIsoRootRecord;
    if (*c.directory != '\0') pointer = IsoRootRecord(image, c.directory);
    ASSERT_NE(pointer, 0u);
    const size_t self = IsoLe32(image.data() + pointer + 2) * size_t{2048};  // its "." record
    PutIsoBoth32(image.data() + pointer + 10, c.claim);
    PutIsoBoth32(image.data() + self + 10, c.claim);
    const std::string path = WriteSparse(dir, "claiming.iso", image, 4608ull << 20);
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    ResetLargestAllocation();
    std::string why;
    Disc::File file{};
    EXPECT_EQ(disc.Find(c.path, &file, &why), c.found);
    EXPECT_EQ(why, c.why);
    EXPECT_LT(LargestAllocation(), std::size_t{64} << 10);
    if (*c.directory == '\0' && !c.found) {
      // Start-up's and the launcher's check give the same reason.
      why.clear();
      EXPECT_EQ(disc.BootPath(&why), "");
      EXPECT_EQ(why, c.why);
      why.clear();
      EXPECT_FALSE(disc.VerifyBootExecutable("KRVX_319.07", "", &why));
      EXPECT_EQ(why, c.why);
    }
    if (*c.directory != '\0' && !c.found) {
      // A caller that takes no reason (the guest's file services) gets it in a note.
      OutputCapture errors;
      EXPECT_FALSE(disc.Find(c.path, &file));
      EXPECT_EQ(errors.Text(), "[host] disc: " + c.why + ": not read\n");
    }
  }
}

// A directory that lists itself (DATA's record of FILE.BIN leading back to DATA) resolves a path
// of any depth: paths deeper or longer than any on a disc are refused before anything is read.
TEST(DiscDirectories, PathsDeeperOrLongerThanAnyOnADiscAreRefusedUnread) {
  std::vector<u8> image = FixtureImage();
  if (image.empty()) return;
  const size_t data = IsoRootRecord(image, "DATA");
  ASSERT_NE(data, 0u);
  const u32 data_extent = IsoLe32(image.data() + data + 2), data_size = IsoLe32(image.data() + data + 10);
  const size_t loop = IsoRecordIn(image, data_extent, data_size, "FILE.BIN");
  ASSERT_NE(loop, 0u);
  PutIsoBoth32(image.data() + loop + 2, data_extent);
  PutIsoBoth32(image.data() + loop + 10, data_size);
  image[loop + 25] |= 2;  // a directory
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string path = WriteSparse(dir, "loop.iso", image, 0);

  const auto repeated = [](const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  struct Case {
    const char* what;
    std::string path;
    bool found;
    std::string why;  // empty: read as usual
  } const cases[] = {
      {"32 names", "\\DATA" + repeated("\\FILE.BIN", 31), true, ""},
      {"33 names", "\\DATA" + repeated("\\FILE.BIN", 32), false,
       "a path of 33 names, deeper than any on a disc (32 at most)"},
      {"30,000 names", "/DATA" + repeated("/FILE.BIN", 29999), false,
       "a path of 269996 bytes, longer than any on a disc (1024 at most)"},
      {"1024 bytes", "\\DATA\\" + std::string(1018, 'X'), false, ""},
      {"1025 bytes", "\\DATA\\" + std::string(1019, 'X'), false,
       "a path of 1025 bytes, longer than any on a disc (1024 at most)"},
      {"doubled separators count as one", "\\\\DATA" + repeated("//FILE.BIN", 31), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    const u64 reads = disc.Counts().file_reads;
    std::string why;
    Disc::File file{};
    EXPECT_EQ(disc.Find(c.path, &file, &why), c.found);
    EXPECT_EQ(why, c.why);
    if (c.found) {
      EXPECT_EQ(file.first_sector, data_extent);
      EXPECT_EQ(file.size, data_size);
    }
    if (!c.why.empty()) {
      EXPECT_EQ(disc.Counts().file_reads, reads) << "nothing read";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing

// Overlay files laid over a real ISO (genisoimage's): new files and directories past the end of
// the image, a redirected file, a full directory that moves, empty content, and the files that
// cannot be placed. Everything is checked through Find, ReadFile and Read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

std::vector<u8> Content(size_t size, u8 seed) {
  std::vector<u8> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(i * 5 + seed);
  return bytes;
}

u32 Le32(const u8* p) { return p[0] | p[1] << 8 | p[2] << 16 | u32{p[3]} << 24; }
u32 Be32(const u8* p) { return u32{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The record called name in a directory sector, or null.
const u8* RecordIn(const u8* sector, const std::string& name) {
  for (u32 at = 0; at < 2048 && sector[at] != 0; at += sector[at]) {
    if (std::string(reinterpret_cast<const char*>(sector + at + 33), sector[at + 32]) == name) return sector + at;
  }
  return nullptr;
}

class DiscOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = RequireFixture("disc/test.iso");
    if (iso_.empty()) return;
    sectors_ = static_cast<u32>(ReadFixture(iso_).size() / 2048);
    ASSERT_LT(sectors_, 4096u);
  }
  std::string iso_;
  u32 sectors_ = 0;
};

TEST_F(DiscOverlay, NewFileInANewDirectoryPastTheImage) {
  Disc disc;
  const std::vector<u8> content = Content(5000, 3);
  disc.RegisterOverlayForTesting("A/B.BIN", content);
  OutputCapture err;
  ASSERT_TRUE(disc.Open(iso_));
  EXPECT_EQ(err.Text(), "");

  Disc::File dir{}, file{};
  ASSERT_TRUE(disc.Find("/A", &dir));
  EXPECT_EQ(dir.first_sector, 4096u);  // the image's sector count taken up to 4096
  EXPECT_EQ(dir.size, 2048u);
  ASSERT_TRUE(disc.Find("/A/B.BIN", &file));
  EXPECT_EQ(file.first_sector, 4097u);
  EXPECT_EQ(file.size, 5000u);
  ASSERT_EQ(disc.Overlays().size(), 1u);
  EXPECT_EQ(disc.Overlays()[0].first_sector, 4097u);
  EXPECT_EQ(disc.Overlays()[0].sector_count, 3u);

  std::vector<u8> bytes;
  ASSERT_TRUE(disc.ReadFile("a/b.bin", &bytes));
  EXPECT_EQ(bytes, content);
  std::vector<u8> last(2048);
  ASSERT_TRUE(disc.Read(4099, 1, last.data()));  // zero past the content's end
  EXPECT_TRUE(std::equal(last.begin(), last.begin() + (5000 - 4096), content.begin() + 4096));
  EXPECT_EQ(std::vector<u8>(last.begin() + (5000 - 4096), last.end()), std::vector<u8>(2048 - (5000 - 4096), 0));

  // The new directory: itself, its parent (the root), and the file's record with ";1".
  u8 sector[2048];
  ASSERT_TRUE(disc.Read(4096, 1, sector));
  const u8* self = RecordIn(sector, std::string(1, '\0'));
  const u8* parent = RecordIn(sector, std::string(1, '\1'));
  const u8* record = RecordIn(sector, "B.BIN;1");
  ASSERT_NE(self, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Le32(self + 2), 4096u);
  EXPECT_EQ(Be32(self + 6), 4096u);
  EXPECT_EQ(self[25], 2);
  Disc::File root{};
  ASSERT_TRUE(disc.Find("", &root));
  EXPECT_EQ(Le32(parent + 2), root.first_sector);
  EXPECT_EQ(record[0], 34 + 6);  // a name of 7 characters: no pad byte
  EXPECT_EQ(Le32(record + 10), 5000u);
  EXPECT_EQ(Be32(record + 14), 5000u);
  EXPECT_EQ(record[25], 0);
  EXPECT_EQ(record[18], 0x68);  // 2004
  EXPECT_EQ(record[28], 1);     // volume sequence number, both-endian
  EXPECT_EQ(record[31], 1);

  // The image file itself is not changed.
  ASSERT_TRUE(disc.BaseRead(16, 1, sector));
  Disc plain;
  ASSERT_TRUE(plain.Open(iso_));
  u8 original[2048];
  ASSERT_TRUE(plain.Read(16, 1, original));
  EXPECT_EQ(std::memcmp(sector, original, 2048), 0);
}

TEST_F(DiscOverlay, AnExistingFileIsRedirected) {
  Disc disc;
  disc.RegisterOverlayForTesting("DATA/FILE.BIN", Content(100, 9));
  disc.RegisterOverlayForTesting("SYSTEM.CNF", {'B', 'O', 'O', 'T', '2', '=', 'S', 'L', 'U', 'S', '\n'});
  Disc plain;
  ASSERT_TRUE(plain.Open(iso_));
  Disc::File before{};
  ASSERT_TRUE(plain.Find("/DATA", &before));

  ASSERT_TRUE(disc.Open(iso_));
  Disc::File dir{}, file{};
  ASSERT_TRUE(disc.Find("/DATA", &dir));
  EXPECT_EQ(dir.first_sector, before.first_sector);
  EXPECT_EQ(dir.size, before.size);
  ASSERT_TRUE(disc.Find("/DATA/FILE.BIN", &file));
  EXPECT_EQ(file.first_sector, 4096u);
  EXPECT_EQ(file.size, 100u);
  std::vector<u8> bytes;
  ASSERT_TRUE(disc.ReadFile("/DATA/FILE.BIN", &bytes));
  EXPECT_EQ(bytes, Content(100, 9));
  EXPECT_EQ(disc.BootPath(), "SLUS");  // a value without ':' is returned whole
}

TEST_F(DiscOverlay, AFullDirectoryMovesPastTheImage) {
  Disc disc;
  constexpr int kFiles = 45;  // DATA's one sector holds about 38 more records of this size
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DATA/NEW_%04d.BIN", i);
    disc.RegisterOverlayForTesting(name, Content(10 + i, static_cast<u8>(i)));
  }
  Disc plain;
  ASSERT_TRUE(plain.Open(iso_));
  Disc::File old_dir{};
  ASSERT_TRUE(plain.Find("/DATA", &old_dir));
  ASSERT_EQ(old_dir.size, 2048u);

  ASSERT_TRUE(disc.Open(iso_));
  Disc::File dir{};
  ASSERT_TRUE(disc.Find("/DATA", &dir));
  EXPECT_EQ(dir.size, 2u * 2048);
  EXPECT_GE(dir.first_sector, 4096u);
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/DATA/NEW_%04d.BIN", i);
    std::vector<u8> bytes;
    ASSERT_TRUE(disc.ReadFile(name, &bytes)) << name;
    EXPECT_EQ(bytes, Content(10 + i, static_cast<u8>(i))) << name;
  }
  std::vector<u8> bytes;
  EXPECT_TRUE(disc.ReadFile("/DATA/FILE.BIN", &bytes));
  EXPECT_EQ(bytes.size(), 5000u);

  // The moved directory's self record holds its new place; the old sector is untouched.
  u8 sector[2048];
  ASSERT_TRUE(disc.Read(dir.first_sector, 1, sector));
  EXPECT_EQ(Le32(sector + 2), dir.first_sector);
  EXPECT_EQ(Le32(sector + 10), 2u * 2048);
  u8 old_sector[2048];
  ASSERT_TRUE(disc.Read(old_dir.first_sector, 1, old_sector));
  EXPECT_EQ(Le32(old_sector + 10), 2048u);
  // The directory moved once: the file placed when it was full has the sector before it.
  int moved_by = -1;
  for (int i = 0; i < kFiles; ++i) {
    if (disc.Overlays()[i].first_sector + 1 == dir.first_sector) moved_by = i;
  }
  EXPECT_GT(moved_by, 30);
  // The move took the directory's one old sector and its new one: the next file starts after both.
  ASSERT_LT(moved_by + 1, kFiles);
  EXPECT_EQ(disc.Overlays()[moved_by + 1].first_sector, dir.first_sector + 2);
}

TEST_F(DiscOverlay, EmptyContentGetsOneZeroSector) {
  Disc disc;
  disc.RegisterOverlayForTesting("NEW/DEEP/EMPTY.DAT", {});
  ASSERT_TRUE(disc.Open(iso_));
  Disc::File file{};
  ASSERT_TRUE(disc.Find("/NEW/DEEP/EMPTY.DAT;1", &file));
  EXPECT_EQ(file.size, 0u);
  EXPECT_EQ(disc.Overlays()[0].sector_count, 1u);
  std::vector<u8> sector(2048, 1);
  ASSERT_TRUE(disc.Read(file.first_sector, 1, sector.data()));
  EXPECT_EQ(sector, std::vector<u8>(2048, 0));
  std::vector<u8> bytes(1);
  ASSERT_TRUE(disc.ReadFile("/NEW/DEEP/EMPTY.DAT", &bytes));
  EXPECT_TRUE(bytes.empty());
  // Patch of a sector inside an overlay file starts as its content.
  const u8* patch = disc.Patch(file.first_sector);
  EXPECT_EQ(std::vector<u8>(patch, patch + 2048), std::vector<u8>(2048, 0));
}

TEST_F(DiscOverlay, FilesThatCannotBePlacedAreNamed) {
  Disc disc;
  disc.RegisterOverlayForTesting("SYSTEM.CNF/X.BIN", Content(10, 1));  // a component that is a file
  disc.RegisterOverlayForTesting("///", Content(10, 2));               // no components
  disc.RegisterOverlayForTesting("GOOD.BIN", Content(10, 3));
  OutputCapture err;
  ASSERT_TRUE(disc.Open(iso_));
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[disc] SYSTEM.CNF/X.BIN: not laid over the disc",
                                                   "[disc] ///: not laid over the disc"}));
  Disc::File file{};
  EXPECT_TRUE(disc.Find("/GOOD.BIN", &file));
  EXPECT_EQ(disc.BootPath(), "\\KRVX_319.07;1");

  // Without a primary volume descriptor nothing is placed, and Open still succeeds.
  Disc blank;
  blank.RegisterOverlayForTesting("GOOD.BIN", Content(10, 3));
  char name[] = "/tmp/zo2zori-disc-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  const std::vector<u8> zeros(40 * 2048, 0);
  ASSERT_EQ(::write(fd, zeros.data(), zeros.size()), static_cast<ssize_t>(zeros.size()));
  ::close(fd);
  OutputCapture err2;
  EXPECT_TRUE(blank.Open(name));
  EXPECT_EQ(err2.Text(), "[disc] GOOD.BIN: not laid over the disc\n");
  std::remove(name);

  // Use lays nothing over its image.
  Disc memory;
  memory.RegisterOverlayForTesting("GOOD.BIN", Content(10, 3));
  const std::string image = ReadFixture(iso_);
  memory.Use(std::vector<u8>(image.begin(), image.end()));
  EXPECT_TRUE(memory.Overlays().empty());
  EXPECT_FALSE(memory.Find("/GOOD.BIN", &file));
}

}  // namespace
}  // namespace zo2zori::testing

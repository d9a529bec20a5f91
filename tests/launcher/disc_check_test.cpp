// The disc image check on images the machine's tools made (genisoimage ISOs, a CUE/BIN of 2352-byte
// sectors, a chdman CHD), against the digest sha256sum gives for isoinfo's extract of the boot
// executable; every failure state with its sentence; and the search for an image at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/launcher/disc_check.h"
#include "host/base/settings.h"
#include "tests/fixtures/fixture.h"
#include "tests/launcher/launcher_kit.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;

std::string FirstWord(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  in >> word;
  return word;
}

class DiscCheckTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    const std::string sums = zo2zori::testing::RequireFixture("disc/KRVX_319.07.isoinfo.sha256");
    const std::string changed = zo2zori::testing::RequireFixture("disc/changed.sha256");
    if (sums.empty() || changed.empty()) return;
    digest_ = FirstWord(sums);
    changed_digest_ = FirstWord(changed);
  }
  std::string Image(const std::string& name) { return zo2zori::testing::RequireFixture("disc/" + name); }

  std::string digest_, changed_digest_;
};

TEST_F(DiscCheckTest, TheGameImagePassesInEveryFormat) {
  ASSERT_EQ(digest_.size(), 64u);
  for (const char* name : {"test.iso", "test_x.iso", "raw2.cue", "raw1.cue", "raw2_default.chd", "cd2048.chd"}) {
    const std::string path = Image(name);
    if (path.empty()) return;
    const DiscInfo info = InspectDisc(path, "KRVX_319.07", digest_);
    EXPECT_EQ(info.state, DiscState::Verified) << name << ": " << info.message;
    EXPECT_EQ(info.message, "Verified: KRVX_319.07.") << name;
    EXPECT_EQ(info.path, path);
    EXPECT_EQ(info.boot_name, "KRVX_319.07");
    EXPECT_EQ(info.region, "");
    EXPECT_EQ(info.boot_sha256, digest_) << name;
    EXPECT_TRUE(info.size_known);
    EXPECT_EQ(info.size_bytes, fs::file_size(path)) << name;
    // Another expected digest: a bad dump, naming the first 12 digits of the real one.
    std::string other = digest_;
    other[10] = other[10] == '0' ? '1' : '0';
    const DiscInfo bad = InspectDisc(path, "KRVX_319.07", other);
    EXPECT_EQ(bad.state, DiscState::BadDump) << name;
    EXPECT_EQ(bad.message, "This KRVX_319.07 image's checksum doesn't match (bad dump or unsupported revision; got " +
                               digest_.substr(0, 12) + "...).")
        << name;
  }
}

TEST_F(DiscCheckTest, EveryFailureIsAStateWithItsSentence) {
  if (digest_.empty()) return;
  const fs::path random_iso = folder_ / "random.iso";
  {
    std::mt19937 bytes(7);
    std::ofstream out(random_iso, std::ios::binary);
    for (int i = 0; i < 300000; ++i) out.put(static_cast<char>(bytes()));
  }
  const fs::path link = folder_ / "link.iso";
  const std::string test_iso = Image("test.iso");
  if (test_iso.empty()) return;
  fs::create_symlink(test_iso, link);
  struct Case {
    std::string path;
    std::string name, digest;
    DiscState state;
    std::string message;
    std::string region = "";
  } cases[] = {
      // clang-format off
      {"", "KRVX_319.07", digest_, DiscState::NotSet, kChooseDiscMessage},
      {folder_.string(), "KRVX_319.07", digest_, DiscState::NotFound, "There's no file at that path."},
      {(folder_ / "nothing.iso").string(), "KRVX_319.07", digest_, DiscState::NotFound,
       "There's no file at that path."},
      {random_iso.string(), "KRVX_319.07", digest_, DiscState::Unreadable,
       "This file isn't a disc image the launcher can read."},
      {Image("truncated.chd"), "KRVX_319.07", digest_, DiscState::Unreadable,
       "This file isn't a disc image the launcher can read."},
      {Image("nocnf.iso"), "KRVX_319.07", digest_, DiscState::WrongDisc,
       "This isn't a PlayStation 2 game disc (no SYSTEM.CNF BOOT2 line)."},
      {Image("other.iso"), "KRVX_319.07", digest_, DiscState::WrongDisc,
       "This is another game's disc (OTHER_000.00). The port needs KRVX_319.07."},
      {Image("missing.iso"), "KRVX_319.07", digest_, DiscState::WrongDisc,
       "This disc names KRVX_319.07 in SYSTEM.CNF, but the file is missing."},
      {Image("changed.iso"), "KRVX_319.07", digest_, DiscState::BadDump,
       "This KRVX_319.07 image's checksum doesn't match (bad dump or unsupported revision; got " +
           changed_digest_.substr(0, 12) + "...)."},
      // A link is examined as the image; case never matters in the name or the digest.
      {link.string(), "krvx_319.07", digest_, DiscState::Verified,
       "Verified: KRVX_319.07."},
      {test_iso, "KRVX_319.07", [&] {
         std::string upper = digest_;
         for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return upper;
       }(),
       DiscState::Verified, "Verified: KRVX_319.07."},
      // Without expectations any readable game disc passes; the boot name gives the region.
      {Image("sles.iso"), "", "", DiscState::Verified, "Verified: SLES_123.45 (PAL).", "PAL"},
      {Image("short.iso"), "", "", DiscState::Verified, "Verified: ABC.", ""},
      {Image("other.iso"), "", "", DiscState::Verified, "Verified: OTHER_000.00.", ""},
      // clang-format on
  };
  for (const Case& c : cases) {
    const DiscInfo info = InspectDisc(c.path, c.name, c.digest);
    EXPECT_EQ(info.state, c.state) << c.path << ": " << info.message;
    EXPECT_EQ(info.message, c.message) << c.path;
    EXPECT_EQ(info.region, c.region) << c.path;
    EXPECT_EQ(info.path, c.path);
    if (c.state == DiscState::Verified && !c.digest.empty()) {
      EXPECT_EQ(info.boot_sha256, digest_) << c.path;
    }
    if (c.digest.empty()) {
      EXPECT_EQ(info.boot_sha256, "") << c.path;
    }
  }
  // Damaged images (a broken field elsewhere in their file system, a CHD wanting its parent,
  // random bytes) end in a state with its sentence, never in a crash.
  for (const char* name : {"huge_root.iso", "huge_file.iso", "record_past_sector.iso", "name_past_record.iso",
                           "extent_past_image.iso", "parent.chd", "random.bin"}) {
    const std::string path = Image(name);
    if (path.empty()) return;
    const DiscInfo info = InspectDisc(path, "KRVX_319.07", digest_);
    EXPECT_GE(static_cast<int>(info.state), static_cast<int>(DiscState::NotFound)) << name;
    EXPECT_LE(static_cast<int>(info.state), static_cast<int>(DiscState::Verified)) << name;
    EXPECT_FALSE(info.message.empty()) << name;
  }
  EXPECT_STREQ(DiscStateWord(DiscState::BadDump), "BAD DUMP");
  EXPECT_STREQ(DiscStateWord(static_cast<DiscState>(7)), "NOT SET");
}

// An image whose root directory claims 4 GiB - 1 bytes (both its records, on a sparse file large
// enough to hold the claim) is refused at once with the reason, nothing of the claim read.
TEST_F(DiscCheckTest, ARootDirectoryLargerThanAnyRealOneIsRefusedAtOnce) {
  const std::string source = Image("test.iso");
  if (source.empty() || digest_.empty()) return;
  std::string image;
  {
    std::ifstream in(source, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    image = bytes.str();
  }
  const auto put = [&image](size_t at, u32 value) {  // both-endian
    for (int i = 0; i < 4; ++i) {
      image[at + i] = static_cast<char>(value >> (8 * i));
      image[at + 7 - i] = static_cast<char>(value >> (8 * i));
    }
  };
  constexpr size_t kRootRecord = 16 * 2048 + 156;
  const auto* root = reinterpret_cast<const unsigned char*>(image.data() + kRootRecord + 2);
  const size_t extent = root[0] | root[1] << 8 | root[2] << 16 | static_cast<size_t>(root[3]) << 24;
  put(kRootRecord + 10, 0xFFFFFFFFu);
  put(extent * 2048 + 10, 0xFFFFFFFFu);  // its "." record
  const fs::path claiming = folder_ / "claiming.iso";
  std::ofstream(claiming, std::ios::binary) << image;
  fs::resize_file(claiming, 4608ull << 20);
  const DiscInfo info = InspectDisc(claiming.string(), "KRVX_319.07", digest_);
  EXPECT_EQ(info.state, DiscState::WrongDisc);
  EXPECT_EQ(info.message, "This disc's root directory is 4294967295 bytes, larger than any real one (4 MiB at most).");
}

TEST_F(DiscCheckTest, TheImageAtStart) {
  const std::string good = Image("test.iso"), bad = Image("changed.iso");
  if (good.empty() || bad.empty() || digest_.empty()) return;
  context.boot_sha256 = digest_;
  // The data folder holds a bad dump, the current folder the good image: the good one is chosen.
  fs::copy_file(bad, folder_ / "data" / "game.iso");
  WriteFile(folder_ / "data" / "notes.txt", "not an image");
  fs::create_directories(folder_ / "program" / "folder.iso");
  fs::copy_file(good, folder_ / "here" / "Game.ISO");
  EXPECT_EQ(FindDiscAtStart(context), (fs::current_path() / "Game.ISO").string());
  // The context's disc comes first, whatever it is; then the setting, a relative one under the
  // program folder.
  context.disc = "/given/image.cue";
  EXPECT_EQ(FindDiscAtStart(context), "/given/image.cue");
  context.disc.clear();
  zo2zori::SetSetting("disc", "images/../game.chd");
  EXPECT_EQ(FindDiscAtStart(context), context.program_dir + "/game.chd");
  zo2zori::SetSetting("disc", "/abs/game.iso");
  EXPECT_EQ(FindDiscAtStart(context), "/abs/game.iso");
  zo2zori::RemoveSetting("disc");
  // Nothing verifies: no image, and the first image the search examined is handed back with its
  // check (the folder and the text file are passed by).
  fs::remove(folder_ / "here" / "Game.ISO");
  EXPECT_EQ(FindDiscAtStart(context), "");
  DiscInfo refused;
  EXPECT_EQ(FindDiscAtStart(context, &refused), "");
  EXPECT_EQ(refused.path, (folder_ / "data" / "game.iso").string());
  EXPECT_EQ(refused.state, DiscState::BadDump);
  // A found image leaves it untouched.
  fs::copy_file(good, folder_ / "here" / "Game.ISO");
  DiscInfo untouched;
  EXPECT_EQ(FindDiscAtStart(context, &untouched), (fs::current_path() / "Game.ISO").string());
  EXPECT_TRUE(untouched.path.empty());
}

}  // namespace
}  // namespace kv2::launcher_test

// The menu resource file loaders (0x1e9028 of generated/guest/lifted_011/001e9028.cpp and 0x1e8de8
// of lifted_011/001e43d8.cpp) reading their packs for real: every routine of the game's table
// runs (the disc file reader, the CD/DVD library, the pack entry lookup) against the host's
// CD/DVD servers under the scheduler, on a genisoimage disc holding an archive laid out as the
// game's, with packs 3001, 3002 and 3004 in it. The heap, the picture upload, the composers, the
// saves and the path wait are recording stand-ins: each upload must get the pack entry that the
// disc's bytes give, and each block the whole file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using lifted::Context;

constexpr u32 kPath = 0x00400100;
constexpr u32 kFirst = 0x01000000, kSecond = 0x01100000;

// Archive files 3001, 3002 and 3004 at sector offsets 0, 2 and 4, two sectors each: a pack
// header, four entries whose offsets are 0x100 x (i + 1) + 16 x file % 4, and pattern bytes.
std::vector<u8> MakeArchive() {
  std::vector<u8> a((16 + 6) * 2048, 0);
  auto put32 = [&](size_t at, u32 v) {
    for (u32 i = 0; i < 4; ++i) a[at + i] = static_cast<u8>(v >> (8 * i));
  };
  const u32 files[3] = {3001, 3002, 3004};
  for (u32 f = 0; f < 3; ++f) {
    put32(8 * files[f], 2 * f);
    put32(8 * files[f] + 4, 2);
    const size_t base = (16 + 2 * f) * 2048;
    for (u32 i = 0; i < 4096; ++i) a[base + i] = static_cast<u8>(i * (f + 5) + (i >> 7) + files[f]);
    put32(base, 4);
    for (u32 e = 0; e < 4; ++e) put32(base + 20 + 16 * e, 0x100 * (e + 1) + 16 * (files[f] % 4));
  }
  return a;
}

class PackDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tool = RequireTool("genisoimage", "genisoimage");
    if (tool.empty()) return;
    folder_ = FreshTestFolder("menu_pack_disc");
    std::filesystem::create_directories(folder_ / "tree" / "DATA");
    archive_ = MakeArchive();
    {
      std::ofstream out(folder_ / "tree" / "DATA" / "ARCHIVE.BIN", std::ios::binary);
      out.write(reinterpret_cast<const char*>(archive_.data()), static_cast<std::streamsize>(archive_.size()));
    }
    iso_ = (folder_ / "packs.iso").string();
    const std::string command = tool + " -quiet -l -V PACKS -o " + iso_ + " " + (folder_ / "tree").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
    InstallDevices();
    UseEveryRow();
    for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
    PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    PutString(kPath, "\\DATA\\ARCHIVE.BIN;1");
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  // The file at sector offset s, two sectors.
  std::vector<u8> File(u32 s) const {
    const auto first = archive_.begin() + (16 + s) * 2048;
    return std::vector<u8>(first, first + 2 * 2048);
  }
  void StandIn(Guest& guest) {
    StandIns& s = guest.Stands();
    s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kFirst), StandIns::Returns(kSecond)}));
    s.Add(game::kUpload, StandIns::Returns(1));
    s.Capture(game::kUpload, {StandIns::AtRegister(lifted::kA0, 16)});
    for (u32 a :
         {game::kFree, game::kSaveHudPage, game::kSync, game::kSlotLabels, game::kShortLabels, game::kCellStrip})
      s.Add(a);
  }
  // The uploads' entries: block + the entry's offset word, and their first 16 bytes.
  void ExpectUploads(const Guest& guest, size_t from, u32 block, u32 file_sector) const {
    const std::vector<u8> file = File(file_sector);
    const auto& uploads = guest.Calls(game::kUpload);
    ASSERT_GE(uploads.size(), from + 4);
    for (u32 i = 0; i < 4; ++i) {
      const u32 offset = file[20 + 16 * i] | file[21 + 16 * i] << 8;
      EXPECT_EQ(uploads[from + i].Arg(0), block + offset) << i;
      EXPECT_EQ(uploads[from + i].windows[0], std::vector<u8>(file.begin() + offset, file.begin() + offset + 16)) << i;
    }
  }
  std::filesystem::path folder_;
  std::string iso_;
  std::vector<u8> archive_;
};

TEST_F(PackDisc, OnePlayerReadsPack3001AndUploadsItsFourPictures) {
  if (iso_.empty()) return;
  Poison(kFirst, 2 * 2048 + 16);
  Guest guest(kTestEntry + 0x100);
  StandIn(guest);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kStartUp, {});
    GuestCall(c, game::kFind, {kPath});
    GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
    GuestCall(c, game::kOnePlayer, {1, 0});
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(GetBytes(kFirst, 2 * 2048), File(0));
  EXPECT_EQ(GetBytes(kFirst + 2 * 2048, 16), std::vector<u8>(16, 0xCD));
  ExpectUploads(guest, 0, kFirst, 0);
  ASSERT_EQ(guest.Calls(game::kSaveHudPage).size(), 1u);
  EXPECT_EQ(guest.Calls(game::kSaveHudPage)[0].Arg(0), 1u);
  ASSERT_EQ(guest.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(guest.Calls(game::kFree)[0].Arg(0), kFirst);
}

TEST_F(PackDisc, ModeTwoReadsPacks3004And3001) {
  if (iso_.empty()) return;
  Poison(kFirst, 2 * 2048 + 16);
  Poison(kSecond, 2 * 2048 + 16);
  Guest guest(kTestEntry + 0x100);
  StandIn(guest);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kStartUp, {});
    GuestCall(c, game::kFind, {kPath});
    GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
    GuestCall(c, game::kReload, {2});
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(GetBytes(kFirst, 2 * 2048), File(4));
  EXPECT_EQ(GetBytes(kSecond, 2 * 2048), File(0));
  ExpectUploads(guest, 0, kFirst, 4);
  ExpectUploads(guest, 4, kSecond, 0);
  EXPECT_EQ(guest.Calls(game::kSlotLabels).size(), 2u);
  EXPECT_EQ(guest.Calls(game::kShortLabels).size(), 2u);
  EXPECT_TRUE(guest.Calls(game::kCellStrip).empty());
  EXPECT_TRUE(guest.Calls(game::kSaveHudPage).empty());
}

}  // namespace

// The submenu module's reads of the entry table end to end under the scheduler: the game's disc
// archive routines and the CD/DVD library run for real against the host's CD/DVD servers, on a
// genisoimage disc that holds an archive whose file 2100 is a fixture entry table. The start-up
// entry's foreground read fills the current-entry record; the state driver runs the list state's
// background read (polled frame by frame) and its list build from the table that arrived. The
// word copy, fill and element initialiser, and the list state's other handlers, are stand-ins.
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
#include "tests/lifted/lifted_009/archive_disc.h"
#include "tests/lifted/lifted_016/00244368_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using namespace submenu_module;
using lifted::Context;

constexpr u32 kPath = 0x00400100;

// The archive: file 2100 (2 sectors at offset 0) holds the 2560-byte entry table; entry i is
// offered at progress value i % 5 for one value.
std::vector<u8> MakeArchive() {
  std::vector<u8> bytes((16 + 2) * 2048, 0);
  for (u32 i = 0; i < 4; ++i) bytes[8 * 2100 + 4 + i] = static_cast<u8>(2 >> (8 * i));
  for (u32 i = 0; i < 2 * 2048; ++i) bytes[16 * 2048 + i] = static_cast<u8>(i * 11 + (i >> 7));
  for (u32 e = 0; e < 40; ++e) {
    bytes[16 * 2048 + 64 * e + 32] = static_cast<u8>(e % 5);
    bytes[16 * 2048 + 64 * e + 33] = 1;
  }
  return bytes;
}

class EntryTableDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("submenu_disc");
    archive_ = MakeArchive();
    iso_ = archive_disc::OpenArchiveDisc(folder_, archive_, "ARCHIVE", kPath);
    if (iso_.empty()) return;
    PutWords(game::kPending, {0, 0, 0, 0});
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  std::vector<u8> Table() const {
    return std::vector<u8>(archive_.begin() + 16 * 2048, archive_.begin() + 16 * 2048 + 2560);
  }
  // The archive's start-up, its file record and table of contents.
  static void OpenArchive(Context& c) {
    GuestCall(c, game::kStartUp, {});
    GuestCall(c, game::kFind, {kPath});
    GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
  }
  std::filesystem::path folder_;
  std::string iso_;
  std::vector<u8> archive_;
};

TEST_F(EntryTableDisc, TheStartUpEntryReadsTheTableAndCopiesTheChosenEntry) {
  if (iso_.empty()) return;
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  AddCopyWords(s);
  Poison(kLoadBuffer, 4096);
  Poison(game::kCurrentEntry, 64);
  i32 result = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    OpenArchive(c);
    result = GuestCall(c, game::kStartUp244F38, {0, kLoadBuffer});
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(result, -1);
  const std::vector<u8> table = Table();
  EXPECT_EQ(GetBytes(kLoadBuffer, 2560), table);
  EXPECT_EQ(GetBytes(game::kCurrentEntry, 64), std::vector<u8>(table.begin(), table.begin() + 64));
  EXPECT_EQ(Get32(game::kSelection1), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(game::kEntryWord), 0u);
}

TEST_F(EntryTableDisc, TheDriverWaitsForTheBackgroundReadThenBuildsTheList) {
  if (iso_.empty()) return;
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  AddCopyWords(s);
  AddZeroWords(s);
  s.Add(game::kElementInit);
  for (u32 n : {2u, 3u, 4u, 5u})
    s.Add(submenu_module::Handler(1, n), n == 3 ? StandIns::Returns(1) : StandIns::Behaviour{});
  PutWords(game::kStateTable4270D0 + 24,
           {game::kReloadStart, game::kListBuild, submenu_module::Handler(1, 2), submenu_module::Handler(1, 3),
            submenu_module::Handler(1, 4), submenu_module::Handler(1, 5)});
  Put32(game::kStepCountTable + 4, 1);
  Put32(game::kBufferBaseWord, kBufferBase);
  Put32(game::kLoadBufferWord, kLoadBuffer);
  Put32(game::kSetUpFlag, 0);
  Put32(game::kSelection1, 0xFFFFFFFF);
  Put16(game::kListAll, 0);
  Put16(game::kProgress3B8C88, 2);
  for (u32 i = 0; i < 40; ++i) Put8(game::kFlagBytes + i, 0);
  Poison(kLoadBuffer, 4096);
  u32 frames = 0, waited = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    OpenArchive(c);
    while (frames < 100000) {
      GuestCall(c, game::kHubSubScreenDriver, {});
      ++frames;
      if (Get8(kWork + 2) != 0) break;
      if (Get8(kWork + 7) != 0) ++waited;
      c.budget = 0;
      lifted::LoopHead(c, kTestEntry);
    }
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  ASSERT_EQ(Get8(kWork + 2), 1u) << "the set-up completed";
  EXPECT_GT(waited, 0u) << "the driver waited for the read";
  EXPECT_EQ(GetBytes(kBufferBase, 2560), Table()) << "the table copied from the load buffer";
  EXPECT_EQ(Get32(game::kOfferedCountWord), 8u);
  for (u32 q = 1; q <= 8; ++q) EXPECT_EQ(Get16(kWork + 0x1930 + 4 * q), 1u | ((5 * (q - 1) + 2) << 8)) << q;
  EXPECT_EQ(Get8(kWork + 0x1930 + 36), 0u);
  EXPECT_EQ(s.Calls(game::kElementInit).size(), 40u);
  EXPECT_EQ(Get8(kWork + 18), 0u);
  EXPECT_EQ(Get32(kWork + 8), 1u) << "the update ran in the completing call";
}

}  // namespace

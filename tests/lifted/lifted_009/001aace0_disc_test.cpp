// The disc archive's file loading (generated/guest/lifted_009/001aace0.cpp) end to end under the
// scheduler: every routine of the game's table runs for real (the CD/DVD library included)
// against the host's CD/DVD servers, on a genisoimage disc that holds an archive laid out as the
// game's is (a table of 4096 {sector offset, sector count} entries in its first 16 sectors, the
// files after it). The bytes read are compared with the archive file the test wrote.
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

constexpr u32 kPath = 0x00400100, kOut1 = 0x00600000, kOut2 = 0x00610000, kOut3 = 0x00620000;

// The archive: files 0 (1 sector at offset 0), 5 (3 sectors at offset 1) and 9 (2 sectors at
// offset 4), each sector filled with a pattern of its own.
struct Archive {
  std::vector<u8> bytes;
  std::vector<u8> File(u32 offset, u32 length) const {
    const auto first = bytes.begin() + (16 + offset) * 2048;
    return std::vector<u8>(first, first + length * 2048);
  }
};

Archive MakeArchive() {
  Archive a;
  a.bytes.assign((16 + 6) * 2048, 0);
  auto entry = [&](u32 n, u32 offset, u32 length) {
    for (u32 i = 0; i < 4; ++i) {
      a.bytes[8 * n + i] = static_cast<u8>(offset >> (8 * i));
      a.bytes[8 * n + 4 + i] = static_cast<u8>(length >> (8 * i));
    }
  };
  entry(0, 0, 1);
  entry(5, 1, 3);
  entry(9, 4, 2);
  for (u32 s = 0; s < 6; ++s) {
    for (u32 i = 0; i < 2048; ++i) a.bytes[(16 + s) * 2048 + i] = static_cast<u8>(i * (s + 3) + s * 17 + (i >> 8));
  }
  return a;
}

void FreshLibrary() {
  for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
  PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
}

class ArchiveDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tool = RequireTool("genisoimage", "genisoimage");
    if (tool.empty()) return;
    folder_ = FreshTestFolder("archive_disc");
    std::filesystem::create_directories(folder_ / "tree" / "DATA");
    archive_ = MakeArchive();
    {
      std::ofstream out(folder_ / "tree" / "DATA" / "ARCHIVE.BIN", std::ios::binary);
      out.write(reinterpret_cast<const char*>(archive_.bytes.data()),
                static_cast<std::streamsize>(archive_.bytes.size()));
    }
    iso_ = (folder_ / "archive.iso").string();
    const std::string command = tool + " -quiet -l -V ARCHIVE -o " + iso_ + " " + (folder_ / "tree").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
    InstallDevices();
    UseEveryRow();
    FreshLibrary();
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  std::filesystem::path folder_;
  std::string iso_;
  Archive archive_;
};

// One frame of a loop that polls: the other guest threads and the IOP side run.
void NextTurn(Context& c) {
  c.budget = 0;
  lifted::LoopHead(c, kTestEntry);
}

TEST_F(ArchiveDisc, StartUpTableOfContentsAndForegroundAndBackgroundReads) {
  if (iso_.empty()) return;
  PutString(kPath, "\\DATA\\ARCHIVE.BIN;1");
  for (const u32 out : {kOut1, kOut2, kOut3}) Poison(out, 4 * 2048 + 16);
  Poison(game::kToc, 32768);
  PutWords(game::kPending, {0, 0, 0, 0});
  std::vector<i32> results;
  std::vector<u32> toc_words;
  u32 pending_after_start = 0, done_while_running = 0xFFFFFFFF;
  int polls = 0;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    results.push_back(GuestCall(c, game::kStartUp, {}));
    results.push_back(GuestCall(c, game::kFind, {kPath}));
    results.push_back(GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc}));
    toc_words = GetWords(game::kToc, 20);
    // A foreground read: it waits for its data.
    results.push_back(GuestCall(c, game::kReadFile, {5, kOut1, 0, 1}));
    // A background read with an exclusive value: a second request is refused until the poll
    // has seen the first end.
    results.push_back(GuestCall(c, game::kReadFile, {9, kOut2, 1, 0}));
    pending_after_start = Get32(game::kPending);
    results.push_back(GuestCall(c, game::kReadFile, {0, kOut3, 0, 0}));
    done_while_running = Get32(game::kReadDone);
    while (Get32(game::kReadDone) != 10 && polls < 100000) {
      results.push_back(GuestCall(c, game::kPoll, {}));
      ++polls;
      NextTurn(c);
    }
    results.resize(6);
    // A background read awaited through the pending wait, then the seek and the drive query.
    results.push_back(GuestCall(c, game::kReadFile, {0, kOut3, 0, 0}));
    GuestCall(c, game::kReadWait, {});
    results.push_back(GuestCall(c, game::kSeekFile, {5}));
    results.push_back(GuestCall(c, game::kCommandSync, {0}));
    results.push_back(GuestCall(c, game::kDriveBusy, {}));
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(results, (std::vector<i32>{0, 1, 0, 0, 0, 1, 0, 1, 0, 0}));
  // The table of contents as the archive holds it.
  EXPECT_EQ(toc_words, (std::vector<u32>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 4, 2}));
  EXPECT_EQ(GetBytes(kOut1, 3 * 2048), archive_.File(1, 3));
  EXPECT_EQ(GetBytes(kOut1 + 3 * 2048, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kOut2, 2 * 2048), archive_.File(4, 2));
  EXPECT_EQ(GetBytes(kOut2 + 2 * 2048, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kOut3, 2048), archive_.File(0, 1));
  EXPECT_EQ(GetBytes(kOut3 + 2048, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(pending_after_start, 10u);
  EXPECT_EQ(done_while_running, 0u);
  EXPECT_GT(polls, 0);
  EXPECT_LT(polls, 100000);
  // After the awaited read: file 0 done, nothing pending or exclusive.
  EXPECT_EQ(Get32(game::kReadDone), 1u);
  EXPECT_EQ(Get32(game::kPending), 0u);
  EXPECT_EQ(Get32(game::kExclusive), 0u);
}

}  // namespace

// The ranking list loader of generated/guest/lifted_017/00252c60.cpp reads its file for real:
// every routine of the game's table runs (the disc file reader and the CD/DVD library against the
// host's CD/DVD servers under the scheduler, StringLength) on a genisoimage disc holding an
// archive laid out as the game's with the ranking file 2199.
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
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using lifted::Context;

constexpr u32 kPath = 0x00400100;
constexpr u32 kBuffer = 0x00600000;

void Put32At(std::vector<u8>& b, size_t at, u32 v) {
  for (u32 i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}

TEST(RankingDisc, TheLoaderReadsFile2199AndTakesItsStartingRanks) {
  // The ranking file: 80 records of 64 bytes, record i named unless i is 5 or 9, starting rank
  // (i * 7) % 80 + 1; then a picture record (not read by the loader).
  std::vector<u8> file(3 * 2048, 0x5C);
  for (u32 i = 0; i < 80; ++i) {
    u8* r = file.data() + 64 * i;
    for (u32 b = 0; b < 48; ++b) r[b] = 0;
    if (i != 5 && i != 9) r[0] = static_cast<u8>('A' + i % 26), r[1] = 'x';
    r[48] = static_cast<u8>((i * 7) % 80 + 1);
  }
  std::vector<u8> archive(19 * 2048, 0);
  Put32At(archive, 8 * 2199, 0);
  Put32At(archive, 8 * 2199 + 4, 3);
  std::copy(file.begin(), file.end(), archive.begin() + 16 * 2048);
  const std::filesystem::path folder = FreshTestFolder("ranking_disc");
  if (archive_disc::OpenArchiveDisc(folder, archive, "RANKING", kPath).empty()) {
    RemoveTestFolder(folder);
    return;
  }
  Put32(game::kLoadBufferWord, kBuffer);
  Put16(game::kPlayerRank, 0x4444);
  Guest guest(kTestEntry + 0x100);
  EXPECT_EQ(guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kStartUp, {});
    GuestCall(c, game::kFind, {kPath});
    GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
    GuestCall(c, game::kRanking, {1});
  }), "GuestExit 0");
  EXPECT_EQ(GetBytes(kBuffer, 5120), std::vector<u8>(file.begin(), file.begin() + 5120));
  EXPECT_EQ(Get32(game::kEntriesWord), kBuffer);
  for (u32 i = 0; i < 80; ++i) {
    EXPECT_EQ(Get8(game::kRankTable + i), i == 5 || i == 9 ? 0u : (i * 7) % 80 + 1) << i;
  }
  EXPECT_EQ(Get16(game::kPlayerRank), 1u);
  RemoveTestFolder(folder);
}

}  // namespace

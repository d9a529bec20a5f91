// The companion body loader (generated/guest/lifted_009/001af458.cpp) under the scheduler,
// reading its six body files through the game's own disc loaders, archive read and CD/DVD
// library from the host's CD/DVD servers, on a genisoimage disc whose archive (a table of 4096
// {sector offset, sector count} entries in its first 16 sectors, the files after it) holds pack
// files by the pack model's rule. The loading frames stand in (each polls the archive read
// until nothing is pending, letting the IOP side run between polls, as the frames do), and so
// does the mesh linking, which has its own tests; every other routine runs for real. The
// 128-byte placement, the object, the mesh and part tables and the data run are checked against
// the independent model 001af458_pack_model.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_009/archive_disc.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace save_layer;
namespace fs = std::filesystem;

constexpr u32 kPath = 0x00400100;

// The six body files of a record whose only part number is 7 at +0x08, in load order, with their
// entry counts and sizes (an empty first file, a data block that is not whole words, one file
// over two sectors).
struct BodyFile {
  u32 number, n, size;
};
const BodyFile kBody[] = {{900, 0, 16},        {917, 4, 16 + 384 + 64},  {918, 1, 16 + 96 + 8},
                          {930, 2, 16 + 192 + 130}, {950, 3, 16 + 288 + 2100}, {980, 1, 16 + 96}};

std::vector<u8> MakeArchive() {
  std::vector<u8> a(16 * 2048, 0);
  u32 sector = 0;
  for (u32 f = 0; f < 6; ++f) {
    const u32 sectors = (kBody[f].size + 2047) / 2048;
    for (u32 i = 0; i < 4; ++i) {
      a[8 * kBody[f].number + i] = static_cast<u8>(sector >> (8 * i));
      a[8 * kBody[f].number + 4 + i] = static_cast<u8>(sectors >> (8 * i));
    }
    std::vector<u8> bytes = PackFileBytes(f, kBody[f].n, kBody[f].size);
    bytes.resize(sectors * 2048, 0);
    a.insert(a.end(), bytes.begin(), bytes.end());
    sector += sectors;
  }
  return a;
}

void FreshLibrary() {
  for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
  PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
}

std::string Hex(u32 v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

std::string HexBytes(u32 address, u32 count) {
  std::ostringstream o;
  for (const u8 b : GetBytes(address, count)) o << std::hex << (b >> 4) << (b & 15);
  return o.str();
}

u32 Aligned(u32 v) { return (v + 127) & ~127u; }

class CompanionDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tool = RequireTool("genisoimage", "genisoimage");
    if (tool.empty()) return;
    folder_ = FreshTestFolder("companion_disc");
    fs::create_directories(folder_ / "tree" / "DATA");
    const std::vector<u8> archive = MakeArchive();
    {
      std::ofstream out(folder_ / "tree" / "DATA" / "ARCHIVE.BIN", std::ios::binary);
      out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    }
    iso_ = (folder_ / "companion.iso").string();
    const std::string command = tool + " -quiet -l -V ARCHIVE -o " + iso_ + " " + (folder_ / "tree").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(zo2zori::GuestDisc().Open(iso_));
    zo2zori::InstallIopServers();
    zo2zori::InstallDevices();
    sdk::UseEveryRow();
    FreshLibrary();
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  fs::path folder_;
  std::string iso_;
};

TEST_F(CompanionDisc, TheBodyFilesAreReadFromTheDiscAndParsedAsTheModelHasThem) {
  if (iso_.empty()) return;
  constexpr u32 kBuffers[2] = {0x01400000, 0x01480000};
  Guest guest(kTestEntry + 0x100);
  int frames = 0, polls = 0;
  zo2zori::testing::archive_disc::PollingLoadingFrames(guest, frames, polls);
  guest.Stands().Add(game::kLinkBody);
  PutString(kPath, "\\DATA\\ARCHIVE.BIN;1");
  Poison(game::kToc, 32768);
  PutWords(game::kPending, {0, 0, 0, 0});
  Poison(game::kDataCursor, 8, 0xCD);
  std::vector<i32> setup;
  std::vector<u32> answers, last_reads;
  std::vector<std::vector<u8>> bodies;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    setup.push_back(sdk::GuestCall(c, game::kStartUp, {}));
    setup.push_back(sdk::GuestCall(c, game::kFind, {kPath}));
    setup.push_back(sdk::GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc}));
    for (u32 player = 0; player < 2; ++player) {
      const u32 record = 0x002B93F0 + 4736 * player;
      Poison(record, 0x40, 0);
      Put16(record + 0x08, 7);
      Poison(0x002CF600 + 384 * player, 384);
      for (const u32 base : {0x002D2900u, 0x002D2C00u, 0x002D2F00u, 0x002D3200u, 0x002D3500u, 0x002D3800u}) {
        Poison(base + 384 * player, 384);
      }
      Poison(0x002CF900 + 1024 * player, 1024, 0);
      Poison(0x002D0100 + 5120 * player, 5120, 0);
      Poison(kBuffers[player], 0x4000, 0xCD);
      Put32(game::kCompanionCount, 0x55);
      answers.push_back(static_cast<u32>(sdk::GuestCall(c, game::kCompanions, {kBuffers[player], player, record})));
      last_reads.push_back(Get32(game::kDest));
      bodies.push_back(GetBytes(0x002CF600 + 384 * player, 384));
      EXPECT_EQ(Get32(game::kCompanionCount), 0u);
      // The six companion sub-objects cleared (96 words each), none loaded: their part numbers are 0.
      for (const u32 base : {0x002D2900u, 0x002D2C00u, 0x002D2F00u, 0x002D3200u, 0x002D3500u, 0x002D3800u}) {
        EXPECT_EQ(GetBytes(base + 384 * player, 384), std::vector<u8>(384, 0)) << std::hex << base;
      }
    }
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(setup, (std::vector<i32>{0, 1, 0}));
  EXPECT_EQ(frames, 12) << "one loading pass per file";
  EXPECT_GT(polls, 0);
  EXPECT_LT(polls, 100000);
  ASSERT_EQ(guest.Calls(game::kLinkBody).size(), 2u);
  for (u32 player = 0; player < 2; ++player) {
    SCOPED_TRACE(player);
    const u32 body = 0x002CF600 + 384 * player;
    const RecordedCall& link = guest.Calls(game::kLinkBody)[player];
    EXPECT_EQ(std::vector<u64>({link.Arg(0), link.Arg(1), link.Arg(2)}),
              std::vector<u64>({player, body, 0x002C2B00 + 384 * player}));
    // The model's run over the same files, each at the 128-byte boundary after the last one's
    // end; the loader's answer is the boundary after the last.
    std::string input = "flags 0\\n";
    u32 at = kBuffers[player];
    std::vector<u32> places;
    PackModelOutput model;
    for (u32 f = 0; f < 6; ++f) {
      places.push_back(at);
      input += (f == 0 ? "first " + Hex(player) + " " + Hex(0x002CF900) + " " + Hex(0x002D0100) + " "
                       : "append " + Hex(player) + " ") +
               Hex(at) + " " + Hex(kBody[f].n) + " " + Hex(kBody[f].size) + "\\n";
      model = RunPackModel(input);
      ASSERT_EQ(model.results.size(), f + 1);
      at = Aligned(model.results.back());
    }
    EXPECT_EQ(answers[player], at);
    EXPECT_EQ(last_reads[player], places.back()) << "the last file read at its place";
    const auto word = [&](u32 offset, u32 width) {
      u32 v = 0;
      for (u32 i = 0; i < width; ++i) v |= static_cast<u32>(bodies[player][offset + i]) << (8 * i);
      return v;
    };
    std::vector<std::string> fields = {Hex(word(4, 2)),    Hex(word(6, 2)),    Hex(word(0xA8, 2)),
                                       Hex(word(8, 4)),    Hex(word(0xAC, 4)), Hex(word(0xB0, 4))};
    EXPECT_EQ(fields, model.lines.at("object"));
    const u32 cursor = Get32(game::kDataCursor + 4 * player);
    EXPECT_EQ(Hex(cursor), model.Only("cursor"));
    EXPECT_EQ(HexBytes(word(0xB0, 4), 16 * word(6, 2)), model.Only("meshes"));
    EXPECT_EQ(HexBytes(word(8, 4), 80 * word(4, 2)), model.Only("parts"));
    EXPECT_EQ(HexBytes(word(0xAC, 4), cursor - word(0xAC, 4)), model.Only("run"));
  }
}

}  // namespace

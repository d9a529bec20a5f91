// The hub submenu's picture transfers and disc loads of generated/guest/lifted_017/002580b0.cpp
// run for real: every routine of the game's table runs.
//  - The restore and save of the menu picture area and its CLUT and the upload of the progress
//    data's picture go through the GS transfer routines, the GS library, DMA channel 2 and the
//    software GS; the pictures are checked in GS memory pixel by pixel (and, for the save, in the
//    work area byte for byte, with the bytes around them left alone).
//  - The two background reads and the menu-start load of the entry records go through the disc
//    file reader and the CD/DVD library against the host's CD/DVD servers under the scheduler,
//    on a genisoimage disc holding an archive laid out as the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_009/archive_disc.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/folders.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kWork = 0x01000000, kDiscBuffer = 0x00600000;
constexpr u32 kD2Chcr = 0x1000A000;

// Pattern bytes of their own for each seed.
std::vector<u8> Pattern(u32 bytes, u32 seed) {
  std::vector<u8> out(bytes);
  for (u32 i = 0; i < bytes; ++i) out[i] = static_cast<u8>(i * 7 + seed * 31 + (i >> 8) + (i >> 13) * 3);
  return out;
}

u32 WordAt(const std::vector<u8>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

class HubPicturesOnGs : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
    gslib::PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);
  }
};

// The menu picture area: 256 x 256 8-bit pixels at block 0x2550 (buffer width 4) from work
// +0x28E80, its CLUT 16 x 16 32-bit words at block 0x3D90 from work +0x3CE80.
TEST_F(HubPicturesOnGs, RestorePutsTheAreaIntoGsMemoryAndSaveBringsItBack) {
  const std::vector<u8> pixels = Pattern(65536, 1), clut = Pattern(1024, 2);
  Put32(game::kHubPreviewWork, kWork);
  Poison(kWork, 0x3CE80 + 1024 + 64);
  PutBytes(kWork + 0x28E80, pixels);
  PutBytes(kWork + 0x3CE80, clut);
  Call(game::kPreviewUpload, {}, Returns::kWord);
  EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u) << "the channel idle when the restore returns";
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) ASSERT_EQ(gs.memory.Read(0x2550, 4, x, y, 19), pixels[256 * y + x]) << x << "," << y;
  }
  for (u32 e = 0; e < 256; ++e) ASSERT_EQ(gs.memory.Read(0x3D90, 1, e % 16, e / 16, 0), WordAt(clut, 4 * e)) << e;

  // The save reads both back over a poisoned work area.
  Poison(kWork, 0x3CE80 + 1024 + 64);
  Call(game::kReadPicture, {}, Returns::kWord);
  EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u);
  EXPECT_EQ(GetBytes(kWork + 0x28E80, 65536), pixels);
  EXPECT_EQ(GetBytes(kWork + 0x3CE80, 1024), clut);
  EXPECT_EQ(GetBytes(kWork + 0x28E80 - 64, 64), std::vector<u8>(64, 0xCD)) << "before the picture";
  EXPECT_EQ(GetBytes(kWork + 0x38E80, 64), std::vector<u8>(64, 0xCD)) << "behind the picture";
  EXPECT_EQ(GetBytes(kWork + 0x3CE80 - 64, 64), std::vector<u8>(64, 0xCD)) << "before the CLUT";
  EXPECT_EQ(GetBytes(kWork + 0x3CE80 + 1024, 64), std::vector<u8>(64, 0xCD)) << "behind the CLUT";
}

// The progress data's picture record: a 64 x 32 4-bit picture with a CLUT of 16 words; the upload
// puts it at block 0x25D0 and its CLUT at block 0x3DB8, whatever the record's TEX0 names.
TEST_F(HubPicturesOnGs, TheProgressPictureLandsAtItsFixedBlocks) {
  const std::vector<u8> data = Pattern(1024 + 64, 3);
  const u64 tex0 = 0x100 | u64{1} << 14 | u64{0x14} << 20 | u64{6} << 26 | u64{5} << 30 | u64{1} << 34 |
                   u64{0x3000} << 37;
  Poison(game::kMenuDataBlock0, 32);
  PutRecord(game::kMenuDataBlock0, {U32(0, 32 + 1024 + 64), U32(4, 1024), U64(16, tex0), U32(24, 0x06)});
  PutBytes(game::kMenuDataBlock0 + 32, data);
  Call(game::kSavedPictureUpload, {}, Returns::kWord);
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 64; ++x) {
      const u32 byte = data[(64 * y + x) / 2];
      ASSERT_EQ(gs.memory.Read(0x25D0, 1, x, y, 0x14), x % 2 ? byte >> 4 : byte & 0xF) << x << "," << y;
    }
  }
  for (u32 e = 0; e < 16; ++e) ASSERT_EQ(gs.memory.Read(0x3DB8, 1, e % 8, e / 8, 0), WordAt(data, 1024 + 4 * e)) << e;
  EXPECT_EQ(gs.memory.Read(0x0100, 1, 0, 0, 0x14), 0u) << "nothing at the record's own block";
  EXPECT_EQ(gs.memory.Read(0x3000, 1, 0, 0, 0), 0u) << "nothing at the record's own CLUT block";
}

// ---- disc loads ----

constexpr u32 kPath = 0x00400100;

void Put32At(std::vector<u8>& b, size_t at, u32 v) {
  for (u32 i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}

// One file of the archive: its number, first sector (behind the table) and sector count.
struct File {
  u32 number, sector, sectors;
};
// File 1999 (the entry records, 22 sectors: longer than the copy) and three picture files.
constexpr File kFiles[] = {{1999, 0, 22}, {2457, 22, 1}, {2469, 23, 2}, {2473, 25, 1}};

std::vector<u8> FileBytes(const File& f) { return Pattern(f.sectors * 2048, f.number); }

class HubDiscLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<u8> archive((16 + 26) * 2048, 0);
    for (const File& f : kFiles) {
      Put32At(archive, 8 * f.number, f.sector);
      Put32At(archive, 8 * f.number + 4, f.sectors);
      const std::vector<u8> bytes = FileBytes(f);
      std::copy(bytes.begin(), bytes.end(), archive.begin() + (16 + f.sector) * 2048);
    }
    folder_ = FreshTestFolder("hub_disc_loads");
    iso_ = archive_disc::OpenArchiveDisc(folder_, archive, "HUBLOADS", kPath);
    Put32(game::kLoadBufferWord, kDiscBuffer);
  }
  void TearDown() override { RemoveTestFolder(folder_); }
  // Opens the archive, then runs `body` as the guest.
  std::string Run(const std::function<void(Context&)>& body) {
    Guest guest(kTestEntry + 0x100);
    return guest.RunEntry([&](Context& c) {
      sdk::GuestCall(c, game::kStartUp, {});
      sdk::GuestCall(c, game::kFind, {kPath});
      sdk::GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
      body(c);
    });
  }
  std::filesystem::path folder_;
  std::string iso_;
};

TEST_F(HubDiscLoads, BackgroundReadsBringTheirFileIntoTheDiscBuffer) {
  if (iso_.empty()) return;
  struct Case {
    u32 routine;
    i32 n;
    u32 file;
  };
  const Case cases[] = {{game::kReadBrowserPicture, 7, 2457}, {game::kRead2470, -1, 2469}, {game::kRead2470, 3, 2473}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.file);
    const File* f = nullptr;
    for (const File& k : kFiles) {
      if (k.number == t.file) f = &k;
    }
    ASSERT_NE(f, nullptr);
    Poison(kDiscBuffer, f->sectors * 2048 + 64);
    i32 result = -2;
    EXPECT_EQ(Run([&](Context& c) {
      result = sdk::GuestCall(c, t.routine, {static_cast<u64>(static_cast<i64>(t.n))});
      sdk::GuestCall(c, game::kReadWait, {});
    }), "GuestExit 0");
    EXPECT_EQ(result, 0) << "the request taken";
    EXPECT_EQ(GetBytes(kDiscBuffer, f->sectors * 2048), FileBytes(*f));
    EXPECT_EQ(GetBytes(kDiscBuffer + f->sectors * 2048, 64), std::vector<u8>(64, 0xCD));
  }
}

TEST_F(HubDiscLoads, MenuStartLoadCopiesTheEntryRecordsBehindTheFreeAddress) {
  if (iso_.empty()) return;
  struct Case {
    u32 free, copy;
  };
  const std::vector<u8> file = FileBytes(kFiles[0]);
  for (const Case& t : {Case{0x00700001, 0x00700010}, Case{0x00710000, 0x00710000}}) {
    SCOPED_TRACE(t.free);
    Poison(kDiscBuffer, 22 * 2048 + 64);
    Poison(t.free - 64, 42240 + 256);
    i32 result = 0;
    EXPECT_EQ(Run([&](Context& c) { result = sdk::GuestCall(c, game::kWorkTable, {t.free}); }), "GuestExit 0");
    EXPECT_EQ(static_cast<u32>(result), t.copy + 42240);
    EXPECT_EQ(Get32(game::kEntryTableWord), t.copy);
    EXPECT_EQ(GetBytes(kDiscBuffer, 22 * 2048), file) << "the whole file read, waited for";
    EXPECT_EQ(GetBytes(t.copy, 42240), std::vector<u8>(file.begin(), file.begin() + 42240));
    EXPECT_EQ(GetBytes(t.copy + 42240, 64), std::vector<u8>(64, 0xCD)) << "nothing behind the copy";
    EXPECT_EQ(GetBytes(t.free - 64, 64 + t.copy - t.free), std::vector<u8>(64 + t.copy - t.free, 0xCD))
        << "nothing before it";
  }
}

}  // namespace
}  // namespace zo2zori::testing

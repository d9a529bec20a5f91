// The picture loaders of generated/guest/lifted_012/001f9a48.cpp read their files for real: every
// routine of the game's table runs (the disc file reader and the CD/DVD library against the host's
// CD/DVD servers under the scheduler, the kind-list search, the picture upload and its transfers
// through the GS library, DMA channel 2 and the software GS) on a genisoimage disc holding an
// archive laid out as the game's: the common picture pack 3101, two part files and the empty
// slot's file 3780. The heap and the palette builder are recording stand-ins. GS memory is
// compared pixel by pixel with the pictures and CLUTs the disc holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/gs/gs.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using lifted::Context;

constexpr u32 kPath = 0x00400100;
constexpr u32 kMachine1 = 0x002B93F0 + 4736;
constexpr u32 kBlock = 0x01000000;

u64 Tex0(u64 tbp0, u64 tbw, u64 psm, u64 tw, u64 th, u64 cbp) {
  return tbp0 | tbw << 14 | psm << 20 | tw << 26 | th << 30 | cbp << 37;
}

// One file of the archive: its number and its bytes (at most two sectors).
struct File {
  u32 number;
  std::vector<u8> bytes;
};

void Put32At(std::vector<u8>& b, size_t at, u32 v) {
  for (u32 i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}
void Put64At(std::vector<u8>& b, size_t at, u64 v) {
  Put32At(b, at, static_cast<u32>(v));
  Put32At(b, at + 4, static_cast<u32>(v >> 32));
}

// A MenuPicture at `at` of b: its TEX0, `pixels` pattern bytes and `clut` pattern bytes.
void PutPicture(std::vector<u8>& b, size_t at, u64 tex0, u32 pixels, u32 clut, u32 seed) {
  Put32At(b, at + 4, pixels);
  Put64At(b, at + 0x10, tex0);
  for (u32 i = 0; i < pixels + clut; ++i) b[at + 32 + i] = static_cast<u8>(i * 7 + seed + (i >> 5));
}

u32 WordAt(const std::vector<u8>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

// File 3101: a pack of three pictures: entry 0 PSMCT32 8 x 8 at block 0x1000, entry 1 (flagged 5)
// and entry 2 PSMT4 16 x 16 at block 0x1100 with 16 CLUT entries at block 0x3c85.
File PackFile() {
  File f{3101, std::vector<u8>(4096, 0)};
  Put32At(f.bytes, 12, 3);
  const u32 offsets[3] = {0x100, 0x300, 0x500};
  for (u32 i = 0; i < 3; ++i) Put32At(f.bytes, 16 + 16 * i + 4, offsets[i]);
  PutPicture(f.bytes, 0x100, Tex0(0x1000, 1, 0x00, 3, 3, 0), 256, 0, 1);
  PutPicture(f.bytes, 0x300, Tex0(0x1080, 1, 0x00, 3, 3, 0), 256, 0, 2);
  PutPicture(f.bytes, 0x500, Tex0(0x1100, 1, 0x14, 4, 4, 0x3C85), 128, 64, 3);
  return f;
}

// A part file with one kind-1 entry, its picture at +0x100.
File PartFile(u32 number, u64 tex0, u32 pixels, u32 clut, u32 seed) {
  File f{number, std::vector<u8>(4096, 0)};
  for (u32 i = 0; i < 10; ++i) f.bytes[6 + i] = 0xFF;
  f.bytes[6] = 2;
  f.bytes[7] = 1;
  Put32At(f.bytes, 0x34, 0xFFFFFFFF);
  Put32At(f.bytes, 0x38, 0x100);
  PutPicture(f.bytes, 0x100, tex0, pixels, clut, seed);
  return f;
}

class PictureDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tool = RequireTool("genisoimage", "genisoimage");
    if (tool.empty()) return;
    files_ = {PackFile(), PartFile(3500, Tex0(0x1200, 1, 0x00, 3, 3, 0), 256, 0, 4),
              PartFile(3504, Tex0(0x1300, 1, 0x13, 4, 4, 0x3C00), 256, 1024, 5),
              File{3780, std::vector<u8>(4096, 0x11)}};
    std::vector<u8> archive((16 + 2 * files_.size()) * 2048, 0);
    for (u32 k = 0; k < files_.size(); ++k) {
      Put32At(archive, 8 * files_[k].number, 2 * k);
      Put32At(archive, 8 * files_[k].number + 4, 2);
      std::copy(files_[k].bytes.begin(), files_[k].bytes.end(), archive.begin() + (16 + 2 * k) * 2048);
    }
    folder_ = FreshTestFolder("menu_picture_disc");
    std::filesystem::create_directories(folder_ / "tree" / "DATA");
    {
      std::ofstream out(folder_ / "tree" / "DATA" / "ARCHIVE.BIN", std::ios::binary);
      out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    }
    iso_ = (folder_ / "pictures.iso").string();
    const std::string command = tool + " -quiet -l -V PICTURES -o " + iso_ + " " + (folder_ / "tree").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
    InstallDevices();
    UseEveryRow();
    gslib::PutUploadTable();
    for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
    PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    PutString(kPath, "\\DATA\\ARCHIVE.BIN;1");
    Put32(game::kChainPointer, 0x01800000);  // an open menu display list for the queued flushes
    Put32(game::kPacketPointer, 0x01900000);
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  std::string Run(Guest& guest, u32 routine, std::vector<u64> args) {
    StandIns& s = guest.Stands();
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    s.Add(game::kFree);
    s.Add(game::kPalettes);
    return guest.RunEntry([&](Context& c) {
      GuestCall(c, game::kStartUp, {});
      GuestCall(c, game::kFind, {kPath});
      GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc});
      if (args.size() == 2) GuestCall(c, routine, {args[0], args[1]});
      else GuestCall(c, routine, {args[0], args[1], args[2]});
    });
  }
  std::vector<File> files_;
  std::filesystem::path folder_;
  std::string iso_;
};

TEST_F(PictureDisc, ThePackLoadsItsPicturesIntoGsMemoryAndNumbersThem) {
  if (iso_.empty()) return;
  for (u32 i = 0; i < 32; ++i) Put8(game::kPictureFlags + i, 0);
  Put8(game::kPictureFlags + 0, 1);
  Put8(game::kPictureFlags + 1, 5);
  Put8(game::kPictureFlags + 2, 2);
  Guest guest(kTestEntry + 0x100);
  EXPECT_EQ(Run(guest, game::kPicturePack, {0x00435580, 1}), "GuestExit 0");
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  const std::vector<u8>& pack = files_[0].bytes;
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x)
      ASSERT_EQ(gs.memory.Read(0x1000, 1, x, y, 0), WordAt(pack, 0x120 + 4 * (8 * y + x))) << x << "," << y;
  }
  EXPECT_EQ(gs.memory.Read(0x1080, 1, 0, 0, 0), 0u) << "entry 1 is skipped";
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) {
      const u32 byte = pack[0x520 + (16 * y + x) / 2];
      ASSERT_EQ(gs.memory.Read(0x1100, 1, x, y, 0x14), x % 2 ? byte >> 4 : byte & 0xF) << x << "," << y;
    }
  }
  for (u32 e = 0; e < 16; ++e) ASSERT_EQ(gs.memory.Read(0x3C85, 1, e % 8, e / 8, 0), WordAt(pack, 0x5A0 + 4 * e)) << e;
  EXPECT_EQ(Get32(game::kTextureCount), 2u);
  EXPECT_EQ(Get64(game::kTextureList), Tex0(0x1000, 1, 0x00, 3, 3, 0));
  EXPECT_EQ(Get64(game::kTextureList + 16), Tex0(0x1100, 1, 0x14, 4, 4, 0x3C85));
  EXPECT_EQ(GetBytes(game::kClutStage, 64), std::vector<u8>(pack.begin() + 0x5A0, pack.begin() + 0x5E0));
  ASSERT_EQ(guest.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(guest.Calls(game::kFree)[0].Arg(0), kBlock);
}

TEST_F(PictureDisc, Machine1sPartTexturesLandAboveMachine0s) {
  if (iso_.empty()) return;
  for (u32 n = 0; n < 14; ++n) Put32(game::kPartFileBase + 4 * n, 3500 + n);
  Poison(kMachine1, 0x64, 0);
  Put16(kMachine1 + 0, 1);
  Put16(kMachine1 + 8, 1);
  Guest guest(kTestEntry + 0x100);
  EXPECT_EQ(Run(guest, game::kMachineTextures, {1, 1536, 64}), "GuestExit 0");
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  const std::vector<u8>& slot0 = files_[1].bytes;
  const std::vector<u8>& slot4 = files_[2].bytes;
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x)
      ASSERT_EQ(gs.memory.Read(0x1800, 1, x, y, 0), WordAt(slot0, 0x120 + 4 * (8 * y + x))) << x << "," << y;
  }
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x)
      ASSERT_EQ(gs.memory.Read(0x1900, 1, x, y, 0x13), slot4[0x120 + 16 * y + x]) << x << "," << y;
  }
  for (u32 e = 0; e < 256; ++e)
    ASSERT_EQ(gs.memory.Read(0x3C40, 1, e % 16, e / 16, 0), WordAt(slot4, 0x220 + 4 * e)) << e;
  EXPECT_EQ(Get32(game::kTextureCount), 0u) << "part textures are not registered";
  ASSERT_EQ(guest.Calls(game::kPalettes).size(), 1u);
  EXPECT_EQ(guest.Calls(game::kPalettes)[0].Arg(2), 64u);
  EXPECT_EQ(guest.Calls(game::kAllocate).size(), 14u);
}

}  // namespace

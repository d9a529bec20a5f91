// The save writer's whole chain under the scheduler (generated/guest/lifted_009/001af458.cpp):
// frame by frame through the game's own memory-card layer and card library to the runtime's
// memory card server over a host folder, then the kind E save's directory, main data file, icon
// model file and icon header file in that folder against the independent writer
// 001af458_save_model.py of the file set's layout, the card layer's checked layout and the icon
// texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace save_layer;
namespace fs = std::filesystem;

constexpr u32 kWriter = 0x001AFD08, kLayerStart = 0x0027DA60;
constexpr u32 kMainData = 0x01330000, kIconModel = 0x01340000, kHeader = 0x01320000;

std::vector<u8> Model(const std::string& what) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001af458_save_model.py";
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " " + what + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size() && text[i] != '\n'; i += 2) {
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

std::vector<u8> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// The game data the names and the header come from (fixtures by the model's rules), with the C
// library's state record and the format engine's tables that the names are printed through.
void GameData() {
  zo2zori::testing::libc::PutReent();
  zo2zori::testing::libc::PutEngineData();
  PutString(0x00434CE8, "BASLUS-21338");
  PutString(0x00440AA0, "/%s%s");
  PutString(0x00434CD8, "/%s%s/%s%s");
  PutString(0x00440AA8, "/%s%s/%s");
  PutString(0x00434CF8, "/%s%s/icon.sys");
  PutJumpTable(0x00434DB0, {0x001AFD40, 0x001AFDA0, 0x001AFE60, 0x001AFEA0, 0x001AFF00, 0x001AFF40, 0x001AFFA0,
                            0x001B0060, 0x001B00A0, 0x001B0160, 0x001B01A0});
  PutJumpTable(0x00434F20, {0x001B15D0, 0x001B1600, 0x001B1650, 0x001B16A0, 0x001B16F0});
  for (u32 i = 0; i < 176; ++i) Put8(0x00434DE0 + i, static_cast<u8>(37 * i + 11));
  for (u32 i = 0; i < 36; ++i) Put8(0x00434ED0 + i, static_cast<u8>(i < 33 ? 3 * i + 0x21 : 0xEE));
  PutString(0x00434D98, "ICONSAVE");
  PutString(0x00440AB8, "PS2D");
  Put8(0x00440ABC, 0x5A);
  Put8(0x00440A9B, 0);
  // The card layer's own operation table (its idle entries at the block that answers 0).
  PutCardOperationTable();
}

void SaveBuffers() {
  for (u32 i = 0; i < 32; ++i) Put8(kMainData + i, static_cast<u8>(3 * i));
  for (u32 i = 0; i < 16384; ++i) Put8(kMainData + 0x20 + i, static_cast<u8>(131 * i + 17 * (i >> 7)));
  for (u32 s = 0; s < 256; ++s) Put32(kMainData + 0x4020 + 4 * s, static_cast<u32>(2654435761u * s));
  for (u32 i = 0; i < 0x9240; ++i) Put8(kIconModel + i, static_cast<u8>(13 * i + 5));
  Put32(kIconModel + 4, 2);
  Put32(kIconModel + 16, 3);
  const u32 a = kIconModel + 20 + 4 * 3 * (2 * 2 + 4);
  Put32(a + 16, 2);
  Put32(a + 20 + 4, 1);
  Put32(a + 20 + 16 + 4, 3);
}

class SaveChain : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("save_chain");
    card_ = folder_ / "card";
    zo2zori::mc2::SetCardDirectory(card_.string());
    zo2zori::InstallIopServers();
    zo2zori::InstallDevices();
    sdk::UseEveryRow();
  }
  void TearDown() override { RemoveTestFolder(folder_); }

  fs::path folder_;
  fs::path card_;
};

TEST_F(SaveChain, ANewKindESaveIsWrittenToTheCardFolderAsTheLayoutGivesIt) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  GameData();
  SaveRecords();
  SaveBuffers();
  Put32(kRecord0, kMainData);
  Put32(kRecord0 + 4, kIconModel);
  Put8(kRecord0 + 0x14, 2);
  Put8(kRecord0 + 0x15, 0);
  Put8(kRecord0 + 0x16, 0);
  Put8(kRecord0 + 0x17, 1);
  Put8(kRecord0 + 0x19, 1);
  Put8(kRecord0 + 0x1A, 1);
  for (u32 i = 0; i < 8; ++i) Put32(Entry(i), 0x02);
  Put32(0x00441454, kHeader);
  Operation(0, 4, 2);
  std::vector<i32> answers;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    sdk::GuestCall(c, kLayerStart, {});
    for (int frame = 0; frame < 3000; ++frame) {
      answers.push_back(sdk::GuestCall(c, kWriter, {}));
      if (answers.back() != 0) break;
    }
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), 1) << "status " << Get16(kRecord0 + 0x1C) << " step " << int(Get8(kOpStep));
  EXPECT_GT(answers.size(), 20u) << "every request takes frames";
  const fs::path dir = card_ / "BASLUS-21338E02";
  ASSERT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(FileBytes(dir / "BASLUS-21338E02"), Model("checked"));
  EXPECT_EQ(FileBytes(dir / "ICONSAVE"), Model("iconmodel"));
  EXPECT_EQ(FileBytes(dir / "icon.sys"), Model("header e 2 0"));
  // The bookkeeping: one save, number 2 in use, the lowest free number 0.
  EXPECT_EQ(Get32(Entry(0)) & 0xFF, 0x23u);
  EXPECT_EQ(Get8(kRecord0 + 0x16), 1u);
  EXPECT_EQ(Get8(kRecord0 + 0x18), 0u);
}

}  // namespace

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

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_009/save_chain_kit.h"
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
  Put32(game::kHeaderWord, kHeader);
  Operation(0, 4, 2);
  std::vector<i32> answers;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    sdk::GuestCall(c, game::kLayerStart, {});
    for (int frame = 0; frame < 3000; ++frame) {
      answers.push_back(sdk::GuestCall(c, game::kSaveWriteStep, {}));
      if (answers.back() != 0) break;
    }
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), 1) << "status " << Get16(kRecord0 + 0x1C) << " step " << int(Get8(game::kOpStep));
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

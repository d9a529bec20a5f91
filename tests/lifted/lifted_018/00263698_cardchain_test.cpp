// The save screen's card step routines (generated/guest/lifted_018/00263698.cpp) as the chain of a
// save under the scheduler: the write started through the starter jump 0x264588 and carried out
// frame by frame by the per-frame card check 0x264280, through the game's own memory-card layer,
// its save writer and the guest memory-card client, to the runtime's memory-card server over a
// host folder; the kind E save's directory and its three files then checked in that folder
// against the independent writer 001af458_save_model.py, and the check's status byte and slot
// flags in the screen's work record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_009/save_chain_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace save_layer;

// The screen's work record W, laid so that its slot 0 record (W+0x50) is the layer's port 0
// record; slot 1's record (W+0x70) holds no usable card.
constexpr u32 kW = kRecord0 - 0x50, kSlot1 = kW + 0x70;

class CardStepChain : public zo2zori::testing::CardServerTest {
 protected:
  CardStepChain() : CardServerTest("card_step_chain") {}
};

TEST_F(CardStepChain, ASaveStartedByTheJumpIsWrittenFrameByFrameByTheCardCheckIntoTheCardFolder) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  GameData();
  SaveRecords();
  SaveBuffers();
  // The screen's work record, the card-stop flag clear; slot 1's record in W, no usable card.
  Poison(kW, 0x4E00);
  Put32(game::kWorkWord, kW);
  Put8(kW + 0xDD9, 0);
  Put8(kW + 0x30, 0);
  Poison(kSlot1, 32);
  Put8(kSlot1 + 0x14, 0);
  Put32(game::kSaveRecords + 4, kSlot1);
  // Port 0's record: a usable card with no save on it yet, kind E.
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
  // The layer idle, its check mode off: each poll runs one step of the operation.
  Poison(game::kOpPort, 32);
  Put16(game::kOpCode, 0);
  Put16(game::kCheckMode, 0);

  i32 started = 99;
  std::vector<i32> results;
  std::vector<u32> statuses;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    sdk::GuestCall(c, game::kLayerStart, {});
    started = sdk::GuestCall(c, game::kCardWrite, {1, 2});
    for (int frame = 0; frame < 3000; ++frame) {
      results.push_back(sdk::GuestCall(c, game::kCardPoll, {0}));
      statuses.push_back(Get8(kW + 0x30));
      if (statuses.back() != 0) break;
    }
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(started, 0) << "operation 4 started";
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), 1u) << "the write ended well; step " << int(Get8(game::kOpStep)) << " code "
                                 << Get16(kRecord0 + 0x1C);
  EXPECT_GT(statuses.size(), 20u) << "every request takes frames";
  for (const i32 r : results) EXPECT_EQ(r, 0) << "mode 0 always answers 0";
  EXPECT_EQ(Get16(game::kOpCode), 0u) << "the layer idle again";
  EXPECT_EQ(Get32(game::kOpPort), 0u);
  EXPECT_EQ(Get32(kOpNumber), 2u);
  EXPECT_EQ(Get8(kW + 0x32), 1u) << "slot 0 holds a usable card";
  EXPECT_EQ(Get8(kW + 0x33), 0u) << "slot 1 does not";

  const std::filesystem::path dir = card_ / "BASLUS-21338E02";
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(FileBytes(dir / "BASLUS-21338E02"), Model("checked"));
  EXPECT_EQ(FileBytes(dir / "ICONSAVE"), Model("iconmodel"));
  EXPECT_EQ(FileBytes(dir / "icon.sys"), Model("header e 2 0"));
  // The starter's copy of the main data into the kind E array at save number 2.
  for (u32 i = 0; i < 17440; i += 97) EXPECT_EQ(Get8(kKindEArray + 2 * 17440 + i), Get8(kMainData + i)) << i;
  EXPECT_EQ(Get8(kRecord0 + 0x16), 1u) << "one save on the card";
}

}  // namespace

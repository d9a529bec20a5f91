// The submenu titled box at its interface: the creation's cells (box, title bar, title text) and
// the full pool, the attachment of bar and text to the box, and the opening and open steps frame
// by frame: the position taken when the box has opened, the box moved from the position
// halfwords with bar and text following, and the close request. The arena's allocator and
// constructors are stand-ins (00229d60_arena.h); the 16-byte copy is the game's.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/00229d60_arena.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_arena;

class TitledBox : public ::testing::Test {
 protected:
  TitledBox() {
    AddArena(s_);
    ResetArena();
    target_ = heap_.Alloc(16);
    PutVec(target_, {200.0f, 100.0f, 400.0f, 300.0f});
    title_ = heap_.Alloc(16);
    PutVec(title_, {210.7f, 80.0f, 390.0f, 112.0f});
  }
  u32 Create() { return static_cast<u32>(Call(game::kFrameGroup, {target_, title_, 0x426168}, Returns::kWord).v0); }
  Rows rows_{game::kFrameGroup, game::kAttach22B438, game::kBoxOpening, game::kBoxOpen, game::kCopyQuadword};
  StandIns s_;
  FixtureHeap heap_;
  u32 target_ = 0, title_ = 0;
};

TEST_F(TitledBox, TheCreationsCells) {
  const u32 head = Create();
  ASSERT_EQ(head, kArena);
  ASSERT_TRUE(CallsAre(s_, {game::kTakeCell, game::kFrameCell, game::kBoxCell, game::kTextCell}));
  const u32 box = Get32(head + 16), bar = Get32(head + 20), text = Get32(head + 24);
  EXPECT_EQ(box, kArena + 256) << "pool 0";
  EXPECT_EQ(bar, kArena + 0x26000) << "pool 1";
  EXPECT_EQ(text, kArena + 0x26100);
  EXPECT_EQ((std::vector<u32>{Get8(head), Get32(head + 4), Get8(head + 32), Get8(head + 33)}),
            (std::vector<u32>{0, game::kBoxOpening, 0, 0}));
  EXPECT_EQ(Get8(box + 94), 1u) << "mode 1";
  const RecordedCall& panel = s_.Calls(game::kBoxCell)[0];
  EXPECT_EQ((std::vector<u64>{panel.Arg(0), panel.Arg(1), panel.Arg(2), panel.Arg(3), panel.Arg(4), panel.Arg(5),
                              panel.Arg(6)}),
            (std::vector<u64>{1, 0, 2, title_, 0x57D96, 0xF4340, 0}));
  // The bar over the box's current rectangle (a band 32 wide about the centre; top and bottom
  // as the fresh cell holds them, 0.0), 32 high about the top edge.
  EXPECT_EQ(GetVec(bar + 32), (std::vector<float>{284.0f, -16.0f, 316.0f, 16.0f}));
  EXPECT_EQ(Get32(bar + 96), 0u);
  EXPECT_EQ((std::vector<u32>{Get8(text), Get16(text + 16), Get16(text + 18), Get32(text + 20), Get32(text + 24),
                              Get32(text + 28), Get32(text + 32), Get8(text + 36), Get8(text + 37), Get8(text + 38)}),
            (std::vector<u32>{2, 218, 0xFFF4, 0x426168, 210, 0, 0xF5240, 1, 0, 0}));
  FillPool(0);
  EXPECT_EQ(Create(), 0u);
}

TEST_F(TitledBox, TheStepsFrameByFrame) {
  const u32 head = Create();
  const u32 box = Get32(head + 16), bar = Get32(head + 20), text = Get32(head + 24);
  // Opening: bar and text follow the box's rectangle and fade level.
  PutVec(box + 16, {250.0f, 120.5f, 350.0f, 280.0f});
  PutF32(box + 64, 47.9f);
  Call(game::kBoxOpening, {head});
  EXPECT_EQ(GetVec(bar + 32), (std::vector<float>{250.0f, 104.5f, 350.0f, 136.5f}));
  EXPECT_EQ(Get16(text + 18), 108u);
  EXPECT_EQ(Get16(text + 16), 218u) << "the text's x stays";
  EXPECT_EQ(Get32(bar + 96), 47u);
  EXPECT_EQ(Get32(head + 4), game::kBoxOpening);
  Put16(head + 28, 5);  // written while opening: overwritten when the box has opened
  PutVec(box + 16, {200.0f, 100.0f, 400.0f, 300.0f});
  Put8(box + 93, 1);
  Call(game::kBoxOpening, {head});
  EXPECT_EQ(Get8(head + 33), 1u);
  EXPECT_EQ(Get32(head + 4), game::kBoxOpen);
  EXPECT_EQ((std::vector<u32>{Get16(head + 28), Get16(head + 30)}), (std::vector<u32>{200, 84}));
  // Open: the box from the halfwords, its full size kept; bar and text with it.
  Put16(head + 28, 0xFFF6);  // -10
  Put16(head + 30, 40);
  Call(game::kBoxOpen, {head});
  EXPECT_EQ(GetVec(box + 16), (std::vector<float>{-10.0f, 56.0f, 190.0f, 256.0f}));
  EXPECT_EQ(GetVec(box + 32), (std::vector<float>{200.0f, 100.0f, 400.0f, 300.0f}));
  EXPECT_EQ(GetVec(bar + 32), (std::vector<float>{-10.0f, 40.0f, 190.0f, 72.0f}));
  EXPECT_EQ(Get16(text + 18), 44u);
  EXPECT_EQ(Get8(head + 33), 1u);
  // The opening step no longer acts once open.
  const MemorySnapshot before({{kArena, 0x40000}});
  Call(game::kBoxOpening, {head});
  EXPECT_EQ(before.Describe(), "");
  // The close request: the box closes, the text fades, and the box is still placed this frame.
  Put8(head + 32, 1);
  Put16(head + 30, 50);
  Call(game::kBoxOpen, {head});
  EXPECT_EQ((std::vector<u32>{Get8(box + 92), Get8(head + 33), Get8(text + 37), Get32(head + 4)}),
            (std::vector<u32>{1, 2, 1, game::kBoxClosing}));
  EXPECT_EQ(GetF32(box + 20), 66.0f);
  EXPECT_EQ(GetF32(bar + 36), 50.0f);
}

}  // namespace
}  // namespace zo2zori::testing

// A chain test of the options screen (generated/guest/lifted_017/0025e770.cpp): the real set-up,
// then the real update frame by frame over a pad sequence, with the game's real element set-ups,
// animators and easing; the sounds, the key repeat, the sound driver's command and the window
// close are recording stand-ins. The option bytes are checked byte for byte after each step, and
// the screen's result when it has closed.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kW = 0x01000000, kStateBytes = 0x4E00, kLayouts = 0x01380000;

constexpr u64 kRight = 0x20, kDown = 0x40, kLeft = 0x80, kConfirmBit = 0x20000000;

TEST(OptionsChain, OpensTakesInputAndClosesThroughTheExitItem) {
  Rows rows({game::kOptionsSetUp, game::kOptionsScreenUpdate, game::kElementInit, game::kSpriteSetUp, game::kAnimate,
             game::kSpriteAnimate, game::kMoveToward});
  StandIns s;
  for (u32 a : {game::kSound, game::kSetKeyRepeat, game::kSoundCommand, game::kCloseWindows}) s.Add(a);
  Poison(kW, kStateBytes, 0x3C);
  Poison(game::kProgress, 0x290, 0x3D);
  Put32(game::kWorkWord, kW);
  Put32(game::kLayoutWord, kLayouts);
  Put32(game::kRecordWord, game::kProgress);
  // The animator's steps: highlight rise and fall, the closing glide, the alpha and highlight fades.
  PutWords(0x00440194, {Bits(16.0f), Bits(8.0f), Bits(0.5f), Bits(1.0f), Bits(16.0f), Bits(32.0f)});
  PutJumpTable(0x00437E40, {0x260434, 0x26044C, 0x260464, 0x260490, 0x2604C0, 0x260518, 0x2604F0});
  PutJumpTable(0x00437E60, {0x260718, 0x26079C, 0x260804, 0x260804, 0x260804, 0x2608B8, 0x260804});
  PutJumpTable(0x00437E80, {0x2609D8, 0x2609F0, 0x260A14, 0x260A98, 0x260B20, 0x260C28, 0x260BA8});
  PutJumpTable(0x00437EA0, {0x260D64, 0x260D78, 0x260D94, 0x260DD0, 0x260E08, 0x260E68, 0x260E38});
  // Items: driver volume, stream volume, setting 9, setting 13, exit.
  const std::vector<u8> kinds = {7, 8, 9, 13, 12};
  for (u32 i = 0; i < kinds.size(); ++i) Put8(kW + 0x4327 + i, kinds[i]);
  Put32(game::kItemCount, static_cast<u32>(kinds.size()));
  PutRecord(kW, {U8(0, 0x5E), U8(3, 0), U8(0x10, 0), U32(0x18, 100), U16(0x4320, 0), U16(0x4322, 1)});
  PutBytes(game::kProgress + 0x200, {126, 3, 0, 9, 9});
  Put8(game::kProgress + 0x60, 1);
  ASSERT_EQ(Call(game::kOptionsSetUp, {}, Returns::kWord).v0, 1u);

  const auto frame = [&](u64 pad) {
    Put64(game::kMenuPadWord, pad);
    return static_cast<u32>(Call(game::kOptionsScreenUpdate, {}, Returns::kWord).v0);
  };
  // Opening: no input until every element has opened and come to rest.
  int frames = 0;
  while (Get8(kW + 0x4325) != 0 && frames < 400) {
    EXPECT_EQ(frame(kRight), 0x5Eu);
    ++frames;
  }
  ASSERT_EQ(Get8(kW + 0x4325), 0u) << "the screen never opened";
  EXPECT_GT(frames, 5);
  EXPECT_EQ(Get8(kW + 0x4324), 1u);
  EXPECT_TRUE(s.Calls(game::kSound).empty()) << "no input while opening";
  EXPECT_EQ(GetBytes(game::kProgress + 0x200, 5), (std::vector<u8>{126, 3, 0, 9, 9}));
  EXPECT_EQ(Get32(kW + 0x46F0 + 0x34), 126u) << "the slider shows its value while opening";

  // The first unlocked frame: Right twice on the driver volume (127 is the top), the first
  // frame also setting the sliders' key repeat.
  frame(kRight);
  frame(kRight);
  EXPECT_EQ(GetBytes(game::kProgress + 0x200, 5), (std::vector<u8>{127, 3, 0, 9, 9}));
  std::vector<u64> commands;
  for (const RecordedCall& call : s.Calls(game::kSoundCommand)) commands.push_back(call.Arg(2));
  EXPECT_EQ(commands, (std::vector<u64>{127 * 129, 127 * 129}));
  ASSERT_EQ(s.Calls(game::kSetKeyRepeat).size(), 2u);
  EXPECT_EQ(s.Calls(game::kSetKeyRepeat)[0].Arg(1), 20u);

  // Down to the stream volume, Left three times; Down to setting 9 and toggle it; Down to
  // setting 13 and toggle it.
  frame(kDown);
  for (int k = 0; k < 3; ++k) frame(kLeft);
  frame(kDown);
  frame(kConfirmBit);
  frame(kDown);
  frame(kLeft | kRight);
  EXPECT_EQ(GetBytes(game::kProgress + 0x200, 5), (std::vector<u8>{127, 1, 1, 9, 9}));
  EXPECT_EQ(Get8(game::kProgress + 0x60), 0u);
  EXPECT_EQ(GetBytes(game::kProgress + 0x205, 8), std::vector<u8>(8, 0x3D));
  EXPECT_EQ(Get32(kW + 0x4760 + 0x34), 1u);
  // Setting 9 now shows its second choice; setting 13 (byte 0) its first, lit while the cursor
  // is on it.
  EXPECT_EQ(Get8(kW + 0x47D0 + 0x22), 0u);
  EXPECT_NE(Get8(kW + 0x4870 + 0x22), 0u);
  EXPECT_NE(Get8(kW + 0x4B90 + 0x22), 0u);
  EXPECT_EQ(Get8(kW + 0x4C30 + 0x22), 0u);
  EXPECT_EQ(Get8(kW + 0x4B90 + 0x2C), 1u);

  // Down to the exit item and confirm: the close starts; the screen ends with exit code 6.
  frame(kDown);
  EXPECT_EQ(static_cast<i16>(Get16(kW + 0x4322)), 5);
  EXPECT_EQ(frame(kConfirmBit), 0x5Eu);
  EXPECT_EQ(Get8(kW + 3), 1u);
  EXPECT_EQ(Get8(kW + 0x10), 6u);
  ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  u32 result = 0x5E;
  for (frames = 0; result == 0x5E && frames < 400; ++frames) result = frame(kConfirmBit | kLeft);
  EXPECT_EQ(result, 6u);
  EXPECT_GE(frames, 15) << "closing takes at least until closeTimer reaches 16";
  EXPECT_EQ(GetBytes(game::kProgress + 0x200, 5), (std::vector<u8>{127, 1, 1, 9, 9})) << "no input while closing";
  std::vector<u64> sounds;
  for (const RecordedCall& call : s.Calls(game::kSound)) sounds.push_back(call.Arg(0));
  EXPECT_EQ(sounds, (std::vector<u64>{1012, 1012, 1001, 1012, 1012, 1012, 1001, 1001, 1001, 1001, 1001, 1002}));
}

}  // namespace

// Tests of list screen 6's exit pass F_002242C8 (generated/guest/lifted_014/00220d28.cpp) at its
// interface: nothing before the exit request; then, in order, the panel pictures of the current
// assembly, each loaded picture uploaded with the flag of its category and freed, the data blocks
// handed to the category data routine when the assembly has a part in the category and freed,
// the auto-repeat turned off, the screen slot emptied and the work area freed, with recording
// stand-ins for every callee.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Two separate guest areas: the screen's work area, which the pass frees at the end, and the data
// block, which it reads for the current assembly and its parts.
constexpr u32 kState = 0x01C80000, kBlock = 0x01CA0000;

void Services(StandIns& s) {
  for (u32 a : {game::kPanelPictures, game::kUpload, game::kHeapFree, game::kMenuRecordStore, game::kRepeatOff})
    s.Add(a);
}

// Screen 6 in slot 4 showing category k, leaving, with the current assembly 2.
void World(u32 k, u8 exit) {
  // The word at +0x23A0 is the screen slot, +0x23B4 the category and the byte at +0x2420 the exit
  // request. The byte at 0xA43A of the data block selects the assembly.
  Put32(game::kListScreen6Word, kState);
  Put32(kState + 0x23A0, 4);
  Put32(kState + 0x23B4, k);
  Put8(kState + 0x2420, exit);
  Put32(game::kDataWord, kBlock);
  Put8(kBlock + 0xA43A, 2);
  // Each pass table has one word per slot, so slot 4 is at 4 * 4 = 16. Both entries start nonzero
  // so that the test can see them being emptied.
  Put32(game::kMenuScreenPassA + 16, 0x002227B8);
  Put32(game::kMenuScreenPassB + 16, game::kExitPass);
}

TEST(Screen6Exit, DoesNothingBeforeTheExitRequest) {
  Rows rows({game::kExitPass});
  StandIns s;
  Services(s);
  World(3, 0);
  // With a picture already loaded, a pass that ignored the zero exit byte would show up as an
  // upload and a free.
  Put32(kState + 0x23E8, 0x01D00000);
  const MemorySnapshot before({{0x00400000, 0x50000}, {kState, 0x2430}});
  Call(game::kExitPass, {4});
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
}

TEST(Screen6Exit, UploadsAndFreesThePicturesAndHandsOverTheDataBlocks) {
  Rows rows({game::kExitPass});
  StandIns s;
  Services(s);
  World(3, 1);
  // Four of the eight picture words are zero. Those entries must be passed over without an upload
  // or a free, so only pictures 0, 2, 3 and 5 produce calls.
  const std::vector<u32> pictures{0x01D00000, 0, 0x01D20000, 0x01D30000, 0, 0x01D50000, 0, 0};
  for (u32 j = 0; j < 8; ++j) Put32(kState + 0x23E8 + 4 * j, pictures[j]);
  Put32(kState + 0x2408, 0x01E00000);
  Put32(kState + 0x240C, 0x01E10000);
  // Each assembly has a row of 60 bytes with one word per category, so this word is at 0x8000 +
  // 120 + 12 = 0x8084. A value of -1 here would mean no part and suppress the hand-over.
  Put32(kBlock + 0x8000 + 2 * 60 + 3 * 4, 6);  // assembly 2 has part 6 in category 3
  Call(game::kExitPass, {4});
  // The order matters: each block is freed directly after its own upload or hand-over, and the
  // work area goes last because it holds the pointers to the others.
  ASSERT_TRUE(
      CallsAre(s, {game::kPanelPictures, game::kUpload, game::kHeapFree, game::kUpload, game::kHeapFree, game::kUpload,
                   game::kHeapFree, game::kUpload, game::kHeapFree, game::kMenuRecordStore, game::kHeapFree,
                   game::kMenuRecordStore, game::kHeapFree, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  const RecordedCall& build = s.Calls(game::kPanelPictures)[0];
  // Assembly 2 selects the third 0x300-byte entry, at 0x8DE0 + 0x600 = 0x93E0 in the data block.
  EXPECT_EQ(build.Arg(0), kBlock + 0x8DE0 + 2 * 0x300);
  EXPECT_EQ(build.Arg(1), 0x8DE0u);
  EXPECT_EQ(build.Arg(2), kBlock);
  EXPECT_EQ(build.Ra(), game::kExitPass + 16);
  // Category 3: pictures 0-3 without the CLUT path, 4-7 (category 4) with it.
  const std::vector<std::pair<u32, u64>> uploads{{0x01D00000, 0}, {0x01D20000, 0}, {0x01D30000, 0}, {0x01D50000, 1}};
  for (size_t i = 0; i < uploads.size(); ++i) {
    const RecordedCall& u = s.Calls(game::kUpload)[i];
    EXPECT_EQ(u.Arg(0), uploads[i].first);
    EXPECT_EQ(u.Arg(1), 0u);
    EXPECT_EQ(u.Arg(2), uploads[i].second);
    EXPECT_EQ(u.Arg(3), 0u);
    EXPECT_EQ(u.Arg(4), 0u);
    EXPECT_EQ(u.Ra(), game::kExitPass + 24);
    EXPECT_EQ(s.Calls(game::kHeapFree)[i].Arg(0), uploads[i].first);
  }
  // The first block goes out under category 3 and the second under 4, while the third argument
  // stays 3 for both.
  for (u32 k = 0; k < 2; ++k) {
    const RecordedCall& d = s.Calls(game::kMenuRecordStore)[k];
    EXPECT_EQ(d.Arg(0), 3u + k);
    EXPECT_EQ(d.Arg(1), 0x01E00000u + 0x10000 * k);
    EXPECT_EQ(d.Arg(2), 3u);
    EXPECT_EQ(d.Ra(), game::kExitPass + 40);
    // The frees share one list: indexes 0 to 3 are the pictures, 4 and 5 the data blocks, and 6
    // the work area.
    EXPECT_EQ(s.Calls(game::kHeapFree)[4 + k].Arg(0), 0x01E00000u + 0x10000 * k);
  }
  EXPECT_EQ(s.Calls(game::kRepeatOff)[0].Arg(2), 0x10u);
  EXPECT_EQ(s.Calls(game::kRepeatOff)[1].Arg(2), 0x40u);
  EXPECT_EQ(s.Calls(game::kRepeatOff)[1].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kRepeatOff)[1].Arg(1), 0u);
  const RecordedCall& last = s.Calls(game::kHeapFree)[6];
  EXPECT_EQ(last.Arg(0), kState);
  EXPECT_EQ(last.Arg(1), game::kMenuScreenPassA);
  EXPECT_EQ(last.Ra(), game::kExitPass + 72);
  // The two data block words at +0x2408 and +0x240C directly follow the eight picture words, so
  // ten words cover both groups.
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(Get32(kState + 0x23E8 + 4 * j), 0u) << j;
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
  EXPECT_EQ(Get32(game::kListScreen6Word), 0u);
}

// From category 4 up every picture has the flag, and category 3 sets it for the second group of
// four only. Category 2 flags picture 3 alone, but category 1 does not flag picture 7, the same
// place in its second group.
TEST(Screen6Exit, PictureFlagsFollowTheCategory) {
  struct Case {
    u32 k;
    std::vector<u64> flags;  // pictures 0 to 7
  };
  const Case cases[] = {{0, {0, 0, 0, 0, 0, 0, 0, 0}}, {1, {0, 0, 0, 0, 0, 0, 0, 0}}, {2, {0, 0, 0, 1, 0, 0, 0, 0}},
                        {3, {0, 0, 0, 0, 1, 1, 1, 1}}, {4, {1, 1, 1, 1, 1, 1, 1, 1}}, {13, {1, 1, 1, 1, 1, 1, 1, 1}}};
  for (const Case& k : cases) {
    Rows rows({game::kExitPass});
    StandIns s;
    Services(s);
    World(k.k, 1);
    // All eight words are nonzero, so no picture is skipped and upload j belongs to picture j.
    for (u32 j = 0; j < 8; ++j) Put32(kState + 0x23E8 + 4 * j, 0x01D00000 + 0x1000 * j);
    Call(game::kExitPass);
    ASSERT_EQ(s.Calls(game::kUpload).size(), 8u);
    for (u32 j = 0; j < 8; ++j) EXPECT_EQ(s.Calls(game::kUpload)[j].Arg(2), k.flags[j]) << k.k << " picture " << j;
  }
}

TEST(Screen6Exit, Category14AndAnEmptyPartSlotSkipTheHandOver) {
  {
    Rows rows({game::kExitPass});
    StandIns s;
    Services(s);
    World(14, 1);
    Put32(kState + 0x23E8, 0x01D00000);
    Put32(kState + 0x2408, 0x01E00000);
    Call(game::kExitPass);
    EXPECT_TRUE(CallsAre(s, {game::kPanelPictures, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    // Category 14 bypasses the whole picture and data block part: the words keep their values and
    // the only free is that of the work area.
    EXPECT_EQ(Get32(kState + 0x23E8), 0x01D00000u);
    EXPECT_EQ(Get32(kState + 0x2408), 0x01E00000u);
    EXPECT_EQ(Get32(game::kListScreen6Word), 0u);
  }
  {
    Rows rows({game::kExitPass});
    StandIns s;
    Services(s);
    World(5, 1);
    Put32(kState + 0x23E8, 0);
    Put32(kState + 0x2408, 0x01E00000);
    Put32(kState + 0x240C, 0x01E10000);
    // The -1 in category 5's word stops the hand-over of both blocks, yet both are still freed and
    // their words cleared.
    Put32(kBlock + 0x8000 + 2 * 60 + 5 * 4, 0xFFFFFFFF);
    Call(game::kExitPass);
    EXPECT_TRUE(CallsAre(s, {game::kPanelPictures, game::kHeapFree, game::kHeapFree, game::kRepeatOff, game::kRepeatOff,
                             game::kHeapFree}));
    EXPECT_EQ(Get32(kState + 0x2408), 0u);
    EXPECT_EQ(Get32(kState + 0x240C), 0u);
  }
}

}  // namespace

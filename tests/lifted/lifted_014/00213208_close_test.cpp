// List screen 1's close handler at its interface, with recording stand-ins for the key-repeat
// switch, the menu heap free and the model fade pass: nothing without the close request; with it
// the saved list position, the four repeat switches, the released slot, the freed state record and
// data file (or none), and the fade pass started last with its result handed back.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kState = 0x01D00000, kWork = 0x01D10000, kFile = 0x01D80000;

struct Screen {
  Rows rows{{game::kListScreen1Close}};
  StandIns s;
  Screen(u8 request, u32 file, i8 context) {
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    // A value with its upper half set, so the later check on v0 shows the fade pass's result comes
    // back at full register width.
    s.Add(game::kPassObject, StandIns::Returns(0xFFFFFFFFFFFFFFF3ull));
    Poison(kState, 0x1FF0);
    Poison(kWork + 0xA300, 0x200);
    Put32(game::kStateWord4415B4, kState);
    Put32(game::kDataWord, kWork);
    // The slot number: it selects the word at +12 in both pass tables, the two the handler must
    // clear.
    Put32(kState + 0x1FC8, 3);
    Put8(kState + 0x1FE9, request);
    Put8(kWork + 0xA43A, static_cast<u8>(context));
    Put16(game::kCapacityTotal, 0x1234);
    Put32(game::kDataFileWord, file);
    // Each slot gets a different non-zero word in each table, so a cleared or changed neighbour
    // would show.
    for (u32 k = 0; k < 10; ++k) {
      Put32(game::kMenuScreenPassA + 4 * k, 0x00210000 + k);
      Put32(game::kMenuScreenPassB + 4 * k, 0x00220000 + k);
    }
  }
};

TEST(ListScreen1Close, WithoutRequestNothing) {
  Screen sc(0, kFile, 2);
  MemorySnapshot snap({{kState, 0x1FF0}, {kWork + 0xA300, 0x200}, {game::kStateWord4415B4, 4}, {game::kDataFileWord, 4},
                       {game::kMenuScreenPassA, 0x60}});
  Call(game::kListScreen1Close, {3});
  EXPECT_TRUE(CallsAre(sc.s, {}));
  EXPECT_EQ(snap.Describe(), "");
}

TEST(ListScreen1Close, RequestTakesTheScreenDown) {
  struct Case {
    u8 request;
    u32 file;
    i8 context;
  };
  // Request 0xFF shows that a value other than 1 also closes the screen, file 0 that the second
  // free is skipped, and context -1 that the index is signed.
  for (const Case& k : {Case{1, kFile, 2}, Case{0xFF, 0, 0}, Case{1, kFile, -1}}) {
    Screen sc(k.request, k.file, k.context);
    MemorySnapshot snap({{kState, 0x1FF0},
                         {kWork + 0xA300, 0x200},
                         {game::kStateWord4415B4, 4},
                         {game::kDataFileWord, 4},
                         {game::kMenuScreenPassA, 0x60}});
    const CallResult r = Call(game::kListScreen1Close, {7}, Returns::kWord);
    EXPECT_EQ(r.v0, 0xFFFFFFFFFFFFFFF3ull);
    if (k.file != 0) {
      // An assertion that stops the test here, because the checks below index into the recorded
      // calls.
      ASSERT_TRUE(CallsAre(sc.s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                                  game::kHeapFree, game::kHeapFree, game::kPassObject}));
    } else {
      ASSERT_TRUE(CallsAre(sc.s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                                  game::kHeapFree, game::kPassObject}));
    }
    const u64 repeats[4][3] = {{0, 0, 0x10}, {0, 0, 0x40}, {1, 0, 0x10}, {1, 0, 0x40}};
    for (u32 n = 0; n < 4; ++n) {
      const RecordedCall& call = sc.s.Calls(game::kRepeatOff)[n];
      for (int a = 0; a < 3; ++a) EXPECT_EQ(call.Arg(a), repeats[n][a]) << n;
      // A return address lies 8 bytes past its call, so the four calls return to +16, +24, +32 and
      // +40.
      EXPECT_EQ(call.Ra(), game::kListScreen1Close + 16 + 8 * n);
    }
    const auto& frees = sc.s.Calls(game::kHeapFree);
    EXPECT_EQ(frees[0].Arg(0), kState);
    EXPECT_EQ(frees[0].Ra(), game::kListScreen1Close + 48);
    if (k.file != 0) {
      EXPECT_EQ(frees[1].Arg(0), k.file);
      EXPECT_EQ(frees[1].Ra(), game::kListScreen1Close + 56);
    }
    EXPECT_EQ(sc.s.Calls(game::kPassObject)[0].Arg(0), 1u);
    // The same address with or without a data file: the skipped free leaves its place at +56
    // unused.
    EXPECT_EQ(sc.s.Calls(game::kPassObject)[0].Ra(), game::kListScreen1Close + 64);
    // The index is sign-extended and the sum wraps in 32 bits: context 2 gives +0xA378, context -1
    // gives +0xA372, just below the array.
    const u32 saved = kWork + 0xA374 + 2 * static_cast<u32>(static_cast<i32>(k.context));
    EXPECT_EQ(Get16(saved), 0x1234u);
    EXPECT_EQ(Get32(game::kStateWord4415B4), 0u);
    EXPECT_EQ(Get32(game::kDataFileWord), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0u);
    // The state record is not in this list, so its bytes must stay as they were even though it is
    // freed.
    EXPECT_EQ(snap.ChangesOutside({{saved, 2},
                                   {game::kStateWord4415B4, 4},
                                   {game::kDataFileWord, 4},
                                   {game::kMenuScreenPassA + 12, 4},
                                   {game::kMenuScreenPassB + 12, 4}}),
              "");
  }
}

}  // namespace
}  // namespace zo2zori::testing

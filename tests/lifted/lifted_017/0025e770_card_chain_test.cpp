// A chain test of card screens A and B (generated/guest/lifted_017/0025e770.cpp) under the scheduler:
// the card layer attached to the screen by the real card routines (as a screen before it does),
// its real set-up registers the card buffer with the game's own memory-card layer, and its real
// driver then runs frame by frame, its card poll going through the real card routines and the
// layer to the runtime's memory card server over a host folder, the rows opening through the
// real element routines. The pending-action step (which shows the list once the card's status
// is positive, as its interface states), the dialog panel routines, the menu input read, the
// easing, the sounds and the window close are recording stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;
namespace fs = std::filesystem;

constexpr u32 kSetUpA = 0x0025E408, kDriverA = 0x0025E770, kSetUpB = 0x0025F038, kDriverB = 0x0025F418;
constexpr u32 kLayerStart = 0x0027DA60, kAttach = 0x00265518;
constexpr u32 kPrepare = 0x00264600, kPanelRun = 0x0024ED78, kPanelWork = 0x00265138, kEase = 0x0024B680,
              kPending = 0x002649C0, kSound = 0x00198770, kCloseWindows = 0x001B5998, kReadInput = 0x00268D38;
constexpr u32 kStateWord = 0x0044111C, kPad = 0x003F8630, kLayoutWord = 0x00440DC4;
constexpr u32 kJ = 0x01000000, kLayouts = 0x01380000, kBuffer = 0x01500000;

class CardScreenChain : public CardServerTest {
 protected:
  CardScreenChain() : CardServerTest("card_screen_b_chain") {}

  void Lay(Guest& guest) {
    StandIns& s = guest.Stands();
    sdk::CLibraryCopies(s);
    s.Add(kPrepare, [](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[kA0]);
      Put8(kJ + 0xDD7, static_cast<u8>(n));
      Put8(kJ + 0x12F0 + 384 * n + 90, 2);
    });
    s.Add(kPanelRun);
    s.Add(kPanelWork, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    s.Add(kEase, [](Context& c) {
      const u32 a = static_cast<u32>(c.gpr[kA0]);
      const float v = GetF32(a), t = Float(c.fpr[12]), d = Float(c.fpr[13]);
      PutF32(a, std::fabs(t - v) <= d ? t : v < t ? v + d : v - d);
    });
    // The pending step: no dialog pending; the list is shown once the status is positive.
    s.Add(kPending, [](Context& c) {
      if (static_cast<i8>(Get8(kJ + 0x30)) > 0) Put8(kJ + 0xDDA, 1);
      c.gpr[lifted::kV0] = ~0ull;
    });
    s.Add(kSound);
    s.Add(kCloseWindows);
    s.Add(kReadInput);
    libc::PutReent();
    libc::PutEngineData();
    PutString(0x00434CE8, "BASLUS-21338");
    PutString(0x00440AA0, "/%s%s");
    PutString(0x00434CD8, "/%s%s/%s%s");
    PutString(0x00440AA8, "/%s%s/%s");
    PutString(0x00434CF8, "/%s%s/icon.sys");
    PutCardOperationTable();
    PutWords(0x00440194, {Bits(16.0f), Bits(8.0f), Bits(0.5f), Bits(1.0f), Bits(16.0f), Bits(32.0f)});
    Poison(kJ, 0x4400, 0x3C);
    Poison(kLayouts, 160, 0x5A);
    Put32(kStateWord, kJ);
    Put32(kLayoutWord, kLayouts);
    PutRecord(kJ, {U8(0, 0x5E), U8(3, 0), U32(0x18, 100), U32(0x20, kBuffer + 3), U32(0x24, 0x01400000), U8(0x30, 0),
                   U16(0xDD0, 0), U16(0xDD2, 1), U8(0xDD6, 0), F32(0xDE0, 0.0f), F32(0xDE4, 0.0f)});
    for (u32 n = 1; n <= 8; ++n) Put8(kJ + 0x42F0 + 4 * n, 1);
    Put64(kPad, 0);
  }

  std::string outcome_;
};

TEST_F(CardScreenChain, TheCardCheckUnlocksTheRowsOnceTheyHaveOpened) {
  // Screen A after its set-up (the card list state's step routine), screen B after its own.
  for (const auto& [set_up, driver] : {std::pair{kSetUpA, kDriverA}, std::pair{kSetUpB, kDriverB}}) {
    SCOPED_TRACE(driver);
    RemoveTestFolder(folder_);
    folder_ = FreshTestFolder(stem_);
    card_ = folder_ / "card";
    zo2zori::mc2::SetCardDirectory(card_.string());
    fs::create_directories(card_);
    Guest guest(kTestEntry + 0x100);
    Lay(guest);
    std::vector<u32> results;
    int positive_at = -1, unlocked_at = -1;
    outcome_ = guest.RunEntry([&](Context& c) {
      sdk::GuestCall(c, kLayerStart, {});
      sdk::GuestCall(c, kAttach, {0});  // the card layer attached and its check requested, as before the screen
      sdk::GuestCall(c, set_up, {});
      for (int f = 0; f < 3000 && unlocked_at < 0; ++f) {
        results.push_back(static_cast<u32>(sdk::GuestCall(c, driver, {})));
        if (positive_at < 0 && static_cast<i8>(Get8(kJ + 0x30)) > 0) positive_at = f;
        if (Get8(kJ + 0xDD5) == 0) unlocked_at = f;
      }
    });
    ASSERT_EQ(outcome_, "GuestExit 0") << guest.Errors();
    // The layer is busy with the check the attach requested: the card request answers 0, which the
    // set-up keeps without a test.
    EXPECT_EQ(Get32(kJ + 0x20), 0u);
    ASSERT_GE(positive_at, 0) << "the card check never reported the card: status "
                              << int{static_cast<i8>(Get8(kJ + 0x30))};
    ASSERT_GE(unlocked_at, positive_at) << "input unlocks only with a positive status";
    for (u32 r : results) EXPECT_EQ(r, 0x5Eu);
    EXPECT_EQ(Get8(kJ + 0xDD4), 1u);
    for (u32 r = 0; r < 8; ++r) {
      EXPECT_EQ(Get8(kJ + 0xDF0 + 160 * r + 0x20), 1u) << r;
      EXPECT_NE(Get8(kJ + 0xDF0 + 160 * r + 0x21), 0u) << r;
    }
    EXPECT_EQ(GetF32(kJ + 0xDE0), 128.0f);
    EXPECT_TRUE(fs::is_empty(card_)) << "the check writes nothing to the card";
    EXPECT_TRUE(guest.Stands().Calls(kSound).empty());
    EXPECT_GT(positive_at, 0) << "the check's requests take frames";
    EXPECT_GT(unlocked_at, 8) << "the cells open over several frames after the list is shown";
  }
}

}  // namespace

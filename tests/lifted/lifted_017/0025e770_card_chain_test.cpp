// A chain test of card screens A and B (generated/guest/lifted_017/0025e770.cpp) under the scheduler:
// the card layer attached to the screen by the real card routines (as a screen before it does),
// its real set-up registers the card buffer with the game's own memory-card layer, and its real
// driver then runs frame by frame, its card poll going through the real card routines and the
// layer to the runtime's memory card server over a host folder, the rows opening through the
// real element routines. In the first test the pending-action step (which shows the list once the
// card's status is positive, as the routine does) is a stand-in; in the others it is the real
// one: saves laid in the card folder (kind 0 saves in the layer's data file layout for screen A,
// kind E saves as the save writer's model writes them for screen B, each with a damaged one) are
// scanned by the layer, listed by the real row builder, and the screen's list draw then shows
// their titles and numbers (A) or the pictures read back from the card (B). The dialog panel routines, the
// menu input read, the easing, the sounds, the window close and (in the second test) the drawing
// routines under the list draw are recording stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_009/save_chain_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/lifted/lifted_019/mc_data_file.h"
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

constexpr u32 kDriverA = 0x0025E770, kDriverB = 0x0025F418;
constexpr u32 kJ = 0x01000000, kLayouts = 0x01380000, kBuffer = 0x01500000;

class CardScreenChain : public CardServerTest {
 protected:
  CardScreenChain() : CardServerTest("card_screen_b_chain") {}

  // real_pending: the real pending-action step in place of its stand-in.
  void Lay(Guest& guest, bool real_pending = false) {
    StandIns& s = guest.Stands();
    sdk::CLibraryCopies(s);
    s.Add(game::kBuild, [](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[kA0]);
      Put8(kJ + 0xDD7, static_cast<u8>(n));
      Put8(kJ + 0x12F0 + 384 * n + 90, 2);
    });
    s.Add(game::kPanelRun);
    s.Add(game::kPanelWork, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    s.Add(game::kMoveToward, [](Context& c) {
      const u32 a = static_cast<u32>(c.gpr[kA0]);
      const float v = GetF32(a), t = Float(c.fpr[12]), d = Float(c.fpr[13]);
      PutF32(a, std::fabs(t - v) <= d ? t : v < t ? v + d : v - d);
    });
    // The pending step: no dialog pending; the list is shown once the status is positive.
    if (!real_pending) {
      s.Add(game::kCardStep, [](Context& c) {
        if (static_cast<i8>(Get8(kJ + 0x30)) > 0) Put8(kJ + 0xDDA, 1);
        c.gpr[lifted::kV0] = ~0ull;
      });
    }
    s.Add(game::kSound);
    s.Add(game::kCloseWindows);
    s.Add(game::kInputReset);
    PutCardNames();
    PutCardOperationTable();
    PutWords(0x00440194, {Bits(16.0f), Bits(8.0f), Bits(0.5f), Bits(1.0f), Bits(16.0f), Bits(32.0f)});
    Poison(kJ, 0x4400, 0x3C);
    Poison(kLayouts, 160, 0x5A);
    Put32(game::kWorkWord, kJ);
    Put32(game::kLayoutWord, kLayouts);
    PutRecord(kJ, {U8(0, 0x5E), U8(3, 0), U32(0x18, 100), U32(0x20, kBuffer + 3), U32(0x24, 0x01400000), U8(0x30, 0),
                   U16(0xDD0, 0), U16(0xDD2, 1), U8(0xDD6, 0), F32(0xDE0, 0.0f), F32(0xDE4, 0.0f)});
    for (u32 n = 1; n <= 8; ++n) Put8(kJ + 0x42F0 + 4 * n, 1);
    Put64(game::kMenuPadWord, 0);
  }

  std::string outcome_;
};

TEST_F(CardScreenChain, TheCardCheckUnlocksTheRowsOnceTheyHaveOpened) {
  // Screen A after its set-up (the card list state's step routine), screen B after its own.
  for (const auto& [set_up, driver] : {std::pair{game::kSetUpA, kDriverA}, std::pair{game::kSetUpB, kDriverB}}) {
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
      sdk::GuestCall(c, game::kLayerStart, {});
      sdk::GuestCall(c, game::kStartOperation,
                     {0});  // the card layer attached and its check requested, as before the screen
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
    EXPECT_TRUE(guest.Stands().Calls(game::kSound).empty());
    EXPECT_GT(positive_at, 0) << "the check's requests take frames";
    EXPECT_GT(unlocked_at, 8) << "the cells open over several frames after the list is shown";
  }
}

// A kind 0 save as the layer's scan reads it back: the directory "BASLUS-21338Snn" with the main
// file of the same name in the layer's chunked data file layout, whose data begin with the save's
// 656-byte header (+0x00 u32 the second number, +0x0C u16 the first number, +0x30 the title
// text), and "icon.sys" unless the save is damaged.
struct CardSave {
  u32 number;
  u16 first;
  u32 second;
  std::string title;
  bool icon = true;
};

class CardScreenSaves : public CardScreenChain {
 protected:
  void LaySave(const CardSave& save) {
    const std::string name = "BASLUS-21338S" + std::string{static_cast<char>('0' + save.number / 10),
                                                          static_cast<char>('0' + save.number % 10)};
    const fs::path dir = card_ / name;
    fs::create_directories(dir);
    std::vector<u8> main(656, 0xA5);  // the header the scan reads; the rest of the save left out
    for (u32 i = 0; i < 4; ++i) main[i] = static_cast<u8>(save.second >> (8 * i));
    main[0x0C] = static_cast<u8>(save.first);
    main[0x0D] = static_cast<u8>(save.first >> 8);
    for (size_t i = 0; i <= save.title.size(); ++i) main[0x30 + i] = i < save.title.size() ? save.title[i] : 0;
    PutFile(dir / name, DataFile(main));
    if (save.icon) PutFile(dir / "icon.sys", std::vector<u8>(964, 0x11));
  }

  // The screen with the real pending step; the layer's damage text and the list colours; a save
  // screen (the list ends with a row for the first free number) with no cancel asked for (the
  // card poll keeps the file entries). Panel 7 (the card check's message) is prepared in use
  // without a pending code and opening; its element comes to rest over the frames and closes at
  // once when asked to.
  void LayScreen(Guest& guest) {
    Lay(guest, true);
    StandIns& s = guest.Stands();
    s.Add(game::kBuild, [](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[kA0]);
      const u32 p = kJ + 0x12F0 + 384 * n;
      Put8(kJ + 0xDD7, static_cast<u8>(n));
      Put8(p + 90, 1);
      Put8(p + 64, 1);
      Put8(p + 65, 0);
      c.gpr[lifted::kV0] = p;
    });
    s.Add(game::kPanelRun, [](Context& c) {
      const u32 p = static_cast<u32>(c.gpr[kA0]);
      if (Get8(p + 64) == 1 && Get8(p + 65) < 255) Put8(p + 65, static_cast<u8>(Get8(p + 65) + 1));
      if (Get8(p + 64) == 2) Put8(p + 65, 1);
    });
    PutString(game::kPlaceholder, "--------DAMAGED DATA------");
    PutWords(game::kListColours, {10, 11, 12, 0, 20, 21, 22, 0, 30, 31, 32, 0});
    Put8(kJ + 0x11, 1);
    Put8(kJ + 0xDD9, 0);
  }
};

TEST_F(CardScreenSaves, ScreenAListsTheSavesOfTheCardFolderWithTheirTitlesAndNumbers) {
  // Saves 1 and 4 whole, save 6 without its icon file (damaged), the other numbers free.
  LaySave({1, 3, 45210, "MISSION 03 CLEARED"});
  LaySave({4, 0xFFF6, 7, "FREE MISSION"});
  LaySave({6, 9, 9, "LOST", false});
  Guest guest(kTestEntry + 0x100);
  LayScreen(guest);
  StandIns& s = guest.Stands();
  // The card screen's game data the scan and the list draw read.
  PutString(game::kScanPattern, "/BASLUS-21338S*");
  PutString(game::kEmptyLabelA, "EMPTY");
  PutString(game::kMarkedLabelA, "DAMAGED");
  PutString(0x00437D98, "%03d");
  PutString(0x004410F0, "%d");
  PutWords(0x00440328, {Bits(1.0f), Bits(2.0f), Bits(3.0f)});
  // What the list draw's calls carry: every call in order with its text (the box: its row), and
  // the texts' heights.
  std::vector<std::pair<u32, std::string>> drawn;
  std::vector<float> heights;
  for (const u32 a : {game::kTitleText, game::kTextPicture, game::kRightText}) {
    s.Add(a, [&drawn, &heights, a](Context& c) {
      drawn.push_back({a, GetString(static_cast<u32>(c.gpr[kA0]), 64)});
      heights.push_back(Float(c.fpr[13]));
    });
  }
  s.Add(game::kBoxDrawer, [&drawn](Context& c) {
    drawn.push_back({game::kBoxDrawer, std::to_string((static_cast<u32>(c.gpr[kA0]) - kJ - 0xDF0) / 160)});
  });
  s.Add(game::kDrawPanel);
  int unlocked_at = -1;
  outcome_ = guest.RunEntry([&](Context& c) {
    sdk::GuestCall(c, game::kLayerStart, {});
    sdk::GuestCall(c, game::kStartOperation, {0});
    // The check the attach requested runs to its end before the screen opens, so that the
    // set-up's scan of the card starts.
    for (int f = 0; f < 3000 && static_cast<i8>(Get8(kJ + 0x30)) <= 0; ++f) sdk::GuestCall(c, game::kCardPoll, {0});
    sdk::GuestCall(c, game::kSetUpA, {});
    for (int f = 0; f < 20000 && unlocked_at < 0; ++f) {
      sdk::GuestCall(c, kDriverA, {});
      if (Get8(kJ + 0xDD5) == 0) unlocked_at = f;
    }
    if (unlocked_at >= 0) sdk::GuestCall(c, game::kListDrawA, {});
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << guest.Errors();
  ASSERT_NE(Get32(kJ + 0x20), 0u) << "the set-up's scan of the card was refused";
  ASSERT_GE(unlocked_at, 0) << "the list never opened: status " << int{static_cast<i8>(Get8(kJ + 0x30))}
                            << ", list shown " << int{Get8(kJ + 0xDDA)};
  EXPECT_EQ(Get8(kJ + 0xDDA), 1u) << "the real pending step showed the list";
  // The file entries of card 0 as the card poll filled them from the scan: slots by save number.
  for (u32 slot = 0; slot < 8; ++slot) {
    const bool used = slot == 1 || slot == 4 || slot == 6;
    EXPECT_EQ(Get32(kJ + 0x90 + 48 * slot + 36), used ? slot : 0xFFFFFFFFu) << slot;
    EXPECT_EQ(Get8(kJ + 0x40 + slot), slot == 6 ? 1u : 0u) << "the damaged save's mark " << slot;
  }
  EXPECT_EQ(Get32(game::kRowCount), 4u) << "three saves and the free row";
  // The rows in slot order, the free row last; boxes for the four rows only, no panel.
  const std::vector<std::pair<u32, std::string>> expected = {
      // clang-format off
      {game::kBoxDrawer, "0"}, {game::kTextPicture, "MISSION 03 CLEARED"}, {game::kRightText, "003"},
      {game::kRightText, "45210"},
      {game::kBoxDrawer, "1"}, {game::kTextPicture, "FREE MISSION"},       {game::kRightText, "-10"},
      {game::kRightText, "7"},
      {game::kBoxDrawer, "2"}, {game::kTextPicture, "DAMAGED"},
      {game::kBoxDrawer, "3"}, {game::kTitleText, "EMPTY"}};
      // clang-format on
  EXPECT_EQ(drawn, expected);
  ASSERT_EQ(heights.size(), 8u);
  for (u32 r = 0, k = 0; r < 4; ++r) {
    const float y = GetF32(kJ + 0xDF0 + 160 * r + 20);
    for (const float inset : r < 2 ? std::vector<float>{4.0f, 8.0f, 20.0f} : std::vector<float>{4.0f}) {
      EXPECT_EQ(heights[k++], y + inset) << "row " << r;
    }
  }
  EXPECT_TRUE(s.Calls(game::kDrawPanel).empty()) << "panel 7 has closed and been freed";
  EXPECT_EQ(Get8(kJ + 0x12F0 + 384 * 7 + 90), 0u);
}

TEST_F(CardScreenSaves, ScreenBShowsThePicturesOfTheKindESavesOfTheCardFolder) {
  // Kind E saves 2 and 5 as the save writer writes them (its independent model's files), save 7
  // without its icon header (damaged).
  const std::vector<u8> main = save_layer::Model("checked"), icons = save_layer::Model("iconmodel");
  for (const u32 n : {2u, 5u, 7u}) {
    const std::string name = "BASLUS-21338E0" + std::to_string(n);
    fs::create_directories(card_ / name);
    PutFile(card_ / name / name, main);
    PutFile(card_ / name / "ICONSAVE", icons);
    if (n != 7) PutFile(card_ / name / "icon.sys", save_layer::Model("header e " + std::to_string(n) + " 0"));
  }
  Guest guest(kTestEntry + 0x100);
  LayScreen(guest);
  StandIns& s = guest.Stands();
  PutString(game::kListPattern, "/BASLUS-21338E*");
  PutString(game::kIconNameE, "ICONSAVE");
  PutJumpTable(game::kListSteps, {0x001AF4C0, 0x001AF520, 0x001AF5A0, 0x001AF600, 0x001AF7A0, 0x001AF800, 0x001AF880,
                            0x001AF960, 0x001AF9C0, 0x001AFA60});
  PutString(game::kMarkedLabelB, "DAMAGED");
  PutWords(0x00440334, {Bits(3.0f)});
  Put32(game::kPictureWord, 0);  // no picture of the current game
  std::vector<std::pair<u32, u32>> drawn;  // (call, a0) in order; boxes with their row
  for (const u32 a : {game::kTextPicture, game::kDrawFilePicture}) {
    s.Add(a, [&drawn, a](Context& c) { drawn.push_back({a, static_cast<u32>(c.gpr[kA0])}); });
  }
  s.Add(game::kBoxDrawer, [&drawn](Context& c) {
    drawn.push_back({game::kBoxDrawer, (static_cast<u32>(c.gpr[kA0]) - kJ - 0xDF0) / 160});
  });
  s.Add(game::kDrawPanel);
  int unlocked_at = -1;
  outcome_ = guest.RunEntry([&](Context& c) {
    sdk::GuestCall(c, game::kLayerStart, {});
    sdk::GuestCall(c, game::kStartOperation, {1});
    for (int f = 0; f < 3000 && static_cast<i8>(Get8(kJ + 0x30)) <= 0; ++f) sdk::GuestCall(c, game::kCardPoll, {0});
    sdk::GuestCall(c, game::kSetUpB, {});
    for (int f = 0; f < 20000 && unlocked_at < 0; ++f) {
      sdk::GuestCall(c, kDriverB, {});
      if (Get8(kJ + 0xDD5) == 0) unlocked_at = f;
    }
    if (unlocked_at >= 0) sdk::GuestCall(c, game::kListDrawB, {});
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << guest.Errors();
  ASSERT_GE(unlocked_at, 0) << "the list never opened: status " << int{static_cast<i8>(Get8(kJ + 0x30))}
                            << ", list shown " << int{Get8(kJ + 0xDDA)} << ", card state " << Get16(game::kOpCode);
  const u32 pictures = Get32(game::kKindEArray);
  ASSERT_NE(pictures, 0u);
  for (u32 slot = 0; slot < 8; ++slot) {
    const bool used = slot == 2 || slot == 5 || slot == 7;
    EXPECT_EQ(Get32(kJ + 0x90 + 48 * slot + 36), used ? slot : 0xFFFFFFFFu) << slot;
    EXPECT_EQ(Get8(kJ + 0x40 + slot), slot == 7 ? 1u : 0u) << slot;
  }
  EXPECT_EQ(Get32(game::kRowCount), 4u);
  const std::vector<std::pair<u32, u32>> expected = {
      // clang-format off
      {game::kBoxDrawer, 0}, {game::kDrawFilePicture, pictures + 2 * 0x4420}, {game::kBoxDrawer, 1},
      {game::kDrawFilePicture, pictures + 5 * 0x4420},
      {game::kBoxDrawer, 2}, {game::kTextPicture, game::kMarkedLabelB},            {game::kBoxDrawer, 3},
      {game::kDrawFilePicture, 0}};
      // clang-format on
  EXPECT_EQ(drawn, expected);
  // The pictures drawn are the saves' data read back from the folder: the fixture main data the
  // writer's model laid out.
  save_layer::SaveBuffers();
  for (const u32 n : {2u, 5u}) {
    for (u32 i = 0; i < 0x4420; i += 61) {
      ASSERT_EQ(Get8(pictures + n * 0x4420 + i), Get8(save_layer::kMainData + i)) << "save " << n << " byte " << i;
    }
  }
}

}  // namespace

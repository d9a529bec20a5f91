// A chain test of the first-screen submenu's card operation state
// (generated/guest/lifted_017/0025c200.cpp) under the scheduler: its real step routine starts the
// card operation through the real screen attach and the game's own memory-card layer and card
// library, and its real next-state routine then runs frame by frame, its per-frame card check
// going through the same layer to the runtime's memory card server over a host folder; the slot
// flags, the entry words of the card's saves and the folder's files are checked afterwards. The
// message builder, the window steps, the card step (its drawing and input), the easing, the sound
// and the window close are recording stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "generated/guest/names.h"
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

constexpr u32 kW = 0x01000000, kLayouts = 0x01380000, kFreeMemory = 0x01400000;

u32 Window(u32 n) { return kW + 4848 + 384 * n; }
u32 EntryWord(u32 s, u32 e) { return kW + 0xB4 + 384 * s + 48 * e; }
u32 EntryFlag(u32 s, u32 e) { return kW + 0x40 + 8 * s + e; }

class CardOperationChain : public CardServerTest {
 protected:
  CardOperationChain() : CardServerTest("first_screen_card_chain") {}

  // The stand-ins, the game data the card layer reads, the work record in the running phase with
  // action code `code`.
  void Lay(Guest& guest, u8 code) {
    StandIns& s = guest.Stands();
    sdk::CLibraryCopies(s);
    s.Add(game::kBuild, [](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[kA0]);
      Put8(kW + 3543, static_cast<u8>(n));
      Put8(Window(n) + 90, 2);
    });
    s.Add(game::kPanelRun);
    s.Add(game::kPanelWork, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    // The easing as the routine does it: the target when within the step, else one step toward it.
    s.Add(game::kMoveToward, [](Context& c) {
      const u32 a = static_cast<u32>(c.gpr[kA0]);
      const float v = GetF32(a), t = Float(c.fpr[12]), d = Float(c.fpr[13]);
      const float n = std::fabs(t - v) <= d ? t : v < t ? v + d : v - d;
      PutF32(a, n);
      c.fpr[0] = Bits(n);
    });
    s.Add(game::kCardStep, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    s.Add(game::kSound);
    s.Add(game::kCloseWindows);
    PutCardNames();
    PutCardOperationTable();
    Poison(kW, 16000, 0x3C);
    Poison(kLayouts, 160, 0x5A);
    Put32(game::kWorkWord, kW);
    Put32(game::kLayoutWord, kLayouts);
    Put32(game::kImageBuffer + 0, 0x01500000);
    Put32(game::kImageBuffer + 4, 0x01600000);
    for (u32 n = 0; n < 28; ++n) PutRecord(Window(n), {U8(64, 1), U8(65, 0), U8(69, 0), U8(90, 0)});
    PutRecord(kW, {U8(0, 9), U8(3, 0), U8(16, 0), U8(17, code), U8(19, 0), U8(20, 0), U8(21, 0), U32(24, 30),
                   U32(36, kFreeMemory), U8(48, 1), U8(102, 0), U8(106, 0), U8(134, 0), U8(138, 0)});
    PutJumpTable(game::kStatusTable, {game::kMessage20, game::kMessage26, game::kMessage27, game::kMessage19,
                                      game::kAfterMessage, game::kMessage20 + 4});
    Put32(game::kMenuPadWord, 0);
  }

  // Runs the step routine once, then the next-state routine frame by frame until the card check's
  // status byte turns positive (at most `frames` frames); the next-state routine's answers.
  std::vector<u32> Run(Guest& guest, int frames) {
    std::vector<u32> answers;
    outcome_ = guest.RunEntry([&](Context& c) {
      sdk::GuestCall(c, game::kLayerStart, {});
      sdk::GuestCall(c, game::kOperationStep, {});
      for (int f = 0; f < frames; ++f) {
        answers.push_back(static_cast<u32>(sdk::GuestCall(c, game::kCardEntry, {kW, 24})));
        if (static_cast<i8>(Get8(kW + 0x30)) > 0) break;
      }
    });
    return answers;
  }

  std::string outcome_;
};

TEST_F(CardOperationChain, TheCheckFindsTheCardInPortOneWithNoSavesOnIt) {
  fs::create_directories(card_);
  Guest guest(kTestEntry + 0x100);
  Lay(guest, 1);
  const std::vector<u32> answers = Run(guest, 3000);
  ASSERT_EQ(outcome_, "GuestExit 0") << guest.Errors();
  ASSERT_FALSE(answers.empty());
  EXPECT_GT(answers.size(), 1u) << "the check's requests take frames";
  for (u32 a : answers) EXPECT_EQ(a, 9u) << "the state stays while the check runs";
  EXPECT_EQ(Get8(kW + 0x30), 1u) << "the check's status";
  EXPECT_EQ(Get8(kW + 0x32), 1u) << "port 1 holds a usable card";
  EXPECT_EQ(Get8(kW + 0x33), 0u) << "port 2 holds none";
  for (u32 e = 0; e < 8; ++e) {
    EXPECT_EQ(Get32(EntryWord(0, e)), 0xFFFFFFFFu) << e;
    EXPECT_EQ(Get8(EntryFlag(0, e)), 0u) << e;
  }
  EXPECT_EQ(Get32(EntryWord(1, 0)), 0x3C3C3C3Cu) << "port 2's entries are not read";
  EXPECT_TRUE(fs::is_empty(card_)) << "the check writes nothing to the card";
}

}  // namespace

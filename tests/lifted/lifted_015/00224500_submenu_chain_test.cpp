// The three submenu launchers with their nested frame loops (generated/guest/lifted_015/00224500.cpp)
// as chains under the scheduler, as the hub and machine screens run them: the launch entry and
// then the loop, called from a guest routine, over the game's own screen passes, object passes,
// task and special passes and screen slot search. The submenus' drivers are recording stand-ins
// that prepare their work areas on the first frame and ask to end on the second; launcher 3's
// screen handlers (another slice) stand in as releasing its block on the frame after that. The
// frame services (input, camera, sound tick, GS waits, flip, chains, draw steps) and the heap,
// pad and window routines are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kBlock = 0x01C80000, kWork = 0x01C90000;

struct Chain {
  u32 stub, loop, state, prepared, work, input, driver, draw;
};

// Runs one launcher's chain; the driver's calls and what stood in.
struct ChainRun {
  u32 driver_frames = 0;
  std::string outcome;
};

ChainRun RunChain(const Chain& k, Guest& guest, bool third) {
  StandIns& s = guest.Stands();
  for (u32 a : {game::kCamera, game::kSoundTick, game::kSync, game::kDrawOffset, game::kFlushCache, game::kFlip,
                game::kSecondChain, game::kMainChain, game::kFrameStart, game::kRepeatOff, game::kRepeatOn,
                game::kHeapFree, game::kFramedWindow, game::kCloseWindows, k.input, k.draw}) {
    s.Add(a);
  }
  s.Add(game::kVsync, StandIns::Returns(1));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  ChainRun run;
  u32* frames = &run.driver_frames;
  s.Add(k.driver, [k, frames](Context&) {
    ++*frames;
    Put32(k.prepared, 1);
    Put32(k.work, kWork);
    if (*frames == 2) Put8(kWork + 4, 1);
  });
  if (third) {
    // Launcher 3's handlers: pass B releases the block once the submenu has asked to end.
    s.Add(0x002276C8);
    s.Add(0x002277A0, [k](Context&) {
      if (Get8(kWork + 4) == 0) return;
      const u32 slot = Get32(Get32(k.state) + 160);
      Put32(game::kMenuScreenPassA + 4 * slot, 0);
      Put32(game::kMenuScreenPassB + 4 * slot, 0);
      Put32(k.state, 0);
    });
  }
  run.outcome = guest.RunEntry([k](Context& c) {
    GuestCall(c, k.stub, {});
    GuestCall(c, k.loop, {});
  });
  return run;
}

void Start() {
  ResetRuntime();
  UseGameFunctions();
  Put32(game::kChosen, 0xFFFFFFFF);
  Put32(game::kScreenState, 0);
}

TEST(SubmenuChain, LauncherOneEndsTwentyFramesAfterItsCloseSequence) {
  Start();
  Guest guest(kTestEntry + 0x100);
  const ChainRun run = RunChain({0x002264E0, 0x00226830, 0x00440D7C, 0x00440F74, 0x00440F78, 0x001ECF58, 0x00253CB0,
                            0x00253ED8},
                           guest, false);
  EXPECT_EQ(run.outcome, "GuestExit 0") << guest.Errors();
  // The request waits for frame 21, whose pass A sets the screen-state word and closes; the
  // twentieth fade frame releases; one more driver call finds the state pointer 0.
  EXPECT_EQ(run.driver_frames, 41u);
  EXPECT_EQ(guest.Calls(game::kSoundTick).size(), 40u);
  EXPECT_EQ(guest.Calls(0x00253ED8).size(), 80u);
  EXPECT_EQ(Get32(game::kScreenRecord), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 1u);
  EXPECT_EQ(Get8(0x003F8653), 0u);
  EXPECT_EQ(guest.Calls(game::kRepeatOn).size(), 6u);
  EXPECT_EQ(guest.Calls(game::kRepeatOff).size(), 6u);
  EXPECT_TRUE(guest.Calls(game::kCloseWindows).empty());
}

TEST(SubmenuChain, LauncherTwoClosesItsWindowsAndSetsCursorFour) {
  Start();
  Put32(game::kScreenState, 2);  // left non-zero by another screen: the end request is armed at once
  Guest guest(kTestEntry + 0x100);
  const ChainRun run = RunChain({0x00226BD8, 0x00226F28, 0x00440D80, 0x00440FA0, 0x00440FA4, 0x001ECF58, 0x00259EF8,
                            0x0025A120},
                           guest, false);
  EXPECT_EQ(run.outcome, "GuestExit 0") << guest.Errors();
  // Close sequence in frame 2, release on the twentieth fade frame (frame 21), one more driver call.
  EXPECT_EQ(run.driver_frames, 22u);
  EXPECT_EQ(guest.Calls(game::kSoundTick).size(), 21u);
  ASSERT_EQ(guest.Calls(game::kCloseWindows).size(), 1u);
  EXPECT_EQ(guest.Calls(game::kCloseWindows)[0].Arg(0), 10u);
  EXPECT_EQ(guest.Calls(game::kCloseWindows)[0].Arg(1), 11u);
  EXPECT_EQ(Get32(game::kScreenStateWord), 0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
  EXPECT_EQ(Get8(0x003F8656), 0u);
}

TEST(SubmenuChain, LauncherThreeRunsTheMachineSubmenuUntilItsBlockIsReleased) {
  Start();
  Guest guest(kTestEntry + 0x100);
  const ChainRun run = RunChain({0x002272C8, 0x00227560, 0x00440D84, 0x00441160, 0x00441164, 0x00268E90, 0x002656C8,
                            0x002658F0},
                           guest, true);
  EXPECT_EQ(run.outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(run.driver_frames, 3u);
  EXPECT_EQ(guest.Calls(0x002276C8).size(), 2u);
  EXPECT_EQ(guest.Calls(0x002277A0).size(), 2u);
  EXPECT_EQ(guest.Calls(game::kSubmenuADraw).size(), 4u);
  EXPECT_EQ(guest.Calls(game::kInput).size(), 3u);
  EXPECT_TRUE(guest.Calls(game::kRepeatOn).empty());
  EXPECT_EQ(Get32(game::kALayouts), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

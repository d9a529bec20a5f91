// The submenu runners (generated/guest/lifted_016/00240268.cpp) as chains under the scheduler: the
// real heap 1, cell arena and string routines; the submenu's real set-up, page-0 routine, text
// choice cell, page result step and page-0 exit step; the first submenu's real set-up, build and
// choose steps; all stepped by a 2D-layer stand-in that walks the cell pools as the element
// drawer does. The panel group, the timed cell, the option, label and popup makers, the sounds,
// the pad read and the menu frame passes are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kRegion0 = 0x01000000, kRegion1 = 0x01200000;
constexpr u32 kPoolCells[] = {608, 128, 16, 128, 16, 128};
constexpr u32 kGroup = 0x01C00000, kFrame = 0x01C00100, kTimed = 0x01C00200, kOption0 = 0x01C00300;
constexpr u32 kOption1 = 0x01C00400, kLabel0 = 0x01C00500, kLabel1 = 0x01C00600;
constexpr u32 kFirstText = 0x01D00000, kSecondText = 0x01D00100;

// The element drawer's walk over pool p: a cell in use is freed when halted, else stepped.
void WalkPool(Context& c, u32 p) {
  const u32 first = Get32(game::kPoolWords + 4 * p);
  for (u32 i = 0; i < kPoolCells[p]; ++i) {
    const u32 cell = first + 256 * i;
    if (Get8(cell + 1) != 1) continue;
    if (Get8(cell + 2) != 0) {
      Put8(cell + 1, 0);
      continue;
    }
    const u32 step = Get32(cell + 4);
    if (step != 0) GuestCall(c, step, {cell});
  }
}

TEST(SubmenuRunnerChain, RunsPageZeroUntilItsCancelEndsTheSubmenuAndGivesTheAreaBack) {
  ResetRuntime();
  sdk::UseEveryRow();
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
  for (u32 cell : {kGroup, kFrame, kTimed, kOption0, kOption1, kLabel0, kLabel1}) Poison(cell, 256, 0);
  Put32(kGroup + 44, kFrame);
  // These bytes make the timed cell and both options look ready from the start; nothing here would
  // ever advance them, so without the presets the steps could wait forever.
  Put8(kTimed + 112, 1);
  Put8(kOption0 + 68, 1);
  Put8(kOption1 + 68, 1);
  PutString(kFirstText, "MACHINE A");
  PutString(kSecondText, "MACHINE B");
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  int frame = 0;
  // Runs once a frame, so it serves as the clock. All flags are cleared first, which makes the
  // CIRCLE of frame 7 a press of one frame; by then the page has come up in frame 6.
  s.Add(game::kPadInput, [&](Context&) {
    ++frame;
    Poison(game::kUp, 16, 0);
    if (frame == 7) Put8(game::kPadCircle, 1);
  });
  for (u32 f : {game::kCamera, game::kScreenPassA, game::kUpdatePass, game::kDrawPass, game::kTaskPass,
                game::kSpecialPass, game::kClosePass, game::kScreenPassB, game::kSoundTick, game::kSubmenuFlip,
                game::kSecondChain, game::kMainChain, game::kSync, game::kFrameStart}) {
    s.Add(f);
  }
  // Layer 0 walks pools 0 and 1 and the other layers pools 3 to 5; pool 2 is not walked at all.
  s.Add(game::kLayer, [](Context& c) {
    if (c.gpr[lifted::kA0] == 0) {
      for (u32 p : {0u, 1u}) WalkPool(c, p);
    } else {
      for (u32 p : {3u, 4u, 5u}) WalkPool(c, p);
    }
  });
  s.Add(game::kPanelGroup, StandIns::Returns(kGroup));
  s.Add(game::kItemSlots);
  s.Add(game::kTimedClose);
  s.Add(game::kBoxCell, StandIns::Returns(kTimed));
  s.Add(game::kBoxAppear);
  // The script gives the two options in the order they are asked for, which ties kOption0 to the
  // first one made.
  s.Add(game::kOptionMake, StandIns::Script({StandIns::Returns(kOption0), StandIns::Returns(kOption1)}));
  s.Add(game::kLabel, StandIns::Script({StandIns::Returns(kLabel0), StandIns::Returns(kLabel1)}));
  s.Add(game::kLabelAppear);
  s.Add(game::kSound);
  s.Add(game::kOptionMove);
  i32 result = 99;
  u32 again = 0, area = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kHeapReset, {});
    // Still runs the real allocator and only notes the address it returns, from which the checks
    // below find the cells.
    s.Add(game::kHeapAlloc, [&](Context& cc) {
      GameFunction(game::kHeapAlloc)(cc);
      area = static_cast<u32>(cc.gpr[lifted::kV0]);
    });
    result = GuestCall(c, game::kRunner, {0, kFirstText, kSecondText});
    again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {0x80000, 1}));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(again, area) << "the work area went back to heap 1";
  EXPECT_EQ(frame, 9) << "chooser built over four frames, timed cell, page up, circle, result, exit";
  EXPECT_EQ(s.Calls(game::kFrameStart).size(), 8u) << "the frame start between frames only";
  // The control cell is the arena's first pool-0 cell.
  const u32 control = area;
  // The control cell ends with its halt byte set and its step word cleared, so a further walk
  // would free it and not step it.
  EXPECT_EQ(Get8(control + 130), 1u);
  EXPECT_EQ(Get8(control + 2), 1u);
  EXPECT_EQ(Get32(control + 4), 0u);
  // Both names are read from inside the control cell, 32 bytes apart, which shows that the text
  // itself was copied there and not just its address.
  EXPECT_EQ(GetString(control + 16), "MACHINE A");
  EXPECT_EQ(GetString(control + 48), "MACHINE B");
  for (u32 at : {80u, 84u, 88u, 100u}) EXPECT_EQ(Get32(control + at), 0u) << at;
  for (u32 cell : {kGroup, kTimed}) EXPECT_EQ(Get8(cell + 2), 1u);
  EXPECT_EQ(Get8(area + 256 + 2), 1u) << "the kind-1 cell halted";
  EXPECT_EQ(Get8(area + 256 + 0), 1u);
  // The chooser: the third pool-0 cell, cancelled.
  const u32 chooser = area + 512;
  EXPECT_EQ(Get8(chooser + 57), 1u);
  EXPECT_EQ(Get8(chooser + 58), 3u);
  EXPECT_EQ(Get8(chooser + 2), 1u);
  EXPECT_EQ(Get8(kOption0 + 71), 1u);
  EXPECT_EQ(Get8(kOption1 + 71), 1u);
  // The whole run makes a single sound, 1003, for the cancel.
  ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 1003u);
  ASSERT_EQ(s.Calls(game::kItemSlots).size(), 1u);
  EXPECT_EQ(s.Calls(game::kItemSlots)[0].Ra(), 0x0024171Cu);
  EXPECT_EQ(s.Calls(game::kTimedClose)[0].Arg(0), kTimed);
}

TEST(FirstSubmenuRunnerChain, BuildsTheScreenTogglesASettingAndEndsAfterTheConfirmation) {
  ResetRuntime();
  sdk::UseEveryRow();
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
  constexpr u32 kPopup1 = 0x01C00700, kPopup2 = 0x01C00800, kLabels = 0x01C10000;
  for (u32 cell : {kGroup, kFrame, kTimed, kPopup1, kPopup2}) Poison(cell, 256, 0);
  Poison(kLabels, 0x600, 0);
  Put32(kGroup + 44, kFrame);
  Put8(kGroup + 49, 1);
  Put8(kTimed + 112, 1);
  // A state of 3 is that of a finished prompt, so the submenu finds each popup already answered.
  // Byte 25 of the second holds the answer, entry 0.
  Put8(kPopup1 + 27, 3);
  Put8(kPopup2 + 27, 3);
  Put8(kPopup2 + 25, 0);
  // Both settings start at 0, so the checks at the end can tell which of them the press of right
  // changed.
  Put8(game::kLevelOff, 0);
  Put8(game::kSettingRow1, 0);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  int frame = 0;
  // The presses depend on one another: down must move to row 1 before right toggles that row's
  // setting, and CROSS then brings up the second popup. They start at frame 6, once the rows, the
  // frame and the first popup are done.
  s.Add(game::kPadInput, [&](Context&) {
    ++frame;
    Poison(game::kUp, 16, 0);
    if (frame == 6) Put8(game::kDown, 1);  // down
    if (frame == 7) Put8(game::kRight, 1);  // right
    if (frame == 8) Put8(game::kPadCross, 1);  // cross
  });
  for (u32 f : {game::kCamera, game::kScreenPassA, game::kUpdatePass, game::kDrawPass, game::kTaskPass,
                game::kSpecialPass, game::kClosePass, game::kScreenPassB, game::kSoundTick, game::kSubmenuFlip,
                game::kSecondChain, game::kMainChain, game::kSync, game::kFrameStart}) {
    s.Add(f);
  }
  // The closing is completed before the walk, so a close asked for by a step during one walk is
  // seen as finished from the next layer call on.
  s.Add(game::kLayer, [](Context& c) {
    // The frame's closing, as its own step would finish it, once it has been asked to close.
    if (Get8(kTimed + 113) == 1) Put8(kTimed + 112, 3);
    if (c.gpr[lifted::kA0] == 0) {
      for (u32 p : {0u, 1u}) WalkPool(c, p);
    } else {
      for (u32 p : {3u, 4u, 5u}) WalkPool(c, p);
    }
  });
  u32 label = kLabels;
  s.Add(game::kPanelGroup, StandIns::Returns(kGroup));
  // Gives each label a cell of its own, 256 bytes after the last. The 0x600 bytes cleared above
  // hold exactly six, the number checked at the end.
  s.Add(game::kLabel, [&](Context& c) {
    c.gpr[lifted::kV0] = label;
    label += 256;
  });
  s.Add(game::kLabelAppear);
  s.Add(game::kBoxCell, StandIns::Returns(kTimed));
  s.Add(game::kBoxAppear);
  s.Add(game::kSound);
  // The first popup belongs to the opening of the screen and the second to the confirmation, so
  // the order of the script matters.
  s.Add(game::kPopupMake, StandIns::Script({StandIns::Returns(kPopup1), StandIns::Returns(kPopup2)}));
  s.Add(game::kItemSlots);
  i32 result = 99;
  u32 again = 0, area = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kHeapReset, {});
    s.Add(game::kHeapAlloc, [&](Context& cc) {
      GameFunction(game::kHeapAlloc)(cc);
      area = static_cast<u32>(cc.gpr[lifted::kV0]);
    });
    result = GuestCall(c, game::kFirstSubmenu, {});
    again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {0x80000, 1}));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(again, area) << "the work area went back to heap 1";
  EXPECT_EQ(frame, 10) << "two rows, the frame, the popup, its close, down, right, cross, answer, leave";
  // One fewer than the ten frames, as the frame start runs between frames and not after the last.
  EXPECT_EQ(s.Calls(game::kFrameStart).size(), 9u);
  const u32 control = area;
  EXPECT_EQ(Get8(control + 66), 1u);
  EXPECT_EQ(Get8(control + 2), 1u);
  EXPECT_EQ(Get32(control + 4), 0u);
  EXPECT_EQ(Get8(control + 64), 1u) << "row 1";
  EXPECT_EQ(Get8(game::kSettingRow1), 1u) << "row 1's setting toggled";
  // The other setting must stay at 0: had down been missed, right would not have acted on row 1.
  EXPECT_EQ(Get8(game::kLevelOff), 0u);
  for (u32 popup : {kPopup1, kPopup2}) EXPECT_EQ(Get8(popup + 2), 1u);
  for (u32 n = 0; n < 6; ++n) EXPECT_EQ(Get8(kLabels + 256 * n + 24), 1u) << "label " << n;
  EXPECT_EQ(Get8(kGroup + 48), 1u);
  std::vector<u64> sounds;
  for (const auto& call : s.Calls(game::kSound)) sounds.push_back(call.Arg(0));
  // The two 1001 calls go with down and right, and the 1017 calls on either side with the two
  // popups.
  EXPECT_EQ(sounds, (std::vector<u64>{1017, 1001, 1001, 1017}));
}

}  // namespace
}  // namespace zo2zori::testing
